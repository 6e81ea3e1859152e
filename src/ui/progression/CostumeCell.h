#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tables/CostumeInfo.h"

namespace game {

class CostumePanel;

// One costume of the costume screen's list: its picture, bullet, name and bonuses, and a button
// that equips it when owned, or buys it for tiger oil, or unlocks it once enough mobs were killed
// or the stage it asks for was reached (with a progress bar toward that goal).
class CostumeCell : public engine::Cloneable<CostumeCell> {
 public:
  // Renders the row for costume `code`; selectedCode is the costume worn.
  void SetCostume(int code, int selectedCode);
  // The unlock progress of a mob or boss costume.
  void Refresh();
  void RefreshByMobKill();
  // The row's button.
  void BuyOrSelectAction();
  const CostumeInfo* Info() const { return costumeInfo; }

  void onEnable() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "CostumeCell"; }

  // ---- scene ----
  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::Label> titleText;
  engine::Ref<engine::Label> descriptionText;
  engine::Ref<engine::Image> thumbnailImage;
  engine::Ref<engine::Image> tanThumbnailImage;
  engine::Ref<engine::Image> priceMark;
  engine::Ref<engine::Image> bgImage;
  int costumeCode = 0;
  engine::Ref<engine::RectTransform> priceTextRectTransform;
  engine::Ref<engine::Object> progressRoot;
  engine::Ref<engine::Object> progressGauge;
  engine::Ref<engine::Label> progressText;
  engine::SpritePtr lockMark;

 private:
  friend class CostumePanel;
  // What the unlock goal is measured against: the stage, or the kills; 0 for other rows.
  int Progress() const;
  void RefreshProgress(int value);
  void SetPriceOffsets(float left, float right);
  // The row's button shakes no: too little tiger oil, or the unlock goal not reached.
  void Refuse();
  // The image on the object that holds a label (the title and button plates).
  static engine::Image* PlateOf(const engine::Ref<engine::Label>& label);

  const CostumeInfo* costumeInfo = nullptr;
  CostumePanel* costumePanel = nullptr;
  // The currency icon the scene gave priceMark, put back when a row shows a price again.
  engine::SpritePtr currencyMark;
};

}  // namespace game
