#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace engine {
class SceneLoad;
}


namespace game {

// The first scene: sets the display up, starts what must exist early (remote configuration, the
// save migration), counts the loading of the art and of the battle scene up to "100%", and lets
// the battle scene appear when the player moves on.
class IntroScene : public engine::Cloneable<IntroScene> {
 public:
  enum LOADING_STATUS : int { BUNDLE = 0, SCENE = 1, ALL_SUCCESS = 2 };

  // The scene the intro hands over to.
  static constexpr int BATTLE_SCENE_INDEX = 1;

  void awake() override;
  void start() override;
  void update() override;
  std::string typeName() const override { return "IntroScene"; }
  void declare(engine::Fields& f) override;

  // The player's action after "100%": lets the loaded battle scene take over. Before that it does
  // nothing, and the player has to act again once "100%" shows.
  void LoadMainScene();

  LOADING_STATUS status() const { return loadingStatus; }

  // The percentage shown for a progress of the archive's load (0 to 89 below 0.9) and of the
  // battle scene's load (90 to 98 below 0.9): truncated, never rounded up.
  static int BundlePercent(float progress) { return static_cast<int>(progress * 100.0f); }
  static int ScenePercent(float progress) { return 90 + static_cast<int>(progress * 10.0f); }

  // Shows the loading percentage (scene).
  engine::Ref<engine::Label> loadingText;
  // Shown once everything is loaded, to tell the player a tap goes on (scene; may be absent).
  engine::Ref<engine::Object> tapToStart;

 private:
  void setText(int percent);
  void showTapHint();

  LOADING_STATUS loadingStatus = BUNDLE;
  std::shared_ptr<engine::SceneLoad> asyncOperation;
  int shownPercent_ = -1;
};

}  // namespace game
