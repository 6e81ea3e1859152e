#pragma once

#include "Color.h"

enum class MobBody { Round, Blob, Tall, Boxy, Ghost, Pear, Spiky, Mushroom, Jelly };
enum class MobEyes { Cute, Sleepy, Angry, Glowing };
enum class MobMouth { Smile, Cat, Open, Fangs, Teeth, Grin };
enum class MobWings { None, Bat, Feather, Bug };
enum class MobHorns { None, Curved, Straight, Antler };
enum class MobEars { None, Round, Pointy };
enum class MobPattern { None, Spots, Stripes, Belly };

// Everything that makes mob number `level` look the way it does. The recipe is a pure
// function of the level, so mob_037 is the same creature on every build; menace (size, teeth,
// horns, darker colours) grows with the level and every tenth mob is a boss-like brute.
struct MobRecipe {
  int level = 1;
  bool boss = false;
  int size = 400;        // nominal square of the creature in pixels (the sprite is cut to its outline)
  double menace = 0;     // 0 (cute) .. 1 (the last boss)
  MobBody body = MobBody::Round;
  double bodyScale = 1;  // the body's share of the canvas
  Color skin, belly, accent, iris, outline;
  int eyeCount = 2;
  MobEyes eyes = MobEyes::Cute;
  MobMouth mouth = MobMouth::Smile;
  MobWings wings = MobWings::None;
  MobHorns horns = MobHorns::None;
  MobEars ears = MobEars::None;
  MobPattern pattern = MobPattern::None;
  int backSpikes = 0;
  bool antenna = false;
  bool arms = false;
  bool blush = false;
  bool crown = false;
  bool aura = false;
  bool tail = false;
  int tentacles = 0;   // wavy arms below the body
  int crest = 0;       // flame-like spikes along the top of the head
  bool tusks = false;  // ivory tusks from the corners of the mouth

  // The last level is the boss behind the last stage; it is set once from the enemy table before
  // any recipe is made (MobTable.h). Until then forLevel throws std::logic_error.
  static void setLastLevel(int level);
  static int lastLevel();
  static MobRecipe forLevel(int level);
};
