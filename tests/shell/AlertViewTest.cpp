/*
 * Checks the alert dialog from the shipped scene: Show puts up a row with one button and Confirm a
 * row with two. Both write to the same instance, so whatever one call leaves alone survives from
 * the call before. Buttons are pressed by calling their click methods, or by queuing a Confirm
 * input and running a frame, and the actions add words to a list that shows which ran and in what
 * order.
 */
#include "shell/AlertView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ShellTestScene.h"

using game::AlertView;

namespace {
// The shipped alert of the dialogs file.
struct AlertFixture : ::testing::Test, shell_test::ShellScene {
  // The comma makes loadDialogs() run before the alert is looked up. The references below are
  // bound from alert, so it has to stay declared ahead of them.
  AlertView& alert = (loadDialogs(), *object("AlertView").getComponent<AlertView>());
  engine::Object& root = alert.object();
  engine::Object& confirmRow = *alert.confirmRootPanel;
  engine::Object& okRow = *alert.okRootPanel;
  std::vector<std::string> ran;

  // The word is captured by value, because the action runs after note() has returned.
  AlertView::Action note(std::string what) {
    return [this, what] { ran.push_back(what); };
  }
  std::string title() const { return alert.titleText->text(); }
};
}  // namespace

TEST_F(AlertFixture, TheSceneOneIsTheInstanceAndStartsHidden) {
  EXPECT_EQ(AlertView::Instance(), &alert);
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(alert.IsActive());
}

TEST_F(AlertFixture, ShowHasOneButtonAndLeavesLabelsAndCancelAsTheyWere) {
  // Comes first so that a cancel action is stored, which Show then has to leave in place.
  alert.Confirm("first", note("ok1"), note("cancel1"));
  alert.Show("Enjoy Unlimited Boost Mode!", note("ok2"));
  EXPECT_TRUE(alert.IsActive());
  EXPECT_TRUE(okRow.activeSelf());
  EXPECT_FALSE(confirmRow.activeSelf());
  EXPECT_EQ(title(), "Enjoy Unlimited Boost Mode!");
  EXPECT_EQ(alert.okText->text(), "OK") << "Show does not touch the labels";
  alert.cancelButtonClicked();
  EXPECT_EQ(ran, std::vector<std::string>{"cancel1"}) << "the cancel action is kept from before";
}

TEST_F(AlertFixture, ConfirmReplacesTheAlertOnScreen) {
  struct Case {
    bool ownLabels;
    const char* ok;
    const char* cancel;
  };
  // Each round begins with Show, so Confirm has to switch over from the one-button row.
  for (Case c : {Case{false, "OK", "CANCEL"}, Case{true, "CHALLENGE", "BACK"}}) {
    alert.Show("one button", note("show"));
    if (c.ownLabels)
      alert.Confirm("Too weak?", "CHALLENGE", note("ok"), "BACK", note("cancel"));
    else
      alert.Confirm("Too weak?", note("ok"), note("cancel"));
    EXPECT_TRUE(confirmRow.activeSelf());
    EXPECT_FALSE(okRow.activeSelf());
    EXPECT_EQ(title(), "Too weak?");
    EXPECT_EQ(alert.okText->text(), c.ok);
    EXPECT_EQ(alert.cancelText->text(), c.cancel);
  }
}

TEST_F(AlertFixture, EachButtonRunsItsActionThenHidesAndActionsAreKept) {
  alert.Confirm("Do you want stop challenge?", note("ok"), note("cancel"));
  alert.okButtonClicked();
  EXPECT_EQ(ran, std::vector<std::string>{"ok"});
  EXPECT_FALSE(alert.IsActive());
  // The alert is already hidden here, yet both methods still run their stored actions, the ok
  // action for a second time.
  alert.cancelButtonClicked();
  alert.okButtonClicked();
  EXPECT_EQ(ran, (std::vector<std::string>{"ok", "cancel", "ok"})) << "the stored actions are not cleared";
}

TEST_F(AlertFixture, AButtonWithoutActionOnlyHides) {
  alert.Show("Congratulation!\nReady to continue game?", nullptr);
  alert.okButtonClicked();
  EXPECT_FALSE(alert.IsActive());
  // An empty action is allowed for both buttons of a confirmation, just as for the single button
  // of Show.
  alert.Confirm("?", nullptr, nullptr);
  alert.cancelButtonClicked();
  EXPECT_FALSE(alert.IsActive());
}

TEST_F(AlertFixture, TheActionRunsBeforeTheHideSoAnAlertItShowsIsHiddenToo) {
  // The click runs this action, which puts up "second", and then hides the alert, so the new title
  // ends up on a hidden dialog. A follow-up alert therefore cannot be put up from inside an
  // action.
  alert.Show("first", [this] { alert.Show("second", note("second ok")); });
  alert.okButtonClicked();
  EXPECT_EQ(title(), "second");
  EXPECT_FALSE(alert.IsActive());
}

TEST_F(AlertFixture, EnterPressesTheDefaultButtonOfTheRowOnScreen) {
  struct Case {
    bool confirm;
    const char* expected;
  };
  // Enter means ok on both rows, so it never runs the cancel action of a confirmation.
  for (Case c : {Case{false, "ok"}, Case{true, "ok"}}) {
    ran.clear();
    if (c.confirm)
      alert.Confirm("Do you want stop challenge?", note("ok"), note("cancel"));
    else
      alert.Show("Enjoy Unlimited Boost Mode!", note("ok"));
    // One frame passes with the alert up before the key is queued, and the next one handles it.
    frames(1);
    eng.queueInput({engine::InputEvent::Kind::Confirm});
    frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{c.expected}) << (c.confirm ? "confirmation" : "alert");
    EXPECT_FALSE(alert.IsActive());
  }
}

TEST_F(AlertFixture, TheDefaultButtonsAreTheOkButtonsOfTheShippedScene) {
  ASSERT_NE(alert.okDefaultButton.get(), nullptr);
  ASSERT_NE(alert.confirmDefaultButton.get(), nullptr);
  EXPECT_EQ(alert.okDefaultButton->object().parent(), &okRow);
  // The parent check ties each default button to its own row, so Enter cannot press a button of
  // the row that is hidden.
  EXPECT_EQ(alert.confirmDefaultButton->object().parent(), &confirmRow);
  EXPECT_EQ(alert.confirmDefaultButton->object().name(), "okButton");
}

TEST_F(AlertFixture, EnterWithNoAlertUpPressesNothing) {
  // Shown and then hidden so that an action is stored; an Enter that still reached it would add
  // "ok" to the list.
  alert.Show("hidden again", note("ok"));
  alert.Hide();
  eng.queueInput({engine::InputEvent::Kind::Confirm});
  frames(1);
  // Returns false when there is no alert up whose button could be pressed.
  EXPECT_FALSE(alert.PressDefaultButton());
  EXPECT_TRUE(ran.empty());
}
