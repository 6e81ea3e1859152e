#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

// Scene descriptions are small; anything larger is a mistake (or not a scene file at all).
inline constexpr std::size_t kSceneFileSizeCap = 8u << 20;

// Reads and parses one scene description. Only a regular file no larger than the cap is read (a
// device, a FIFO or a huge file is refused without reading it); a missing file, a refused one and
// malformed JSON throw SceneError naming the file.
nlohmann::json readSceneFile(const std::filesystem::path& path, std::size_t sizeCap = kSceneFileSizeCap);

}  // namespace engine
