// A real form translated from a stored table: the first time its windows are made, by the
// translator's hidden control, and again whenever the language changes.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/win32_windows.h"
#include "translation/gui_hooker.h"
#include "translation/value_stream.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"

namespace qm::translation {
namespace {

using qm::testing::WindowText;

// The stored form of a table with German as designed, English and French.
std::vector<std::uint8_t> StoredTable() {
  TTranslations table;
  for (const char* language : {"Deutsch", "English", "Français"}) {
    table.AddLanguage(language);
  }
  const struct {
    const char* item;
    const char* texts[3];
  } rows[] = {
      {"ROOT.Caption", {"Optionen", "Options", "Réglages"}},
      {"ROOT.lblTitle.Caption", {"Höhe [m]", "Height [m]", "Hauteur [m]"}},
      {"ROOT.cmdClose.Caption", {"Schliessen", "Close", "Terminer"}},
  };
  for (const auto& row : rows) {
    table.AddItem(row.item);
    int item = 0;
    table.FindItem(row.item, item);
    for (int language = 0; language < 3; ++language) {
      table.SetTranslations(language, item, row.texts[language]);
    }
  }
  TValueWriter writer;
  table.WriteStoredProperty(writer);
  return writer.Bytes();
}

TEST(TranslatorWindowTest, TheFormIsTranslatedWhenItsWindowsAreMadeAndWhenTheLanguageChanges) {
  ui::TForm form(nullptr, "TfrmTranslated");
  form.Name = "frmTranslated";  // paths reach owned components only through a named one
  form.SetCaption("Optionen");
  form.SetBounds(60, 60, 320, 120);
  auto* lblTitle = new ui::TLabel(&form);
  lblTitle->Name = "lblTitle";
  lblTitle->SetCaption("Höhe [m]");
  lblTitle->SetParent(&form);
  lblTitle->SetBounds(8, 8, 200, 20);
  auto* cmdClose = new ui::TButton(&form);
  cmdClose->Name = "cmdClose";
  cmdClose->SetCaption("Schliessen");
  cmdClose->SetParent(&form);
  cmdClose->SetBounds(8, 40, 90, 25);

  // As the form is read: the translator's settings, then its stored table.
  auto* translator = new TGUITranslator(&form);
  translator->Name = "guiTranslator";
  translator->BeginLoading();
  translator->SetIDELanguage("Deutsch");
  translator->SetActiveLanguage("English");
  const std::vector<std::uint8_t> stored = StoredTable();
  TValueReader reader(stored);
  translator->Translations().ReadStoredProperty(reader);
  int runs = 0;
  translator->OnTranslate = [&](TGUITranslator&) { ++runs; };
  translator->Loaded();
  ConnectGUI(*translator);
  EXPECT_EQ(form.Caption(), "Optionen") << "nothing is applied before the windows are made";
  EXPECT_EQ(runs, 0);

  form.Show();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(WindowText(static_cast<HWND>(form.Handle())), "Options");
  EXPECT_EQ(WindowText(*lblTitle), "Height [m]");
  EXPECT_EQ(WindowText(*cmdClose), "Close");

  translator->SetActiveLanguage("Français");
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(WindowText(static_cast<HWND>(form.Handle())), "Réglages");
  EXPECT_EQ(WindowText(*lblTitle), "Hauteur [m]");
  EXPECT_EQ(WindowText(*cmdClose), "Terminer");

  // Not connected: the hidden control goes, and a new window is no occasion to translate.
  translator->IsGUIConnected = false;
  ConnectGUI(*translator);
  for (int i = 0; i < translator->ComponentCount(); ++i) {
    EXPECT_EQ(dynamic_cast<TGUIHooker*>(translator->Components(i)), nullptr);
  }
}

}  // namespace
}  // namespace qm::translation
