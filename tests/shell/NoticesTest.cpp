/*
 * Checks the two notices of the shipped dialogs: a panel that stays for a requested time, and a
 * text that rises, lingers and hides. Both fixtures stop the game clock, so the notices can only
 * pass these cases by running on real time. The cases then step frames to just before and just
 * after each expected change, which leaves a few frames of slack around the exact moment.
 */
#include <gtest/gtest.h>

#include "shell/InformPanel.h"
#include "shell/InformText.h"
#include "shell/ShellTestScene.h"

using game::InformPanel;
using game::InformText;

namespace {
// The shipped notice panel of the dialogs file.
struct PanelFixture : ::testing::Test, shell_test::ShellScene {
  // The comma expression loads the dialogs before looking the panel up. The ShellScene base is
  // built before this member, so the engine and canvas are ready by then.
  InformPanel& panel = (loadDialogs(), *object("InformPanel").getComponent<InformPanel>());
  engine::Object& root = panel.object();

  PanelFixture() {
    eng.time().setTimeScale(0.0f);  // notices come and go while the battle is paused
    frames(1);
  }
};
}  // namespace

TEST_F(PanelFixture, StaysUpForItsSecondsOfRealTime) {
  panel.Show("Preparing...", 3.0f);
  EXPECT_TRUE(root.activeSelf());
  EXPECT_EQ(panel.informText->text(), "Preparing...");
  seconds(2.9);
  EXPECT_TRUE(root.activeSelf());
  seconds(0.2);
  EXPECT_FALSE(root.activeSelf());
}

// The first timer ends at 1.0 s and the second would end at 3.5 s. The check at 1.1 s finds the
// panel hidden, yet with the second text, since a new call replaces the text at once.
TEST_F(PanelFixture, TheEarlierTimerHidesItEvenWhenALaterCallAskedLonger) {
  panel.Show("first", 1.0f);
  seconds(0.5);
  panel.Show("second", 3.0f);
  seconds(0.6);
  EXPECT_FALSE(root.activeSelf());
  EXPECT_EQ(panel.informText->text(), "second");
  // Shown again, only the new timer counts: the old long one ended with the hide.
  panel.Show("third", 1.0f);
  seconds(1.1);
  EXPECT_FALSE(root.activeSelf());
}

namespace {
// The shipped rising notice of the dialogs file.
struct TextFixture : ::testing::Test, shell_test::ShellScene {
  InformText& notice = (loadDialogs(), *object("InformText").getComponent<InformText>());
  engine::Object& root = notice.object();
  // The label's parent is what moves, so the height is read from there and not from the label.
  engine::Object& rising = *notice.textObject->object().parent();
  engine::RectTransform& riseRect = *rising.getComponent<engine::RectTransform>();

  TextFixture() {
    eng.time().setTimeScale(0.0f);
    frames(1);
  }
  float y() const { return riseRect.anchoredPosition().y; }
};
}  // namespace

TEST_F(TextFixture, HidesItselfWhenCreated) {
  EXPECT_FALSE(root.activeSelf());
  EXPECT_EQ(InformText::Instance(), &notice);
}

TEST_F(TextFixture, RisesLingersAndDisappearsOnRealTime) {
  notice.ShowText("Coming soon...");
  EXPECT_TRUE(root.activeSelf());
  EXPECT_EQ(notice.textObject->text(), "Coming soon...");
  frames(1);
  EXPECT_GE(y(), 0.0f);
  EXPECT_LT(y(), 20.0f);
  // After 31 frames of a 60-frame rise, out-quad has covered about 77 of the 100 units; a linear
  // rise would stand near 52.
  seconds(0.5);
  EXPECT_GT(y(), 50.0f) << "out-quad: more than half the way at half the time";
  EXPECT_LT(y(), 100.0f);
  seconds(0.55);
  EXPECT_FLOAT_EQ(y(), 100.0f);
  EXPECT_TRUE(root.activeSelf()) << "lingers a second at the top";
  seconds(0.9);
  EXPECT_TRUE(root.activeSelf());
  seconds(0.15);
  EXPECT_FALSE(root.activeSelf());
}

TEST_F(TextFixture, ANewNoticeRestartsTheRiseWithItsText) {
  notice.ShowText("Ad not ready yet...");
  seconds(1.5);
  EXPECT_FLOAT_EQ(y(), 100.0f);
  notice.ShowText("Friends slot is full.");
  frames(1);
  EXPECT_LT(y(), 20.0f) << "from local y 0 again";
  EXPECT_EQ(notice.textObject->text(), "Friends slot is full.");
  // Counted from the second notice this is about 1.92 s, still inside its two seconds, but about
  // 3.4 s after the first, whose own hide must therefore have been cancelled.
  seconds(1.9);
  EXPECT_TRUE(root.activeSelf()) << "two seconds from the last notice, not from the first";
  seconds(0.2);
  EXPECT_FALSE(root.activeSelf());
  notice.ShowText("again");
  seconds(0.5);
  EXPECT_TRUE(root.activeSelf());
  EXPECT_GT(y(), 50.0f) << "the sequence is kept and replays after it ended";
  seconds(1.6);
  EXPECT_FALSE(root.activeSelf());
}
