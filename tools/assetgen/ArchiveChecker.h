#pragma once

#include <string>
#include <vector>

// What a check of an archive found.
struct CheckReport {
  std::vector<std::string> missing;   // expected names the archive lacks
  std::vector<std::string> problems;  // entries that do not decode or disagree with the manifest
  int spritesDecoded = 0;
  int clipsDecoded = 0;
  bool ok() const { return missing.empty() && problems.empty(); }
};

// Opens an archive the way the game will and verifies it against the list of expected names:
// every name present in the manifest with its file, every PNG decoding to the manifest's size
// as 8-bit RGBA, every WAV a 16-bit 44100 Hz PCM clip of the stated length, the font and its
// licence present.
class ArchiveChecker {
 public:
  // A file that cannot be opened as a zip archive is reported as a problem, not thrown.
  static CheckReport check(const std::string& archivePath, const std::vector<std::string>& expected);
};
