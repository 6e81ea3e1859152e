/*
 * Feeds hand-made SDL events to SdlEventTranslator and checks the engine events that come out,
 * with positions converted from window pixels to the 1080 x 1920 canvas. The translator remembers
 * the current press, the focus and the last mouse position, so the result depends on the order of
 * events as well as on each event. The fixture keeps one translator for a whole test, and that
 * state lasts from one feed() to the next.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlEventTranslator.h"

using namespace engine;
using Kind = InputEvent::Kind;

namespace {
// SDL_Event is a union, so motion and button events must fill their own member. A which of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}
// Finger positions are fractions of the window from 0 to 1, unlike the pixel positions of the
// mouse.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

struct Translating : ::testing::Test {
  SdlEventTranslator translator;
  // A height of 960 shows the 1920 canvas at half size, so it is 540 wide and leaves a bar of
  // (1000 - 540) / 2 = 230 on either side.
  Letterbox box{1000, 960, 1000, 960};  // canvas at x 230..770
  std::vector<InputEvent> out;
  // Clears the collected events but not the translator's state, so a press left open by one call
  // is still open in the next.
  std::vector<InputEvent> feed(std::initializer_list<SDL_Event> events) {
    out.clear();
    for (const auto& e : events) translator.translate(e, box, out);
    return out;
  }
};

std::vector<Kind> kinds(const std::vector<InputEvent>& events) {
  std::vector<Kind> k;
  for (const auto& e : events) k.push_back(e.kind);
  return k;
}
}  // namespace

TEST_F(Translating, MouseClickIsATapInCanvasCoordinates) {
  auto events = feed({mouse(SDL_MOUSEBUTTONDOWN, 500, 480), mouse(SDL_MOUSEMOTION, 770, 960),
                      mouse(SDL_MOUSEBUTTONUP, 300, 0)});
  ASSERT_EQ(kinds(events), (std::vector<Kind>{Kind::PointerDown, Kind::PointerMove, Kind::PointerUp}));
  // (500 - 230) * 2 = 540 across and 480 * 2 = 960 down.
  EXPECT_NEAR(events[0].position.x, 540, 0.01);
  EXPECT_NEAR(events[0].position.y, 960, 0.01);
  EXPECT_NEAR(events[1].position.x, 1080, 0.01) << "held to the canvas edge";
  EXPECT_NEAR(events[1].position.y, 1920, 0.01);
  // (300 - 230) * 2 = 140.
  EXPECT_NEAR(events[2].position.x, 140, 0.01);
}

TEST_F(Translating, PressOnABarAndMovesWithoutAPressAreIgnored) {
  EXPECT_TRUE(feed({mouse(SDL_MOUSEMOTION, 500, 480)}).empty());
  // x 100 lies on the left bar, so no press begins, and the release over the canvas then has
  // nothing to end.
  EXPECT_TRUE(feed({mouse(SDL_MOUSEBUTTONDOWN, 100, 480), mouse(SDL_MOUSEBUTTONUP, 500, 480)}).empty());
}

TEST_F(Translating, TouchesAreTapsAndTheirMouseEchoesAreDropped) {
  // Finger 7 owns the press until it lifts. Finger 8 and the mouse copies of the touch must add
  // nothing, or one touch would count as several taps.
  auto events = feed({finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7), mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_TOUCH_MOUSEID),
                      finger(SDL_FINGERDOWN, 0.6f, 0.5f, 8),  // a second finger is ignored
                      finger(SDL_FINGERMOTION, 0.6f, 0.5f, 8), finger(SDL_FINGERUP, 0.5f, 0.25f, 7),
                      mouse(SDL_MOUSEBUTTONUP, 500, 480, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(kinds(events), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));
  EXPECT_NEAR(events[0].position.x, 540, 0.01);
  // A quarter of the 960 pixel window is 240, which is 480 on the canvas.
  EXPECT_NEAR(events[1].position.y, 480, 0.01);
}

TEST_F(Translating, SpaceTapsTheBattlefieldOncePerPress) {
  auto events = feed({key(SDLK_SPACE), key(SDLK_SPACE, 1)});
  ASSERT_EQ(kinds(events), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp})) << "a held key does not repeat";
  EXPECT_NEAR(events[0].position.x, 540, 0.01);
  EXPECT_NEAR(events[1].position.y, 1100, 0.01);
  // Not in the middle of a real press: it would cut it short.
  events = feed({mouse(SDL_MOUSEBUTTONDOWN, 500, 480, 0), key(SDLK_SPACE)});
  // The earlier space tap ended with its own release, so the mouse press starts afresh and is the
  // only event.
  EXPECT_EQ(kinds(events), (std::vector<Kind>{Kind::PointerDown}));
}

TEST_F(Translating, BackKeysFocusAndQuit) {
  // Of five keys, three give Back: the repeated one is dropped and the letter means nothing to the
  // translator.
  auto events = feed({key(SDLK_ESCAPE), key(SDLK_BACKSPACE), key(SDLK_AC_BACK), key(SDLK_AC_BACK, 1), key(SDLK_a)});
  EXPECT_EQ(kinds(events), (std::vector<Kind>{Kind::Back, Kind::Back, Kind::Back})) << "held keys do not repeat";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  events = feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), background, windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), quit});
  EXPECT_EQ(kinds(events), (std::vector<Kind>{Kind::FocusLost, Kind::FocusGained, Kind::Quit}))
      << "going to the background while unfocused is not a second loss";
}

TEST_F(Translating, LosingFocusMidPressReleasesThePointer) {
  auto events = feed({mouse(SDL_MOUSEBUTTONDOWN, 500, 480), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                      mouse(SDL_MOUSEBUTTONUP, 500, 480)});
  // The release is sent before the focus loss, so the game sees the press end first. The real
  // button release that follows finds no press and gives nothing.
  EXPECT_EQ(kinds(events), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp, Kind::FocusLost}));
}

TEST_F(Translating, TheWheelTurnsWhereTheMouseIsAndAFlippedWheelTheOtherWay) {
  // The wheel event is built without a position, so the translator has to use the place of the
  // last mouse motion.
  auto wheel = [](int y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
  };
  EXPECT_TRUE(feed({mouse(SDL_MOUSEMOTION, 100, 480), wheel(1, false)}).empty()) << "beside the canvas";
  // The hover moves the remembered position off the bar, which is what lets the two turns after it
  // through.
  auto events = feed({mouse(SDL_MOUSEMOTION, 500, 480), wheel(2, false), wheel(1, true), wheel(0, false)});
  ASSERT_EQ(events.size(), 2u) << "a hover is no pointer move, and a wheel of 0 is nothing";
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Wheel);
  EXPECT_FLOAT_EQ(events[0].scroll, 2.0f);
  EXPECT_FLOAT_EQ(events[0].position.x, (500.0f - 230.0f) / 540.0f * 1080.0f);
  // A flipped wheel has its sign turned, so 1 becomes -1.
  EXPECT_FLOAT_EQ(events[1].scroll, -1.0f);
}
