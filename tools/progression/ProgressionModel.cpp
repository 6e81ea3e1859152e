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
constexpr int FEVER_HITS = 80;
constexpr double FEVER_STEP = 0.2;
}  // namespace

ProgressionModel::ProgressionModel(Config config)
    : cfg_(std::move(config)), rng_(cfg_.seed), player_(cfg_.tapsPerSecond, cfg_.autoShotTerm) {}

void ProgressionModel::Begin() {
  GameProperty& prop = GameProperty::Instance();
  stage_ = prop.GetMaxLevel();
  lvNormal_ = prop.GetLvNormalShot();
  lvRuviShot_ = prop.GetLvRuviShot();
  lvRuviProb_ = prop.GetLvRuviProbability();
  GameCenter::Instance().SetStage(stage_);
  lastKills_ = GameCenter::Instance().totalKillMob;
  Recompute();
  RefillNormal();
  ResetTeamSlots();
}

std::vector<ProgressionModel::StageRecord> ProgressionModel::Run() {
  Begin();
  Record();
  decideAfterBusy_ = true;  // a first look at the screens
  while (stage_ < std::min(cfg_.untilStage, GameCenter::MAX_STAGE) && playTime_ < cfg_.maxHours * 3600.0) Frame();
  return records_;
}

ProgressionModel::BossTry ProgressionModel::PlayBossTry() {
  Begin();
  trying_ = true;
  StartBoss();
  while (trying_ && playTime_ < 60.0) Frame();
  return lastTry_;
}

// In OnBossKill this runs after stage_ has gone up but before attempts_ is cleared and the team
// rearranged. Beating the boss of stage 7 at the third try gives a record with stage 8, 3 attempts
// and the team that won.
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

// powers_ is a cached copy that Shoot and ExpectedDps read, so a change of level or costume has no
// effect on them until this is called.
void ProgressionModel::Recompute() { powers_ = ReferenceHero::Powers(lvNormal_, lvRuviShot_, lvRuviProb_); }

double ProgressionModel::ExpectedDps(const HeroPowers& p) const { return player_.HeroDps(p) + ReferencePlayer::TeamDps(); }

void ProgressionModel::RefillNormal() {
  const UpgradeInfo& row = U::Instance().GetUpgradeInfo(stage_);
  maxHp_ = hp_ = row.hp;
  coinPerKill_ = row.coinPerKill;
  dead_ = false;
}

// The game's clock stands still for this long (a panel); the player's hands are on the panel.
void ProgressionModel::Freeze(double seconds) {
  frozenUntil_ = std::max(frozenUntil_, playTime_ + seconds);
  busyUntil_ = std::max(busyUntil_, playTime_ + seconds);
}

// A screen visit: no taps until it is closed; the player looks again a slide later.
void ProgressionModel::Busy(double seconds, bool decideAfter) {
  busyUntil_ = playTime_ + seconds;
  nextLook_ = busyUntil_ + cfg_.screenSlide;
  decideAfterBusy_ = decideAfterBusy_ || decideAfter;
}

void ProgressionModel::Frame() {
  ++frame_;
  playTime_ += FRAME;
  const bool frozen = playTime_ < frozenUntil_ - 1e-9;
  const bool busy = playTime_ < busyUntil_ - 1e-9;

  // The player: a look four times a second, a tap three times a second while no screen is up.
  if (!busy && playTime_ >= nextLook_ - 1e-9) {
    nextLook_ = playTime_ + cfg_.lookTerm;
    Look();
  }
  const bool handsFree = playTime_ >= busyUntil_ - 1e-9;  // the look may have opened a screen
  if (handsFree && playTime_ >= nextTap_ - 1e-9) {
    nextTap_ = playTime_ + 1.0 / cfg_.tapsPerSecond;
    // A tap shoots unless fever holds her fire or she shot too recently.
    if (!fever_ && shotLifeTime_ <= 0) {
      shotLifeTime_ = cfg_.tapTerm;
      Shoot(cfg_.timings.heroShot[ModeIndex()], cfg_.timings.ruviShot[ModeIndex()]);
    }
  }
  if (frozen) return;
  if (counting_) {
    counting_ = false;
    bossEnd_ = gameTime_ + (usedContinue_ ? cfg_.continueDuration : ReferencePlayer::BOSS_SECONDS);
  }

  gameTime_ += FRAME;
  shotLifeTime_ -= FRAME;
  while (nextAuto_ <= gameTime_ + 1e-9) {
    if (!fever_) Shoot(cfg_.timings.heroShot[ModeIndex()], cfg_.timings.ruviShot[ModeIndex()]);
    nextAuto_ += cfg_.autoShotTerm;
  }
  if (fever_) {
    while (feverHitsLeft_ > 0 && nextFeverHit_ <= gameTime_ + 1e-9) {
      if (mode_ == Mode::Normal) Hit(static_cast<int>(static_cast<float>(powers_.ruviPower) * 0.5f), true);
      --feverHitsLeft_;
      nextFeverHit_ += FEVER_STEP;
    }
    if (feverHitsLeft_ == 0 && nextFeverHit_ <= gameTime_ + 1e-9) fever_ = false;
  }
  const std::vector<double>& teamFlight = cfg_.timings.teamShot[ModeIndex()];
  for (std::size_t i = 0; i < teamNext_.size(); ++i) {
    while (teamNext_[i] <= gameTime_ + 1e-9) {
      const double flight = i < teamFlight.size() ? teamFlight[i] : -1.0;
      if (flight >= 0) bullets_.push({teamNext_[i] + flight, teamPower_[i], false});
      teamNext_[i] += ReferencePlayer::TEAM_SHOT_TERM;
    }
  }
  while (!bullets_.empty() && bullets_.top().arrive <= gameTime_ + 1e-9) {
    Bullet b = bullets_.top();
    bullets_.pop();
    // Around a kill: a bullet late enough flies past the shrinking mob to the next one, which
    // takes no hit until it has grown in.
    const double sinceKill = gameTime_ - killedAt_;
    if (mode_ == Mode::Normal && sinceKill < cfg_.timings.nextMobHit - 1e-9 && sinceKill >= cfg_.timings.carryFrom - 1e-9) {
      bullets_.push({killedAt_ + cfg_.timings.nextMobHit, b.power, b.ruvi});
      continue;
    }
    Hit(b.power, b.ruvi);
  }
  if (mode_ == Mode::Normal && dead_ && respawnAt_ <= gameTime_ + 1e-9) RefillNormal();
  if (mode_ == Mode::Boss && !counting_ && gameTime_ >= bossEnd_ - 1e-9) OnBossTimeout();
}

void ProgressionModel::Shoot(double flightNormal, double flightRuvi) {
  std::uniform_real_distribution<float> draw(0.0f, 100.0f);
  float r = draw(rng_);
  if (r > powers_.ruviProbability)
    bullets_.push({gameTime_ + flightNormal, powers_.attackPower, false});
  else
    bullets_.push({gameTime_ + flightRuvi, powers_.ruviPower, true});
}

void ProgressionModel::Hit(int damage, bool ruvi) {
  if (dead_) return;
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
  respawnAt_ = gameTime_ + cfg_.timings.nextMob;
  killedAt_ = gameTime_;
}

// What the bot does at a look: answer the panel that is up, else press fever when it shows, else
// decide after a kill (or after a screen it just closed).
void ProgressionModel::Look() {
  if (playTime_ < frozenUntil_ - 1e-9) return;  // a count-in: nothing to press
  GameCenter& gc = GameCenter::Instance();
  if (mode_ != Mode::Normal) return;
  const bool feverShown = !fever_ && gc.NumKillMobOnFever() >= GameCenter::MAX_KILLMOB_ONFEVER;
  if (feverShown) {
    gc.SetNumKillMobOnFever(0);
    fever_ = true;
    feverHitsLeft_ = FEVER_HITS;
    nextFeverHit_ = gameTime_;
  }
  const long long kills = gc.totalKillMob;
  if (kills == lastKills_ && !decideAfterBusy_) return;
  lastKills_ = kills;
  decideAfterBusy_ = false;
  if (!fever_) AfterKill();  // during fever the screens' buttons are away
}

bool ProgressionModel::BuyOne(Purchase::Kind kind) {
  const Purchase best = player_.BestPurchase(GameCenter::Instance().Coin(), cfg_.teamUpgradeMaxLevel);
  if (best.kind != kind || kind == Purchase::Kind::Nothing) return false;
  GameCenter& gc = GameCenter::Instance();
  GameDataCenter& doc = GameDataCenter::Instance();
  gc.SetCoin(gc.Coin() - best.price);
  if (kind == Purchase::Kind::TeamLevel) {
    doc.AddTeamLevel(best.teamCode);
    const std::vector<int> seated = doc.TeamCodes();
    for (std::size_t i = 0; i < teamPower_.size() && i < seated.size(); ++i)
      teamPower_[i] = doc.GetTeamPower(TeamInfoParser::Instance().GetTeamInfo(seated[i]));
  } else {
    U::Instance().DoUpgrade(static_cast<U::UPGRADE_TYPE>(best.upgrade));
    lvNormal_ = GameProperty::Instance().GetLvNormalShot();
    lvRuviShot_ = GameProperty::Instance().GetLvRuviShot();
    lvRuviProb_ = GameProperty::Instance().GetLvRuviProbability();
    Recompute();
  }
  return true;
}

// One decision after a kill, as the bot makes it: a costume to take, the team to seat or level, an
// upgrade, else the boss. A screen's purchases are all made once it has slid in.
void ProgressionModel::AfterKill() {
  GameCenter& gc = GameCenter::Instance();
  GameDataCenter& doc = GameDataCenter::Instance();
  const int highest = GameProperty::Instance().GetMaxLevel();
  if (const int code = ReferencePlayer::ClaimableCostume(highest, gc.totalKillMob, gc.TigerOil())) {
    const CostumeInfo& info = CostumeInfoParser::Instance().GetCostumeInfo(code);
    if (info.priceType == CostumeInfo::OIL) gc.SetTigerOil(gc.TigerOil() - info.price);
    doc.AddCostume(code);
    Recompute();
    Busy(cfg_.screenSlide + 2 * cfg_.pressTerm, true);  // take it, answer its alert, back
    return;
  }
  const std::vector<int> wanted = ReferencePlayer::WantedTeam(highest);
  const std::vector<int> seated = doc.TeamCodes();
  const Purchase best = player_.BestPurchase(gc.Coin(), cfg_.teamUpgradeMaxLevel);
  std::vector<int> a = wanted, b = seated;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  if (a != b || best.kind == Purchase::Kind::TeamLevel) {
    int joins = 0;
    for (int code : seated)
      if (std::find(wanted.begin(), wanted.end(), code) == wanted.end()) ++joins;
    for (int code : wanted)
      if (std::find(seated.begin(), seated.end(), code) == seated.end()) ++joins;
    ArrangeTeam();
    int bought = 0;
    while (BuyOne(Purchase::Kind::TeamLevel)) ++bought;
    Busy(cfg_.screenSlide + joins * cfg_.pressTerm + bought * FRAME + cfg_.pressTerm, true);
    return;
  }
  if (best.kind == Purchase::Kind::Upgrade) {
    int bought = 0;
    while (BuyOne(Purchase::Kind::Upgrade)) ++bought;
    Busy(cfg_.screenSlide + bought * FRAME + cfg_.pressTerm, true);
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
  // The count-in: the clock stands still, her taps still reach the field.
  frozenUntil_ = playTime_ + cfg_.timings.countIn;
  counting_ = true;
}

void ProgressionModel::OnBossTimeout() {
  GameCenter& gc = GameCenter::Instance();
  if (trying_) {
    lastTry_ = {static_cast<double>(std::max(0LL, hp_)) / static_cast<double>(maxHp_), false};
    trying_ = false;
    return;
  }
  // The continue panel: the bot answers at its next look.
  const double toLook = std::max(0.0, nextLook_ - playTime_);
  if (!usedContinue_ && ReferencePlayer::ContinuesWithOil(gc.TigerOil())) {
    usedContinue_ = true;
    gc.SetTigerOil(gc.TigerOil() - ReferencePlayer::CONTINUE_PRICE);
    Freeze(toLook + cfg_.continueChoice);
    frozenUntil_ += cfg_.timings.countIn;
    counting_ = true;
    return;
  }
  // Back on the continue panel (when it was offered), then the fail view's slide and its button.
  Freeze(toLook + (usedContinue_ ? 0.0 : cfg_.lookTerm) + cfg_.failSlide + cfg_.lookTerm * 0.5);
  BackToNormal();
}

void ProgressionModel::OnBossKill() {
  GameCenter& gc = GameCenter::Instance();
  if (trying_) {
    lastTry_ = {0.0, true};
    trying_ = false;
    return;
  }
  gc.SetRankingPoint(gc.RankingPoint() + 1000);
  GameProperty::Instance().SetMaxLevel(stage_ + 1);
  gc.retryBossCount = 0;
  stage_ += 1;
  gc.SetStage(stage_);
  gc.AddCoin(std::min(5000, stage_ * 500 + 1000));
  gc.SetTigerOil(gc.TigerOil() + EnemyInfoParser::Instance().GetEnemyInfo(stage_).tigerOil);
  // The success view stands until the next look closes it.
  Freeze(std::max(0.0, nextLook_ - playTime_));
  Record();
  attempts_ = 0;
  BackToNormal();
  // Like the bot, the next decision waits for the next kill.
}

void ProgressionModel::BackToNormal() {
  mode_ = Mode::Normal;
  counting_ = false;
  RefillNormal();
}

// As the team screen does it: those not wanted quit, the missing ones join at the end.
void ProgressionModel::ArrangeTeam() {
  GameDataCenter& doc = GameDataCenter::Instance();
  const std::vector<int> wanted = ReferencePlayer::WantedTeam(GameProperty::Instance().GetMaxLevel());
  const std::vector<int> current = doc.TeamCodes();
  bool changed = false;
  for (int code : current)
    if (std::find(wanted.begin(), wanted.end(), code) == wanted.end()) {
      doc.RemoveTeam(code);
      changed = true;
    }
  for (int code : wanted)
    if (std::find(current.begin(), current.end(), code) == current.end()) {
      doc.AddTeam(code);
      changed = true;
    }
  if (changed) ResetTeamSlots();
}

void ProgressionModel::ResetTeamSlots() {
  // Re-seating the team restarts every slot's routine after a random first delay.
  GameDataCenter& doc = GameDataCenter::Instance();
  std::uniform_real_distribution<double> delay(0.0, 1.0);
  teamNext_.clear();
  teamPower_.clear();
  for (int code : doc.TeamCodes()) {
    teamNext_.push_back(gameTime_ + delay(rng_));
    teamPower_.push_back(doc.GetTeamPower(TeamInfoParser::Instance().GetTeamInfo(code)));
  }
}
