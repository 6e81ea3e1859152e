#pragma once

namespace game {

// Lets the local services show their windows (the ad, the leaderboard, the achievement list, the
// review) on the running engine's screen. Called when the shell's components are registered.
void InstallLocalServiceScreens();

}  // namespace game
