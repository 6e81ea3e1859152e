#include "MobRecipe.h"

#include <algorithm>
#include <cmath>

#include <atomic>
#include <stdexcept>

#include "Rng.h"

namespace {
std::atomic<int> gLastLevel{0};
}  // namespace

void MobRecipe::setLastLevel(int level) { gLastLevel = level; }
int MobRecipe::lastLevel() { return gLastLevel; }

MobRecipe MobRecipe::forLevel(int level) {
  const int last = gLastLevel;
  if (last < 2) throw std::logic_error("MobRecipe: the last level is not set");
  MobRecipe m;
  Rng rng(static_cast<std::uint64_t>(level) * 7919u + 17u);
  m.level = level;
  m.boss = level % 10 == 0 || level == last;
  m.menace = std::clamp((level - 1) / static_cast<double>(last - 1), 0.0, 1.0);
  m.size = 400 + 2 * level + (m.boss ? 40 : 0);
  m.size += m.size % 2;

  // Bodies rotate so that neighbours never share a shape; bosses are always big and round-ish.
  static const MobBody order[] = {MobBody::Round, MobBody::Blob, MobBody::Tall, MobBody::Spiky, MobBody::Mushroom,
                                  MobBody::Ghost, MobBody::Boxy, MobBody::Jelly, MobBody::Pear};
  m.body = order[(level - 1) % 9];
  if (m.boss) m.body = (level / 10) % 2 ? MobBody::Spiky : MobBody::Round;
  m.bodyScale = 0.92 + 0.08 * rng.unit();

  // Hues walk the colour wheel by the golden angle, so every level gets its own colour;
  // later mobs are more saturated and darker.
  double hue = std::fmod(0.08 + level * 0.61803398875, 1.0);
  double sat = 0.48 + 0.32 * m.menace + 0.1 * rng.unit();
  double val = 0.98 - 0.28 * m.menace;
  if (m.boss) { sat = std::min(1.0, sat + 0.12); val -= 0.08; }
  m.skin = Color::hsv(hue, std::min(sat, 0.95), val);
  m.belly = Color::hsv(hue + 0.04, sat * 0.35, std::min(1.0, val + 0.12));
  m.accent = Color::hsv(hue + 0.45 + 0.1 * rng.unit(), std::min(1.0, sat + 0.15), std::min(1.0, val + 0.02));
  m.outline = Color::hsv(hue + 0.02, 0.75, 0.22 - 0.08 * m.menace);
  m.iris = Color::hsv(hue + 0.5, 0.7, 0.55);

  int tier = (level - 1) / 10;  // 0..10
  // Eyes: big and cute at first, then sleepy or angry, glowing for the bosses of the late game.
  m.eyeCount = 2;
  if (rng.chance(0.18 + 0.02 * tier)) m.eyeCount = 1;
  else if (tier >= 4 && rng.chance(0.22)) m.eyeCount = 3;
  if (tier <= 1) m.eyes = rng.chance(0.2) ? MobEyes::Sleepy : MobEyes::Cute;
  else if (tier <= 3) m.eyes = rng.chance(0.5) ? MobEyes::Angry : (rng.chance(0.5) ? MobEyes::Sleepy : MobEyes::Cute);
  else {
    double r = rng.unit();
    m.eyes = r < 0.12 + 0.05 * tier ? MobEyes::Glowing : (r < 0.8 ? MobEyes::Angry : (r < 0.9 ? MobEyes::Sleepy : MobEyes::Cute));
  }
  if (m.boss && tier >= 2) m.eyes = MobEyes::Glowing;
  if (m.eyes == MobEyes::Glowing) m.iris = Color::hsv(rng.chance(0.5) ? 0.13 : 0.0, 0.9, 1.0);

  // Mouths gain teeth with the level.
  if (tier == 0) m.mouth = rng.chance(0.5) ? MobMouth::Smile : MobMouth::Cat;
  else if (tier <= 2) m.mouth = rng.chance(0.5) ? MobMouth::Open : (rng.chance(0.5) ? MobMouth::Fangs : MobMouth::Cat);
  else if (tier <= 5) m.mouth = rng.chance(0.45) ? MobMouth::Fangs : (rng.chance(0.7) ? MobMouth::Teeth : MobMouth::Open);
  else m.mouth = rng.chance(0.45) ? MobMouth::Teeth : (rng.chance(0.6) ? MobMouth::Grin : MobMouth::Fangs);
  if (m.boss) m.mouth = tier >= 3 ? MobMouth::Grin : MobMouth::Fangs;

  // One signature feature gives each mob its outline; the set widens as the mobs grow
  // meaner, and a second, smaller feature joins it more often later on.
  enum Feature { Ears, Antenna, Wings, Tentacles, Horns, Spikes, Crest, Tusks, kFeatures };
  auto apply = [&](int f) {
    switch (f) {
      case Ears: m.ears = rng.chance(0.5) ? MobEars::Round : MobEars::Pointy; break;
      case Antenna: m.antenna = true; break;
      case Wings: {
        int k = rng.below(3);
        m.wings = tier >= 3 ? (k == 2 ? MobWings::Feather : MobWings::Bat) : (k == 0 ? MobWings::Bug : MobWings::Feather);
        break;
      }
      case Tentacles: m.tentacles = 4 + rng.below(2); break;
      case Horns: {
        int k = rng.below(3);
        m.horns = k == 0 ? MobHorns::Curved : (k == 1 ? MobHorns::Straight : MobHorns::Antler);
        break;
      }
      case Spikes: m.backSpikes = 3 + rng.below(3); break;
      case Crest: m.crest = 3 + rng.below(3); break;
      case Tusks: m.tusks = true; break;
    }
  };
  int open = std::min<int>(kFeatures, 4 + tier);  // tier 0: ears, antenna, wings, tentacles
  int signature = (level * 3 + level / 9) % open;
  apply(signature);
  if (rng.chance(0.2 + 0.05 * tier)) {
    int second = (signature + 1 + rng.below(open - 1)) % open;
    apply(second);
  }
  if (m.boss) {
    if (tier >= 1 && m.horns == MobHorns::None) m.horns = MobHorns::Curved;
    if (tier >= 4 && m.wings == MobWings::None) m.wings = MobWings::Bat;
  }
  // Shapes that cannot carry a feature drop it.
  if (m.body == MobBody::Spiky) m.backSpikes = 0;
  if (m.body == MobBody::Mushroom) { m.ears = MobEars::None; m.antenna = false; m.horns = MobHorns::None; m.crest = 0; }
  if (m.body == MobBody::Ghost || m.body == MobBody::Blob) m.ears = MobEars::None;
  if (m.horns != MobHorns::None) m.ears = MobEars::None;
  if (m.horns != MobHorns::None || m.ears != MobEars::None) m.antenna = false;
  if (m.body == MobBody::Jelly && m.tentacles == 0) m.tentacles = 5;
  if (m.body == MobBody::Boxy || m.body == MobBody::Pear || m.body == MobBody::Mushroom) m.tentacles = 0;
  if (m.mouth == MobMouth::Smile || m.mouth == MobMouth::Cat) m.tusks = false;
  {
    int k = rng.below(4);
    m.pattern = k == 0 ? MobPattern::Spots : (k == 1 ? MobPattern::Stripes : (k == 2 ? MobPattern::Belly : MobPattern::None));
    if (m.body == MobBody::Ghost || m.body == MobBody::Jelly) m.pattern = MobPattern::None;
  }
  bool limbless = m.body == MobBody::Ghost || m.body == MobBody::Jelly;
  m.arms = !limbless && m.tentacles == 0 && rng.chance(0.45 + 0.03 * tier);
  m.tail = !limbless && m.body != MobBody::Blob && m.tentacles == 0 && rng.chance(0.3);
  if (level == last) {
    // The last boss, behind the last stage: everything at once.
    m.eyeCount = 3;
    m.eyes = MobEyes::Glowing;
    m.mouth = MobMouth::Grin;
    m.tusks = true;
    m.wings = MobWings::Bat;
    m.horns = MobHorns::Curved;
    m.ears = MobEars::None;
    m.antenna = false;
    m.crest = 0;
    m.tentacles = 0;
  }
  m.blush = tier <= 2 && m.eyes != MobEyes::Glowing;
  m.crown = m.boss;
  m.aura = m.boss || level >= 95;
  return m;
}
