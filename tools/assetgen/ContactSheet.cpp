/*
 * Draws two overview pictures from a finished archive, one of the mobs and one of the other art,
 * for looking over by eye. write() opens the archive once through Sprites, which finds names in
 * the manifest and decodes pictures on demand, and hands it to mobSheet and uiSheet. Both work out
 * the sheet's size before creating the canvas, then fill a grid of plates, each with a fitted
 * sprite and a label. Failures to read, decode or write surface as exceptions.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "ArchiveReader.h"
#include "MobTable.h"
#include "Canvas.h"
#include "Paint.h"

namespace ContactSheet {

namespace {

// Borrowed bytes and a read position for the callback below; the vector must stay alive while
// cairo decodes.
struct Stream {
  const std::vector<std::uint8_t>* bytes;
  std::size_t pos = 0;
};
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* s = static_cast<Stream*>(closure);
  // A request past the end is an error, so a cut-off PNG fails to decode and load() throws.
  if (s->pos + length > s->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, s->bytes->data() + s->pos, length);
  s->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Keeps the archive open and its manifest parsed, so that sprites can be looked up by name and
// decoded one at a time.
class Sprites {
 public:
  explicit Sprites(const std::string& path) : zip_(path) {
    auto m = zip_.read("manifest.json");
    if (!m) throw std::runtime_error(path + " has no manifest.json");
    manifest_ = nlohmann::json::parse(m->begin(), m->end());
  }
  bool has(const std::string& name) const { return manifest_["sprites"].contains(name); }
  // Names come out in alphabetical order, because nlohmann::json keeps object keys sorted. rfind
  // with position 0 tests the start of the key and does not search further.
  std::vector<std::string> namesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& [k, v] : manifest_["sprites"].items())
      if (k.rfind(prefix, 0) == 0) out.push_back(k);
    return out;
  }
  // Decodes afresh on each call and gives the surface to the caller; nothing is cached.
  Surface load(const std::string& name) const {
    if (!has(name)) throw std::runtime_error("sprite " + name + " is not in the manifest");
    auto bytes = zip_.read(manifest_["sprites"][name]["file"].get<std::string>());
    if (!bytes) throw std::runtime_error("sprite " + name + " is missing from the archive");
    Stream s{&*bytes};
    // The whole stream is read inside this call, so bytes and s may go when the function ends. The
    // owner also destroys the error surface if the next check throws.
    Surface surf(cairo_image_surface_create_from_png_stream(readBytes, &s), cairo_surface_destroy);
    if (cairo_surface_status(surf.get()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("sprite " + name + " does not decode");
    return surf;
  }

 private:
  ArchiveReader zip_;
  nlohmann::json manifest_;
};

void background(cairo_t* cr, int w, int h) {
  Paint::linearSource(cr, 0, 0, 0, h, {{0.0, Color::hex(0xe9e4ff)}, {1.0, Color::hex(0xc9e8ff)}});
  cairo_paint(cr);
}

// Draws the sprite fitted into the box, with a checker-free soft plate behind it.
void place(cairo_t* cr, cairo_surface_t* s, double x, double y, double w, double h) {
  double sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
  // Keeps the proportions and never enlarges: an 860 x 430 picture in a 150 x 150 box is scaled by
  // about 0.174 to 150 x 75, while a 40 x 40 one stays as it is.
  double k = std::min({w / sw, h / sh, 1.0});
  cairo_save(cr);
  // Moving comes before scaling so that the centring offsets are in sheet units, not in the
  // sprite's pixels.
  cairo_translate(cr, x + (w - sw * k) / 2, y + (h - sh * k) / 2);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& s, double cx, double cy, double maxW) {
  Paint::TextStyle st;
  st.size = Paint::fitSize(cr, s, 15, maxW);
  st.fill = Color::hex(0x3a2d5c);
  Paint::text(cr, s, cx, cy, st);
}

void writePng(const Canvas& c, const std::string& path) {
  if (cairo_surface_write_to_png(c.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
}

void mobSheet(const Sprites& sp, const std::string& path) {
  // As many as the archive holds (the enemy table's rows and the boss behind the last stage).
  int count = 0;
  while (sp.has(MobTable::pictureName(count + 1))) ++count;
  const int cols = 11, cell = 170, labelH = 24, pad = 10, titleH = 70;
  // Rounded up to whole rows: 201 pictures in 11 columns need (201 + 10) / 11 = 19 rows.
  const int rows = (count + cols - 1) / cols;
  Canvas c(cols * cell + pad * 2, titleH + rows * (cell + labelH) + pad);
  cairo_t* cr = c.cr();
  background(cr, c.width(), c.height());
  Paint::TextStyle t;
  t.size = 40;
  t.fill = Color::hex(0xffffff);
  t.outline = Color::hex(0x4b2a7b);
  t.outlineWidth = 8;
  const std::string title = "Velorine mobs 001 - " + MobTable::pictureName(count).substr(4) + " (every tenth a boss)";
  Paint::text(cr, title, c.width() / 2.0, titleH / 2.0, t);
  for (int i = 1; i <= count; ++i) {
    const std::string id = MobTable::pictureName(i);
    // Points into id, which therefore has to live as long as name is used.
    const char* name = id.c_str();
    // Numbers start at 1 and the grid at 0: mob 12 lands in column 0 of row 1.
    int col = (i - 1) % cols, row = (i - 1) / cols;
    double x = pad + col * cell, y = titleH + row * (cell + labelH);
    Paint::roundedRect(cr, x + 4, y + 4, cell - 8, cell + labelH - 8, 18);
    // Every tenth plate and the last one are tinted yellow to mark the bosses.
    Paint::setColor(cr, i % 10 == 0 || i == count ? Color::hex(0xffe7a8, 0.8) : Color::hex(0xffffff, 0.55));
    cairo_fill(cr);
    // One scale for all, so that the growth from the first mob to the last shows.
    if (sp.has(name)) {
      Surface s = sp.load(name);
      // A side of 860 pixels fills the 158 available, and one of 430 gets 79. The box passed to
      // place() already has the scaled size, so its own fitting arrives at this same factor.
      double k = (cell - 12) / 860.0;
      double w = cairo_image_surface_get_width(s.get()) * k, h = cairo_image_surface_get_height(s.get()) * k;
      place(cr, s.get(), x + (cell - w) / 2, y + 6 + (cell - 12 - h) / 2, w, h);
    }
    label(cr, name + 4, x + cell / 2.0, y + cell + 2, cell - 10);
  }
  writePng(c, path);
}

// A titled group on the second sheet; cell is the side of its square picture area in pixels,
// without the label strip.
struct Section {
  std::string title;
  std::vector<std::string> names;
  int cell;
};

// Lists the sections first, then goes over them twice: once to add up the height, once to draw.
void uiSheet(const Sprites& sp, const std::string& path) {
  std::vector<Section> sections;
  auto all = [&](const std::string& prefix) { return sp.namesStartingWith(prefix); };
  auto cat = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Joins the matches prefix by prefix, so the order of the prefixes decides the order on the
  // sheet.
  auto any = [&](std::initializer_list<const char*> prefixes) {
    std::vector<std::string> out;
    for (const char* p : prefixes) out = cat(out, all(p));
    return out;
  };
  sections.push_back({"buttons", any({"btn_", "boost_btn", "super_boost_btn"}), 150});
  sections.push_back({"panels and plates (9-slice)", any({"panel_", "cos_", "book_cell_"}), 150});
  sections.push_back({"gauges", any({"gauge_", "stage_gauge"}), 150});
  sections.push_back({"tabs (iconN selected, iconNb plain) and icons",
                      any({"icon", "tab_", "new_mark", "level_badge", "boss_tab_title"}), 110});
  sections.push_back({"titles", all("title_"), 200});
  sections.push_back({"effects and count-in", any({"fx_", "count_", "boss_mask", "goal_face"}), 130});
  std::vector<std::string> dressed, faces;
  // These names are built rather than looked up, so one the archive lacks still gets a plate and a
  // label, just no picture.
  for (int code = 1001; code <= 1015; ++code) {
    std::string n = "ruvi_" + std::to_string(code);
    dressed.push_back(n + "_back+" + n + "_front");
    faces.push_back(n + "_thum");
  }
  sections.push_back({"heroine costumes (back layer under front)", dressed, 180});
  sections.push_back({"costume thumbnails and faces", cat(faces, all("ruvi_face")), 110});
  sections.push_back({"bullets", all("bullet_"), 80});
  sections.push_back({"companions", all("team_"), 110});
  sections.push_back({"hints, tips and scenes",
                      cat(std::vector<std::string>{"tip_01", "tap_02"}, cat(all("ui_popup_"), cat(all("bg_"), cat(all("logo_"), all("prologue_"))))),
                      260});

  const int width = 2200, pad = 16, labelH = 22, titleH = 54;
  // Measure first.
  int height = pad;
  // The canvas cannot grow later, so this sum must follow the same formula as the drawing loop.
  // With cells of 150, 14 fit in a row; 30 names take 3 rows and 54 + 3 * 172 + 16 = 586 pixels.
  for (const auto& s : sections) {
    // At least one per row, which also keeps the division below from dividing by zero if a cell is
    // wider than the sheet.
    int perRow = std::max(1, (width - 2 * pad) / s.cell);
    int rows = (static_cast<int>(s.names.size()) + perRow - 1) / perRow;
    height += titleH + rows * (s.cell + labelH) + pad;
  }
  Canvas c(width, height);
  cairo_t* cr = c.cr();
  background(cr, width, height);
  double y = pad;
  for (const auto& s : sections) {
    Paint::TextStyle t;
    t.size = 30;
    t.fill = Color::hex(0xffffff);
    t.outline = Color::hex(0x4b2a7b);
    t.outlineWidth = 7;
    Paint::text(cr, s.title, width / 2.0, y + titleH / 2.0, t);
    y += titleH;
    int perRow = std::max(1, (width - 2 * pad) / s.cell);
    for (std::size_t i = 0; i < s.names.size(); ++i) {
      int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
      double x = pad + col * s.cell, yy = y + row * (s.cell + labelH);
      Paint::roundedRect(cr, x + 3, yy + 3, s.cell - 6, s.cell + labelH - 6, 12);
      Paint::setColor(cr, Color::hex(0xffffff, 0.45));
      cairo_fill(cr);
      // "a+b" shows b drawn over a, the way the game layers the heroine.
      std::string item = s.names[i], shown = item;
      std::size_t from = 0;
      // Takes the item apart at each plus sign. For \"a+b\" the first round draws a and sets shown
      // to b, the second draws b over it, finds no further plus and ends.
      while (true) {
        std::size_t plus = item.find('+', from);
        std::string layer = item.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        // The surface returned by load() lives until the end of this statement, long enough for
        // place() to draw it.
        if (sp.has(layer)) place(cr, sp.load(layer).get(), x + 6, yy + 6, s.cell - 12, s.cell - 12);
        if (plus == std::string::npos) break;
        // After the last round this holds the topmost layer's name, which becomes the label.
        shown = item.substr(plus + 1);
        from = plus + 1;
      }
      label(cr, shown, x + s.cell / 2.0, yy + s.cell + 1, s.cell - 6);
    }
    int rows = (static_cast<int>(s.names.size()) + perRow - 1) / perRow;
    // Has to advance by the same amount as the measuring loop, or the last sections would run off
    // the canvas or leave a gap.
    y += rows * (s.cell + labelH) + pad;
  }
  writePng(c, path);
}

}  // namespace

// The mob sheet is written first, so an exception there means that the second sheet is not made.
// The directory has to exist already, since cairo creates just the file.
void write(const std::string& archivePath, const std::string& dir) {
  Sprites sp(archivePath);
  mobSheet(sp, dir + "/art_mobs.png");
  uiSheet(sp, dir + "/art_ui.png");
}

}  // namespace ContactSheet
