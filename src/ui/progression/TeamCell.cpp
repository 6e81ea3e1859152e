/*
 * Draws one companion's row and carries out its two buttons. SetTeamInfo hands the row its table
 * entry and calls Refresh, which rewrites the row from the saved level, the highest stage and the
 * remote cap. LevelupAction spends silver and raises the saved level, while JoinAction changes the
 * saved team and has the hero rebuild her slots. Both change the saved data first and redraw
 * afterwards, so the labels are read back from what was stored.
 */
#include "ui/progression/TeamCell.h"

#include "battle/BattleText.h"
#include "battle/Hero.h"
#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/AssetBundleCenter.h"
#include "foundation/Extensions.h"
#include "foundation/Util.h"
#include "services/BrisvaleRemoteConfig.h"
#include "services/GACenter.h"
#include "shell/InformText.h"
#include "ui/battle/RefusedTap.h"
#include "ui/progression/TeamPanel.h"

namespace game {

using Brisvale::GACenter;

// Level 1 shows the plain price. A price of 100 at level 3 gives 100 + 2 * 0.1 * 100 = 120, which
// BattleText::Damage then turns into text.
std::string TeamCell::PriceLabel(int price, int level) {
  const float p = static_cast<float>(price);
  const float shown = p + static_cast<float>(level - 1) * 0.1f * p;
  std::string out;
  BattleText::Damage(shown, out);
  return out;
}

int TeamCell::MaxLevel() const { return BrisvaleRemoteConfig::Instance().teamUpgradeMaxLevel; }

// The row keeps the pointer and doesn't own the entry, so the entry must outlive the row. A null
// info leaves the picture and labels as they were, since Refresh returns at once.
void TeamCell::SetTeamInfo(const TeamInfo* info) {
  teamInfo = info;
  if (info)
    if (engine::Image* image = thumbanilImage.get())
      image->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(info->fullSpriteName + "_th"));
  Refresh();
}

// A companion with constraintLV 30 is locked at a highest stage of 29 and open at 30. A row
// without an entry counts as unlocked, so callers test teamInfo themselves.
bool TeamCell::IsLocked() const {
  return teamInfo && GameProperty::Instance().GetMaxLevel() < teamInfo->constraintLV;
}

void TeamCell::Refresh() {
  if (!teamInfo) return;
  const TeamInfo& info = *teamInfo;
  const bool locked = IsLocked();
  if (engine::Image* bg = bgImage.get()) bg->setColor(locked ? engine::Color::black() : engine::Color::white());
  Extensions::SetActive(lockButtonRoot, locked);
  Extensions::SetActive(unlockButtonRoot, !locked);
  if (engine::Button* join = joinButton.get()) join->setInteractable(!locked);
  const GameDataCenter& data = GameDataCenter::Instance();
  const int level = data.GetTeamLevel(info.code);
  if (locked) {
    if (engine::Label* l = lockButtonText.get()) l->setText("LV " + std::to_string(info.constraintLV));
  } else if (engine::Label* l = priceButtonText.get()) {
    l->setText(PriceLabel(info.price, level));
  }
  RefreshJoinText();
  // A saved level above the cap (an edited save) shows and fights at the cap.
  if (engine::Label* l = levelText.get())
    l->setText("LV " + std::to_string(data.GetFightingTeamLevel(info.code, MaxLevel())) + "\nPOWER " +
               std::to_string(data.GetTeamPower(info, MaxLevel())));
  // Has to follow the price written above, because it replaces that text in the same label. It
  // compares the saved level, not the capped one shown in levelText.
  if (level >= MaxLevel())
    if (engine::Label* l = priceButtonText.get()) l->setText("MAX LEVEL");
}

void TeamCell::RefreshJoinText() {
  if (!teamInfo) return;
  if (engine::Label* l = joinText.get())
    l->setText(GameDataCenter::Instance().ContainTeam(teamInfo->code) ? "QUIT" : "JOIN");
}

// A tap passes three gates in turn: the lock, the cap and the silver. Only the lack of silver is
// answered with a refusal; the other two return silently.
void TeamCell::LevelupAction() {
  if (!teamInfo) return;
  // Reads the lock as last drawn by Refresh, not the current stage, so the tap agrees with what
  // the row shows.
  engine::Object* lock = lockButtonRoot.get();
  if (lock && lock->activeSelf()) return;
  const TeamInfo& info = *teamInfo;
  GameDataCenter& data = GameDataCenter::Instance();
  if (data.GetTeamLevel(info.code) >= MaxLevel()) return;
  if (!Util::EnoughSilver(info.price)) {
    if (engine::Object* button = unlockButtonRoot.get()) RefusedTap::Refuse(*button);
    return;
  }
  GameCenter& session = GameCenter::Instance();
  session.SetCoin(session.Coin() - info.price);
  data.AddTeamLevel(info.code);
  Refresh();
}

void TeamCell::JoinAction() {
  if (!teamInfo || IsLocked()) return;
  GameDataCenter& data = GameDataCenter::Instance();
  // Membership is tested before the slot count, so a companion can still leave a full team.
  if (data.ContainTeam(teamInfo->code)) {
    QuitTeam();
    engine::log::debug("Quit Team");
  } else if (data.NumTeam() > GameDataCenter::MAX_TEAM_SLOT - 1) {
    // Reached once NumTeam is MAX_TEAM_SLOT or more: with eight slots, seven members still leave
    // room for one and eight don't.
    if (InformText* notice = InformText::Instance()) notice->ShowText("Friends slot is full.");
    if (engine::Button* join = joinButton.get()) RefusedTap::Refuse(join->object());
  } else {
    JoinTeam();
  }
  RefreshJoinText();
}

// Needs teamInfo set, which JoinAction has checked. The code is stored before the hero refreshes,
// so that she rebuilds her slots from the new team. A row without a panel only changes the saved
// team.
void TeamCell::JoinTeam() {
  GameDataCenter::Instance().AddTeam(teamInfo->code);
  if (teamPanel)
    if (Hero* h = teamPanel->hero.get()) h->RefreshTeamSlots();
  GACenter::Instance().LogEventWithString(GACenter::TEAM, "join", "code", std::to_string(teamInfo->code));
}

void TeamCell::QuitTeam() {
  GameDataCenter::Instance().RemoveTeam(teamInfo->code);
  if (teamPanel)
    if (Hero* h = teamPanel->hero.get()) h->RefreshTeamSlots();
}

void TeamCell::declare(engine::Fields& f) {
  f.ref("thumbanilImage", thumbanilImage);
  f.ref("bgImage", bgImage);
  f.ref("lockButtonText", lockButtonText);
  f.ref("priceButtonText", priceButtonText);
  f.ref("joinText", joinText);
  f.ref("lockButtonRoot", lockButtonRoot);
  f.ref("unlockButtonRoot", unlockButtonRoot);
  f.ref("joinButton", joinButton);
  f.ref("levelText", levelText);
  f.action("LevelupAction", [this] { LevelupAction(); });
  f.action("JoinAction", [this] { JoinAction(); });
}

}  // namespace game
