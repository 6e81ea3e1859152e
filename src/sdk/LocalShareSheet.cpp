/*
 * Turns each share into numbered files and reports the outcome through a callback. A share picks a
 * free stem, writes its file or files under it, then passes "shared" with the path or "failed"
 * with the reason to the poster. The list of written files grows with each successful write and
 * shrinks again when a picture has to be taken back.
 */
#include "sdk/LocalShareSheet.h"

#include <sys/stat.h>

#include "engine/core/BrowserPage.h"
#include "engine/core/Engine.h"
#include "sdk/MainThreadPost.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/StoredSettings.h"

namespace sdk {
namespace fs = std::filesystem;

std::unique_ptr<LocalShareSheet> LocalShareSheet::fromEngine(engine::Engine& eng) {
  Config c;
  // With no data folder set, shares go under the temporary cache folder instead.
  fs::path base = eng.config().dataDir.empty() ? eng.app().temporaryCachePath() : eng.config().dataDir;
  c.folder = base / "shared";
  c.post = postToMainThread();
  return std::make_unique<LocalShareSheet>(std::move(c));
}

// The caller chooses the stem, so that a picture and its text can carry the same number. The path
// joins the written list only after the write succeeded; an empty path means failure, with the
// reason in why.
fs::path LocalShareSheet::writeNext(const std::string& stem, const std::string& ext, const std::string& bytes,
                                    std::string& why) {
  std::error_code ec;
  fs::create_directories(config_.folder, ec);
  if (!fs::is_directory(config_.folder, ec)) {
    why = "cannot make the folder " + config_.folder.string();
    return {};
  }
  fs::path path = config_.folder / (stem + "." + ext);
  if (!engine::writeFileAtomically(path, bytes, &why)) {
    why = path.string() + ": " + why;
    return {};
  }
  written_.push_back(path);
  // In the browser a share is also a download of the same file, which the player keeps.
  engine::browser::offerDownload(path.filename().string(), bytes, ext == "png" ? "image/png" : "text/plain");
  return path;
}

namespace {
// The first N for which neither share-N.txt nor share-N.png exists.
std::string freeStem(const fs::path& folder) {
  std::error_code ec;
  // Both names must be free because an image share uses both: with share-1.txt and share-2.png
  // present, the answer is share-3.
  for (int n = 1; n < 100000; ++n) {
    std::string stem = "share-" + std::to_string(n);
    if (!fs::exists(folder / (stem + ".txt"), ec) && !fs::exists(folder / (stem + ".png"), ec)) return stem;
  }
  return "share-overflow";
}
}  // namespace

void LocalShareSheet::finish(Done done, bool ok, const std::string& target) {
  auto run = [done = std::move(done), ok, target] {
    if (done) done(ok ? "shared" : "failed", target);
  };
  if (config_.post)
    config_.post(std::move(run));
  else
    run();
}

void LocalShareSheet::shareText(const std::string& text, Done done) {
  std::string why;
  fs::path path = writeNext(freeStem(config_.folder), "txt", text + "\n", why);
  if (path.empty()) engine::log::warning("share: " + why + "; nothing was shared");
  finish(std::move(done), !path.empty(), path.empty() ? why : path.string());
}

void LocalShareSheet::shareImage(const fs::path& image, const std::string& text, Done done) {
  std::string why, bytes;
  try {
    bytes = engine::readRegularFile(image, 64u << 20);
  } catch (const engine::FileReadError& e) {
    why = e.what();
  }
  fs::path png;
  const std::string stem = freeStem(config_.folder);
  // An empty why means the picture was read. The picture goes first, and its text is tried only
  // once it is written, so an empty txt below stands for a failure at any of the three steps.
  if (why.empty()) png = writeNext(stem, "png", bytes, why);
  fs::path txt = png.empty() ? fs::path() : writeNext(stem, "txt", text + "\n", why);
  if (txt.empty()) {
    // A picture without its text is not a share: take it back.
    std::error_code ec;
    if (!png.empty()) {
      fs::remove(png, ec);
      // The failed text write added nothing to the list, so its last entry is the picture just
      // removed.
      written_.pop_back();
    }
    engine::log::warning("share: " + why + "; nothing was shared");
    finish(std::move(done), false, why);
    return;
  }
  finish(std::move(done), true, png.string());
}

}  // namespace sdk
