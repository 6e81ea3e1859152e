#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "Canvas.h"

// Where a sprite is anchored and how it is cut for 9-slice scaling.
struct SpriteLayout {
  double pivotX = 0.5, pivotY = 0.5;  // 0..1 from the bottom left
  int left = 0, bottom = 0, right = 0, top = 0;  // 9-slice insets in pixels

  static SpriteLayout centered() { return {}; }
  static SpriteLayout sliced(int l, int b, int r, int t) { return {0.5, 0.5, l, b, r, t}; }
  static SpriteLayout sliced(int all) { return sliced(all, all, all, all); }
  static SpriteLayout pivot(double x, double y) { return {x, y, 0, 0, 0, 0}; }
};

struct SpriteRecord {
  int width = 0, height = 0;
  SpriteLayout layout;
  std::vector<std::uint8_t> png;
  // A large picture also comes at half its size (rounded up), for windows that draw it at half
  // the reference size or less; empty otherwise.
  int halfWidth = 0, halfHeight = 0;
  std::vector<std::uint8_t> halfPng;
};

// Which pictures get a half-size copy: the large ones (a side of 512 pixels or more), unless cut
// for 9-slice scaling, whose insets are counted in the full picture's pixels.
bool wantsHalfCopy(int width, int height, const SpriteLayout& layout);
// The picture at half its size, each pixel the average of the 2 x 2 it covers (premultiplied,
// so a transparent edge does not darken); an odd last row or column averages what there is.
Canvas halfSize(const Canvas& canvas);

struct ClipRecord {
  double seconds = 0;
  std::vector<std::uint8_t> wav;
};

// Collects the encoded assets from the drawing threads. Encoding happens in the caller's
// thread; only the insertion is locked. A name given twice is a fault of the generator.
class AssetSink {
 public:
  void addSprite(const std::string& name, const Canvas& canvas, const SpriteLayout& layout = {});
  void addClip(const std::string& name, const AudioBuffer& clip);
  // Any other file of the archive (fonts, licences), stored under its path.
  void addFile(const std::string& path, std::vector<std::uint8_t> bytes, bool compress);

  const std::map<std::string, SpriteRecord>& sprites() const { return sprites_; }
  const std::map<std::string, ClipRecord>& clips() const { return clips_; }
  const std::map<std::string, std::pair<std::vector<std::uint8_t>, bool>>& files() const { return files_; }

 private:
  std::mutex mutex_;
  std::map<std::string, SpriteRecord> sprites_;
  std::map<std::string, ClipRecord> clips_;
  std::map<std::string, std::pair<std::vector<std::uint8_t>, bool>> files_;
};
