// make_environment: draws the pictures behind the mobile and writes them as JPEG files.
//
// Regenerate the committed files in content/Environment (from the repository's root):
//
//   cmake --build build/linux --target make_environment && build/linux/bin/make_environment
//
//   make_environment [DIR]          write the files into DIR (default: content/Environment)
//   make_environment --check [DIR]  make the files in memory and compare them with DIR; list
//                                   the files that differ, are missing or are extra, exit 1
//
// Written below DIR:
//   SkyBoxes/<Name>/{left,right,top,bottom,front,back}.jpg   1024 x 1024 faces of a sky cube
//   BgImages/<Name>.jpg                                      1024 x 1024 flat backgrounds
//
// Nothing depends on the time, the seeds are fixed and a pixel uses only exactly rounded
// arithmetic (see environment_pictures.h): every run makes the same bytes.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "environment_pictures.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"

namespace {

using namespace qm::environment;
namespace fs = std::filesystem;

constexpr int kSize = 1024;
constexpr int kJpegQuality = 90;

// One file to make: its path below the output folder and the pixels that go into it.
struct TJob {
  std::string Path;
  std::function<TPixels(std::uint32_t aSeed)> Draw;
};

// A seed from the file's path, so that each picture keeps its dither when others are added.
std::uint32_t SeedOf(const std::string& aPath) {
  std::uint32_t h = 2166136261u;
  for (const char c : aPath) {
    h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return h;
}

std::vector<TJob> Jobs() {
  std::vector<TJob> jobs;
  for (const TSkyBox& sky : SkyBoxes()) {
    for (const TCubeFace& face : CubeFaces()) {
      jobs.push_back(
          {"SkyBoxes/" + sky.Name + "/" + face.Name + ".jpg",
           [sky, face](std::uint32_t aSeed) { return RenderSkyFace(sky, face, kSize, aSeed); }});
    }
  }
  for (const TBackground& background : Backgrounds()) {
    jobs.push_back({"BgImages/" + background.Name + ".jpg", [background](std::uint32_t aSeed) {
                      return RenderBackground(background, kSize, aSeed);
                    }});
  }
  return jobs;
}

void AppendBytes(void* aContext, void* aData, int aSize) {
  auto* bytes = static_cast<std::vector<char>*>(aContext);
  const auto* data = static_cast<const char*>(aData);
  bytes->insert(bytes->end(), data, data + aSize);
}

std::vector<char> Jpeg(const TPixels& aPixels) {
  std::vector<char> bytes;
  if (stbi_write_jpg_to_func(AppendBytes, &bytes, aPixels.Width, aPixels.Height, 3,
                             aPixels.Bytes.data(), kJpegQuality) == 0) {
    throw std::runtime_error("the JPEG encoder failed");
  }
  return bytes;
}

// Every file's path and bytes, drawn on all processors; the result does not depend on how
// the work was shared out.
std::map<std::string, std::vector<char>> MakeFiles() {
  const std::vector<TJob> jobs = Jobs();
  std::vector<std::vector<char>> contents(jobs.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::exception_ptr> failures(jobs.size());
  const auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      try {
        contents[i] = Jpeg(jobs[i].Draw(SeedOf(jobs[i].Path)));
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < count; ++i) {
    threads.emplace_back(work);
  }
  work();
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) {
      std::rethrow_exception(failure);
    }
  }
  std::map<std::string, std::vector<char>> files;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    files.emplace(jobs[i].Path, std::move(contents[i]));
  }
  return files;
}

bool ReadFile(const fs::path& aPath, std::vector<char>& aBytes) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(aPath, error);
  if (error) {
    return false;
  }
  std::ifstream in(aPath, std::ios::binary);
  aBytes.resize(static_cast<std::size_t>(size));
  in.read(aBytes.data(), static_cast<std::streamsize>(size));
  return static_cast<bool>(in);
}

// The paths of all files below aFolder, relative to it, with '/' between the parts.
std::set<std::string> FilesBelow(const fs::path& aFolder) {
  std::set<std::string> files;
  std::error_code error;
  if (!fs::is_directory(aFolder, error)) {
    return files;
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(aFolder)) {
    if (!entry.is_directory()) {
      files.insert(entry.path().lexically_relative(aFolder).generic_string());
    }
  }
  return files;
}

int Check(const fs::path& aFolder) {
  const std::map<std::string, std::vector<char>> files = MakeFiles();
  const std::set<std::string> present = FilesBelow(aFolder);
  std::vector<std::string> problems;
  for (const auto& [path, bytes] : files) {
    std::vector<char> onDisk;
    if (present.count(path) == 0 || !ReadFile(aFolder / path, onDisk)) {
      problems.push_back("missing: " + path);
    } else if (onDisk != bytes) {
      problems.push_back("differs: " + path);
    }
  }
  for (const std::string& path : present) {
    if (files.count(path) == 0) {
      problems.push_back("extra:   " + path);
    }
  }
  if (problems.empty()) {
    std::cout << aFolder.string() << ": all " << files.size() << " files are up to date\n";
    return 0;
  }
  for (const std::string& problem : problems) {
    std::cout << problem << "\n";
  }
  std::cout << aFolder.string() << ": " << problems.size()
            << " file(s) missing, different or extra; run make_environment to write them again\n";
  return 1;
}

int Write(const fs::path& aFolder) {
  const std::map<std::string, std::vector<char>> files = MakeFiles();
  std::size_t written = 0;
  std::uintmax_t total = 0;
  for (const auto& [path, bytes] : files) {
    total += bytes.size();
    const fs::path target = aFolder / path;
    std::vector<char> onDisk;
    if (ReadFile(target, onDisk) && onDisk == bytes) {
      continue;
    }
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      throw std::runtime_error("cannot write " + target.string());
    }
    ++written;
  }
  std::cout << aFolder.string() << ": " << files.size() << " files, " << total / 1024 << " KiB; "
            << written << " written, " << files.size() - written << " already up to date\n";
  for (const std::string& path : FilesBelow(aFolder)) {
    if (files.count(path) == 0) {
      std::cout << "not made by make_environment (remove it?): " << path << "\n";
    }
  }
  return 0;
}

void PrintUsage(std::ostream& aOut) {
  aOut << "usage: make_environment [DIR]          write the skyboxes and background images\n"
          "       make_environment --check [DIR]  compare DIR with what would be written\n"
          "DIR defaults to "
       << QM_ENVIRONMENT_DIR << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::vector<std::string> folders;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--check") {
      check = true;
    } else if (argument == "--help" || argument == "-h") {
      PrintUsage(std::cout);
      return 0;
    } else if (argument.size() > 1 && argument[0] == '-') {
      std::cerr << "make_environment: unknown option " << argument << "\n";
      PrintUsage(std::cerr);
      return 2;
    } else {
      folders.push_back(argument);
    }
  }
  if (folders.size() > 1) {
    PrintUsage(std::cerr);
    return 2;
  }
  const fs::path folder = folders.empty() ? fs::path(QM_ENVIRONMENT_DIR) : fs::path(folders[0]);
  try {
    return check ? Check(folder) : Write(folder);
  } catch (const std::exception& error) {
    std::cerr << "make_environment: " << error.what() << "\n";
    return 2;
  }
}
