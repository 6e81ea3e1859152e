/*
 * Times the battle's shots, kills and count-in by stepping a headless engine at 60 frames a second
 * and counting frames. Measure forks a child that runs MeasureHere and sends its result, or an
 * error text, back through a pipe as JSON. MeasureHere drives one scene through a Bench, and its
 * order matters: shots at the mob come first, because the trials around a kill use their mean
 * flight, and the count-in is taken from a challenge started last.
 */
#include "BattleTimings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "battle/Enemy.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "battle/TeamSlot.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/modules/EngineModules.h"
#include "scenes/SceneList.h"
#include "tables/TeamInfo.h"
#include "tables/TeamInfoParser.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kGiveUpFrames = 240;  // a bullet still flying after four seconds has missed
constexpr int kShotsEach = 6;       // shots timed per shooter; the enemy breathes, so they differ a little

// Borrows the engine and scene objects without owning them. The two pointers stay null until the
// scene is loaded, so quiet and keepBossUp may only be called after both are set.
struct Bench {
  engine::Engine& eng;
  game::GameController* controller = nullptr;
  game::Hero* hero = nullptr;

  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
  // Stops the shooters' own fire, so that a loss of hit points can be put down to the one shot
  // being timed.
  void quiet() {
    hero->StopShot();
    for (std::size_t i = 0; i < hero->teamSlots.size(); ++i)
      if (game::TeamSlot* slot = hero->TeamSlotAt(i)) slot->StopShot();
  }
  // The frames from a shot to the enemy's first loss of hit points (-1 if none came) and that loss.
  std::pair<int, int> time(game::Enemy& enemy, const std::function<void()>& shoot) {
    // Any change of hit points ends the wait, so earlier bullets must have landed before the shot
    // is fired.
    const int before = enemy.hp;
    shoot();
    for (int f = 1; f <= kGiveUpFrames; ++f) {
      frames(1);
      if (enemy.hp != before) return {f, before - enemy.hp};
    }
    return {-1, 0};
  }
  // Keeps the challenge's clock from running out while shots are timed.
  void keepBossUp() {
    // Checked before each timed shot at the boss; a challenge with more than three seconds left is
    // kept, otherwise it is restarted by way of the normal game and its count-in is waited out.
    if (controller->bBossMode && controller->GameTimeForTween() > 3.0f) return;
    controller->ApplyNormalGame();
    frames(2);
    controller->ApplyBossGame();
    while (eng.time().timeScale() == 0.0f) frames(1);
    quiet();
  }
};

// Turns frame counts into mean seconds: 30 and 33 frames give 31.5 frames, or 0.525 s. An empty
// list gives -1, the mark for no hit.
double mean(const std::vector<int>& frames) {
  double sum = 0;
  for (int f : frames) sum += f;
  return frames.empty() ? -1.0 : sum / static_cast<double>(frames.size()) * kFrame;
}

// The keys and the mob-then-boss order must match fromJson, which throws on a missing key.
nlohmann::json toJson(const BattleTimings& t) {
  return {{"heroShot", {t.heroShot[0], t.heroShot[1]}}, {"ruviShot", {t.ruviShot[0], t.ruviShot[1]}},
          {"teamShot", {t.teamShot[0], t.teamShot[1]}}, {"nextMob", t.nextMob},
          {"carryFrom", t.carryFrom}, {"nextMobHit", t.nextMobHit}, {"countIn", t.countIn}};
}

BattleTimings fromJson(const nlohmann::json& j) {
  BattleTimings t;
  for (int m = 0; m < 2; ++m) {
    t.heroShot[m] = j.at("heroShot").at(m).get<double>();
    t.ruviShot[m] = j.at("ruviShot").at(m).get<double>();
    t.teamShot[m] = j.at("teamShot").at(m).get<std::vector<double>>();
  }
  t.nextMob = j.at("nextMob").get<double>();
  t.carryFrom = j.at("carryFrom").get<double>();
  t.nextMobHit = j.at("nextMobHit").get<double>();
  t.countIn = j.at("countIn").get<double>();
  return t;
}

}  // namespace

BattleTimings BattleTimings::MeasureHere(const std::filesystem::path& resourceDir, const std::filesystem::path& streamingAssets) {
  engine::EngineConfig config{.resourceDir = resourceDir, .dataDir = {}, .seed = 1, .headless = true};
  if (!streamingAssets.empty()) config.streamingAssetsDir = streamingAssets;
  engine::EngineWithModules eng(std::move(config));
  engine::log::setDebugEnabled(false);  // the battle's debug lines say nothing here
  game::GameProperty::Instance().SetShowPrologue(true);  // a returning player: no prologue
  game::GameCenter::Instance().SetStage(5);
  scenes::RegisterScenes(eng);
  eng.scenes().loadScene("battle");
  Bench b{eng};
  b.frames(2);
  b.controller = eng.findObjectOfType<game::GameController>(true);
  if (!b.controller || !b.controller->hero.get() || !b.controller->normalEnemy.get() || !b.controller->bossEnemy.get())
    throw std::runtime_error("the battle scene has no controller, heroine, mob or boss");
  b.hero = b.controller->hero.get();
  b.quiet();
  b.frames(150);  // what was fired lands and the mob stands

  // Every slot is timed with the same companion, so differences between slots do not come from the
  // member chosen.
  const game::TeamInfo member = game::TeamInfoParser::Instance().infos.begin()->second;
  BattleTimings t;
  for (int mode = 0; mode < 2; ++mode) {
    game::Enemy& enemy = mode == 0 ? *b.controller->normalEnemy.get() : *b.controller->bossEnemy.get();
    if (mode == 1) b.keepBossUp();
    std::vector<int> normal, ruvi;
    // Runs until there are six normal and three Ruvi shots; extra shots of the commoner kind count
    // in its mean too. The cap of 200 ends a run in which one kind hardly turns up.
    for (int guard = 0; guard < 200 && (normal.size() < kShotsEach || ruvi.size() < kShotsEach / 2); ++guard) {
      if (mode == 1) b.keepBossUp();
      // A shot is a Ruvi shot by chance; the damage it does tells which it was.
      const auto [f, loss] = b.time(enemy, [&] { b.hero->SingleShot(false); });
      if (f < 0) throw std::runtime_error("the heroine's shot never reached the enemy");
      const bool wasRuvi = loss == b.hero->RuviPower();
      b.frames(5 + guard % 7);  // shots at different moments of the enemy's breathing
      (wasRuvi ? ruvi : normal).push_back(f);
    }
    t.heroShot[mode] = mean(normal);
    t.ruviShot[mode] = mean(ruvi);
    for (std::size_t i = 0; i < b.hero->teamSlots.size(); ++i) {
      game::TeamSlot* slot = b.hero->TeamSlotAt(i);
      if (!slot) continue;
      slot->SetTeamInfo(&member);
      slot->StopShot();
      std::vector<int> hits;
      bool missed = false;
      for (int k = 0; k < kShotsEach / 2; ++k) {
        if (mode == 1) b.keepBossUp();
        const int f = b.time(enemy, [&] { slot->SingleShot(false); }).first;
        if (f < 0) missed = true;
        else hits.push_back(f);
        b.frames(5 + k * 3);
      }
      // The slot was given the address of a local, so it is taken back here.
      slot->SetTeamInfo(nullptr);
      // One miss marks the whole slot as missing, even if its other shots hit.
      t.teamShot[mode].push_back(missed ? -1.0 : mean(hits));
    }
  }

  // A kill: from the killing hit to the mob's refill (its appear animation begins).
  b.controller->ApplyNormalGame();
  b.frames(120);
  game::Enemy& mob = *b.controller->normalEnemy.get();
  mob.OnDamage(mob.hp);
  int f = 0;
  // Gives up after 600 frames, ten seconds; a refill after 45 frames would give 0.75 s.
  while (game::GameCenter::Instance().bDeadEnemy && f < 600) {
    b.frames(1);
    ++f;
  }
  if (f >= 600) throw std::runtime_error("a killed mob never came back");
  t.nextMob = f * kFrame;

  // Bullets around a kill: one normal bullet fired k frames after a kill, for every k up to the
  // refill, and where it lands (on the next mob, or nowhere).
  {
    const int refill = f;
    // Rounded to whole frames: 0.52 s is 31.2 frames and becomes 31.
    const int flight = static_cast<int>(t.heroShot[0] / kFrame + 0.5);
    int carried = 0, firstHit = 1 << 20, trials = 0;
    // With a refill at 60 and a flight of 30, k runs from 10 to 40. It advances only at the end of
    // the body, so a repeated trial keeps its k, while trials counts repeats too and bounds the
    // loop.
    for (int k = std::max(0, refill - flight - 20); k <= refill - flight + 10 && trials < 400; ++trials) {
      while (game::GameCenter::Instance().bDeadEnemy) b.frames(1);
      b.frames(40);
      mob.OnDamage(mob.hp);
      b.frames(k);
      b.hero->SingleShot(false);
      int landed = -1, loss = 0;
      // g counts frames from the kill, not from the shot, which is why it starts after k.
      for (int g = k + 1; g <= k + kGiveUpFrames; ++g) {
        b.frames(1);
        // While the dead flag is set, low hit points belong to the killed mob; only after the
        // refill do they show a hit on the next one.
        if (!game::GameCenter::Instance().bDeadEnemy && mob.hp < mob.maxHp) {
          landed = g;
          loss = mob.maxHp - mob.hp;
          break;
        }
      }
      if (landed >= 0 && loss != b.hero->AttackPower()) continue;  // a Ruvi shot: again
      // Counts bullets due before the refill that still hit the next mob.
      if (k + flight < refill && landed >= 0) ++carried;
      if (landed >= 0) firstHit = std::min(firstHit, landed);
      ++k;
    }
    if (firstHit == (1 << 20)) throw std::runtime_error("no bullet reached the mob after a kill");
    // Takes the carried bullets to be the last ones due before the refill: 8 carried with a refill
    // at 60 give frame 52, about 0.867 s.
    t.carryFrom = (refill - carried) * kFrame;
    t.nextMobHit = firstHit * kFrame;
  }

  // The count-in: real seconds during which the game clock stands still.
  b.frames(30);
  b.controller->ApplyBossGame();
  int still = 0;
  while (eng.time().timeScale() == 0.0f && still < 600) {
    b.frames(1);
    ++still;
  }
  t.countIn = still * kFrame;
  return t;
}

BattleTimings BattleTimings::Measure(const std::filesystem::path& resourceDir, const std::filesystem::path& streamingAssets) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  // Text still buffered at the fork would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    close(fds[0]);
    std::string out;
    int code = 0;
    try {
      out = toJson(MeasureHere(resourceDir, streamingAssets)).dump();
    } catch (const std::exception& e) {
      out = nlohmann::json{{"error", e.what()}}.dump();
      code = 1;
    }
    const char* p = out.data();
    std::size_t left = out.size();
    // A write may take only part of the text, so the rest is sent in further rounds.
    while (left > 0) {
      const ssize_t n = write(fds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    close(fds[1]);
    // Leaves without running the exit handlers and static destructors inherited from the parent.
    _exit(code);
  }
  // The read loop ends only when every write end is closed, the parent's own included.
  close(fds[1]);
  std::string text;
  char buf[4096];
  // Reads to the end before waiting for the child, which could otherwise block on a full pipe and
  // never exit.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Parses without throwing; empty or cut-off text, as from a child that crashed, comes back as
  // discarded.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) throw std::runtime_error("the battle measurement ended without an answer");
  if (j.contains("error")) throw std::runtime_error("the battle measurement failed: " + j["error"].get<std::string>());
  return fromJson(j);
}

std::string BattleTimings::Describe() const {
  char line[256];
  std::string s;
  for (int m = 0; m < 2; ++m) {
    std::snprintf(line, sizeof line, "%s: shot %.3f s, Ruvi shot %.3f s, team", m == 0 ? "mob" : "boss", heroShot[m], ruviShot[m]);
    s += line;
    for (double v : teamShot[m]) {
      std::snprintf(line, sizeof line, " %.3f", v);
      s += line;
    }
    s += "\n";
  }
  // The arguments follow the sentence, not the order of the fields: nextMobHit comes before
  // carryFrom.
  std::snprintf(line, sizeof line,
                "next mob %.3f s after a kill, hit from %.3f s; bullets due from %.3f s after a kill fly on to it; count-in %.2f s\n",
                nextMob, nextMobHit, carryFrom, countIn);
  return s + line;
}
