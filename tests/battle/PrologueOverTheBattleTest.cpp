// The prologue as the first run shows it over the shipped battle: it lies over the tab bar, which
// it dims like the rest, and its NEXT button sits clear above every tab.
#include <algorithm>

#include "BattleFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shell/ProloguePanel.h"

namespace {

class PrologueOverTheBattle : public battletest::BattleFixture {};

float topOf(const engine::Object& o) {
  const engine::Rect r = o.getComponent<engine::RectTransform>()->canvasRect();
  return r.y + r.h;
}

}  // namespace

TEST_F(PrologueOverTheBattle, TheStoryCoversTheTabBarAndItsButtonSitsAboveIt) {
  BuildBattle(1);
  // Made as the HUD makes it on a first run.
  engine::Object* tmpl = hud->prologueTemplate.get();
  ASSERT_NE(tmpl, nullptr);
  eng->instantiate(*tmpl, &hud->object()).setActive(true);
  Frames(1);
  auto* prologue = eng->findObjectOfType<game::ProloguePanel>(true);
  ASSERT_NE(prologue, nullptr);
  engine::Object& story = prologue->object();
  ASSERT_EQ(story.parent(), tabBar->parent()) << "among the canvas's own children";
  EXPECT_GT(story.siblingIndex(), tabBar->siblingIndex()) << "drawn after the tab bar, so over it";

  engine::Object* dim = story.find("dim");
  ASSERT_NE(dim, nullptr);
  const engine::Rect dimRect = dim->getComponent<engine::RectTransform>()->canvasRect();
  const engine::Rect barRect = tabBar->getComponent<engine::RectTransform>()->canvasRect();
  EXPECT_LE(dimRect.y, barRect.y);
  EXPECT_GE(dimRect.y + dimRect.h, barRect.y + barRect.h) << "the dim covers the tab bar";

  engine::Object* next = story.find("nextButton");
  ASSERT_NE(next, nullptr);
  const engine::Rect nextRect = next->getComponent<engine::RectTransform>()->canvasRect();
  EXPECT_GT(nextRect.y, topOf(*tabBar)) << "NEXT sits above the tab bar's strip";
  std::vector<engine::Button*> buttons;
  tabBar->getComponentsInChildren(buttons);
  ASSERT_FALSE(buttons.empty());
  for (engine::Button* b : buttons) {
    if (!b->object().activeInHierarchy()) continue;
    const engine::Rect r = b->object().getComponent<engine::RectTransform>()->canvasRect();
    const bool apart = r.x + r.w <= nextRect.x || nextRect.x + nextRect.w <= r.x || r.y + r.h <= nextRect.y ||
                       nextRect.y + nextRect.h <= r.y;
    EXPECT_TRUE(apart) << "NEXT overlaps " << b->object().name();
  }
}
