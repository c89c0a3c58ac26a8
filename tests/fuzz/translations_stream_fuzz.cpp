// Fuzz target: the binary table stream of a translation table.
//
// The input is a stream loaded in both override modes into a table that holds texts already.
// It either loads into a table with sorted unique names and a full rectangle of texts, which
// writes a stream that loads back to the same table, or it is refused with ETranslationsError
// and the table is left exactly as it was.
//
// Seeds (corpus/translations_stream): tables written by `quillmar-translations convert` from
// comma-separated ones, and one cut short.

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
        aTable.LoadFromStream(stream, aMode);
      },
      [](const TTranslations& aTable, TTranslations& aAgain) {
        std::stringstream stream;
        aTable.SaveToStream(stream);
        aAgain.LoadFromStream(stream, TTranslations::omNewDataOverridesObjects);
        qm::translation::fuzz::Check(stream.peek() == std::char_traits<char>::eof());
      });
  return 0;
}
