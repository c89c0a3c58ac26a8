// The user's number format as the environment's numeric locale gives it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/number_format.h"

namespace qm::platform {
namespace {

// Sets an environment variable for the life of the object.
class TEnvironment {
 public:
  // The old value is copied into a string because the pointer from getenv may not survive the
  // setenv below. The name is kept as a bare pointer, so it must outlive the object; a literal
  // does.
  TEnvironment(const char* aName, const char* aValue) : fName(aName) {
    if (const char* old = std::getenv(aName)) {
      fOld = old;
    }
    setenv(aName, aValue, 1);
  }
  ~TEnvironment() {
    if (fOld) {
      setenv(fName, fOld->c_str(), 1);
    } else {
      // A variable that was not set before is removed, since an empty value is not the same as
      // none.
      unsetenv(fName);
    }
  }

 private:
  const char* fName;
  std::optional<std::string> fOld;
};

TEST(LocaleFormatSettingsTest, TheCLocaleWritesAPointAndNoThousandsSeparator) {
  for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    // LC_ALL overrides LANG and LC_NUMERIC, so the machine's own settings do not matter. The
    // object ends with each pass, restoring the variable before the next.
    TEnvironment all("LC_ALL", locale);
    const TFormatSettings settings = LocaleFormatSettings();
    EXPECT_EQ(settings.DecimalSeparator, ".");
    EXPECT_EQ(settings.ThousandSeparator, "");
  }
}

TEST(LocaleFormatSettingsTest, ALocaleThatIsNotThereGivesTheCLocalesSeparators) {
  TEnvironment all("LC_ALL", "xx_NOWHERE.UTF-8");
  const TFormatSettings settings = LocaleFormatSettings();
  EXPECT_EQ(settings.DecimalSeparator, ".");
  EXPECT_EQ(settings.ThousandSeparator, "");
}

TEST(LocaleFormatSettingsTest, TheProcesssFormatMayBeReplaced) {
  // This has to be a copy: FormatSettings() gives access to the shared settings, which the next
  // line overwrites.
  const TFormatSettings saved = FormatSettings();
  FormatSettings() = {",", "."};
  EXPECT_EQ(FormatSettings().DecimalSeparator, ",");
  EXPECT_EQ(FormatSettings().ThousandSeparator, ".");
  FormatSettings() = saved;
}

}  // namespace
}  // namespace qm::platform
