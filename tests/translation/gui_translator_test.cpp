// The translator over a form of plain components: paths through owned components, object
// properties, collections and string lists, and the rules of what is scanned and applied.

#include "translation/gui_translator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/strings.h"
#include "ui/collection.h"

namespace qm::translation {
namespace {

using ui::TComponent;
using ui::TPropertyInfo;
using ui::TStringList;

// A control with a caption, a hint, a list of entries and an optional action.
class TTestControl : public TComponent {
 public:
  // The name is set along with the owner because the translator builds its paths from component
  // names, as in "ROOT.chkShadow.Caption".
  TTestControl(TComponent* aOwner, const std::string& aName, const std::string& aCaption)
      : TComponent(aOwner), fCaption(aCaption) {
    Name = aName;
  }
  std::string ClassName() const override { return "TTestControl"; }
  const std::vector<TPropertyInfo>& PublishedProperties() const override {
    using T = TTestControl;
    // The list is built on the first call and shared by all controls of the class, so its entries
    // hold member pointers and not the values of one control. "Enabled" is listed without
    // accessors, as a property that is there but is no text.
    static const std::vector<TPropertyInfo> properties = ui::InheritProperties(
        TComponent::PublishedProperties(),
        {ui::ObjectProperty<T>("Action", &T::GetAction),
         ui::TextProperty<T>("Caption", &T::Caption, &T::SetCaption),
         ui::TextProperty<T>("Hint", &T::Hint, &T::SetHint), ui::OtherProperty("Enabled"),
         ui::ObjectProperty<T>("Items", &T::GetItems)});
    return properties;
  }
  const std::string& Caption() const { return fCaption; }
  void SetCaption(const std::string& aCaption) { fCaption = aCaption; }
  const std::string& Hint() const { return fHint; }
  void SetHint(const std::string& aHint) { fHint = aHint; }
  ui::TPersistent* GetAction() const { return fAction; }
  // Null unless a test fills fItems; in the form below that is done for cboList alone, which is
  // why a scan lists "Items" for no other control.
  ui::TPersistent* GetItems() const { return fItems.get(); }

  // A plain pointer that the control does not own. A control with an action set is left out of a
  // scan.
  ui::TPersistent* fAction = nullptr;
  std::unique_ptr<TStringList> fItems;

 private:
  std::string fCaption;
  std::string fHint;
};

// Behaves as its base and differs in the class name alone, so that a rule on class names can
// exclude it while other controls stay.
class TTestSecret : public TTestControl {
 public:
  using TTestControl::TTestControl;
  std::string ClassName() const override { return "TTestSecret"; }
};

// A page control whose active page is one of the form's pages.
class TTestPageControl : public TComponent {
 public:
  TTestPageControl(TComponent* aOwner, const std::string& aName) : TComponent(aOwner) {
    Name = aName;
  }
  const std::vector<TPropertyInfo>& PublishedProperties() const override {
    static const std::vector<TPropertyInfo> properties = ui::InheritProperties(
        TComponent::PublishedProperties(),
        {ui::ObjectProperty<TTestPageControl>("ActivePage", &TTestPageControl::ActivePage)});
    return properties;
  }
  ui::TPersistent* ActivePage() const { return fActivePage; }
  // Not owned here: it points at a page that the form owns as well, which makes the page reachable
  // by two paths.
  TComponent* fActivePage = nullptr;
};

// A status bar with panels, a collection whose items carry a caption.
class TTestPanelItem : public ui::TCollectionItem {
 public:
  std::string ClassName() const override { return "TTestPanelItem"; }
  const std::vector<TPropertyInfo>& PublishedProperties() const override {
    // This list does not build on an inherited one, so the caption is the one property the
    // translator sees in a panel.
    static const std::vector<TPropertyInfo> properties = {ui::TextProperty<TTestPanelItem>(
        "Caption", &TTestPanelItem::Caption, &TTestPanelItem::SetCaption)};
    return properties;
  }
  const std::string& Caption() const { return fCaption; }
  void SetCaption(const std::string& aCaption) { fCaption = aCaption; }

 private:
  std::string fCaption;
};

// A legend: a persistent object (not a component) held by a property, with a title.
class TTestLegend : public ui::TPersistent {
 public:
  const std::vector<TPropertyInfo>& PublishedProperties() const override {
    static const std::vector<TPropertyInfo> properties = {
        ui::TextProperty<TTestLegend>("Title", &TTestLegend::Title, &TTestLegend::SetTitle)};
    return properties;
  }
  const std::string& Title() const { return fTitle; }
  void SetTitle(const std::string& aTitle) { fTitle = aTitle; }

 private:
  // Starts with a German text, so a scan finds something to store without any setup by the form.
  std::string fTitle = "Legende";
};

class TTestStatusBar : public TComponent {
 public:
  TTestStatusBar(TComponent* aOwner, const std::string& aName) : TComponent(aOwner) {
    Name = aName;
  }
  const std::vector<TPropertyInfo>& PublishedProperties() const override {
    using T = TTestStatusBar;
    static const std::vector<TPropertyInfo> properties = ui::InheritProperties(
        TComponent::PublishedProperties(), {ui::ObjectProperty<T>("Panels", &T::GetPanels),
                                            ui::ObjectProperty<T>("Legend", &T::GetLegend)});
    return properties;
  }
  ui::TPersistent* GetPanels() const { return &fPanels; }
  ui::TPersistent* GetLegend() const { return &fLegend; }
  // Panels and legend are mutable because the const getters hand out non-const pointers, through
  // which the translator writes.
  mutable ui::TCollection fPanels;
  mutable TTestLegend fLegend;
};

// The form: its caption, then the components it owns in the order they are made.
class TTestForm : public TTestControl {
 public:
  // Passes no owner, since the form is the root; its own texts stand directly under "ROOT", not
  // under "frmTest".
  TTestForm() : TTestControl(nullptr, "frmTest", "Optionen") {
    // The page control is made before its pages. The scan therefore meets the camera page first
    // through ActivePage and lists it under that path, while the light page keeps its own.
    pgOptions = new TTestPageControl(this, "pgOptions");
    tshCamera = new TTestControl(this, "tshCamera", "Kamera");
    tshLight = new TTestControl(this, "tshLight", "Licht");
    pgOptions->fActivePage = tshCamera;
    chkShadow = new TTestControl(this, "chkShadow", "Schatten");
    chkShadow->SetHint("Wirft Schatten");
    cboList = new TTestControl(this, "cboList", "");
    cboList->fItems = std::make_unique<TStringList>(TStringList{"Eins", "Zwei"});
    // A name of blanks counts as no name, so this control cannot be part of a path and is left out
    // of a scan.
    new TTestControl(this, "  ", "ohne Namen");
    new TTestControl(this, "lblArdyn", "ausgeschlossen");
    new TTestSecret(this, "lblSecret", "geheim");
    cmdAction = new TTestControl(this, "cmdAction", "aus der Aktion");
    // From here on the control has an action, which is what keeps its caption out of the table.
    cmdAction->fAction = &fAction;
    sbStatus = new TTestStatusBar(this, "sbStatus");
    // The two panels get the IDs 0 and 1, the numbers that stand in paths such as
    // "ROOT.sbStatus.Panels.1.Caption".
    sbStatus->fPanels.Add<TTestPanelItem>().SetCaption("Bereit");
    sbStatus->fPanels.Add<TTestPanelItem>().SetCaption("Zeile");
    // The translator is owned by the form it translates, so it meets itself among the components
    // during a scan and has to skip itself.
    translator = new TGUITranslator(this);
    translator->Name = "guiTranslator";
    // The design language names the column in which a scan stores the texts found on the form.
    translator->SetIDELanguage("Deutsch");
    translator->ExcludedComponents().Add("lblArdyn");
    translator->ExcludedClasses().Add("TTestSecret");
  }

  TTestPageControl* pgOptions;
  TTestControl* tshCamera;
  TTestControl* tshLight;
  TTestControl* chkShadow;
  TTestControl* cboList;
  TTestControl* cmdAction;
  TTestStatusBar* sbStatus;
  TGUITranslator* translator;

 private:
  ui::TPersistent fAction;
};

std::vector<std::string> ItemsOf(const TTranslations& aTable) {
  return aTable.Items().Vector();
}

std::string Text(const TTranslations& aTable, const std::string& aLanguage,
                 const std::string& aItem) {
  return aTable.LookupTranslation(aLanguage, aItem);
}

// A table with German as designed and English, for the form above.
void FillTable(TTranslations& aTable) {
  // Both languages are added, but texts are set for English alone; every German cell starts empty.
  // Tests that need a German text put it in themselves.
  aTable.AddLanguage("Deutsch");
  aTable.AddLanguage("English");
  const std::vector<std::pair<std::string, std::string>> english = {
      {"ROOT.Caption", "Options"},
      {"ROOT.chkShadow.Caption", "Shadow"},
      {"ROOT.chkShadow.Hint", ""},
      {"ROOT.cboList.Items", "One\r\nTwo\r\nThree\r\n"},
      {"ROOT.pgOptions.ActivePage.Caption", "Active page"},
      {"ROOT.tshCamera.Caption", "Camera"},
      {"ROOT.tshLight.Caption", "Light"},
      {"ROOT.sbStatus.Panels.1.Caption", "Line"},
      {"ROOT.sbStatus.Legend.Title", "Legend"},
      {"ROOT.lblMissing.Caption", "nowhere"},
      {"MANUAL.ViewDistance", "Distance [m]"},
      {"ROOT.Tag", "not a text"},
  };
  int language = 0;
  aTable.FindLanguage("English", language);
  for (const auto& [item, text] : english) {
    // Items are kept sorted, so each insertion can move the ones before it. The index is therefore
    // looked up right after adding and used at once; the language index stays valid because no
    // language is added in the loop.
    aTable.AddItem(item);
    int index = 0;
    aTable.FindItem(item, index);
    aTable.SetTranslations(language, index, text);
  }
}

TEST(GUITranslatorTest, AScanListsEveryTranslatableTextUnderTheFirstPathThatReachesIt) {
  TTestForm form;
  TTranslations& table = form.translator->Translations();
  // The design language has to be in the table before the scan, or the texts found would have no
  // column to go to.
  table.AddLanguage("Deutsch");
  form.translator->ScanGUIProperties();
  // Skipped: the nameless control, the excluded component and class, the control with an
  // action, the translator itself; the camera page only under the page control's path.
  EXPECT_EQ(ItemsOf(table),
            (std::vector<std::string>{
                "ROOT.Caption", "ROOT.cboList.Caption", "ROOT.cboList.Hint", "ROOT.cboList.Items",
                "ROOT.chkShadow.Caption", "ROOT.chkShadow.Hint", "ROOT.Hint",
                "ROOT.pgOptions.ActivePage.Caption", "ROOT.pgOptions.ActivePage.Hint",
                "ROOT.sbStatus.Legend.Title", "ROOT.sbStatus.Panels.0.Caption",
                "ROOT.sbStatus.Panels.1.Caption", "ROOT.tshLight.Caption", "ROOT.tshLight.Hint"}));
  EXPECT_EQ(Text(table, "Deutsch", "ROOT.Caption"), "Optionen");
  EXPECT_EQ(Text(table, "Deutsch", "ROOT.pgOptions.ActivePage.Caption"), "Kamera");
  EXPECT_EQ(Text(table, "Deutsch", "ROOT.chkShadow.Hint"), "Wirft Schatten");
  // A string list is stored as one text with a line end after every entry, the last one included.
  EXPECT_EQ(Text(table, "Deutsch", "ROOT.cboList.Items"), "Eins\r\nZwei\r\n");
  EXPECT_EQ(Text(table, "Deutsch", "ROOT.sbStatus.Panels.1.Caption"), "Zeile");

  // A second scan adds nothing and takes the texts as they are now.
  form.chkShadow->SetCaption("Schattenwurf");
  form.translator->ScanGUIProperties();
  // Still 14, the number of paths listed above: a path that is already in the table is not added
  // again.
  EXPECT_EQ(table.ItemCount(), 14);
  EXPECT_EQ(Text(table, "Deutsch", "ROOT.chkShadow.Caption"), "Schattenwurf");

  // Without the design language in the table, a scan lists the items but stores no text.
  TTestForm other;
  other.translator->ScanGUIProperties();
  EXPECT_EQ(other.translator->Translations().ItemCount(), 14);
  // The scan does not add the design language by itself.
  EXPECT_EQ(other.translator->Translations().LanguageCount(), 0);
}

TEST(GUITranslatorTest, TheActiveLanguageWritesEveryPathThatResolvesAndThenRaisesOnTranslate) {
  TTestForm form;
  FillTable(form.translator->Translations());
  std::vector<std::string> captionsSeen;
  // The handler looks up a text that belongs to no component. Getting "Distance [m]" shows that
  // the new language is already in force when the handler runs.
  form.translator->OnTranslate = [&](TGUITranslator& aSender) {
    captionsSeen.push_back(aSender.GetTranslatetText("MANUAL.ViewDistance"));
  };
  form.translator->SetActiveLanguage("English");
  EXPECT_EQ(form.Caption(), "Options");
  EXPECT_EQ(form.chkShadow->Caption(), "Shadow");
  EXPECT_EQ(form.chkShadow->Hint(), "") << "an empty text is applied as empty";
  // The two designed entries are replaced by three, so the list is set as a whole and not line by
  // line; the final line end makes no fourth, empty entry.
  EXPECT_EQ(form.cboList->fItems->Vector(), (std::vector<std::string>{"One", "Two", "Three"}));
  // The page control's path comes first in the order and the page's own path overwrites it.
  EXPECT_EQ(form.tshCamera->Caption(), "Camera");
  EXPECT_EQ(form.tshLight->Caption(), "Light");
  EXPECT_EQ(dynamic_cast<TTestPanelItem&>(form.sbStatus->fPanels.Items(1)).Caption(), "Line");
  EXPECT_EQ(form.sbStatus->fLegend.Title(), "Legend");
  EXPECT_EQ(captionsSeen, std::vector<std::string>{"Distance [m]"});

  // A language the table lacks changes nothing, looks up nothing, and still tells.
  form.translator->SetActiveLanguage("Klingon");
  // The caption keeps the English of the previous run, while the handler's lookup in the unknown
  // language adds an empty string to captionsSeen.
  EXPECT_EQ(form.Caption(), "Options");
  EXPECT_EQ(captionsSeen, (std::vector<std::string>{"Distance [m]", ""}));

  // Back to the design language: its column is empty but for what was never scanned.
  form.translator->SetActiveLanguage("deutsch");
  // The name is matched without regard to case. FillTable left the German cells empty and no scan
  // has run here, so the empty cell overwrites "Options".
  EXPECT_EQ(form.Caption(), "");
}

TEST(GUITranslatorTest, WhileTheFormIsReadANewLanguageWaitsForTheNextRun) {
  TTestForm form;
  FillTable(form.translator->Translations());
  int runs = 0;
  form.translator->OnTranslate = [&](TGUITranslator&) { ++runs; };
  // Between BeginLoading and Loaded a change of language is remembered but neither written to the
  // form nor reported to the handler.
  form.translator->BeginLoading();
  form.translator->SetActiveLanguage("English");
  EXPECT_EQ(form.Caption(), "Optionen");
  EXPECT_EQ(runs, 0);
  form.translator->Loaded();
  form.translator->TranslateGUI();
  EXPECT_EQ(form.Caption(), "Options");
  // One run for Loaded and TranslateGUI together, so the language chosen during loading is not
  // applied twice.
  EXPECT_EQ(runs, 1);
}

TEST(GUITranslatorTest, TheProcessWideLanguageTranslatesTheTranslatorsThatFollowIt) {
  TTestForm following;
  TTestForm own;
  FillTable(following.translator->Translations());
  FillTable(own.translator->Translations());
  // Without this flag a translator keeps to its own language; the second form leaves it unset to
  // show that.
  following.translator->GlobalActiveLanguage = true;
  int runs = 0;
  following.translator->OnTranslate = [&](TGUITranslator&) { ++runs; };

  // None set yet: nothing to translate into, but the handler runs.
  following.translator->TranslateGUI();
  // This relies on no process-wide language being set when the test begins.
  EXPECT_EQ(following.Caption(), "Optionen");
  EXPECT_EQ(runs, 1);

  SetGlobalLanguage("English");
  // Setting the process-wide language is enough: the form changes without a call to its
  // translator.
  EXPECT_EQ(following.Caption(), "Options");
  EXPECT_EQ(own.Caption(), "Optionen") << "a translator with its own language stays";
  EXPECT_EQ(following.translator->CurrentLanguage(), "English");
  // The language outlives this test because it belongs to the process, so it is cleared for the
  // tests that run later.
  SetGlobalLanguage("");
  EXPECT_EQ(GlobalLanguage(), "");
}

TEST(GUITranslatorTest, CollectionItemsAreFoundByIDOrByATextOfTheirPath) {
  TTestForm form;
  TTranslations& table = form.translator->Translations();
  FillTable(table);
  // The panel with ID 1 is made anew (ID 2), still reading "Zeile": the text finds it.
  form.sbStatus->fPanels.Delete(1);
  // IDs are not used again, so the path ending in "Panels.1.Caption" no longer finds its panel by
  // number.
  auto& remade = form.sbStatus->fPanels.Add<TTestPanelItem>();
  remade.SetCaption("Zeile");
  int deutsch = 0;
  int item = 0;
  table.FindLanguage("Deutsch", deutsch);
  table.FindItem("ROOT.sbStatus.Panels.1.Caption", item);
  // The German cell of the path must hold the panel's present caption. That is the link: no panel
  // has ID 1, but one reads "Zeile", so the English "Line" goes to it.
  table.SetTranslations(deutsch, item, "Zeile");
  form.translator->SetActiveLanguage("English");
  EXPECT_EQ(remade.Caption(), "Line");

  // A segment that is not a number ends the run with the conversion error.
  table.AddItem("ROOT.sbStatus.Panels.first.Caption");
  // "first" cannot be turned into an ID. Unlike a number without a panel, which is passed over,
  // this raises and reaches the caller.
  EXPECT_THROW(form.translator->SetActiveLanguage("English"), EConvertError);
}

TEST(GUITranslatorTest, PathsResolveOnlyToTextsAndStringLists) {
  TTestForm form;
  FillTable(form.translator->Translations());
  struct TCase {
    const char* path;
    bool found;
  };
  // The cases that fail stop for different reasons: the path ends at a component, the property is
  // no text, the name or the ID is unknown, or the path does not begin at the root. Case and
  // blanks around the dots do not matter, as the second case shows.
  const TCase cases[] = {
      {"ROOT.Caption", true},
      {"root . chkShadow . Caption", true},
      {"ROOT.chkShadow.Hint", true},
      {"ROOT.cboList.Items", true},
      {"ROOT.pgOptions.ActivePage.Caption", true},
      {"ROOT.sbStatus.Panels.0.Caption", true},
      {"ROOT.sbStatus.Legend.Title", true},
      {"ROOT.chkShadow", false},
      {"ROOT.chkShadow.Enabled", false},
      {"ROOT.Tag", false},
      {"ROOT.lblMissing.Caption", false},
      {"ROOT.sbStatus.Panels.7.Caption", false},
      {"MANUAL.ViewDistance", false},
      {"", false},
      {"ROOT", false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(form.translator->FindProperty(c.path), c.found) << c.path;
  }
  const TPropertyTarget list = form.translator->ResolvePropertyPath("ROOT.cboList.Items");
  // The target refers to the control's own list and not to a copy, so writing through it changes
  // the control.
  EXPECT_EQ(list.strings, form.cboList->fItems.get());
}

TEST(GUITranslatorTest, TranslatedPropertiesAndTexts) {
  TTestForm form;
  FillTable(form.translator->Translations());
  TGUITranslator& translator = *form.translator;
  // The question is put to the text of the path alone and not to the form: "Panels.3" is accepted
  // although the status bar has two panels, and so is a bare "Title".
  EXPECT_TRUE(translator.IsTranslatedProperty("ROOT.chkShadow.Caption"));
  EXPECT_TRUE(translator.IsTranslatedProperty("ROOT.chkShadow.caption"));
  EXPECT_FALSE(translator.IsTranslatedProperty("ROOT.chkShadow.Tag"));
  EXPECT_TRUE(translator.IsTranslatedProperty("ROOT.sbStatus.Panels.3"));
  EXPECT_TRUE(translator.IsTranslatedProperty("Title"));
  // The list of property names can be extended at run time; the same path that was refused above
  // is now accepted.
  translator.TranslatedProperties().Add("Tag");
  EXPECT_TRUE(translator.IsTranslatedProperty("ROOT.chkShadow.Tag"));

  TTranslations& table = translator.Translations();
  int deutsch = 0;
  int item = 0;
  table.FindLanguage("Deutsch", deutsch);
  table.FindItem("ROOT.chkShadow.Caption", item);
  // Translate searches the column of the design language, which FillTable leaves empty, so the
  // German text is entered first.
  table.SetTranslations(deutsch, item, "Schatten");
  translator.SetActiveLanguage("English");
  EXPECT_EQ(translator.Translate("SCHATTEN"), "Shadow");
  // "Licht" is the caption of a control, but it is in no German cell. The search is in the table
  // and not on the form, so the error text comes back.
  EXPECT_EQ(translator.Translate("Licht"), "ERROR : No translation found for 'Licht' (Deutsch)");
  EXPECT_EQ(translator.GetTranslatetText("MANUAL.ViewDistance"), "Distance [m]");
  // An unknown item gives an empty string here, where Translate would give an error text.
  EXPECT_EQ(translator.GetTranslatetText("MANUAL.Nothing"), "");
}

}  // namespace
}  // namespace qm::translation
