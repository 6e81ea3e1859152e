#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/SurfaceTexture.h"

namespace engine {

// On the software renderer a picture drawn scaled or tinted goes through SDL's slowest blitter,
// several times slower than a plain copy, and a mirrored one is copied whole every time first. A picture drawn at the same size and tint in two
// frames running is baked once into a copy of exactly that size and tint, which then draws as a
// plain copy. Pictures whose size or tint changes every frame (a tween) are drawn directly. Copies
// not drawn for a while are let go, and the copies together stay under a pixel budget.
//
// An opaque picture shown whole at well below its own size (a full-screen background of 1080 x
// 1920 in a 540 x 960 window), or a large translucent one (a prologue page, the logo), is then
// drawn only from its copy: once the copy has been drawn for
// kSettleFrames frames running, the full-size pixels and texture are let go (when the picture can
// be made again), and made again only if it is ever drawn at another size (a new window size).
//
// Where the copy is drawn straight into a software renderer's pixels it needs no texture: it is
// baked into pixels taken from a bounded pool of buffers that forgotten copies give back, so that
// a tween changing a picture's size every few frames bakes without allocating once the pool holds
// buffers of such sizes.
class BakedCopyCache {
 public:
  explicit BakedCopyCache(std::int64_t pixelBudget = 12 * 1024 * 1024);
  ~BakedCopyCache();
  BakedCopyCache(const BakedCopyCache&) = delete;
  BakedCopyCache& operator=(const BakedCopyCache&) = delete;

  // The baked copy (texture made) of part src (null: all) of source at w x h pixels tinted by tint
  // and mirrored by flip, or null when the original is to be drawn this time. atOnce bakes at the
  // first sight rather than the second (a hardware renderer that has not made the full-size
  // texture yet, which would otherwise cost a second decode).
  const SurfaceTexture* find(SDL_Renderer* renderer, const SurfaceTexture& source, const SDL_Rect* src, int w, int h,
                             SDL_Color tint, SDL_RendererFlip flip = SDL_FLIP_NONE, bool atOnce = false);
  // The same copy as pixels only, for drawing straight into a software renderer's pixels: the
  // copy is the top left w x h of the surface returned (which may be larger: a pooled buffer).
  const SDL_Surface* findPixels(SDL_Renderer* renderer, const SurfaceTexture& source, const SDL_Rect* src, int w,
                                int h, SDL_Color tint, SDL_RendererFlip flip = SDL_FLIP_NONE);
  // The copy may stand in for the whole picture: untinted, unmirrored, well below its size, and
  // opaque or large (a small translucent picture is often tweened: it keeps its full size at hand).
  static bool mayStandIn(const SurfaceTexture& source, const SDL_Rect& part, int w, int h, SDL_Color tint,
                         SDL_RendererFlip flip);
  // Starts the next frame; lets go of copies unused for keepFrames.
  void nextFrame(int keepFrames = 90);
  void clear();
  std::int64_t bakedPixels() const { return pixels_; }
  // Pooled buffers waiting for the next copy, and how many buffers were ever made for the pool.
  std::size_t spareBuffers() const { return spareBuffers_.size(); }
  std::int64_t buffersMade() const { return buffersMade_; }
  std::int64_t bakes() const { return bakes_; }
  // How many full-size pictures were let go because a copy stands in for them.
  std::int64_t standIns() const { return standIns_; }
  static constexpr int kSettleFrames = 30;
  // Copies are looked over every kSweepFrames: a pooled copy drawn for less than kSettleFrames
  // running and then not for kSweepFrames gives its buffer back (a size a tween passed through),
  // and is made again at once if drawn again.
  static constexpr int kSweepFrames = 10;
  // A copy at least this big is costly to make: after one of its picture was made at another size
  // less than kSettleFrames ago, a new size waits kSettleFrames / 3 frames running (a slow tween of
  // a big picture would otherwise make a copy every other frame).
  static constexpr std::int64_t kLargeCopy = 256 * 256;

  // Bakes part src of source, resampled to w x h, tinted and mirrored, into the top left w x h of
  // out (also a picture kept at its drawn size, SurfaceTexture::fitToDrawnSize); false when it
  // cannot.
  static bool bakeInto(SDL_Surface* out, SDL_Surface* source, const SDL_Rect& src, int w, int h, SDL_Color tint,
                       SDL_RendererFlip flip);

 private:
  struct Key {
    std::uint64_t source;
    int sx, sy, sw, sh, w, h;
    std::uint32_t tint;
    int flip;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    SurfaceTexture copy;
    // Pixels from the pool (direct drawing): the copy is their top left w x h.
    SDL_Surface* buffer = nullptr;
    std::int64_t firstSeen = 0, lastUsed = 0;
    // First frame of the current run of frames in which the copy was drawn.
    std::int64_t drawnSince = 0;
    bool standsIn = false;
    // The pooled pixels were given back: baked again at the next sight.
    bool rebake = false;
  };
  // The entry for this draw, its copy made when it is due (into a pooled buffer when pooled);
  // null when the original is to be drawn this time.
  Entry* settle(SDL_Renderer* renderer, const SurfaceTexture& source, const SDL_Rect* src, int w, int h,
                       SDL_Color tint, SDL_RendererFlip flip, bool atOnce, bool pooled);
  // A buffer of at least w x h from the pool, or a new one; given back with giveBack.
  SDL_Surface* takeBuffer(int w, int h);
  void giveBack(SDL_Surface* buffer);
  static std::int64_t area(const SDL_Surface* s) { return std::int64_t(s->w) * s->h; }

  using Entries = std::unordered_map<Key, Entry, KeyHash>;
  // Makes the entry for a key seen for the first time, from a spare node when there is one.
  Entries::iterator add(const Key& key, std::int64_t seen);
  void makeNodesAhead();
  // Lets every copy, buffer and node go.
  void release();
  Entries entries_;
  // Nodes of forgotten entries kept for the next ones: sizes and tints that change every frame (a
  // tween, a particle) come and go without allocating.
  static constexpr std::size_t kSpareEntries = 512;
  // Nodes made ahead: a battle's first hundreds of copies need none made while it plays.
  static constexpr std::size_t kNodesAhead = 512;
  std::vector<Entries::node_type> spare_;
  // Frame of the last large copy made of each picture (few at a time: kept in a vector whose room
  // is made once).
  std::vector<std::pair<std::uint64_t, std::int64_t>> lastLargeBake_;
  // Buffers of forgotten pooled copies, at most kSpareBuffers of them and kSparePixels in all.
  static constexpr std::size_t kSpareBuffers = 256;
  static constexpr std::int64_t kSparePixels = 2 * 1024 * 1024;

  std::vector<SDL_Surface*> spareBuffers_;
  std::int64_t sparePixels_ = 0;
  std::int64_t buffersMade_ = 0;
  std::int64_t frame_ = 0;
  std::int64_t pixels_ = 0;
  std::int64_t budget_;
  std::int64_t bakes_ = 0;
  std::int64_t standIns_ = 0;
};

}  // namespace engine
