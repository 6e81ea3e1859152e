#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
}

namespace game {

// A simple companion that fires power-1 bullets twice a second from wherever the scene puts it.
// Nothing links it to the team.
class HeroFriend : public engine::Cloneable<HeroFriend> {
 public:
  // What the scene records of the friend; nothing reads it.
  struct FriendInfo {
    int code = 0;
    int power = 0;
  };

  static constexpr int PRELOAD_BULLETS = 20;

  void start() override;
  std::string typeName() const override { return "HeroFriend"; }
  void declare(engine::Fields& f) override;

  void StartShot();
  void StopShot();
  // One power-1 bullet at the aim point, with a debug line naming the friend and the bullet.
  void SingleShot(bool bCheckTerm);

  // The friend's bullet (scene).
  engine::Template bulletTemplate;
  // Where the bullets start (scene).
  engine::Ref<engine::Object> aimPoint;
  // Written to the debug log with each shot (scene).
  int friendID = 0;
  FriendInfo friendInfo;

 private:
  engine::Routine shotRoutine();

  engine::RoutineHandle shotCorutine;
  float shotTerm = 0.5f;
};

}  // namespace game
