/*
 * Keeps a grid of texts, one row per language and one column per item, and moves it to and from a
 * binary stream, a comma-separated form and a stored property. Two sorted name lists give the
 * grid's indices, so a change to either list goes together with the same change to the rows. The
 * binary and comma-separated loaders first collect what they read in a source table, which is then
 * merged into the grid in one step; the stored property is read into a fresh table that replaces
 * the old one. Malformed input raises ETranslationsError before the grid is touched.
 */
#include "translation/translations.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <utility>

#include "base/case_fold.h"
#include "base/strings.h"
#include "base/utf.h"

namespace qm::translation {

// The names stand in the order of the input and may repeat, unlike those of the table itself;
// TakeSourceTable maps each one to its place in the table.
struct TTranslations::TSourceTable {
  std::vector<std::string> Languages;
  std::vector<std::string> Items;
  // Languages.size() × Items.size() texts, language by language.
  std::vector<std::string> Texts;
};

namespace {

// Going through char8_t makes the path take the name as UTF-8 instead of in the platform's narrow
// encoding.
std::filesystem::path PathOf(const std::string& aFileName) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(aFileName.data()), aFileName.size()));
}

std::string Quoted(const std::string& aText) {
  return "\"" + aText + "\"";
}

// Reads a binary table stream: counts and strings, each checked before it is taken.
class TTableStreamReader {
 public:
  explicit TTableStreamReader(std::istream& aStream) : fStream(aStream) {
    // What is left of a stream that can tell, so that a length beyond it is named as such
    // rather than read up to the end.
    const std::istream::pos_type start = fStream.tellg();
    // A position of -1 means that the stream cannot seek. fLeft then stays empty, and ReadString
    // finds a length that is too large only when the bytes run out.
    if (start != std::istream::pos_type(-1)) {
      fStream.seekg(0, std::ios::end);
      const std::istream::pos_type end = fStream.tellg();
      fStream.seekg(start);
      if (fStream && end != std::istream::pos_type(-1) && end >= start) {
        fLeft = static_cast<std::uint64_t>(end - start);
      }
    }
    // A failed seek leaves failbit set, which would make the first read fail as well. The other
    // state bits are kept.
    fStream.clear(fStream.rdstate() & ~std::ios::failbit);
  }

  // Returns a count of zero or more. The offset is taken before the read, so that the message
  // points at the count itself and not behind it.
  std::int32_t ReadCount(const std::string& aWhat) {
    const std::uint64_t offset = fOffset;
    const std::int32_t count = Read32(aWhat);
    if (count < 0) {
      Fail("holds the negative " + aWhat + " " + std::to_string(count), offset);
    }
    return count;
  }

  // A byte count and that many bytes of UTF-16LE; the characters before the first null.
  std::string ReadString(const std::string& aWhat) {
    const std::uint64_t offset = fOffset;
    const std::int32_t length = Read32("length of " + aWhat);
    if (length < 0 || length % 2 != 0) {
      Fail(std::string("holds the ") + (length < 0 ? "negative" : "odd") + " length " +
               std::to_string(length) + " of " + aWhat,
           offset);
    }
    // The test of fOffset against fLeft comes first because the unsigned subtraction would wrap
    // around if more had been read than was measured.
    if (fLeft && fOffset <= *fLeft && static_cast<std::uint64_t>(length) > *fLeft - fOffset) {
      Fail("holds the length " + std::to_string(length) + " of " + aWhat + ", more than the " +
               std::to_string(*fLeft - fOffset) + " bytes left",
           offset);
    }
    // In pieces, so that a length the stream cannot tell about costs no more memory than the
    // bytes that are really there.
    std::string bytes;
    while (bytes.size() < static_cast<std::size_t>(length)) {
      const std::size_t old = bytes.size();
      // A length of 150000 is read in pieces of 65536, 65536 and 18928 bytes.
      const std::size_t piece = std::min<std::size_t>(length - old, 1 << 16);
      bytes.resize(old + piece);
      if (!ReadBytes(bytes.data() + old, piece)) {
        Fail("ends inside " + aWhat + " of " + std::to_string(length) + " bytes", offset);
      }
    }
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const auto c = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
      // Only the text is cut here. All the bytes of the string have been taken from the stream
      // already, so the next read starts at the next value.
      if (c == u'\0') {
        break;
      }
      text.push_back(c);
    }
    return Utf16ToUtf8(text);
  }

 private:
  // Puts the value together from its bytes, lowest first, so the result does not depend on the
  // byte order of the machine. The bytes 02 01 00 00 give 258, and four bytes of FF give -1, which
  // ReadCount and ReadString reject.
  std::int32_t Read32(const std::string& aWhat) {
    const std::uint64_t offset = fOffset;
    unsigned char bytes[4];
    if (!ReadBytes(reinterpret_cast<char*>(bytes), 4)) {
      Fail("ends before the " + aWhat + " is complete", offset);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) |
                                     (static_cast<std::uint32_t>(bytes[1]) << 8) |
                                     (static_cast<std::uint32_t>(bytes[2]) << 16) |
                                     (static_cast<std::uint32_t>(bytes[3]) << 24));
  }

  // Returns false on a short read, but still counts the bytes that did arrive, so fOffset keeps in
  // step with the stream.
  bool ReadBytes(char* aBuffer, std::size_t aCount) {
    fStream.read(aBuffer, static_cast<std::streamsize>(aCount));
    fOffset += static_cast<std::uint64_t>(fStream.gcount());
    return static_cast<std::size_t>(fStream.gcount()) == aCount;
  }

  // The offset counts from where the reader was created, which need not be the start of the
  // stream.
  [[noreturn]] void Fail(const std::string& aWhat, std::uint64_t aOffset) const {
    throw ETranslationsError("The translation table stream " + aWhat + " (at offset " +
                             std::to_string(aOffset) + ")");
  }

  std::istream& fStream;
  std::uint64_t fOffset = 0;
  // The bytes from the reader's start to the end of the stream, measured once and not reduced
  // while reading; what remains is this less fOffset. Empty if the stream cannot tell.
  std::optional<std::uint64_t> fLeft;
};

// Appends the lowest byte first, the order in which Read32 expects them: 258 becomes 02 01 00 00.
void WriteLittleEndian32(std::string& aOut, std::uint32_t aValue) {
  for (int i = 0; i < 4; ++i) {
    aOut.push_back(static_cast<char>((aValue >> (8 * i)) & 0xFF));
  }
}

// The length in front counts bytes and not characters, as ReadString takes it: a text of two
// UTF-16 units is preceded by 4.
void WriteTableString(std::string& aOut, const std::string& aText) {
  const std::vector<std::uint8_t> bytes = Utf8ToUtf16Bytes(aText);
  WriteLittleEndian32(aOut, static_cast<std::uint32_t>(bytes.size()));
  aOut.append(bytes.begin(), bytes.end());
}

// Writes the low byte of each unit first, whatever the machine's own order, and adds no byte order
// mark. LoadCSVFromStream joins the pairs in the same order.
std::string Utf16LEBytes(const std::u16string& aText) {
  std::string bytes;
  bytes.reserve(aText.size() * 2);
  for (const char16_t c : aText) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// Puts quotes around each cell, even an empty one, because ParseCSV accepts no other kind. Inner
// quotes are doubled, so a"b is written as "a""b", while commas and line breaks need no escape
// inside the quotes.
void AppendCSVCell(std::u16string& aOut, const std::string& aText) {
  aOut.push_back(u'"');
  for (const char16_t c : Utf8ToUtf16(aText)) {
    if (c == u'"') {
      aOut.push_back(u'"');
    }
    aOut.push_back(c);
  }
  aOut.push_back(u'"');
}

// Rows count from 1 with the header as row 1. They are table rows and not text lines, since a
// quoted cell may contain line breaks.
[[noreturn]] void FailCSV(const std::string& aWhat, std::size_t aRow) {
  throw ETranslationsError("The comma-separated translation table " + aWhat + " (row " +
                           std::to_string(aRow) + ")");
}

// The rows of the comma-separated form, each a list of cells in UTF-8.
std::vector<std::vector<std::string>> ParseCSV(const std::u16string& aText) {
  std::vector<std::vector<std::string>> rows;
  std::size_t position = 0;
  // A byte order mark is accepted but not required; SaveCSVToStream writes none.
  if (!aText.empty() && aText[0] == u'\xFEFF') {
    ++position;
  }
  const std::size_t size = aText.size();
  // Each pass of the outer loop reads a row and each pass of the inner loop a cell. A comma asks
  // for another cell, CR LF for another row, and the end of the text stops both. The result
  // therefore has at least one row, and no row is without a cell.
  bool rowFollows = true;
  while (rowFollows) {
    const std::size_t row = rows.size() + 1;
    rows.emplace_back();
    bool cellFollows = true;
    while (cellFollows) {
      // Reached for an empty text, after a trailing comma and after a trailing line end: the last
      // row must end with the text itself, as SaveCSVToStream writes it.
      if (position == size) {
        FailCSV("ends where a cell should begin", row);
      }
      if (aText[position] != u'"') {
        FailCSV("has a cell that does not begin with a double quote", row);
      }
      ++position;
      std::u16string cell;
      while (true) {
        if (position == size) {
          FailCSV("ends inside a quoted cell", row);
        }
        const char16_t c = aText[position++];
        if (c != u'"') {
          cell.push_back(c);
        } else if (position < size && aText[position] == u'"') {
          cell.push_back(u'"');
          ++position;
        } else {
          break;
        }
      }
      rows.back().push_back(Utf16ToUtf8(cell));
      if (position == size) {
        cellFollows = false;
        rowFollows = false;
      } else if (aText[position] == u',') {
        // Steps over the comma and leaves cellFollows set, so a cell must come next.
        ++position;
      } else if (aText[position] == u'\r' && position + 1 < size && aText[position + 1] == u'\n') {
        position += 2;
        cellFollows = false;
      } else {
        FailCSV("has a character other than a comma or a line end after a cell", row);
      }
    }
  }
  return rows;
}

}  // namespace

// The index of a name in either list is also its index in fTranslations, so sorting decides where
// rows and columns lie. Names that differ only in case count as the same name.
TTranslations::TTranslations() {
  for (ui::TStringList* list : {&fItems, &fLanguages}) {
    list->SetSorted(true);
    list->Duplicates = ui::TDuplicates::dupIgnore;
    list->CaseSensitive = false;
  }
}

// Makes the table hold just the given languages. Rows of languages that stay keep their texts, and
// new languages start with empty ones.
void TTranslations::SetLanguages(const ui::TStringList& aNames) {
  // A copy, because aNames may be this table's own list, which the deletions below change.
  const std::vector<std::string> names = aNames.Vector();
  auto named = [&names](const std::string& aName) {
    return std::any_of(names.begin(), names.end(), [&aName](const std::string& aOther) {
      return SameFoldedText(aName, aOther);
    });
  };
  // Runs from the last index down, so that a deletion does not move the entries still to be
  // checked.
  for (int i = LanguageCount() - 1; i >= 0; --i) {
    if (!named(fLanguages[i])) {
      DeleteLanguage(i);
    }
  }
  for (const std::string& name : names) {
    AddLanguage(name);
  }
}

// Does for the items what SetLanguages does for the languages: items that stay keep their texts in
// each language, dropped ones lose them, and new ones begin empty.
void TTranslations::SetItems(const ui::TStringList& aNames) {
  const std::vector<std::string> names = aNames.Vector();
  auto named = [&names](const std::string& aName) {
    return std::any_of(names.begin(), names.end(), [&aName](const std::string& aOther) {
      return SameFoldedText(aName, aOther);
    });
  };
  for (int i = ItemCount() - 1; i >= 0; --i) {
    if (!named(fItems[i])) {
      DeleteItem(i);
    }
  }
  for (const std::string& name : names) {
    AddItem(name);
  }
}

// Neither index is checked. Both must come from a lookup or a loop over the counts, and adding or
// deleting a name can make an earlier index point elsewhere.
std::string TTranslations::GetTranslations(int aLanguageIndex, int aItemIndex) const {
  return fTranslations[static_cast<std::size_t>(aLanguageIndex)]
                      [static_cast<std::size_t>(aItemIndex)];
}

void TTranslations::SetTranslations(int aLanguageIndex, int aItemIndex, const std::string& aValue) {
  fTranslations[static_cast<std::size_t>(aLanguageIndex)][static_cast<std::size_t>(aItemIndex)] =
      aValue;
}

bool TTranslations::FindLanguage(const std::string& aName, int& aIndex) const {
  return fLanguages.Find(aName, aIndex);
}

bool TTranslations::FindItem(const std::string& aName, int& aIndex) const {
  return fItems.Find(aName, aIndex);
}

// An empty result can mean an unknown language, an unknown item or a text not yet filled in;
// callers that must tell these apart need FindLanguage and FindItem.
std::string TTranslations::LookupTranslation(const std::string& aLanguage,
                                             const std::string& aItemName) const {
  int language = 0;
  int item = 0;
  if (FindLanguage(aLanguage, language) && FindItem(aItemName, item)) {
    return GetTranslations(language, item);
  }
  return "";
}

// Goes through the language's row from the start, since texts, unlike names, are not sorted. If
// several items share a text, the first in item order is found. aItemIndex is left as it was when
// nothing matches.
bool TTranslations::FindTranslationInLanguage(const std::string& aLanguage,
                                              const std::string& aTranslationText,
                                              int& aItemIndex) const {
  int language = 0;
  if (!FindLanguage(aLanguage, language)) {
    return false;
  }
  const std::vector<std::string>& row = fTranslations[static_cast<std::size_t>(language)];
  for (int item = 0; item < ItemCount(); ++item) {
    if (SameText(row[static_cast<std::size_t>(item)], aTranslationText)) {
      aItemIndex = item;
      return true;
    }
  }
  return false;
}

// Searches one item across the languages and gives the first whose text matches; aLanguageIndex is
// -1 whenever the result is false.
bool TTranslations::FindTranslation(const std::string& aItemName,
                                    const std::string& aTranslationText,
                                    int& aLanguageIndex) const {
  aLanguageIndex = -1;
  int item = 0;
  if (!FindItem(aItemName, item)) {
    return false;
  }
  for (int language = 0; language < LanguageCount(); ++language) {
    if (SameText(GetTranslations(language, item), aTranslationText)) {
      aLanguageIndex = language;
      return true;
    }
  }
  return false;
}

// Goes from the text to its item and from there to the target language's text. When the text or
// the target language is not found, the error message is returned as the result and nothing is
// thrown. A found item whose target text is empty gives an empty string.
std::string TTranslations::Translate(const std::string& aSourceLanguage,
                                     const std::string& aTranslationText,
                                     const std::string& aTargetLanguage) const {
  std::string result =
      "ERROR : No translation found for '" + aTranslationText + "' (" + aSourceLanguage + ")";
  int item = 0;
  int target = 0;
  if (FindTranslationInLanguage(aSourceLanguage, aTranslationText, item) &&
      FindLanguage(aTargetLanguage, target)) {
    result = GetTranslations(target, item);
  }
  return result;
}

void TTranslations::AddLanguage(const std::string& aName) {
  int index = 0;
  if (FindLanguage(aName, index)) {
    return;
  }
  // Add returns the sorted position, and the new row must go in at that same place. With German
  // alone in the table, English gets index 0 and the German row moves to 1.
  index = fLanguages.Add(aName);
  fTranslations.insert(fTranslations.begin() + index,
                       std::vector<std::string>(static_cast<std::size_t>(ItemCount())));
}

void TTranslations::DeleteLanguage(int aIndex) {
  fTranslations.erase(fTranslations.begin() + aIndex);
  fLanguages.Delete(aIndex);
}

// Returns the new item's index, or -1 if the name is already there, in which case no text changes.
// Indices from the insertion point onwards move up by one.
int TTranslations::AddItem(const std::string& aName) {
  int index = 0;
  if (FindItem(aName, index)) {
    return -1;
  }
  index = fItems.Add(aName);
  // Each language's row gets an empty text at the new position, so that the row lengths stay equal
  // to the item count.
  for (std::vector<std::string>& row : fTranslations) {
    row.insert(row.begin() + index, std::string());
  }
  return index;
}

void TTranslations::DeleteItem(int aIndex) {
  for (std::vector<std::string>& row : fTranslations) {
    row.erase(row.begin() + aIndex);
  }
  fItems.Delete(aIndex);
}

// Adds the new name, copies the texts over and deletes the old name, because a sorted list cannot
// simply have an entry changed in place. Returns the item's final index or -1. A new name that
// differs from the old only in case is refused, as is one already in use.
int TTranslations::RenameItem(const std::string& aItemName, const std::string& aNewName) {
  int index = 0;
  if (SameText(aItemName, aNewName) || FindItem(aNewName, index)) {
    return -1;
  }
  const int added = AddItem(aNewName);
  // The old item is looked up only after the addition, which may have moved it up by one.
  int old = 0;
  if (!FindItem(aItemName, old)) {
    return -1;
  }
  for (std::vector<std::string>& row : fTranslations) {
    row[static_cast<std::size_t>(added)] = row[static_cast<std::size_t>(old)];
  }
  DeleteItem(old);
  // Deleting the old item may have moved the new one. With items A and C, renaming A to D adds D
  // at 2, and deleting A brings it to 1.
  FindItem(aNewName, index);
  return index;
}

void TTranslations::Clear() {
  fLanguages.Clear();
  fItems.Clear();
  fTranslations.clear();
}

void TTranslations::Assign(const TTranslations& aSource) {
  if (&aSource == this) {
    return;
  }
  fLanguages.Assign(aSource.fLanguages);
  fItems.Assign(aSource.fItems);
  fTranslations = aSource.fTranslations;
}

// Compares names and texts exactly, including case, although lookups by name ignore case.
bool TTranslations::Equals(const TTranslations& aOther) const {
  return fLanguages.Vector() == aOther.fLanguages.Vector() &&
         fItems.Vector() == aOther.fItems.Vector() && fTranslations == aOther.fTranslations;
}

// Merges a source into the table. Names follow the source alone, in both modes: those it lacks are
// removed together with their texts. The mode decides only which text stays where both sides have
// one.
void TTranslations::TakeSourceTable(const TSourceTable& aSource, TOverrideMode aOverrideMode) {
  // Into a copy, so that the table changes all at once or not at all.
  TTranslations next;
  next.Assign(*this);
  ui::TStringList languages;
  for (const std::string& name : aSource.Languages) {
    languages.Add(name);
  }
  ui::TStringList items;
  for (const std::string& name : aSource.Items) {
    items.Add(name);
  }
  next.SetLanguages(languages);
  next.SetItems(items);

  // The index of each of the source's names in the table (repeated names share one).
  auto indices = [](const ui::TStringList& aList, const std::vector<std::string>& aNames) {
    std::vector<std::size_t> result;
    for (const std::string& name : aNames) {
      int index = 0;
      // The result of Find is not needed, because SetLanguages and SetItems have just put these
      // names into the lists.
      aList.Find(name, index);
      result.push_back(static_cast<std::size_t>(index));
    }
    return result;
  };
  const std::vector<std::size_t> languageIndex = indices(next.fLanguages, aSource.Languages);
  const std::vector<std::size_t> itemIndex = indices(next.fItems, aSource.Items);
  const std::size_t itemCount = aSource.Items.size();
  for (std::size_t k = 0; k < aSource.Texts.size(); ++k) {
    const std::string& text = aSource.Texts[k];
    // A blank source text never replaces anything, even when new data has priority.
    if (Trim(text).empty()) {
      continue;
    }
    // Texts run language by language, so with 3 items the text at k = 4 belongs to language 4 / 3
    // = 1 and item 4 % 3 = 1 of the source. Without items there are no texts, and the division is
    // not reached.
    std::string& cell = next.fTranslations[languageIndex[k / itemCount]][itemIndex[k % itemCount]];
    // If the cell holds "Hello" and the source "Hi", omNewDataOverridesObjects stores "Hi" and the
    // other mode keeps "Hello"; a blank cell is filled in either mode. For repeated names this
    // means that the last text wins in the first case and the first text in the second.
    if (aOverrideMode == omNewDataOverridesObjects || Trim(cell).empty()) {
      cell = text;
    }
  }
  fLanguages = std::move(next.fLanguages);
  fItems = std::move(next.fItems);
  fTranslations = std::move(next.fTranslations);
}

// Writes the language count and names, the item count and names, and then the texts;
// LoadFromStream relies on this order. The bytes are gathered first and written in one call, whose
// success is left for the caller to check.
void TTranslations::SaveToStream(std::ostream& aStream) const {
  std::string bytes;
  WriteLittleEndian32(bytes, static_cast<std::uint32_t>(LanguageCount()));
  for (const std::string& name : fLanguages.Vector()) {
    WriteTableString(bytes, name);
  }
  WriteLittleEndian32(bytes, static_cast<std::uint32_t>(ItemCount()));
  for (const std::string& name : fItems.Vector()) {
    WriteTableString(bytes, name);
  }
  // The rows as they are: a row of another length than the item list would show in the
  // stream rather than be hidden by the counts.
  for (const std::vector<std::string>& row : fTranslations) {
    for (const std::string& text : row) {
      WriteTableString(bytes, text);
    }
  }
  aStream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TTranslations::LoadFromStream(std::istream& aStream, TOverrideMode aOverrideMode) {
  TTableStreamReader reader(aStream);
  TSourceTable source;
  const std::int32_t languageCount = reader.ReadCount("language count");
  for (std::int32_t i = 0; i < languageCount; ++i) {
    source.Languages.push_back(reader.ReadString("language name " + std::to_string(i)));
  }
  const std::int32_t itemCount = reader.ReadCount("item count");
  for (std::int32_t i = 0; i < itemCount; ++i) {
    source.Items.push_back(reader.ReadString("item name " + std::to_string(i)));
  }
  // The product is formed in 64 bits, since two valid counts can exceed 32: 100000 languages by
  // 100000 items make 10000000000 texts.
  const std::int64_t textCount = std::int64_t{languageCount} * itemCount;
  for (std::int64_t k = 0; k < textCount; ++k) {
    source.Texts.push_back(reader.ReadString("text " + std::to_string(k)));
  }
  TakeSourceTable(source, aOverrideMode);
}

void TTranslations::SaveToFile(const std::string& aFileName) const {
  std::ofstream file(PathOf(aFileName), std::ios::binary | std::ios::trunc);
  if (!file) {
    throw ETranslationsError("Cannot create file " + Quoted(aFileName));
  }
  SaveToStream(file);
  // Closing writes out what is still buffered, so the state is tested afterwards; a write that
  // fails only at that point is reported too.
  file.close();
  if (!file) {
    throw ETranslationsError("Cannot write file " + Quoted(aFileName));
  }
}

// Texts already in the table take precedence over those of the file, which fill only blank cells.
// Errors in the content are thrown again with the file name in front, as the stream reader does
// not know it.
void TTranslations::LoadFromFile(const std::string& aFileName) {
  std::ifstream file(PathOf(aFileName), std::ios::binary);
  if (!file) {
    throw ETranslationsError("Cannot open file " + Quoted(aFileName));
  }
  try {
    LoadFromStream(file, omObjectOverridesNewData);
  } catch (const ETranslationsError& error) {
    throw ETranslationsError(Quoted(aFileName) + ": " + error.Message());
  }
}

void TTranslations::SaveCSVToStream(std::ostream& aStream) const {
  std::u16string text;
  AppendCSVCell(text, "Items");
  for (const std::string& language : fLanguages.Vector()) {
    text.push_back(u',');
    AppendCSVCell(text, language);
  }
  for (int item = 0; item < ItemCount(); ++item) {
    text += u"\r\n";
    AppendCSVCell(text, fItems[item]);
    // Each line holds one item, so this takes one text from each language's row, in the same order
    // as the header's names.
    for (const std::vector<std::string>& row : fTranslations) {
      text.push_back(u',');
      AppendCSVCell(text, row[static_cast<std::size_t>(item)]);
    }
  }
  const std::string bytes = Utf16LEBytes(text);
  aStream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TTranslations::SaveCSVToFile(const std::string& aFileName) const {
  std::ofstream file(PathOf(aFileName), std::ios::binary | std::ios::trunc);
  if (!file) {
    throw ETranslationsError("Cannot create file " + Quoted(aFileName));
  }
  SaveCSVToStream(file);
  file.close();
  if (!file) {
    throw ETranslationsError("Cannot write file " + Quoted(aFileName));
  }
}

void TTranslations::LoadCSVFromStream(std::istream& aStream, TOverrideMode aOverrideMode) {
  std::string bytes;
  char piece[1 << 12];
  // The last piece is usually short, and read then reports failure although bytes arrived; gcount
  // keeps them. 5000 bytes come as 4096 and 904, and the next attempt delivers none and ends the
  // loop.
  while (aStream.read(piece, sizeof piece) || aStream.gcount() > 0) {
    bytes.append(piece, static_cast<std::size_t>(aStream.gcount()));
  }
  if (bytes.size() % 2 != 0) {
    throw ETranslationsError("The comma-separated translation table has an odd number of bytes (" +
                             std::to_string(bytes.size()) + "); it must be UTF-16LE text");
  }
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  const std::vector<std::vector<std::string>> rows = ParseCSV(text);
  const std::vector<std::string>& header = rows.front();
  if (header.front() != "Items") {
    FailCSV("begins with the cell " + Quoted(header.front()) + " instead of \"Items\"", 1);
  }
  // Each row must be as wide as the header, because the texts are picked by column below and a
  // short row would be read past its end.
  for (std::size_t row = 1; row < rows.size(); ++row) {
    if (rows[row].size() != header.size()) {
      FailCSV("has " + std::to_string(rows[row].size()) + " cells in a row, the first row has " +
                  std::to_string(header.size()),
              row + 1);
    }
  }
  TSourceTable source;
  source.Languages.assign(header.begin() + 1, header.end());
  for (std::size_t row = 1; row < rows.size(); ++row) {
    source.Items.push_back(rows[row].front());
  }
  // The form has a row per item while TSourceTable wants the texts language by language, so the
  // columns are walked on the outside. With 3 items, the second language's first text lands at
  // position 3.
  for (std::size_t language = 1; language < header.size(); ++language) {
    for (std::size_t row = 1; row < rows.size(); ++row) {
      source.Texts.push_back(rows[row][language]);
    }
  }
  TakeSourceTable(source, aOverrideMode);
}

void TTranslations::LoadCSVFromFile(const std::string& aFileName) {
  std::ifstream file(PathOf(aFileName), std::ios::binary);
  if (!file) {
    throw ETranslationsError("Cannot open file " + Quoted(aFileName));
  }
  try {
    LoadCSVFromStream(file, omObjectOverridesNewData);
  } catch (const ETranslationsError& error) {
    throw ETranslationsError(Quoted(aFileName) + ": " + error.Message());
  }
}

// Uses the same order as SaveToStream, but through the writer's own integers and strings, and
// encloses the whole in a list. ReadStoredProperty must take the values in just this order.
void TTranslations::WriteStoredProperty(TValueWriter& aWriter) const {
  aWriter.WriteListBegin();
  aWriter.WriteInteger(LanguageCount());
  for (const std::string& name : fLanguages.Vector()) {
    aWriter.WriteString(name);
  }
  aWriter.WriteInteger(ItemCount());
  for (const std::string& name : fItems.Vector()) {
    aWriter.WriteString(name);
  }
  for (const std::vector<std::string>& row : fTranslations) {
    for (const std::string& text : row) {
      aWriter.WriteString(text);
    }
  }
  aWriter.WriteListEnd();
}

// Replaces the table instead of merging into it: names and texts held before are gone after a
// successful read. Everything is read into next first, so a failure leaves the old table as it
// was.
void TTranslations::ReadStoredProperty(TValueReader& aReader) {
  TTranslations next;
  std::vector<std::string> texts;
  try {
    aReader.ReadListBegin();
    // Texts are placed by position, so the names must already be in the table's order.
    auto readNames = [&aReader](ui::TStringList& aList, const char* aWhat) {
      const std::int32_t count = aReader.ReadInteger();
      if (count < 0) {
        throw ETranslationsError(std::string("The stored translation table holds the negative ") +
                                 aWhat + " count " + std::to_string(count));
      }
      for (std::int32_t i = 0; i < count; ++i) {
        std::string name = aReader.ReadString();
        // Requires each name to sort strictly after the one before, judged by the list's own
        // Compare. Add then puts it at the end, and its index equals its position in the stream.
        if (aList.Count() > 0 && aList.Compare(aList[aList.Count() - 1], name) >= 0) {
          throw ETranslationsError(std::string("The stored translation table's ") + aWhat +
                                   " names are not in sorted order or not unique: " + Quoted(name) +
                                   " follows " + Quoted(aList[aList.Count() - 1]));
        }
        aList.Add(name);
      }
    };
    readNames(next.fLanguages, "language");
    readNames(next.fItems, "item");
    const std::int64_t textCount = std::int64_t{next.LanguageCount()} * next.ItemCount();
    for (std::int64_t k = 0; k < textCount; ++k) {
      texts.push_back(aReader.ReadString());
    }
    aReader.ReadListEnd();
  } catch (const EValueStreamError& error) {
    throw ETranslationsError("The stored translation table cannot be read: " + error.Message());
  }
  const auto itemCount = static_cast<std::size_t>(next.ItemCount());
  next.fTranslations.resize(static_cast<std::size_t>(next.LanguageCount()));
  for (std::size_t language = 0; language < next.fTranslations.size(); ++language) {
    // Cuts the flat run of texts into rows. With 2 languages and 3 items, row 0 takes texts 0 to 2
    // and row 1 takes 3 to 5.
    next.fTranslations[language].assign(texts.begin() + language * itemCount,
                                        texts.begin() + (language + 1) * itemCount);
  }
  fLanguages = std::move(next.fLanguages);
  fItems = std::move(next.fItems);
  fTranslations = std::move(next.fTranslations);
}

}  // namespace qm::translation
