/*
 * Checks the timed offer to continue after a lost boss fight, and the ways it ends: the countdown
 * runs out, the back key is pressed, or the player pays with tiger oil. The first two lead to the
 * fail view of the result panel, while paying stops the countdown and leaves the offer open under
 * an alert. Game time is stopped while the offer is up, so its gauge has to run on real time. The
 * back stack must follow, with the panel now in front on top.
 */
#include "ui/battle/ContinuePanel.h"

#include <gtest/gtest.h>

#include "core/GameCenter.h"
#include "foundation/BackButtonController.h"
#include "services/BrisvaleRemoteConfig.h"
#include "shell/AlertView.h"
#include "ui/battle/ResultPanel.h"
#include "ui/battle/ScreensTestSupport.h"

using namespace game;
using screens_test::ScreensFixture;

namespace {

// The shipped continue offer beside the result panel it gives way to, and the alert it asks
// through, in the shipped battle.
struct ContinueFixture : ScreensFixture, ::testing::Test {
  // The battle is loaded by the left side of the comma before the panel is looked up, and the
  // members below are reached through offer, so the order of declaration matters.
  ContinuePanel& offer = (loadBattle(), the<ContinuePanel>());
  engine::Object& offerObject = offer.object();
  ResultPanel& result = *offer.resultPanel;
  engine::Object& resultObject = result.object();
  engine::Object& failObject = *result.failObject;
  engine::Object& gauge = *offer.gaugeObject;
  AlertView& alert = the<AlertView>();

  ContinueFixture() {
    // The waits in the tests are chosen for these 4 seconds, so a change here means changing them
    // too.
    BrisvaleRemoteConfig::Instance().continueDuration = 4.0f;
    frames(1);
  }
  void open() {
    offerObject.setActive(true);
    frames(1);
  }
  // The gauge shrinks by its horizontal scale, 1 when full and 0 when empty.
  float gaugeFill() const { return gauge.transform().localScale.x; }
};

}  // namespace

TEST_F(ContinueFixture, TheGaugeRunsOnRealTimeAndItsEndShowsTheFailView) {
  open();
  EXPECT_EQ(eng.time().timeScale(), 0.0f);
  ASSERT_EQ(BackButtonController::Instance().backStack.size(), 1u);
  // The stack holds interface pointers, so the panel is converted to its interface before the
  // addresses are compared.
  EXPECT_EQ(BackButtonController::Instance().backStack.top(), static_cast<BackButtonInterface*>(&offer));
  // Two of four seconds is t = 0.5, and out-quad gives 1 - (1 - 0.5) * (1 - 0.5) = 0.75 of the
  // way, which leaves a scale of 0.25.
  seconds(2.0);
  // Halfway through on the tweens' default out-quad: three quarters of the gauge gone.
  EXPECT_NEAR(gaugeFill(), 0.25f, 0.03f) << "the offer runs while the game stands still";
  EXPECT_TRUE(offerObject.activeSelf());
  // Together with the first wait this makes 4.1 seconds, just past the end of the countdown.
  seconds(2.1);
  EXPECT_FALSE(offerObject.activeSelf());
  EXPECT_TRUE(resultObject.activeSelf());
  EXPECT_TRUE(failObject.activeSelf());
  ASSERT_EQ(BackButtonController::Instance().backStack.size(), 1u) << "the offer left the stack, the result joined";
  EXPECT_EQ(BackButtonController::Instance().backStack.top(), static_cast<BackButtonInterface*>(&result));
}

TEST_F(ContinueFixture, TheBackKeyOnTheOfferShowsTheFailView) {
  open();
  BackButtonController::Instance().TopBackAction();
  frames(1);
  EXPECT_FALSE(offerObject.activeSelf());
  EXPECT_TRUE(failObject.activeSelf());
}

TEST_F(ContinueFixture, TigerOilPaysFiveOnceOrIsRefusedAndTheCountdownStops) {
  struct Case {
    int oil;
    int taps;
    int oilLeft;
    bool offered;  // the "ready to continue" alert is up
  };
  // A continue costs 5. With 12 oil and two taps, 7 are left after the first, enough for another,
  // so the second tap has to be ignored for a reason other than the balance. With 4 oil the tap
  // takes nothing and shows no alert.
  const Case cases[] = {{5, 1, 0, true}, {4, 1, 4, false}, {12, 2, 7, true}, {0, 3, 0, false}};
  GameCenter& session = GameCenter::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.oil) + " oil, " + std::to_string(c.taps) + " taps");
    session.SetTigerOil(c.oil);
    open();
    seconds(1.0);
    for (int i = 0; i < c.taps; ++i) offer.ContinueByTigerOil();
    const float fill = gaugeFill();
    EXPECT_EQ(session.TigerOil(), c.oilLeft) << "never more than one continue's price";
    EXPECT_EQ(alert.IsActive(), c.offered);
    if (c.offered) {
      EXPECT_EQ(alert.titleText->text(), "Congratulation!\nReady to continue game?");
    }
    // One second before the tap and five after it make 6, more than the 4 of the countdown, so a
    // gauge that still ran would have closed the offer by now.
    seconds(5.0);
    EXPECT_FLOAT_EQ(gaugeFill(), fill) << "the countdown stopped at the tap";
    EXPECT_TRUE(offerObject.activeSelf()) << "only the alert's OK or the back key ends the offer now";
    // Clears the alert and both panels by hand, so that the next case opens the offer from a
    // closed state.
    alert.Hide();
    offerObject.setActive(false);
    resultObject.setActive(false);
    frames(1);
  }
}
