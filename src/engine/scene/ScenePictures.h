#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The sprites a scene file shows as soon as it is built: those named by the components of its
// active objects (and of the files it includes), in the order written, each once. Read straight
// from the files, without building anything, so that it can run on the loading thread while the
// archive opens; what code chooses later (the mob of the stage) is not in it. A file that cannot be
// read gives what was found so far: building the scene reports it.
std::vector<std::string> picturesShownBy(const std::filesystem::path& folder, const std::string& file);

}  // namespace engine
