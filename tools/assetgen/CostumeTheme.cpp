/*
 * Holds the fixed table of costume looks and finds a row by its code. The table is built once, on
 * the first call of all(), and later calls return the same vector. byCode searches that table, so
 * a new costume needs only a new row here, plus new enum values if its shapes are new.
 */
#include "CostumeTheme.h"

#include <stdexcept>
#include <string>

namespace {
Color c(unsigned hex) { return Color::hex(hex); }
}  // namespace

// The function-local static is initialised once, even with several threads, and lives until the
// program ends. References to the vector or its rows can therefore be kept.
const std::vector<CostumeTheme>& CostumeTheme::all() {
  // Rows are filled by position, in the order of the struct's fields: code, title, hair, dress,
  // trim, accent, boots, glow, then gear, back and bullet, then bulletMain and bulletCore.
  // Swapping two colours still compiles, so count them with care: in row 1002 the dress is
  // 0x2f5fd0 and the bullet core 0xe6f7ff.
  static const std::vector<CostumeTheme> themes = {
      {1001, "Classic Ruvi", c(0xff8fb8), c(0xff5c9a), c(0xffffff), c(0xffd23f), c(0xff5c9a), c(0xff9ad0),
       HeadGear::TigerEars, BackLayer::TwinTails, BulletShape::Heart, c(0xff4f98), c(0xfff0f6)},
      {1002, "Blue Sailor", c(0x7a5230), c(0x2f5fd0), c(0xffffff), c(0xe8384f), c(0x243a80), c(0x7fd6ff),
       HeadGear::SailorHat, BackLayer::Ponytail, BulletShape::Bubble, c(0x3aa8ff), c(0xe6f7ff)},
      {1003, "Sunny Day", c(0xff9a2e), c(0xffcf2e), c(0xffffff), c(0x6ccf4a), c(0xe08a1a), c(0xfff27a),
       HeadGear::Sunflower, BackLayer::SideTail, BulletShape::Star, c(0xffc400), c(0xfffbe0)},
      {1004, "Shadow Ninja", c(0x2b2340), c(0x4a3a78), c(0xc9c2e6), c(0xe8303f), c(0x2b2340), c(0xb38cff),
       HeadGear::NinjaBand, BackLayer::ScarfTails, BulletShape::Shuriken, c(0x8f8aa8), c(0xf3f0ff)},
      {1005, "Little Witch", c(0x5a3a9a), c(0x6b2fb0), c(0xffd23f), c(0x3fe0c0), c(0x3a1f5c), c(0xd08bff),
       HeadGear::WitchHat, BackLayer::WitchCape, BulletShape::Orb, c(0xa64dff), c(0xf6e6ff)},
      {1006, "Silver Knight", c(0xd9a441), c(0x4f6fa8), c(0xe6ecf5), c(0xffd23f), c(0x8a96ad), c(0xbfe3ff),
       HeadGear::Helmet, BackLayer::KnightCape, BulletShape::Lance, c(0x9fc4ff), c(0xffffff)},
      {1007, "Star Idol", c(0xff6fd8), c(0xff3fa4), c(0xffffff), c(0x6fe7ff), c(0xffffff), c(0xffa6ec),
       HeadGear::IdolBow, BackLayer::LongTwinTails, BulletShape::Note, c(0xff3fc0), c(0xffe6f7)},
      {1008, "Forest Fairy", c(0x6b8f2a), c(0x3fbf7a), c(0xeaffd9), c(0xff9ecf), c(0x2f7a4a), c(0xb6ff9a),
       HeadGear::LeafCrown, BackLayer::FairyWings, BulletShape::Leaf, c(0x4fd65a), c(0xf0ffe6)},
      {1009, "Sea Pirate", c(0x8a3b1f), c(0xc8302f), c(0xf5e6c8), c(0xffc629), c(0x3a2418), c(0xffb066),
       HeadGear::PirateHat, BackLayer::PirateCape, BulletShape::Cannonball, c(0x3a3340), c(0xffb347)},
      {1010, "Holy Angel", c(0xffe08a), c(0xffffff), c(0xffd23f), c(0x8fd8ff), c(0xfff4d6), c(0xfff2b0),
       HeadGear::Halo, BackLayer::AngelWings, BulletShape::Feather, c(0xffe9a8), c(0xffffff)},
      {1011, "Little Devil", c(0x3a1a3a), c(0x2a1f33), c(0xff3b5c), c(0xff3b5c), c(0x1e1524), c(0xff6a6a),
       HeadGear::DevilHorns, BackLayer::DevilWings, BulletShape::Fireball, c(0xff4a1f), c(0xfff0a0)},
      {1012, "Sakura Kimono", c(0x2a1f2f), c(0xff8fb1), c(0xfff0f5), c(0xc8304f), c(0x7a2a3a), c(0xffc2d8),
       HeadGear::Kanzashi, BackLayer::ObiBow, BulletShape::Petal, c(0xff9ec0), c(0xfff5f8)},
      {1013, "Ice Princess", c(0xbfe8ff), c(0x6fc8ff), c(0xffffff), c(0xb5f0ff), c(0x3a8ccf), c(0xc8f4ff),
       HeadGear::IceTiara, BackLayer::IceCape, BulletShape::Crystal, c(0x7fe0ff), c(0xffffff)},
      {1014, "Cyber Runner", c(0x1fd6ff), c(0x1e1e3a), c(0x3fffe0), c(0xff3fd0), c(0x2a2a4a), c(0x3fffe0),
       HeadGear::Visor, BackLayer::CyberWings, BulletShape::Laser, c(0x2fffe0), c(0xffffff)},
      {1015, "Golden Queen", c(0xffd54a), c(0xb0103a), c(0xffd23f), c(0xffffff), c(0x6a0a24), c(0xffe066),
       HeadGear::Crown, BackLayer::RoyalCape, BulletShape::Gem, c(0xffc629), c(0xfffbe6)},
  };
  return themes;
}

// Goes through the rows in order and returns the first match, so a repeated code would hide the
// later row. 1003 gives the third row, while 1016 matches nothing and throws with the text "no
// costume theme 1016".
const CostumeTheme& CostumeTheme::byCode(int code) {
  for (const auto& t : all())
    if (t.code == code) return t;
  throw std::out_of_range("no costume theme " + std::to_string(code));
}
