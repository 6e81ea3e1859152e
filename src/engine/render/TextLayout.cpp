/*
 * Turns runs of styled text into positioned pieces in whole pixels. A layout first cuts the runs
 * into words, spaces and newlines, then fills lines from left to right with measured widths, and
 * last works out baselines, heights and alignment once each line is complete. The fitting routine
 * repeats that layout at different base sizes and picks between the results. Words alone become
 * output pieces, while spaces only move the cursor and mark where a line may wrap.
 */
#include "engine/render/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

enum class AtomKind { Word, Space, Newline };

// A word that spans two runs becomes two adjacent Word atoms with no Space between them; the
// wrapping relies on this to keep its parts together.
struct Atom {
  AtomKind kind;
  std::string text;
  int run;
};

struct Placed {
  std::size_t atom;
  std::string text;  // may be part of the atom's text when a long word was split
  int x = 0, width = 0;
};

struct Line {
  std::vector<Placed> pieces;
  int cursor = 0;          // where the next piece goes
  std::size_t breakAt = 0; // pieces before this index stay when the line wraps (after a space)
};

// Byte length of a character from its first byte: 0xC3 shifted right by 5 is 6, so 2 bytes. A
// stray continuation byte counts as 1, so a scan over malformed text still moves forward.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 1;
}

std::vector<Atom> split(const std::vector<TextRun>& runs) {
  std::vector<Atom> atoms;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& t = runs[r].text;
    std::size_t i = 0;
    while (i < t.size()) {
      char c = t[i];
      if (c == '\n') {
        atoms.push_back({AtomKind::Newline, {}, static_cast<int>(r)});
        ++i;
      } else if (c == '\r') {
        // Dropped without a line break, so "\r\n" gives one break, not two.
        ++i;
      } else if (c == ' ' || c == '\t') {
        std::size_t j = i;
        while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
        // Each tab becomes a single space, and a whole run of blanks is one atom.
        atoms.push_back({AtomKind::Space, std::string(j - i, ' '), static_cast<int>(r)});
        i = j;
      } else {
        std::size_t j = i;
        while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' && t[j] != '\r') ++j;
        atoms.push_back({AtomKind::Word, t.substr(i, j - i), static_cast<int>(r)});
        i = j;
      }
    }
  }
  return atoms;
}

}  // namespace

TextLayoutResult TextLayout::layout(FontLibrary& fonts, const Request& req) {
  TextLayoutResult result;
  result.pixelSize = req.pixelSize;
  // Null runs lay out like an empty text: one line with the height of the base font. Static,
  // because runs is a reference that has to stay valid for the whole call.
  static const std::vector<TextRun> kNone;
  const std::vector<TextRun>& runs = req.runs ? *req.runs : kNone;

  auto runPixels = [&](int run) {
    float size = runs[run].size;
    if (size <= 0.0f) return req.pixelSize;
    // A run with its own size is scaled from canvas units: size 20 at unitScale 1.5 gives 30
    // pixels. The floor of 1 keeps tiny sizes from rounding to 0.
    return std::max(1, static_cast<int>(std::lround(size * req.unitScale)));
  };
  auto runStyle = [&](int run) {
    return req.style | (runs[run].bold ? FontLibrary::Bold : 0) | (runs[run].italic ? FontLibrary::Italic : 0);
  };
  auto fontOf = [&](int run) { return fonts.font(runPixels(run), runStyle(run)); };
  auto measure = [&](int run, const std::string& text) {
    int w = 0, h = 0;
    // Without a font the text measures 0 wide, so layout goes on instead of failing.
    if (TTF_Font* f = fontOf(run); f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
  };

  std::vector<Atom> atoms = split(runs);
  std::vector<Line> lines(1);
  const int wrap = req.wrapWidth;

  auto place = [&](std::size_t atom, std::string text, int width) {
    Line& line = lines.back();
    line.pieces.push_back({atom, std::move(text), line.cursor, width});
    line.cursor += width;
  };

  for (std::size_t a = 0; a < atoms.size(); ++a) {
    const Atom& atom = atoms[a];
    if (atom.kind == AtomKind::Newline) {
      lines.emplace_back();
      continue;
    }
    int width = measure(atom.run, atom.text);
    if (atom.kind == AtomKind::Space) {
      place(a, atom.text, width);
      // A space is placed even past the wrap width, and whatever follows it may move to the next
      // line.
      lines.back().breakAt = lines.back().pieces.size();
      continue;
    }
    // With wrap 100, "one" 30 wide, a space of 10 and "tw" of 20 put the cursor at 60. A bold "o"
    // of 50 would reach 110, so "tw" moves down to x 0 and "o" lands at 20. With no space on the
    // line nothing moves, and the piece runs past the wrap width.
    if (wrap > 0 && lines.back().cursor + width > wrap && !lines.back().pieces.empty()) {
      Line& old = lines.back();
      if (old.breakAt > 0) {
        // Carry the part of the word already on this line (it may span runs) to a new line.
        std::vector<Placed> carried(old.pieces.begin() + static_cast<long>(old.breakAt), old.pieces.end());
        old.pieces.resize(old.breakAt);
        // This may reallocate lines, so old must not be used from here on; carried was copied out
        // before.
        lines.emplace_back();
        for (auto& p : carried) place(p.atom, std::move(p.text), p.width);
      }
    }
    if (wrap > 0 && width > wrap && lines.back().cursor == 0) {
      // A word wider than the whole line: split it where it runs out of room.
      result.brokeWords = true;
      const std::string& t = atom.text;
      std::size_t start = 0;
      while (start < t.size()) {
        std::size_t end = start, lastFit = start;
        while (end < t.size()) {
          std::size_t next = end + utf8Length(static_cast<unsigned char>(t[end]));
          // Measures the whole part each time, as a string's width need not be the sum of its
          // characters. The lastFit > start test accepts at least one character per line, however
          // narrow the wrap, so the loop ends. Characters of 20 at wrap 50 split "abcde" into
          // "ab", "cd" and "e".
          if (measure(atom.run, t.substr(start, next - start)) > wrap && lastFit > start) break;
          lastFit = end = next;
        }
        std::string part = t.substr(start, lastFit - start);
        int w = measure(atom.run, part);
        start = lastFit;
        if (start < t.size()) {
          place(a, std::move(part), w);
          lines.emplace_back();
        } else {
          // The last part opens no new line, so the text that follows continues after it.
          width = w;
          place(a, std::move(part), w);
        }
      }
      continue;
    }
    place(a, atom.text, width);
  }

  // Vertical metrics and alignment.
  TTF_Font* base = fonts.font(req.pixelSize, req.style);
  int top = 0;
  std::vector<int> lineWidths;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    int ascent = 0, descent = 0, skip = 0, width = 0;
    bool any = false;
    for (const auto& p : line.pieces) {
      const Atom& atom = atoms[p.atom];
      if (atom.kind == AtomKind::Word) width = p.x + p.width;  // trailing spaces do not count
      if (TTF_Font* f = fontOf(atom.run)) {
        ascent = std::max(ascent, TTF_FontAscent(f));
        // SDL_ttf gives descent as a negative number, hence min here and the subtraction when the
        // last line's height is added.
        descent = std::min(descent, TTF_FontDescent(f));
        skip = std::max(skip, TTF_FontLineSkip(f));
        any = true;
      }
    }
    // An empty line takes the base font's metrics, so blank lines keep their height.
    if (!any && base) {
      ascent = TTF_FontAscent(base);
      descent = TTF_FontDescent(base);
      skip = TTF_FontLineSkip(base);
    }
    lineWidths.push_back(width);
    result.contentWidth = std::max(result.contentWidth, width);
    for (const auto& p : line.pieces) {
      const Atom& atom = atoms[p.atom];
      if (atom.kind != AtomKind::Word) continue;
      TTF_Font* f = fontOf(atom.run);
      TextPiece piece;
      piece.text = p.text;
      piece.x = p.x;
      // Puts all sizes on one baseline: in a line with ascent 40, a piece with ascent 30 starts 10
      // pixels lower.
      piece.y = top + ascent - (f ? TTF_FontAscent(f) : ascent);
      piece.pixelSize = runPixels(atom.run);
      piece.style = runStyle(atom.run);
      piece.color = runs[atom.run].color;
      result.pieces.push_back(std::move(piece));
    }
    bool last = li + 1 == lines.size();
    // Line spacing applies between lines only. A skip of 44 at spacing 1.5 moves down 66, while a
    // last line with ascent 30 and descent -10 adds 40.
    top += last ? ascent - descent : static_cast<int>(std::lround(skip * req.lineSpacing));
  }
  result.height = std::max(top, 0);
  result.lineCount = static_cast<int>(lines.size());
  result.width = wrap > 0 ? std::max(wrap, result.contentWidth) : result.contentWidth;

  // Each line's pieces shift by its own alignment offset; pieces were emitted line by line.
  std::size_t pieceIndex = 0;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    int slack = result.width - lineWidths[li];
    // In a block 200 wide, a line of 150 shifts by 25 when centred and by 50 when right aligned.
    int shift = req.align == Align::Center ? slack / 2 : req.align == Align::Right ? slack : 0;
    for (const auto& p : lines[li].pieces) {
      // Must skip the same atoms as the loop that emitted the pieces, or pieceIndex would shift
      // the wrong ones.
      if (atoms[p.atom].kind != AtomKind::Word) continue;
      result.pieces[pieceIndex++].x += shift;
    }
  }
  return result;
}

TextLayoutResult TextLayout::fit(FontLibrary& fonts, Request request, int boxWidth, int boxHeight, int minPixelSize,
                                 int maxPixelSize) {
  minPixelSize = std::max(1, minPixelSize);
  maxPixelSize = std::max(minPixelSize, maxPixelSize);
  const int basePixels = std::max(1, request.pixelSize);
  const float baseUnitScale = request.unitScale;
  auto attempt = [&](int px) {
    // Changes fit's own copy of the request. The scale is worked out from the original values each
    // time, so attempts do not compound: base 40 tried at 20 halves it, and <size=30> at scale 1
    // becomes 15.
    request.pixelSize = px;
    // Sizes in the mark-up shrink along with the base size.
    request.unitScale = baseUnitScale * static_cast<float>(px) / static_cast<float>(basePixels);
    return layout(fonts, request);
  };
  // The longest word decides as much as the line count: a word split or a line past the edge
  // does not fit, however low the text is.
  auto fits = [&](const TextLayoutResult& r) {
    return !r.brokeWords && (boxWidth <= 0 || r.contentWidth <= boxWidth) && r.height <= boxHeight;
  };

  // The largest size is tried first, so text that already fits costs one layout.
  TextLayoutResult best = attempt(maxPixelSize);
  if (fits(best)) return best;
  int lo = minPixelSize, hi = maxPixelSize - 1;
  bool found = false;
  // Binary search, which relies on smaller sizes fitting whenever a larger one does. For 10 to 40,
  // after 40 fails it tries 24, then 32 if 24 fits or 16 if not.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    TextLayoutResult r = attempt(mid);
    if (fits(r)) {
      best = std::move(r);
      found = true;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // best still holds the failed largest attempt here, so the minimum is laid out and returned
  // although it does not fit.
  if (!found) best = attempt(minPixelSize);
  return best;
}

}  // namespace engine
