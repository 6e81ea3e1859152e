// What the pictures of a first frame cost: decodes, from the shipped archive and at the size the
// game's window opens at (540 x 960: the half-size copies where the game takes them), exactly the
// pictures that frame draws, one after another on one thread, best of several runs, and prints
//   first_pictures: N pictures, decode D ms (best of R), P bytes of pixels
// What the frame draws is read from the game's own dump of it (a headless run: `frames 1`, `dump
// FILE`): the sprite of every active object that is not fully transparent. With a scene folder and
// file, -v also lists each picture's decoded size and milliseconds, and how that set differs from
// what the game decodes ahead when the archive opens (engine::picturesShownBy, read from the scene
// file): pictures it decodes ahead that the frame does not draw, and pictures the frame draws that
// it did not decode ahead.
//
//   first_pictures [-v] [-r RUNS] ARCHIVE DUMP [SCENE_FOLDER SCENE_FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetStore.h"
#include "engine/backend/Backend.h"
#include "engine/core/RegularFile.h"
#include "engine/scene/ScenePictures.h"

namespace {

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The pictures drawn in the dumped frame, each once, in tree order.
std::vector<std::string> drawnIn(const nlohmann::json& dump) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const auto& o : dump.at("objects")) {
    if (!o.value("active", false)) continue;
    auto sprite = o.find("sprite");
    if (sprite == o.end() || !sprite->is_string()) continue;
    if (auto alpha = o.find("alpha"); alpha != o.end() && alpha->is_number() && alpha->get<double>() <= 0.0) continue;
    if (seen.insert(sprite->get<std::string>()).second) names.push_back(sprite->get<std::string>());
  }
  return names;
}

void listDifference(const char* what, const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::set<std::string> in(b.begin(), b.end());
  std::string line;
  int n = 0;
  for (const auto& name : a)
    if (!in.count(name)) {
      line += " " + name;
      ++n;
    }
  std::fprintf(stderr, "  %s (%d):%s\n", what, n, n ? line.c_str() : " none");
}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false;
  int runs = 5;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-v") verbose = true;
    else if (a == "-r" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else args.push_back(a);
  }
  if (args.size() != 2 && args.size() != 4) {
    std::fprintf(stderr, "usage: first_pictures [-v] [-r RUNS] ARCHIVE DUMP [SCENE_FOLDER SCENE_FILE]\n");
    return 2;
  }
  try {
    const std::vector<std::string> names = drawnIn(nlohmann::json::parse(engine::readRegularFile(args[1], 64u << 20)));
    const engine::WindowOptions window;
    const float scale = engine::AssetStore::pictureScaleFor(window.width, window.height);
    double best = 0;
    std::size_t bytes = 0, count = 0;
    for (int run = 0; run < runs; ++run) {
      // A new archive each time, so that nothing decoded before is kept.
      auto archive = engine::AssetArchive::open(args[0]);
      archive->setPictureScale(scale);
      std::vector<engine::SpritePtr> sprites;
      for (const auto& name : names)
        if (auto s = archive->sprite(name)) sprites.push_back(std::move(s));
        else if (run == 0) std::fprintf(stderr, "first_pictures: the archive has no picture \"%s\"\n", name.c_str());
      double total = 0;
      bytes = 0;
      for (const auto& s : sprites) {
        const double t0 = nowMs();
        const SDL_Surface* pixels = s->pixels();
        const double ms = nowMs() - t0;
        total += ms;
        bytes += std::size_t(pixels->w) * std::size_t(pixels->h) * 4;
        if (verbose && run == 0)
          std::fprintf(stderr, "  %-24s %5d x %-5d %6.2f ms\n", s->name().c_str(), pixels->w, pixels->h, ms);
      }
      count = sprites.size();
      if (run == 0 || total < best) best = total;
    }
    if (verbose && args.size() == 4) {
      const auto ahead = engine::picturesShownBy(args[2], args[3]);
      listDifference("decoded ahead, not drawn", ahead, names);
      listDifference("drawn, not decoded ahead", names, ahead);
    }
    std::printf("first_pictures: %zu pictures, decode %.1f ms (best of %d), %zu bytes of pixels\n", count, best, runs, bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "first_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
