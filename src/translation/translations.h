#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "base/exception.h"
#include "translation/value_stream.h"
#include "ui/persistent.h"
#include "ui/string_list.h"

namespace qm::translation {

// A translation table, a stream or a file that cannot be read or written. A load that raises it
// leaves the table as it was.
class ETranslationsError : public Exception {
 public:
  explicit ETranslationsError(const std::string& aMessage)
      : Exception("ETranslationsError", aMessage) {}
};

// A table of interface texts by language and item. An item is the key of one text ("ROOT.
// chkShadow.Caption", "MANUAL.ViewDistance"), a language a display name ("English"); each cell
// holds the item's text in that language (UTF-8), empty when it has none.
//
// Both name lists are sorted by their case-folded characters, compare names without regard to
// the case of any letter (Unicode's simple case folding: "FRANÇAIS" is "Français") and ignore a
// name that is there already, so an index is a place in sorted order and every insertion or
// deletion moves the indices behind it; the texts move with their names. There is one row of
// texts per language and one cell per item in every row.
class TTranslations : public ui::TPersistent {
 public:
  // How a load treats a cell that holds text already: keep it and fill only empty cells, or
  // let every non-empty text of the source replace it.
  enum TOverrideMode { omObjectOverridesNewData = 0, omNewDataOverridesObjects = 1 };

  TTranslations();

  std::string ClassName() const override { return "TTranslations"; }

  int LanguageCount() const { return fLanguages.Count(); }
  int ItemCount() const { return fItems.Count(); }

  // The sorted name lists themselves.
  const ui::TStringList& Languages() const { return fLanguages; }
  const ui::TStringList& Items() const { return fItems; }
  // Make the table's names equal to aNames (case ignored): names that aNames does not hold go
  // with their texts, the last first; then aNames' names are added in their order. Texts of
  // the names that stay keep their values.
  void SetLanguages(const ui::TStringList& aNames);
  void SetItems(const ui::TStringList& aNames);

  // One cell. No bounds test: callers pass indices below LanguageCount and ItemCount.
  std::string GetTranslations(int aLanguageIndex, int aItemIndex) const;
  void SetTranslations(int aLanguageIndex, int aItemIndex, const std::string& aValue);

  // Binary search, case ignored: aIndex is the name's index, or where it would be inserted.
  bool FindLanguage(const std::string& aName, int& aIndex) const;
  bool FindItem(const std::string& aName, int& aIndex) const;

  // The text of aItemName in aLanguage; empty when either is missing.
  std::string LookupTranslation(const std::string& aLanguage, const std::string& aItemName) const;
  // The first item (in item order) whose text in aLanguage equals aTranslationText: both
  // empty, or equal but for the case of ASCII letters. False when the language is missing or
  // no text matches; aItemIndex is then unchanged.
  bool FindTranslationInLanguage(const std::string& aLanguage, const std::string& aTranslationText,
                                 int& aItemIndex) const;
  // Whether item aItemName has the text aTranslationText (same equality) in some language. On
  // success aLanguageIndex is the first such language (in language order); otherwise it is -1.
  bool FindTranslation(const std::string& aItemName, const std::string& aTranslationText,
                       int& aLanguageIndex) const;
  // aTranslationText carried from aSourceLanguage into aTargetLanguage through the first item
  // that has it in the source language: that item's target text, even when empty. Without such
  // an item or target language, "ERROR : No translation found for 'TEXT' (SOURCE)".
  std::string Translate(const std::string& aSourceLanguage, const std::string& aTranslationText,
                        const std::string& aTargetLanguage) const;

  // Adds a language (in sorted place, with empty texts) unless one of that name is there.
  void AddLanguage(const std::string& aName);
  // Removes a language and its texts. No bounds test.
  void DeleteLanguage(int aIndex);
  // Adds an item with an empty text in every language: its index, or -1 when one of that name
  // is there already.
  int AddItem(const std::string& aName);
  // Removes an item and its texts. No bounds test.
  void DeleteItem(int aIndex);
  // Gives the item aItemName the name aNewName with its texts: the item's new index, or -1
  // when the names are equal but for case or aNewName exists (nothing changes), or when
  // aItemName does not exist (an empty item aNewName is left).
  int RenameItem(const std::string& aItemName, const std::string& aNewName);
  void Clear();

  // An exact copy of aSource: names and every text.
  void Assign(const TTranslations& aSource);
  // Same names in the same order and the same texts, all compared exactly: whether a table
  // that stores itself differs from its ancestor.
  bool Equals(const TTranslations& aOther) const;

  // The binary table stream: language count, language names, item count, item names, then
  // the texts language by language, item by item. Counts are 32-bit signed little-endian;
  // a string is a 32-bit byte count and its UTF-16LE characters with a terminating null.
  void SaveToStream(std::ostream& aStream) const;
  // Makes the table's names those of the stream and takes its texts: a text that is empty
  // after trimming blanks and control characters is skipped; others replace a cell under
  // omNewDataOverridesObjects and fill only a cell that is empty after trimming under
  // omObjectOverridesNewData. Reads exactly the table's bytes from the stream.
  void LoadFromStream(std::istream& aStream, TOverrideMode aOverrideMode);
  void SaveToFile(const std::string& aFileName) const;
  // Loads with omObjectOverridesNewData.
  void LoadFromFile(const std::string& aFileName);

  // The comma-separated form, UTF-16LE without a byte-order mark: a row "Items" and the
  // languages, then one row per item with its name and its texts; every cell in double quotes
  // (a double quote inside doubled), cells separated by commas, rows by CR LF with none after
  // the last.
  void SaveCSVToStream(std::ostream& aStream) const;
  void SaveCSVToFile(const std::string& aFileName) const;
  // Reads that form (a leading byte-order mark is allowed) to the end of the stream and takes
  // it as LoadFromStream takes a binary table stream.
  void LoadCSVFromStream(std::istream& aStream, TOverrideMode aOverrideMode);
  // Loads with omObjectOverridesNewData.
  void LoadCSVFromFile(const std::string& aFileName);

  // The stored property "Translations": a list of the language count, the language names,
  // the item count, the item names and the texts, language by language, item by item.
  void WriteStoredProperty(TValueWriter& aWriter) const;
  // Replaces the table with the one stored. Names must come in sorted order without
  // repetition (case ignored), since texts are placed by position.
  void ReadStoredProperty(TValueReader& aReader);

 private:
  // The names and texts of a stream or a file, in its order; texts language by language.
  struct TSourceTable;
  void TakeSourceTable(const TSourceTable& aSource, TOverrideMode aOverrideMode);

  ui::TStringList fItems;
  ui::TStringList fLanguages;
  // fTranslations[language][item]
  std::vector<std::vector<std::string>> fTranslations;
};

}  // namespace qm::translation
