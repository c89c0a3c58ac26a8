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

TEST(ControlTest, ChildrenThatBelongToTheirParentGoWithItAndLeaveItWhenFreedEarlier) {
  std::vector<std::string> freed;
  auto* frame = new TNoted(nullptr, "frame", freed);
  auto* first = new TNoted(nullptr, "first", freed);
  auto* second = new TNoted(nullptr, "second", freed);
  auto* third = new TNoted(nullptr, "third", freed);
  TNoted kept(nullptr, "kept", freed);  // a child that is not the parent's
  for (TNoted* child : {first, second, third}) {
    child->SetParent(frame);
    child->SetOwnedByParent(true);
  }
  kept.SetParent(frame);
  EXPECT_TRUE(first->OwnedByParent());
  EXPECT_FALSE(kept.OwnedByParent());

  delete second;
  EXPECT_EQ(frame->ControlCount(), 3);
  delete frame;
  // The frame's own end is noted first (its destructor body), then its children, the last
  // first; the child that is not its own stays and is free of it.
  EXPECT_EQ(freed, (std::vector<std::string>{"second", "frame", "third", "first"}));
  EXPECT_EQ(kept.Parent(), nullptr);
}

TEST(ControlTest, AlignmentGoesByKindTopBottomLeftRightThenClient) {
  TControl frame;
  frame.SetBounds(0, 0, 200, 100);
  // Added in an order unlike the order of alignment.
  TControl client;
  TControl right;
  TControl left;
  TControl bottom;
  TControl top;
  TControl secondTop;
  TControl unaligned;
  client.SetAlign(TAlign::alClient);
  right.SetBounds(0, 0, 30, 0);
  right.SetAlign(TAlign::alRight);
  left.SetBounds(0, 0, 20, 0);
  left.SetAlign(TAlign::alLeft);
  bottom.SetBounds(0, 0, 0, 10);
  bottom.SetAlign(TAlign::alBottom);
  top.SetBounds(0, 0, 0, 15);
  top.SetAlign(TAlign::alTop);
  secondTop.SetBounds(0, 0, 0, 5);
  secondTop.SetAlign(TAlign::alTop);
  unaligned.SetBounds(7, 8, 9, 10);
  for (TControl* child : {&client, &right, &left, &bottom, &top, &secondTop, &unaligned}) {
    child->SetParent(&frame);
  }

  struct TPlace {
    const char* name;
    const TControl* control;
    int left, top, width, height;
  };
  const TPlace places[] = {
      {"top", &top, 0, 0, 200, 15},
      {"second top", &secondTop, 0, 15, 200, 5},
      {"bottom", &bottom, 0, 90, 200, 10},
      {"left", &left, 0, 20, 20, 70},
      {"right", &right, 170, 20, 30, 70},
      {"client", &client, 20, 20, 150, 70},
      {"not aligned", &unaligned, 7, 8, 9, 10},
  };
  for (const TPlace& place : places) {
    SCOPED_TRACE(place.name);
    EXPECT_EQ(place.control->Left(), place.left);
    EXPECT_EQ(place.control->Top(), place.top);
    EXPECT_EQ(place.control->Width(), place.width);
    EXPECT_EQ(place.control->Height(), place.height);
  }

  // A new height of an aligned control moves the others along; leaving the parent frees its
  // place.
  top.SetBounds(0, 0, 200, 25);
  EXPECT_EQ(secondTop.Top(), 25);
  EXPECT_EQ(client.Top(), 30);
  EXPECT_EQ(client.Height(), 60);
  secondTop.SetParent(nullptr);
  EXPECT_EQ(client.Top(), 25);
  EXPECT_EQ(client.Height(), 65);
}

// Counts its moves and notes where in the form it is each time.
class TMoveCounter : public TControl {
 public:
  int moves = 0;
  int formLeft = 0;
  int formTop = 0;

 protected:
  void Moved() override {
    ++moves;
    formLeft = FormLeft();
    formTop = FormTop();
    TControl::Moved();
  }
};

TEST(ControlTest, ANewParentOrAParentsMoveIsAMoveOfTheChildren) {
  TControl form;
  TControl outer;
  TControl inner;
  TMoveCounter child;
  outer.SetBounds(10, 20, 100, 100);
  inner.SetBounds(5, 6, 50, 50);
  child.SetBounds(1, 2, 3, 4);
  inner.SetParent(&outer);
  const int before = child.moves;
  child.SetParent(&inner);
  EXPECT_EQ(child.moves, before + 1);
  outer.SetParent(&form);
  EXPECT_EQ(child.moves, before + 2);
  EXPECT_EQ(child.formLeft, 10 + 5 + 1);
  EXPECT_EQ(child.formTop, 20 + 6 + 2);
  outer.SetBounds(30, 40, 100, 100);
  EXPECT_EQ(child.formLeft, 30 + 5 + 1);
  EXPECT_EQ(child.formTop, 40 + 6 + 2);
}

}  // namespace
}  // namespace qm::ui
