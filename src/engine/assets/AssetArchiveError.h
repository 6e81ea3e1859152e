#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// The asset archive cannot be used: it is missing, not a zip, lacks its manifest, or one of its
// entries is damaged. The game cannot run without its art, so the app stops at start and shows
// what() to the player: the archive's path, the entry at fault (when there is one) and the problem.
class AssetArchiveError : public std::runtime_error {
 public:
  AssetArchiveError(std::string archivePath, std::string entry, std::string problem)
      : std::runtime_error(compose(archivePath, entry, problem)),
        archivePath_(std::move(archivePath)),
        entry_(std::move(entry)),
        problem_(std::move(problem)) {}

  const std::string& archivePath() const { return archivePath_; }
  // The entry inside the archive ("sprites/mob_001.png"); empty when the archive as a whole is bad.
  const std::string& entry() const { return entry_; }
  const std::string& problem() const { return problem_; }

 private:
  static std::string compose(const std::string& archive, const std::string& entry, const std::string& problem) {
    std::string text = "asset archive " + archive;
    if (!entry.empty()) text += ", entry " + entry;
    return text + ": " + problem;
  }

  std::string archivePath_;
  std::string entry_;
  std::string problem_;
};

}  // namespace engine
