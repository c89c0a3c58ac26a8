#pragma once

#include <functional>
#include <memory>
#include <string>

#include "translation/translations.h"
#include "ui/component.h"
#include "ui/string_list.h"

namespace qm::translation {

// Where a property path leads: the object and its text property, or a string list.
struct TPropertyTarget {
  ui::TPersistent* object = nullptr;
  const ui::TPropertyInfo* property = nullptr;
  ui::TStringList* strings = nullptr;
  bool found = false;
};

// Puts the texts of its owner (the translation root, a form) into a language. Its table's
// items are property paths ("ROOT.chkShadow.Caption") or free keys ("MANUAL.ViewDistance")
// that code looks up; its languages are display names ("English").
class TGUITranslator : public ui::TComponent {
 public:
  explicit TGUITranslator(ui::TComponent* aOwner);
  ~TGUITranslator() override;

  std::string ClassName() const override { return "TGUITranslator"; }
  const std::vector<ui::TPropertyInfo>& PublishedProperties() const override;

  ui::TComponent* TranslationRoot() const { return Owner(); }
  TTranslations& Translations() { return *fTranslations; }
  const TTranslations& Translations() const { return *fTranslations; }
  void SetTranslations(const TTranslations& aTranslations) { fTranslations->Assign(aTranslations); }

  const ui::TStringList& Languages() const { return fTranslations->Languages(); }
  void SetLanguages(const ui::TStringList& aLanguages) { fTranslations->SetLanguages(aLanguages); }
  const ui::TStringList& Items() const { return fTranslations->Items(); }
  void SetItems(const ui::TStringList& aItems) { fTranslations->SetItems(aItems); }

  const std::string& IDELanguage() const { return fIDELanguage; }
  void SetIDELanguage(const std::string& aLanguage) { fIDELanguage = aLanguage; }
  ui::TStringList& TranslatedProperties() { return fTranslatedProperties; }
  void SetTranslatedProperties(const ui::TStringList& aNames) {
    fTranslatedProperties.Assign(aNames);
  }
  const std::string& ActiveLanguage() const { return fActiveLanguage; }
  // Stores the language and translates the form into it.
  void SetActiveLanguage(const std::string& aLanguage);
  bool GlobalActiveLanguage = false;
  std::function<void(TGUITranslator& aSender)> OnTranslate;
  ui::TStringList& ExcludedClasses() { return fExcludedClasses; }
  ui::TStringList& ExcludedComponents() { return fExcludedComponents; }
  void SetExcludedComponents(const ui::TStringList& aNames) { fExcludedComponents.Assign(aNames); }
  bool IsGUIConnected = true;

  // The language in use: the process-wide one with GlobalActiveLanguage, else ActiveLanguage.
  std::string CurrentLanguage() const;

  // Adds an item for every translatable text of the form and stores its text as designed.
  void ScanGUIProperties();
  // Writes every item's text in the current language into the property its path names, then
  // raises OnTranslate (also when the table lacks the language).
  void TranslateGUI();
  // The text of a free item in the current language; empty when there is none.
  std::string GetTranslatetText(const std::string& aItemName) const;
  // The current language's text of the item whose design-language text is aIDETranslationText.
  std::string Translate(const std::string& aIDETranslationText) const;
  bool FindProperty(const std::string& aPropertyPath) const;
  bool IsTranslatedProperty(const std::string& aPropertyPath) const;
  TPropertyTarget ResolvePropertyPath(const std::string& aPropertyPath) const;
  void ApplyTranslation(const std::string& aPropertyPath, const std::string& aText);

  // While the form's stored properties are read, a new language is kept but not applied.
  void BeginLoading() { fLoading = true; }
  // After the form is read: from here on languages are applied.
  void Loaded();

 private:
  void ScanObject(ui::TPersistent& aObject, const std::string& aPath,
                  std::vector<const ui::TPersistent*>& aVisited);
  void StoreIDEText(const std::string& aItem, const std::string& aText);

  std::unique_ptr<TTranslations> fTranslations;
  std::string fIDELanguage;
  ui::TStringList fTranslatedProperties;
  std::string fActiveLanguage;
  ui::TStringList fExcludedClasses;
  ui::TStringList fExcludedComponents;
  bool fLoading = false;
};

// The process-wide language of the translators with GlobalActiveLanguage: setting it
// translates each of them into it.
const std::string& GlobalLanguage();
void SetGlobalLanguage(const std::string& aLanguage);

}  // namespace qm::translation
