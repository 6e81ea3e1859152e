/*
 * Draws one costume row and answers its button. SetCostume looks the code up in the costume table,
 * keeps the entry in costumeInfo and picks the worn, owned or locked look; the progress and button
 * code then work from that entry. The button changes nothing in the row itself: it goes through
 * the panel, whose SelectCostume calls SetCostume again on the rows involved. For that the panel
 * must set costumePanel, and SetCostume must have found the code, before a tap has any effect.
 */
#include "ui/progression/CostumeCell.h"

#include <algorithm>

#include "battle/GameController.h"
#include "battle/Hero.h"
#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/NewMarkCenter.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "foundation/Extensions.h"
#include "foundation/AssetBundleCenter.h"
#include "foundation/Util.h"
#include "services/GACenter.h"
#include "shell/AlertView.h"
#include "tables/CostumeInfoParser.h"
#include "ui/battle/RefusedTap.h"
#include "ui/progression/CostumePanel.h"

namespace game {

using Brisvale::GACenter;

namespace {

engine::SpritePtr Sprite(const std::string& name) { return AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(name); }

void SetSprite(engine::Image* image, const std::string& name) {
  if (image) image->setSprite(Sprite(name));
}


// The yellow of the worn costume's "Equipped".
constexpr engine::Color kEquippedYellow{1.0f, 0.9216f, 0.0157f, 1.0f};

}  // namespace

// Climbs from the label to its parent object and takes the Image there, so the plates need no
// scene fields of their own. Gives null when the label, its parent or the Image is missing, which
// SetSprite accepts.
engine::Image* CostumeCell::PlateOf(const engine::Ref<engine::Label>& label) {
  engine::Label* l = label.get();
  engine::Object* holder = l ? l->object().parent() : nullptr;
  return holder ? holder->getComponent<engine::Image>() : nullptr;
}

// Only the x of each offset changes; the y values are read back and kept, so the text's vertical
// layout stays as the scene has it.
void CostumeCell::SetPriceOffsets(float left, float right) {
  if (engine::RectTransform* rect = priceTextRectTransform.get()) {
    rect->setOffsetMin({left, rect->offsetMin().y});
    rect->setOffsetMax({right, rect->offsetMax().y});
  }
}

// Safe to repeat on the same row: what an earlier look may have left (mark, text colour, progress
// bar) is reset before the new look is chosen. An unknown code leaves costumeInfo null and the
// visuals untouched, and the other methods then do nothing for this row.
void CostumeCell::SetCostume(int code, int selectedCode) {
  costumeCode = code;
  const CostumeInfo* info = CostumeInfoParser::Instance().infos.find(code);
  costumeInfo = info;
  if (!info) return;
  engine::Image* mark = priceMark.get();
  // Taken before anything below can put lockMark on the image; captured later, the lock could be
  // remembered as the currency icon.
  if (mark && !currencyMark) currencyMark = mark->sprite();
  if (engine::Label* l = descriptionText.get()) l->setText(info->GetAffectDesc());
  if (engine::Label* l = titleText.get()) l->setText(info->name_en);
  SetSprite(thumbnailImage.get(), info->thumbnailName);
  SetSprite(tanThumbnailImage.get(), info->bulletSpriteName + "_thum");

  if (mark) mark->object().setActive(false);
  engine::Label* price = priceText.get();
  if (price) price->setColor(engine::Color::white());
  Extensions::SetActive(progressRoot, false);

  // Being worn is tested before being owned, since a worn costume is normally owned too and would
  // otherwise read "Equip".
  if (code == selectedCode) {
    SetPriceOffsets(0.0f, 0.0f);
    SetSprite(bgImage.get(), "cos_equipped");
    if (price) price->setText("Equipped");
    SetSprite(PlateOf(titleText), "cos_blue_name");
    SetSprite(PlateOf(priceText), "cos_blue_btn");
    if (price) price->setColor(kEquippedYellow);
    return;
  }
  if (GameDataCenter::Instance().ContainCostume(code)) {
    SetPriceOffsets(0.0f, 0.0f);
    SetSprite(PlateOf(titleText), "cos_yell_name");
    SetSprite(PlateOf(priceText), "cos_yell_btn");
    SetSprite(bgImage.get(), "cos_equip");
    if (price) price->setText("Equip");
  } else {
    if (mark) {
      mark->object().setActive(true);
      mark->setSprite(currencyMark);
    }
    // Insets the text while a mark is shown beside it: the left edge moves to 103 and the negative
    // right value pulls the right edge in by 15. The looks without a mark use 0 and 0.
    SetPriceOffsets(103.0f, -15.0f);
    SetSprite(bgImage.get(), "cos_equip");
    switch (info->priceType) {
      case CostumeInfo::OIL:
        if (price) price->setText(std::to_string(info->price));
        break;
      case CostumeInfo::BOSS:
        // The bar must be active and the goal text set before Refresh runs: RefreshProgress writes
        // "UNLOCK" over that text only when progressRoot is active.
        Extensions::SetActive(progressRoot, true);
        if (mark) mark->setSprite(lockMark);
        if (price) price->setText("Clear\n" + std::to_string(info->price) + "Boss");
        Refresh();
        break;
      case CostumeInfo::MOB:
        if (mark) mark->setSprite(lockMark);
        Extensions::SetActive(progressRoot, true);
        if (price) price->setText("Kill\n" + std::to_string(info->price) + "Mobs");
        Refresh();
        break;
    }
    SetSprite(PlateOf(titleText), "cos_yell_name");
    SetSprite(PlateOf(priceText), "cos_yell_btn");
  }
  if (engine::Image* plate = PlateOf(priceText)) plate->setEnabled(true);
}

// Can run while the row is still being instantiated, before SetCostume; Refresh then finds no
// costumeInfo and returns. On later openings it picks up kills and stages gained meanwhile.
void CostumeCell::onEnable() { Refresh(); }

int CostumeCell::Progress() const {
  if (!costumeInfo) return 0;
  if (costumeInfo->priceType == CostumeInfo::BOSS) return GameCenter::Instance().Stage();
  if (costumeInfo->priceType == CostumeInfo::MOB) return GameCenter::Instance().totalKillMob;
  return 0;
}

// Oil rows have a price and no goal, so they leave at once and keep their currency icon;
// RefreshProgress would replace it with the lock.
void CostumeCell::Refresh() {
  if (!costumeInfo || costumeInfo->priceType == CostumeInfo::OIL) return;
  if (costumeInfo->priceType == CostumeInfo::MOB) {
    RefreshByMobKill();
    return;
  }
  if (costumeInfo->priceType == CostumeInfo::BOSS) RefreshProgress(GameCenter::Instance().Stage());
}

// Checks the price type itself, so it can be called directly on a row of another kind without
// effect.
void CostumeCell::RefreshByMobKill() {
  if (costumeInfo && costumeInfo->priceType == CostumeInfo::MOB) RefreshProgress(GameCenter::Instance().totalKillMob);
}

// Needs a non-null costumeInfo, which both callers check. With a goal of 50 and 20 kills the text
// is "20 / 50", the gauge scales to 0.4 and the lock shows; with 60 kills the text is "60 / 50",
// the ratio is capped at 1, the lock goes and the button reads "UNLOCK".
void CostumeCell::RefreshProgress(int value) {
  const int goal = costumeInfo->price;
  engine::Image* mark = priceMark.get();
  if (mark) mark->setSprite(lockMark);
  if (engine::Label* l = progressText.get()) l->setText(std::to_string(value) + " / " + std::to_string(goal));
  // A goal of zero or less counts as reached, which also avoids dividing by zero.
  const float ratio = goal > 0 ? std::min(1.0f, static_cast<float>(value) / static_cast<float>(goal)) : 1.0f;
  if (mark) mark->object().setActive(ratio < 1.0f);
  if (engine::Object* gauge = progressGauge.get()) gauge->transform().localScale.x = std::max(0.0f, ratio);
  engine::Object* root = progressRoot.get();
  // An inactive bar means the row is worn or owned, and its "Equipped" or "Equip" must not be
  // overwritten.
  if (ratio >= 1.0f && root && root->activeSelf()) {
    SetPriceOffsets(0.0f, 0.0f);
    if (engine::Label* l = priceText.get()) l->setText("UNLOCK");
  }
}

// Ownership decides first, so an owned costume is never charged or unlocked again, whatever its
// price type. Otherwise oil rows ask for confirmation, and goal rows unlock on the spot.
void CostumeCell::BuyOrSelectAction() {
  CostumePanel* panel = costumePanel;
  if (!costumeInfo || !panel) return;
  const CostumeInfo& info = *costumeInfo;
  const int code = costumeCode;
  GameController* gc = panel->gameController.get();
  if (GameDataCenter::Instance().ContainCostume(code)) {
    if (gc) gc->PlaySound(gc->costumeEquipClip);
    panel->SelectCostume(code);
    panel->ShowCostumeEffect();
    if (Hero* h = panel->hero.get()) h->ClearCachedBullectSprite(info.bulletSpriteName);
    GACenter::Instance().LogEventWithString(GACenter::UI, "select_costume", "code_s", std::to_string(code));
    return;
  }
  switch (info.priceType) {
    case CostumeInfo::OIL: {
      if (!Util::EnoughTigherOil(info.price)) {
        Refuse();
        return;
      }
      AlertView* alert = AlertView::Instance();
      if (!alert) return;
      // The answer comes later, so the callback holds a handle to the panel and a copy of the
      // code, not this row; if the panel is gone by then, the OK does nothing.
      engine::Handle<CostumePanel> owner(panel);
      alert->Confirm(
          "Do you want buy [" + info.name_en + "]?",
          [owner, code] {
            if (CostumePanel* p = owner.get()) p->BuyWithTigerOil(code);
          },
          nullptr);
      return;
    }
    case CostumeInfo::BOSS:
    case CostumeInfo::MOB: {
      // Reaching the goal exactly is enough: 50 of 50 unlocks, 49 refuses.
      if (Progress() < info.price) {
        Refuse();
        return;
      }
      // The costume must be in the collection before SelectCostume, which builds the bonus text
      // from GameDataCenter.
      GameDataCenter::Instance().AddCostume(code);
      panel->SelectCostume(code);
      if (BottomTapPanel* tabs = panel->bottomTapPanel.get()) tabs->CheckNewmMarks();
      GACenter::Instance().LogEventWithString(GACenter::GAME, "unlock_costume", "code_s", std::to_string(code));
      panel->ReportFashionAchievement();
      panel->Obtained(info);
      return;
    }
  }
}

void CostumeCell::Refuse() {
  if (engine::Label* l = priceText.get())
    if (engine::Object* button = l->object().parent()) RefusedTap::Refuse(*button);
}

// These names are the keys scene data uses; RemakeCells overrides "CostumeCell.costumeCode" by
// name, so renaming that key breaks its rows.
void CostumeCell::declare(engine::Fields& f) {
  f.ref("priceText", priceText);
  f.ref("titleText", titleText);
  f.ref("descriptionText", descriptionText);
  f.ref("thumbnailImage", thumbnailImage);
  f.ref("tanThumbnailImage", tanThumbnailImage);
  f.ref("priceMark", priceMark);
  f.ref("bgImage", bgImage);
  f.value("costumeCode", costumeCode);
  f.ref("priceTextRectTransform", priceTextRectTransform);
  f.ref("progressRoot", progressRoot);
  f.ref("progressGauge", progressGauge);
  f.ref("progressText", progressText);
  f.value("lockMark", lockMark);
  f.action("BuyOrSelectAction", [this] { BuyOrSelectAction(); });
}

}  // namespace game
