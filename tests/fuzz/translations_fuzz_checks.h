// What the translation table's fuzz targets check after every load.
#pragma once

#include <string>

#include "translation/translations.h"
#include "translation/value_stream.h"

namespace qm::translation::fuzz {

inline void Check(bool aCondition) {
  if (!aCondition) {
    __builtin_trap();
  }
}

// The table an input is loaded into: names and texts that a load may keep, replace or drop.
inline TTranslations StartTable() {
  TTranslations table;
  for (const char* language : {"Deutsch", "English",
                               "Fran\xC3\xA7"
                               "ais"}) {
    table.AddLanguage(language);
  }
  for (const char* item : {"ROOT.Caption", "ROOT.chkShadow.Caption", "a", "B"}) {
    table.AddItem(item);
  }
  table.SetTranslations(0, 0, "Optionen");
  table.SetTranslations(1, 0, "Options");
  table.SetTranslations(1, 1, "Shadow");
  table.SetTranslations(2, 3,
                        "R\xC3\xA9"
                        "flexions d'objectif ");
  return table;
}

// Both name lists sorted and unique, case ignored; one row of ItemCount texts per language.
// The stored property is written from the rows as they are, so reading it back value by value
// shows a row of another length.
inline void CheckInvariants(const TTranslations& aTable) {
  for (const ui::TStringList* list : {&aTable.Languages(), &aTable.Items()}) {
    for (int i = 1; i < list->Count(); ++i) {
      Check(list->Compare((*list)[i - 1], (*list)[i]) < 0);
    }
  }
  TValueWriter writer;
  aTable.WriteStoredProperty(writer);
  TValueReader reader(writer.Bytes());
  reader.ReadListBegin();
  Check(reader.ReadInteger() == aTable.LanguageCount());
  for (int i = 0; i < aTable.LanguageCount(); ++i) {
    Check(reader.ReadString() == aTable.Languages()[i]);
  }
  Check(reader.ReadInteger() == aTable.ItemCount());
  for (int i = 0; i < aTable.ItemCount(); ++i) {
    Check(reader.ReadString() == aTable.Items()[i]);
  }
  for (int language = 0; language < aTable.LanguageCount(); ++language) {
    for (int item = 0; item < aTable.ItemCount(); ++item) {
      Check(reader.ReadString() == aTable.GetTranslations(language, item));
    }
  }
  reader.ReadListEnd();
  Check(reader.AtEnd());
}

// Loads aInput into the start table with aLoad in both override modes. A refused input must
// leave the table exactly as it was; a loaded one must keep the invariants and come back
// unchanged from aRoundTrip (which writes the table and loads it into an empty one).
template <class TLoad, class TRoundTrip>
void CheckLoads(TLoad aLoad, TRoundTrip aRoundTrip) {
  for (const auto mode :
       {TTranslations::omObjectOverridesNewData, TTranslations::omNewDataOverridesObjects}) {
    TTranslations table = StartTable();
    TTranslations before;
    before.Assign(table);
    try {
      aLoad(table, mode);
    } catch (const ETranslationsError&) {
      Check(table.Equals(before));
      continue;
    }
    CheckInvariants(table);
    TTranslations again;
    aRoundTrip(table, again);
    Check(again.Equals(table));
  }
}

}  // namespace qm::translation::fuzz
