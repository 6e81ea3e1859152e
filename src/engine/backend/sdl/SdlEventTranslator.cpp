#include "engine/backend/sdl/SdlEventTranslator.h"

namespace engine {
namespace {
using Kind = InputEvent::Kind;
// Canvas units: the open field between the mob and the heroine.
constexpr Vec2 kSpaceTap{540.0f, 1100.0f};

// A trackpad reports fingers too, relative to itself rather than the window: not taps.
bool fromTouchScreen(const SDL_TouchFingerEvent& f) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;  // no devices to ask about before SDL starts
  SDL_TouchDeviceType type = SDL_GetTouchDeviceType(f.touchId);
  return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}
}  // namespace

void SdlEventTranslator::focus(bool focused, std::vector<InputEvent>& out) {
  if (focused == focused_) return;
  focused_ = focused;
  // A press cut off by losing focus never sees its release; finish it so no button stays down.
  if (!focused && pointerHeld()) {
    out.push_back({Kind::PointerUp, last_});
    mouseHeld_ = fingerHeld_ = false;
  }
  out.push_back({focused ? Kind::FocusGained : Kind::FocusLost, {}});
}

void SdlEventTranslator::translate(const SDL_Event& e, const Letterbox& box, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      // Touches also arrive as mouse events; the finger events below handle them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pointerHeld()) break;
      Vec2 p{float(e.button.x), float(e.button.y)};
      if (!box.onCanvas(p)) break;
      mouseHeld_ = true;
      last_ = box.toCanvas(p);
      out.push_back({Kind::PointerDown, last_});
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouseAt_ = {float(e.motion.x), float(e.motion.y)};
      if (!mouseHeld_) break;
      last_ = box.toCanvas({float(e.motion.x), float(e.motion.y)});
      out.push_back({Kind::PointerMove, last_});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
      mouseHeld_ = false;
      last_ = box.toCanvas({float(e.button.x), float(e.button.y)});
      out.push_back({Kind::PointerUp, last_});
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
      // The list under the mouse pointer scrolls (where the last motion left it).
      const Vec2 p = mouseAt_;
      if (!box.onCanvas(p)) break;
      float notches = float(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      out.push_back({Kind::Wheel, box.toCanvas(p), notches});
      break;
    }
    case SDL_FINGERDOWN: {
      if (pointerHeld() || !fromTouchScreen(e.tfinger)) break;  // one finger plays; a second is ignored
      Vec2 p = box.fromFraction({e.tfinger.x, e.tfinger.y});
      if (!box.onCanvas(p)) break;
      fingerHeld_ = true;
      finger_ = e.tfinger.fingerId;
      last_ = box.toCanvas(p);
      out.push_back({Kind::PointerDown, last_});
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
      last_ = box.toCanvas(box.fromFraction({e.tfinger.x, e.tfinger.y}));
      if (e.type == SDL_FINGERUP) fingerHeld_ = false;
      out.push_back({e.type == SDL_FINGERUP ? Kind::PointerUp : Kind::PointerMove, last_});
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK)
        out.push_back({Kind::Back, {}});
      // Enter presses the default button of the top dialog (Alt+Enter is taken before, for full screen).
      if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && !(e.key.keysym.mod & KMOD_ALT))
        out.push_back({Kind::Confirm, {}});
      // Space is a tap on the middle of the battlefield, for a player at the keyboard.
      if (e.key.keysym.sym == SDLK_SPACE && !pointerHeld()) {
        out.push_back({Kind::PointerDown, kSpaceTap});
        out.push_back({Kind::PointerUp, kSpaceTap});
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false, out);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true, out);
      break;
    case SDL_APP_WILLENTERBACKGROUND: focus(false, out); break;
    case SDL_APP_DIDENTERFOREGROUND: focus(true, out); break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: out.push_back({Kind::Quit, {}}); break;
    default: break;
  }
}

}  // namespace engine
