#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace scenes {

class ShowcaseController;

// A row of the showcase's mob list: tapping it puts its mob up front.
class ShowcaseRow : public engine::Cloneable<ShowcaseRow> {
 public:
  int level = 1;
  engine::Ref<ShowcaseController> controller;
  engine::Ref<engine::Label> caption;
  engine::Ref<engine::Image> thumb;
  // "{level}" stands for the row's level.
  std::string captionText;

  void declare(engine::Fields& f) override;
  void pick();
};

}  // namespace scenes
