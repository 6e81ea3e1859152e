/*
 * Reads a file's text under a size limit and parses it, turning a failure of either step into a
 * SceneError that carries the path but no object or key.
 */
#include "engine/scene/SceneFile.h"

#include <string>

#include "engine/core/RegularFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/scene/SceneError.h"

namespace engine {

nlohmann::json readSceneFile(const std::filesystem::path& path, std::size_t sizeCap) {
  std::string text;
  try {
    text = readRegularFile(path, sizeCap);
  } catch (const FileReadError& e) {
    throw SceneError(path.string(), "", "", e.reason() == FileReadError::Reason::Missing ? "no such file" : e.what());
  }
  std::string why;
  if (auto doc = parseBoundedJson(text, &why)) return std::move(*doc);
  throw SceneError(path.string(), "", "", "malformed JSON: " + why);
}

}  // namespace engine
