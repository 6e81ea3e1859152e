#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A scene description that cannot be used: malformed JSON, an unknown component or key, a value
// of the wrong kind, a reference that finds nothing, a missing or refused file. The message names
// the file, the object's path in it and the key, like a malformed table; the game stops at start.
class SceneError : public std::runtime_error {
 public:
  SceneError(std::string file, std::string objectPath, std::string key, const std::string& problem)
      : std::runtime_error(compose(file, objectPath, key, problem)),
        file_(std::move(file)),
        objectPath_(std::move(objectPath)),
        key_(std::move(key)),
        problem_(problem) {}

  const std::string& file() const { return file_; }
  const std::string& objectPath() const { return objectPath_; }
  const std::string& key() const { return key_; }
  // What is wrong, without the place.
  const std::string& problem() const { return problem_; }

 private:
  static std::string compose(const std::string& file, const std::string& path, const std::string& key,
                             const std::string& problem) {
    std::string out = "scene file " + file;
    if (!path.empty()) out += ", object " + path;
    if (!key.empty()) out += ", " + key;
    return out + ": " + problem;
  }

  std::string file_;
  std::string objectPath_;
  std::string key_;
  std::string problem_;
};

}  // namespace engine
