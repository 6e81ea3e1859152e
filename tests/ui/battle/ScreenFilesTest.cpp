// The HUD, tab bar and panel files as the battle scene includes them: loaded with the shipped
// battle, every reference and button call in them finds its target.
#include <gtest/gtest.h>

#include "battle/GameController.h"
#include "battle/Hero.h"
#include "battle/ManageBoostGaugePanel.h"
#include "engine/ui/Button.h"
#include "ui/battle/BottomTapPanel.h"
#include "ui/battle/ContinuePanel.h"
#include "ui/battle/InGamePanel.h"
#include "ui/battle/ResultPanel.h"
#include "ui/battle/ScreensTestSupport.h"

using namespace game;

namespace {

// Loads the battle in the constructor, so a scene file that fails to load stops each case before
// its first check.
struct ScreenFiles : screens_test::ScreensFixture, ::testing::Test {
  ScreenFiles() { loadBattle(); }
};

}  // namespace

TEST_F(ScreenFiles, LoadTogetherWithEveryReferenceFilled) {
  // Passing true includes inactive objects; without it the result and offer panels, which start
  // hidden, would not be found.
  auto* hud = eng.findObjectOfType<InGamePanel>(true);
  auto* tabs = eng.findObjectOfType<BottomTapPanel>(true);
  auto* result = eng.findObjectOfType<ResultPanel>(true);
  auto* offer = eng.findObjectOfType<ContinuePanel>(true);
  auto* gauges = eng.findObjectOfType<ManageBoostGaugePanel>(true);
  // Must stop the case here, since everything below reads through these pointers.
  ASSERT_TRUE(hud && tabs && result && offer && gauges);

  for (auto* label : {hud->coinLabel.get(), hud->diamondLabel.get(), hud->rankingPointText.get(), hud->timeText.get()})
    EXPECT_NE(label, nullptr);
  EXPECT_TRUE(hud->prologueTemplate);
  // The HUD, tab bar and panels refer to one another. Comparing with the object found in the scene
  // shows that a reference leads to that very one, not merely that it is filled.
  EXPECT_EQ(hud->bottomTapPanel.get(), tabs);
  EXPECT_EQ(hud->gameController.get(), &the<GameController>());
  EXPECT_FALSE(hud->timerRoot->activeSelf()) << "the timer shows only in a challenge";

  for (auto* mark : {tabs->newmarkUpgrade.get(), tabs->newmarkCostume.get(), tabs->newMarkChallenge.get(),
                     tabs->newmarkMobBook.get(), tabs->newMarkTeam.get()})
    EXPECT_NE(mark, nullptr);
  // Names are compared here because a reference could be filled and still point at the wrong
  // button or label.
  EXPECT_EQ(tabs->bossButton->object().name(), "bossButton");
  EXPECT_EQ(tabs->challengeLevelText->object().parent()->name(), "levelBadge");

  EXPECT_EQ(offer->resultPanel.get(), result);
  EXPECT_EQ(result->bottomTapPanel.get(), tabs);
  ASSERT_TRUE(result->boostupSprite);
  EXPECT_EQ(result->boostupSprite->name(), "boost_btn");
  EXPECT_EQ(gauges->gauges.size(), 3u);
  for (std::size_t i = 0; i < gauges->gauges.size(); ++i) EXPECT_NE(gauges->gauges[i], nullptr) << "gauge " << i;

  // Panels wait hidden until something shows them.
  for (const char* name : {"ResultPanel", "ContinuePanel", "UpgradePanel", "CostumePanel", "TeamPanel", "MobBookPanel",
                           "OptionPanel", "ExitPanel", "BoostPanel"}) {
    engine::Object* panel = eng.findObject(std::string("Panels/") + name, true);
    ASSERT_NE(panel, nullptr) << name;
    // activeSelf reads the panel's own switch, so a hidden parent cannot make a panel that was
    // left on pass.
    EXPECT_FALSE(panel->activeSelf()) << name;
  }
}

TEST_F(ScreenFiles, EveryButtonIsNamedAndCallsSomething) {
  // The screens' own buttons: the HUD, the tab bar and the panels.
  std::vector<engine::Button*> buttons;
  // The alert sits directly under the Canvas, outside these three roots, so its buttons are not
  // gathered.
  for (engine::Object* screens : {&the<InGamePanel>().object(), &the<BottomTapPanel>().object(), &object("Canvas/Panels")})
    screens->getComponentsInChildren(buttons, true);
  // Guards the loop below, which would pass without checking anything if no buttons were found.
  ASSERT_GT(buttons.size(), 20u);
  for (auto* b : buttons) {
    const std::string& name = b->object().name();
    // "Button" alone has six letters, so the length test turns away an unnamed default while
    // "bossButton" passes. boostupImage is the one name allowed without the word.
    EXPECT_TRUE(name.size() > 6 && (name.find("Button") != std::string::npos || name == "boostupImage"))
        << b->object().path() << ": a button is named after the field or operation it serves";
    // A scene file can name a button properly and still leave its click unconnected; such a button
    // would look right and do nothing.
    EXPECT_GT(b->onClick().listenerCount(), 0u) << b->object().path() << " calls nothing";
  }
}
