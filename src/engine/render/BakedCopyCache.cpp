/*
 * Keeps ready-made copies of pictures at the size, part, tint and flip they are drawn with. find()
 * looks up or enters a key, bakes the copy once the draw has proved to repeat, and returns null
 * whenever there is no copy to draw. A copy drawn without a break for long enough may let its
 * source picture go. Ages are counted in frame_, which nextFrame() moves on while it also drops
 * copies out of use, and pixels_ holds the running total checked against the budget.
 */
#include "engine/render/BakedCopyCache.h"

#include <algorithm>

#include "engine/render/PixelFormat.h"

namespace engine {

BakedCopyCache::~BakedCopyCache() = default;

std::size_t BakedCopyCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::uint64_t>()(k.source);
  // Two values are packed into each 64-bit word. The lower one is cast to 32 bits first, so that a
  // negative number does not spill over the upper half.
  for (std::uint64_t v : {std::uint64_t(k.sx) << 32 | std::uint32_t(k.sy), std::uint64_t(k.sw) << 32 | std::uint32_t(k.sh),
                          std::uint64_t(k.w) << 32 | std::uint32_t(k.h), std::uint64_t(k.tint) << 2 | std::uint32_t(k.flip)})
    h ^= std::hash<std::uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// Scales first, then tints, then flips. The caller owns the result; null means a surface could not
// be made or filled.
SDL_Surface* BakedCopyCache::bake(SDL_Surface* source, const SDL_Rect& src, int w, int h, SDL_Color tint,
                                  SDL_RendererFlip flip) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPicturePixelFormat);
  if (!out) return nullptr;
  SDL_Surface* from = source;
  SDL_Surface* converted = nullptr;
  // The linear stretch needs both surfaces in one 32-bit format, and the tint loop relies on this
  // pixel layout.
  if (source->format->format != kPicturePixelFormat) {
    converted = SDL_ConvertSurfaceFormat(source, kPicturePixelFormat, 0);
    if (!converted) {
      SDL_FreeSurface(out);
      return nullptr;
    }
    from = converted;
  }
  SDL_Rect part = src;
  // A straight copy of the pixels: blending them onto the empty copy would darken soft edges.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(from, &mode);
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  bool ok = (part.w == w && part.h == h) ? SDL_BlitSurface(from, &part, out, nullptr) == 0
                                         : SDL_SoftStretchLinear(from, &part, out, nullptr) == 0;
  // The source is only borrowed, so its own blend mode is put back, also when the copy failed.
  SDL_SetSurfaceBlendMode(from, mode);
  if (converted) SDL_FreeSurface(converted);
  if (!ok) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) {
    // The same products SDL's colour and alpha modulation would take at each draw, channel by
    // channel of the packed 0xAARRGGBB pixels.
    for (int y = 0; y < h; ++y) {
      Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < w; ++x) {
        const Uint32 v = p[x];
        // Whole-number division rounds down: a channel of 200 with a tint of 128 gives 25600 / 255
        // = 100.
        const Uint32 a = (v >> 24) * tint.a / 255, r = ((v >> 16) & 0xff) * tint.r / 255;
        const Uint32 g = ((v >> 8) & 0xff) * tint.g / 255, b = (v & 0xff) * tint.b / 255;
        p[x] = a << 24 | r << 16 | g << 8 | b;
      }
    }
  }
  if (flip & SDL_FLIP_HORIZONTAL)
    for (int y = 0; y < h; ++y) {
      Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      std::reverse(row, row + w);
    }
  // Half the rows are enough, and an odd middle row stays: with 5 rows, 0 swaps with 4 and 1 with
  // 3.
  if (flip & SDL_FLIP_VERTICAL)
    for (int y = 0; y < h / 2; ++y) {
      Uint32* a = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      Uint32* b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + (h - 1 - y) * out->pitch);
      std::swap_ranges(a, a + w, b);
    }
  return out;
}

// Tells whether a copy may replace its picture: it must show all of it, untinted and unflipped,
// and be clearly smaller. A picture that is not opaque must also be large.
bool BakedCopyCache::mayStandIn(const SurfaceTexture& source, const SDL_Rect& part, int w, int h, SDL_Color tint,
                                SDL_RendererFlip flip) {
  const int sw = source.width(), sh = source.height();
  const bool whole = part.x == 0 && part.y == 0 && part.w == sw && part.h == sh;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255 && flip == SDL_FLIP_NONE;
  // At most three quarters of the picture's width and height.
  const bool kept = source.opaque() || std::int64_t(sw) * sh >= 4 * kLargeCopy;
  // From a picture 400 wide, a copy 300 wide passes (1200 against 1200) and one 301 wide does not.
  return whole && plain && kept && w * 4 <= sw * 3 && h * 4 <= sh * 3;
}

// Called only after a lookup missed, so the key is new. A spare node is given the new key and put
// back in, which saves allocating one.
BakedCopyCache::Entries::iterator BakedCopyCache::add(const Key& key, std::int64_t seen) {
  if (spare_.empty()) return entries_.emplace(key, Entry{SurfaceTexture(), seen, seen, seen}).first;
  Entries::node_type node = std::move(spare_.back());
  spare_.pop_back();
  node.key() = key;
  node.mapped() = Entry{SurfaceTexture(), seen, seen, seen};
  return entries_.insert(std::move(node)).position;
}

const SurfaceTexture* BakedCopyCache::find(SDL_Renderer* renderer, const SurfaceTexture& source, const SDL_Rect* src, int w,
                                  int h, SDL_Color tint, SDL_RendererFlip flip, bool atOnce) {
  if (!source.hasPixels() || w <= 0 || h <= 0) return nullptr;
  // A null part is written out as the whole picture, so both ways of asking share one entry.
  SDL_Rect part = src ? *src : SDL_Rect{0, 0, source.width(), source.height()};
  Key key{source.id(), part.x, part.y, part.w, part.h, w, h,
          std::uint32_t(tint.r) << 24 | std::uint32_t(tint.g) << 16 | std::uint32_t(tint.b) << 8 | tint.a, int(flip)};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    if (!atOnce) {
      add(key, frame_);
      return nullptr;
    }
    // Dated one frame back, so the wait for a second frame below is already over.
    it = add(key, frame_ - 1);
  }
  Entry& e = it->second;
  // A skipped frame starts the run anew: last used in frame 7 and now in 9 restarts it, last used
  // in 8 does not.
  if (e.lastUsed < frame_ - 1) e.drawnSince = frame_;
  e.lastUsed = frame_;
  // Over budget, nothing is thrown out to make room here; nextFrame() does that with copies out of
  // use.
  if (!e.copy.hasPixels()) {
    // Baked only once it is seen again in a later frame, and while the budget allows.
    if (e.firstSeen == frame_ || pixels_ + std::int64_t(w) * h > budget_) return nullptr;
    const bool large = std::int64_t(w) * h >= kLargeCopy;
    if (large) {
      auto last = lastLargeBake_.find(source.id());
      // A picture whose drawn size keeps changing would bake a large copy for each size. After a
      // recent large bake, the new size must first hold for a third of the settling time.
      if (last != lastLargeBake_.end() && frame_ - last->second < kSettleFrames &&
          frame_ - e.drawnSince < kSettleFrames / 3)
        return nullptr;
    }
    SDL_Surface* pixels = source.readable(renderer);
    SDL_Surface* baked = pixels ? bake(pixels, part, w, h, tint, flip) : nullptr;
    // The failure is not recorded, so the next draw tries again.
    if (!baked) return nullptr;
    e.copy.reset(baked);
    // Only drawn from here on: the texture is the one copy kept.
    e.copy.releaseAfterUpload();
    pixels_ += std::int64_t(w) * h;
    ++bakes_;
    e.drawnSince = frame_;
    if (large) lastLargeBake_[source.id()] = frame_;
  }
  if (!e.copy.texture(renderer)) return nullptr;
  // Each copy lets its picture go once: a picture also drawn at another size every frame would
  // otherwise be made again and again.
  if (!e.standsIn && frame_ - e.drawnSince >= kSettleFrames && mayStandIn(source, part, w, h, tint, flip)) {
    // Set even when letGo() refuses, so there is one attempt for each copy.
    e.standsIn = true;
    if (source.letGo()) ++standIns_;
  }
  return &e.copy;
}

void BakedCopyCache::nextFrame(int keepFrames) {
  ++frame_;
  // Entries are looked through every 30 frames, so one can outlast keepFrames by up to 29.
  if (frame_ % 30 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      pixels_ -= std::int64_t(it->second.copy.width()) * it->second.copy.height();
      // Taken before extract(), which makes the iterator to this entry invalid.
      auto next = std::next(it);
      Entries::node_type node = entries_.extract(it);
      if (spare_.size() < kSpareEntries) {
        // The old copy is released now; only the empty node waits for reuse.
        node.mapped() = Entry{SurfaceTexture()};
        spare_.push_back(std::move(node));
      }
      it = next;
    } else {
      ++it;
    }
  }
  // Older records no longer hold back a bake in find().
  std::erase_if(lastLargeBake_, [&](const auto& last) { return frame_ - last.second > kSettleFrames; });
}

void BakedCopyCache::clear() {
  entries_.clear();
  spare_.clear();
  lastLargeBake_.clear();
  // The total must fall with the entries, or the budget would stay used up.
  pixels_ = 0;
}

}  // namespace engine
