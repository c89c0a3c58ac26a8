/*
 * Collects the translatable texts of a component tree under dotted paths and writes translations
 * back along the same paths. ScanGUIProperties walks the tree from the root, adds a path such as
 * "ROOT.Button1.Caption" to the translations for each text and stores the present text under the
 * IDE language. TranslateGUI goes the other way: it resolves each stored path to a live property
 * and sets the text of the current language. Translators register themselves in a shared list,
 * through which SetGlobalLanguage reaches those that follow the global language.
 */
#include "translation/gui_translator.h"

#include <algorithm>
#include <vector>

#include "base/strings.h"
#include "ui/collection.h"

namespace qm::translation {

namespace {

struct TGlobalState {
  std::vector<TGUITranslator*> translators;
  std::string language;
};

// The state is built on first use, so it exists before the first translator's constructor adds
// itself.
TGlobalState& Global() {
  static TGlobalState state;
  return state;
}

// Names in these lists match in any case, and a name added twice is kept once.
void MakeNameList(ui::TStringList& aList) {
  aList.SetSorted(true);
  aList.Duplicates = ui::TDuplicates::dupIgnore;
  aList.CaseSensitive = false;
}

std::vector<std::string> SplitPath(const std::string& aPath) {
  std::vector<std::string> segments;
  size_t start = 0;
  for (;;) {
    const size_t dot = aPath.find('.', start);
    // Spaces around a segment are dropped. Without a further dot the rest of the path is taken, so
    // even an empty path yields one, empty, segment.
    segments.push_back(Trim(aPath.substr(start, dot == std::string::npos ? dot : dot - start)));
    if (dot == std::string::npos) {
      return segments;
    }
    start = dot + 1;
  }
}

bool IsWholeNumber(const std::string& aText) {
  try {
    StrToInt64(aText);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

}  // namespace

const std::string& GlobalLanguage() {
  return Global().language;
}

void SetGlobalLanguage(const std::string& aLanguage) {
  // Stored before the run, because CurrentLanguage reads it for each translator that follows the
  // global language.
  Global().language = aLanguage;
  // A copy: a translation run may make or free translators.
  const std::vector<TGUITranslator*> translators = Global().translators;
  for (TGUITranslator* translator : translators) {
    if (translator->GlobalActiveLanguage) {
      translator->TranslateGUI();
    }
  }
}

TGUITranslator::TGUITranslator(ui::TComponent* aOwner)
    : ui::TComponent(aOwner), fTranslations(std::make_unique<TTranslations>()) {
  for (ui::TStringList* list : {&fTranslatedProperties, &fExcludedClasses, &fExcludedComponents}) {
    MakeNameList(*list);
  }
  for (const char* name : {"Caption", "Title", "Hint", "Items"}) {
    fTranslatedProperties.Add(name);
  }
  Global().translators.push_back(this);
}

// Leaves the shared list, or SetGlobalLanguage would later call a translator that no longer
// exists.
TGUITranslator::~TGUITranslator() {
  auto& translators = Global().translators;
  translators.erase(std::remove(translators.begin(), translators.end(), this), translators.end());
}

const std::vector<ui::TPropertyInfo>& TGUITranslator::PublishedProperties() const {
  using T = TGUITranslator;
  auto list = [](const char* aName, auto aGetter) {
    ui::TPropertyInfo info;
    info.Name = aName;
    info.Kind = ui::TPropertyKind::pkObject;
    // Hands out the address of the translator's own list. That is why the getters below spell out
    // a reference as their return type: a lambda without it would return a copy.
    info.GetObject = [aGetter](const ui::TPersistent& aObject) -> ui::TPersistent* {
      return const_cast<ui::TStringList*>(&aGetter(static_cast<const T&>(aObject)));
    };
    return info;
  };
  static const std::vector<ui::TPropertyInfo> properties = ui::InheritProperties(
      TComponent::PublishedProperties(),
      {list("Languages", [](const T& t) -> const ui::TStringList& { return t.Languages(); }),
       list("Items", [](const T& t) -> const ui::TStringList& { return t.Items(); }),
       ui::TextProperty<T>("IDELanguage", &T::IDELanguage, &T::SetIDELanguage),
       list("TranslatedProperties",
            [](const T& t) -> const ui::TStringList& { return t.fTranslatedProperties; }),
       ui::TextProperty<T>("ActiveLanguage", &T::ActiveLanguage, &T::SetActiveLanguage),
       ui::OtherProperty("GlobalActiveLanguage"), ui::OtherProperty("OnTranslate"),
       list("ExcludedClasses",
            [](const T& t) -> const ui::TStringList& { return t.fExcludedClasses; }),
       list("ExcludedComponents",
            [](const T& t) -> const ui::TStringList& { return t.fExcludedComponents; }),
       ui::OtherProperty("IsGUIConnected")});
  return properties;
}

// Translates at once. While GlobalActiveLanguage is set, the new language is only remembered, and
// the run still uses the global one.
void TGUITranslator::SetActiveLanguage(const std::string& aLanguage) {
  fActiveLanguage = aLanguage;
  TranslateGUI();
}

std::string TGUITranslator::CurrentLanguage() const {
  return GlobalActiveLanguage ? Global().language : fActiveLanguage;
}

// Only lifts the block on TranslateGUI; it starts no translation itself.
void TGUITranslator::Loaded() {
  fLoading = false;
}

void TGUITranslator::ScanGUIProperties() {
  std::vector<const ui::TPersistent*> visited;
  if (TranslationRoot() != nullptr) {
    ScanObject(*TranslationRoot(), "ROOT", visited);
  }
}

void TGUITranslator::ScanObject(ui::TPersistent& aObject, const std::string& aPath,
                                std::vector<const ui::TPersistent*>& aVisited) {
  // The visited list ends cycles between objects and gives an object reached twice only its first
  // path. Translators are skipped because they publish an "Items" list themselves, and that name
  // is among the translated ones by default.
  if (dynamic_cast<TGUITranslator*>(&aObject) != nullptr ||
      std::find(aVisited.begin(), aVisited.end(), &aObject) != aVisited.end() ||
      fExcludedClasses.IndexOf(aObject.ClassName()) >= 0) {
    return;
  }
  auto* component = dynamic_cast<ui::TComponent*>(&aObject);
  // A component without a name cannot be addressed by a path. Returning here also leaves out what
  // it owns and holds.
  if (component != nullptr &&
      (Trim(component->Name).empty() || fExcludedComponents.IndexOf(component->Name) >= 0)) {
    return;
  }
  // A control linked to an action takes its texts from the action.
  if (const ui::TPropertyInfo* action = aObject.FindProperty("Action");
      action != nullptr && action->Kind == ui::TPropertyKind::pkObject &&
      action->GetObject(aObject) != nullptr) {
    return;
  }
  aVisited.push_back(&aObject);
  // Owned components come before properties, so one that is also held by a property of this object
  // is recorded under its owner's path.
  if (component != nullptr) {
    for (int i = 0; i < component->ComponentCount(); ++i) {
      ui::TComponent* owned = component->Components(i);
      ScanObject(*owned, aPath + "." + owned->Name, aVisited);
    }
  }
  for (const ui::TPropertyInfo& property : aObject.PublishedProperties()) {
    const std::string path = aPath + "." + property.Name;
    const bool translated = fTranslatedProperties.IndexOf(property.Name) >= 0;
    if (property.Kind == ui::TPropertyKind::pkText) {
      if (translated) {
        // The item must be added first, since StoreIDEText stores nothing for a path it cannot
        // find.
        fTranslations->AddItem(path);
        StoreIDEText(path, property.GetText(aObject));
      }
    } else if (property.Kind == ui::TPropertyKind::pkObject) {
      ui::TPersistent* held = property.GetObject(aObject);
      if (held == nullptr) {
        continue;
      }
      if (auto* collection = dynamic_cast<ui::TCollection*>(held)) {
        for (int i = 0; i < collection->Count(); ++i) {
          ui::TCollectionItem& item = collection->Items(i);
          // The path carries the item's ID and not its index, so it still fits after the items are
          // reordered: the item with ID 3 gives "ROOT.Grid1.Columns.3".
          ScanObject(item, path + "." + std::to_string(item.ID()), aVisited);
        }
      } else if (auto* strings = dynamic_cast<ui::TStringList*>(held)) {
        if (translated) {
          fTranslations->AddItem(path);
          StoreIDEText(path, strings->Text());
        }
      } else {
        // Held objects are entered whatever the property is called; the list of translated names
        // is applied to the texts inside.
        ScanObject(*held, path, aVisited);
      }
    }
  }
}

// Replaces the IDE language's text of the item; when the language or the item is unknown, nothing
// changes.
void TGUITranslator::StoreIDEText(const std::string& aItem, const std::string& aText) {
  int language = 0;
  int item = 0;
  if (fTranslations->FindLanguage(fIDELanguage, language) && fTranslations->FindItem(aItem, item)) {
    fTranslations->SetTranslations(language, item, aText);
  }
}

TPropertyTarget TGUITranslator::ResolvePropertyPath(const std::string& aPropertyPath) const {
  TPropertyTarget target;
  const std::vector<std::string> segments = SplitPath(aPropertyPath);
  if (segments.empty() || !SameText(segments.front(), "ROOT")) {
    return target;
  }
  ui::TPersistent* current = TranslationRoot();
  for (size_t i = 1; i < segments.size() && current != nullptr && !target.found; ++i) {
    const std::string& segment = segments[i];
    const bool last = i + 1 == segments.size();
    // A property wins over an owned component of the same name. In "ROOT.Button1.Caption", Button1
    // is no property of the root and is found as its component; Caption is then a text property in
    // last place, which makes the target found.
    if (const ui::TPropertyInfo* property = current->FindProperty(segment)) {
      if (property->Kind == ui::TPropertyKind::pkText) {
        target.object = current;
        target.property = property;
        target.found = last;
      } else if (property->Kind == ui::TPropertyKind::pkObject) {
        // A property that holds nothing makes current null, which ends the loop with the target
        // not found.
        current = property->GetObject(*current);
        if (auto* strings = dynamic_cast<ui::TStringList*>(current); strings != nullptr && last) {
          target.object = current;
          target.property = nullptr;
          target.strings = strings;
          target.found = true;
        }
      }
      continue;
    }
    if (auto* component = dynamic_cast<ui::TComponent*>(current);
        component != nullptr && !Trim(component->Name).empty()) {
      current = component->FindComponent(segment);
      continue;
    }
    if (auto* collection = dynamic_cast<ui::TCollection*>(current)) {
      // Not a number: the conversion error ends the run.
      const std::int64_t id = StrToInt64(segment);
      // IDs are of type int; without the range test 4294967299 could be narrowed to 3 and pick a
      // wrong item.
      ui::TPersistent* item = id >= INT32_MIN && id <= INT32_MAX
                                  ? collection->FindItemID(static_cast<int>(id))
                                  : nullptr;
      // Applies only when the property follows the ID directly: in "ROOT.Grid1.Columns.7.Title"
      // the ID is at i = 3 of 5 segments.
      if (item == nullptr && i + 2 == segments.size()) {
        // An item that has been made again under a new ID: the first whose text is one of
        // this path's texts.
        for (int k = 0; k < collection->Count() && item == nullptr; ++k) {
          ui::TCollectionItem& candidate = collection->Items(k);
          const ui::TPropertyInfo* property = candidate.FindProperty(segments[i + 1]);
          int language = 0;
          if (property != nullptr && property->Kind == ui::TPropertyKind::pkText &&
              fTranslations->FindTranslation(aPropertyPath, property->GetText(candidate),
                                             language)) {
            item = &candidate;
          }
        }
      }
      current = item;
    }
  }
  return target;
}

void TGUITranslator::ApplyTranslation(const std::string& aPropertyPath, const std::string& aText) {
  const TPropertyTarget target = ResolvePropertyPath(aPropertyPath);
  // Components may have gone since the scan, so a path that leads nowhere is passed over.
  if (!target.found) {
    return;
  }
  if (target.strings != nullptr) {
    target.strings->SetText(aText);
  } else {
    target.property->SetText(*target.object, aText);
  }
}

void TGUITranslator::TranslateGUI() {
  // While loading, neither the texts nor OnTranslate are touched.
  if (fLoading) {
    return;
  }
  int language = 0;
  if (fTranslations->FindLanguage(CurrentLanguage(), language)) {
    for (int item = 0; item < fTranslations->ItemCount(); ++item) {
      ApplyTranslation(fTranslations->Items()[item],
                       fTranslations->GetTranslations(language, item));
    }
  }
  // Runs after the texts are set, so a handler can adjust them, and also when the current language
  // is not in the table.
  if (OnTranslate) {
    OnTranslate(*this);
  }
}

std::string TGUITranslator::GetTranslatetText(const std::string& aItemName) const {
  return fTranslations->LookupTranslation(CurrentLanguage(), aItemName);
}

// Looks up by the text in the IDE language, where GetTranslatetText looks up by the item's path.
std::string TGUITranslator::Translate(const std::string& aIDETranslationText) const {
  return fTranslations->Translate(fIDELanguage, aIDETranslationText, CurrentLanguage());
}

bool TGUITranslator::FindProperty(const std::string& aPropertyPath) const {
  return ResolvePropertyPath(aPropertyPath).found;
}

// Judges by the last segment alone, without checking that the path exists as FindProperty does. A
// number counts as an item's ID, so "ROOT.Grid1.Columns.3" is accepted.
bool TGUITranslator::IsTranslatedProperty(const std::string& aPropertyPath) const {
  const size_t dot = aPropertyPath.rfind('.');
  const std::string last = dot == std::string::npos ? aPropertyPath : aPropertyPath.substr(dot + 1);
  return IsWholeNumber(last) || fTranslatedProperties.IndexOf(last) >= 0;
}

}  // namespace qm::translation
