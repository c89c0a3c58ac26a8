#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/persistent.h"

namespace qm::ui {

class TCollection;

// An item of a collection, known by an ID that stays with it while items come and go.
class TCollectionItem : public TPersistent {
 public:
  std::string ClassName() const override { return "TCollectionItem"; }
  int ID() const { return fID; }

 private:
  friend class TCollection;
  int fID = 0;
};

// An owning list of items; each new item gets the next ID.
class TCollection : public TPersistent {
 public:
  std::string ClassName() const override { return "TCollection"; }

  template <class TItem = TCollectionItem>
  TItem& Add() {
    auto item = std::make_unique<TItem>();
    TItem& added = *item;
    Attach(std::move(item));
    return added;
  }
  void Delete(int aIndex) { fItems.erase(fItems.begin() + aIndex); }
  int Count() const { return static_cast<int>(fItems.size()); }
  TCollectionItem& Items(int aIndex) const { return *fItems.at(static_cast<size_t>(aIndex)); }
  // The item with that ID, or nullptr.
  TCollectionItem* FindItemID(int aID) const {
    for (const auto& item : fItems) {
      if (item->fID == aID) {
        return item.get();
      }
    }
    return nullptr;
  }

 private:
  void Attach(std::unique_ptr<TCollectionItem> aItem) {
    aItem->fID = fNextID++;
    fItems.push_back(std::move(aItem));
  }

  std::vector<std::unique_ptr<TCollectionItem>> fItems;
  int fNextID = 0;
};

}  // namespace qm::ui
