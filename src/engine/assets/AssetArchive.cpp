#include "engine/assets/AssetArchive.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "engine/assets/AssetArchiveError.h"
#include "engine/assets/AssetManifest.h"
#include "engine/assets/EntryChecks.h"
#include "engine/assets/ZipFile.h"

namespace engine {
namespace {
constexpr const char* kManifest = "manifest.json";

// Reads one listed entry, with a message that says the manifest promised it.
std::vector<std::uint8_t> readListed(const ZipFile& zip, const std::string& file, const std::string& what) {
  if (!zip.contains(file))
    throw AssetArchiveError(zip.path(), file, "listed in " + std::string(kManifest) + " as " + what + " but missing from the archive");
  return zip.read(file);
}

template <class Map>
std::vector<std::string> sortedKeys(const Map& map) {
  std::vector<std::string> out;
  out.reserve(map.size());
  for (const auto& [k, v] : map) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::shared_ptr<AssetArchive> AssetArchive::open(const std::filesystem::path& path, const Progress& progress,
                                                 const std::atomic<bool>* cancel) {
  ZipFile zip(path);
  std::shared_ptr<AssetArchive> archive(new AssetArchive(zip.path()));

  if (!zip.contains(kManifest)) throw AssetArchiveError(zip.path(), kManifest, "the manifest is missing");
  AssetManifest manifest;
  try {
    manifest = AssetManifest::parse(zip.read(kManifest));
  } catch (const std::invalid_argument& e) {
    throw AssetArchiveError(zip.path(), kManifest, e.what());
  }

  const std::size_t total = 1 + manifest.sprites.size() + manifest.clips.size() + manifest.fonts.size();
  std::size_t done = 0;
  auto entryRead = [&] {
    ++done;
    if (progress) progress(static_cast<float>(done) / static_cast<float>(total));
    if (cancel && cancel->load()) throw AssetArchiveError(zip.path(), "", "loading was cancelled");
  };
  entryRead();

  for (auto& item : manifest.sprites) {
    SpriteEntry entry;
    entry.png = readListed(zip, item.file, "sprite \"" + item.name + "\"");
    if (std::string problem = checkPngEntry(entry.png, item.width, item.height); !problem.empty())
      throw AssetArchiveError(zip.path(), item.file, problem);
    entry.file = std::move(item.file);
    entry.pixelsPerUnit = item.pixelsPerUnit;
    entry.pivot = item.pivot;
    entry.border = item.border;
    archive->sprites_.emplace(item.name, std::move(entry));
    entryRead();
  }
  for (auto& item : manifest.clips) {
    auto bytes = readListed(zip, item.file, "sound \"" + item.name + "\"");
    if (std::string problem = checkWavEntry(bytes); !problem.empty()) throw AssetArchiveError(zip.path(), item.file, problem);
    archive->clips_.emplace(item.name, std::make_shared<const AudioClip>(item.name, std::move(bytes), item.seconds));
    entryRead();
  }
  for (auto& item : manifest.fonts) {
    auto bytes = readListed(zip, item.file, "font \"" + item.name + "\"");
    if (std::string problem = checkFontEntry(bytes); !problem.empty()) throw AssetArchiveError(zip.path(), item.file, problem);
    archive->fonts_.emplace(item.name, std::move(bytes));
    entryRead();
  }
  return archive;
}

AssetArchive::~AssetArchive() = default;

SpritePtr AssetArchive::sprite(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  std::lock_guard lock(decodedMutex_);
  auto& slot = decoded_[name];
  if (!slot) slot = decode(name, it->second);
  return slot;
}

SpritePtr AssetArchive::decode(const std::string& name, const SpriteEntry& entry) const {
  SDL_RWops* rw = SDL_RWFromConstMem(entry.png.data(), static_cast<int>(entry.png.size()));
  SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!loaded) throw AssetArchiveError(path_, entry.file, std::string("the picture cannot be decoded (") + IMG_GetError() + ")");
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) throw AssetArchiveError(path_, entry.file, std::string("the picture cannot be converted (") + SDL_GetError() + ")");
  auto sprite = std::make_shared<Sprite>(name, rgba, entry.pixelsPerUnit, entry.pivot);
  sprite->setBorder(entry.border);
  return sprite;
}

AudioClipPtr AssetArchive::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

const std::vector<std::uint8_t>* AssetArchive::font(const std::string& name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetArchive::spriteNames() const { return sortedKeys(sprites_); }
std::vector<std::string> AssetArchive::clipNames() const { return sortedKeys(clips_); }

std::size_t AssetArchive::decodedSpriteCount() const {
  std::lock_guard lock(decodedMutex_);
  return decoded_.size();
}

}  // namespace engine
