#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "foundation/LerpController.h"

namespace game {

// A gauge bar whose x scale glides to a portion of its starting width.
class GaugeController : public engine::Cloneable<GaugeController> {
 public:
  void declare(engine::Fields& f) override { f.action("Test", [this] { Test(); }); }
  void start() override;
  void update() override;

  void SetPosition(engine::Vec3 pos);
  // Glides the x scale to initialScale x percentage over 0.3 s.
  void SetPortion(float percentage);
  // The fill amount of the image on the same object.
  void SetPortionHorizontal(float percentage);
  void Test() {}

  std::string typeName() const override { return "GaugeController"; }

 private:
  LerpController lerpController;
  float initialScale = 1.0f;
};

}  // namespace game
