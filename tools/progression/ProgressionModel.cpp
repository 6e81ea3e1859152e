#include "ProgressionModel.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "tables/CostumeInfoParser.h"
#include "tables/EnemyInfoParser.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"

using namespace game;

namespace {
using U = UpgradeInfoParser;
constexpr double FRAME = 1.0 / 60.0;
constexpr double BOSS_TIME = 10.0;
constexpr int FEVER_HITS = 80;
constexpr double FEVER_STEP = 0.2;
}  // namespace

ProgressionModel::ProgressionModel(Config config)
    : cfg_(config), rng_(config.seed), player_(config.tapsPerSecond, config.autoShotTerm) {}

std::vector<ProgressionModel::StageRecord> ProgressionModel::Run() {
  GameProperty& prop = GameProperty::Instance();
  stage_ = prop.GetMaxLevel();
  lvNormal_ = prop.GetLvNormalShot();
  lvRuviShot_ = prop.GetLvRuviShot();
  lvRuviProb_ = prop.GetLvRuviProbability();
  GameCenter::Instance().SetStage(stage_);
  Recompute();
  RefillNormal();
  ArrangeTeam();
  Record();
  Decide();
  while (stage_ < GameCenter::MAX_STAGE && playTime_ < cfg_.maxHours * 3600.0) Step(FRAME);
  return records_;
}

void ProgressionModel::Record() {
  StageRecord r;
  r.stage = stage_;
  r.reachedAt = playTime_;
  r.lvNormalShot = lvNormal_;
  r.lvRuviShot = lvRuviShot_;
  r.lvRuviProbability = lvRuviProb_;
  r.teamSize = GameDataCenter::Instance().NumTeam();
  int owned = 0;
  for (const auto& [code, info] : CostumeInfoParser::Instance().infos)
    if (GameDataCenter::Instance().ContainCostume(code)) ++owned;
  r.costumes = owned;
  r.kills = GameCenter::Instance().totalKillMob;
  r.bossAttempts = attempts_;
  r.powers = powers_;
  r.expectedDps = ExpectedDps(powers_);
  r.recommended = U::Instance().GetUpgradeInfo(std::min(stage_, 100)).damgePerShot;
  records_.push_back(r);
}

void ProgressionModel::Recompute() { powers_ = ReferenceHero::Powers(lvNormal_, lvRuviShot_, lvRuviProb_); }

double ProgressionModel::ExpectedDps(const HeroPowers& p) const { return player_.HeroDps(p) + ReferencePlayer::TeamDps(); }

void ProgressionModel::RefillNormal() {
  const UpgradeInfo& row = U::Instance().GetUpgradeInfo(stage_);
  maxHp_ = hp_ = row.hp;
  coinPerKill_ = row.coinPerKill;
  dead_ = false;
}

void ProgressionModel::Step(double dt) {
  gameTime_ += dt;
  playTime_ += dt;

  if (!fever_) {
    while (nextAuto_ <= gameTime_) {
      Shoot();
      nextAuto_ += cfg_.autoShotTerm;
    }
    while (nextTap_ <= gameTime_) {
      Shoot();
      nextTap_ += 1.0 / cfg_.tapsPerSecond;
    }
  } else {
    while (feverHitsLeft_ > 0 && nextFeverHit_ <= gameTime_) {
      if (mode_ == Mode::Normal) Hit(static_cast<int>(static_cast<float>(powers_.ruviPower) * 0.5f), true);
      --feverHitsLeft_;
      nextFeverHit_ += FEVER_STEP;
    }
    if (feverHitsLeft_ == 0 && nextFeverHit_ <= gameTime_) {
      fever_ = false;
      nextAuto_ = nextTap_ = gameTime_;
      Decide();
    }
  }
  for (std::size_t i = 0; i < teamNext_.size(); ++i) {
    while (teamNext_[i] <= gameTime_) {
      bullets_.push({teamNext_[i] + cfg_.bulletFlight, teamPower_[i], false});
      teamNext_[i] += 1.0;
    }
  }
  while (!bullets_.empty() && bullets_.top().arrive <= gameTime_) {
    Bullet b = bullets_.top();
    bullets_.pop();
    Hit(b.power, b.ruvi);
  }
  if (mode_ == Mode::Normal && dead_ && respawnAt_ <= gameTime_) RefillNormal();
  if (mode_ == Mode::Boss && gameTime_ >= bossEnd_) OnBossTimeout();
}

void ProgressionModel::Shoot() {
  std::uniform_real_distribution<float> draw(0.0f, 100.0f);
  float r = draw(rng_);
  if (r > powers_.ruviProbability)
    bullets_.push({gameTime_ + cfg_.bulletFlight, powers_.attackPower, false});
  else
    bullets_.push({gameTime_ + 0.1 + cfg_.bulletFlight, powers_.ruviPower, true});
}

void ProgressionModel::Hit(int damage, bool ruvi) {
  if (mode_ == Mode::Normal && dead_) return;
  long long old = hp_;
  hp_ -= damage;
  if (hp_ <= 0 && old <= 0) return;
  // Silver in proportion to the damage, doubled for normal hits (double coin is always on).
  float share = static_cast<float>(damage) / static_cast<float>(maxHp_);
  float pay = share * static_cast<float>(coinPerKill_);
  if (!ruvi) pay *= 2.0f;
  GameCenter::Instance().AddCoin(static_cast<int>(std::min(pay, 2.0e9f)));
  if (hp_ <= 0) {
    if (mode_ == Mode::Normal)
      OnNormalKill();
    else
      OnBossKill();
  }
}

void ProgressionModel::OnNormalKill() {
  GameCenter& gc = GameCenter::Instance();
  if (!fever_) gc.SetNumKillMobOnFever(gc.NumKillMobOnFever() + 1);
  gc.SetRankingPoint(gc.RankingPoint() + 1);
  gc.totalKillMob += 1;
  dead_ = true;
  respawnAt_ = gameTime_ + cfg_.respawn;
  Decide();
}

void ProgressionModel::Decide() {
  ClaimCostumes();
  BuyUpgrades();
  if (mode_ != Mode::Normal || fever_) return;
  GameCenter& gc = GameCenter::Instance();
  if (gc.NumKillMobOnFever() >= GameCenter::MAX_KILLMOB_ONFEVER) {
    gc.SetNumKillMobOnFever(0);
    fever_ = true;
    feverHitsLeft_ = FEVER_HITS;
    nextFeverHit_ = gameTime_;
    return;
  }
  if (player_.ChallengesBoss(stage_)) StartBoss();
}

void ProgressionModel::StartBoss() {
  ++attempts_;
  mode_ = Mode::Boss;
  usedContinue_ = false;
  const UpgradeInfo& row = U::Instance().GetUpgradeInfo(stage_);
  maxHp_ = hp_ = stage_ >= GameCenter::MAX_STAGE ? INT_MAX : row.bossHp;
  coinPerKill_ = row.coinPerKill;
  dead_ = false;
  playTime_ += cfg_.countIn;
  bossEnd_ = gameTime_ + BOSS_TIME;
}

void ProgressionModel::OnBossTimeout() {
  GameCenter& gc = GameCenter::Instance();
  if (!usedContinue_ && ReferencePlayer::ContinuesWithOil(gc.TigerOil())) {
    usedContinue_ = true;
    gc.SetTigerOil(gc.TigerOil() - ReferencePlayer::CONTINUE_PRICE);
    playTime_ += cfg_.continueChoice + cfg_.countIn;
    bossEnd_ = gameTime_ + cfg_.continueDuration;
    return;
  }
  playTime_ += cfg_.failPanel;
  BackToNormal();
}

void ProgressionModel::OnBossKill() {
  GameCenter& gc = GameCenter::Instance();
  gc.SetRankingPoint(gc.RankingPoint() + 1000);
  GameProperty::Instance().SetMaxLevel(stage_ + 1);
  gc.retryBossCount = 0;
  stage_ += 1;
  gc.SetStage(stage_);
  gc.AddCoin(std::min(5000, stage_ * 500 + 1000));
  gc.SetTigerOil(gc.TigerOil() + EnemyInfoParser::Instance().GetEnemyInfo(stage_).tigerOil);
  playTime_ += cfg_.resultPanel;
  Record();
  attempts_ = 0;
  BackToNormal();
  ArrangeTeam();
  Decide();
}

void ProgressionModel::BackToNormal() {
  mode_ = Mode::Normal;
  RefillNormal();
}

void ProgressionModel::ClaimCostumes() {
  GameDataCenter& owned = GameDataCenter::Instance();
  GameCenter& gc = GameCenter::Instance();
  bool changed = false;
  while (const int code = ReferencePlayer::ClaimableCostume(stage_, gc.totalKillMob, gc.TigerOil())) {
    const CostumeInfo& info = CostumeInfoParser::Instance().GetCostumeInfo(code);
    if (info.priceType == CostumeInfo::OIL) gc.SetTigerOil(gc.TigerOil() - info.price);
    owned.AddCostume(code);
    changed = true;
  }
  if (changed) Recompute();
}

void ProgressionModel::ArrangeTeam() {
  GameDataCenter& doc = GameDataCenter::Instance();
  const std::vector<int> wanted = ReferencePlayer::WantedTeam(stage_);
  const std::vector<int> current = doc.TeamCodes();
  if (current == wanted) return;
  for (int code : current) doc.RemoveTeam(code);
  for (int code : wanted) doc.AddTeam(code);
  ResetTeamSlots();
}

void ProgressionModel::ResetTeamSlots() {
  // Re-seating the team restarts every slot's routine after a random first delay.
  GameDataCenter& doc = GameDataCenter::Instance();
  std::uniform_real_distribution<double> delay(0.0, 1.0);
  teamNext_.clear();
  teamPower_.clear();
  for (const auto& e : doc.root["team"]) {
    teamNext_.push_back(gameTime_ + delay(rng_));
    teamPower_.push_back(doc.GetTeamPower(TeamInfoParser::Instance().GetTeamInfo(e.get<int>())));
  }
}

void ProgressionModel::BuyUpgrades() {
  GameCenter& gc = GameCenter::Instance();
  GameDataCenter& doc = GameDataCenter::Instance();
  while (true) {
    const Purchase best = player_.BestPurchase(gc.Coin(), cfg_.teamUpgradeMaxLevel);
    if (best.kind == Purchase::Kind::Nothing) return;
    gc.SetCoin(gc.Coin() - best.price);
    if (best.kind == Purchase::Kind::TeamLevel) {
      doc.AddTeamLevel(best.teamCode);
      ArrangeTeam();
      for (std::size_t i = 0; i < teamPower_.size(); ++i)
        teamPower_[i] = doc.GetTeamPower(TeamInfoParser::Instance().GetTeamInfo(doc.root["team"][i].get<int>()));
    } else {
      U::Instance().DoUpgrade(static_cast<U::UPGRADE_TYPE>(best.upgrade));
      lvNormal_ = GameProperty::Instance().GetLvNormalShot();
      lvRuviShot_ = GameProperty::Instance().GetLvRuviShot();
      lvRuviProb_ = GameProperty::Instance().GetLvRuviProbability();
      Recompute();
    }
  }
}
