#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace engine {

// The game's art, sounds and font, read from one zip archive:
//   manifest.json   {"version":1,
//                    "sprites": {"<name>": {"file":"sprites/<name>.png","w":W,"h":H,"ppu":100,
//                                           "pivot":[px,py],"border":[l,b,r,t]}},
//                    "audio":   {"<name>": {"file":"audio/<name>.wav","seconds":S}},
//                    "fonts":   {"ui": "fonts/....ttf"}}
//   sprites/*.png, audio/*.wav, fonts/*.ttf
// Opening reads and checks every entry (CRC, PNG and WAV headers, sizes against the manifest), so
// a damaged archive fails at start. Pictures stay PNG-encoded until first asked for: the mobs alone
// would take a quarter of a gigabyte decoded. Once decoded, a sprite is kept by name.
// After open() returns, the archive may be read from any thread.
class AssetArchive {
 public:
  // Fraction of entries read so far, 0..1; called on the loading thread after each entry.
  using Progress = std::function<void(float)>;

  // Reads the archive at path. Throws AssetArchiveError naming the file and what is wrong; also
  // when cancel becomes true before the end.
  static std::shared_ptr<AssetArchive> open(const std::filesystem::path& path, const Progress& progress = {},
                                            const std::atomic<bool>* cancel = nullptr);
  ~AssetArchive();
  AssetArchive(const AssetArchive&) = delete;
  AssetArchive& operator=(const AssetArchive&) = delete;

  // The sprite of that name, decoded on first ask; null when the archive has none. A picture that
  // passed the checks at open but will not decode throws AssetArchiveError.
  SpritePtr sprite(const std::string& name) const;
  // The sound of that name; null when the archive has none.
  AudioClipPtr clip(const std::string& name) const;
  // The font file of that role ("ui"), for SDL_ttf (TTF_OpenFontRW over SDL_RWFromConstMem); the
  // bytes live as long as the archive. Null when the archive has none.
  const std::vector<std::uint8_t>* font(const std::string& name = "ui") const;

  bool hasSprite(const std::string& name) const { return sprites_.count(name) != 0; }
  bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
  std::vector<std::string> spriteNames() const;
  std::vector<std::string> clipNames() const;
  // How many pictures have been decoded so far.
  std::size_t decodedSpriteCount() const;
  const std::string& path() const { return path_; }

 private:
  struct SpriteEntry {
    std::string file;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    Sprite::Border border;
    std::vector<std::uint8_t> png;
  };

  explicit AssetArchive(std::string path) : path_(std::move(path)) {}
  SpritePtr decode(const std::string& name, const SpriteEntry& entry) const;

  std::string path_;
  std::unordered_map<std::string, SpriteEntry> sprites_;
  std::unordered_map<std::string, AudioClipPtr> clips_;
  std::unordered_map<std::string, std::vector<std::uint8_t>> fonts_;
  mutable std::mutex decodedMutex_;
  mutable std::unordered_map<std::string, SpritePtr> decoded_;
};

}  // namespace engine
