// Fuzz target: the comma-separated form of a translation table.
//
// The input is comma-separated text loaded in both override modes into a table that holds
// texts already. It either loads into a table with sorted unique names and a full rectangle of
// texts, whose comma-separated form loads back to the same table, or it is refused with
// ETranslationsError and the table is left exactly as it was.
//
// Seeds (corpus/translations_csv): comma-separated tables in the form that SaveCSVToStream
// writes, one with a line end and doubled quotes inside a cell, one with a language named
// twice, and one with a row short of cells.

#include <cstdint>
#include <sstream>
#include <string>

#include "translations_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  using qm::translation::TTranslations;
  const std::string input(reinterpret_cast<const char*>(aData), aSize);
  qm::translation::fuzz::CheckLoads(
      [&input](TTranslations& aTable, TTranslations::TOverrideMode aMode) {
        std::istringstream stream(input);
        aTable.LoadCSVFromStream(stream, aMode);
      },
      [](const TTranslations& aTable, TTranslations& aAgain) {
        std::stringstream stream;
        aTable.SaveCSVToStream(stream);
        aAgain.LoadCSVFromStream(stream, TTranslations::omNewDataOverridesObjects);
      });
  return 0;
}
