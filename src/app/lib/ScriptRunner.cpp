#include "app/lib/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/StoredSettings.h"

namespace app {

namespace {
// A script writes into folders that exist; a typo in a path must not leave new folders behind.
std::string missingFolder(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  if (folder.empty()) return {};
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return {};
  return std::filesystem::exists(folder, ec) ? folder.string() + " is not a folder"
                                             : "the folder " + folder.string() + " does not exist (a script makes no folders)";
}
}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, Hooks hooks, std::string fileName)
    : engine_(engine), hooks_(std::move(hooks)), fileName_(std::move(fileName)) {}

// The quit request is checked before each frame, so a long wait ends early once the game quits; n
// = 0 runs no frame.
void ScriptRunner::frames(long n) {
  for (long i = 0; i < n && !engine_.quitRequested(); ++i) hooks_.frame();
}

void ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  using Kind = ScriptCommand::Kind;
  static const char* const kNames[] = {"wait", "frames", "tap", "click", "back", "enter", "focus", "screenshot", "dump", "quit", "wheel", "drag"};
  for (const auto& c : commands) {
    if (engine_.quitRequested()) return;
    if (echo_) {
      *echo_ << "frame " << engine_.time().frameCount() << ": " << kNames[static_cast<int>(c.kind)];
      if (c.kind == Kind::Wait) *echo_ << ' ' << c.seconds;
      if (c.kind == Kind::Frames) *echo_ << ' ' << c.frames;
      if (c.kind == Kind::Tap || c.kind == Kind::Wheel) *echo_ << ' ' << c.x << ' ' << c.y;
      if (c.kind == Kind::Tap && c.times != 1) *echo_ << ' ' << c.times;
      if (c.kind == Kind::Wheel) *echo_ << ' ' << c.notches;
      if (c.kind == Kind::Drag) *echo_ << ' ' << c.x << ' ' << c.y << ' ' << c.x2 << ' ' << c.y2;
      if (c.kind == Kind::Focus) *echo_ << (c.on ? " on" : " off");
      if (!c.text.empty()) *echo_ << ' ' << c.text;
      *echo_ << std::endl;
    }
    // The scene's components start in the first frame, after its input: a tap, a click or the back
    // key given before any frame has run waits for that frame, so that there is someone to take it.
    if (engine_.time().frameCount() == 0 && (c.kind == Kind::Tap || c.kind == Kind::Click || c.kind == Kind::Back ||
                                         c.kind == Kind::Enter || c.kind == Kind::Drag))
      frames(1);
    switch (c.kind) {
      case Kind::Wait: frames(std::lround(c.seconds / kFrameSeconds)); break;
      case Kind::Frames: frames(c.frames); break;
      case Kind::Tap:
        // A tap is a press and a release within one frame; several taps all fall in that frame.
        for (int i = 0; i < c.times; ++i) {
          engine_.queueInput({engine::InputEvent::Kind::PointerDown, {c.x, c.y}});
          engine_.queueInput({engine::InputEvent::Kind::PointerUp, {c.x, c.y}});
        }
        frames(1);
        break;
      case Kind::Drag: drag(c); break;
      case Kind::Wheel:
        engine_.queueInput({engine::InputEvent::Kind::Wheel, {c.x, c.y}, c.notches});
        frames(1);
        break;
      case Kind::Click: click(c); break;
      case Kind::Back:
      case Kind::Enter:
        engine_.queueInput({c.kind == Kind::Back ? engine::InputEvent::Kind::Back : engine::InputEvent::Kind::Confirm});
        frames(1);
        break;
      case Kind::Focus:
        engine_.queueInput({c.on ? engine::InputEvent::Kind::FocusGained : engine::InputEvent::Kind::FocusLost});
        frames(1);
        break;
      case Kind::Screenshot: {
        std::string error = missingFolder(c.text);
        if (error.empty()) error = hooks_.screenshot ? hooks_.screenshot(c.text) : "screenshots are not available";
        if (!error.empty()) throw ScriptError(fileName_, c.line, "screenshot " + c.text + ": " + error);
        break;
      }
      case Kind::Dump: dump(c); break;
      case Kind::Quit:
        engine_.queueInput({engine::InputEvent::Kind::Quit});
        hooks_.frame();
        return;
    }
  }
}

void ScriptRunner::drag(const ScriptCommand& c) {
  // Pressed in one frame, moved a tenth of the way in each of the next ten, lifted in the last.
  constexpr int kSteps = 10;
  engine_.queueInput({engine::InputEvent::Kind::PointerDown, {c.x, c.y}});
  frames(1);
  for (int i = 1; i <= kSteps && !engine_.quitRequested(); ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const engine::Vec2 at{c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t};
    engine_.queueInput({engine::InputEvent::Kind::PointerMove, at});
    if (i == kSteps) engine_.queueInput({engine::InputEvent::Kind::PointerUp, at});
    frames(1);
  }
}

void ScriptRunner::click(const ScriptCommand& c) {
  auto fail = [&](const std::string& why) { throw ScriptError(fileName_, c.line, "click " + c.text + ": " + why); };
  std::vector<engine::Object*> matches = engine_.findObjects(c.text, true);
  if (matches.empty()) fail("no object has that name or path");
  // Refuses to guess between several matches, and lists up to six paths to choose from.
  if (matches.size() > 1) {
    std::string list;
    for (std::size_t i = 0; i < matches.size() && i < 6; ++i) list += "\n  " + matches[i]->path();
    fail("the name is not unique; say which one by a longer path:" + list);
  }
  engine::Object& target = *matches.front();
  // Tested before the hook so that a hidden object gets a message of its own, with its full path.
  if (!target.activeInHierarchy()) fail("the button is hidden (" + target.path() + " is not active)");
  std::string error = hooks_.click ? hooks_.click(target) : "buttons are not available";
  if (!error.empty()) fail(error);
  frames(1);
}

void ScriptRunner::dump(const ScriptCommand& c) {
  const std::string text =
      engine_.service<engine::Automation>().dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  // Written whole or not at all, and only ever as a regular file; a full disk is an error.
  std::string why = missingFolder(c.text);
  if (!why.empty() || !engine::writeFileAtomically(c.text, text, &why))
    throw ScriptError(fileName_, c.line, "dump: cannot write " + c.text + ": " + why);
}

}  // namespace app
