// progression [--data DIR] [--seed N] [--hours H] [--all] [--csv]
// Plays the reference player through the tables in DIR (the repository's data/ by default) with
// the game's own parsers and rules, prints the time-to-stage table as Markdown and checks the
// pacing goals; exits 1 when a goal is missed, 2 on bad arguments or tables.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/modules/EngineModules.h"
#include "BattleTimings.h"
#include "ProgressionModel.h"
#include "engine/core/Engine.h"
#include "tables/TableError.h"

using namespace game;

namespace {

std::string clock(double seconds) {
  long long s = static_cast<long long>(seconds + 0.5);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  return buf;
}

bool shown(int stage, bool all) {
  return all || stage <= 12 || stage % 5 == 0 || stage >= 96;
}

}  // namespace

int main(int argc, char** argv) {
  ProgressionModel::Config cfg;
  std::string data = VELORINE_DEFAULT_DATA_DIR;
  bool all = false;
  bool csv = false;
  bool timingsOnly = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "progression: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--data") data = next();
    else if (a == "--seed") cfg.seed = std::stoull(next());
    else if (a == "--hours") cfg.maxHours = std::stod(next());
    else if (a == "--all") all = true;
    else if (a == "--csv") csv = true;
    else if (a == "--timings") timingsOnly = true;
    else {
      std::cerr << "usage: progression [--data DIR] [--seed N] [--hours H] [--all] [--csv]\n";
      return 2;
    }
  }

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
  engine::EngineWithModules eng(engine::EngineConfig{.resourceDir = data, .dataDir = {}, .seed = cfg.seed});
  std::vector<ProgressionModel::StageRecord> records;
  try {
    records = ProgressionModel(cfg).Run();
  } catch (const TableError& e) {
    std::cerr << "progression: " << e.what() << "\n";
    return 2;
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
    double spent = i > 0 ? r.reachedAt - records[i - 1].reachedAt : 0;
    double before = i > 1 ? records[i - 1].reachedAt - records[i - 2].reachedAt : 0;
    double ratio = before > 0 ? spent / before : 0;
    if (ratio > worstRatio) {
      worstRatio = ratio;
      worstStage = r.stage - 1;
    }
    if (!shown(r.stage, all)) continue;
    char line[512];
    std::snprintf(line, sizeof line,
                  "| %d | %s | %s | %.2f | %d | %d | %d | %d | %d | %.1f | %.1f | %d | %d | %lld | %d |\n", r.stage,
                  clock(r.reachedAt).c_str(), clock(spent).c_str(), ratio, r.lvNormalShot, r.lvRuviShot,
                  r.lvRuviProbability, r.powers.attackPower, r.powers.ruviPower, r.powers.ruviProbability,
                  r.expectedDps / r.recommended, r.teamSize, r.costumes, r.kills, r.bossAttempts);
    std::cout << line;
  }

  auto at = [&](int stage) -> double {
    for (const auto& r : records)
      if (r.stage == stage) return r.reachedAt;
    return -1;
  };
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
  bool pacing = worstRatio <= 2.0;
  ok = ok && pacing;
  char worst[160];
  std::snprintf(worst, sizeof worst, "- longest stage against the one before: %.2f times (stage %d): %s\n",
                worstRatio, worstStage, pacing ? "ok" : "MISSED");
  std::cout << worst;
  return ok ? 0 : 1;
}
