/*
 * Compares the order of work in a full frame with that in a simulation frame. Parts bound to three
 * module steps, a component and a routine all append to one log, which is cleared before each
 * compared frame so that it holds that frame alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Recorder : FramePart {
  explicit Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  void frameStep() override { log.push_back(name); }
  // Held by reference: the recorders share one vector, which must outlive their last step.
  std::vector<std::string>& log;
  std::string name;
};

struct Updater : Component {
  std::vector<std::string>* log = nullptr;
  void update() override { log->push_back("update"); }
};

// Starting the routine runs it only as far as the wait, so it logs nothing until a frame ends,
// then once per frame.
Routine endOfFrame(std::vector<std::string>& log) {
  for (;;) {
    co_await EndOfFrame{};
    log.push_back("end of frame");
  }
}

}  // namespace

// A simulation frame runs every step that changes what happens next, in the full frame's order,
// and leaves out the Draw step alone; switching back draws again.
TEST(FrameMode, ASimulationFrameSkipsTheDrawStepOnly) {
  Engine eng;
  std::vector<std::string> log;
  Recorder physics(log, "physics"), tweens(log, "tweens"), draw(log, "draw");
  eng.bindStep(ModuleStep::Physics, &physics);
  eng.bindStep(ModuleStep::Tweens, &tweens);
  eng.bindStep(ModuleStep::Draw, &draw);
  auto& updater = eng.scenes().activateEmptyScene("s").createObject("o").addComponent<Updater>();
  updater.log = &log;
  updater.startRoutine(endOfFrame(log));
  eng.step(1.0 / 60.0);
  // Drops the entries of the component's first frame.
  log.clear();

  eng.step(1.0 / 60.0);
  const std::vector<std::string> full = {"physics", "update", "tweens", "draw", "end of frame"};
  EXPECT_EQ(log, full);

  log.clear();
  eng.setFrameMode(FrameMode::Simulation);
  const double before = eng.time().time();
  eng.step(1.0 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"physics", "update", "tweens", "end of frame"}));
  EXPECT_GT(eng.time().time(), before) << "the clock runs";

  log.clear();
  eng.setFrameMode(FrameMode::Full);
  eng.step(1.0 / 60.0);
  EXPECT_EQ(log, full);
}
