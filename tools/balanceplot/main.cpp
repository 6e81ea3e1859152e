// balanceplot OUT.png [--model TABLE.json...] [--] TABLE.json...
// Draws time-to-stage tables as one picture of two panels. Above: stage against play time (a log
// scale, one minute to forty hours), one line a bot seed, the model's seeds as one grey band with
// their median as a dashed black line, and the pacing band's boxes (stage 10 in 10-20 min, 50 in
// 3-6 h, 100 in 15-30 h). Below: the time spent at each stage, where "no stage more than twice the
// one before" is read: a stage that breaks it has a ring. A run that stopped short of its goal (a
// wall) ends in a red cross at the stage it could not pass, with the time it tried.
// Exits 1 when a table cannot be read or the picture cannot be written, 2 on bad arguments.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// One table as drawn. Rows rise strictly by stage, within 1 to 100, and their times do not
// decrease; readRun enforces this, and the code below takes the last row as the furthest stage.
struct Run {
  std::string name;
  bool model = false;
  // False marks a run that hit a wall.
  bool reached = true;
  double stoppedAt = 0;                      // seconds of play when the run ended
  std::vector<std::pair<int, double>> rows;  // (stage, seconds when first reached)
};

// Fills run from the table at path. On failure it returns false with why worded to follow the file
// name in the error message, and run may be half filled. Rows are appended, so the caller must
// pass a fresh Run.
bool readRun(const std::string& path, bool model, Run& run, std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = "cannot be read";
    return false;
  }
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
  // catches.
  const nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
  // The order of the tests matters: contains guards the lookup, since operator[] on a const object
  // needs the key to exist.
  if (t.is_discarded() || !t.is_object() || !t.contains("stages") || !t["stages"].is_array()) {
    why = "is not a time-to-stage table";
    return false;
  }
  run.model = model;
  run.name = (model ? "model seed " : "seed ") + (t.contains("seed") ? t["seed"].dump() : std::string("?"));
  // A table without the field counts as having reached its goal; a value that is not a boolean
  // counts as a wall.
  run.reached = !t.contains("reached") || (t["reached"].is_boolean() && t["reached"].get<bool>());
  for (const auto& r : t["stages"]) {
    if (!r.is_object() || !r.contains("stage") || !r["stage"].is_number_integer() || !r.contains("seconds") ||
        !r["seconds"].is_number()) {
      why = "has a row without a stage or seconds";
      return false;
    }
    const int stage = r["stage"].get<int>();
    const double seconds = r["seconds"].get<double>();
    // A repeated stage is refused, but two stages may share a time. Gaps such as stage 3 followed
    // by 5 pass, and stageTimes copes with them. The negated comparison would also turn away a
    // NaN.
    if (stage < 1 || stage > 100 || !(seconds >= 0) || (!run.rows.empty() && (stage <= run.rows.back().first ||
                                                                             seconds < run.rows.back().second))) {
      why = "has stages or times out of order";
      return false;
    }
    run.rows.emplace_back(stage, seconds);
  }
  // Without a play time the run is taken to end at its last row, or at 0 when it has no rows.
  run.stoppedAt = t.contains("play_seconds") && t["play_seconds"].is_number() ? t["play_seconds"].get<double>()
                  : run.rows.empty()                                          ? 0.0
                                                                              : run.rows.back().second;
  return true;
}

// The seconds spent at each stage s (from reaching s to reaching s + 1), by stage.
std::vector<std::pair<int, double>> stageTimes(const Run& run) {
  // Rows (1, 0), (2, 30), (3, 75) give (1, 30), (2, 45): the last stage has no entry because
  // nothing shows when it was left. Across a gap the time can't be split between stages, so that
  // pair is left out.
  std::vector<std::pair<int, double>> out;
  for (std::size_t i = 1; i < run.rows.size(); ++i)
    if (run.rows[i].first == run.rows[i - 1].first + 1)
      out.emplace_back(run.rows[i - 1].first, run.rows[i].second - run.rows[i - 1].second);
  return out;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 60, 90, 120, 200 gives 105.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Sets the source colour for item i of n. The curves, rings and legend pass the same i and n for a
// bot, which is what gives it one colour throughout.
void colour(cairo_t* cr, std::size_t i, std::size_t n, double alpha = 1.0) {
  // Eight hues around the wheel, dark enough on white.
  static const double palette[][3] = {{0.85, 0.15, 0.15}, {0.95, 0.55, 0.05}, {0.60, 0.55, 0.00}, {0.20, 0.60, 0.15},
                                      {0.05, 0.60, 0.65}, {0.15, 0.35, 0.85}, {0.50, 0.20, 0.80}, {0.85, 0.20, 0.60}};
  // Up to eight items get a hue each. Beyond that neighbours share: with 16 items, 4 and 5 both
  // map to hue 2.
  const auto& c = palette[(n <= 8 ? i : i * 8 / std::max<std::size_t>(n, 1)) % 8];
  cairo_set_source_rgba(cr, c[0], c[1], c[2], alpha);
}

// Draws in the current source colour with y as the baseline. alignX is the share of the text's
// width that lies left of x: 0 starts there, 0.5 centres, 1 ends there.
void text(cairo_t* cr, double x, double y, const std::string& s, double size, double alignX = 0.0, bool bold = false) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_move_to(cr, x - alignX * e.x_advance, y);
  cairo_show_text(cr, s.c_str());
}

// Minutes are rounded by adding a half before the cut: 90 s gives "2 min". Just under the hour
// this can read "60 min"; 5400 s gives "1.5 h".
std::string clock(double seconds) {
  char buf[32];
  if (seconds < 3600)
    std::snprintf(buf, sizeof buf, "%d min", static_cast<int>(seconds / 60 + 0.5));
  else
    std::snprintf(buf, sizeof buf, "%.1f h", seconds / 3600);
  return buf;
}

}  // namespace

// Works in phases that lean on each other: read the tables, fix the axis ranges from all runs,
// draw the upper panel, the lower panel, then the legend. The legend comes last because it reports
// the walls and the broken-rule list gathered while the panels are drawn.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: balanceplot OUT.png [--model TABLE.json...] [--] TABLE.json...\n";
    return 2;
  }
  std::vector<Run> bots, models;
  bool modelArgs = false;
  // A switch holds for the tables after it until the next switch, so bot and model tables may come
  // in several alternating groups. Other words are taken as file names.
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--model") {
      modelArgs = true;
      continue;
    }
    if (a == "--") {
      modelArgs = false;
      continue;
    }
    Run run;
    std::string why;
    // One bad table ends the program before anything is drawn.
    if (!readRun(a, modelArgs, run, why)) {
      std::cerr << "balanceplot: " << a << " " << why << "\n";
      return 1;
    }
    (modelArgs ? models : bots).push_back(std::move(run));
  }
  // Reached when the arguments after the output name are just switches.
  if (bots.empty() && models.empty()) {
    std::cerr << "balanceplot: no tables to draw\n";
    return 2;
  }

  const int W = 1700, H = 1500;
  // The panels share left and right edges; the 420 pixels to their right hold the legend.
  const double left = 110, right = W - 420, top1 = 80, bottom1 = 900, top2 = 1010, bottom2 = H - 90;
  // Starting at 10 keeps the divisor maxStage - 1 in the scales below above zero, even if no run
  // has rows.
  int maxStage = 10;
  double maxSeconds = 0;
  for (const auto* set : {&bots, &models})
    for (const Run& r : *set) {
      if (!r.rows.empty()) maxStage = std::max(maxStage, r.rows.back().first);
      maxSeconds = std::max(maxSeconds, r.stoppedAt);
    }
  // Rounds up to the next ten, so the top grid line lies on the frame: 43 becomes 50, while 50
  // stays.
  maxStage = std::min(100, (maxStage + 9) / 10 * 10);
  // Time from half a minute to past the run's end and past the band it reaches.
  double minT = 30.0;
  // The floors leave room for the goal boxes: 20 min for stage 10, then 6.5 h and 32 h, a little
  // past the 6 h and 30 h ends. A 2 h run that reached stage 50 would get 2.6 h from its own
  // length and is raised to 6.5 h.
  double maxT = std::max(1200.0, maxSeconds * 1.3);
  if (maxStage >= 50) maxT = std::max(maxT, 6.5 * 3600);
  if (maxStage >= 100) maxT = std::max(maxT, 32.0 * 3600);
  // Log scale: equal ratios of time take equal widths. Clamping puts a stage reached at 0 s on the
  // left edge instead of taking log(0). With maxT at 1200, about 190 s falls in the middle, at x =
  // 695.
  auto x = [&](double seconds) {
    const double s = std::clamp(seconds, minT, maxT);
    return left + (right - left) * std::log(s / minT) / std::log(maxT / minT);
  };
  // Cairo's y grows downwards, so the stage is subtracted from the bottom: stage 1 lies on the
  // lower edge, maxStage on the upper.
  auto y1 = [&](double stage) { return bottom1 - (bottom1 - top1) * (stage - 1) / (maxStage - 1); };
  auto xs = [&](double stage) { return left + (right - left) * (stage - 1) / (maxStage - 1); };
  // Lower panel: minutes at a stage, log scale.
  double maxStageTime = 60;
  for (const auto* set : {&bots, &models})
    for (const Run& r : *set)
      for (const auto& [s, t] : stageTimes(r)) maxStageTime = std::max(maxStageTime, t);
  // Starts from the finished maximum, so this pass must come after the one above and before the
  // margins are applied. If no run has two neighbouring stages, both stay at 60 and the axis
  // becomes 42 to 84 s.
  double minStageTime = maxStageTime;
  for (const auto* set : {&bots, &models})
    for (const Run& r : *set)
      for (const auto& [s, t] : stageTimes(r)) minStageTime = std::min(minStageTime, t);
  // The floor of one second keeps the logarithm finite when a stage took no time.
  minStageTime = std::max(1.0, minStageTime * 0.7);
  maxStageTime *= 1.4;
  auto y2 = [&](double seconds) {
    const double s = std::clamp(seconds, minStageTime, maxStageTime);
    return bottom2 - (bottom2 - top2) * std::log(s / minStageTime) / std::log(maxStageTime / minStageTime);
  };

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(surface);
  // A new image surface is zeroed, which in this format means black, so it is painted white first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  // ---- upper panel: grid, band, curves ----
  cairo_set_line_width(cr, 1);
  const struct {
    double seconds;
    const char* label;
  } ticks[] = {{60, "1 min"},        {300, "5 min"},   {600, "10 min"},  {1200, "20 min"},     {3600, "1 h"},
               {3 * 3600, "3 h"},    {6 * 3600, "6 h"}, {10 * 3600, "10 h"}, {15 * 3600, "15 h"}, {30 * 3600, "30 h"}};
  for (const auto& t : ticks) {
    // x() clamps, so a tick beyond the range would otherwise be drawn on the right border.
    if (t.seconds > maxT) continue;
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, x(t.seconds), top1);
    cairo_line_to(cr, x(t.seconds), bottom1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(cr, x(t.seconds), bottom1 + 24, t.label, 17, 0.5);
  }
  for (int s = 10; s <= maxStage; s += 10) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, left, y1(s));
    cairo_line_to(cr, right, y1(s));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(cr, left - 10, y1(s) + 6, std::to_string(s), 17, 1.0);
  }
  // The loop above labels tens, so stage 1 gets its label here.
  text(cr, left - 10, y1(1) + 6, "1", 17, 1.0);
  const struct {
    int stage;
    double from, to;
  } band[] = {{10, 600, 1200}, {50, 3 * 3600, 6 * 3600}, {100, 15 * 3600, 30 * 3600}};
  for (const auto& b : band) {
    if (b.stage > maxStage || b.from > maxT) continue;
    // Box height in pixels, about 29; it is centred on the stage's line and doesn't stand for a
    // range of stages.
    const double h = 0.035 * (bottom1 - top1);
    cairo_set_source_rgba(cr, 0.15, 0.7, 0.3, 0.28);
    cairo_rectangle(cr, x(b.from), y1(b.stage) - h / 2, x(b.to) - x(b.from), h);
    // Keeps the path so that the outline below can stroke the same box.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.5, 0.2);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    text(cr, x(b.from) - 8, y1(b.stage) + 6, "goal: stage " + std::to_string(b.stage), 16, 1.0, true);
  }
  // The model: the spread of its seeds and their median curve.
  if (!models.empty()) {
    std::vector<double> lo, hi, mid;
    std::vector<int> stages;
    for (int s = 1; s <= maxStage; ++s) {
      std::vector<double> at;
      for (const Run& r : models)
        for (const auto& [st, t] : r.rows)
          if (st == s) at.push_back(t);
      // Stops at the first stage some seed lacks: beyond it, spread and median would cover just
      // the seeds that got further. Seeds ending at 40, 42 and 45 give a band up to 40. Each run
      // has at most one row a stage, so the count equals the number of seeds.
      if (at.size() != models.size()) break;
      stages.push_back(s);
      lo.push_back(*std::min_element(at.begin(), at.end()));
      hi.push_back(*std::max_element(at.begin(), at.end()));
      mid.push_back(median(at));
    }
    if (!stages.empty()) {
      cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.18);
      for (std::size_t i = 0; i < stages.size(); ++i) {
        // The padding of 3 pixels a side keeps a bar visible where the seeds agree exactly or
        // there is one seed.
        const double a = x(lo[i]) - 3, b = x(hi[i]) + 3;
        cairo_rectangle(cr, a, y1(stages[i]) - 2.5, b - a, 5);
      }
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 3);
      const double dash[] = {12, 7};
      cairo_set_dash(cr, dash, 2, 0);
      for (std::size_t i = 0; i < stages.size(); ++i) {
        if (i == 0) cairo_move_to(cr, x(mid[i]), y1(stages[i]));
        else cairo_line_to(cr, x(mid[i]), y1(stages[i]));
      }
      cairo_stroke(cr);
      // The dash pattern is state of the context; left set, it would also dash the bots' curves.
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  }
  // Drawn after the model so that the bots' lines lie on top of its band and median.
  for (std::size_t i = 0; i < bots.size(); ++i) {
    const Run& r = bots[i];
    colour(cr, i, bots.size());
    cairo_set_line_width(cr, 2);
    for (std::size_t k = 0; k < r.rows.size(); ++k) {
      if (k == 0) cairo_move_to(cr, x(r.rows[k].second), y1(r.rows[k].first));
      else cairo_line_to(cr, x(r.rows[k].second), y1(r.rows[k].first));
    }
    cairo_stroke(cr);
  }
  // Walls: the run stood at its last stage until its time ran out.
  int walls = 0;
  // One index runs over both lists, bots first: with three bots, i = 4 is models[1].
  for (std::size_t i = 0; i < bots.size() + models.size(); ++i) {
    const Run& r = i < bots.size() ? bots[i] : models[i - bots.size()];
    // A run with no rows has no stage to put a cross at, so it isn't counted as a wall either.
    if (r.reached || r.rows.empty()) continue;
    ++walls;
    const double wx = x(r.stoppedAt), wy = y1(r.rows.back().first);
    cairo_set_source_rgb(cr, 0.85, 0.0, 0.0);
    cairo_set_line_width(cr, 2);
    const double dash[] = {4, 4};
    cairo_set_dash(cr, dash, 2, 0);
    // The dashed line runs level from the moment the last stage was reached to the end of play, so
    // its length shows the time spent trying.
    cairo_move_to(cr, x(r.rows.back().second), wy);
    cairo_line_to(cr, wx, wy);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, wx - 9, wy - 9);
    cairo_line_to(cr, wx + 9, wy + 9);
    cairo_move_to(cr, wx - 9, wy + 9);
    cairo_line_to(cr, wx + 9, wy - 9);
    cairo_stroke(cr);
    // Right-aligned, so the label ends to the left of the cross and grows away from the legend.
    text(cr, wx - 12, wy - 14, "wall at stage " + std::to_string(r.rows.back().first) + " (" + r.name + ")", 16, 1.0, true);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, left, top1, right - left, bottom1 - top1);
  cairo_stroke(cr);
  text(cr, left, top1 - 30, "Stage reached against play time", 26, 0.0, true);
  text(cr, (left + right) / 2, bottom1 + 56, "play time (log scale; count-ins and panels included)", 19, 0.5);
  // The rotation makes the label read upwards. Restoring afterwards matters, because everything
  // drawn later uses unrotated page coordinates.
  cairo_save(cr);
  cairo_translate(cr, 36, (top1 + bottom1) / 2);
  cairo_rotate(cr, -M_PI / 2);
  text(cr, 0, 0, "stage", 19, 0.5);
  cairo_restore(cr);

  // ---- lower panel: time at each stage ----
  for (double m : {0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 30.0, 60.0, 120.0}) {
    const double s = m * 60;
    // Unlike a clamped curve point, a grid line outside the range would be labelled with a time
    // that isn't there.
    if (s < minStageTime || s > maxStageTime) continue;
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, left, y2(s));
    cairo_line_to(cr, right, y2(s));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    char label[32];
    // Below one minute the label switches to seconds: 0.25 gives "15 s", 2.0 gives "2 min".
    std::snprintf(label, sizeof label, m < 1 ? "%.0f s" : "%.0f min", m < 1 ? s : m);
    text(cr, left - 10, y2(s) + 6, label, 16, 1.0);
  }
  for (int s = 10; s <= maxStage; s += 10) {
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(cr, xs(s), bottom2 + 24, std::to_string(s), 17, 0.5);
  }
  std::vector<std::string> breaks;
  // Draws one run's line and rings, and adds a sentence to breaks for each ring, which the legend
  // prints later. The index picks the colour for bots; model runs are thin, faint black.
  auto drawTimes = [&](const Run& r, bool model, std::size_t i) {
    const auto times = stageTimes(r);
    if (model) {
      cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
      cairo_set_line_width(cr, 1);
    } else {
      colour(cr, i, bots.size(), 0.8);
      cairo_set_line_width(cr, 1.5);
    }
    for (std::size_t k = 0; k < times.size(); ++k) {
      if (k == 0) cairo_move_to(cr, xs(times[k].first), y2(times[k].second));
      else cairo_line_to(cr, xs(times[k].first), y2(times[k].second));
    }
    cairo_stroke(cr);
    for (std::size_t k = 1; k < times.size(); ++k) {
      // Compares just neighbouring stages, since a gap in the table leaves no stage before to
      // measure against. The limit is strict: 60 s then 120 s passes, 60 s then 121 s gets a ring
      // on the later stage.
      if (times[k].first != times[k - 1].first + 1 || times[k].second <= 2.0 * times[k - 1].second) continue;
      char b[96];
      std::snprintf(b, sizeof b, "%s %s: stage %d, %.2f x stage %d", model ? "" : "bot", r.name.c_str(), times[k].first,
                    times[k].second / times[k - 1].second, times[k - 1].first);
      // For a model the first field is empty, so the text starts with the space that follows it;
      // that space is skipped.
      breaks.push_back(b[0] == ' ' ? b + 1 : b);
      model ? cairo_set_source_rgb(cr, 0, 0, 0) : colour(cr, i, bots.size());
      cairo_set_line_width(cr, 2.5);
      cairo_arc(cr, xs(times[k].first), y2(times[k].second), 9, 0, 2 * M_PI);
      cairo_stroke(cr);
    }
  };
  // Models go first, so they lie beneath the bots and their entries also head the list of breaks.
  for (std::size_t i = 0; i < models.size(); ++i) drawTimes(models[i], true, i);
  for (std::size_t i = 0; i < bots.size(); ++i) drawTimes(bots[i], false, i);
  if (!models.empty()) {
    // The model's median time at each stage, over the seeds.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 3);
    const double dash[] = {12, 7};
    cairo_set_dash(cr, dash, 2, 0);
    bool first = true;
    // Ends one short of maxStage, since a stage's time needs the next stage to be reached.
    for (int s = 1; s < maxStage; ++s) {
      std::vector<double> at;
      for (const Run& r : models)
        for (const auto& [st, t] : stageTimes(r))
          if (st == s) at.push_back(t);
      // Same rule as the band above: the median ends at the first stage for which a seed has no
      // time.
      if (at.size() != models.size()) break;
      if (first) cairo_move_to(cr, xs(s), y2(median(at)));
      else cairo_line_to(cr, xs(s), y2(median(at)));
      first = false;
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, left, top2, right - left, bottom2 - top2);
  cairo_stroke(cr);
  text(cr, left, top2 - 22, "Time spent at each stage (a ring: more than twice the stage before)", 22, 0.0, true);
  text(cr, (left + right) / 2, bottom2 + 56, "stage", 19, 0.5);

  // ---- legend and summary ----
  double ly = top1 + 10;
  // The legend is laid out from here downwards, with ly as the running baseline that each entry
  // moves on.
  const double lx = right + 30;
  for (std::size_t i = 0; i < bots.size(); ++i) {
    colour(cr, i, bots.size());
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, lx, ly);
    cairo_line_to(cr, lx + 40, ly);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    std::string label = "bot " + bots[i].name;
    // Adds the furthest stage and when it was reached, as in "bot seed 7  50 at 4.2 h"; a run
    // without rows shows just its name.
    if (!bots[i].rows.empty()) label += "  " + std::to_string(bots[i].rows.back().first) + " at " + clock(bots[i].rows.back().second);
    text(cr, lx + 50, ly + 6, label, 16);
    ly += 28;
  }
  if (!models.empty()) {
    ly += 6;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 3);
    const double dash[] = {12, 7};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, lx, ly);
    cairo_line_to(cr, lx + 40, ly);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    text(cr, lx + 50, ly + 6, "model, median of " + std::to_string(models.size()) + " seeds", 16);
    ly += 28;
    cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.18);
    cairo_rectangle(cr, lx, ly - 5, 40, 10);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, lx + 50, ly + 6, "model, fastest to slowest seed", 16);
    ly += 28;
  }
  cairo_set_source_rgba(cr, 0.15, 0.7, 0.3, 0.28);
  cairo_rectangle(cr, lx, ly - 7, 40, 14);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  text(cr, lx + 50, ly + 6, "pacing goal", 16);
  ly += 44;
  // Medians at the band's stages, bot against model.
  text(cr, lx, ly, "medians (bot / model)", 17, 0.0, true);
  ly += 26;
  for (int s : {10, 50, 100}) {
    if (s > maxStage) continue;
    // These gather the runs that reached the stage, so a median here may rest on fewer seeds than
    // were loaded, unlike the model's curve.
    std::vector<double> b, m;
    for (const Run& r : bots)
      for (const auto& [st, t] : r.rows)
        if (st == s) b.push_back(t);
    for (const Run& r : models)
      for (const auto& [st, t] : r.rows)
        if (st == s) m.push_back(t);
    char line[128];
    // The percentage is the model's median relative to the bots': 600 s against 660 s prints
    // "+10.0 %". It needs both sides, hence the separate cases with a dash.
    if (!b.empty() && !m.empty())
      std::snprintf(line, sizeof line, "stage %d: %s / %s (%+.1f %%)", s, clock(median(b)).c_str(), clock(median(m)).c_str(),
                    100.0 * (median(m) / median(b) - 1.0));
    else if (!b.empty())
      std::snprintf(line, sizeof line, "stage %d: %s / -", s, clock(median(b)).c_str());
    else if (!m.empty())
      std::snprintf(line, sizeof line, "stage %d: - / %s", s, clock(median(m)).c_str());
    else
      std::snprintf(line, sizeof line, "stage %d: not reached", s);
    text(cr, lx, ly, line, 16);
    ly += 24;
  }
  ly += 16;
  text(cr, lx, ly, walls ? std::to_string(walls) + " run(s) stopped at a wall" : "no walls", 16, 0.0, walls > 0);
  ly += 24;
  text(cr, lx, ly, breaks.empty() ? "no stage over 2 x the one before" : std::to_string(breaks.size()) + " stage(s) over 2 x the one before:", 16,
       0.0, !breaks.empty());
  // Lists at most 12 entries so that the column stays short; with 15 breaks the line after the
  // loop says "and 3 more".
  for (std::size_t i = 0; i < breaks.size() && i < 12; ++i) {
    ly += 22;
    text(cr, lx + 10, ly, breaks[i], 14);
  }
  if (breaks.size() > 12) {
    ly += 22;
    text(cr, lx + 10, ly, "and " + std::to_string(breaks.size() - 12) + " more", 14);
  }

  cairo_destroy(cr);
  // Cairo keeps errors in its objects instead of throwing, so a surface that could not be created
  // also shows up here as a failed write. The result is stored before the surface is released.
  const bool ok = cairo_surface_write_to_png(surface, argv[1]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) {
    std::cerr << "balanceplot: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
