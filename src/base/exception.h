#pragma once

#include <stdexcept>
#include <string>

namespace qm {

// The one base of the program's errors. It carries the name of its class, so that an error
// report can read "class name : message".
class Exception : public std::runtime_error {
 public:
  Exception(std::string aClassName, const std::string& aMessage);

  const std::string& ClassName() const noexcept { return fClassName; }
  std::string Message() const { return what(); }
  // "class name : message", the form in which errors are shown to the user.
  std::string Report() const;

 private:
  std::string fClassName;
};

}  // namespace qm
