#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qm::ui {

class TPersistent;

// What a published property holds: a text, an object (a string list, a collection or any
// other persistent object; nullptr when empty), or something else (numbers, flags, events),
// which is listed so that paths through it can be told apart but is not read here.
enum class TPropertyKind { pkText, pkObject, pkOther };

// A published property of a class: its name, its kind and how to read and write it.
struct TPropertyInfo {
  std::string Name;
  TPropertyKind Kind = TPropertyKind::pkOther;
  std::function<std::string(const TPersistent&)> GetText;
  std::function<void(TPersistent&, const std::string&)> SetText;
  std::function<TPersistent*(const TPersistent&)> GetObject;
};

// An object with published properties, which a translator can walk by name. A class lists its
// base's properties first, then its own, in the order it declares them.
class TPersistent {
 public:
  virtual ~TPersistent() = default;

  // The class's name as the system names it ("TCheckBox").
  virtual std::string ClassName() const { return "TPersistent"; }
  virtual const std::vector<TPropertyInfo>& PublishedProperties() const;

  // The property of that name (compared without regard to the case of ASCII letters), or
  // nullptr.
  const TPropertyInfo* FindProperty(const std::string& aName) const;
};

// Helpers for the property lists of subclasses: a text property over a getter and a setter of
// the class, and an object property over a getter.
template <class TClass, class TGetter, class TSetter>
TPropertyInfo TextProperty(std::string aName, TGetter aGetter, TSetter aSetter) {
  TPropertyInfo info;
  info.Name = std::move(aName);
  info.Kind = TPropertyKind::pkText;
  info.GetText = [aGetter](const TPersistent& aObject) {
    return std::string((static_cast<const TClass&>(aObject).*aGetter)());
  };
  info.SetText = [aSetter](TPersistent& aObject, const std::string& aText) {
    (static_cast<TClass&>(aObject).*aSetter)(aText);
  };
  return info;
}

template <class TClass, class TGetter>
TPropertyInfo ObjectProperty(std::string aName, TGetter aGetter) {
  TPropertyInfo info;
  info.Name = std::move(aName);
  info.Kind = TPropertyKind::pkObject;
  info.GetText = nullptr;
  info.GetObject = [aGetter](const TPersistent& aObject) -> TPersistent* {
    return (static_cast<const TClass&>(aObject).*aGetter)();
  };
  return info;
}

inline TPropertyInfo OtherProperty(std::string aName) {
  TPropertyInfo info;
  info.Name = std::move(aName);
  return info;
}

// A class's list: its base's, then aOwn.
std::vector<TPropertyInfo> InheritProperties(const std::vector<TPropertyInfo>& aBase,
                                             std::vector<TPropertyInfo> aOwn);

}  // namespace qm::ui
