#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/modules/EngineModules.h"
#include "engine/ui/UiTestScene.h"
#include "engine/automation/Automation.h"
#include "engine/backend/Backend.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/CircleTrigger.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

// Writes down, frame by frame, what each step of the engine did to it; the trace goes into the
// automation dump, so two runs can be compared whole.
struct Trace : Cloneable<Trace> {
  std::vector<std::string> lines;
  void note(const std::string& what) { lines.push_back(std::to_string(engine().time().frameCount()) + " " + what); }
  void start() override {
    note("start");
    startRoutine(ticker());
  }
  void update() override {
    if (engine().time().frameCount() % 20 == 0) note("update");
  }
  void lateUpdate() override {
    if (engine().time().frameCount() % 20 == 0) note("late update x=" + std::to_string(transform().localScale.x));
  }
  void onTriggerEnter(TriggerCollider&) override { note("contact"); }
  Routine ticker() {
    for (int i = 0; i < 3; ++i) {
      co_await WaitSeconds{0.25f};
      note("routine");
    }
  }
  void describe(nlohmann::json& out) const override { out["trace"] = lines; }
};

// A tap on a button starts a scale tween, a fade and a delayed call; a bullet flies through a box.
nlohmann::json runScript(bool window) {
  EngineWithModules eng;
  std::unique_ptr<Backend> backend = window ? createSdlBackend(eng, {.sound = false}) : createHeadlessBackend(eng);
  auto& automation = eng.service<Automation>();
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& canvas = uitest::canvasObject(scene);
  uitest::CountedButton button;
  uitest::addCountedButton(canvas, "boomButton", 540, 960, 300, 120, button);

  Object& mob = scene.createObject("mob");
  auto& trace = mob.addComponent<Trace>();
  auto& sprite = mob.addComponent<SpriteRenderer>();
  mob.addComponent<BoxTrigger>(Vec2{2.0f, 1.0f});
  Object& bullet = scene.createObject("bullet");
  bullet.transform().localPosition = {0, -3, 0};
  bullet.addComponent<Body2D>().setVelocity({0.0f, 6.0f});
  bullet.addComponent<CircleTrigger>(0.1f);

  auto& tweens = eng.service<TweenSystem>();
  button.button->onClick().addListener([&] {
    trace.note("click");
    tweens.scale(mob, 0.6f, 0.2f).setLoops(2, LoopType::Yoyo).onComplete([&] { trace.note("scaled"); });
    ui::fade(sprite, 0.35f, 0.2f).onUpdate([&] { trace.note("alpha " + std::to_string(sprite.color().a)); });
    trace.invoke("later", 0.1f, [&] { trace.note("delayed call"); });
  });

  const Vec2 at = uitest::pointerAt(540, 960);
  for (int frame = 0; frame < 90; ++frame) {
    if (frame == 10) eng.queueInput({InputEvent::Kind::PointerDown, at});
    if (frame == 11) eng.queueInput({InputEvent::Kind::PointerUp, at});
    // The steps of Backend::runFrame at a fixed 1/60 s, so that only the backend differs.
    backend->pollEvents();
    eng.step(1.0 / 60.0);
    backend->present();
  }
  nlohmann::json dump = automation.dump();
  EXPECT_EQ(button.clicks, 1) << (window ? "window" : "headless");
  return dump;
}

}  // namespace

TEST(FrameOrder, AWindowAndAHeadlessRunOfTheSameInputGiveTheSameDump) {
  // SDL's dummy drivers: a real SDL backend with no display and no sound card.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const nlohmann::json headless = runScript(false);
  const nlohmann::json window = runScript(true);

  // The run did something at every step worth comparing.
  const std::string text = headless.dump();
  for (const char* what : {"click", "contact", "routine", "delayed call", "alpha", "scaled", "late update"})
    EXPECT_NE(text.find(what), std::string::npos) << what << " missing from " << text;
  EXPECT_EQ(window, headless);
}
