#pragma once
#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace tweentest {

// An engine with one object to tween and a plain float to tween through a getter and setter.
struct TweenFixture : ::testing::Test {
  engine::EngineWithModules eng;
  engine::Scene& scene = eng.scenes().activateEmptyScene();
  engine::Object& obj = scene.createObject("target");
  engine::TweenSystem& tweens = eng.service<engine::TweenSystem>();
  float value = 0.0f;

  engine::Tween floatTo(float end, float duration) {
    return tweens.to(obj, [this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  // Steps the tweens alone, both clocks alike.
  void advance(float seconds) { tweens.update(seconds, seconds); }
};

}  // namespace tweentest
