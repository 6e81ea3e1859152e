#include "ui/battle/LeftTapPanel.h"

#include <gtest/gtest.h>

#include "ui/battle/ScreensTestSupport.h"

using namespace game;
using screens_test::ScreensFixture;

namespace {

// The strip of tab pictures, added to the shipped battle's canvas.
struct TabsFixture : ScreensFixture, ::testing::Test {
  engine::Object& strip = (loadBattle(), ui(*canvas, "LeftTapPanel"));
  LeftTapPanel& panel = strip.addComponent<LeftTapPanel>();
  std::vector<engine::Image*> tabs;

  TabsFixture() {
    for (int i = 0; i < 4; ++i) {
      tabs.push_back(&image(strip, "tab" + std::to_string(i)));
      panel.tabImages.add(tabs.back());
    }
    // The fixture assigns no sprites itself, so the plain looks the first test expects after this
    // frame come from the panel.
    frames(1);
  }
  // The sprite names of the tabs, in order; "-" for none.
  std::vector<std::string> looks() const {
    std::vector<std::string> out;
    for (auto* t : tabs) out.push_back(t->sprite() ? t->sprite()->name() : "-");
    return out;
  }
};

}  // namespace

TEST_F(TabsFixture, EveryTabStartsPlainAndASelectionSwapsTwoLooks) {
  using Looks = std::vector<std::string>;
  EXPECT_EQ(looks(), (Looks{"icon1b", "icon2b", "icon3b", "icon4b"}));
  struct Step {
    int select;
    Looks after;
  };
  // The steps build on each other: going from 2 to 0 must light icon1 and also turn icon3 back
  // into icon3b.
  const Step steps[] = {
      {2, {"icon1b", "icon2b", "icon3", "icon4b"}},  // the first selection only lights the new tab
      {0, {"icon1", "icon2b", "icon3b", "icon4b"}},
      {0, {"icon1", "icon2b", "icon3b", "icon4b"}},  // the selected tab again: nothing
      {3, {"icon1b", "icon2b", "icon3b", "icon4"}},
  };
  for (const Step& s : steps) {
    panel.SelectAction(s.select);
    EXPECT_EQ(panel.selectedIndex, s.select);
    EXPECT_EQ(looks(), s.after) << "after selecting " << s.select;
  }
}

TEST_F(TabsFixture, ReselectingDoesNotTouchALookChangedSinceItWasSelected) {
  panel.SelectAction(1);
  // The null sprite is a marker: if the second SelectAction(1) assigned the look again, it would
  // no longer be null.
  tabs[1]->setSprite(nullptr);
  panel.SelectAction(1);
  EXPECT_EQ(tabs[1]->sprite(), nullptr) << "selecting the selected tab does nothing at all";
}
