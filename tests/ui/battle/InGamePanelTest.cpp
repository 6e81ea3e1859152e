/*
 * Drives the battle HUD through the real scene and reads back its labels, prologue, exit panel and
 * alert. Each case first writes the save or session values it needs, then calls makeHud, which
 * loads the battle and fills the fixture's pointers; none of them may be used before that. After
 * that, input goes in through the engine's queue or the session's setters, and frames must run
 * before timed effects or queued keys show a result. The save, session and back stack are reached
 * through Instance(), while HUD objects belong to the loaded scene.
 */
#include "ui/battle/InGamePanel.h"

#include <gtest/gtest.h>

#include "battle/GameController.h"
#include "core/Hooks.h"
#include "support/FillSlot.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "foundation/BackButtonController.h"
#include "foundation/BackButtonSupportPanel.h"
#include "shell/AlertView.h"
#include "ui/battle/ScreensTestSupport.h"

using namespace game;
using screens_test::ScreensFixture;

namespace {

// The shipped HUD with its counters, exit panel and timer in the shipped battle, the controller
// whose challenge state each case sets, and the alert it asks through. The battle loads when a
// case has set up the save (makeHud).
struct HudFixture : ScreensFixture, ::testing::Test {
  InGamePanel* hud = nullptr;
  GameController* controller = nullptr;
  engine::Object* exitPanel = nullptr;
  engine::Object* countOverlay = nullptr;
  AlertView* alert = nullptr;

  // Looks every pointer up again on each call, because a case may load the battle more than once
  // and the earlier pointers belong to the earlier scene. returningPlayer is written to the save
  // before the load, so it overrides whatever prologue flag the case set.
  InGamePanel& makeHud(bool returningPlayer = true) {
    loadBattle(returningPlayer);
    hud = &the<InGamePanel>();
    controller = &the<GameController>();
    exitPanel = hud->exitPanel.get();
    // The controller refers only to the picture of the count-in; its parent is the object that is
    // switched on and off.
    countOverlay = controller->countImage->object().parent();
    alert = &the<AlertView>();
    return *hud;
  }
  void back() {
    // The key is only queued here and takes effect in the frame that follows, so a check straight
    // after queueInput would see the old state.
    eng.queueInput({engine::InputEvent::Kind::Back, {}});
    frames(1);
  }
};

// A panel that counts its back actions and hides on the second.
struct CountingPanel : BackButtonSupportPanel {
  int backs = 0;
  void BackAction() override {
    // Hiding happens inside the panel's own back action, so the stack must cope with losing its
    // top while a key is being handled.
    if (++backs == 2) object().setActive(false);
  }
};

}  // namespace

TEST_F(HudFixture, StartFillsTheCountersFromTheSaveAndMarksTheSessionInGame) {
  GameProperty::Instance().SetSilver(1234567);
  GameProperty::Instance().SetRuviOil(42);
  GameProperty::Instance().SetRankingPoint(9876);
  GameProperty::Instance().SetShowPrologue(true);
  // Starts from another phase, so the check for GAME below can pass only if loading the battle
  // changed it.
  GameCenter::Instance().phase = GameCenter::GAME_PHASE::INTRO;
  makeHud();
  EXPECT_EQ(GameCenter::Instance().phase, GameCenter::GAME_PHASE::GAME);
  EXPECT_EQ(hud->coinLabel->text(), "1234567") << "plain decimal, no grouping";
  EXPECT_EQ(hud->diamondLabel->text(), "42");
  EXPECT_EQ(hud->rankingPointText->text(), "9876");

  // The session's setters refresh the counters through the slot the battle scene connects to the HUD.
  GameCenter::Instance().SetCoin(15);
  GameCenter::Instance().SetTigerOil(7);
  EXPECT_EQ(hud->coinLabel->text(), "15");
  EXPECT_EQ(hud->diamondLabel->text(), "7");
}

TEST_F(HudFixture, ThePrologueAppearsOnceAndTheFlagIsSavedAtOnce) {
  for (bool seen : {false, true}) {
    SCOPED_TRACE(seen ? "seen before" : "first run");
    makeHud(seen);
    // The prologue on show carries its template's name, so a search by that name under the HUD
    // finds it, and gives null when none was made.
    engine::Object* shown = hud->object().find(hud->prologueTemplate->name());
    EXPECT_EQ(shown != nullptr, !seen);
    if (shown) {
      EXPECT_TRUE(shown->activeInHierarchy());
    }
    EXPECT_TRUE(GameProperty::Instance().GetShowPrologue()) << "saved true as soon as it shows";
  }
}

TEST_F(HudFixture, RankingFlashesInQuickSuccessionEndWhite) {
  makeHud();
  for (int kill = 1; kill <= 4; ++kill) {
    // A new flash begins while the last is still colouring the label. If a flash took the colour
    // of that moment as the one to return to, the label would end tinted instead of white.
    GameCenter::Instance().SetRankingPoint(100 + kill);
    frames(12);  // 0.2 s apart, well inside one 0.8 s flash
  }
  EXPECT_EQ(hud->rankingPointText->text(), "104");
  EXPECT_NE(hud->rankingPointText->color(), engine::Color::white()) << "still flashing";
  // The last flash began 0.2 s before this, so after 1.2 s in total its 0.8 s are over.
  seconds(1.0);
  EXPECT_EQ(hud->rankingPointText->color(), engine::Color::white());
}

TEST_F(HudFixture, TheBackKeyGoesToTheTopPanelAndLeavesItOnTheStack) {
  makeHud();
  // Counts are compared with this starting size, so the case does not depend on what the scene has
  // already put on the stack.
  const std::size_t open = BackButtonController::Instance().backStack.size();
  engine::Object& lower = ui(*canvas, "lower");
  CountingPanel& a = lower.addComponent<CountingPanel>();
  engine::Object& upper = ui(*canvas, "upper");
  CountingPanel& b = upper.addComponent<CountingPanel>();
  // The panels are expected on the stack only after a frame has run; upper was added last and so
  // is on top.
  frames(1);
  ASSERT_EQ(BackButtonController::Instance().backStack.size(), open + 2);
  back();
  EXPECT_EQ(b.backs, 1);
  EXPECT_EQ(a.backs, 0);
  EXPECT_EQ(BackButtonController::Instance().backStack.size(), open + 2) << "the panel leaves when it hides, not before";
  // The second key makes upper hide itself, which takes it off the stack and lets the third key
  // reach lower.
  back();
  EXPECT_EQ(b.backs, 2);
  EXPECT_EQ(BackButtonController::Instance().backStack.size(), open + 1);
  back();
  EXPECT_EQ(a.backs, 1);
  EXPECT_FALSE(exitPanel->activeSelf()) << "the key went to a panel, not to the exit question";
}

TEST_F(HudFixture, TheBackKeyWithNoPanelOpen) {
  makeHud();
  // With a panel on the stack the key would go to that panel, and the cases below would test
  // nothing.
  ASSERT_EQ(BackButtonController::Instance().backStack.size(), 0u) << "no panel is open";
  struct Case {
    const char* what;
    bool intro;          // the session is not yet in game
    bool bossMode;
    bool countIn;        // the count-in overlay is up
    bool tipOverlay;
    bool exitShown;
    bool asks;           // "Do you want stop challenge?"
  };
  // The last two rows differ only in the count-in: with boss mode on in both, the key is ignored
  // while the overlay is up and asks once it is gone.
  const Case cases[] = {
      {"normal play", false, false, false, false, true, false},
      {"intro phase", true, false, false, false, false, false},
      {"tip overlay up", false, false, false, true, false, false},
      {"during the count-in", false, true, true, false, false, false},
      {"during the challenge", false, true, false, false, false, true},
  };
  struct Tips : GameTipControllerHook {
    bool overlay = false;
    bool IsTipOverlayVisible() override { return overlay; }
  } tips;
  // Declared after tips, so it is destroyed first, while the hook it refers to still exists.
  testsupport::FillSlot fill(Hooks::Instance().tips, tips);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One HUD serves all the cases, so each sets all four conditions, including the ones that are
    // off, and nothing carries over from the row before.
    GameCenter::Instance().phase = c.intro ? GameCenter::GAME_PHASE::INTRO : GameCenter::GAME_PHASE::GAME;
    controller->bBossMode = c.bossMode;
    countOverlay->setActive(c.countIn);
    tips.overlay = c.tipOverlay;
    back();
    EXPECT_EQ(exitPanel->activeSelf(), c.exitShown);
    EXPECT_EQ(alert->IsActive(), c.asks);
    // The question stops game time, whereas the exit panel leaves it running.
    EXPECT_EQ(eng.time().timeScale(), c.asks ? 0.0f : 1.0f);
    if (c.asks) {
      EXPECT_EQ(alert->titleText->text(), "Do you want stop challenge?");
      back();
      EXPECT_TRUE(alert->IsActive()) << "the back key does nothing while the question is up";
      alert->cancelButtonClicked();
      EXPECT_EQ(eng.time().timeScale(), 1.0f) << "cancel: the challenge goes on at full speed";
      EXPECT_TRUE(controller->bBossMode);
    }
    // Normal play leaves the exit panel open; hiding it here makes the next row's check tell of
    // its own key press.
    exitPanel->setActive(false);
  }
}
