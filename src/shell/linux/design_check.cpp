/*
 * Words the message for a design that cannot be shown: the frame's own reason where the name leads
 * to a file, otherwise the folders and the designs to choose from.
 */
#include "shell/linux/design_check.h"

#include <vector>

#include "base/exception.h"
#include "data/data_module.h"
#include "scene/mobile_frame.h"
#include "shell/linux/names_text.h"

namespace qm::shell {

std::string DesignProblemText(const data::TdatMobile& aDataModule,
                              const scene::TfraMobile& aFrame) {
  const std::string& name = aFrame.MobileDesign();
  // Once a file is found for the name, listing folders would not help, so the frame's reason
  // stands alone.
  if (aFrame.DesignProblem().empty() || !aDataModule.MobileDesignFileName(name).empty()) {
    return aFrame.DesignProblem();
  }
  std::vector<std::string> folders;
  try {
    folders.push_back(aDataModule.MobileDesignsDir());
  } catch (const Exception&) {
    // The data location cannot be read: only the user's folder is named.
  }
  if (!aDataModule.UserDesignsDir().empty()) {
    folders.push_back(aDataModule.UserDesignsDir());
  }
  const std::string designs = "the designs are " + NamesText(aDataModule.MobileDesignNames()) +
                              " (--model NAME; add your own as NAME.mobile to a designs folder)";
  // An empty name gets its own wording, since the general one would read: There is no design "".
  if (name.empty()) {
    return "No design is chosen (--mobile-design NAME); " + designs +
           "; the default model is shown.";
  }
  return "There is no design \"" + name + "\" in the designs folders (" + ListText(folders) +
         "); " + designs + "; the default model is shown.";
}

}  // namespace qm::shell
