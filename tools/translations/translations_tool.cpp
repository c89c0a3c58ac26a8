// quillmar-translations: a translator's tool for translation tables.
//
//   quillmar-translations convert IN OUT   convert a table between its forms
//   quillmar-translations missing FILE     list, per language, the items without a text
//   quillmar-translations --help
//
// The form of a file is chosen by its extension (case ignored):
//   .qmt  the binary table stream
//   .csv  the comma-separated form (UTF-16LE), for spreadsheets and editors
//   .bin  the stored property "Translations" as it lies in a form: the value list alone
//   .tsv  UTF-8 text, one row per item, the texts of the languages separated by tabs, lines
//         ended by LF; the first row holds "Items" and the language names (for editing by
//         hand and for reading in a diff; texts may hold no tab and no line end). Read also
//         with CRLF line ends, a byte-order mark or as UTF-16, as other programs save it.
//
// Reading a .qmt or .csv file takes a text of only blanks and control characters as no text,
// as the table's loads do; a .bin file keeps every text as it is.
//
// Exit status: 0 done, 1 a file that cannot be read or written, 2 a wrong command line.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/strings.h"
#include "base/utf.h"
#include "translation/translations.h"
#include "translation/value_stream.h"

namespace {

using qm::translation::ETranslationsError;
using qm::translation::TTranslations;
using qm::translation::TValueReader;
using qm::translation::TValueWriter;

constexpr int kBadFile = 1;
constexpr int kUsage = 2;
// A stored table larger than this is not one.
constexpr std::uintmax_t kMaxStoredBytes = 256u << 20;

const char kUsageText[] =
    "Usage:\n"
    "  quillmar-translations convert IN OUT   convert a translation table between its forms\n"
    "  quillmar-translations missing FILE     list, per language, the items without a text\n"
    "  quillmar-translations --help           show this text\n"
    "\n"
    "The form of a file is chosen by its extension:\n"
    "  .qmt  binary table stream\n"
    "  .csv  comma-separated text (UTF-16LE), one row per item, one column per language\n"
    "  .bin  stored property \"Translations\" (the raw value stream)\n"
    "  .tsv  UTF-8 text, tab-separated, one row per item (texts kept exactly)\n"
    "\n"
    "Texts of only blanks read from .qmt and .csv files count as no text.\n"
    "Exit status: 0 done, 1 a file that cannot be read or written, 2 a wrong command line.\n";

enum class TForm { fStream, fCSV, fStored, fTabs };

// A command line that cannot be followed.
struct EUsage {
  std::string Message;
};

TForm FormOf(const std::string& aFileName) {
  const std::string extension = std::filesystem::path(aFileName).extension().string();
  if (qm::SameText(extension, ".qmt")) {
    return TForm::fStream;
  }
  if (qm::SameText(extension, ".csv")) {
    return TForm::fCSV;
  }
  if (qm::SameText(extension, ".bin")) {
    return TForm::fStored;
  }
  if (qm::SameText(extension, ".tsv")) {
    return TForm::fTabs;
  }
  throw EUsage{"cannot tell the form of \"" + aFileName +
               "\" from its extension: use .qmt, .csv, .bin or .tsv"};
}

std::vector<std::string> SplitAt(const std::string& aText, char aSeparator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = aText.find(aSeparator, start);
    parts.push_back(aText.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) {
      return parts;
    }
    start = end + 1;
  }
}

TTranslations LoadTabs(const std::string& aFileName) {
  std::ifstream file(aFileName, std::ios::binary);
  if (!file) {
    throw ETranslationsError("Cannot open file \"" + aFileName + "\"");
  }
  // As a spreadsheet or an editor on Windows may save it too: CRLF line ends, a byte-order
  // mark, UTF-16.
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::istringstream text(qm::DecodeMarkedText(bytes.str()));
  std::string line;
  std::vector<std::vector<std::string>> rows;
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    rows.push_back(SplitAt(line, '\t'));
  }
  auto fail = [&aFileName](std::size_t aRow, const std::string& aWhat) {
    throw ETranslationsError("\"" + aFileName + "\", line " + std::to_string(aRow + 1) + ": " +
                             aWhat);
  };
  if (rows.empty() || rows[0].empty() || rows[0][0] != "Items") {
    fail(0, "the first row must begin with \"Items\"");
  }
  TTranslations table;
  const std::vector<std::string>& languages = rows[0];
  for (std::size_t l = 1; l < languages.size(); ++l) {
    int index = 0;
    if (table.FindLanguage(languages[l], index)) {
      fail(0, "the language \"" + languages[l] + "\" comes twice");
    }
    table.AddLanguage(languages[l]);
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    if (row.size() != languages.size()) {
      fail(r, "has " + std::to_string(row.size()) + " cells, the first row " +
                  std::to_string(languages.size()));
    }
    if (table.AddItem(row[0]) < 0) {
      fail(r, "the item \"" + row[0] + "\" comes twice");
    }
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    int item = 0;
    table.FindItem(rows[r][0], item);
    for (std::size_t l = 1; l < languages.size(); ++l) {
      int language = 0;
      table.FindLanguage(languages[l], language);
      table.SetTranslations(language, item, rows[r][l]);
    }
  }
  return table;
}

void SaveTabs(const TTranslations& aTable, const std::string& aFileName) {
  std::string text = "Items";
  // Every cell, item names included, must come back as it was written.
  auto cell = [&text, &aFileName](const std::string& aCell) {
    if (aCell.find_first_of("\t\r\n") != std::string::npos) {
      throw ETranslationsError("\"" + aFileName + "\": the text \"" + aCell +
                               "\" holds a tab or a line end, which the tab-separated form " +
                               "cannot keep");
    }
    text += aCell;
  };
  auto add = [&text, &cell](const std::string& aCell) {
    text += '\t';
    cell(aCell);
  };
  for (int l = 0; l < aTable.LanguageCount(); ++l) {
    add(aTable.Languages()[l]);
  }
  text += '\n';
  for (int i = 0; i < aTable.ItemCount(); ++i) {
    cell(aTable.Items()[i]);
    for (int l = 0; l < aTable.LanguageCount(); ++l) {
      add(aTable.GetTranslations(l, i));
    }
    text += '\n';
  }
  std::ofstream file(aFileName, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    throw ETranslationsError("Cannot write file \"" + aFileName + "\"");
  }
}

TTranslations Load(const std::string& aFileName) {
  TTranslations table;
  switch (FormOf(aFileName)) {
    case TForm::fTabs:
      return LoadTabs(aFileName);
    case TForm::fStream:
      table.LoadFromFile(aFileName);
      break;
    case TForm::fCSV:
      table.LoadCSVFromFile(aFileName);
      break;
    case TForm::fStored: {
      std::error_code error;
      const std::uintmax_t size = std::filesystem::file_size(aFileName, error);
      std::ifstream file(aFileName, std::ios::binary);
      if (error || !file) {
        throw ETranslationsError("Cannot open file \"" + aFileName + "\"");
      }
      if (size > kMaxStoredBytes) {
        throw ETranslationsError("\"" + aFileName + "\": " + std::to_string(size) +
                                 " bytes is too large for a stored translation table");
      }
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
      if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        throw ETranslationsError("Cannot read file \"" + aFileName + "\"");
      }
      TValueReader reader(bytes);
      try {
        table.ReadStoredProperty(reader);
      } catch (const ETranslationsError& e) {
        throw ETranslationsError("\"" + aFileName + "\": " + e.Message());
      }
      if (!reader.AtEnd()) {
        throw ETranslationsError("\"" + aFileName +
                                 "\": " + std::to_string(bytes.size() - reader.Position()) +
                                 " bytes follow the end of the stored translation table");
      }
      break;
    }
  }
  return table;
}

void Save(const TTranslations& aTable, const std::string& aFileName) {
  switch (FormOf(aFileName)) {
    case TForm::fTabs:
      SaveTabs(aTable, aFileName);
      break;
    case TForm::fStream:
      aTable.SaveToFile(aFileName);
      break;
    case TForm::fCSV:
      aTable.SaveCSVToFile(aFileName);
      break;
    case TForm::fStored: {
      TValueWriter writer;
      aTable.WriteStoredProperty(writer);
      std::ofstream file(aFileName, std::ios::binary | std::ios::trunc);
      if (!file) {
        throw ETranslationsError("Cannot create file \"" + aFileName + "\"");
      }
      file.write(reinterpret_cast<const char*>(writer.Bytes().data()),
                 static_cast<std::streamsize>(writer.Bytes().size()));
      file.close();
      if (!file) {
        throw ETranslationsError("Cannot write file \"" + aFileName + "\"");
      }
      break;
    }
  }
}

void Convert(const std::string& aInput, const std::string& aOutput) {
  // Both names are checked before anything is read or written.
  FormOf(aInput);
  FormOf(aOutput);
  Save(Load(aInput), aOutput);
}

void ListMissing(const std::string& aFileName) {
  const TTranslations table = Load(aFileName);
  if (table.LanguageCount() == 0) {
    std::cout << "The table has no languages (" << table.ItemCount() << " items).\n";
    return;
  }
  for (int language = 0; language < table.LanguageCount(); ++language) {
    std::vector<std::string> missing;
    for (int item = 0; item < table.ItemCount(); ++item) {
      if (table.GetTranslations(language, item).empty()) {
        missing.push_back(table.Items()[item]);
      }
    }
    std::cout << table.Languages()[language] << ": ";
    if (missing.empty()) {
      std::cout << "every one of " << table.ItemCount() << " items has a text\n";
    } else {
      std::cout << missing.size() << " of " << table.ItemCount() << " items without a text\n";
      for (const std::string& item : missing) {
        std::cout << "  " << item << "\n";
      }
    }
  }
}

int Run(const std::vector<std::string>& aArguments) {
  if (aArguments.size() == 1 && (aArguments[0] == "--help" || aArguments[0] == "-h")) {
    std::cout << kUsageText;
    return 0;
  }
  if (aArguments.empty()) {
    throw EUsage{"no command given"};
  }
  const std::string& command = aArguments[0];
  if (command == "convert") {
    if (aArguments.size() != 3) {
      throw EUsage{"convert takes an input and an output file"};
    }
    Convert(aArguments[1], aArguments[2]);
    return 0;
  }
  if (command == "missing") {
    if (aArguments.size() != 2) {
      throw EUsage{"missing takes one file"};
    }
    ListMissing(aArguments[1]);
    return 0;
  }
  throw EUsage{"unknown command \"" + command + "\""};
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    return Run(arguments);
  } catch (const EUsage& usage) {
    std::cerr << "quillmar-translations: " << usage.Message << "\n\n" << kUsageText;
    return kUsage;
  } catch (const ETranslationsError& error) {
    std::cerr << "quillmar-translations: " << error.Message() << "\n";
    return kBadFile;
  } catch (const std::exception& error) {
    std::cerr << "quillmar-translations: " << error.what() << "\n";
    return kBadFile;
  }
}
