#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"

namespace qm::ui {

// The program's application object: its hidden window (class "TApplication", caption the
// title), its forms, the message loop and the report of errors that nothing else caught.
class TApplication {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Makes the hidden application window.
  void Initialize();
  const std::string& Title() const { return fTitle; }
  void SetTitle(const std::string& aTitle);
  THandle Handle() const { return fHandle; }

  // Takes the form and runs its creation handler; an error there goes to HandleException and
  // the form stays. The first form becomes the main form.
  template <class TFormClass>
  TFormClass* CreateForm(std::unique_ptr<TFormClass> aForm) {
    TFormClass* form = aForm.get();
    AddForm(std::move(aForm));
    return form;
  }
  TForm* MainForm() const { return fMainForm; }

  // Shows the main form and handles messages until Terminate; between the messages OnIdle
  // runs, and then the loop waits for the milliseconds it returned (or for the next message).
  void Run();
  // Handles the messages that wait in the queue, as Run does, and returns when there are none.
  void ProcessMessages();
  void Terminate();
  // An error that nothing else caught: OnException hears it when set, otherwise
  // ShowException reports it.
  void HandleException(const std::exception& aError);
  // The standard report of an error: a message box with the error's message, above every
  // window (the full-screen saver's too).
  void ShowException(const std::exception& aError);
  // Destroys the forms, the last made first.
  void DestroyForms();

  // Every message taken from the queue before it is dispatched; setting aHandled drops it.
  std::function<void(TMessage& aMessage, THandle aWindow, bool& aHandled)> OnMessage;
  std::function<int()> OnIdle;
  // Takes the place of the standard report (the saver shows the pointer for it).
  std::function<void(const std::exception& aError)> OnException;

 private:
  void AddForm(std::unique_ptr<TForm> aForm);
  bool HandleMessage();

  std::string fTitle;
  THandle fHandle = nullptr;
  std::vector<std::unique_ptr<TForm>> fForms;
  TForm* fMainForm = nullptr;
  bool fTerminated = false;
};

// The one application object of the process.
TApplication& Application();

}  // namespace qm::ui
