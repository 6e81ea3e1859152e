// progression [--data DIR] [--seed N] [--hours H] [--until-stage S] [--all] [--csv] [--json FILE] [--timings]
// Plays the reference player through the tables in DIR (the repository's data/ by default) with
// the game's own parsers and rules, prints the time-to-stage table as Markdown and checks the
// pacing goals; exits 1 when a goal is missed, 2 on bad arguments or tables. --json writes the
// time-to-stage table in the bot's form instead (exit 1 when the stage was not reached), --timings
// prints what the model measured in the shipped battle.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/modules/EngineModules.h"
#include "BattleTimings.h"
#include "ProgressionModel.h"
#include "engine/core/Engine.h"
#include "engine/core/StoredSettings.h"
#include "tables/TableError.h"

using namespace game;

namespace {

std::string clock(double seconds) {
  long long s = static_cast<long long>(seconds + 0.5);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  return buf;
}

// Thins the printed table only: a row left out here still counts towards the worst ratio and the
// goals.
bool shown(int stage, bool all) {
  return all || stage <= 12 || stage % 5 == 0 || stage >= 96;
}

}  // namespace

// The output forms exclude one another and are tried in a fixed order: --timings, --json, --csv,
// then the table. Only the table form checks the pacing goals, so --csv exits with 0 however slow
// the run was.
int main(int argc, char** argv) {
  ProgressionModel::Config cfg;
  std::string data = VELORINE_DEFAULT_DATA_DIR;
  bool all = false;
  bool csv = false;
  bool timingsOnly = false;
  std::string jsonOut;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves the loop's own i forward through the reference, so the value is not read again as an
    // option.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "progression: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    // A number, whole and in range, or a clear refusal.
    auto number = [&](double low, double high, bool whole = true) {
      const std::string v = next();
      char* end = nullptr;
      const double d = std::strtod(v.c_str(), &end);
      // strtod leaves end at the first character it could not use, so "12x" is refused; an empty
      // string needs its own test because end then points at the terminator. Writing the range as
      // a negated "inside" test also refuses NaN, which fails both comparisons. The range comes
      // before the cast to long long, so only values within the limits are converted.
      if (v.empty() || *end != '\0' || !(d >= low && d <= high) || (whole && d != static_cast<double>(static_cast<long long>(d)))) {
        std::cerr << "progression: " << a << " needs a number from " << low << " to " << high << ", not '" << v << "'\n";
        std::exit(2);
      }
      return d;
    };
    if (a == "--data") data = next();
    else if (a == "--seed") cfg.seed = static_cast<std::uint64_t>(number(0, 1e15));
    else if (a == "--hours") cfg.maxHours = number(0.001, 1000, false);
    else if (a == "--all") all = true;
    else if (a == "--csv") csv = true;
    else if (a == "--timings") timingsOnly = true;
    else if (a == "--until-stage") cfg.untilStage = static_cast<int>(number(2, 100));
    else if (a == "--json") jsonOut = next();
    else {
      std::cerr << "usage: progression [--data DIR] [--seed N] [--hours H] [--until-stage S] [--all] [--csv] [--json FILE] [--timings]\n";
      return 2;
    }
  }

  // A reference into cfg, so the measured timings travel with the configuration when the model is
  // built from it.
  BattleTimings& timings = cfg.timings;
  try {
    timings = BattleTimings::Measure(data);
  } catch (const std::exception& e) {
    std::cerr << "progression: " << e.what() << "\n";
    return 2;
  }
  if (timingsOnly) {
    std::cout << timings.Describe();
    return 0;
  }
  // Not named again, but declared at this level so that it stays alive while the model runs below.
  engine::EngineWithModules eng(engine::EngineConfig{.resourceDir = data, .dataDir = {}, .seed = cfg.seed});
  std::vector<ProgressionModel::StageRecord> records;
  try {
    records = ProgressionModel(cfg).Run();
  } catch (const TableError& e) {
    std::cerr << "progression: " << e.what() << "\n";
    return 2;
  }

  if (!jsonOut.empty()) {
    // The bot's table form, for balanceplot and the agreement test.
    nlohmann::json stages = nlohmann::json::array();
    for (const auto& r : records)
      stages.push_back({{"stage", r.stage}, {"seconds", r.reachedAt}, {"team", r.teamSize}, {"costumes", r.costumes}, {"boss_tries", r.bossAttempts}});
    // Records come in the order the stages were reached, so the last one is the farthest. It falls
    // short of untilStage when the hours ran out first.
    const bool reached = !records.empty() && records.back().stage >= cfg.untilStage;
    const nlohmann::json table{{"seed", cfg.seed}, {"model", true}, {"reached", reached},
                               {"play_seconds", records.empty() ? 0.0 : records.back().reachedAt}, {"stages", stages}};
    std::string why;
    std::error_code ec;
    // A bare file name has no parent to create. An error in ec is not reported here; the write
    // that follows fails and gives its reason.
    if (std::filesystem::path(jsonOut).has_parent_path()) std::filesystem::create_directories(std::filesystem::path(jsonOut).parent_path(), ec);
    if (!engine::writeFileAtomically(jsonOut, table.dump(2) + "\n", &why)) {
      std::cerr << "progression: cannot write " << jsonOut << ": " << why << "\n";
      return 2;
    }
    return reached ? 0 : 1;
  }
  if (csv) {
    // For the calibration script: the second of play at which each stage was reached.
    std::cout << "stage,seconds\n";
    for (const auto& r : records) std::cout << r.stage << "," << r.reachedAt << "\n";
    return 0;
  }

  std::cout << "| stage | reached at | time at the stage before | ratio | normal lv | Ruvi power lv | Ruvi chance lv"
               " | attack | Ruvi | chance % | DPS / rec. | team | costumes | kills | tries |\n";
  std::cout << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  double worstRatio = 0;
  int worstStage = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    // A record holds the moment its stage was reached, so the difference is the time spent at the
    // stage before. With stages 1, 2 and 3 reached at 0, 60 and 180 seconds, the row of stage 3
    // has spent 120, before 60 and ratio 2.00. The first two rows have nothing to compare with and
    // keep ratio 0.
    double spent = i > 0 ? r.reachedAt - records[i - 1].reachedAt : 0;
    double before = i > 1 ? records[i - 1].reachedAt - records[i - 2].reachedAt : 0;
    double ratio = before > 0 ? spent / before : 0;
    if (ratio > worstRatio) {
      worstRatio = ratio;
      // The long time was spent at the stage before this row's, so that one is named.
      worstStage = r.stage - 1;
    }
    // Skipped only after the worst ratio is updated, so hidden rows are judged too.
    if (!shown(r.stage, all)) continue;
    char line[512];
    std::snprintf(line, sizeof line,
                  "| %d | %s | %s | %.2f | %d | %d | %d | %d | %d | %.1f | %.1f | %d | %d | %lld | %d |\n", r.stage,
                  clock(r.reachedAt).c_str(), clock(spent).c_str(), ratio, r.lvNormalShot, r.lvRuviShot,
                  r.lvRuviProbability, r.powers.attackPower, r.powers.ruviPower, r.powers.ruviProbability,
                  r.expectedDps / r.recommended, r.teamSize, r.costumes, r.kills, r.bossAttempts);
    std::cout << line;
  }

  // Returns -1 for a stage with no record, which can't be mistaken for a time. A run ended early
  // by --until-stage 50 therefore misses the goal for stage 100.
  auto at = [&](int stage) -> double {
    for (const auto& r : records)
      if (r.stage == stage) return r.reachedAt;
    return -1;
  };
  // Limits are in hours and are multiplied by 3600 where they are used: 10.0 / 60 is ten minutes,
  // or 600 seconds. Both ends count as met.
  struct Goal {
    int stage;
    double low, high;  // hours
  } goals[] = {{10, 10.0 / 60, 20.0 / 60}, {50, 3, 6}, {100, 15, 30}};
  bool ok = true;
  std::cout << "\n";
  for (const auto& g : goals) {
    double t = at(g.stage);
    bool pass = t >= 0 && t >= g.low * 3600 && t <= g.high * 3600;
    ok = ok && pass;
    std::cout << "- stage " << g.stage << " reached at " << (t < 0 ? std::string("never") : clock(t))
              << " (goal " << clock(g.low * 3600) << " to " << clock(g.high * 3600) << "): "
              << (pass ? "ok" : "MISSED") << "\n";
  }
  // Exactly twice as long still passes. With fewer than three records the ratio stays 0 and this
  // passes as well, leaving the stage goals to fail the run.
  bool pacing = worstRatio <= 2.0;
  ok = ok && pacing;
  char worst[160];
  std::snprintf(worst, sizeof worst, "- longest stage against the one before: %.2f times (stage %d): %s\n",
                worstRatio, worstStage, pacing ? "ok" : "MISSED");
  std::cout << worst;
  return ok ? 0 : 1;
}
