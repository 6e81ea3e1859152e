#include "engine/render/BakedCopyCache.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/PixelFormat.h"

namespace engine {

BakedCopyCache::BakedCopyCache(std::int64_t pixelBudget) : budget_(pixelBudget) {
  spare_.reserve(kSpareEntries);
  spareBuffers_.reserve(kSpareBuffers);
  lastLargeBake_.reserve(64);
  makeNodesAhead();
}

void BakedCopyCache::makeNodesAhead() {
  entries_.reserve(kSpareEntries);
  for (std::size_t i = spare_.size(); i < kNodesAhead; ++i) {
    Key key{~std::uint64_t(0), int(i), 0, 0, 0, 0, 0, 0, 0};
    spare_.push_back(entries_.extract(entries_.emplace(key, Entry{SurfaceTexture()}).first));
  }
}

BakedCopyCache::~BakedCopyCache() { release(); }

std::size_t BakedCopyCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::uint64_t>()(k.source);
  // Two values are packed into each 64-bit word. The lower one is cast to 32 bits first, so that a
  // negative number does not spill over the upper half.
  for (std::uint64_t v : {std::uint64_t(k.sx) << 32 | std::uint32_t(k.sy), std::uint64_t(k.sw) << 32 | std::uint32_t(k.sh),
                          std::uint64_t(k.w) << 32 | std::uint32_t(k.h), std::uint64_t(k.tint) << 2 | std::uint32_t(k.flip)})
    h ^= std::hash<std::uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

bool BakedCopyCache::bakeInto(SDL_Surface* out, SDL_Surface* source, const SDL_Rect& src, int w, int h, SDL_Color tint,
                              SDL_RendererFlip flip) {
  SDL_Surface* from = source;
  SDL_Surface* converted = nullptr;
  if (source->format->format != kPicturePixelFormat) {
    converted = SDL_ConvertSurfaceFormat(source, kPicturePixelFormat, 0);
    if (!converted) return false;
    from = converted;
  }
  SDL_Rect part = src;
  SDL_Rect into{0, 0, w, h};
  bool ok = true;
  if (part.w == w && part.h == h) {
    // A straight copy of the pixels, row by row: blending them onto the empty copy would darken
    // soft edges.
    SDL_Rect inside{0, 0, from->w, from->h};
    ok = SDL_IntersectRect(&part, &inside, &inside) && inside.w == w && inside.h == h;
    for (int y = 0; ok && y < h; ++y)
      std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch,
                  static_cast<const Uint8*>(from->pixels) + (part.y + y) * from->pitch + part.x * 4, std::size_t(w) * 4);
  } else {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(from, &mode);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    ok = SDL_SoftStretchLinear(from, &part, out, &into) == 0;
    SDL_SetSurfaceBlendMode(from, mode);
  }
  if (converted) SDL_FreeSurface(converted);
  if (!ok) return false;
  if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) {
    // The same products SDL's colour and alpha modulation would take at each draw, channel by
    // channel of the packed 0xAARRGGBB pixels.
    for (int y = 0; y < h; ++y) {
      Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < w; ++x) {
        const Uint32 v = p[x];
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
  if (flip & SDL_FLIP_VERTICAL)
    for (int y = 0; y < h / 2; ++y) {
      Uint32* a = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      Uint32* b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + (h - 1 - y) * out->pitch);
      std::swap_ranges(a, a + w, b);
    }
  return true;
}

namespace {
// Buffers come in a few sizes, so that the copies of a picture tweened through many sizes share
// them: each side rounded up to a step that grows with it (at most about a fifth wasted).
int bufferSide(int v) {
  const int step = v <= 128 ? 16 : v <= 256 ? 32 : v <= 512 ? 64 : 128;
  return (v + step - 1) / step * step;
}
}  // namespace

SDL_Surface* BakedCopyCache::takeBuffer(int w, int h) {
  const int bw = bufferSide(w), bh = bufferSide(h);
  // The most recently given back first, of this size or else the smallest that holds it without
  // wasting more than half.
  auto best = spareBuffers_.rend();
  for (auto it = spareBuffers_.rbegin(); it != spareBuffers_.rend(); ++it) {
    if ((*it)->w == bw && (*it)->h == bh) {
      best = it;
      break;
    }
    if ((*it)->w >= bw && (*it)->h >= bh && area(*it) <= 2 * std::int64_t(bw) * bh &&
        (best == spareBuffers_.rend() || area(*it) < area(*best)))
      best = it;
  }
  if (best != spareBuffers_.rend()) {
    SDL_Surface* buffer = *best;
    spareBuffers_.erase(std::next(best).base());
    sparePixels_ -= area(buffer);
    return buffer;
  }
  ++buffersMade_;
  return SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, kPicturePixelFormat);
}

void BakedCopyCache::giveBack(SDL_Surface* buffer) {
  if (!buffer) return;
  if (area(buffer) > kSparePixels) {
    SDL_FreeSurface(buffer);
    return;
  }
  // Full: the buffers given back longest ago go first.
  while (!spareBuffers_.empty() && (spareBuffers_.size() >= kSpareBuffers || sparePixels_ + area(buffer) > kSparePixels)) {
    sparePixels_ -= area(spareBuffers_.front());
    SDL_FreeSurface(spareBuffers_.front());
    spareBuffers_.erase(spareBuffers_.begin());
  }
  spareBuffers_.push_back(buffer);
  sparePixels_ += area(buffer);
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

BakedCopyCache::Entries::iterator BakedCopyCache::add(const Key& key, std::int64_t seen) {
  if (spare_.empty()) return entries_.emplace(key, Entry{SurfaceTexture(), nullptr, seen, seen, seen}).first;
  Entries::node_type node = std::move(spare_.back());
  spare_.pop_back();
  node.key() = key;
  node.mapped() = Entry{SurfaceTexture(), nullptr, seen, seen, seen};
  return entries_.insert(std::move(node)).position;
}

BakedCopyCache::Entry* BakedCopyCache::settle(SDL_Renderer* renderer, const SurfaceTexture& source, const SDL_Rect* src,
                                              int w, int h, SDL_Color tint, SDL_RendererFlip flip, bool atOnce,
                                              bool pooled) {
  if (!source.hasPixels() || w <= 0 || h <= 0) return nullptr;
  SDL_Rect part = src ? *src : SDL_Rect{0, 0, source.width(), source.height()};
  Key key{source.id(), part.x, part.y, part.w, part.h, w, h,
          std::uint32_t(tint.r) << 24 | std::uint32_t(tint.g) << 16 | std::uint32_t(tint.b) << 8 | tint.a, int(flip)};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    if (!atOnce) {
      add(key, frame_);
      return nullptr;
    }
    it = add(key, frame_ - 1);
  }
  Entry& e = it->second;
  if (e.lastUsed < frame_ - 1) e.drawnSince = frame_;
  e.lastUsed = frame_;
  const bool made = pooled ? e.buffer != nullptr : e.copy.hasPixels();
  if (!made) {
    // Baked only once it is seen again in a later frame, and while the budget allows.
    if (e.firstSeen == frame_ || pixels_ + std::int64_t(w) * h > budget_) return nullptr;
    const bool large = std::int64_t(w) * h >= kLargeCopy;
    auto last = std::find_if(lastLargeBake_.begin(), lastLargeBake_.end(),
                             [&](const auto& l) { return l.first == source.id(); });
    if (large && !e.rebake && last != lastLargeBake_.end() && frame_ - last->second < kSettleFrames &&
        frame_ - e.drawnSince < kSettleFrames / 3)
      return nullptr;
    SDL_Surface* pixels = source.readable(renderer);
    if (!pixels) return nullptr;
    if (pooled) {
      SDL_Surface* buffer = takeBuffer(w, h);
      if (!buffer) return nullptr;
      if (!bakeInto(buffer, pixels, part, w, h, tint, flip)) {
        giveBack(buffer);
        return nullptr;
      }
      e.buffer = buffer;
      e.rebake = false;
    } else {
      SDL_Surface* baked = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPicturePixelFormat);
      if (!baked) return nullptr;
      if (!bakeInto(baked, pixels, part, w, h, tint, flip)) {
        SDL_FreeSurface(baked);
        return nullptr;
      }
      e.copy.reset(baked);
      // Only drawn from here on: the texture is the one copy kept.
      e.copy.releaseAfterUpload();
    }
    pixels_ += std::int64_t(w) * h;
    ++bakes_;
    e.drawnSince = frame_;
    if (large) {
      if (last != lastLargeBake_.end())
        last->second = frame_;
      else
        lastLargeBake_.emplace_back(source.id(), frame_);
    }
  }
  if (!pooled && !e.copy.texture(renderer)) return nullptr;
  // Each copy lets its picture go once: a picture also drawn at another size every frame would
  // otherwise be made again and again.
  if (!e.standsIn && frame_ - e.drawnSince >= kSettleFrames && mayStandIn(source, part, w, h, tint, flip)) {
    e.standsIn = true;
    if (source.letGo()) ++standIns_;
  }
  return &e;
}

const SurfaceTexture* BakedCopyCache::find(SDL_Renderer* renderer, const SurfaceTexture& source, const SDL_Rect* src,
                                           int w, int h, SDL_Color tint, SDL_RendererFlip flip, bool atOnce) {
  Entry* e = settle(renderer, source, src, w, h, tint, flip, atOnce, false);
  return e ? &e->copy : nullptr;
}

const SDL_Surface* BakedCopyCache::findPixels(SDL_Renderer* renderer, const SurfaceTexture& source, const SDL_Rect* src,
                                              int w, int h, SDL_Color tint, SDL_RendererFlip flip) {
  Entry* e = settle(renderer, source, src, w, h, tint, flip, false, true);
  return e ? e->buffer : nullptr;
}

void BakedCopyCache::nextFrame(int keepFrames) {
  ++frame_;
  if (frame_ % kSweepFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    const Key& k = it->first;
    const std::int64_t unused = frame_ - e.lastUsed;
    if (unused > keepFrames) {
      if (e.copy.hasPixels() || e.buffer) pixels_ -= std::int64_t(k.w) * k.h;
      // The pool is for the sizes a tween passes through; a copy drawn at one size for long (its
      // picture since gone, or kept at that size itself) is not likely to come back at it.
      if (e.buffer && e.lastUsed - e.drawnSince >= kSettleFrames) SDL_FreeSurface(std::exchange(e.buffer, nullptr));
      giveBack(std::exchange(e.buffer, nullptr));
      auto next = std::next(it);
      Entries::node_type node = entries_.extract(it);
      if (spare_.size() < kSpareEntries) {
        node.mapped() = Entry{SurfaceTexture()};
        spare_.push_back(std::move(node));
      }
      it = next;
      continue;
    }
    // A pooled copy drawn only for a short run (a size a tween passed through) gives its buffer
    // back soon; seen again, it is baked again at once, the same pixels.
    if (e.buffer && unused > kSweepFrames && e.lastUsed - e.drawnSince < kSettleFrames) {
      pixels_ -= std::int64_t(k.w) * k.h;
      giveBack(std::exchange(e.buffer, nullptr));
      e.rebake = true;
    }
    ++it;
  }
  std::erase_if(lastLargeBake_, [&](const auto& last) { return frame_ - last.second > kSettleFrames; });
}

void BakedCopyCache::clear() {
  release();
  makeNodesAhead();
}

void BakedCopyCache::release() {
  for (auto& [key, e] : entries_) giveBack(std::exchange(e.buffer, nullptr));
  for (SDL_Surface* buffer : spareBuffers_) SDL_FreeSurface(buffer);
  spareBuffers_.clear();
  sparePixels_ = 0;
  entries_.clear();
  spare_.clear();
  lastLargeBake_.clear();
  pixels_ = 0;
}

}  // namespace engine
