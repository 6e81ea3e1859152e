#pragma once
#include "engine/core/Component.h"

namespace game {

// Placed on a canvas: on screens wider than 9:16 (a 3:4 tablet) the UI scales by height, so that
// nothing tall is cut off; on 9:16 and narrower the canvas keeps the scene's setting.
class BrisvaleCanvasAspectRatio : public engine::Cloneable<BrisvaleCanvasAspectRatio> {
 public:
  // Width over height of a 9:16 portrait screen.
  static constexpr float BASE_ASPECTRATIO = 0.5625f;

  void awake() override;
  std::string typeName() const override { return "BrisvaleCanvasAspectRatio"; }
};

}  // namespace game
