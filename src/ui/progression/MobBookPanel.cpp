/*
 * Fills the mob grid on the first opening and refreshes it on later ones. HighestMet is the common
 * measure: it decides the cells' boxes, how much the details reveal and which mob the book opens
 * on. Each opening also stores that level as checked and clears the tab's mark. pendingMaxLevel
 * remembers how far the grid has been revealed, so a later opening updates only the cells met
 * since.
 */
#include "ui/progression/MobBookPanel.h"

#include <algorithm>
#include <string>

#include "battle/BattleText.h"
#include "battle/Enemy.h"
#include "core/GameProperty.h"
#include "core/NewMarkCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/AssetBundleCenter.h"
#include "foundation/Extensions.h"
#include "tables/EnemyInfoParser.h"
#include "ui/progression/CellGrid.h"
#include "ui/progression/MobBookCell.h"
#include "ui/progression/ScreenSlide.h"

namespace game {

namespace {

// Shown in place of the table's texts for mobs beyond the next one, and for codes outside the
// table.
constexpr const char* kUnknownName = "?????";
constexpr const char* kUnknownDesc = "------ --- ---\n------ --- ---\n------ --- ---";
// The book moves on game time: a paused battle holds it where it is.
constexpr bool kRealTime = false;

}  // namespace

// bShownOnce is left out, so the copy does its first-opening setup itself. A field added to the
// scene part must be added to this list as well.
MobBookPanel::MobBookPanel(const MobBookPanel& other) : Cloneable<MobBookPanel, BackButtonSupportPanel>(other) {
  mainCamera = other.mainCamera;
  contentView = other.contentView;
  nameText = other.nameText;
  descText = other.descText;
  levelText = other.levelText;
  mobImage = other.mobImage;
  selectedCode = other.selectedCode;
  pendingMaxLevel = other.pendingMaxLevel;
  cellTemplate = other.cellTemplate;
  questionMark = other.questionMark;
  bottomTapPanel = other.bottomTapPanel;
  gameController = other.gameController;
  unlockSpriteBox = other.unlockSpriteBox;
  columns = other.columns;
  cellWidth = other.cellWidth;
  cellHeight = other.cellHeight;
  cellGap = other.cellGap;
}

// The clamp keeps a level usable as a count of met cells: 137 becomes 100, and 0 stays 0 when
// nothing has been met.
int MobBookPanel::HighestMet() { return std::clamp(GameProperty::Instance().GetMaxLevel(), 0, NUM_MOBS); }

// Works only on an empty grid and returns false otherwise, so onEnable can call it at every
// opening without doubling the cells.
bool MobBookPanel::MakeCells() {
  engine::RectTransform* content = contentView.get();
  engine::Object* cell = cellTemplate.get();
  if (!content || !cell || !content->object().children().empty()) return false;
  engine::Object& grid = content->object();
  const CellGrid layout{columns, cellWidth, cellHeight, cellGap};
  const int highest = HighestMet();
  for (int i = 0; i < NUM_MOBS; ++i) {
    engine::Object& made = engine().instantiate(*cell, &grid);
    // The new cell is already a child, so the count gives its code starting from 1: the first pass
    // has i = 0 and code 1. This relies on the grid having been empty.
    const int code = static_cast<int>(grid.children().size());
    made.setName("mobBookCell" + std::to_string(code));
    if (auto* rect = made.getComponent<engine::RectTransform>()) layout.Place(*rect, i);
    if (auto* c = made.getComponent<MobBookCell>()) {
      c->mobBookPanel = this;
      c->SetMobBook(code);
      if (code <= highest)
        if (engine::Image* bg = c->bgImage.get()) bg->setSprite(unlockSpriteBox);
    }
  }
  layout.FitContent(*content, NUM_MOBS);
  return true;
}

// With a highest level of 12, code 12 shows its picture and texts. Code 13 shows its name and
// description, but with the silhouette and the question mark. Code 14 also has its name and
// description replaced.
void MobBookPanel::SetEnemyInfo(int code) {
  const int highest = HighestMet();
  selectedCode = code;
  engine::log::debug("selected code --->" + std::to_string(code));
  const auto& rows = EnemyInfoParser::Instance().infos;
  // Codes start at 1, so the last valid one equals the table size; GetEnemyInfo is called only
  // within that range.
  const bool inTable = code >= 1 && code <= static_cast<int>(rows.size());
  if (inTable) {
    const EnemyInfo& info = EnemyInfoParser::Instance().GetEnemyInfo(code);
    if (engine::Label* l = levelText.get()) l->setText("Level " + std::to_string(info.level));
    if (engine::Label* l = nameText.get()) l->setText(info.name_en);
    if (engine::Label* l = descText.get()) l->setText(info.desc_en);
  }
  std::string picture = BattleText::MobSpriteName(code);
  if (highest < code) picture += "b";
  // Runs after the table texts were set and overwrites them. The level label is not touched here.
  if (!inTable || code > highest + 1) {
    if (engine::Label* l = nameText.get()) l->setText(kUnknownName);
    if (engine::Label* l = descText.get()) l->setText(kUnknownDesc);
  }
  Extensions::SetActive(questionMark, highest < code);
  if (engine::Image* image = mobImage.get())
    image->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(picture));
}

void MobBookPanel::onEnable() {
  BackButtonSupportPanel::onEnable();
  // Comes before the reveal loop below, which needs the cells to exist.
  MakeCells();
  ScreenSlide::SlideIn(object(), kRealTime);
  const int highest = HighestMet();
  // The saved checked level and the one NewMarkCenter holds are set together, so both agree that
  // everything up to here has been seen.
  GameProperty::Instance().SetCheckedMobLevel(highest);
  NewMarkCenter::Instance().lowerMobLevel = highest;
  if (BottomTapPanel* tabs = bottomTapPanel.get()) Extensions::SetActive(tabs->newmarkMobBook, false);
  ScreenSlide::MoveCamera(mainCamera, CAMERA_Y, ScreenSlide::SLIDE_SECONDS);
  // Before any stage is saved there is no met mob to open on: the first one shows.
  const int opening = std::max(highest, 1);
  selectedCode = opening;
  SetEnemyInfo(opening);
  if (pendingMaxLevel < highest) {
    if (engine::RectTransform* content = contentView.get()) {
      const auto& cells = content->object().children();
      // Cell index i holds code i + 1. Going from 12 to 15, i runs over 12, 13 and 14 and reveals
      // codes 13 to 15. The size check covers a grid that has fewer cells than the level.
      for (int i = pendingMaxLevel; i < highest && i < static_cast<int>(cells.size()); ++i) {
        if (auto* c = cells[static_cast<std::size_t>(i)]->getComponent<MobBookCell>()) {
          c->ThumbnailImageOn();
          if (engine::Image* bg = c->bgImage.get()) bg->setSprite(unlockSpriteBox);
        }
      }
    }
    // Moves the starting point for the next opening; if no new mob is met by then, the loop is
    // skipped.
    pendingMaxLevel = highest;
  }
  PlaySound(&GameController::tabClip);
  if (!bShownOnce) {
    bShownOnce = true;
    selectedCode = opening;
    pendingMaxLevel = highest;
    if (engine::Label* desc = descText.get()) desc->setBestFit(true);
  }
}

void MobBookPanel::onDisable() { BackButtonSupportPanel::onDisable(); }

// willDisable lets only the first press through, so the sound and the closing slide happen once
// per closing.
void MobBookPanel::BackAction() {
  if (willDisable) return;
  willDisable = true;
  PlaySound(&GameController::tabCloseClip);
  if (GameController* gc = gameController.get())
    if (Enemy* mob = gc->normalEnemy.get()) mob->HideForPanel(false);
  // The camera back up in 0.2 s and the book slid down, each from where it stands.
  ScreenSlide::Close(mainCamera, object(), kRealTime);
}

void MobBookPanel::PlaySound(const engine::AudioClipPtr GameController::*clip) {
  if (GameController* gc = gameController.get()) gc->PlaySound(gc->*clip);
}

// Scene data can set selectedCode and pendingMaxLevel as well as the links and layout; bShownOnce
// stays private to the running panel.
void MobBookPanel::declare(engine::Fields& f) {
  BackButtonSupportPanel::declare(f);
  f.ref("mainCamera", mainCamera);
  f.ref("contentView", contentView);
  f.ref("nameText", nameText);
  f.ref("descText", descText);
  f.ref("levelText", levelText);
  f.ref("mobImage", mobImage);
  f.value("selectedCode", selectedCode);
  f.value("pendingMaxLevel", pendingMaxLevel);
  f.value("cellTemplate", cellTemplate);
  f.ref("questionMark", questionMark);
  f.ref("bottomTapPanel", bottomTapPanel);
  f.ref("gameController", gameController);
  f.value("unlockSpriteBox", unlockSpriteBox);
  f.value("columns", columns);
  f.value("cellWidth", cellWidth);
  f.value("cellHeight", cellHeight);
  f.value("cellGap", cellGap);
}

}  // namespace game
