/*
 * Shows one mob's thumbnail and passes a tap on to the book that made the cell. SetMobBook fixes
 * the code that the later calls use.
 */
#include "ui/progression/MobBookCell.h"

#include "battle/BattleText.h"
#include "core/GameProperty.h"
#include "foundation/AssetBundleCenter.h"
#include "services/GACenter.h"
#include "ui/progression/MobBookPanel.h"

namespace game {

using Brisvale::GACenter;

std::string MobBookCell::ThumbnailName(int code) { return "thum_" + BattleText::MobSpriteName(code); }

// With a highest level of 12, code 12 gets the plain picture and code 13 gets "thum_mob_013b".
void MobBookCell::SetMobBook(int code) {
  mobCode = code;
  std::string name = ThumbnailName(code);
  if (GameProperty::Instance().GetMaxLevel() < code) name += "b";
  if (engine::Image* image = thumbnailImage.get())
    image->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(name));
}

// Swaps only the picture, without checking the level; the panel calls it for cells that have just
// become met.
void MobBookCell::ThumbnailImageOn() {
  if (engine::Image* image = thumbnailImage.get())
    image->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(ThumbnailName(mobCode)));
}

// The event is logged even when no panel is attached.
void MobBookCell::SelectAction() {
  if (mobBookPanel) mobBookPanel->SetEnemyInfo(mobCode);
  GACenter::Instance().LogEventWithString(GACenter::UI, "book_select", "code_s", std::to_string(mobCode));
}

void MobBookCell::declare(engine::Fields& f) {
  f.ref("thumbnailImage", thumbnailImage);
  f.ref("bgImage", bgImage);
  f.value("mobCode", mobCode);
  f.action("SelectAction", [this] { SelectAction(); });
}

}  // namespace game
