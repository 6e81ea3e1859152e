/*
 * Builds the costume rows once, on the first opening, and keeps the worn code in step between the
 * rows, the large display and GameProperty. Taps come in from the rows: equipping and goal unlocks
 * call SelectCostume directly, while a tiger-oil purchase returns through BuyWithTigerOil after
 * the confirmation. SelectCostume saves the choice at once, but the hero's look is changed only in
 * BackAction. While the guide arrow is up, the game is paused and closing is refused until a
 * purchase takes the arrow down.
 */
#include "ui/progression/CostumePanel.h"

#include <nlohmann/json.hpp>

#include "core/Hooks.h"
#include "battle/Enemy.h"
#include "battle/SimplePool.h"
#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "core/NewMarkCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneLibrary.h"
#include "foundation/Extensions.h"
#include "foundation/AssetBundleCenter.h"
#include "foundation/Util.h"
#include "services/GACenter.h"
#include "tables/CostumeInfoParser.h"
#include "ui/progression/CellGrid.h"
#include "ui/progression/CostumeCell.h"
#include "ui/progression/ScreenSlide.h"

namespace game {

using Brisvale::GACenter;

namespace {
}  // namespace

// The fields are copied by hand, so a new scene field has to be added here too.
// selectedCostumeCode and bCellsMade are left at their defaults on purpose: a copied true flag
// would stop the copy from making rows in its first onEnable.
CostumePanel::CostumePanel(const CostumePanel& other) : Cloneable<CostumePanel, BackButtonSupportPanel>(other) {
  mainCamera = other.mainCamera;
  costumeCellTemplate = other.costumeCellTemplate;
  contentView = other.contentView;
  frontImage = other.frontImage;
  nameText = other.nameText;
  descText = other.descText;
  affectText = other.affectText;
  affectTitleText = other.affectTitleText;
  bottomTapPanel = other.bottomTapPanel;
  gameController = other.gameController;
  hero = other.hero;
  costumeEffect = other.costumeEffect;
  guideArrowRoot = other.guideArrowRoot;
  scrollRect = other.scrollRect;
  columns = other.columns;
  cellWidth = other.cellWidth;
  cellHeight = other.cellHeight;
  cellGap = other.cellGap;
}

void CostumePanel::onEnable() {
  BackButtonSupportPanel::onEnable();
  // Clears whatever a flash left behind when the screen was last closed.
  Extensions::SetActive(costumeEffect, false);
  ScreenSlide::MoveCamera(mainCamera, CAMERA_Y, ScreenSlide::SLIDE_SECONDS);
  ScreenSlide::SlideIn(object());
  PlaySound(&GameController::tabClip);
  if (!bCellsMade) {
    bCellsMade = true;
    if (engine::Label* desc = descText.get()) desc->setBestFit(true);
    // Must come before RemakeCells, which compares each code with selectedCostumeCode to find the
    // worn row.
    selectedCostumeCode = GameProperty::Instance().GetAvatorCode();
    RemakeCells();
  }
}

void CostumePanel::onDisable() {
  BackButtonSupportPanel::onDisable();
  Extensions::SetActive(costumeEffect, false);
}

// Throws away the present rows and makes one per table entry, in table order. Without a content
// view or a template it returns before destroying anything.
void CostumePanel::RemakeCells() {
  engine::RectTransform* content = contentView.get();
  engine::Object* cellTemplate = costumeCellTemplate.get();
  if (!content || !cellTemplate) return;
  engine::Object& list = content->object();
  Extensions::DestroyChildren(list);
  const CellGrid grid{columns, cellWidth, cellHeight, cellGap};
  auto& library = engine().service<engine::SceneLibrary>();
  int index = 0;
  for (const auto& [code, info] : CostumeInfoParser::Instance().infos) {
    // The code goes in as an override at instantiation, so the row already carries it before
    // SetCostume is called.
    engine::Object& made = library.instantiate(*cellTemplate, &list, nlohmann::json{{"CostumeCell.costumeCode", code}});
    made.setName("costumeCell" + std::to_string(code));
    if (auto* rect = made.getComponent<engine::RectTransform>()) grid.Place(*rect, index);
    if (auto* cell = made.getComponent<CostumeCell>()) {
      // Set here because the row has no scene link to its panel; its button ignores taps while
      // this is null.
      cell->costumePanel = this;
      cell->SetCostume(code, selectedCostumeCode);
      // Fills the large picture and texts as soon as the worn row exists. If the saved code has no
      // table entry, no row matches and they stay as the scene left them.
      if (code == selectedCostumeCode) SelectCostume(code);
    }
    ++index;
  }
  // After the loop index equals the number of rows, so the scrolled area is sized for exactly
  // those.
  grid.FitContent(*content, index);
}

// Walks the list's children and skips any without a CostumeCell. Null is a normal result, for
// example before the rows are made, and callers must check it.
CostumeCell* CostumePanel::GetCostumeCell(int code) const {
  engine::RectTransform* content = contentView.get();
  if (!content) return nullptr;
  for (const auto& child : content->object().children())
    if (auto* cell = child->getComponent<CostumeCell>())
      if (cell->costumeCode == code) return cell;
  return nullptr;
}

// Does not check ownership; callers do that or add the costume first. Going from 1 to 4, row 1 is
// drawn with SetCostume(1, 4) and falls back to "Equip" if owned, then row 4 with SetCostume(4, 4)
// becomes "Equipped". Choosing the worn code again just redraws it.
void CostumePanel::SelectCostume(int code) {
  const int previous = selectedCostumeCode;
  if (CostumeCell* old = GetCostumeCell(previous)) old->SetCostume(previous, code);
  GameProperty::Instance().SetAvatorCode(code);
  selectedCostumeCode = code;
  if (CostumeCell* now = GetCostumeCell(code)) now->SetCostume(code, code);
  if (const CostumeInfo* info = CostumeInfoParser::Instance().infos.find(code)) {
    if (engine::Label* l = nameText.get()) l->setText(info->name_en);
    if (engine::Label* l = descText.get()) l->setText(info->desc_en);
    if (engine::Label* l = affectText.get()) l->setText(GameDataCenter::Instance().GetAffectString());
    if (engine::Image* image = frontImage.get())
      image->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(info->frontSpriteName));
  }
  // Clears the hero's pooled normal bullets, so those with the former picture do not linger after
  // the change.
  if (Hero* h = hero.get()) SimplePool::DespawnAll(h->normalBulletTemplate.get());
}

void CostumePanel::ShowCostumeEffect() {
  Extensions::SetActive(costumeEffect, true);
  startRoutine(EffectRoutine());
}

// Suspends without blocking the frame, then hides the effect that ShowCostumeEffect turned on.
engine::Routine CostumePanel::EffectRoutine() {
  co_await engine::WaitSeconds{EFFECT_SECONDS};
  Extensions::SetActive(costumeEffect, false);
}

// Showing and hiding mirror each other: game time, vertical scrolling, the arrow and the dimmed
// layer change together. Hiding always sets the time scale to 1, whatever it was before.
void CostumePanel::ShowGuideArrow(bool bShow) {
  engine::ScrollView* scroll = scrollRect.get();
  if (bShow) {
    engine().time().setTimeScale(0.0f);
    if (scroll) {
      // Movement is stopped first so leftover momentum cannot carry the list away from the
      // position set next.
      scroll->stopMovement();
      scroll->setVerticalNormalizedPosition(1.0f);
      scroll->setVertical(false);
    }
  } else {
    if (scroll) scroll->setVertical(true);
    engine().time().setTimeScale(1.0f);
  }
  Extensions::SetActive(guideArrowRoot, bShow);
  if (BottomTapPanel* tabs = bottomTapPanel.get()) Extensions::SetActive(tabs->dimmedLayer, bShow);
}

bool CostumePanel::GuideArrowVisible() const {
  engine::Object* arrow = guideArrowRoot.get();
  return arrow && arrow->activeSelf();
}

// Does nothing while the arrow is visible, which keeps the player in the guided step, or once
// closing has begun, so a second press cannot start another slide.
void CostumePanel::BackAction() {
  if (GuideArrowVisible() || willDisable) return;
  willDisable = true;
  ScreenSlide::Close(mainCamera, object());
  if (GameController* gc = gameController.get())
    if (Enemy* mob = gc->normalEnemy.get()) mob->HideForPanel(false);
  if (Hero* h = hero.get()) {
    // A saved code the table lacks keeps her look as it is.
    if (CostumeInfoParser::Instance().infos.contains(selectedCostumeCode)) h->ChangeAvator(selectedCostumeCode);
    h->ApplyDirtyPowers();
  }
  PlaySound(&GameController::tabCloseClip);
  ShowGuideArrow(false);
}

// Runs after the dialog, when the balance or the collection may have changed since the tap, so
// both are checked again. With 500 oil and a price of 300, 200 is left.
void CostumePanel::BuyWithTigerOil(int code) {
  const CostumeInfo* info = CostumeInfoParser::Instance().infos.find(code);
  // A second OK (or a purchase already made another way) pays nothing.
  if (!info || GameDataCenter::Instance().ContainCostume(code) || !Util::EnoughTigherOil(info->price)) return;
  GameCenter& session = GameCenter::Instance();
  session.SetTigerOil(session.TigerOil() - info->price);
  GameDataCenter::Instance().AddCostume(code);
  SelectCostume(code);
  // Recalculated once the balance and the collection are final, and before CheckNewmMarks
  // refreshes the tab marks.
  NewMarkCenter::Instance().CalculateLowerCostumeTigerOil();
  if (BottomTapPanel* tabs = bottomTapPanel.get()) tabs->CheckNewmMarks();
  GACenter::Instance().LogEventWithString(GACenter::GAME, "buy_costume2", "code_s", std::to_string(code));
  ReportFashionAchievement();
  Obtained(*info);
  // A purchase under the guide arrow completes the tutorial. The arrow has to be hidden before
  // BackAction, which would otherwise return at once and leave the screen open.
  if (GuideArrowVisible()) {
    GACenter::Instance().LogEvent(GACenter::FIRST, "equip_costume");
    GACenter::Instance().LogEmbededEvent("tutorial_complete");
    ShowGuideArrow(false);
    BackAction();
  }
}

void CostumePanel::Obtained(const CostumeInfo& info) {
  PlaySound(&GameController::costumePaidClip);
  ShowCostumeEffect();
  if (Hero* h = hero.get()) h->ClearCachedBullectSprite(info.bulletSpriteName);
}

void CostumePanel::ReportFashionAchievement() {
  Hooks::Instance().gamesService->AchivementReportProgress("achievement_awakening_to_fashion");
}

// Takes a pointer to member, so the clip is read from the controller only when one is present;
// without it the call is silent.
void CostumePanel::PlaySound(const engine::AudioClipPtr GameController::*clip) {
  if (GameController* gc = gameController.get()) gc->PlaySound(gc->*clip);
}

// The base class declares its own fields first. The worn code and bCellsMade are run-time state
// and are not declared.
void CostumePanel::declare(engine::Fields& f) {
  BackButtonSupportPanel::declare(f);
  f.ref("mainCamera", mainCamera);
  f.value("costumeCellTemplate", costumeCellTemplate);
  f.ref("contentView", contentView);
  f.ref("frontImage", frontImage);
  f.ref("nameText", nameText);
  f.ref("descText", descText);
  f.ref("affectText", affectText);
  f.ref("affectTitleText", affectTitleText);
  f.ref("bottomTapPanel", bottomTapPanel);
  f.ref("gameController", gameController);
  f.ref("hero", hero);
  f.ref("costumeEffect", costumeEffect);
  f.ref("guideArrowRoot", guideArrowRoot);
  f.ref("scrollRect", scrollRect);
  f.value("columns", columns);
  f.value("cellWidth", cellWidth);
  f.value("cellHeight", cellHeight);
  f.value("cellGap", cellGap);
  f.action("RemakeCells", [this] { RemakeCells(); });
}

}  // namespace game
