#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/exception.h"
#include "ui/persistent.h"

namespace qm::ui {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

// A string list raised for a duplicate that dupError refuses or an index out of range.
class EStringListError : public Exception {
 public:
  explicit EStringListError(const std::string& aMessage)
      : Exception("EStringListError", aMessage) {}
};

// An ordered list of strings. Sorted, it keeps its strings in order (compared without regard
// to the case of their letters, for all of Unicode, unless CaseSensitive), finds them by binary
// search and treats a string it holds already by Duplicates.
class TStringList : public TPersistent {
 public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> aStrings);

  std::string ClassName() const override { return "TStringList"; }

  int Count() const { return static_cast<int>(fStrings.size()); }
  const std::string& operator[](int aIndex) const;
  void Put(int aIndex, const std::string& aText);
  const std::vector<std::string>& Vector() const { return fStrings; }

  // Adds in sorted place (or at the end): the index of the new string, or, for a duplicate
  // that is ignored, of the one already there.
  int Add(const std::string& aText);
  void Delete(int aIndex);
  void Clear();
  int IndexOf(const std::string& aText) const;
  // Sorted lists only: whether aText is there; aIndex is its index or where it would go.
  bool Find(const std::string& aText, int& aIndex) const;
  // Takes another list's strings (but not its sorting settings).
  void Assign(const TStringList& aSource);

  // Every string followed by a line end ("\r\n"); setting it splits at CR LF, LF or CR.
  std::string Text() const;
  void SetText(const std::string& aText);

  bool Sorted() const { return fSorted; }
  void SetSorted(bool aSorted);
  TDuplicates Duplicates = TDuplicates::dupIgnore;
  bool CaseSensitive = false;
  std::function<void(TStringList& aSender)> OnChange;

  // -1, 0 or 1, as the list compares two strings.
  int Compare(const std::string& a, const std::string& b) const;

 private:
  void Changed();

  std::vector<std::string> fStrings;
  bool fSorted = false;
};

}  // namespace qm::ui
