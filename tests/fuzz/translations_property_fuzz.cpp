// Fuzz target: the stored property "Translations" of a translation table.
//
// The input is a value stream read as the stored property into a table that holds texts
// already. It either reads into a table with sorted unique names and a full rectangle of
// texts, which writes the same property back, or it is refused with ETranslationsError and
// the table is left exactly as it was.
//
// Seeds (corpus/translations_property): properties written by `quillmar-translations convert`,
// one cut short, one with names out of order and one with the wide and long string forms.

#include <cstdint>
#include <span>
#include <vector>

#include "translations_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  using qm::translation::TTranslations;
  using qm::translation::TValueReader;
  using qm::translation::TValueWriter;
  const std::span<const std::uint8_t> input(aData, aSize);
  // Reading the property replaces the table whatever the mode: both rounds read alike.
  qm::translation::fuzz::CheckLoads(
      [input](TTranslations& aTable, TTranslations::TOverrideMode) {
        TValueReader reader(input);
        aTable.ReadStoredProperty(reader);
      },
      [](const TTranslations& aTable, TTranslations& aAgain) {
        TValueWriter writer;
        aTable.WriteStoredProperty(writer);
        TValueReader reader(writer.Bytes());
        aAgain.ReadStoredProperty(reader);
        qm::translation::fuzz::Check(reader.AtEnd());
      });
  return 0;
}
