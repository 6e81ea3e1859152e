/*
 * Splits marked-up text into runs of one style each. parse() collects characters in a buffer and
 * closes it into a run whenever a tag changes the style; parseTag() decides whether the text
 * between angle brackets is a tag at all. Anything it refuses stays in the output as ordinary
 * characters, so malformed markup is shown rather than lost. plainText() goes through the same
 * parser, so its text matches that of the runs.
 */
#include "engine/render/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace engine {
namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};
// Names are kept in lower case because the lookup compares them with a lowered input; values hold
// red in the highest byte and alpha in the lowest.
constexpr std::array<NamedColor, 23> kNames{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},   {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},  {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},  {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},  {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},   {"yellow", 0xffff00ff},
}};

Color fromRgba(std::uint32_t v) {
  return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Removes one pair of matching quotes. A lone quote or a mismatched pair is left in place, so the
// value then fails to parse.
std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::optional<float> parseSize(std::string_view v) {
  v = unquote(v);
  float value = 0.0f;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // The whole value must be a number: "12px" stops at the p and is refused. Writing the test as
  // !(value > 0) also turns away NaN; 1000 itself is still allowed.
  if (ec != std::errc() || end != v.data() + v.size() || !(value > 0.0f) || value > 1000.0f) return std::nullopt;
  return value;
}

// One tag, as found between '<' and '>'.
struct Tag {
  // The enumerator Color hides the colour type inside this struct, which is why the field below
  // spells out engine::Color.
  enum Kind { Color, Size, Bold, Italic } kind;
  bool closing = false;
  engine::Color color{};
  float size = 0.0f;
};

// Names match in any letter case, but spaces are not trimmed, so "b " is no tag. An empty result
// tells parse() to keep the text as it stands.
std::optional<Tag> parseTag(std::string_view body) {
  Tag tag{Tag::Bold};
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  std::string_view name = body, value;
  bool hasValue = false;
  // Splits at the first equals sign: "color=#f00" gives the name "color" and the value "#f00".
  if (auto eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
    hasValue = true;
  }
  std::string n = lower(name);
  if (n == "b" || n == "i") {
    if (hasValue) return std::nullopt;
    tag.kind = n == "b" ? Tag::Bold : Tag::Italic;
    return tag;
  }
  if (n == "color" || n == "size") {
    tag.kind = n == "color" ? Tag::Color : Tag::Size;
    // A closing tag carries no value, so "/color=red" is refused.
    if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
    if (!hasValue) return std::nullopt;
    if (tag.kind == Tag::Color) {
      auto c = RichText::parseColor(unquote(value));
      if (!c) return std::nullopt;
      tag.color = *c;
    } else {
      auto s = parseSize(value);
      if (!s) return std::nullopt;
      tag.size = *s;
    }
    return tag;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Color> RichText::parseColor(std::string_view value) {
  if (value.empty()) return std::nullopt;
  if (value.front() == '#') {
    std::string_view hex = value.substr(1);
    // Every digit is checked beforehand, because from_chars would stop quietly at the first bad
    // one.
    for (char c : hex)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    std::uint32_t v = 0;
    std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    // The length picks the layout and also rejects a bare "#" or an overlong number, whatever v
    // holds by then.
    switch (hex.size()) {
      case 3:  // #rgb
        // Multiplying a digit by 0x11 doubles it: #f80 becomes ff, 88, 00, with full alpha added.
        return fromRgba((((v >> 8) & 0xf) * 0x11u) << 24 | (((v >> 4) & 0xf) * 0x11u) << 16 |
                        ((v & 0xf) * 0x11u) << 8 | 0xffu);
      case 4:  // #rgba
        return fromRgba((((v >> 12) & 0xf) * 0x11u) << 24 | (((v >> 8) & 0xf) * 0x11u) << 16 |
                        (((v >> 4) & 0xf) * 0x11u) << 8 | (v & 0xf) * 0x11u);
      case 6:
        return fromRgba(v << 8 | 0xffu);
      case 8:
        return fromRgba(v);
      default:
        return std::nullopt;
    }
  }
  std::string n = lower(value);
  for (const auto& named : kNames)
    if (named.name == n) return fromRgba(named.rgba);
  return std::nullopt;
}

std::vector<TextRun> RichText::parse(std::string_view text) {
  std::vector<TextRun> runs;
  // Colours and sizes are stacks, so closing a tag brings back the value around it. Bold and
  // italic need only a depth. Each kind is tracked alone, so tags may overlap: in
  // "<b><i>x</b>y</i>" x is both and y is italic.
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0, italic = 0;
  std::string pending;

  auto flush = [&] {
    // Tags with nothing between them produce no run.
    if (pending.empty()) return;
    TextRun run;
    run.text = std::move(pending);
    // A moved-from string has an unspecified value, so it is emptied before more text is
    // collected.
    pending.clear();
    if (!colors.empty()) run.color = colors.back();
    // A size of 0 means that no size tag is open.
    run.size = sizes.empty() ? 0.0f : sizes.back();
    run.bold = bold > 0;
    run.italic = italic > 0;
    // Runs in the same style join, so a stray '<' does not split a word for the layout.
    if (!runs.empty() && runs.back().color == run.color && runs.back().size == run.size &&
        runs.back().bold == run.bold && runs.back().italic == run.italic)
      runs.back().text += run.text;
    else
      runs.push_back(std::move(run));
  };

  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '<') {
      std::size_t close = text.find('>', i + 1);
      std::size_t nextOpen = text.find('<', i + 1);
      // A '<' followed by another '<' before any '>' cannot start a tag. In "1 < 2 <b>x</b>" the
      // first one is text and the bold tag still works.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        if (auto tag = parseTag(text.substr(i + 1, close - i - 1))) {
          bool applied = true;
          if (!tag->closing) {
            // The buffered text belongs to the old style, so it is flushed before the style
            // changes.
            flush();
            switch (tag->kind) {
              case Tag::Color: colors.push_back(tag->color); break;
              case Tag::Size: sizes.push_back(tag->size); break;
              case Tag::Bold: ++bold; break;
              case Tag::Italic: ++italic; break;
            }
          } else {
            // A closing tag with nothing of its kind open is plain text.
            bool open = (tag->kind == Tag::Color && !colors.empty()) || (tag->kind == Tag::Size && !sizes.empty()) ||
                        (tag->kind == Tag::Bold && bold > 0) || (tag->kind == Tag::Italic && italic > 0);
            if (open) {
              flush();
              switch (tag->kind) {
                case Tag::Color: colors.pop_back(); break;
                case Tag::Size: sizes.pop_back(); break;
                case Tag::Bold: --bold; break;
                case Tag::Italic: --italic; break;
              }
            } else {
              applied = false;
            }
          }
          if (applied) {
            i = close + 1;
            continue;
          }
        }
      }
    }
    // Only this one character is taken from a refused tag; the rest passes through the loop in the
    // same way.
    pending.push_back(c);
    ++i;
  }
  // Text after the last tag is still in the buffer; tags left open simply last to the end.
  flush();
  return runs;
}

std::string RichText::plainText(std::string_view text) {
  std::string out;
  // Recognised tags vanish and unknown ones stay: "<b>hi</b> <x>" gives "hi <x>".
  for (const auto& run : parse(text)) out += run.text;
  return out;
}

}  // namespace engine
