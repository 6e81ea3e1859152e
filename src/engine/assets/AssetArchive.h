#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ArchiveReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/Sprite.h"

namespace engine {


// What an asset archive may hold and keep.
struct AssetArchiveLimits {
  // No picture side longer than this is decoded (the backgrounds, the largest, are 1080 x 1920).
  int largestPictureSide = 4096;
  // The unpacked size of all entries together, as the zip's directory claims it.
  std::uint64_t totalUnpackedBytes = 512ull * 1024 * 1024;
  // Decoded pixels kept for pictures that nobody holds any more, most recently asked first.
  std::size_t recentPictureBytes = 32u * 1024 * 1024;
  // Pictures are decoded on the main thread between frames (runBetweenFrames) instead of on
  // worker threads: a build without threads.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  bool decodeBetweenFrames = true;
#else
  bool decodeBetweenFrames = false;
#endif
};


// The game's art, sounds and font, read from one zip archive:
//   manifest.json   {"version":1,
//                    "sprites": {"<name>": {"file":"sprites/<name>.png","w":W,"h":H,"ppu":100,
//                                           "pivot":[px,py],"border":[l,b,r,t]}},
//                    "audio":   {"<name>": {"file":"audio/<name>.wav","seconds":S}},
//                    "fonts":   {"ui": "fonts/....ttf"}}
//   sprites/*.png, audio/*.wav, fonts/*.ttf
// Opening checks the directory: the manifest, every entry it lists present, the sizes within the
// limits; the font is read. Pictures and sounds are read only when first used, and checked
// then (the zip's CRC, the PNG or WAV header, the picture's size against the manifest and the
// largest size the game draws) before anything decodes them; a damaged one throws
// AssetArchiveError at that point.
//
// A sprite asked for comes back at once with its size and decodes nothing yet: its pixels are
// decoded on a worker thread once something is about to draw it (Sprite::warm) or it is
// prefetched, and are waited for only if it is drawn before they are ready. Decoded pictures are shared while
// anyone holds them; of those no one holds, the most recently asked are kept up to a byte budget.
// After open() returns, the archive may be used from any thread.
class AssetArchive : public std::enable_shared_from_this<AssetArchive> {
 public:
  // Fraction of entries checked so far, 0..1; called on the loading thread after each entry.
  using Progress = std::function<void(float)>;

  using Limits = AssetArchiveLimits;

  // Opens the archive at path. Throws AssetArchiveError naming the file and what is wrong; also
  // when cancel becomes true before the end. With arrival, the file is still arriving: only its
  // directory, the manifest and the font need to be in place, and every entry read waits for its
  // bytes through arrival (see EntryArrival).
  static std::shared_ptr<AssetArchive> open(const std::filesystem::path& path, const Progress& progress = {},
                                            const std::atomic<bool>* cancel = nullptr, Limits limits = {},
                                            EntryArrival arrival = {});
  ~AssetArchive();
  AssetArchive(const AssetArchive&) = delete;
  AssetArchive& operator=(const AssetArchive&) = delete;

  // The sprite of that name, its pixels not decoded yet (see Sprite::warm); null when the archive
  // has none.
  // A picture that fails its checks or will not decode throws AssetArchiveError from the sprite's
  // first use of its pixels.
  SpritePtr sprite(const std::string& name) const;
  // Starts decoding these pictures on a worker and keeps them among the recent ones, so that
  // showing them later costs no decode (the next mobs). Unknown names are skipped. With first,
  // they go ahead of every decode still waiting (the pictures of the next frame), and are held
  // until releaseFirstPictures(), whatever else is asked for meanwhile (checking every scene file
  // asks for hundreds).
  void prefetch(const std::vector<std::string>& names, bool first = false) const;
  // Lets go of the pictures prefetched first; those drawn are held by what draws them.
  void releaseFirstPictures() const;

  // How large the pictures are drawn against the size they were made for (the 1080 x 1920
  // canvas): 0.5 in a 540 x 960 window. A picture with a half-size copy decodes that copy while it
  // is drawn at half size or less (enlarged by 5 % at most), else the whole one; the smaller
  // copy keeps half the pixels' side, a quarter of the memory and of the decode. When the scale
  // grows past the half copy, the pictures decoded from it are decoded again whole on the
  // workers, each drawn from its old pixels until its new ones are there.
  void setPictureScale(float scale) const;
  float pictureScale() const { return pictureScale_->load(); }
  static bool halfCopyFits(float scale) { return scale <= 0.5f * 1.05f; }
  // On the drawing thread, between frames: keeps each picture drawn at the largest size it is drawn
  // at (Sprite::fitToDrawnSize); a picture is looked at once per call and fitted after being
  // drawn through the whole time between two calls. How many were fitted.
  int fitPicturesToDrawnSize() const;
  // The sound of that name; its file is read and checked on first use (AudioClip::data), which
  // throws AssetArchiveError when it is damaged. Null when the archive has none.
  AudioClipPtr clip(const std::string& name) const;
  // The font file of that role ("ui"), for SDL_ttf (TTF_OpenFontRW over SDL_RWFromConstMem); the
  // bytes live as long as the archive. Null when the archive has none.
  const std::vector<std::uint8_t>* font(const std::string& name = "ui") const;

  // The bytes of an entry that is no picture, sound or font (the window's icon), checked against
  // its CRC. Throws AssetArchiveError when it is missing or damaged.
  std::vector<std::uint8_t> entry(const std::string& file) const;

  bool hasSprite(const std::string& name) const { return sprites_.count(name) != 0; }
  bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
  std::vector<std::string> spriteNames() const;
  std::vector<std::string> clipNames() const;
  // How many times a picture has been decoded so far.
  std::size_t decodedSpriteCount() const;
  // Pixels of the pictures kept as recent (decoded or about to be), in bytes.
  std::size_t recentPictureBytes() const;
  // A decode is waiting or running on the workers.
  bool decoding() const { return decoders_->busy(); }
  // Waits until every decode started so far has ended (tests, benchmarks).
  void waitForDecodes() const { decoders_->drain(); }
  // Where decodes run between frames (Limits::decodeBetweenFrames), runs those waiting for up to
  // budgetMs on this thread; how many ran. Nothing otherwise.
  int runBetweenFrames(double budgetMs) const { return decoders_->runBetweenFrames(budgetMs); }
  const std::string& path() const { return path_; }

 private:
  struct SpriteEntry {
    std::string file;
    int width = 0, height = 0;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    Sprite::Border border;
    std::string halfFile;
    int halfWidth = 0, halfHeight = 0;
  };
  struct ClipEntry {
    std::string file;
    float seconds = 0.0f;
  };

  AssetArchive(std::string path, std::shared_ptr<ArchiveReader> reader);
  SpritePtr makeSprite(const std::string& name, const SpriteEntry& entry) const;
  // Sprite::warm of a sprite of this archive: keeps it as recent and posts its decode.
  void warm(const std::string& name, bool first = false) const;
  // Puts sprite first among the recent ones and lets the oldest go past the budget. Locked.
  void remember(const std::string& name, const SpritePtr& sprite) const;

  std::string path_;
  std::shared_ptr<ArchiveReader> reader_;
  std::unordered_map<std::string, SpriteEntry> sprites_;
  std::unordered_map<std::string, ClipEntry> clips_;
  std::unordered_map<std::string, std::vector<std::uint8_t>> fonts_;
  Limits limits_;

  mutable std::mutex mutex_;
  mutable std::unordered_map<std::string, std::weak_ptr<const Sprite>> live_;
  mutable std::list<std::pair<std::string, SpritePtr>> recent_;
  mutable std::unordered_map<std::string, std::list<std::pair<std::string, SpritePtr>>::iterator> recentIndex_;
  mutable std::size_t recentBytes_ = 0;
  mutable std::unordered_map<std::string, AudioClipPtr> loadedClips_;
  mutable std::vector<SpritePtr> firstPictures_;
  // The pictures fitPicturesToDrawnSize() looks at, its room kept from call to call.
  mutable std::vector<SpritePtr> fitting_;
  // Shared with the sprites' loaders, which may outlive the archive.
  std::shared_ptr<std::atomic<float>> pictureScale_ = std::make_shared<std::atomic<float>>(1.0f);
  // Last, so that its threads stop before anything they could touch goes.
  std::unique_ptr<WorkerPool> decoders_;
};

}  // namespace engine
