/*
 * Turns each draw of a frame into an entry with the pixels it may touch and a hash of what decides
 * them, then finds where two frames differ. A list must be begun with its viewport before entries
 * are added, since their bounds are cut to it. Comparing two lists marks tiles under every entry
 * that has no equal in the other one, then joins the marked tiles into rectangles. Equal hashes
 * are taken as equal draws, so anything that changes pixels has to enter the hash.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

// The result depends on the order of the values as well as on the values. Floats go in by their
// bits, so 0.0 and -0.0 count as different, which costs a redraw but never misses one.
struct Mix {
  std::uint64_t h = 1469598103934665603ull;
  Mix& operator<<(std::uint64_t v) {
    h = (h ^ v) * 1099511628211ull;
    h ^= h >> 29;
    return *this;
  }
  // Each coordinate passes through uint32 first; a negative y widened directly to 64 bits would
  // set all the upper bits and wipe out x.
  Mix& operator<<(const SDL_Rect& r) {
    return *this << (std::uint64_t(std::uint32_t(r.x)) << 32 | std::uint32_t(r.y))
                 << (std::uint64_t(std::uint32_t(r.w)) << 32 | std::uint32_t(r.h));
  }
  Mix& operator<<(const SDL_FRect& r) {
    return *this << (std::uint64_t(std::bit_cast<std::uint32_t>(r.x)) << 32 | std::bit_cast<std::uint32_t>(r.y))
                 << (std::uint64_t(std::bit_cast<std::uint32_t>(r.w)) << 32 | std::bit_cast<std::uint32_t>(r.h));
  }
  Mix& operator<<(float f) { return *this << std::uint64_t(std::bit_cast<std::uint32_t>(f)); }
  // Alpha is made unsigned before the shift by 24, which would otherwise reach the sign bit of an
  // int.
  Mix& operator<<(SDL_Color c) { return *this << std::uint64_t(c.r | c.g << 8 | c.b << 16 | std::uint32_t(c.a) << 24); }
};

// The whole pixels a rectangle touches, a margin around them.
SDL_Rect around(float x0, float y0, float x1, float y1, int margin) {
  // Rounds outwards on both sides: x from 1.2 to 3.5 with margin 1 gives l = 0 and r = 5, so
  // pixels 0 to 4 are covered.
  const int l = static_cast<int>(std::floor(x0)) - margin, t = static_cast<int>(std::floor(y0)) - margin;
  const int r = static_cast<int>(std::ceil(x1)) + margin, b = static_cast<int>(std::ceil(y1)) + margin;
  return {l, t, std::max(r - l, 0), std::max(b - t, 0)};
}

// The bounds of dst turned by angle degrees about centre (relative to dst's top left).
SDL_Rect turned(const SDL_FRect& dst, double angle, SDL_FPoint center, int margin) {
  if (angle == 0.0 || !std::isfinite(angle)) return around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, margin);
  const double rad = angle * (3.14159265358979323846 / 180.0), c = std::cos(rad), s = std::sin(rad);
  const double ox = dst.x + center.x, oy = dst.y + center.y;
  // The box starts at the pivot and grows to the four turned corners. A pivot outside the picture
  // therefore makes it larger than needed, but no corner is left out.
  double minX = ox, maxX = ox, minY = oy, maxY = oy;
  for (auto [lx, ly] : {std::pair{0.0, 0.0}, {double(dst.w), 0.0}, {0.0, double(dst.h)}, {double(dst.w), double(dst.h)}}) {
    const double qx = lx - center.x, qy = ly - center.y;
    const double x = ox + c * qx - s * qy, y = oy + s * qx + c * qy;
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  return around(float(minX), float(minY), float(maxX), float(maxY), margin);
}

// Rectangles far beyond anything drawn stay in int range.
bool finiteRect(const SDL_FRect& r) {
  // The limit applies before any conversion to int, where an infinite or huge float would be
  // undefined. A rectangle that fails keeps empty bounds and marks no tiles.
  auto ok = [](float v) { return std::isfinite(v) && std::fabs(v) < 1.0e8f; };
  return ok(r.x) && ok(r.y) && ok(r.w) && ok(r.h);
}

}  // namespace

void DrawList::begin(const SDL_Rect& viewport) {
  ops_.clear();
  vertices_.clear();
  viewport_ = viewport;
}

void DrawList::add(Op op, std::span<const SDL_Vertex> vertices) {
  SDL_Rect b{};
  const bool sdl = op.kind != Kind::Blit && op.kind != Kind::Transformed;
  switch (op.kind) {
    case Kind::Blit:
      // Drawn at its own size on whole pixels, so the bounds are exact and need no margin.
      b = {op.x, op.y, op.from.w, op.from.h};
      break;
    case Kind::Transformed:
      if (finiteRect(op.dst)) b = turned(op.dst, op.angle, op.center, 1);
      break;
    case Kind::SdlFill:
      if (finiteRect(op.dst)) b = around(op.dst.x, op.dst.y, op.dst.x + op.dst.w, op.dst.y + op.dst.h, 1);
      break;
    case Kind::SdlCopy:
      if (op.useAt) {
        b = {op.at.x - 1, op.at.y - 1, op.at.w + 2, op.at.h + 2};
      } else if (finiteRect(op.dst)) {
        // Without a given centre SDL turns a picture about its middle, so the bounds must do the
        // same.
        const SDL_FPoint about = op.hasCenter ? op.center : SDL_FPoint{op.dst.w * 0.5f, op.dst.h * 0.5f};
        b = turned(op.dst, op.angle, about, 2);
      }
      break;
    case Kind::SdlGeometry: {
      float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      for (std::size_t i = 0; i < vertices.size(); ++i) {
        const SDL_FPoint p = vertices[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1.0e8f || std::fabs(p.y) > 1.0e8f) continue;
        if (i == 0) x0 = x1 = p.x, y0 = y1 = p.y;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      b = around(x0, y0, x1, y1, 1);
      break;
    }
  }
  // SDL's own draws and their clip are relative to the viewport, so they are intersected first and
  // moved to target pixels afterwards: with the viewport at x = 100, a fill at 10 lands at 110.
  // The other kinds are in target pixels already and always have a clip.
  if (sdl) {
    if (op.clipped && !SDL_IntersectRect(&b, &op.clip, &b)) b = {};
    b.x += viewport_.x;
    b.y += viewport_.y;
  } else if (!SDL_IntersectRect(&b, &op.clip, &b)) {
    b = {};
  }
  if (!SDL_IntersectRect(&b, &viewport_, &b)) b = {};
  op.bounds = b;

  Mix m;
  // The picture pointer is left out and content stands for its pixels, so content has to differ
  // whenever they do. The bounds are left out as well: they follow from the other values and the
  // viewport.
  m << std::uint64_t(op.kind) << op.clip << std::uint64_t(op.clipped) << op.content << op.from << op.dst << op.at
    << (std::uint64_t(std::uint32_t(op.x)) << 32 | std::uint32_t(op.y)) << std::bit_cast<std::uint64_t>(op.angle)
    << op.center.x << op.center.y << op.color
    << std::uint64_t(op.hasCenter | op.useAt << 1 | op.copy << 2 | op.smooth << 3 | std::uint64_t(op.flip) << 8 |
                     std::uint64_t(op.blend) << 16 | std::uint64_t(op.alpha) << 32)
    << std::uint64_t(reinterpret_cast<std::uintptr_t>(op.texture));
  // An index rather than a pointer, because vertices_ may move as it grows. It is not hashed: the
  // same triangles may sit elsewhere in the next frame's array.
  op.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  op.vertexCount = static_cast<std::uint32_t>(vertices.size());
  for (const SDL_Vertex& v : vertices) {
    m << v.position.x << v.position.y << v.tex_coord.x << v.tex_coord.y << v.color;
    vertices_.push_back(v);
  }
  op.key = m.h;
  ops_.push_back(op);
}

void Damage::all(const SDL_Rect& viewport) {
  viewport_ = viewport;
  rects_.clear();
  rects_.push_back(viewport);
  share_ = 1.0;
}

void Damage::mark(const SDL_Rect& b) {
  if (b.w <= 0 || b.h <= 0) return;
  // The - 1 makes the last tile inclusive: x = 0, w = 32 marks tile 0 alone, while x = 30, w = 4
  // marks tiles 0 and 1.
  const int c0 = (b.x - viewport_.x) / kTile, c1 = (b.x + b.w - 1 - viewport_.x) / kTile;
  const int r0 = (b.y - viewport_.y) / kTile, r1 = (b.y + b.h - 1 - viewport_.y) / kTile;
  for (int r = std::max(r0, 0); r <= std::min(r1, rows_ - 1); ++r)
    for (int c = std::max(c0, 0); c <= std::min(c1, columns_ - 1); ++c) tiles_[std::size_t(r) * columns_ + c] = 1;
}

void Damage::merge() {
  rects_.clear();
  std::int64_t area = 0;
  // Runs of marked tiles in each row; a run under a rectangle of the same columns that ends on
  // its row lengthens it.
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_;) {
      if (!tiles_[std::size_t(r) * columns_ + c]) {
        ++c;
        continue;
      }
      int e = c;
      while (e < columns_ && tiles_[std::size_t(r) * columns_ + e]) ++e;
      SDL_Rect run{viewport_.x + c * kTile, viewport_.y + r * kTile, (e - c) * kTile, kTile};
      // The last column and row may reach past the viewport: a width of 540 takes 17 tiles, and
      // the last is cut to 28 pixels.
      run.w = std::min(run.w, viewport_.x + viewport_.w - run.x);
      run.h = std::min(run.h, viewport_.y + viewport_.h - run.y);
      area += std::int64_t(run.w) * run.h;
      // Only a rectangle ending exactly where this row starts can grow, so a gap of one row begins
      // a new one. Columns 2 and 3 marked in rows 0 and 1 become a single 64 x 64 rectangle.
      auto above = std::find_if(rects_.begin(), rects_.end(), [&](const SDL_Rect& a) {
        return a.x == run.x && a.w == run.w && a.y + a.h == run.y;
      });
      if (above != rects_.end())
        above->h += run.h;
      else
        rects_.push_back(run);
      c = e;
    }
  }
  // The runs never overlap, so the summed area counts no pixel twice.
  share_ = viewport_.w > 0 && viewport_.h > 0 ? double(area) / (double(viewport_.w) * viewport_.h) : 0.0;
}

void Damage::compare(const DrawList& previous, const DrawList& current) {
  const SDL_Rect& v = current.viewport();
  const SDL_Rect& pv = previous.viewport();
  // Tiles are counted from the viewport's corner, so a moved or resized viewport leaves nothing to
  // compare and everything is redrawn.
  if (v.x != pv.x || v.y != pv.y || v.w != pv.w || v.h != pv.h) return all(v);
  viewport_ = v;
  columns_ = (v.w + kTile - 1) / kTile;
  rows_ = (v.h + kTile - 1) / kTile;
  tiles_.assign(std::size_t(columns_) * rows_, 0);
  const auto& old = previous.ops();
  sorted_.clear();
  // Sorting by key and then by index lets one binary search find the earliest old entry with a
  // given key at or after a given place.
  for (std::size_t i = 0; i < old.size(); ++i) sorted_.emplace_back(old[i].key, static_cast<std::uint32_t>(i));
  std::sort(sorted_.begin(), sorted_.end());
  matched_.assign(old.size(), 0);
  // Entries equal in both frames, in the same order: the first equal one after the last matched.
  std::int64_t last = -1;
  // Matches may only move forward, because overlapping draws in another order give other pixels.
  // With old A B C and new A C B, A matches 0 and C matches 2; B then searches from 3, finds
  // nothing and is marked.
  for (const DrawList::Op& op : current.ops()) {
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(),
                               std::pair{op.key, static_cast<std::uint32_t>(last + 1)});
    if (it != sorted_.end() && it->first == op.key) {
      matched_[it->second] = 1;
      last = it->second;
    } else {
      mark(op.bounds);
    }
  }
  // What vanished or moved must be redrawn where it used to be, or its old pixels would stay on
  // screen.
  for (std::size_t i = 0; i < old.size(); ++i)
    if (!matched_[i]) mark(old[i].bounds);
  merge();
}

}  // namespace engine
