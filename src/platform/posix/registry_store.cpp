/*
 * Keeps two registry roots as text files and serves each call from a fresh read of the root's
 * file. A load turns the bytes into UTF-8 and parses the lines into key sections; a change edits
 * these and writes the whole text anew. A load that fails gives no sections, so a query then sees
 * a missing key and not an error. Between calls the store holds just the file names, the report
 * function and a flag for each root that says whether its trouble was told.
 */
#include "platform/posix/registry_store.h"

#include "base/strings.h"
#include "base/utf.h"
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace qm::platform::posix {

namespace {

// Serialise writes this line first; Parse takes either this one or the older one, and must match
// it in full.
constexpr const char* kHeader = "Windows Registry Editor Version 5.00";
// The registry editor's older export form, whose text is in the system's code page.
constexpr const char* kHeader4 = "REGEDIT4";

struct TKeySection {
  std::string path;  // below the root
  // In the order of the file. The empty name stands for the key's default value, written as "@".
  std::vector<std::pair<std::string, TRegistryValue>> values;
};

struct TFileContents {
  std::vector<TKeySection> keys;

  // The pointer goes into the vector, so it is good only until a section is added.
  TKeySection* Find(const std::string& aPath) {
    for (TKeySection& key : keys) {
      if (SameText(key.path, aPath)) {
        return &key;
      }
    }
    return nullptr;
  }
  // A key exists when it has a section or a key below it has one.
  bool Exists(const std::string& aPath) const {
    for (const TKeySection& key : keys) {
      // For the path "A" a section "A\B" counts, as the character after the first one is a
      // backslash and the part before it is "A"; a section "AB" does not.
      if (SameText(key.path, aPath) ||
          (key.path.size() > aPath.size() && key.path[aPath.size()] == '\\' &&
           SameText(key.path.substr(0, aPath.size()), aPath))) {
        return true;
      }
    }
    return false;
  }
};

// ---- parsing ----

std::optional<std::string> ParseQuoted(const std::string& aText, size_t& aPos) {
  if (aPos >= aText.size() || aText[aPos] != '"') {
    return std::nullopt;
  }
  std::string result;
  for (++aPos; aPos < aText.size(); ++aPos) {
    const char c = aText[aPos];
    if (c == '"') {
      // Leaves aPos just past the closing quote, where the callers look for "=" or for the end of
      // the text.
      ++aPos;
      return result;
    }
    if (c == '\\') {
      // A backslash may stand only before another backslash or a quote. Any other pair, or a
      // backslash at the very end, makes the text malformed.
      if (++aPos >= aText.size() || (aText[aPos] != '\\' && aText[aPos] != '"')) {
        return std::nullopt;
      }
      result.push_back(aText[aPos]);
    } else {
      result.push_back(c);
    }
  }
  return std::nullopt;
}

// Gives -1 for a character that is no hexadecimal digit, which the callers treat as malformed
// data.
int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Reads pairs of digits with one comma between them: "01,ff" gives the bytes 1 and 255, while "1"
// and "01," give nothing. An empty text is valid and gives an empty list, so a value without data
// can be read back.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(const std::string& aText) {
  std::vector<std::uint8_t> bytes;
  size_t i = 0;
  while (i < aText.size()) {
    if (i + 1 >= aText.size()) {
      return std::nullopt;
    }
    const int high = HexDigit(aText[i]);
    const int low = HexDigit(aText[i + 1]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    i += 2;
    if (i < aText.size()) {
      if (aText[i] != ',' || i + 1 == aText.size()) {
        return std::nullopt;
      }
      ++i;
    }
  }
  return bytes;
}

// The text after "=" has one of three forms: a quoted string, "dword:" with a number, or hex bytes
// with or without a type number. Text in another form gives nothing, and Parse then rejects the
// whole file.
std::optional<TRegistryValue> ParseData(const std::string& aText) {
  if (!aText.empty() && aText[0] == '"') {
    size_t pos = 0;
    auto text = ParseQuoted(aText, pos);
    if (!text || pos != aText.size()) {
      return std::nullopt;
    }
    return TRegistryValue{TRegistryType::rtString, Utf8ToUtf16Bytes(*text)};
  }
  if (aText.rfind("dword:", 0) == 0) {
    const std::string digits = aText.substr(6);
    // Exactly eight digits are asked for, so the number below cannot overflow 32 bits.
    if (digits.size() != 8) {
      return std::nullopt;
    }
    std::uint32_t number = 0;
    for (char c : digits) {
      const int d = HexDigit(c);
      if (d < 0) {
        return std::nullopt;
      }
      number = number * 16 + static_cast<std::uint32_t>(d);
    }
    TRegistryValue value{TRegistryType::rtDWord, {}};
    for (int i = 0; i < 4; ++i) {
      // The lowest byte goes first: "dword:00000102" is kept as the bytes 02 01 00 00.
      value.data.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
    }
    return value;
  }
  // The type of a plain "hex:", which is rtBinary.
  std::uint32_t type = 3;
  size_t start = 0;
  if (aText.rfind("hex:", 0) == 0) {
    start = 4;
  } else if (aText.rfind("hex(", 0) == 0) {
    const size_t close = aText.find("):");
    // The digits run from index 4 up to the bracket, so this allows one to eight of them, which
    // fit 32 bits. In "hex(2):" the bracket is at 5, the type is 2 and the bytes start at 7.
    if (close == std::string::npos || close == 4 || close > 12) {
      return std::nullopt;
    }
    type = 0;
    for (size_t i = 4; i < close; ++i) {
      const int d = HexDigit(aText[i]);
      if (d < 0) {
        return std::nullopt;
      }
      type = type * 16 + static_cast<std::uint32_t>(d);
    }
    start = close + 2;
  } else {
    return std::nullopt;
  }
  auto bytes = ParseHexBytes(aText.substr(start));
  if (!bytes) {
    return std::nullopt;
  }
  // The number is not checked against the named types. The enum can hold any 32-bit number, and
  // Format writes it back as "hex(n):", so a value of an unnamed type survives a load and a save.
  return TRegistryValue{static_cast<TRegistryType>(type), std::move(*bytes)};
}

// ---- the file's encoding ----

// The characters of Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stand
// for the control characters of the same number, as Windows' own conversion gives them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Windows1252ToUtf8(const std::string& aText) {
  std::u16string text;
  text.reserve(aText.size());
  for (const char c : aText) {
    const auto byte = static_cast<unsigned char>(c);
    // Only 0x80 to 0x9F need the table: 0x85 takes entry 5, which is 0x2026. Other bytes have the
    // same number in Unicode, so 0xE9 stays 0x00E9.
    text.push_back(byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80]
                                               : static_cast<char16_t>(byte));
  }
  return Utf16ToUtf8(text);
}

bool IsUtf8(const std::string& aText) {
  // Text counts as UTF-8 when the way to UTF-16 and back gives the same bytes.
  return Utf16ToUtf8(Utf8ToUtf16(aText)) == aText;
}

// The file's text as UTF-8, whichever way the registry editor or this program wrote it: UTF-16
// behind a byte-order mark (the editor's export), the older export form in the Western code
// page, or UTF-8 (this program's own form, with or without a mark).
std::string DecodeFileText(const std::string& aBytes) {
  // Blanks and empty lines before the header are passed over here because Parse accepts them too.
  const size_t start = aBytes.find_first_not_of(" \t\r\n");
  // The header alone does not settle the code page: a file with the older header whose bytes are
  // valid UTF-8 is read as UTF-8.
  if (start != std::string::npos && aBytes.compare(start, std::strlen(kHeader4), kHeader4) == 0 &&
      !IsUtf8(aBytes)) {
    return Windows1252ToUtf8(aBytes);
  }
  return DecodeMarkedText(aBytes);
}

std::string Trim(const std::string& aText) {
  size_t first = 0;
  size_t last = aText.size();
  while (first < last && (aText[first] == ' ' || aText[first] == '\t'))
    ++first;
  // The carriage return is cut at the end only, so that lines ended by CR LF read like those ended
  // by LF.
  while (last > first &&
         (aText[last - 1] == ' ' || aText[last - 1] == '\t' || aText[last - 1] == '\r'))
    --last;
  return aText.substr(first, last - first);
}

// Parses a file's text for the root aRootName; nothing when it is malformed.
std::optional<TFileContents> Parse(const std::string& aText, const std::string& aRootName) {
  std::istringstream in(aText);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    lines.push_back(Trim(line));
  }
  TFileContents contents;
  bool header = false;
  // The section that value lines belong to; null until the first "[...]" line.
  TKeySection* current = nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string text = lines[i];
    // Hex data may go on over lines that end in a backslash.
    while (!text.empty() && text.back() == '\\' && text.find("=hex") != std::string::npos &&
           i + 1 < lines.size()) {
      // The next line is already trimmed, so "=hex:01,\" followed by an indented "02" becomes
      // "=hex:01,02". Raising i here keeps the outer loop from reading the joined line again.
      text.pop_back();
      text += lines[++i];
    }
    // A mark left in front of the first line would keep the header from matching.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
      text = text.substr(3);
    }
    if (text.empty() || text[0] == ';') {
      continue;
    }
    if (!header) {
      if (text != kHeader && text != kHeader4) {
        return std::nullopt;
      }
      header = true;
      continue;
    }
    if (text[0] == '[') {
      if (text.back() != ']') {
        return std::nullopt;
      }
      const std::string full = text.substr(1, text.size() - 2);
      const std::string prefix = aRootName + "\\";
      // The key must lie below this file's own root. The bare root, a key of the other root and
      // the editor's deleting form "[-HKEY_CURRENT_USER\A]" all make the file malformed.
      if (full.size() <= prefix.size() || !SameText(full.substr(0, prefix.size()), prefix)) {
        return std::nullopt;
      }
      const std::string path = full.substr(prefix.size());
      // A key that appears twice is one section: the later lines add to the first one's values.
      current = contents.Find(path);
      if (current == nullptr) {
        contents.keys.push_back({path, {}});
        // Taken after the push_back, which may have moved the sections.
        current = &contents.keys.back();
      }
      continue;
    }
    if (current == nullptr) {
      // A value line before the first key has nowhere to go.
      return std::nullopt;
    }
    std::string name;
    size_t pos = 0;
    if (text[0] == '@') {
      // The name stays empty for the default value.
      pos = 1;
    } else {
      auto quoted = ParseQuoted(text, pos);
      if (!quoted) {
        return std::nullopt;
      }
      name = *quoted;
    }
    if (pos >= text.size() || text[pos] != '=') {
      return std::nullopt;
    }
    auto value = ParseData(text.substr(pos + 1));
    if (!value) {
      return std::nullopt;
    }
    bool replaced = false;
    // When a name appears twice the later data wins, in the place and with the spelling of the
    // first.
    for (auto& [existing, data] : current->values) {
      if (SameText(existing, name)) {
        data = *value;
        replaced = true;
      }
    }
    if (!replaced) {
      current->values.emplace_back(name, std::move(*value));
    }
  }
  // A file of blank lines and comments only holds nothing.
  return contents;
}

// ---- writing ----

std::string Quote(const std::string& aText) {
  // Puts a backslash before the two characters that ParseQuoted expects to be escaped: C:\a is
  // written as "C:\\a".
  std::string result = "\"";
  for (char c : aText) {
    if (c == '\\' || c == '"') {
      result.push_back('\\');
    }
    result.push_back(c);
  }
  return result + "\"";
}

std::string HexList(const std::vector<std::uint8_t>& aBytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string result;
  for (size_t i = 0; i < aBytes.size(); ++i) {
    if (i > 0) {
      result.push_back(',');
    }
    result.push_back(kDigits[aBytes[i] >> 4]);
    result.push_back(kDigits[aBytes[i] & 15]);
  }
  return result;
}

std::optional<std::string> AsPlainString(const TRegistryValue& aValue);

// Picks the most readable form that fits. A string that AsPlainString turns down, or a dword that
// has not exactly four bytes, falls through to the typed hex form at the end, as "hex(1):" or
// "hex(4):" with its bytes unchanged.
std::string Format(const TRegistryValue& aValue) {
  if (aValue.type == TRegistryType::rtString) {
    if (auto text = AsPlainString(aValue)) {
      return Quote(*text);
    }
  }
  if (aValue.type == TRegistryType::rtDWord && aValue.data.size() == 4) {
    char buffer[16];
    // Puts the bytes together lowest first, so 02 01 00 00 gives 0x00000102. The top byte is made
    // unsigned before the shift, since 0x80 or more moved up by 24 would reach the sign bit of an
    // int.
    const std::uint32_t number = aValue.data[0] | (aValue.data[1] << 8) | (aValue.data[2] << 16) |
                                 (static_cast<std::uint32_t>(aValue.data[3]) << 24);
    // Padded to eight digits, because ParseData accepts no other length.
    std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
    return buffer;
  }
  if (aValue.type == TRegistryType::rtBinary) {
    return "hex:" + HexList(aValue.data);
  }
  // The longest prefix, with eight digits, takes 14 characters and the ending zero.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(aValue.type));
  return buffer + HexList(aValue.data);
}

// Sections and values keep their order. Comments are not part of TFileContents, so a save drops
// those the file had, and a file read in the older form comes out under the newer header as UTF-8.
std::string Serialise(const TFileContents& aContents, const std::string& aRootName) {
  std::string out = std::string(kHeader) + "\n";
  for (const TKeySection& key : aContents.keys) {
    out += "\n[" + aRootName + "\\" + key.path + "]\n";
    for (const auto& [name, value] : key.values) {
      out += (name.empty() ? std::string("@") : Quote(name)) + "=" + Format(value) + "\n";
    }
  }
  return out;
}

// ---- UTF-16 of strings ----

// The text of a REG_SZ that a quoted string gives back exactly, if it is one.
std::optional<std::string> AsPlainString(const TRegistryValue& aValue) {
  const auto& d = aValue.data;
  // The data needs whole 16-bit units and at least one of them, the ending zero.
  if (d.size() < 2 || d.size() % 2 != 0) {
    return std::nullopt;
  }
  std::u16string text;
  // Stops before the last unit, which is checked on its own below: for 41 00 00 00 the loop takes
  // 0x0041 and leaves the zero.
  for (size_t i = 0; i + 2 < d.size(); i += 2) {
    const auto c = static_cast<char16_t>(d[i] | (d[i + 1] << 8));
    // A zero inside the text would pass for its end, so such data keeps the hex form.
    if (c == 0) {
      return std::nullopt;
    }
    text.push_back(c);
  }
  // A string stored without its ending zero also stays in hex; quoted, it would come back with a
  // different length.
  if (d[d.size() - 2] != 0 || d[d.size() - 1] != 0) {
    return std::nullopt;
  }
  std::string utf8 = Utf16ToUtf8(text);
  if (Utf8ToUtf16Bytes(utf8) != d) {
    return std::nullopt;  // an unpaired surrogate: keep the bytes as they are
  }
  return utf8;
}

// ---- the files ----

enum class TReadResult { rrRead, rrAbsent, rrUnreadable };

// Reads the whole file. A file that is not there (nor the folder it would be in) is absent; one
// that is there but cannot be opened or read (no permission, a folder) is unreadable, with the
// system's reason in aReason.
TReadResult ReadFile(const std::string& aFileName, std::string& aText, std::string& aReason) {
  // Only these two errors mean that nothing is there. Another one, such as a folder that may not
  // be searched, goes on to the read, which fails and gives the reason.
  if (access(aFileName.c_str(), F_OK) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    return TReadResult::rrAbsent;
  }
  std::optional<std::string> bytes =
      ReadFileBytes(aFileName, std::numeric_limits<std::size_t>::max(), aReason);
  if (!bytes) {
    return TReadResult::rrUnreadable;
  }
  aText = std::move(*bytes);
  return TReadResult::rrRead;
}

// Makes the folders above the file from the top down: for "/a/b/c.reg" first "/a", then "/a/b".
// The search starts at index 1 to pass over the leading slash, and the last part is left alone as
// the file's own name.
bool MakeFolders(const std::string& aFileName) {
  for (size_t slash = aFileName.find('/', 1); slash != std::string::npos;
       slash = aFileName.find('/', slash + 1)) {
    const std::string folder = aFileName.substr(0, slash);
    // A folder that is already there is the usual case and no failure.
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
      return false;
    }
  }
  return true;
}

// Writes the whole file anew: a temporary file beside it, flushed to disk, then renamed over it.
bool WriteFileAtomically(const std::string& aFileName, const std::string& aText) {
  if (!MakeFolders(aFileName)) {
    return false;
  }
  // In the same folder, because rename cannot cross file systems; the process number keeps two
  // programs from sharing one temporary file.
  const std::string temporary = aFileName + ".tmp-" + std::to_string(getpid());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return false;
  }
  size_t written = 0;
  while (written < aText.size()) {
    // write may take fewer bytes than it is given, so the loop goes on from where it stopped.
    const ssize_t n = write(fd, aText.data() + written, aText.size() - written);
    if (n <= 0) {
      close(fd);
      unlink(temporary.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The flush comes before the rename, so that the file's name does not pass to data that is not
  // yet on disk. Its result is stored first so that close runs whether or not it succeeded.
  const bool synced = fsync(fd) == 0;
  if (close(fd) != 0 || !synced || rename(temporary.c_str(), aFileName.c_str()) != 0) {
    // The old file is still in place when a step fails; only the temporary one is removed.
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

class TFileRegistryStore final : public TRegistryStore {
 public:
  TFileRegistryStore(std::string aUserFile, std::string aMachineFile,
                     std::function<void(const std::string&)> aReport)
      : fUserFile(std::move(aUserFile)),
        fMachineFile(std::move(aMachineFile)),
        fReport(std::move(aReport)) {}

  TQuery QueryValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                    TRegistryValue& aValue) override {
    TFileContents contents = Load(aRoot);
    // Exists also counts a key that is known only from a section below it. With just "A\B" in the
    // file, a query on "A" gives qValueMissing and not qKeyMissing.
    if (!contents.Exists(aPath)) {
      return TQuery::qKeyMissing;
    }
    if (TKeySection* key = contents.Find(aPath)) {
      for (const auto& [name, value] : key->values) {
        if (SameText(name, aName)) {
          aValue = value;
          return TQuery::qFound;
        }
      }
    }
    return TQuery::qValueMissing;
  }

  // Adds an empty section for this key alone. The keys above need none, as Exists infers them from
  // the path. When the section is there already, the file is not written.
  bool CreateKey(TRegistryRoot aRoot, const std::string& aPath) override {
    TFileContents contents = Load(aRoot);
    if (contents.Find(aPath) != nullptr) {
      return true;
    }
    contents.keys.push_back({aPath, {}});
    return Save(aRoot, contents);
  }

  bool SetValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                const TRegistryValue& aValue) override {
    TFileContents contents = Load(aRoot);
    TKeySection* key = contents.Find(aPath);
    // Find asks for a section of the key's own. A key known only from one below it gives false
    // until CreateKey has added its section.
    if (key == nullptr) {
      return false;
    }
    bool replaced = false;
    for (auto& [name, value] : key->values) {
      if (SameText(name, aName)) {
        value = aValue;
        replaced = true;
      }
    }
    if (!replaced) {
      key->values.emplace_back(aName, aValue);
    }
    return Save(aRoot, contents);
  }

 private:
  const std::string& FileOf(TRegistryRoot aRoot) const {
    return aRoot == TRegistryRoot::rkCurrentUser ? fUserFile : fMachineFile;
  }

  TFileContents Load(TRegistryRoot aRoot) {
    const std::string& file = FileOf(aRoot);
    bool& reported = aRoot == TRegistryRoot::rkCurrentUser ? fUserReported : fMachineReported;
    std::string text;
    std::string reason;
    // An empty file name counts as an absent file: the root reads as empty and Save returns false.
    const TReadResult read = file.empty() ? TReadResult::rrAbsent : ReadFile(file, text, reason);
    if (read != TReadResult::rrRead) {
      // A file that is there but cannot be read is told once, not taken silently for none.
      if (read == TReadResult::rrUnreadable && !reported && fReport) {
        fReport("The settings file \"" + file + "\" could not be read (" + reason +
                "); the settings start from their defaults.");
      }
      // An absent file clears the flag, so trouble that comes back later is told again.
      reported = read == TReadResult::rrUnreadable;
      return {};
    }
    // Parse is given the root's name, so a file that holds keys of the other root fails here like
    // a malformed one.
    if (auto contents = Parse(DecodeFileText(text), RootName(aRoot))) {
      reported = false;
      return std::move(*contents);
    }
    if (aRoot == TRegistryRoot::rkLocalMachine) {
      // The machine's file belongs to the installation and is shared by every user: it is
      // never moved, only told of once.
      if (!reported && fReport) {
        fReport("The settings file \"" + file +
                "\" could not be read; it was left as it is and none of its settings are used.");
      }
      reported = true;
      return {};
    }
    // Keep the unreadable file for its owner to look at, and go on without it.
    std::string aside = file + ".bad";
    // Takes the first free name, ".bad", then ".bad1", ".bad2" and so on, so that a file kept
    // earlier is not overwritten.
    for (int n = 1; access(aside.c_str(), F_OK) == 0; ++n) {
      aside = file + ".bad" + std::to_string(n);
    }
    // Once moved, the file is absent for the next Load, which then reads an empty root and reports
    // nothing.
    const bool moved = rename(file.c_str(), aside.c_str()) == 0;
    if (fReport) {
      fReport(moved ? "The settings file \"" + file + "\" could not be read; it was kept as \"" +
                          aside + "\" and the settings start from their defaults."
                    : "The settings file \"" + file +
                          "\" could not be read; the settings start from their defaults.");
    }
    return {};
  }

  bool Save(TRegistryRoot aRoot, const TFileContents& aContents) {
    const std::string& file = FileOf(aRoot);
    return !file.empty() && WriteFileAtomically(file, Serialise(aContents, RootName(aRoot)));
  }

  std::string fUserFile;
  std::string fMachineFile;
  std::function<void(const std::string&)> fReport;
  // Whether the file's present trouble has been told already.
  bool fUserReported = false;
  bool fMachineReported = false;
};

}  // namespace

std::unique_ptr<TRegistryStore> CreateRegistryStore(
    std::string aUserFile, std::string aMachineFile,
    std::function<void(const std::string&)> aReport) {
  return std::make_unique<TFileRegistryStore>(std::move(aUserFile), std::move(aMachineFile),
                                              std::move(aReport));
}

std::string DefaultUserSettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  // Only an absolute path is taken; an empty or relative one is passed over for the folder under
  // HOME. With HOME as "/home/u" the result is "/home/u/.config/quillmar-mobiles/settings.reg".
  if (config != nullptr && config[0] == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home != nullptr ? home : "") + "/.config";
  }
  return folder + "/quillmar-mobiles/settings.reg";
}

}  // namespace qm::platform::posix
