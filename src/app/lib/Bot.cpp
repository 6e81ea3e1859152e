#include "app/lib/Bot.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "core/ReferenceHero.h"
#include "engine/core/Engine.h"
#include "tables/CostumeInfoParser.h"
#include "tables/UpgradeInfoParser.h"

using namespace game;

namespace app {
namespace {
using U = UpgradeInfoParser;
constexpr int kFramesPerSecond = 60;
constexpr int kTapFrames = 20;        // three taps a second
constexpr int kLookFrames = 15;       // a player takes a quarter second to see a new window
constexpr double kAutoShotsPerSecond = 4.0;
constexpr double kTapsPerSecond = 3.0;
constexpr double kBossSeconds = 10.0;
constexpr int kContinuePrice = 5;
constexpr float kFieldX = 540, kFieldY = 900;  // the middle of the battle field

// The upgrade screen's cells, by upgrade kind.
const char* cellButton(int kind) {
  switch (kind) {
    case U::NORMAL_ATTACK: return "normalAttackCell/levelupButton";
    case U::RUVI_ATTACK: return "ruviAttackCell/levelupButton";
    default: return "ruviProbabilityCell/levelupButton";
  }
}
}  // namespace

Bot::Bot(engine::Engine& engine, Hooks hooks, Options options)
    : engine_(engine), hooks_(std::move(hooks)), options_(options) {}

double Bot::playSeconds() const { return static_cast<double>(frame_) / kFramesPerSecond; }

bool Bot::reachedGoal() const { return GameCenter::Instance().Stage() >= options_.untilStage; }

bool Bot::tryClick(const std::string& name) {
  std::vector<engine::Object*> matches = engine_.findObjects(name, false);
  if (matches.size() != 1 || !matches.front()->activeInHierarchy()) return false;
  if (!hooks_.click(*matches.front()).empty()) return false;
  return true;
}

void Bot::tap(float x, float y) {
  engine_.queueInput({engine::InputEvent::Kind::PointerDown, {x, y}});
  engine_.queueInput({engine::InputEvent::Kind::PointerUp, {x, y}});
}

// Presses the button that closes or answers whatever window is up, if one is; true if it pressed.
bool Bot::answerDialogs() {
  static const char* const kAnswers[] = {
      "loadMainSceneButton",                    // the intro's "tap to start"
      "nextButton",                             // the prologue's pages
      "GameTipController/tapButtonImage",       // a tip pointing at a tab: its copy
      "GameTipController/bossRootButton",
      "GameTipController/mainButton",           // any other tip: a tap anywhere
      "confirmRootPanel/okButton",              // "challenge the boss?" and the like
      "okRootPanel/okButton",                   // the OK alerts ("Congratulation!")
      "RatePanel/laterButton",
      "closeFromSuccessButton",
  };
  for (const char* name : kAnswers)
    if (tryClick(name)) return true;
  GameCenter& gc = GameCenter::Instance();
  if (gc.TigerOil() >= kContinuePrice && tryClick("continueByTigerOilButton")) return true;
  if (tryClick("ContinuePanel/backButton")) return true;
  if (tryClick("failButtonRoot/backButton")) return true;
  return false;
}

double Bot::expectedDps(int lvNormal, int lvRuviShot, int lvRuviProb) const {
  const HeroPowers p = ReferenceHero::Powers(lvNormal, lvRuviShot, lvRuviProb);
  const double chance = std::clamp(p.ruviProbability / 100.0, 0.0, 1.0);
  return (kAutoShotsPerSecond + kTapsPerSecond) * ((1.0 - chance) * p.attackPower + chance * p.ruviPower);
}

int Bot::bestUpgrade() const {
  GameProperty& prop = GameProperty::Instance();
  const int n = prop.GetLvNormalShot(), rs = prop.GetLvRuviShot(), rp = prop.GetLvRuviProbability();
  const double now = expectedDps(n, rs, rp);
  const int coin = GameCenter::Instance().Coin();
  int best = -1;
  double bestValue = 0;
  auto consider = [&](int kind, int level, double dps) {
    const int price = U::Instance().GetUpgradePrice(static_cast<U::UPGRADE_TYPE>(kind), level);
    if (price <= 0 || price > coin) return;
    const double value = (dps - now) / price;
    if (value > bestValue) {
      bestValue = value;
      best = kind;
    }
  };
  consider(U::NORMAL_ATTACK, n, expectedDps(n + 1, rs, rp));
  consider(U::RUVI_ATTACK, rs, expectedDps(n, rs + 1, rp));
  consider(U::RUVI_PROBABILITY, rp, expectedDps(n, rs, rp + 1));
  return best;
}

int Bot::claimableCostume() const {
  const GameDataCenter& owned = GameDataCenter::Instance();
  const GameCenter& gc = GameCenter::Instance();
  for (const auto& [code, info] : CostumeInfoParser::Instance().infos) {
    if (owned.ContainCostume(code)) continue;
    if (info.priceType == CostumeInfo::MOB && gc.totalKillMob >= info.price) return code;
    if (info.priceType == CostumeInfo::BOSS && gc.Stage() >= info.price) return code;
    // Tiger oil goes to costumes, but five are kept for the next continue.
    if (info.priceType == CostumeInfo::OIL && gc.TigerOil() >= info.price + kContinuePrice) return code;
  }
  return 0;
}

void Bot::afterKill() {
  // A screen visit first: the screen slides in, the bot presses what it came for, then closes it.
  if (const int code = claimableCostume(); code != 0 && tryClick("costumeButton")) {
    visit_ = {"costumeCell" + std::to_string(code) + "/buyOrSelectButton", "@answer", "CostumePanel/backButton"};
    visitAt_ = frame_ + kLookFrames * 3;
    return;
  }
  if (bestUpgrade() >= 0 && tryClick("upgradeButton")) {
    visit_ = {"@upgrades", "UpgradePanel/backButton"};
    visitAt_ = frame_ + kLookFrames * 3;
    return;
  }
  if (tryClick("feverButton")) return;
  GameProperty& p = GameProperty::Instance();
  const double dps = expectedDps(p.GetLvNormalShot(), p.GetLvRuviShot(), p.GetLvRuviProbability());
  const int stage = GameCenter::Instance().Stage();
  if (stage < GameCenter::MAX_STAGE && dps * kBossSeconds >= static_cast<double>(U::Instance().GetUpgradeInfo(stage).bossHp) &&
      tryClick("bossButton"))
    ++bossTries_;
}

// One press of a screen visit, when its moment has come.
void Bot::visitStep() {
  if (frame_ < visitAt_) return;
  const std::string next = visit_.front();
  visitAt_ = frame_ + kLookFrames;
  if (next == "@upgrades") {
    const int kind = bestUpgrade();
    if (kind >= 0 && tryClick(cellButton(kind))) {
      ++purchases_;
      visitAt_ = frame_ + 1;
      return;  // the same step again, until nothing more is affordable
    }
  } else if (next == "@answer") {
    answerDialogs();
  } else if (tryClick(next) && next.find("costumeCell") == 0) {
    ++costumes_;
  }
  visit_.pop_front();
  if (visit_.empty()) nextLook_ = frame_ + kLookFrames * 3;
}

void Bot::step() {
  if (!visit_.empty()) {
    visitStep();
  } else if (frame_ >= nextLook_) {
    nextLook_ = frame_ + kLookFrames;
    if (!answerDialogs()) {
      tryClick("feverButton");
      const int kills = GameCenter::Instance().totalKillMob;
      if (kills != lastKills_) {
        lastKills_ = kills;
        afterKill();
      }
    }
  }
  if (visit_.empty() && frame_ >= nextTap_) {
    nextTap_ = frame_ + kTapFrames;
    tap(kFieldX, kFieldY);
  }
  hooks_.frame();
  ++frame_;
}

void Bot::play() {
  const long limit = static_cast<long>(options_.maxMinutes * 60.0 * kFramesPerSecond);
  int recorded = 0;
  while (!engine_.quitRequested() && frame_ < limit) {
    const int stage = GameCenter::Instance().Stage();
    if (frame_ > 0 && stage > recorded) {
      recorded = stage;
      records_.push_back({stage, playSeconds(), purchases_, costumes_, bossTries_});
      if (stage >= options_.untilStage) return;
    }
    step();
  }
}

std::string Bot::csv(const std::vector<Record>& records) {
  std::ostringstream out;
  out << "stage,seconds,purchases,costumes,boss_tries\n";
  for (const auto& r : records) out << r.stage << ',' << r.seconds << ',' << r.purchases << ',' << r.costumes << ',' << r.bossTries << '\n';
  return out.str();
}

std::string Bot::json(const std::vector<Record>& records, std::uint64_t seed, bool reached, double seconds) {
  nlohmann::json stages = nlohmann::json::array();
  for (const auto& r : records)
    stages.push_back({{"stage", r.stage}, {"seconds", r.seconds}, {"purchases", r.purchases}, {"costumes", r.costumes}, {"boss_tries", r.bossTries}});
  return nlohmann::json{{"seed", seed}, {"reached", reached}, {"play_seconds", seconds}, {"stages", stages}}.dump(2) + "\n";
}

}  // namespace app
