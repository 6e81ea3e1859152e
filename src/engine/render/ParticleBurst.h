#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace engine {

class Painter;

// A burst of particles thrown out from the object's position: each flies off at a random angle
// within the spread and a random speed, falls with gravity, and changes colour and size over its
// life. Particles live in the world, so moving the emitter does not drag them along. Runs on game
// time; plays by itself each time its object becomes active unless told otherwise.
class ParticleBurst : public Cloneable<ParticleBurst> {
 public:
  struct Settings {
    int count = 24;                 // particles per burst
    float duration = 1.0f;          // seconds between bursts when looping
    bool loop = false;
    bool playOnEnable = true;
    float speedMin = 2.0f, speedMax = 5.0f;        // world units per second
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f;  // seconds
    float gravity = -6.0f;                         // world units per second squared, y up
    float direction = 90.0f;                       // degrees counter-clockwise from +x
    float spread = 360.0f;                         // full width of the cone, degrees
    float radius = 0.0f;                           // particles start within this distance
    Color startColor = Color::white();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 0.3f, endSize = 0.05f;       // world units (square)
    SpritePtr sprite;                              // null draws plain squares
    int sortingOrder = 10;
  };

  ParticleBurst() = default;
  explicit ParticleBurst(Settings settings) : settings_(std::move(settings)) {}

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // Starts over from time 0: clears what is flying and emits the first burst now.
  void play();
  // Stops emitting; clear also removes the particles in flight.
  void stop(bool clear = true);
  // True while emitting or while any particle is still alive.
  bool isPlaying() const { return playing_ || !particles_.empty(); }
  // Seconds since play.
  float time() const { return time_; }
  // Setting 0 rewinds: nothing in flight, the next play or update starts the burst afresh.
  void setTime(float t);
  int aliveCount() const { return static_cast<int>(particles_.size()); }
  int sortingOrder() const { return settings_.sortingOrder; }

  void warmUp() const override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void draw(Painter& painter, const Camera::View& view) const;

  struct Particle {
    Vec2 position, velocity;
    float age = 0.0f, lifetime = 1.0f;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  // Moves every particle on by dt seconds and drops the dead ones.
  void simulate(float dt);

 protected:
  // Joins and leaves the draw registry as it starts and stops running; starting (and each play)
  // warms the sprite.
  void joinSystems() override;
  void leaveSystems() override;

 private:
  void emit();

  Settings settings_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.0f;
  float sinceBurst_ = 0.0f;
  bool pendingBurst_ = false;
};

}  // namespace engine
