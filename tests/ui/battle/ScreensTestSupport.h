#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "battle/GameController.h"
#include "battle/Hero.h"
#include "battle/TeamSlot.h"
#include "core/GameProperty.h"
#include "core/StateTestEnv.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneList.h"

namespace screens_test {

constexpr double kFrame = 1.0 / 60.0;

// The screens as the game ships them: the battle scene (data/scenes/battle.json with the HUD, the
// tab bar, the panels and the dialogs it includes) loaded the way the game loads it, on the
// shipped tables and a save folder of the case's own. The heroine and her team hold their fire,
// so that only what a case does moves the session.
struct ScreensFixture {
  StateTestEnv env;
  engine::Engine& eng = env.start(7);
  engine::Scene* scene = nullptr;
  engine::Object* canvas = nullptr;

  // Loads (or loads again) the battle; returningPlayer: the prologue has been seen before.
  void loadBattle(bool returningPlayer = true) {
    game::GameProperty::Instance().SetShowPrologue(returningPlayer);
    if (!registered_) scenes::RegisterScenes(eng);
    registered_ = true;
    eng.scenes().loadScene("battle");
    frames(2);  // built at the end of the first frame, started in the second
    scene = eng.activeScene();
    canvas = scene->find("Canvas");
    if (!canvas) throw std::logic_error("the battle scene has no Canvas");
    game::Hero& heroine = the<game::Hero>();
    heroine.StopShot();
    for (const auto& slot : heroine.teamSlots) slot->getComponent<game::TeamSlot>()->StopShot();
  }

  // The one component of that type in the scene (inactive objects count).
  template <class T>
  T& the() {
    T* found = eng.findObjectOfType<T>(true);
    if (!found) throw std::logic_error("the battle scene has no such component");
    return *found;
  }
  // The object at that path (inactive objects count).
  engine::Object& object(const std::string& path) {
    engine::Object* found = eng.findObject(path, true);
    if (!found) throw std::logic_error("the battle scene has no " + path);
    return *found;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  // A plain UI object added under a parent, for a case that adds a component of its own.
  engine::Object& ui(engine::Object& parent, const std::string& name) {
    engine::Object& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>();
    return o;
  }
  engine::Image& image(engine::Object& parent, const std::string& name) {
    return ui(parent, name).addComponent<engine::Image>();
  }

 private:
  bool registered_ = false;
};

}  // namespace screens_test
