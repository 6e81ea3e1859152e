#pragma once
#include "engine/core/Fields.h"
#include "shell/TweenWindow.h"

namespace game {

// A TweenWindow whose slide waits `delay` seconds every time the window is shown.
class DelayTweenWindow : public engine::Cloneable<DelayTweenWindow, TweenWindow> {
 public:
  DelayTweenWindow() = default;
  DelayTweenWindow(const DelayTweenWindow& other) = default;

  std::string typeName() const override { return "DelayTweenWindow"; }
  void declare(engine::Fields& fields) override {
    TweenWindow::declare(fields);
    fields.value("delay", delay);
  }

  // Seconds of real time before the slide (scene; 0.3 unless set).
  float delay = 0.3f;

 protected:
  float slideDelay() const override { return delay; }
};

}  // namespace game
