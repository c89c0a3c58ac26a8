/*
 * Checks the translation table from its name lists up to its three stored forms: a binary stream,
 * comma-separated text and the value stream of a stored property. MakeTable builds a table from
 * names and cells, Cells flattens one for comparison, and BinaryOf, CSVOf and StoredOf produce
 * bytes that the Load helpers read back. Le32, StreamString, Short and their like spell out
 * expected or broken input by hand, independently of the code under test. Names are kept sorted,
 * so an index holds only until the next name is inserted or deleted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "translation/translations.h"
#include "translation/value_stream.h"

namespace qm::translation {
namespace {

using TNames = std::vector<std::string>;
using TBytes = std::vector<std::uint8_t>;

// One text of a table: language, item, text.
struct TCell {
  std::string Language;
  std::string Item;
  std::string Text;
};

// The names may come in any order, since the table sorts them, and cells refer to names rather
// than indices. A cell with an unknown name fails the running test.
TTranslations MakeTable(const TNames& aLanguages, const TNames& aItems,
                        const std::vector<TCell>& aCells = {}) {
  TTranslations table;
  for (const std::string& language : aLanguages) {
    table.AddLanguage(language);
  }
  for (const std::string& item : aItems) {
    table.AddItem(item);
  }
  // Texts are written after the last name is in, because an earlier index could be moved by a
  // later insertion.
  for (const TCell& cell : aCells) {
    int language = 0;
    int item = 0;
    EXPECT_TRUE(table.FindLanguage(cell.Language, language)) << cell.Language;
    EXPECT_TRUE(table.FindItem(cell.Item, item)) << cell.Item;
    table.SetTranslations(language, item, cell.Text);
  }
  return table;
}

// Every cell as "language/item=text", in table order: what a test compares whole tables by.
TNames Cells(const TTranslations& aTable) {
  // Runs through all items of the first language before the second: with L, M and a, b the order
  // is L/a, L/b, M/a, M/b. The binary stream stores its texts in the same order.
  TNames cells;
  for (int language = 0; language < aTable.LanguageCount(); ++language) {
    for (int item = 0; item < aTable.ItemCount(); ++item) {
      cells.push_back(aTable.Languages()[language] + "/" + aTable.Items()[item] + "=" +
                      aTable.GetTranslations(language, item));
    }
  }
  return cells;
}

// The UTF-16LE bytes of a text, without a terminating null.
std::string Utf16LE(const std::u16string& aText) {
  std::string bytes;
  for (const char16_t c : aText) {
    // Low byte first: U+00E9 becomes E9 00. The loop works on 16-bit units, so a character outside
    // the basic plane comes out as its two surrogates, four bytes in all.
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::string Le32(std::int32_t aValue) {
  // The shifts are done on the unsigned value, which makes negative counts work too: -1 becomes FF
  // FF FF FF, and 10 becomes 0A 00 00 00.
  const auto bits = static_cast<std::uint32_t>(aValue);
  return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
          static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
}

// A string of the binary table stream: byte count, characters, terminating null.
std::string StreamString(const std::u16string& aText) {
  // The count is in bytes and includes the null: "E" gives 2 * (1 + 1) = 4, then 45 00 00 00. An
  // empty text has the count 2 and the null alone.
  return Le32(static_cast<std::int32_t>(2 * (aText.size() + 1))) + Utf16LE(aText) +
         std::string(2, '\0');
}

TBytes Ascii(const std::string& aText) {
  // Copies bytes without looking at them, so it serves for UTF-8 texts as well.
  return TBytes(aText.begin(), aText.end());
}

TBytes Concat(std::initializer_list<TBytes> aParts) {
  TBytes all;
  for (const TBytes& part : aParts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// A short string of the value stream: its type, a one-byte length and the characters.
TBytes Short(const std::string& aText) {
  // The length must fit into one byte, so this suits texts of up to 255 bytes. Short("A") is the
  // type, 1 and the letter.
  return Concat({{vaString, static_cast<std::uint8_t>(aText.size())}, Ascii(aText)});
}

std::string BinaryOf(const TTranslations& aTable) {
  std::ostringstream stream;
  aTable.SaveToStream(stream);
  return stream.str();
}

std::string CSVOf(const TTranslations& aTable) {
  std::ostringstream stream;
  aTable.SaveCSVToStream(stream);
  return stream.str();
}

TBytes StoredOf(const TTranslations& aTable) {
  TValueWriter writer;
  // Writes the bare property value, without a name before it; ReadStoredProperty expects to start
  // at the same place.
  aTable.WriteStoredProperty(writer);
  return writer.Bytes();
}

void LoadBinary(TTranslations& aTable, const std::string& aBytes,
                TTranslations::TOverrideMode aMode) {
  // The stream is local, so what a load leaves unread is lost; the test that looks at the
  // remaining bytes makes its own stream.
  std::istringstream stream(aBytes);
  aTable.LoadFromStream(stream, aMode);
}

void LoadCSV(TTranslations& aTable, const std::string& aBytes, TTranslations::TOverrideMode aMode) {
  std::istringstream stream(aBytes);
  aTable.LoadCSVFromStream(stream, aMode);
}

void LoadStored(TTranslations& aTable, const TBytes& aBytes) {
  TValueReader reader(aBytes);
  aTable.ReadStoredProperty(reader);
  // Reading must use up the bytes exactly. A value left over would be taken for the next property
  // by whoever reads on.
  EXPECT_TRUE(reader.AtEnd());
}

// A table with something in every corner of it: non-ASCII names and texts, quotes, commas,
// line ends, blanks, a character outside the basic plane, empty cells.
TTranslations RichTable() {
  // Some literals are split after a hex escape because the escape would swallow any hex digit that
  // follows: the "a" of "ais" and the "f" of "flexions" are such digits, the "j" after the escape
  // in the Danish text is not.
  return MakeTable({"English", "Deutsch",
                    "Fran\xC3\xA7"
                    "ais",
                    "Dansk"},
                   {"ROOT.Caption", "ROOT.lblHeight.Caption", "MANUAL.ViewDistance",
                    "ROOT.chkLensflare.Caption", "a"},
                   {{"English", "ROOT.Caption", "Options"},
                    {"Deutsch", "ROOT.Caption", "Optionen"},
                    {"Dansk", "ROOT.lblHeight.Caption", "H\xC3\xB8jde [m]"},
                    {"Fran\xC3\xA7"
                     "ais",
                     "ROOT.chkLensflare.Caption",
                     "R\xC3\xA9"
                     "flexions d'objectif "},
                    {"English", "MANUAL.ViewDistance", "Say \"far\", then\r\nnear"},
                    {"Deutsch", "a", "\xF0\x9F\x99\x82 \xE2\x82\xAC"},
                    {"English", "a", "  leading and trailing  "}});
}

TEST(TranslationsTest, IsAPersistentOfItsOwnClass) {
  TTranslations table;
  // The name is asked for through the base class, so this passes only if the table overrides it.
  const ui::TPersistent& persistent = table;
  EXPECT_EQ(persistent.ClassName(), "TTranslations");
  EXPECT_EQ(table.LanguageCount(), 0);
  EXPECT_EQ(table.ItemCount(), 0);
}

TEST(TranslationsTest, NamesStaySortedAndUniqueWithoutRegardToCase) {
  TTranslations table;
  // AddItem returns the place where the name went. "A" sorts before "b" and so gets 0 as well,
  // moving "b" to 1; "c" then goes to the end at 2.
  EXPECT_EQ(table.AddItem("b"), 0);
  EXPECT_EQ(table.AddItem("A"), 0);
  EXPECT_EQ(table.AddItem("c"), 2);
  EXPECT_EQ(table.Items().Vector(), (TNames{"A", "b", "c"}));
  // A name that is there in another case is refused with -1, and the spelling that came first
  // stays.
  EXPECT_EQ(table.AddItem("B"), -1);
  EXPECT_EQ(table.AddItem("a"), -1);
  EXPECT_EQ(table.Items().Vector(), (TNames{"A", "b", "c"}));

  table.AddLanguage("English");
  table.AddLanguage("english");
  table.AddLanguage("Deutsch");
  EXPECT_EQ(table.Languages().Vector(), (TNames{"Deutsch", "English"}));
  EXPECT_EQ(table.LanguageCount(), 2);
  EXPECT_EQ(table.ItemCount(), 3);

  struct TCase {
    std::string Name;
    bool Found;
    int Index;  // the name's index, or where it would go
  };
  // With Deutsch at 0 and English at 1, "Dansk" would go before both, "Eesti" between them and
  // "Zulu" after them, hence 0, 1 and 2 for names that are not found.
  const TCase languages[] = {{"ENGLISH", true, 1},
                             {"deutsch", true, 0},
                             {"Dansk", false, 0},
                             {"Eesti", false, 1},
                             {"Zulu", false, 2}};
  for (const TCase& c : languages) {
    SCOPED_TRACE(c.Name);
    // Starts from a value that no lookup gives, to show that the index is written for a missing
    // name too.
    int index = -7;
    EXPECT_EQ(table.FindLanguage(c.Name, index), c.Found);
    EXPECT_EQ(index, c.Index);
  }
  // The items are A, b, c here: "bb" belongs after b at 2, and the empty name before everything at
  // 0.
  const TCase items[] = {{"a", true, 0}, {"B", true, 1}, {"bb", false, 2}, {"", false, 0}};
  for (const TCase& c : items) {
    SCOPED_TRACE(c.Name);
    int index = -7;
    EXPECT_EQ(table.FindItem(c.Name, index), c.Found);
    EXPECT_EQ(index, c.Index);
  }
}

TEST(TranslationsTest, InsertionsAndDeletionsMoveIndicesWhileTextsStayWithTheirNames) {
  TTranslations table =
      MakeTable({"English"}, {"b", "d"}, {{"English", "b", "Bee"}, {"English", "d", "Dee"}});

  table.AddLanguage("Deutsch");  // goes before English, with empty texts
  EXPECT_EQ(table.Languages().Vector(), (TNames{"Deutsch", "English"}));
  EXPECT_EQ(Cells(table), (TNames{"Deutsch/b=", "Deutsch/d=", "English/b=Bee", "English/d=Dee"}));

  EXPECT_EQ(table.AddItem("c"), 1);  // between b and d, empty in every language
  // Index 0 is Deutsch, which has moved English to 1; item 1 is the new c.
  table.SetTranslations(0, 1, "Zeh");
  EXPECT_EQ(Cells(table), (TNames{"Deutsch/b=", "Deutsch/c=Zeh", "Deutsch/d=", "English/b=Bee",
                                  "English/c=", "English/d=Dee"}));

  table.AddLanguage("Zulu");  // at the end
  // A language added late has cells for the items that were there before it.
  EXPECT_EQ(table.LookupTranslation("Zulu", "c"), "");
  EXPECT_EQ(table.LookupTranslation("english", "D"), "Dee");

  // Removes b together with its text in every language, so c and d move down to 0 and 1.
  table.DeleteItem(0);
  EXPECT_EQ(table.Items().Vector(), (TNames{"c", "d"}));
  // The languages are Deutsch, English and Zulu at this point, so index 1 takes English and its
  // texts away.
  table.DeleteLanguage(1);
  EXPECT_EQ(Cells(table), (TNames{"Deutsch/c=Zeh", "Deutsch/d=", "Zulu/c=", "Zulu/d="}));

  table.Clear();
  EXPECT_EQ(table.LanguageCount(), 0);
  EXPECT_EQ(table.ItemCount(), 0);
  table.AddLanguage("English");  // a table cleared is an empty table
  EXPECT_EQ(table.AddItem("x"), 0);
  EXPECT_EQ(Cells(table), (TNames{"English/x="}));
}

TEST(TranslationsTest, RenamingAnItemKeepsItsTextsUnderTheNewName) {
  struct TCase {
    std::string From;
    std::string To;
    // The index of the item under its new name, or -1 when nothing was renamed.
    int Result;
    TNames Items;
    TNames Cells;
  };
  // The index counts the list without the old name. Renaming b to d puts d behind a and c, which
  // is 2 and not 3. The last case returns -1 and still changes the table, so -1 does not mean that
  // the table is untouched.
  const TCase cases[] = {
      {"b", "d", 2, {"a", "c", "d"}, {"L/a=A", "L/c=C", "L/d=B"}},
      {"B", "0", 0, {"0", "a", "c"}, {"L/0=B", "L/a=A", "L/c=C"}},
      {"c", "bb", 2, {"a", "b", "bb"}, {"L/a=A", "L/b=B", "L/bb=C"}},
      // The same name but for case, or a name taken already: nothing changes.
      {"b", "B", -1, {"a", "b", "c"}, {"L/a=A", "L/b=B", "L/c=C"}},
      {"b", "C", -1, {"a", "b", "c"}, {"L/a=A", "L/b=B", "L/c=C"}},
      // No such item: the new name stays, empty.
      {"x", "d", -1, {"a", "b", "c", "d"}, {"L/a=A", "L/b=B", "L/c=C", "L/d="}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.From + " -> " + c.To);
    // Each case starts from a new table, as the renames would otherwise build on each other.
    TTranslations table =
        MakeTable({"L"}, {"a", "b", "c"}, {{"L", "a", "A"}, {"L", "b", "B"}, {"L", "c", "C"}});
    EXPECT_EQ(table.RenameItem(c.From, c.To), c.Result);
    EXPECT_EQ(table.Items().Vector(), c.Items);
    EXPECT_EQ(Cells(table), c.Cells);
  }
}

TEST(TranslationsTest, SettingTheNamesKeepsTheTextsOfTheNamesThatStay) {
  TTranslations table = MakeTable({"Deutsch", "English",
                                   "Fran\xC3\xA7"
                                   "ais"},
                                  {"a", "b"},
                                  {{"Deutsch", "a", "DA"},
                                   {"English", "a", "EA"},
                                   {"English", "b", "EB"},
                                   {"Fran\xC3\xA7"
                                    "ais",
                                    "b", "FB"}});
  // "ENGLISH" keeps English as it is spelt; "Dansk" is new; the others go.
  table.SetLanguages(ui::TStringList{"ENGLISH", "Dansk", "english"});
  EXPECT_EQ(table.Languages().Vector(), (TNames{"Dansk", "English"}));
  // "ENGLISH" and "english" in the list meet in one language, which keeps its first spelling and
  // its texts; Dansk gets an empty cell for each item.
  EXPECT_EQ(Cells(table), (TNames{"Dansk/a=", "Dansk/b=", "English/a=EA", "English/b=EB"}));

  table.SetItems(ui::TStringList{"c", "B"});
  // b stays, with its own spelling and its text, although the list says "B". The texts of a are
  // gone for good, and c starts empty.
  EXPECT_EQ(Cells(table), (TNames{"Dansk/b=", "Dansk/c=", "English/b=EB", "English/c="}));

  // Its own lists leave a table as it is.
  TTranslations same;
  same.Assign(table);
  // The argument is the very list that the call changes, so the table must not lose names while it
  // is still reading them.
  same.SetLanguages(same.Languages());
  same.SetItems(same.Items());
  EXPECT_TRUE(same.Equals(table));

  table.SetItems(ui::TStringList{});
  EXPECT_EQ(table.ItemCount(), 0);
  // Without items there are no cells, but the languages stay and would get cells again with the
  // next item.
  EXPECT_EQ(table.LanguageCount(), 2);
}

// Names of languages and items beyond ASCII: the case of every letter is ignored, and the
// order is that of the folded characters, the same on every machine.
TEST(TranslationsTest, NamesCompareWithoutRegardToCaseBeyondAscii) {
  TTranslations table;
  for (const char* name : {"Français", "Ελληνικά", "Dansk", "Íslenska"}) {
    table.AddLanguage(name);
  }
  // Compared are the folded characters: the lower-case i with acute is U+00ED, which comes after
  // the plain letter f and before the Greek epsilon, U+03B5. No rules of a particular language
  // take part.
  EXPECT_EQ(table.Languages().Vector(), (TNames{"Dansk", "Français", "Íslenska", "Ελληνικά"}));
  table.AddLanguage("FRANÇAIS");
  table.AddLanguage("íSLENSKA");
  // Both additions were repeats in other capitals, so the count is still that of the first loop.
  EXPECT_EQ(table.LanguageCount(), 4);
  for (const auto& [name, index] : {std::pair<std::string, int>{"FRANÇAIS", 1},
                                    {"français", 1},
                                    {"ÍSLENSKA", 2},
                                    {"ΕΛΛΗΝΙΚΆ", 3}}) {
    SCOPED_TRACE(name);
    int found = -1;
    EXPECT_TRUE(table.FindLanguage(name, found));
    EXPECT_EQ(found, index);
  }
  EXPECT_EQ(table.AddItem("ROOT.lblÉcran.Caption"), 0);
  // Refused although the accented letter differs in case as well, so items follow the same rule as
  // languages.
  EXPECT_EQ(table.AddItem("root.LBLécran.caption"), -1);

  // Setting the names keeps a language that the new list names in other capitals.
  table.SetTranslations(1, 0, "Écran");
  ui::TStringList names{"FRANÇAIS", "Dansk"};
  table.SetLanguages(names);
  EXPECT_EQ(table.Languages().Vector(), (TNames{"Dansk", "Français"}));
  // The text set under index 1 is still there after the change of names. Here both the language
  // and the item are looked up in a case other than the stored one.
  EXPECT_EQ(table.LookupTranslation("français", "ROOT.LBLÉCRAN.CAPTION"), "Écran");
}

TEST(TranslationsTest, LookUpsFindTextsWithoutRegardToTheCaseOfAsciiLetters) {
  const TTranslations table =
      MakeTable({"Deutsch", "English"},
                {"ROOT.chkShadow.Caption", "ROOT.lblHeight.Caption", "ROOT.x", "ROOT.y"},
                {{"Deutsch", "ROOT.chkShadow.Caption", "Schatten"},
                 {"English", "ROOT.chkShadow.Caption", "Shadow"},
                 {"Deutsch", "ROOT.lblHeight.Caption", "H\xC3\xB6he"},
                 {"English", "ROOT.lblHeight.Caption", "Height"},
                 {"English", "ROOT.x", "Shadow"},
                 {"Deutsch", "ROOT.y", "Leer"}});

  EXPECT_EQ(table.LookupTranslation("ENGLISH", "root.chkshadow.caption"), "Shadow");
  // An unknown language or item gives an empty string, which cannot be told from an empty cell;
  // callers that need the difference have to use the Find methods.
  EXPECT_EQ(table.LookupTranslation("Dansk", "ROOT.chkShadow.Caption"), "");
  EXPECT_EQ(table.LookupTranslation("English", "ROOT.missing"), "");

  struct TFind {
    std::string Language;
    std::string Text;
    bool Found;
    int Item;  // -1: left as it was
  };
  // The items sort as chkShadow 0, lblHeight 1, x 2, y 3. Searching for an empty text finds the
  // first empty cell: x has no German text, giving 2, and y no English one, giving 3. Texts fold
  // ASCII letters alone, unlike names, so the capital O with two dots does not match the small
  // one.
  const TFind finds[] = {
      {"Deutsch", "SCHATTEN", true, 0},
      {"English", "shadow", true, 0},  // the first of two items with that text
      {"Deutsch", "h\xC3\xB6he", true, 1},
      {"Deutsch", "H\xC3\x96HE", false, -1},  // only a-z compare without case
      {"Deutsch", "Schatte", false, -1},
      {"Deutsch", "", true, 2},  // the first item without a German text
      {"English", "", true, 3},
      {"Dansk", "", false, -1},
  };
  for (const TFind& f : finds) {
    SCOPED_TRACE(f.Language + ": " + f.Text);
    // The index is written only on success, unlike in FindItem, which gives the place of insertion
    // for a missing name.
    int item = -1;
    EXPECT_EQ(table.FindTranslationInLanguage(f.Language, f.Text, item), f.Found);
    EXPECT_EQ(item, f.Item);
  }

  struct TFindLanguage {
    std::string Item;
    std::string Text;
    bool Found;
    int Language;
  };
  // Here the item is fixed and the languages are searched in order: for ROOT.x the empty text
  // matches at once in Deutsch, index 0, before the English "Shadow" is looked at.
  const TFindLanguage languageFinds[] = {
      {"ROOT.chkShadow.Caption", "shadow", true, 1},
      {"ROOT.chkShadow.Caption", "schatten", true, 0},
      {"ROOT.x", "", true, 0},  // no German text
      {"ROOT.chkShadow.Caption", "Skygge", false, -1},
      {"ROOT.missing", "Shadow", false, -1},
  };
  for (const TFindLanguage& f : languageFinds) {
    SCOPED_TRACE(f.Item + ": " + f.Text);
    // Starts from 5 because this search sets the index to -1 when it fails, while
    // FindTranslationInLanguage leaves it alone.
    int language = 5;
    EXPECT_EQ(table.FindTranslation(f.Item, f.Text, language), f.Found);
    EXPECT_EQ(language, f.Language);
  }
}

TEST(TranslationsTest, TranslateCarriesATextThroughItsItemOrGivesTheErrorText) {
  const TTranslations table =
      MakeTable({"Deutsch", "English", "Dansk"}, {"ROOT.chkShadow.Caption", "ROOT.cmdHelp.Caption"},
                {{"Deutsch", "ROOT.chkShadow.Caption", "Schatten"},
                 {"English", "ROOT.chkShadow.Caption", "Shadow"},
                 {"Deutsch", "ROOT.cmdHelp.Caption", "Hilfe"},
                 {"English", "ROOT.cmdHelp.Caption", "Help"}});
  struct TCase {
    std::string Source;
    std::string Text;
    std::string Target;
    std::string Result;
  };
  // The text is searched in the source column, and the item found is read in the target column. An
  // empty target cell is a valid result, so "Hilfe" in Dansk gives an empty string and no error.
  // The error text names the source language even when the target is the unknown one, as with
  // Suomi.
  const TCase cases[] = {
      {"Deutsch", "sCHATTEN", "English", "Shadow"},
      {"English", "Help", "Deutsch", "Hilfe"},
      {"english", "help", "ENGLISH", "Help"},
      {"Deutsch", "Hilfe", "Dansk", ""},  // the target's text, although empty
      {"Deutsch", "Licht", "English", "ERROR : No translation found for 'Licht' (Deutsch)"},
      {"Deutsch", "Schatten", "Suomi", "ERROR : No translation found for 'Schatten' (Deutsch)"},
      {"Suomi", "Shadow", "English", "ERROR : No translation found for 'Shadow' (Suomi)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Source + ": " + c.Text + " -> " + c.Target);
    EXPECT_EQ(table.Translate(c.Source, c.Text, c.Target), c.Result);
  }
}

TEST(TranslationsTest, AssignCopiesExactlyAndEqualityComparesExactly) {
  const TTranslations rich = RichTable();
  // The copy begins with a language and an item that the source lacks; were Assign to merge
  // instead of replace, they would show up in the comparison.
  TTranslations copy = MakeTable({"Suomi"}, {"z"}, {{"Suomi", "z", "Zed"}});
  copy.Assign(rich);
  EXPECT_TRUE(copy.Equals(rich));
  EXPECT_EQ(Cells(copy), Cells(rich));
  // Assigning a table to itself must not clear it before it is copied.
  copy.Assign(copy);
  EXPECT_TRUE(copy.Equals(rich));

  // The copy is a table of its own.
  copy.SetTranslations(0, 0, "changed");
  EXPECT_FALSE(copy.Equals(rich));
  // Had the two shared their texts, the change made through the copy would show here.
  EXPECT_NE(rich.GetTranslations(0, 0), "changed");

  struct TCase {
    const char* Name;
    std::function<void(TTranslations&)> Change;
  };
  // Each change makes one difference: a text, a language, an item or the spelling of a name. Added
  // names count even while their cells are empty.
  const TCase differences[] = {
      {"a text differing in case", [](TTranslations& t) { t.SetTranslations(0, 0, "X"); }},
      {"a language more", [](TTranslations& t) { t.AddLanguage("Suomi"); }},
      {"an item more", [](TTranslations& t) { t.AddItem("zz"); }},
      {"a name differing in case",
       [](TTranslations& t) {
         // A name cannot be respelled in place, because "A" counts as a repeat of "a"; a whole
         // table with the other spelling is assigned instead.
         t.Assign(MakeTable({"L"}, {"A"}, {{"L", "A", "x"}}));
       }},
  };
  for (const TCase& c : differences) {
    SCOPED_TRACE(c.Name);
    TTranslations left = MakeTable({"L"}, {"a"}, {{"L", "a", "x"}});
    TTranslations right;
    right.Assign(left);
    // Makes sure that the tables are equal before the change, so the change alone explains the
    // difference after it.
    ASSERT_TRUE(left.Equals(right));
    c.Change(right);
    EXPECT_FALSE(left.Equals(right));
    // Asked in both directions, since a comparison that runs over one side's names could miss what
    // the other side has in addition.
    EXPECT_FALSE(right.Equals(left));
  }
  EXPECT_TRUE(TTranslations().Equals(TTranslations()));
}

TEST(TranslationsBinaryTest, WritesCountsAndNullTerminatedUtf16Strings) {
  const TTranslations table = MakeTable({"E"}, {"i", "\xC3\xA9"}, {{"E", "i", "x"}});
  // The layout is the language count and names, the item count and names, then the texts language
  // by language. The item with the accented letter has no text and still takes up a string with
  // the null alone.
  const std::string expected = Le32(1) + StreamString(u"E") + Le32(2) + StreamString(u"i") +
                               StreamString(u"\u00E9") + StreamString(u"x") + StreamString(u"");
  EXPECT_EQ(BinaryOf(table), expected);
  // Two zero counts, eight bytes, with no texts after them.
  EXPECT_EQ(BinaryOf(TTranslations()), Le32(0) + Le32(0));
}

TEST(TranslationsBinaryTest, RoundTripsATableExactly) {
  const TTranslations rich = RichTable();
  TTranslations loaded;
  // The mode makes no difference for a table that starts empty, since there is no text to be kept.
  LoadBinary(loaded, BinaryOf(rich), TTranslations::omObjectOverridesNewData);
  EXPECT_EQ(Cells(loaded), Cells(rich));
  EXPECT_TRUE(loaded.Equals(rich));
}

TEST(TranslationsBinaryTest, ReadsExactlyTheTableAndTheCharactersBeforeTheFirstNull) {
  // A name with a null inside its bytes, and bytes after the table that belong to someone
  // else.
  const std::string bytes = Le32(1) + Le32(10) + Utf16LE(u"ab") + std::string(2, '\0') +
                            Utf16LE(u"c") + std::string(2, '\0') + Le32(1) + StreamString(u"i") +
                            Le32(0) + "rest";
  // The length 10 covers five units: a, b, a null, c and the final null. The name ends at the
  // first null, but the reader has to move on by all 10 bytes to meet the item count. The text's
  // length of 0 holds not even a null and reads as empty.
  std::istringstream stream(bytes);
  TTranslations table;
  table.LoadFromStream(stream, TTranslations::omNewDataOverridesObjects);
  EXPECT_EQ(Cells(table), (TNames{"ab/i="}));
  // The buffer is larger than what remains, so gcount gives the four bytes that the load left
  // alone; a reader that fetched ahead would leave fewer.
  char rest[8] = {};
  stream.read(rest, sizeof rest);
  EXPECT_EQ(std::string(rest, static_cast<std::size_t>(stream.gcount())), "rest");
}

TEST(TranslationsBinaryTest, AStreamThatNamesOnlyEnglishRemovesTheOtherLanguages) {
  TTranslations table = MakeTable({"Deutsch", "English",
                                   "Fran\xC3\xA7"
                                   "ais"},
                                  {"ROOT.Caption", "ROOT.Old"},
                                  {{"Deutsch", "ROOT.Caption", "Optionen"},
                                   {"English", "ROOT.Caption", "Options"},
                                   {"English", "ROOT.Old", "Old"},
                                   {"Fran\xC3\xA7"
                                    "ais",
                                    "ROOT.Caption", "Options"}});
  // The cell of ROOT.Caption is left empty in this source, which matters for the result below.
  const TTranslations stream =
      MakeTable({"english"}, {"ROOT.Caption", "ROOT.New"}, {{"english", "ROOT.New", "New"}});
  LoadBinary(table, BinaryOf(stream), TTranslations::omObjectOverridesNewData);
  // The names come from the stream, so German, French and ROOT.Old disappear even though the mode
  // favours the table. For the names that stay, the table's spelling and its text "Options"
  // remain, because the stream has nothing to put there.
  EXPECT_EQ(Cells(table), (TNames{"English/ROOT.Caption=Options", "English/ROOT.New=New"}));
}

// What a load does to a cell, by the cell's text, the source's text and the mode; the same for
// the binary stream and the comma-separated form.
TEST(TranslationsLoadTest, OverrideModesDecideWhichTextWins) {
  using TLoad =
      std::function<void(TTranslations&, const TTranslations&, TTranslations::TOverrideMode)>;
  // Both entries turn the source into bytes and load it back, which lets one list of cases test
  // the two formats alike.
  const struct {
    const char* Name;
    TLoad Load;
  } formats[] = {
      {"binary stream",
       [](TTranslations& aTable, const TTranslations& aSource, TTranslations::TOverrideMode aMode) {
         LoadBinary(aTable, BinaryOf(aSource), aMode);
       }},
      {"comma-separated",
       [](TTranslations& aTable, const TTranslations& aSource, TTranslations::TOverrideMode aMode) {
         LoadCSV(aTable, CSVOf(aSource), aMode);
       }},
  };
  struct TCase {
    std::string Cell;
    std::string Source;
    std::string KeepingObjects;  // after omObjectOverridesNewData
    std::string TakingNewData;   // after omNewDataOverridesObjects
  };
  // An incoming text of blanks never replaces anything, and a cell of blanks counts as free. That
  // is why " Help " fills the cell " " even when the table's own texts win, and it keeps its outer
  // blanks.
  const TCase cases[] = {
      {"Hilfe", "Help", "Hilfe", "Help"},
      {"Hilfe", "   ", "Hilfe", "Hilfe"},  // blanks only: skipped in either mode
      {"Hilfe", "\t\r\n", "Hilfe", "Hilfe"},
      {"Hilfe", "", "Hilfe", "Hilfe"},
      {"", "Help", "Help", "Help"},
      {"", "  ", "", ""},
      {" ", " Help ", " Help ", " Help "},  // a cell of blanks counts as empty; stored untrimmed
      {"\t", "Help", "Help", "Help"},
  };
  for (const auto& format : formats) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(format.Name) + ": '" + c.Cell + "' <- '" + c.Source + "'");
      // The source and both targets have the same single language and item, so the outcome depends
      // on the two texts and the mode alone.
      const TTranslations source = MakeTable({"Deutsch"}, {"ROOT.cmdHelp.Caption"},
                                             {{"Deutsch", "ROOT.cmdHelp.Caption", c.Source}});
      TTranslations keeping = MakeTable({"Deutsch"}, {"ROOT.cmdHelp.Caption"},
                                        {{"Deutsch", "ROOT.cmdHelp.Caption", c.Cell}});
      TTranslations taking;
      // Both targets start with the same cell, and each is loaded once, so neither result is
      // influenced by the other mode.
      taking.Assign(keeping);
      format.Load(keeping, source, TTranslations::omObjectOverridesNewData);
      format.Load(taking, source, TTranslations::omNewDataOverridesObjects);
      EXPECT_EQ(keeping.GetTranslations(0, 0), c.KeepingObjects);
      EXPECT_EQ(taking.GetTranslations(0, 0), c.TakingNewData);
    }
  }
}

TEST(TranslationsLoadTest, RepeatedNamesInASourceFillOneCell) {
  // Two spellings of one language in a stream: both columns go to the same language, and the
  // first non-empty text fills it when objects win.
  const std::string bytes = Le32(2) + StreamString(u"English") + StreamString(u"ENGLISH") +
                            Le32(1) + StreamString(u"a") + StreamString(u"first") +
                            StreamString(u"second");
  TTranslations keeping;
  // The first column fills the empty cell with "first"; when the second arrives the cell is taken,
  // and "second" is dropped.
  LoadBinary(keeping, bytes, TTranslations::omObjectOverridesNewData);
  EXPECT_EQ(Cells(keeping), (TNames{"English/a=first"}));
  TTranslations taking;
  // With new data winning, each column overwrites the one before it, so the last text stays.
  LoadBinary(taking, bytes, TTranslations::omNewDataOverridesObjects);
  EXPECT_EQ(Cells(taking), (TNames{"English/a=second"}));
}

TEST(TranslationsCSVTest, WritesQuotedUtf16CellsInRowsWithoutAFinalLineEnd) {
  struct TCase {
    const char* Name;
    TTranslations Table;
    std::u16string Text;
  };
  // Columns and rows follow the table's sorted order and not the order in which names were added.
  // In the case with quotes the text ends in two of them: doubled they make four, and the closing
  // quote of the cell is the fifth. An empty text is written as a pair of quotes, so each row has
  // the same number of cells.
  const TCase cases[] = {
      {"two languages, one item",
       MakeTable({"English", "Deutsch"}, {"ROOT.Caption"},
                 {{"Deutsch", "ROOT.Caption", "Optionen"}, {"English", "ROOT.Caption", "Options"}}),
       u"\"Items\",\"Deutsch\",\"English\"\r\n\"ROOT.Caption\",\"Optionen\",\"Options\""},
      {"no languages", MakeTable({}, {"b", "a"}), u"\"Items\"\r\n\"a\"\r\n\"b\""},
      {"no items", MakeTable({"English", "Deutsch"}, {}), u"\"Items\",\"Deutsch\",\"English\""},
      {"empty", MakeTable({}, {}), u"\"Items\""},
      {"quotes doubled, commas and line ends kept",
       MakeTable({"E"}, {"q"}, {{"E", "q", "Say \"hi\",\r\n\"\""}}),
       u"\"Items\",\"E\"\r\n\"q\",\"Say \"\"hi\"\",\r\n\"\"\"\"\""},
      {"empty text", MakeTable({"E", "F"}, {"q"}, {{"F", "q", "x"}}),
       u"\"Items\",\"E\",\"F\"\r\n\"q\",\"\",\"x\""},
      {"characters beyond ASCII",
       MakeTable({"Dansk"}, {"h"}, {{"Dansk", "h", "H\xC3\xB8jde \xF0\x9F\x99\x82"}}),
       u"\"Items\",\"Dansk\"\r\n\"h\",\"H\u00F8jde \U0001F642\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Compared as bytes, so the byte order and the missing line end after the last row are checked
    // along with the text.
    EXPECT_EQ(CSVOf(c.Table), Utf16LE(c.Text));
  }
  // No byte-order mark: the first character is the quote.
  EXPECT_EQ(CSVOf(TTranslations()).substr(0, 4), std::string("\"\0I\0", 4));
}

TEST(TranslationsCSVTest, RoundTripsATableExactly) {
  const TTranslations rich = RichTable();
  TTranslations loaded;
  // The texts with line ends, quotes and outer blanks come back unchanged because each cell is
  // read up to its closing quote and not up to the end of the line.
  LoadCSV(loaded, CSVOf(rich), TTranslations::omObjectOverridesNewData);
  EXPECT_EQ(Cells(loaded), Cells(rich));
  EXPECT_TRUE(loaded.Equals(rich));

  // The tables with one side empty: no cells at all, but the names that exist must survive the
  // trip.
  for (const TTranslations& table :
       {MakeTable({}, {}), MakeTable({"A"}, {}), MakeTable({}, {"z"})}) {
    // Loading into a full table shows that names missing in the text are removed, even when it
    // lists none.
    TTranslations again = RichTable();
    LoadCSV(again, CSVOf(table), TTranslations::omNewDataOverridesObjects);
    EXPECT_TRUE(again.Equals(table)) << CSVOf(table).size();
  }

  // A byte-order mark before the text, as editors may write one.
  TTranslations marked;
  LoadCSV(marked, Utf16LE(u"\uFEFF\"Items\",\"E\"\r\n\"a\",\"x\""),
          TTranslations::omObjectOverridesNewData);
  EXPECT_EQ(Cells(marked), (TNames{"E/a=x"}));
}

TEST(TranslationsStoredPropertyTest, WritesTheTableAsOneListOfValues) {
  // The smallest table, and one with a text beyond ASCII: counts as one-byte integers, plain
  // names as short strings, other texts as UTF-8 strings, empty texts as empty wide strings.
  const TBytes smallest =
      StoredOf(MakeTable({"English"}, {"A", "B"}, {{"English", "B", "Shadow"}}));
  // Reads as follows: the list opens, one language with its name, two items with theirs, then the
  // texts. A has none and becomes a wide string with a four-byte length of 0; B has "Shadow";
  // vaNull closes the list.
  EXPECT_EQ(smallest, Concat({{vaList, vaInt8, 1},
                              Short("English"),
                              {vaInt8, 2},
                              Short("A"),
                              Short("B"),
                              {vaWString, 0, 0, 0, 0},
                              Short("Shadow"),
                              {vaNull}}));

  const TBytes accented =
      StoredOf(MakeTable({"Dansk"}, {"h"}, {{"Dansk", "h", "H\xC3\xB8jde [m]"}}));
  // The length counts bytes and not characters: the nine characters take 10 bytes, as the accented
  // letter needs two. It is written in four bytes, where a short string has one.
  EXPECT_EQ(accented, Concat({{vaList, vaInt8, 1},
                              Short("Dansk"),
                              {vaInt8, 1},
                              Short("h"),
                              {vaUTF8String, 10, 0, 0, 0},
                              Ascii("H\xC3\xB8jde [m]"),
                              {vaNull}}));
  // Even an empty table has both counts between the list marks.
  EXPECT_EQ(StoredOf(TTranslations()), (TBytes{vaList, vaInt8, 0, vaInt8, 0, vaNull}));
}

TEST(TranslationsStoredPropertyTest, RoundTripsTextsBeyondAsciiAndEmptyOnes) {
  TTranslations table = RichTable();
  // Blank texts are kept as they are (no load of a stream skips them here).
  table.SetTranslations(0, 0, " ");
  const TBytes bytes = StoredOf(table);
  // Begins with other names and a text, all of which the stored property has to replace.
  TTranslations loaded = MakeTable({"Suomi"}, {"z"}, {{"Suomi", "z", "Zed"}});
  LoadStored(loaded, bytes);
  // The blank set at 0, 0 must come back too. The streams would skip such a text on loading, so
  // this form follows a different rule.
  EXPECT_EQ(Cells(loaded), Cells(table));
  EXPECT_TRUE(loaded.Equals(table));
  EXPECT_EQ(loaded.LookupTranslation("Dansk", "ROOT.lblHeight.Caption"), "H\xC3\xB8jde [m]");
  EXPECT_EQ(loaded.LookupTranslation("Fran\xC3\xA7"
                                     "ais",
                                     "ROOT.chkLensflare.Caption"),
            "R\xC3\xA9"
            "flexions d'objectif ");
  EXPECT_EQ(loaded.LookupTranslation("Dansk", "ROOT.Caption"), "");

  // Counts beyond one byte take the wider integer forms and still read back.
  TTranslations wide;
  // 300 names exceed what a signed one-byte integer can hold, so the item count has to be written
  // in a wider form.
  for (int i = 0; i < 300; ++i) {
    wide.AddItem("item" + std::to_string(i));
  }
  wide.AddLanguage("L");
  // Items sort as text, so index 299 is "item99" and not "item299"; what counts is that the last
  // cell of the table is filled.
  wide.SetTranslations(0, 299, "last");
  TTranslations wideLoaded;
  LoadStored(wideLoaded, StoredOf(wide));
  EXPECT_TRUE(wideLoaded.Equals(wide));
}

TEST(TranslationsFileTest, SavesAndLoadsFilesOfBothForms) {
  qm::testing::TTempFolder folder;
  const TTranslations rich = RichTable();
  // The file name begins with a letter beyond ASCII, which checks that UTF-8 paths reach the file
  // system. The literal is split because "b" would be read as a further hex digit.
  const std::string binary = folder.Path(
      "\xC3\xBC"
      "bersetzung.qmt");
  const std::string csv = folder.Path("table.csv");
  rich.SaveToFile(binary);
  rich.SaveCSVToFile(csv);
  rich.SaveToFile(binary);  // replacing the file

  // Files load with omObjectOverridesNewData: the table's own texts stay.
  for (const bool asCSV : {false, true}) {
    SCOPED_TRACE(asCSV ? "comma-separated" : "binary");
    TTranslations loaded =
        MakeTable({"English"}, {"ROOT.Caption"}, {{"English", "ROOT.Caption", "Mine"}});
    if (asCSV) {
      loaded.LoadCSVFromFile(csv);
    } else {
      loaded.LoadFromFile(binary);
    }
    EXPECT_EQ(loaded.LookupTranslation("English", "ROOT.Caption"), "Mine");
    int english = 0;
    int caption = 0;
    ASSERT_TRUE(loaded.FindLanguage("English", english));
    ASSERT_TRUE(loaded.FindItem("ROOT.Caption", caption));
    // "Mine" is the one difference from the saved table, so after this change the two must be
    // equal in everything.
    loaded.SetTranslations(english, caption, "Options");
    EXPECT_TRUE(loaded.Equals(rich));
  }

  TTranslations table = RichTable();
  const std::string missing = folder.Path("missing.qmt");
  // A failure to open or create a file is reported by the same exception type as bad content, for
  // both formats and both directions.
  EXPECT_THROW(table.LoadFromFile(missing), ETranslationsError);
  EXPECT_THROW(table.LoadCSVFromFile(missing), ETranslationsError);
  EXPECT_THROW(table.SaveToFile(folder.Path("no/such/folder.qmt")), ETranslationsError);
  EXPECT_THROW(table.SaveCSVToFile(folder.Path("no/such/folder.csv")), ETranslationsError);
  // A load that fails must not have cleared the table first.
  EXPECT_TRUE(table.Equals(rich));

  // A bad file is named in the message.
  const std::string bad = folder.Write("bad.qmt", "\x01");
  // The file holds one byte, and the language count alone needs four, so the load has to fail.
  try {
    table.LoadFromFile(bad);
    // Reached only when no exception came, so the test cannot pass by doing nothing.
    ADD_FAILURE() << "a bad file loaded";
  } catch (const ETranslationsError& error) {
    EXPECT_NE(error.Message().find("bad.qmt"), std::string::npos) << error.Message();
    EXPECT_EQ(error.ClassName(), "ETranslationsError");
  }
  EXPECT_TRUE(table.Equals(rich));
}

// A stream that cannot tell how much is left in it, as a pipe cannot.
class TUnseekableBuffer : public std::streambuf {
 public:
  explicit TUnseekableBuffer(std::string aBytes) : fBytes(std::move(aBytes)) {
    // The pointers go into fBytes, the member, and not into the parameter, whose contents have
    // been moved away. Seeking is not overridden, and the default of std::streambuf reports
    // failure, which hides the size from a reader.
    setg(fBytes.data(), fBytes.data(), fBytes.data() + fBytes.size());
  }

 private:
  std::string fBytes;
};

TEST(TranslationsLoadTest, CorruptInputsAreRefusedAndLeaveTheTableAsItWas) {
  // Says which loader gets the bytes of a case.
  enum TForm { fBinary, fUnseekableBinary, fCSV, fStored };
  struct TCase {
    const char* Name;
    TForm Form;
    std::string Bytes;
    std::string Message;
  };
  // Complete up to the names, so a reader of this alone fails at the first text.
  const std::string header = Le32(1) + StreamString(u"English") + Le32(1) + StreamString(u"a");
  // A valid first row with two cells and its line end; whatever a case appends begins in row 2.
  const std::string csvRow = Utf16LE(u"\"Items\",\"English\"\r\n");
  // Gives stored values as a string, so that one field can hold the input of every form.
  auto stored = [](std::initializer_list<TBytes> aParts) {
    const TBytes bytes = Concat(aParts);
    return std::string(bytes.begin(), bytes.end());
  };
  // One language and one item, which calls for exactly one text and then the end of the list.
  const std::string storedHeader =
      stored({{vaList, vaInt8, 1}, Short("E"), {vaInt8, 1}, Short("a")});
  // Messages are fragments of the full text. In the binary cases -5 is reported at offset 4, as
  // the language count fills bytes 0 to 3. The length 0x7FFFFFFE is even, so it passes the check
  // for odd lengths and must fail against the bytes left, or, without a known size, when the data
  // runs out. A final line end in the comma-separated form opens a third row with no cell. Stored
  // names must be strictly ascending, so repeats are refused here that a stream would merge.
  const TCase cases[] = {
      {"empty stream", fBinary, "", "ends before the language count is complete (at offset 0)"},
      {"cut count", fBinary, std::string("\x01\x00", 2), "ends before the language count"},
      {"negative language count", fBinary, Le32(-1), "negative language count -1"},
      {"negative item count", fBinary, Le32(0) + Le32(-5), "negative item count -5 (at offset 4)"},
      {"odd length", fBinary, Le32(1) + Le32(3) + "abc", "odd length 3 of language name 0"},
      {"negative length", fBinary, Le32(1) + Le32(-2), "negative length -2 of language name 0"},
      {"length beyond the end", fBinary, Le32(1) + Le32(100) + "ab",
       "length 100 of language name 0, more than the 2 bytes left"},
      {"huge length", fBinary, Le32(0) + Le32(1) + Le32(0x7FFFFFFE),
       "length 2147483646 of item name 0"},
      {"cut in the texts", fBinary, header, "ends before the length of text 0 is complete"},
      {"huge count of names", fBinary, Le32(0x7FFFFFFF) + StreamString(u"E"),
       "ends before the length of language name 1 is complete"},
      {"cut string, unseekable", fUnseekableBinary, Le32(1) + Le32(100) + "ab",
       "ends inside language name 0 of 100 bytes"},
      {"huge string, unseekable", fUnseekableBinary, Le32(1) + Le32(0x7FFFFFFE),
       "ends inside language name 0 of 2147483646 bytes"},
      {"odd number of bytes", fCSV, csvRow + "x", "odd number of bytes"},
      {"empty text", fCSV, "", "ends where a cell should begin (row 1)"},
      {"unquoted cell", fCSV, Utf16LE(u"Items,\"English\""),
       "does not begin with a double quote (row 1)"},
      {"unterminated quote", fCSV, csvRow + Utf16LE(u"\"a\",\"text"),
       "ends inside a quoted cell (row 2)"},
      {"junk after a cell", fCSV, Utf16LE(u"\"Items\"x"), "other than a comma or a line end"},
      {"bare line feed", fCSV, Utf16LE(u"\"Items\"\n\"a\""), "other than a comma or a line end"},
      {"line end after the last row", fCSV, csvRow + Utf16LE(u"\"a\",\"x\"\r\n"),
       "ends where a cell should begin (row 3)"},
      {"wrong first cell", fCSV, Utf16LE(u"\"Item\",\"English\""), "begins with the cell \"Item\""},
      {"short row", fCSV, csvRow + Utf16LE(u"\"a\""),
       "has 1 cells in a row, the first row has 2 (row 2)"},
      {"long row", fCSV, csvRow + Utf16LE(u"\"a\",\"x\",\"y\""), "has 3 cells"},
      {"not a list", fStored, stored({{vaInt8, 0}}), "Expected the beginning of a list"},
      {"empty property", fStored, "", "ends where a value should follow"},
      {"languages out of order", fStored,
       stored({{vaList, vaInt8, 2}, Short("b"), Short("a"), {vaInt8, 0, vaNull}}),
       "language names are not in sorted order or not unique: \"a\" follows \"b\""},
      {"languages repeated but for case", fStored,
       stored({{vaList, vaInt8, 2}, Short("a"), Short("A"), {vaInt8, 0, vaNull}}),
       "\"A\" follows \"a\""},
      {"items repeated", fStored,
       stored({{vaList, vaInt8, 0, vaInt8, 2}, Short("x"), Short("x"), {vaNull}}),
       "item names are not in sorted order or not unique"},
      {"negative count", fStored, stored({{vaList, vaInt8, 0xFF}}), "negative language count -1"},
      {"count that is not an integer", fStored, stored({{vaList}, Short("")}),
       "Expected an integer"},
      {"cut in a text", fStored, storedHeader + stored({{vaString, 5}, Ascii("Sh")}),
       "longer than the 2 bytes left"},
      {"texts missing", fStored, storedHeader + stored({{vaNull}}),
       "Expected a string, found the end of a list"},
      {"text too many", fStored, storedHeader + stored({Short("x"), Short("y"), {vaNull}}),
       "Expected the end of a list, found a string"},
      {"no list end", fStored, storedHeader + stored({Short("x")}),
       "ends where a value should follow"},
      {"huge name count", fStored, stored({{vaList, vaInt32, 0xFF, 0xFF, 0xFF, 0x7F}, Short("a")}),
       "ends where a value should follow"},
  };
  const TTranslations rich = RichTable();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTranslations table;
    // The table is full at the start, so anything a failed load removed or changed would be
    // noticed.
    table.Assign(rich);
    try {
      switch (c.Form) {
        case fBinary:
          // New data wins in the stream cases, as this mode would leave the clearest traces of a
          // load that stopped halfway.
          LoadBinary(table, c.Bytes, TTranslations::omNewDataOverridesObjects);
          break;
        case fUnseekableBinary: {
          TUnseekableBuffer buffer(c.Bytes);
          // The stream only refers to the buffer, which is therefore declared first and outlives
          // it.
          std::istream stream(&buffer);
          table.LoadFromStream(stream, TTranslations::omNewDataOverridesObjects);
          break;
        }
        case fCSV:
          LoadCSV(table, c.Bytes, TTranslations::omNewDataOverridesObjects);
          break;
        case fStored: {
          const TBytes bytes(c.Bytes.begin(), c.Bytes.end());
          // The reader is used directly and not through LoadStored, whose check for the end of the
          // data is meant for loads that succeed.
          TValueReader reader(bytes);
          table.ReadStoredProperty(reader);
          break;
        }
      }
      // Sits inside the try block after the switch, so each form gets here if its loader accepts
      // the bytes.
      ADD_FAILURE() << "loaded without an error";
    } catch (const ETranslationsError& error) {
      EXPECT_NE(error.Message().find(c.Message), std::string::npos) << error.Message();
    }
    // Checked after every case, whatever the point of failure: a loader has to read and verify the
    // whole input before it touches the table.
    EXPECT_TRUE(table.Equals(rich));
  }
}

}  // namespace
}  // namespace qm::translation
