#pragma once
#include <string>

namespace game {

// One companion who can join the heroine's team.
struct TeamInfo {
  int code = 0;
  std::string fullSpriteName;  // screens append "_th", the team slots "_f"
  int constraintLV = 0;        // the stage from which it can be recruited
  int basePower = 0;           // power at team level 1
  int price = 0;               // silver per level-up
};

}  // namespace game
