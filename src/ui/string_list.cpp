/*
 * Stores strings in a vector, in the order given or, while fSorted is set, in the order Compare
 * defines. Find's binary search gives a sorted list both its lookups and its insertion points, so
 * the strings must stay in that order, which is why Put refuses a sorted list. CaseSensitive
 * changes the order, so it has to be set before SetSorted(true).
 */
#include "ui/string_list.h"

#include <algorithm>

#include "base/case_fold.h"

namespace qm::ui {

TStringList::TStringList(std::initializer_list<std::string> aStrings) : fStrings(aStrings) {}

const std::string& TStringList::operator[](int aIndex) const {
  if (aIndex < 0 || aIndex >= Count()) {
    throw EStringListError("List index out of bounds (" + std::to_string(aIndex) + ")");
  }
  return fStrings[static_cast<size_t>(aIndex)];
}

// The discarded indexing is the bounds check: it throws before anything changes.
void TStringList::Put(int aIndex, const std::string& aText) {
  (void)(*this)[aIndex];
  if (fSorted) {
    throw EStringListError("Operation not allowed on sorted list");
  }
  fStrings[static_cast<size_t>(aIndex)] = aText;
  Changed();
}

int TStringList::Compare(const std::string& a, const std::string& b) const {
  if (!CaseSensitive) {
    return CompareFoldedText(a, b);
  }
  const int c = a.compare(b);  // byte by byte, unsigned
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// When low and high cross, low is the match or the place to insert. With dupAccept the search goes
// on to the left after a match: for "b" in a, b, b, b, c it hits index 2 first and ends at 1.
bool TStringList::Find(const std::string& aText, int& aIndex) const {
  int low = 0;
  int high = Count() - 1;
  bool found = false;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int c = Compare(fStrings[static_cast<size_t>(middle)], aText);
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (c == 0) {
        found = true;
        // One match is enough here: low now exceeds high, which ends the loop at the match.
        if (Duplicates != TDuplicates::dupAccept) {
          low = middle;
        }
      }
    }
  }
  aIndex = low;
  return found;
}

int TStringList::IndexOf(const std::string& aText) const {
  if (fSorted) {
    int index = 0;
    return Find(aText, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i) {
    if (Compare(fStrings[static_cast<size_t>(i)], aText) == 0) {
      return i;
    }
  }
  return -1;
}

int TStringList::Add(const std::string& aText) {
  int index = Count();
  if (fSorted) {
    if (Find(aText, index)) {
      switch (Duplicates) {
        case TDuplicates::dupIgnore:
          return index;
        case TDuplicates::dupError:
          throw EStringListError("String list does not allow duplicates");
        case TDuplicates::dupAccept:
          break;
      }
    }
  }
  fStrings.insert(fStrings.begin() + index, aText);
  Changed();
  return index;
}

void TStringList::Delete(int aIndex) {
  (void)(*this)[aIndex];
  fStrings.erase(fStrings.begin() + aIndex);
  Changed();
}

void TStringList::Clear() {
  if (!fStrings.empty()) {
    fStrings.clear();
    Changed();
  }
}

void TStringList::Assign(const TStringList& aSource) {
  if (&aSource == this) {
    return;
  }
  fStrings.clear();
  for (const std::string& text : aSource.fStrings) {
    if (fSorted) {
      int index = 0;
      // Find comes first because the insertion below needs its index.
      if (Find(text, index) && Duplicates == TDuplicates::dupIgnore) {
        continue;
      }
      fStrings.insert(fStrings.begin() + index, text);
    } else {
      fStrings.push_back(text);
    }
  }
  Changed();
}

std::string TStringList::Text() const {
  std::string text;
  for (const std::string& line : fStrings) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// "a\r\n\nb" gives "a", "" and "b"; a line end at the very end adds no empty string, so what
// Text() returns splits into the same strings.
void TStringList::SetText(const std::string& aText) {
  TStringList lines;
  size_t start = 0;
  while (start < aText.size()) {
    size_t end = aText.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.fStrings.push_back(aText.substr(start));
      break;
    }
    lines.fStrings.push_back(aText.substr(start, end - start));
    start = end + (aText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  Assign(lines);
}

void TStringList::SetSorted(bool aSorted) {
  if (aSorted == fSorted) {
    return;
  }
  fSorted = aSorted;
  if (fSorted) {
    // Stable, so strings that compare equal keep their relative order.
    std::stable_sort(
        fStrings.begin(), fStrings.end(),
        [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
    Changed();
  }
}

void TStringList::Changed() {
  if (OnChange) {
    OnChange(*this);
  }
}

}  // namespace qm::ui
