#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Template.h"
#include "engine/core/Routine.h"


namespace game {

struct TeamInfo;

// One of the eight places around the heroine where a team member stands and fires on its own,
// once a second, with the member's power. An empty slot is disabled: no picture, no fire.
class TeamSlot : public engine::Cloneable<TeamSlot> {
 public:
  // Bullets made ready in the pool when the slot first starts.
  static constexpr int PRELOAD_BULLETS = 20;

  void start() override;
  std::string typeName() const override { return "TeamSlot"; }
  void declare(engine::Fields& f) override;

  // Starts the shot routine unless one is running.
  void StartShot();
  // Stops the shot routine if one is running.
  void StopShot();
  // One bullet from the pool at the aim point, carrying the member's power (the flag is unused).
  void SingleShot(bool bCheckTerm);
  // A member (its table row) fills the slot; null empties it.
  // The row outlives the slot (tables are loaded once per process).
  void SetTeamInfo(const TeamInfo* info);
  // The member's power from its base power and team level.
  void CalculatePower();

  // The member's picture (scene).
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  // Where the bullets start (scene).
  engine::Ref<engine::Object> aimPoint;
  // The slot's bullet, a normal bullet (scene).
  engine::Template bulletTemplate;
  // The member's row, or null for an empty slot. Rows live as long as the process.
  const TeamInfo* teamInfo = nullptr;
  // Damage of each bullet.
  int power = 1;

 private:
  engine::Routine shotRoutine();
  bool shooting() const;

  engine::RoutineHandle shotCorutine;
  float shotTerm = 1.0f;
};

}  // namespace game
