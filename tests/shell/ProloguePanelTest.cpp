/*
 * Follows the prologue from its creation out of a template, through its two pages, to the start of
 * the game. Opening it stops the game clock, the first NextAction() turns the page, and the second
 * restores the clock and removes the panel. Each step also logs an analytics event, which the
 * cases compare by name and order.
 */
#include "shell/ProloguePanel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/Image.h"
#include "services/GACenter.h"
#include "shell/ShellTestScene.h"

using game::ProloguePanel;

namespace {
// The shipped prologue template (shell/prologue), kept out of play as the HUD's scene keeps it, and
// a place on the canvas to open it.
struct PrologueFixture : ::testing::Test, shell_test::ShellScene {
  engine::Object& hud = canvas.createChild("HUD");

  PrologueFixture() {
    hud.addComponent<engine::RectTransform>();
    // Create() clones this template, so it must be loaded before a case opens the panel.
    library.loadTemplate("shell/prologue");
    game::Brisvale::GACenter::Instance().passDependency = true;
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> out;
    for (const auto& e : game::Brisvale::GACenter::Instance().LoggedEvents()) out.push_back(e["name"]);
    return out;
  }
};
}  // namespace

TEST_F(PrologueFixture, OpensOnTheFirstPageWithTheBattleStill) {
  ProloguePanel* p = ProloguePanel::Create(hud);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->object().parent(), &hud);
  EXPECT_TRUE(p->firstImage->object().activeInHierarchy());
  EXPECT_FALSE(p->secondImage->object().activeInHierarchy());
  // A clone that still pointed at the template's images would turn the wrong pages.
  EXPECT_TRUE(p->firstImage->object().isChildOf(p->object())) << "the clone's pages are its own";
  EXPECT_EQ(eng.time().timeScale(), 0.0f);
}

TEST_F(PrologueFixture, NextTurnsThePageThenStartsTheGame) {
  ProloguePanel* p = ProloguePanel::Create(hud);
  ASSERT_NE(p, nullptr);
  // The raw pointer is no longer valid once the panel is destroyed; the handle turns empty
  // instead, so it can still be tested.
  engine::Handle<ProloguePanel> handle(p);
  frames(1);
  p->NextAction();
  EXPECT_EQ(p->prologueIndex, 1);
  EXPECT_FALSE(p->firstImage->object().activeInHierarchy());
  EXPECT_TRUE(p->secondImage->object().activeInHierarchy());
  EXPECT_EQ(p->nextButtonText->text(), "START");
  EXPECT_EQ(eng.time().timeScale(), 0.0f) << "still paused on the second page";
  EXPECT_EQ(eventNames(), std::vector<std::string>{"PROLOGUE_next"});

  p->NextAction();
  EXPECT_EQ(eng.time().timeScale(), 1.0f);
  // The panel is hidden at once but destroyed only as the next frame runs, which is why it can
  // still be read here.
  EXPECT_FALSE(p->object().activeSelf());
  frames(1);
  EXPECT_FALSE(handle) << "its object is destroyed";
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"PROLOGUE_next", "PROLOGUE_success"}));
}

TEST_F(PrologueFixture, WithoutATemplateNothingIsMade) {
  // Destruction takes effect with the next frame, so one is stepped before Create() looks for the
  // template. The time scale of 1 then shows that a failed creation does not pause the game.
  eng.destroy(eng.templates().find(ProloguePanel::TEMPLATE_NAME));
  frames(1);
  EXPECT_EQ(ProloguePanel::Create(hud), nullptr);
  EXPECT_EQ(eng.time().timeScale(), 1.0f);
}
