/*
 * Throws out bursts of short-lived particles, ages them and draws each as a square that blends
 * from a start to an end size and colour. Emission appends to one shared list, simulation moves,
 * ages and prunes it, and drawing only reads it. Time comes either from the frame's delta or from
 * an absolute time, and both end in the same simulation step.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/Painter.h"

namespace engine {

void ParticleBurst::play() {
  particles_.clear();
  time_ = 0.0f;
  sinceBurst_ = 0.0f;
  playing_ = true;
  pendingBurst_ = false;
  // The settings may have been given another sprite since the start.
  if (settings_.sprite) settings_.sprite->warm();
  emit();
}

void ParticleBurst::stop(bool clear) {
  playing_ = false;
  pendingBurst_ = false;
  if (clear) particles_.clear();
}

// Zero or less restarts: the list is emptied and, while playing, the burst is put off to the next
// simulation step. A later time advances by the difference; an earlier positive one gives a
// negative step, which is clamped to zero, so nothing rewinds.
void ParticleBurst::setTime(float t) {
  if (t <= 0.0f) {
    particles_.clear();
    time_ = 0.0f;
    sinceBurst_ = 0.0f;
    if (playing_) pendingBurst_ = true;
    return;
  }
  simulate(t - time_);
}

void ParticleBurst::onEnable() {
  if (settings_.playOnEnable) play();
}

void ParticleBurst::onDisable() { stop(true); }

void ParticleBurst::update() { simulate(engine().time().deltaTime()); }

void ParticleBurst::simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  if (pendingBurst_) {
    pendingBurst_ = false;
    emit();
  }
  time_ += dt;
  // Only the drawing reads where a particle is: a simulation frame ages them and moves none.
  if (engine().frameMode() == FrameMode::Simulation) {
    for (auto& p : particles_) p.age += dt;
  } else {
    for (auto& p : particles_) {
      p.velocity.y += settings_.gravity * dt;
      p.position = p.position + p.velocity * dt;
      p.age += dt;
    }
  }
  // Pruned before the loop below emits, so new particles stay at age zero until the next step.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;
  sinceBurst_ += dt;
  if (settings_.loop && settings_.duration > 0.0f) {
    // A long step can owe several bursts: with a duration of 0.5 and 1.2 gathered, two go out and
    // 0.2 carries over. A duration of zero never gets here, as the loop would not end.
    while (sinceBurst_ >= settings_.duration) {
      sinceBurst_ -= settings_.duration;
      emit();
    }
  } else if (sinceBurst_ >= settings_.duration) {
    playing_ = false;  // the burst is out; isPlaying stays true while particles fly
  }
}

void ParticleBurst::emit() {
  Random& rng = engine().random();
  constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
  // A negative count must become zero before the cast, or it would turn into an enormous size.
  particles_.reserve(particles_.size() + static_cast<std::size_t>(std::max(settings_.count, 0)));
  // A simulation frame draws the same random numbers (the next draws depend on them) but works
  // out no place or speed: nothing reads them but the drawing.
  const bool placed = engine().frameMode() == FrameMode::Full;
  const Vec3 origin = placed ? object().position() : Vec3{};
  for (int i = 0; i < settings_.count; ++i) {
    float angle = (settings_.direction + rng.range(-0.5f, 0.5f) * settings_.spread) * kDeg;
    float speed = rng.range(settings_.speedMin, settings_.speedMax);
    // The square root spreads particles evenly over the disc: a value of 0.25 gives half the
    // radius, which encloses a quarter of the area.
    float r = settings_.radius * std::sqrt(rng.value());
    float a2 = rng.range(0.0f, 360.0f) * kDeg;
    Particle p;
    if (placed) {
      p.position = {origin.x + r * std::cos(a2), origin.y + r * std::sin(a2)};
      p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    }
    // The floor keeps the lifetime above zero, since drawing divides by it.
    p.lifetime = std::max(0.01f, rng.range(settings_.lifetimeMin, settings_.lifetimeMax));
    particles_.push_back(p);
  }
}

void ParticleBurst::draw(Painter& painter, const Camera::View& view) const {
  for (const auto& p : particles_) {
    float t = clamp01(p.age / p.lifetime);
    float size = lerp(settings_.startSize, settings_.endSize, t) * view.pixelsPerUnit;
    if (size <= 0.0f) continue;
    Color c = lerp(settings_.startColor, settings_.endColor, t);
    SDL_FPoint at = view.toPixels(p.position);
    SDL_FRect dst{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
    if (settings_.sprite)
      painter.transient(settings_.sprite->source(), dst, c);
    else
      painter.fillRect(dst, c);
  }
}

void ParticleBurst::warmUp() const {
  if (settings_.sprite) settings_.sprite->warm();
}

void ParticleBurst::joinSystems() {
  warmUp();
  if (auto* registry = engine().findService<DrawRegistry>()) registry->add(*this);
}

void ParticleBurst::leaveSystems() {
  if (auto* registry = engine().findService<DrawRegistry>()) registry->remove(*this);
}

}  // namespace engine
