#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "core/StateTestEnv.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneList.h"
#include "services/GACenter.h"

// The battle scene as it ships, started as a returning player (no prologue) with the save the case
// writes first; the screens are driven through their buttons, as a player would.
struct ProgressionScene : ::testing::Test {
  StateTestEnv env;
  engine::Engine* eng = nullptr;
  engine::Scene* scene = nullptr;

  // Writes the save before the scene starts; the case sets what else it needs in `prepare`.
  template <class Prepare>
  void Start(Prepare prepare) {
    eng = &env.start(11);
    game::GameProperty::Instance().SetShowPrologue(true);
    prepare();
    eng->settings().flush();  // on disk too, as a save the game wrote earlier would be
    game::GameCenter::Instance().Refresh();
    scenes::RegisterScenes(*eng);
    eng->scenes().loadScene("battle");
    Frames(2);  // built at the end of the first frame, started in the second
    scene = eng->activeScene();
  }
  void Start() {
    Start([] {});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->step(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  engine::Object* Object(const std::string& path) const { return scene->find(path); }
  template <class T>
  T* Find(const std::string& path) const {
    engine::Object* o = scene->find(path);
    return o ? o->getComponent<T>() : nullptr;
  }
  // Presses a button as a tap does; it must be there and pressable.
  void Click(const std::string& path) {
    auto* button = Find<engine::Button>(path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->object().activeInHierarchy()) << path;
    ASSERT_TRUE(button->interactable()) << path;
    button->onClick().invoke();
  }
  std::string Text(const std::string& path) const {
    auto* label = Find<engine::Label>(path);
    return label ? label->text() : "<no label at " + path + ">";
  }
  bool Active(const std::string& path) const {
    engine::Object* o = scene->find(path);
    return o && o->activeInHierarchy();
  }
  float AnchoredY(const std::string& path) const {
    auto* rect = Find<engine::RectTransform>(path);
    return rect ? rect->anchoredPosition().y : -12345.0f;
  }
  int EventCount(const std::string& name) const {
    int n = 0;
    for (const auto& e : game::Brisvale::GACenter::Instance().LoggedEvents())
      if (e.value("name", "") == name) ++n;
    return n;
  }
};
