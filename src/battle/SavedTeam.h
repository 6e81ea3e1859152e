#pragma once

namespace game {

// The team as the save holds it. Only an edited save can name companions the team table lacks,
// hold more than eight members or a level above the remote cap (or below 1); the game then says so
// in one warning when the battle starts, shows and seats what it can (the first eight known
// members; a level at or above the cap reads "MAX LEVEL", and such a companion shows and fights
// at the cap, one below 1 at level 1) and leaves the document as it was.
namespace SavedTeam {

// Writes the one warning when the saved team is not one the game makes; nothing otherwise.
void WarnIfEdited();

}  // namespace SavedTeam
}  // namespace game
