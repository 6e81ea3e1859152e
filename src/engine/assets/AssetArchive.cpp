/*
 * Opens a zip of sprites, sounds and fonts and hands them out by name. open() checks the manifest
 * against the zip's directory and fills three maps that stay unchanged afterwards, so looking a
 * name up in them needs no lock. sprite() finds or builds a sprite, whose warmer leads back to
 * warm(), which posts the decode to the worker pool. mutex_ guards the live, recent, sound and
 * prefetched collections; it is not recursive, so it is released before calling a method that
 * takes it.
 */
#include "engine/assets/AssetArchive.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/ArchiveReader.h"
#include "engine/assets/AssetArchiveError.h"
#include "engine/assets/AssetManifest.h"
#include "engine/assets/EntryChecks.h"

namespace engine {
namespace {
constexpr const char* kManifest = "manifest.json";

void requireListed(const ZipFile& zip, const std::string& file, const std::string& what) {
  if (!zip.contains(file))
    throw AssetArchiveError(zip.path(), file, "listed in " + std::string(kManifest) + " as " + what + " but missing from the archive");
}

template <class Map>
std::vector<std::string> sortedKeys(const Map& map) {
  std::vector<std::string> out;
  out.reserve(map.size());
  for (const auto& [k, v] : map) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

std::string mebibytes(std::uint64_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; }
}  // namespace

AssetArchive::AssetArchive(std::string path, std::shared_ptr<ArchiveReader> reader)
    : path_(std::move(path)), reader_(std::move(reader)) {}

std::shared_ptr<AssetArchive> AssetArchive::open(const std::filesystem::path& path, const Progress& progress,
                                                 const std::atomic<bool>* cancel, Limits limits,
                                                 EntryArrival arrival) {
  auto reader = std::make_shared<ArchiveReader>(path, limits.largestPictureSide, std::move(arrival));
  const ZipFile& zip = reader->zip();
  // The constructor is private, so make_shared cannot be used. The archive must belong to a
  // shared_ptr all the same, because makeSprite calls weak_from_this().
  std::shared_ptr<AssetArchive> archive(new AssetArchive(zip.path(), reader));
  archive->limits_ = limits;
  archive->decoders_ = limits.decodeBetweenFrames ? std::make_unique<WorkerPool>(WorkerPool::BetweenFrames{})
                                                  : std::make_unique<WorkerPool>();

  // A directory may claim any sizes; what it claims in all is bounded before anything is read.
  if (std::uint64_t total = zip.totalUnpackedSize(); total > limits.totalUnpackedBytes)
    throw AssetArchiveError(zip.path(), "", "the entries claim " + mebibytes(total) + " unpacked, more than the " +
                                                mebibytes(limits.totalUnpackedBytes) + " an asset archive may hold");

  if (!zip.contains(kManifest)) throw AssetArchiveError(zip.path(), kManifest, "the manifest is missing");
  AssetManifest manifest;
  try {
    manifest = AssetManifest::parse(reader->read(kManifest));
  } catch (const std::invalid_argument& e) {
    throw AssetArchiveError(zip.path(), kManifest, e.what());
  }

  // The 1 is the manifest itself. With two sprites, one sound and one font the total is 5, and the
  // first report is 0.2.
  const std::size_t total = 1 + manifest.sprites.size() + manifest.clips.size() + manifest.fonts.size();
  std::size_t done = 0;
  auto entryChecked = [&] {
    ++done;
    if (progress) progress(static_cast<float>(done) / static_cast<float>(total));
    // Looked at after the progress call, so a callback that sets cancel stops the loading at that
    // same entry.
    if (cancel && cancel->load()) throw AssetArchiveError(zip.path(), "", "loading was cancelled");
  };
  entryChecked();

  const int largest = limits.largestPictureSide;
  for (auto& item : manifest.sprites) {
    requireListed(zip, item.file, "sprite \"" + item.name + "\"");
    // A limit of 0 or less turns this check off. A size of 0 passes too; makeSprite then decodes
    // the picture to learn it.
    if (largest > 0 && (item.width > largest || item.height > largest))
      throw AssetArchiveError(zip.path(), item.file,
                              "the manifest says " + std::to_string(item.width) + "x" + std::to_string(item.height) +
                                  ", larger than the largest picture the game draws (" + std::to_string(largest) + "x" +
                                  std::to_string(largest) + ")");
    if (!item.halfFile.empty()) requireListed(zip, item.halfFile, "the half-size copy of sprite \"" + item.name + "\"");
    SpriteEntry entry{std::move(item.file), item.width,         item.height,     item.pixelsPerUnit, item.pivot,
                      item.border,          std::move(item.halfFile), item.halfWidth, item.halfHeight};
    archive->sprites_.emplace(item.name, std::move(entry));
    entryChecked();
  }
  for (auto& item : manifest.clips) {
    requireListed(zip, item.file, "sound \"" + item.name + "\"");
    archive->clips_.emplace(item.name, ClipEntry{std::move(item.file), item.seconds});
    entryChecked();
  }
  // The labels need the font for the first frame: read now.
  for (auto& item : manifest.fonts) {
    requireListed(zip, item.file, "font \"" + item.name + "\"");
    auto bytes = reader->read(item.file);
    if (std::string problem = checkFontEntry(bytes); !problem.empty()) throw AssetArchiveError(zip.path(), item.file, problem);
    archive->fonts_.emplace(item.name, std::move(bytes));
    entryChecked();
  }
  return archive;
}

AssetArchive::~AssetArchive() = default;

SpritePtr AssetArchive::makeSprite(const std::string& name, const SpriteEntry& entry) const {
  std::shared_ptr<Sprite> sprite;
  if (entry.width > 0 && entry.height > 0) {
    // The reader, not the archive, is held: a sprite may outlive the archive and still decode.
    // The copy is chosen at each decode, by the scale the pictures are drawn at then.
    sprite = std::make_shared<Sprite>(
        name, entry.width, entry.height,
        [reader = reader_, scale = pictureScale_, entry] {
          // At a scale of 0.5 the half copy is read, at 0.6 the whole picture, each checked
          // against its own size from the manifest.
          if (!entry.halfFile.empty() && halfCopyFits(scale->load()))
            return reader->decodePicture(entry.halfFile, entry.halfWidth, entry.halfHeight);
          return reader->decodePicture(entry.file, entry.width, entry.height);
        },
        entry.pixelsPerUnit, entry.pivot);
  } else {
    // A manifest without the size: the picture itself has to tell it, so it is decoded now.
    sprite = std::make_shared<Sprite>(name, reader_->decodePicture(entry.file, 0, 0), entry.pixelsPerUnit, entry.pivot);
  }
  sprite->setBorder(entry.border);
  // The archive, not the sprite, owns the workers; a sprite outliving the archive decodes when drawn.
  sprite->setWarmer([archive = weak_from_this(), name](const Sprite&, bool first) {
    if (auto a = archive.lock()) a->warm(name, first);
  });
  return sprite;
}

// Bytes are counted from the sprite's full size at 4 per pixel, even when its half copy is what
// gets decoded. A 1080 x 1920 picture counts 8,294,400, so the default budget of 33,554,432 holds
// four; a fifth pushes out the one asked for longest ago.
void AssetArchive::remember(const std::string& name, const SpritePtr& sprite) const {
  if (auto it = recentIndex_.find(name); it != recentIndex_.end()) {
    // splice moves the node without copying it, so the iterator kept in recentIndex_ stays valid
    // and the byte count does not change.
    recent_.splice(recent_.begin(), recent_, it->second);
    return;
  }
  recent_.emplace_front(name, sprite);
  recentIndex_[name] = recent_.begin();
  recentBytes_ += std::size_t(sprite->width()) * std::size_t(sprite->height()) * 4;
  // The newest always stays, however large.
  while (recentBytes_ > limits_.recentPictureBytes && recent_.size() > 1) {
    auto& [oldName, oldSprite] = recent_.back();
    recentBytes_ -= std::size_t(oldSprite->width()) * std::size_t(oldSprite->height()) * 4;
    recentIndex_.erase(oldName);
    // Copied because oldName lives in the node that pop_back destroys.
    std::string gone = oldName;
    recent_.pop_back();
    // Looked at after the pop, which may have dropped the last holder. A sprite still held
    // elsewhere keeps its entry, so sprite() finds the same one again.
    if (auto live = live_.find(gone); live != live_.end() && live->second.expired()) live_.erase(live);
  }
}

SpritePtr AssetArchive::sprite(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  std::lock_guard lock(mutex_);
  // A new entry and an expired one both give null. The lock spans look-up and building, so two
  // threads asking for one name share one sprite.
  SpritePtr sprite = live_[name].lock();
  if (!sprite) {
    sprite = makeSprite(name, it->second);
    live_[name] = sprite;
  }
  remember(name, sprite);
  return sprite;
}

void AssetArchive::warm(const std::string& name, bool first) const {
  SpritePtr sprite;
  {
    std::lock_guard lock(mutex_);
    auto live = live_.find(name);
    if (live == live_.end()) return;
    sprite = live->second.lock();
    if (!sprite) return;
    remember(name, sprite);
  }
  // The job holds the sprite weakly: if the last holder lets go before a worker gets there, the
  // decode is skipped.
  auto job = [weak = std::weak_ptr<const Sprite>(sprite)] {
    auto s = weak.lock();
    if (!s) return;
    try {
      s->prepare();
    } catch (...) {
      // Left undecoded: the first draw decodes again and reports the error where it can be shown.
    }
  };
  if (first) decoders_->postFirst(std::move(job));
  else decoders_->post(std::move(job));
}

void AssetArchive::prefetch(const std::vector<std::string>& names, bool first) const {
  // Posted first in reverse, so that they run in the order given.
  if (first) {
    // For A, B, C the calls put C, then B, then A at the front, which leaves A, B, C.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
      if (SpritePtr s = sprite(*it)) {
        s->warm(true);
        // Taken only after warm(), which locks mutex_ itself by way of the sprite's warmer.
        std::lock_guard lock(mutex_);
        firstPictures_.push_back(std::move(s));
      }
    return;
  }
  // Nothing here holds these but the recent list, so in a long list the first ones can be pushed
  // out by later ones before they are decoded.
  for (const auto& name : names)
    if (SpritePtr s = sprite(name)) s->warm();
}

void AssetArchive::setPictureScale(float scale) const {
  const float before = pictureScale_->exchange(scale);
  // Only a change from fitting to not fitting goes on, such as 0.5 to 0.8. The new scale is
  // already stored, so the decodes posted below pick the whole picture.
  if (halfCopyFits(scale) || !halfCopyFits(before)) return;
  std::vector<std::weak_ptr<const Sprite>> again;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [name, weak] : live_) {
      SpritePtr s = weak.lock();
      // Fewer pixels across than the sprite's own width means a reduced copy. A sprite not decoded
      // yet is left out, since its loader reads the scale when it runs.
      if (s && s->prepared() && s->decodedWidth() < s->width()) again.push_back(s);
    }
  }
  for (auto& weak : again)
    decoders_->postFirst([weak] {
      auto s = weak.lock();
      if (!s) return;
      try {
        s->decodeAgain();
      } catch (...) {
        // The half-size pixels stay; the whole picture's fault shows where it is decoded next.
      }
    });
}

int AssetArchive::fitPicturesToDrawnSize() const {
  {
    std::lock_guard lock(mutex_);
    // Strong references are gathered under the lock and used after it, so sprite() need not wait
    // for the fitting. fitting_ itself is then unguarded, so calls must not overlap.
    fitting_.clear();
    fitting_.reserve(live_.size());
    for (const auto& [name, weak] : live_)
      if (SpritePtr s = weak.lock()) fitting_.push_back(std::move(s));
  }
  int fitted = 0;
  for (const SpritePtr& s : fitting_) fitted += s->fitToDrawnSize() ? 1 : 0;
  // Let go outside the lock: a sprite held only here goes now.
  fitting_.clear();
  return fitted;
}

void AssetArchive::releaseFirstPictures() const {
  // Declared before the lock and so destroyed after it: sprites whose last holder was this list
  // are freed with mutex_ already released.
  std::vector<SpritePtr> gone;
  std::lock_guard lock(mutex_);
  gone.swap(firstPictures_);
}

AudioClipPtr AssetArchive::clip(const std::string& name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) return nullptr;
  std::lock_guard lock(mutex_);
  // The slot holds the clip strongly, so a name keeps the same clip object for the archive's life.
  auto& slot = loadedClips_[name];
  if (!slot) {
    // Read and checked on first use; the reader, not the archive, is held, as for the sprites.
    slot = std::make_shared<const AudioClip>(
        name, it->second.seconds,
        [reader = reader_, file = it->second.file] {
          auto bytes = reader->read(file);
          if (std::string problem = checkWavEntry(bytes); !problem.empty())
            throw AssetArchiveError(reader->path(), file, problem);
          return bytes;
        });
  }
  return slot;
}

const std::vector<std::uint8_t>* AssetArchive::font(const std::string& name) const {
  // Fonts are added only in open(), so no later insert can disturb the pointer handed out.
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : &it->second;
}

std::vector<std::uint8_t> AssetArchive::entry(const std::string& file) const { return reader_->read(file); }

std::vector<std::string> AssetArchive::spriteNames() const { return sortedKeys(sprites_); }
std::vector<std::string> AssetArchive::clipNames() const { return sortedKeys(clips_); }

std::size_t AssetArchive::decodedSpriteCount() const { return reader_->decodes(); }

std::size_t AssetArchive::recentPictureBytes() const {
  std::lock_guard lock(mutex_);
  return recentBytes_;
}

}  // namespace engine
