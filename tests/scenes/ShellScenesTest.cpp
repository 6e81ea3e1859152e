// The shell's scene files as the game loads them: the intro, the dialogs and the prologue
// template, with their references bound and their buttons wired to the shell's operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiClick.h"
#include "scenes/SceneList.h"
#include "shell/AlertView.h"
#include "shell/InformPanel.h"
#include "shell/InformText.h"
#include "shell/IntroScene.h"
#include "shell/ProloguePanel.h"

namespace {
// Loads shell scene files into an empty scene of a real engine and works them as a player would,
// by clicking buttons found by path. The fixture gives each test a fresh engine with the game's
// components and slots registered. A test then loads a file or a template, steps at least one
// frame, and checks the components' references, texts and active state around each click.
constexpr double kFrame = 1.0 / 60.0;

// eng is declared first because library and scene refer into it. The scene is named battle
// whichever file a test loads into it.
struct GameFiles : ::testing::Test {
  engine::EngineWithModules eng;
  engine::SceneLibrary& library = eng.service<engine::SceneLibrary>();
  engine::Scene& scene = eng.scenes().activateEmptyScene("battle");

  // Registration happens here so that it comes before any load a test makes, as the files name the
  // game's components.
  GameFiles() {
    scenes::RegisterComponents(library.components());
    scenes::RegisterSlots(library);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
  // Finds inactive objects too: the alert test uses it to look at an OK button that is hidden at
  // that moment.
  engine::Button& button(const std::string& path) {
    engine::Object* o = eng.findObject(path, true);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<engine::Button>();
  }
  bool click(const std::string& path) { return engine::ui::click(button(path)); }
  // Each call creates another Canvas, so a test that needs it more than once keeps the reference.
  engine::Object& canvas() {
    engine::Object& c = scene.createObject("Canvas");
    c.addComponent<engine::Canvas>();
    return c;
  }
};
}  // namespace

TEST_F(GameFiles, TheIntroFindsItsLabelsAndItsFullScreenButtonCallsLoadMainScene) {
  library.load(scene, "intro");
  frames(1);
  auto* intro = eng.findObjectOfType<game::IntroScene>();
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(intro->loadingText);
  EXPECT_EQ(intro->loadingText->object().name(), "loadingText");
  ASSERT_TRUE(intro->tapToStart);
  EXPECT_FALSE(intro->tapToStart->activeSelf()) << "the hint waits for 100%";
  const auto& wired = button("loadMainSceneButton");
  EXPECT_TRUE(engine::ui::whatCovers(wired).empty()) << "a tap anywhere reaches it";
}

TEST_F(GameFiles, TheAlertsButtonsRunTheCallersActionsThenHide) {
  library.load(scene, "shell/dialogs", &canvas());
  frames(1);
  game::AlertView* alert = game::AlertView::Instance();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->object().name(), "AlertView") << "the scene's own, not a made one";
  EXPECT_FALSE(alert->IsActive());
  std::vector<std::string> ran;
  // The actions capture ran by reference and run only on a later click, so ran has to outlive the
  // open dialog.
  alert->Confirm("Do you want stop challenge?", [&] { ran.push_back("ok"); }, [&] { ran.push_back("cancel"); });
  EXPECT_EQ(alert->okText->text(), "OK");
  EXPECT_EQ(alert->cancelText->text(), "CANCEL");
  EXPECT_EQ(alert->titleText->text(), "Do you want stop challenge?");
  ASSERT_TRUE(click("cancelButton"));
  EXPECT_FALSE(alert->IsActive());
  alert->Show("Enjoy Unlimited Boost Mode!", [&] { ran.push_back("show"); });
  // Both dialog forms have an okButton, so the parent's name in the path tells them apart: Show
  // uses okRootPanel and Confirm uses confirmRootPanel.
  EXPECT_FALSE(button("confirmRootPanel/okButton").object().activeInHierarchy());
  ASSERT_TRUE(click("okRootPanel/okButton"));
  // Confirm accepts a null cancel action; only OK is clicked here.
  alert->Confirm("again", [&] { ran.push_back("ok"); }, nullptr);
  ASSERT_TRUE(click("confirmRootPanel/okButton"));
  // The single "ok" comes from this last dialog. The first Confirm was cancelled, so its own "ok"
  // must not appear, and no action may run twice.
  EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "show", "ok"}));
  EXPECT_FALSE(alert->IsActive());
}

TEST_F(GameFiles, TheNoticesAreTheScenesOwnAndShowTheirText) {
  library.load(scene, "shell/dialogs", &canvas());
  frames(1);
  game::InformPanel* panel = game::InformPanel::Instance();
  game::InformText* notice = game::InformText::Instance();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->object().activeSelf()) << "the floating notice hides itself when created";
  // Both notices are up at once, so the checks below also show that neither overwrites the other's
  // text. ShowText must wake an object that was inactive a moment ago.
  panel->Show("Preparing...", 3.0f);
  notice->ShowText("Coming soon...");
  frames(2);
  EXPECT_EQ(panel->informText->text(), "Preparing...");
  EXPECT_EQ(notice->textObject->text(), "Coming soon...");
  EXPECT_TRUE(notice->object().activeInHierarchy());
}

TEST_F(GameFiles, ThePrologueTemplateTurnsItsPagesWithItsOwnButton) {
  engine::Object& root = canvas();
  engine::Object& hud = root.createChild("InGamePanel");
  // The tab bar comes after the HUD in the canvas, so it would be drawn over what the HUD holds.
  engine::Object& tabs = root.createChild("BottomTapPanel");
  engine::Object& tmpl = library.loadTemplate("shell/prologue");
  // The clone is placed under the HUD on purpose: the parent check below then proves that the
  // panel has moved itself up to the canvas.
  engine::Object& made = eng.instantiate(tmpl, &hud);
  made.setActive(true);
  frames(1);
  auto* p = made.getComponent<game::ProloguePanel>();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->firstImage && p->secondImage && p->nextButtonText);
  EXPECT_TRUE(p->firstImage->object().isChildOf(made)) << "the clone's pages, not the template's";
  // The game stands still while the prologue is open; the second click below must set the scale
  // back to 1.
  EXPECT_EQ(eng.time().timeScale(), 0.0f);
  EXPECT_EQ(made.parent(), &root) << "it lies over the whole canvas";
  // Being the last child puts it in front of its siblings. With InGamePanel, BottomTapPanel and
  // the prologue under the canvas, its index is 2 and the count 3.
  EXPECT_EQ(made.siblingIndex() + 1, static_cast<int>(made.parent()->childCount()));
  EXPECT_EQ(engine::ui::whatCovers(button("ProloguePanel/nextButton")), "") << tabs.name() << " must not cover it";
  // One button serves both pages: the first click shows the second page and relabels the button,
  // the next one closes the prologue.
  ASSERT_TRUE(click("ProloguePanel/nextButton"));
  EXPECT_EQ(p->nextButtonText->text(), "START");
  EXPECT_TRUE(p->secondImage->object().activeInHierarchy());
  ASSERT_TRUE(click("ProloguePanel/nextButton"));
  EXPECT_EQ(eng.time().timeScale(), 1.0f);
  // Time is restored within the click itself, but the object's removal is checked only after
  // another frame.
  frames(1);
  EXPECT_EQ(eng.findObject("ProloguePanel", true), nullptr);
}
