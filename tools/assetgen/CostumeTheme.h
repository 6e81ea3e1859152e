#pragma once

#include <vector>

#include "Color.h"

enum class HeadGear { TigerEars, SailorHat, Sunflower, NinjaBand, WitchHat, Helmet, IdolBow, LeafCrown,
                      PirateHat, Halo, DevilHorns, Kanzashi, IceTiara, Visor, Crown };
enum class BackLayer { TwinTails, Ponytail, SideTail, ScarfTails, WitchCape, KnightCape, LongTwinTails,
                       FairyWings, PirateCape, AngelWings, DevilWings, ObiBow, IceCape, CyberWings, RoyalCape };
enum class BulletShape { Heart, Bubble, Star, Shuriken, Orb, Lance, Note, Leaf, Cannonball, Feather, Fireball,
                         Petal, Crystal, Laser, Gem };

// The look of one costume (codes 1001 .. 1015): colours of hair, dress and trim, what she wears
// on her head, what hangs behind her and what she shoots.
struct CostumeTheme {
  int code;
  const char* title;
  Color hair, dress, trim, accent, boots, glow;
  HeadGear gear;
  BackLayer back;
  BulletShape bullet;
  Color bulletMain, bulletCore;

  static const std::vector<CostumeTheme>& all();
  static const CostumeTheme& byCode(int code);
};
