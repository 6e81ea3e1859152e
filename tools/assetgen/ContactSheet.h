#pragma once

#include <string>

// Overview pictures of an archive for people to look at: every mob in one grid
// (art_mobs.png) and the interface pieces, heroine costumes and companions (art_ui.png).
namespace ContactSheet {

// Reads the sprites back from the archive (so the sheets show what the game will load) and
// writes the two PNGs into dir. Throws std::runtime_error on failure.
void write(const std::string& archivePath, const std::string& dir);

}  // namespace ContactSheet
