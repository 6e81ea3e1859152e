#pragma once

namespace game {

// True while a window of an outside service (an ad, the leaderboard, the review) is on the
// screen: it takes the back key itself, so the game leaves the key alone.
bool ServiceWindowShowing();

}  // namespace game
