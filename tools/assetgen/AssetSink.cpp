/*
 * Collects finished assets under unique names, encoding sprites and clips on arrival. The encoding
 * runs before the mutex is taken, so concurrent callers wait only for the insertion.
 */
#include "AssetSink.h"

#include <stdexcept>

#include "Encoders.h"

void AssetSink::addSprite(const std::string& name, const Canvas& canvas, const SpriteLayout& layout) {
  SpriteRecord rec;
  rec.width = canvas.width();
  rec.height = canvas.height();
  rec.layout = layout;
  rec.png = Encoders::png(canvas.surface());
  std::lock_guard lock(mutex_);
  // emplace keeps the first record when a name repeats, and the exception reports the second;
  // clips and files follow the same rule.
  if (!sprites_.emplace(name, std::move(rec)).second) throw std::logic_error("sprite drawn twice: " + name);
}

void AssetSink::addClip(const std::string& name, const AudioBuffer& clip) {
  ClipRecord rec;
  rec.seconds = clip.seconds();
  rec.wav = Encoders::wav(clip);
  std::lock_guard lock(mutex_);
  if (!clips_.emplace(name, std::move(rec)).second) throw std::logic_error("clip made twice: " + name);
}

void AssetSink::addFile(const std::string& path, std::vector<std::uint8_t> bytes, bool compress) {
  std::lock_guard lock(mutex_);
  if (!files_.emplace(path, std::make_pair(std::move(bytes), compress)).second)
    throw std::logic_error("file added twice: " + path);
}
