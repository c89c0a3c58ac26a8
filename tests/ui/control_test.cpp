#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/component.h"
#include "ui/control.h"

namespace qm::ui {
namespace {

// Notes its own end, so that a test can see who freed whom and when.
class TNoted : public TControl {
 public:
  TNoted(TComponent* aOwner, const std::string& aName, std::vector<std::string>& aLog)
      : TControl(aOwner), fLog(&aLog) {
    Name = aName;
  }
  ~TNoted() override { fLog->push_back(Name); }

 private:
  std::vector<std::string>* fLog;
};

TEST(ComponentTest, AnOwnerFreesWhatItOwnsLastMadeFirstAndFindsItByName) {
  std::vector<std::string> freed;
  {
    TComponent form;
    auto* a = new TNoted(&form, "a", freed);
    auto* b = new TNoted(&form, "b", freed);
    new TNoted(&form, "c", freed);
    EXPECT_EQ(form.ComponentCount(), 3);
    EXPECT_EQ(form.FindComponent("b"), b);
    EXPECT_EQ(form.FindComponent("z"), nullptr);
    EXPECT_EQ(a->Owner(), &form);
    delete b;  // one that goes early leaves its owner's list
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(freed, std::vector<std::string>{"b"});
  }
  EXPECT_EQ(freed, (std::vector<std::string>{"b", "c", "a"}));
}

TEST(ControlTest, AlignedChildrenFollowTheirParentsSizeAndResizeEventsFire) {
  TControl frame;
  TControl top;
  TControl client;
  top.SetBounds(0, 0, 10, 30);
  top.SetAlign(TAlign::alTop);
  client.SetAlign(TAlign::alClient);
  top.SetParent(&frame);
  client.SetParent(&frame);
  int resizes = 0;
  client.OnResize = [&](TControl& aSender) {
    EXPECT_EQ(&aSender, &client);
    ++resizes;
  };

  frame.SetBounds(0, 0, 800, 600);
  EXPECT_EQ(top.Width(), 800);
  EXPECT_EQ(top.Height(), 30);
  EXPECT_EQ(client.Top(), 30);
  EXPECT_EQ(client.ClientWidth(), 800);
  EXPECT_EQ(client.ClientHeight(), 570);
  EXPECT_EQ(resizes, 1);

  frame.SetBounds(5, 5, 800, 600);  // moved, not resized
  EXPECT_EQ(resizes, 1);
  frame.SetBounds(0, 0, 20, 10);  // smaller than the top control: nothing negative
  EXPECT_EQ(client.Height(), 0);
  EXPECT_EQ(resizes, 2);

  client.SetParent(nullptr);
  EXPECT_EQ(frame.ControlCount(), 1);
}

}  // namespace
}  // namespace qm::ui
