/*
 * Checks two kinds of notice: a panel that stays up for as long as its caller asks, and a text
 * that rises, lingers and hides on a fixed timetable. Both fixtures set the time scale to zero, so
 * whatever finishes here must run on real time. Waits are turned into whole frames at sixty a
 * second, and the checks sit shortly before and after a deadline.
 */
#include <gtest/gtest.h>

#include "shell/InformPanel.h"
#include "shell/InformText.h"
#include "shell/ShellTestScene.h"

using game::InformPanel;
using game::InformText;

namespace {
struct PanelFixture : ::testing::Test, shell_test::ShellScene {
  engine::Object& root = ui(canvas, "InformPanel");
  InformPanel& panel = root.addComponent<InformPanel>();

  PanelFixture() {
    panel.informText = &label(root, "informText");
    root.setActive(false);
    eng.time().setTimeScale(0.0f);  // notices come and go while the battle is paused
    frames(1);
  }
};
}  // namespace

TEST_F(PanelFixture, StaysUpForItsSecondsOfRealTime) {
  panel.Show("Preparing...", 3.0f);
  EXPECT_TRUE(root.activeSelf());
  EXPECT_EQ(panel.informText->text(), "Preparing...");
  // 2.9 seconds are 174 frames and the next 0.2 are 12 more, so the two checks fall at 2.9 and 3.1
  // seconds, either side of the 3 second limit.
  seconds(2.9);
  EXPECT_TRUE(root.activeSelf());
  seconds(0.2);
  EXPECT_FALSE(root.activeSelf());
}

TEST_F(PanelFixture, TheEarlierTimerHidesItEvenWhenALaterCallAskedLonger) {
  panel.Show("first", 1.0f);
  seconds(0.5);
  panel.Show("second", 3.0f);
  // Now 1.1 seconds after the first call: its timer, due at 1.0, has fired, while the second would
  // have run until 3.5.
  seconds(0.6);
  EXPECT_FALSE(root.activeSelf());
  EXPECT_EQ(panel.informText->text(), "second");
  // Shown again, only the new timer counts: the old long one ended with the hide.
  panel.Show("third", 1.0f);
  seconds(1.1);
  EXPECT_FALSE(root.activeSelf());
}

namespace {
struct TextFixture : ::testing::Test, shell_test::ShellScene {
  engine::Object& root = ui(canvas, "InformText");
  InformText& notice = root.addComponent<InformText>();
  engine::Object& rising = ui(root, "rise");
  // Safe to dereference because ui gives its objects a RectTransform. The label's parent is what
  // rises, so y reads this rectangle and not the label's own.
  engine::RectTransform& riseRect = *rising.getComponent<engine::RectTransform>();

  TextFixture() {
    notice.textObject = &label(rising, "textObject");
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
  // Halfway through the one second rise, out-quad gives 1 - 0.5 * 0.5 = 0.75 of the way, about 75
  // of the 100 units.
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
  // The first notice would have hidden the text half a second after the second call, so staying
  // visible here shows that its end was cancelled.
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
