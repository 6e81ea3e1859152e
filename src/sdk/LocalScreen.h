#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {
class Object;
}

namespace sdk {

// A screen of a local service (an ad, the leaderboard, the achievement list) laid over the game,
// as a real service's own window would be: it takes every tap and the back key while it is up.
// The back key closes it at the end of the frame, so a game component that reads the key in the
// same frame still sees the screen up and leaves the key alone.
class LocalScreen : public engine::Component {
 public:
  // Builds a screen file (data/scenes/sdk/...) on top of everything, kept across scenes, and adds
  // a T to its root.
  template <class T>
  static T& open(engine::Engine& eng, const std::string& file) {
    engine::Object& root = build(eng, file);
    return root.addComponent<T>();
  }
  // True while any local service screen is up: the game leaves the back key to it.
  static bool anyShowing();
  // Takes the screen away.
  void close() { closeScreen(); }

  void update() override;
  void lateUpdate() override;

 protected:
  // The back key: by default the screen closes.
  virtual void onBack() { closeScreen(); }
  // Takes the screen away (at once) and tells subclasses.
  void closeScreen();
  virtual void onClosed() {}

 private:
  static engine::Object& build(engine::Engine& eng, const std::string& file);
  bool backPending_ = false;
  bool closed_ = false;
};

}  // namespace sdk
