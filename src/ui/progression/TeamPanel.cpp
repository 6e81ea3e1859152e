/*
 * Builds the companion list from the team table and runs the opening and closing of its screen.
 * The first onEnable makes the rows; that and each later one slides the screen in and refreshes
 * them from the saved data. Rows hold a pointer back to the panel and reach the hero through it
 * when the team changes. The roulette panel below shares only the slide.
 */
#include "ui/progression/TeamPanel.h"

#include <string>

#include "core/GameDataCenter.h"
#include "core/NewMarkCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "foundation/Extensions.h"
#include "tables/TeamInfoParser.h"
#include "ui/progression/CellGrid.h"
#include "ui/progression/ScreenSlide.h"
#include "ui/progression/TeamCell.h"

namespace game {

// bCellsMade is left out on purpose: it starts false in the copy, so the copy's first onEnable
// calls MakeCells. A new scene field has to be added here as well as in declare, or copies will
// lose it.
TeamPanel::TeamPanel(const TeamPanel& other) : Cloneable<TeamPanel, BackButtonSupportPanel>(other) {
  contentView = other.contentView;
  teamCellTemplate = other.teamCellTemplate;
  bottomTapPanel = other.bottomTapPanel;
  mainCamera = other.mainCamera;
  hero = other.hero;
  cellWidth = other.cellWidth;
  cellHeight = other.cellHeight;
  cellGap = other.cellGap;
}

void TeamPanel::onEnable() {
  BackButtonSupportPanel::onEnable();
  if (!bCellsMade) {
    bCellsMade = true;
    MakeCells();
  }
  // Opening the screen counts as having seen the news: the flag is cleared, and so is the mark
  // already showing on the tab.
  NewMarkCenter::Instance().isNewMarkTeam = false;
  if (BottomTapPanel* tabs = bottomTapPanel.get()) Extensions::SetActive(tabs->newMarkTeam, false);
  ScreenSlide::SlideIn(object());
  RefreshCells();
}

void TeamPanel::onDisable() { BackButtonSupportPanel::onDisable(); }

void TeamPanel::MakeCells() {
  engine::RectTransform* content = contentView.get();
  engine::Object* cellTemplate = teamCellTemplate.get();
  if (!content || !cellTemplate) return;
  engine::Object& list = content->object();
  // Clears whatever the scene left in the list, so that placing starts at index 0 with no stray
  // rows underneath.
  Extensions::DestroyChildren(list);
  const CellGrid grid{1, cellWidth, cellHeight, cellGap};
  int index = 0;
  // Bound by reference because each row keeps &info: the address must be that of the table's own
  // entry, not of a loop copy.
  for (const auto& [code, info] : TeamInfoParser::Instance().infos) {
    engine::Object& made = engine().instantiate(*cellTemplate, &list);
    made.setName("teamCell" + std::to_string(code));
    if (auto* rect = made.getComponent<engine::RectTransform>()) grid.Place(*rect, index);
    if (auto* cell = made.getComponent<TeamCell>()) {
      cell->teamPanel = this;
      cell->SetTeamInfo(&info);
    }
    ++index;
  }
  // After the loop index equals the number of rows made, which is what the content's size is
  // fitted to.
  grid.FitContent(*content, index);
}

void TeamPanel::RefreshCells() {
  engine::RectTransform* content = contentView.get();
  if (!content) return;
  for (const auto& child : content->object().children())
    if (auto* cell = child->getComponent<TeamCell>()) cell->Refresh();
}

// Walks the rows one by one and gives nullptr when no row has the code or the list isn't built
// yet.
TeamCell* TeamPanel::GetTeamCell(int code) const {
  engine::RectTransform* content = contentView.get();
  if (!content) return nullptr;
  for (const auto& child : content->object().children())
    if (auto* cell = child->getComponent<TeamCell>())
      if (cell->teamInfo && cell->teamInfo->code == code) return cell;
  return nullptr;
}

void TeamPanel::BackAction() {
  // No guard: a second press during the slide starts the same slide again.
  ScreenSlide::Close(mainCamera, object());
  // Buying a level only changes the saved data and the row, so the hero's bullet power is brought
  // up to date here, once for all the levels bought.
  if (Hero* h = hero.get()) h->RefreshTeamBulletPower();
}

void TeamPanel::declare(engine::Fields& f) {
  BackButtonSupportPanel::declare(f);
  f.ref("contentView", contentView);
  f.value("teamCellTemplate", teamCellTemplate);
  f.ref("bottomTapPanel", bottomTapPanel);
  f.ref("mainCamera", mainCamera);
  f.ref("hero", hero);
  f.value("cellWidth", cellWidth);
  f.value("cellHeight", cellHeight);
  f.value("cellGap", cellGap);
}

void TeamRoulettePanel::onEnable() {
  BackButtonSupportPanel::onEnable();
  ScreenSlide::SlideIn(object());
}

// Uses SlideOut directly rather than Close, as this panel has no camera to send back.
void TeamRoulettePanel::BackAction() {
  engine::Handle<engine::Object> self(object());
  ScreenSlide::SlideOut(object(), [self] {
    if (self) self->setActive(false);
  });
}

}  // namespace game
