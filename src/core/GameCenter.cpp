/*
 * Keeps the session's progress in memory, between the saved properties and the battle screens.
 * Refresh() copies the properties in, the setters change the copy and tell the matching screen
 * through Hooks, and Save() copies part of it back and flushes. The setters do not touch the
 * properties, so a Refresh() before Save() drops what they changed.
 */
#include "core/GameCenter.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/GameProperty.h"
#include "core/Hooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

void GameCenter::Initialize() {
  Singleton<GameCenter>::Initialize();
  Refresh();
}

void GameCenter::Refresh() {
  GameProperty& p = GameProperty::Instance();
  stage = p.GetMaxLevel();
  // A save edited by hand can hold any stage; play goes on at the nearest one the game has.
  if (stage < 1 || stage > MAX_STAGE) {
    const int nearest = std::clamp(stage, 1, MAX_STAGE);
    engine::log::warning("the saved stage " + std::to_string(stage) + " lies outside 1 to " + std::to_string(MAX_STAGE) +
                         "; playing on stage " + std::to_string(nearest));
    stage = nearest;
    // Stored at once because Save() leaves the stage out. A saved 250 becomes 100, a saved 0
    // becomes 1.
    p.SetMaxLevel(stage);
  }
  coin = p.GetSilver();
  tigerOil = p.GetRuviOil();
  rankingPoint = p.GetRankingPoint();
  tipIndex = p.GetTipIndex();
  numKillmobOnFever = p.GetNumKillMobOnFever();
  totalKillMob = p.GetTotalKillMob();
}

// The stage and the tip index are not written here, so whoever changes them has to store them
// through GameProperty.
void GameCenter::Save() {
  GameProperty& p = GameProperty::Instance();
  p.SetSilver(coin);
  p.SetRuviOil(tigerOil);
  p.SetRankingPoint(rankingPoint);
  p.SetNumKillMobOnFever(numKillmobOnFever);
  p.SetTotalKillMob(totalKillMob);
  if (!engine::Engine::current().settings().flush())
    engine::log::warning("the session could not be written to disk; it stays in memory");
}

void GameCenter::SetStage(int value) {
  stage = value;
  Hooks::Instance().gameController->ShowStage(stage);
}

void GameCenter::SetCoin(int value) {
  coin = value;
  Hooks::Instance().ingamePanel->RefreshCoinText();
}

void GameCenter::AddCoin(int delta) {
  // The sum is made in 64 bits, where two ints cannot overflow, and clamped afterwards: 2147483000
  // + 1000 gives 2147483647.
  std::int64_t sum = static_cast<std::int64_t>(coin) + delta;
  SetCoin(static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
}

void GameCenter::AddRankingPoint(int delta) {
  std::int64_t sum = static_cast<std::int64_t>(rankingPoint) + delta;
  SetRankingPoint(static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
}

void GameCenter::SetTigerOil(int value) {
  tigerOil = value;
  Hooks::Instance().ingamePanel->RefreshTigerOilText();
}

void GameCenter::SetRankingPoint(int value) {
  rankingPoint = value;
  Hooks::Instance().ingamePanel->RefreshRankgPoint();
}

void GameCenter::SetNumKillMobOnFever(int value) {
  numKillmobOnFever = value;
  // There may be no hero to show the text; the count is kept either way.
  if (HeroHook* hero = Hooks::Instance().hero.get()) hero->SetFeverProgressText(FeverProgressText(value));
}

float GameCenter::FeverProgress() const {
  return static_cast<float>(numKillmobOnFever) / static_cast<float>(MAX_KILLMOB_ONFEVER);
}

std::string GameCenter::FeverProgressText(int kills) {
  float fraction = static_cast<float>(kills) / static_cast<float>(MAX_KILLMOB_ONFEVER);
  float percent = fraction * 100.0f;
  // Compared before truncating: an edited count's percentage may not fit an int.
  if (percent >= 100.0f) return "tap!";
  // A count of -2000000000 gives about -10000000000 percent, and converting a float outside the
  // int range is undefined, so it is raised to INT_MIN first.
  percent = std::max(percent, static_cast<float>(INT_MIN));
  return std::to_string(static_cast<int>(percent)) + "%";
}

void GameCenter::SetIsAutoShot(bool value) {
  Hooks::Instance().hero->SetAutoShotTerm(value ? 0.25f : 1.0f);
  bAutoShot = value;
}

}  // namespace game
