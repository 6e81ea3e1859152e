// balanceplot OUT.png TABLE.json...: stage against play time, one line a seed, with the pacing
// band's boxes (stage 10 in 10-20 min, 50 in 3-6 h, 100 in 15-30 h) drawn in.
#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: balanceplot OUT.png TABLE.json...\n";
    return 2;
  }
  std::vector<std::vector<std::pair<double, int>>> lines;  // (hours, stage)
  double maxHours = 0.5;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i]);
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!in || table.is_discarded() || !table.contains("stages") || !table["stages"].is_array()) {
      std::cerr << "balanceplot: " << argv[i] << " is not a time-to-stage table\n";
      return 1;
    }
    auto& line = lines.emplace_back();
    for (const auto& r : table["stages"]) {
      if (!r.value("seconds", nlohmann::json()).is_number() || !r.value("stage", nlohmann::json()).is_number_integer()) {
        std::cerr << "balanceplot: " << argv[i] << " has a row without seconds or stage\n";
        return 1;
      }
      line.emplace_back(r["seconds"].get<double>() / 3600.0, r["stage"].get<int>());
      maxHours = std::max(maxHours, line.back().first);
    }
  }
  const int w = 1200, h = 800, margin = 70;
  int maxStage = 10;
  for (const auto& l : lines)
    for (const auto& p : l) maxStage = std::max(maxStage, p.second);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  auto x = [&](double hours) { return margin + (w - 2 * margin) * hours / maxHours; };
  auto y = [&](double stage) { return h - margin - (h - 2 * margin) * stage / maxStage; };
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The band: where stage 10, 50 and 100 should be reached.
  const struct { int stage; double from, to; } band[] = {{10, 10 / 60.0, 20 / 60.0}, {50, 3, 6}, {100, 15, 30}};
  cairo_set_source_rgba(cr, 0.2, 0.7, 0.3, 0.35);
  for (const auto& b : band) {
    if (b.stage > maxStage) continue;
    cairo_rectangle(cr, x(b.from), y(b.stage) - 6, x(std::min(b.to, maxHours)) - x(b.from), 12);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, margin, margin);
  cairo_line_to(cr, margin, h - margin);
  cairo_line_to(cr, w - margin, h - margin);
  cairo_stroke(cr);
  cairo_set_font_size(cr, 18);
  char text[64];
  std::snprintf(text, sizeof text, "play hours (0 to %.2f)", maxHours);
  cairo_move_to(cr, w / 2.0 - 80, h - 25);
  cairo_show_text(cr, text);
  std::snprintf(text, sizeof text, "stage (1 to %d)", maxStage);
  cairo_move_to(cr, 10, margin - 20);
  cairo_show_text(cr, text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double hue = static_cast<double>(i) / static_cast<double>(lines.size());
    cairo_set_source_rgb(cr, 0.8 * (1 - hue), 0.2, 0.8 * hue + 0.2);
    cairo_set_line_width(cr, 2);
    bool first = true;
    for (const auto& [hours, stage] : lines[i]) {
      if (first) cairo_move_to(cr, x(hours), y(stage));
      else cairo_line_to(cr, x(hours), y(stage));
      first = false;
    }
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, argv[1]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) {
    std::cerr << "balanceplot: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
