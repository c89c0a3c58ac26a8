// The Windows module's command line: which mode a parameter starts and the preview's host.

#include "shell/windows/mode_dispatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/strings.h"

namespace qm::shell {
namespace {

// The parameters start with the mode parameter itself; the program's name is not among them.
struct TDispatchCase {
  std::vector<std::string> parameters;
  TRunMode mode;
};

TEST(ModeDispatchTest, OnlyTheFirstCharacterAfterOneDashOrSlashCounts) {
  // Once one mark is dropped the first letter decides, in either case, and the rest is ignored, so
  // "/Saver" and "/P:1234" work like "/s" and "/p". An empty parameter, no parameter or an unknown
  // letter falls back to the options. In "-/s" the dash goes, and the slash left in front is no
  // known letter.
  const TDispatchCase cases[] = {
      {{}, TRunMode::rmOptions},
      {{""}, TRunMode::rmOptions},
      {{"/"}, TRunMode::rmOptions},
      {{"-"}, TRunMode::rmOptions},
      {{"/c"}, TRunMode::rmOptions},
      {{"-C"}, TRunMode::rmOptions},
      {{"c"}, TRunMode::rmOptions},
      {{"/c:4711"}, TRunMode::rmOptions},
      {{"/x"}, TRunMode::rmOptions},
      {{"//s"}, TRunMode::rmOptions},  // only one leading slash goes
      {{"-/s"}, TRunMode::rmOptions},
      {{"/s"}, TRunMode::rmSaver},
      {{"-S"}, TRunMode::rmSaver},
      {{"S"}, TRunMode::rmSaver},
      {{"/Saver"}, TRunMode::rmSaver},
      {{"/p", "1234"}, TRunMode::rmPreview},
      {{"/P:1234"}, TRunMode::rmPreview},
      {{"/a", "1234"}, TRunMode::rmChangePassword},
      {{"-A"}, TRunMode::rmChangePassword},
      {{"/l"}, TRunMode::rmNone},
      {{"L", "more"}, TRunMode::rmNone},
  };
  for (const TDispatchCase& c : cases) {
    EXPECT_EQ(DispatchMode(c.parameters), c.mode)
        << (c.parameters.empty() ? std::string("(none)") : c.parameters.front());
  }
}

TEST(ModeDispatchTest, TheModeParameterIsUpperCasedWithOneLeadingMarkRemoved) {
  EXPECT_EQ(ModeParameter("/c:4711"), "C:4711");
  EXPECT_EQ(ModeParameter("//s"), "/S");
  EXPECT_EQ(ModeParameter("-saver"), "SAVER");
  EXPECT_EQ(ModeParameter(""), "");
}

TEST(ModeDispatchTest, ThePreviewTakesItsHostFromTheSecondParameterOrBehindAColon) {
  EXPECT_EQ(PreviewHostHandle({"/p", "1234"}), std::optional<std::int64_t>(1234));
  EXPECT_EQ(PreviewHostHandle({"/p:5678"}), std::optional<std::int64_t>(5678));
  // A second parameter wins over the number behind the colon.
  EXPECT_EQ(PreviewHostHandle({"/p:5678", "1234"}), std::optional<std::int64_t>(1234));
  EXPECT_EQ(PreviewHostHandle({"/p"}), std::nullopt);
  // Bad text behind the colon merely yields no host, whereas a bad second parameter throws, as
  // checked below.
  EXPECT_EQ(PreviewHostHandle({"/p:x"}), std::nullopt);
  EXPECT_EQ(PreviewHostHandle({}), std::nullopt);
  // A second parameter that is no decimal number is an error, as the host passed something
  // else than a window.
  try {
    // Caught by hand because the message must quote the offending text, which EXPECT_THROW would
    // not check.
    PreviewHostHandle({"/p", "12x4"});
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'12x4' is not a valid integer value");
  }
  EXPECT_THROW(PreviewHostHandle({"/p", ""}), EConvertError);
  EXPECT_THROW(PreviewHostHandle({"/p", " 12"}), EConvertError);
  // A sign is accepted, so a negative number passes through unchanged.
  EXPECT_EQ(PreviewHostHandle({"/p", "-12"}), std::optional<std::int64_t>(-12));
}

TEST(ModeDispatchTest, TheOptionsTakeTheirOwnerBehindAColonAndIgnoreOneThatIsNoNumber) {
  // The owner may also come as a second parameter. Unlike the preview's host, a second parameter
  // that is no number, such as "12x4" or an empty one, gives no owner instead of an exception.
  const struct {
    std::vector<std::string> parameters;
    std::optional<std::int64_t> owner;
  } kCases[] = {
      {{"/c:1234"}, 1234},
      {{"/C:1234"}, 1234},
      {{"/c", "1234"}, 1234},
      {{"/c"}, std::nullopt},
      {{}, std::nullopt},
      {{"/c:x"}, std::nullopt},
      {{"/c", "12x4"}, std::nullopt},
      {{"/c", ""}, std::nullopt},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(OptionsOwnerHandle(c.parameters), c.owner)
        << (c.parameters.empty() ? std::string("(none)") : c.parameters.front());
  }
}

}  // namespace
}  // namespace qm::shell
