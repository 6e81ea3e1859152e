#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/RegularFile.h"

namespace engine {

// Scene descriptions are text resources like the tables, and share their cap.
inline constexpr std::size_t kSceneFileSizeCap = kMaxTextResourceBytes;

// Reads and parses one scene description. Only a regular file no larger than the cap is read (a
// device, a FIFO or a huge file is refused without reading it); a missing file, a refused one and
// malformed JSON throw SceneError naming the file.
nlohmann::json readSceneFile(const std::filesystem::path& path, std::size_t sizeCap = kSceneFileSizeCap);

}  // namespace engine
