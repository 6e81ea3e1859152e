/*
 * Reads a size-capped text file and parses it as JSON, turning both a failed read and malformed
 * text into a SceneError that carries the path but no object path or key.
 */
#include "engine/scene/SceneFile.h"

#include <string>

#include "engine/core/RegularFile.h"
#include "engine/scene/SceneError.h"

namespace engine {

nlohmann::json readSceneFile(const std::filesystem::path& path, std::size_t sizeCap) {
  std::string text;
  try {
    text = readRegularFile(path, sizeCap);
  } catch (const FileReadError& e) {
    // Only a missing file gets its own wording; other refusals keep the reader's message.
    throw SceneError(path.string(), "", "", e.reason() == FileReadError::Reason::Missing ? "no such file" : e.what());
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw SceneError(path.string(), "", "", std::string("malformed JSON: ") + e.what());
  }
}

}  // namespace engine
