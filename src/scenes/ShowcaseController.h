#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

// What the buttons of the showcase do (its layout is data/scenes/showcase.json). BOOM blows up
// the front mob with a burst of particles and a sound and pays silver; NEXT MOB brings another
// mob; LOCK switches BOOM off and on; a row of the mob list puts that mob up front.
class ShowcaseController : public engine::Cloneable<ShowcaseController> {
 public:
  engine::Ref<engine::SpriteRenderer> mob;
  engine::Ref<engine::ParticleBurst> burst;
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::Label> coinLabel;
  engine::Ref<engine::Label> infoLabel;
  engine::Ref<engine::Button> boomButton;
  engine::Ref<engine::Label> lockCaption;
  // The list: a row made from the template for each level, stacked in the content.
  engine::Ref<engine::RectTransform> listContent;
  engine::Template row;
  std::vector<int> rowLevels;
  float rowHeight = 96.0f;
  float rowTop = 8.0f;
  // Mobs that bob up and down while idle, on game time.
  engine::RefList<engine::Object> bobbing;
  float bobHeight = 0.18f;
  float bobSeconds = 1.1f;

  engine::AudioClipPtr boomSound, comesSound, lockSound, unlockSound;
  // "{level}" stands for the mob's level.
  std::string infoText;
  int silver = 12000;
  int level = 10;

  void declare(engine::Fields& f) override;
  void awake() override;
  void start() override;

  void boom();
  void show(int newLevel);
  void nextMob() { show(level % 100 + 1); }
  void toggleLock();

  // "mob_007" for level 7.
  static std::string mobName(int level);
  // 12250 reads "12,250".
  static std::string thousands(long long value);

 private:
  engine::SpritePtr sprite(const std::string& name);
  void play(const engine::AudioClipPtr& clip);
};

}  // namespace scenes
