#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/control.h"

namespace qm::ui {

class TForm;

// A push button. Its window is made inside its form's window once the button has a parent
// on a form; OnClick runs when it is pressed (or with Enter, when it is the form's default).
class TButton : public TControl {
 public:
  explicit TButton(TComponent* aOwner = nullptr);
  ~TButton() override;

  const std::string& Caption() const { return fCaption; }
  void SetCaption(const std::string& aCaption);
  bool Default = false;
  std::function<void(TControl& aSender)> OnClick;

  // Makes the window now if the button has a form; true when it exists.
  bool HandleNeeded();
  void Click();

 protected:
  void Moved() override;

 private:
  struct TState;
  std::unique_ptr<TState> fState;
  std::string fCaption;
};

}  // namespace qm::ui
