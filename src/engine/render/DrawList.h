#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// One frame's drawing on the software renderer, written down instead of drawn, so that the frame
// can be compared with the last one and drawn again only where something changed (see
// RenderSystem::setPartialRedraw). Each entry is what the painter would have done to the pixels:
// a picture copied or blended at its own size, one scaled or turned, or one of SDL's own draws,
// with the clip it had, where it lands (bounds) and a number summing up everything that decides
// its pixels (key). The pixels an entry reads stay valid until the end of the frame.
class DrawList {
 public:
  enum class Kind : std::uint8_t { Blit, Transformed, SdlFill, SdlCopy, SdlGeometry };
  struct Op {
    Kind kind = Kind::Blit;
    // Blit and Transformed: in target pixels; the SDL ones: relative to the viewport, clipped
    // when `clipped`.
    SDL_Rect clip{};
    bool clipped = false;
    // The pictures' pixels (Blit, Transformed) or SDL's texture (SdlCopy, SdlGeometry; may be null
    // for geometry).
    const SDL_Surface* picture = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Rect from{};   // Blit, Transformed, SdlCopy (w == 0: all of it)
    int x = 0, y = 0;  // Blit
    SDL_FRect dst{};   // Transformed, SdlFill, SdlCopy
    SDL_Rect at{};     // SdlCopy with whole pixels (useAt)
    bool useAt = false;
    double angle = 0.0;
    SDL_FPoint center{};
    bool hasCenter = false;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};  // tint, fill colour, or colour and alpha mod
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 255;  // Blit
    bool copy = false;  // Blit: pixels written as they are
    bool smooth = true;  // Transformed
    std::uint32_t firstVertex = 0, vertexCount = 0;
    // What the entry's pixels are made of (a picture's number, a baked copy's key), beside its
    // parameters.
    std::uint64_t content = 0;
    // Where it can change pixels (target pixels, inside the clip and the viewport), and the key.
    SDL_Rect bounds{};
    std::uint64_t key = 0;
  };

  // Starts a frame drawn into viewport (target pixels); keeps the room already made.
  void begin(const SDL_Rect& viewport);
  // Adds an entry, working out its bounds and key.
  void add(Op op, std::span<const SDL_Vertex> vertices = {});
  const std::vector<Op>& ops() const { return ops_; }
  std::span<const SDL_Vertex> vertices(const Op& op) const {
    return {vertices_.data() + op.firstVertex, op.vertexCount};
  }
  const SDL_Rect& viewport() const { return viewport_; }
  void swap(DrawList& other) noexcept {
    ops_.swap(other.ops_);
    vertices_.swap(other.vertices_);
    std::swap(viewport_, other.viewport_);
  }

 private:
  std::vector<Op> ops_;
  std::vector<SDL_Vertex> vertices_;
  SDL_Rect viewport_{};
};

// Where two frames' lists differ, as whole tiles of the viewport merged into rectangles: an entry
// of either frame without its equal in the other, in the same order among those that are equal,
// marks the tiles its bounds touch. Pixels outside those tiles are drawn by the same entries in
// the same order in both frames, so they stay as they are.
class Damage {
 public:
  static constexpr int kTile = 32;
  // Compares previous with current (both of the same viewport). Works without allocating once it
  // has seen lists of that length.
  void compare(const DrawList& previous, const DrawList& current);
  // Everything changed.
  void all(const SDL_Rect& viewport);
  // The rectangles to draw again (target pixels, disjoint), and the share of the viewport they cover.
  std::span<const SDL_Rect> rects() const { return rects_; }
  double share() const { return share_; }

 private:
  void mark(const SDL_Rect& bounds);
  void merge();

  SDL_Rect viewport_{};
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> tiles_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> sorted_;
  std::vector<std::uint8_t> matched_;
  std::vector<SDL_Rect> rects_;
  double share_ = 0.0;
};

}  // namespace engine
