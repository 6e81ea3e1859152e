#include <gtest/gtest.h>

#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupTimeline.h"
#include "engine/modules/EngineModules.h"

using namespace engine;

namespace {

// Loads "game" in the background and lets it take over after holdFrames frames, as a loading
// screen does.
struct LoadingScreen : Component {
  int holdFrames = 3;
  std::shared_ptr<SceneLoad> load;
  void start() override {
    load = engine().scenes().loadSceneAsync("game");
    load->allowSceneActivation = false;
  }
  void update() override {
    if (load && --holdFrames <= 0) load->allowSceneActivation = true;
  }
};

}  // namespace

TEST(StartupMilestones, TheFirstInteractiveFrameIsTheFirstOfASceneThatIsNoLoadingScreen) {
  struct Case {
    const char* first;
    int interactiveFrame;  // the frame (counted from 1) that first shows an interactive scene
  };
  // The intro lets go at the end of its third frame; the game shows from the fourth.
  for (const Case c : {Case{"game", 1}, Case{"intro", 4}}) {
    SCOPED_TRACE(c.first);
    EngineWithModules eng;
    eng.scenes().addScene("intro", [](Scene& s) { s.createObject("IntroScene").addComponent<LoadingScreen>(); });
    eng.scenes().addScene("game", [](Scene& s) { s.createObject("GameController"); });
    auto backend = createHeadlessBackend(eng);
    auto& timeline = eng.service<StartupTimeline>();
    eng.scenes().loadScene(c.first);
    eng.scenes().process();
    for (int frame = 1; frame <= 8; ++frame) {
      backend->runFrame();
      EXPECT_TRUE(timeline.at("first frame")) << "frame " << frame << " shows a scene";
      EXPECT_EQ(timeline.at("interactive").has_value(), frame >= c.interactiveFrame) << "frame " << frame;
    }
    EXPECT_EQ(eng.scenes().activeScene()->name(), "game");
  }
}
