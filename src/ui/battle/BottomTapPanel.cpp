/*
 * Keeps the four tab screens exclusive, plays the new-item marks and puts a power comparison in
 * front of the boss challenge. Tab taps arrive through the actions registered in declare, pass
 * through showOnly and are then logged. The boss tab compares powers first and reaches
 * startChallenge either directly or from the alert's answer. The challenge mark's jump is a tween
 * made once in start; after that CheckNewmMarks plays or pauses it, so a check made before start
 * has no jump to act on.
 */
#include "ui/battle/BottomTapPanel.h"

#include <cmath>

#include "battle/GameController.h"
#include "battle/Hero.h"
#include "core/Hooks.h"
#include "core/GameCenter.h"
#include "core/NewMarkCenter.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "services/GACenter.h"
#include "shell/AlertView.h"
#include "shell/InformText.h"
#include "tables/UpgradeInfoParser.h"

namespace game {

using Brisvale::GACenter;

namespace {

// Skips an empty reference, so callers need not test a scene slot first.
void setActive(const engine::Ref<engine::Object>& object, bool active) {
  if (engine::Object* o = object.get()) o->setActive(active);
}

// The heroine's attack power and the power recommended for the current stage.
struct PowerCheck {
  int power = 0;
  int recommended = 0;
};

// Without a controller or hero the power stays 0, which counts as too weak against a positive
// recommendation: the boss tab does not jump, and from stage 2 on the challenge asks first.
PowerCheck powerCheck(const engine::Ref<GameController>& gc) {
  PowerCheck out;
  if (GameController* c = gc.get())
    if (Hero* hero = c->hero.get()) out.power = hero->AttackPower();
  // The stage is passed to the table as stored, while the badge on the boss tab shows stage + 1.
  out.recommended = UpgradeInfoParser::Instance().GetUpgradeInfo(GameCenter::Instance().Stage()).damgePerShot;
  return out;
}

}  // namespace

// A scene reference added to the class must be added here and in declare, otherwise a clone begins
// with it empty.
BottomTapPanel::BottomTapPanel(const BottomTapPanel& other) : Cloneable<BottomTapPanel>(other) {
  // Scene values only; a clone makes its own jumps when it starts.
  costumePanel = other.costumePanel;
  mobBookPanel = other.mobBookPanel;
  teamPanel = other.teamPanel;
  upgradePanel = other.upgradePanel;
  newmarkUpgrade = other.newmarkUpgrade;
  newmarkCostume = other.newmarkCostume;
  newMarkChallenge = other.newMarkChallenge;
  newmarkMobBook = other.newmarkMobBook;
  newMarkTeam = other.newMarkTeam;
  gameController = other.gameController;
  dimmedLayer = other.dimmedLayer;
  boostButton = other.boostButton;
  costumeButton = other.costumeButton;
  bossButton = other.bossButton;
  upgradeButton = other.upgradeButton;
  teamButton = other.teamButton;
  mobbookButton = other.mobbookButton;
  numBoostLabel = other.numBoostLabel;
  bossTitleImage = other.bossTitleImage;
  challengeLevelText = other.challengeLevelText;
}

// Runs again when the bar is shown after a boss fight, so marks that changed while it was hidden
// are brought up to date.
void BottomTapPanel::onEnable() {
  CheckNewmMarks();
  RefreshBoostText();
}

void BottomTapPanel::start() {
  setActive(dimmedLayer, false);
  // These four jumps are started once and left running; CheckNewmMarks just shows or hides the
  // objects. The challenge mark is handled apart because its tween has to be paused and resumed.
  for (auto* mark : {&newmarkUpgrade, &newmarkCostume, &newmarkMobBook, &newMarkTeam})
    if (engine::Object* o = mark->get()) jumpInPlace(*o, 3.0f);
  // Made after the first mark check, so it waits for the next one (the first kill) to play.
  if (engine::Object* o = newMarkChallenge.get()) {
    challengeJump = jumpInPlace(*o, 1.5f);
    challengeJump.pause();
  }
  RefreshChallengeMobThumbnail();
  RefreshButtonsInteractable();
}

// Both branches use the same jump values and differ in what they move: the anchored position of a
// mark with a RectTransform, the local position of one without. A change of values belongs in
// both, or marks would move differently by type. The target is the mark's own resting place, so a
// jump ends where it began.
engine::Tween BottomTapPanel::jumpInPlace(engine::Object& mark, float delay) {
  auto& tweens = engine().service<engine::TweenSystem>();
  engine::Handle<engine::RectTransform> rect(mark.getComponent<engine::RectTransform>());
  if (!rect) {
    return tweens.localJump(mark, mark.transform().localPosition, 25.0f, 5, 3.0f, true)
        .setDelay(delay)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Restart)
        .setLooksOnly();
  }
  const engine::Vec2 rest = rect->anchoredPosition();
  // The tween can outlast the RectTransform, so it goes through a handle: once the rect is gone
  // the getter answers the stored resting place and the setter does nothing.
  return tweens
      .jump(
          mark, [rect, rest] { return rect ? rect->anchoredPosition() : rest; },
          [rect](engine::Vec2 p) {
            if (rect) rect->setAnchoredPosition(p);
          },
          rest, 25.0f, 5, 3.0f, true)
      .setDelay(delay)
      .setEase(engine::Ease::Linear)
      .setLoops(-1, engine::LoopType::Restart)
      .setLooksOnly();
}

// The four tab marks are shown or hidden by their flags, while the challenge mark's object is left
// as it is and just its jump changes.
void BottomTapPanel::CheckNewmMarks() {
  NewMarkCenter& marks = NewMarkCenter::Instance();
  setActive(newmarkUpgrade, marks.IsNewMarkUpgrade());
  setActive(newmarkCostume, marks.IsNewMarkCostume());
  setActive(newmarkMobBook, marks.IsNewMarkMobLevel());
  setActive(newMarkTeam, marks.isNewMarkTeam);
  PowerCheck check = powerCheck(gameController);
  // The jump plays when 95% of her power is strictly above the recommendation. With 95
  // recommended, a power of 100 gives 95 and pauses; 101 gives 95.95 and plays.
  if (static_cast<float>(check.power) * 0.95f > static_cast<float>(check.recommended))
    challengeJump.play();
  else
    challengeJump.pause();
}

// The next boss is one above the stored stage, so stage 0 shows "1".
void BottomTapPanel::RefreshChallengeMobThumbnail() {
  if (engine::Label* l = challengeLevelText.get()) l->setText(std::to_string(GameCenter::Instance().Stage() + 1));
}

// Reads the boss button's state and never sets it, so code that changes the button must call this
// afterwards to bring title and badge in line.
void BottomTapPanel::RefreshButtonsInteractable() {
  engine::Button* boss = bossButton.get();
  // A missing boss button counts as switched off: the title turns grey and the badge is hidden.
  bool on = boss && boss->interactable();
  if (engine::Image* title = bossTitleImage.get())
    title->setColor(on ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
  if (engine::Label* level = challengeLevelText.get())
    if (engine::Object* badge = level->object().parent()) badge->setActive(on);
}

// The text and its green colour are fixed; no boost count is read, so repeated calls give the same
// label.
void BottomTapPanel::RefreshBoostText() {
  if (engine::Label* l = numBoostLabel.get()) {
    l->setText("FULL BOOST");
    l->setColor({0.0f, 1.0f, 0.0f, 1.0f});
  }
}

// An alert with no callback answers the tap, and the tap is logged even when there is no AlertView
// to show it.
void BottomTapPanel::ShowBoostPanel() {
  if (AlertView* alert = AlertView::Instance()) alert->Show("Enjoy Unlimited Boost Mode!", nullptr);
  GACenter::Instance().LogEvent(GACenter::UI, "tap_boost");
}

void BottomTapPanel::ShowBoostPanelFromTip() { ShowBoostPanel(); }

// The wanted screen is left out of the hiding loop, so tapping the tab that is already open does
// not switch its screen off and on again. The test compares addresses: pass a pointer to one of
// these four members, since a copy of the reference would not be recognised.
void BottomTapPanel::showOnly(const engine::Ref<engine::Object>* show) {
  for (auto* screen : {&upgradePanel, &costumePanel, &mobBookPanel, &teamPanel})
    if (screen != show) setActive(*screen, false);
  if (show) setActive(*show, true);
}

void BottomTapPanel::ShowCostumePanel() {
  showOnly(&costumePanel);
  GACenter::Instance().LogEvent(GACenter::UI, "tap_costume");
}

// The hook slot is used without a null test, so the costume panel must have filled it before this
// is called. The arrow is requested before the screen opens.
void BottomTapPanel::ShowFirstCostumePanel() {
  Hooks::Instance().costumePanel->ShowGuideArrow(true);
  ShowCostumePanel();
}

void BottomTapPanel::ShowUPgradePanel() {
  showOnly(&upgradePanel);
  GACenter::Instance().LogEvent(GACenter::UI, "tap_upgrade");
}

// Takes the same path as a plain tap, so it is logged as "tap_upgrade" too.
void BottomTapPanel::ShowFirstUpgradePanel() { ShowUPgradePanel(); }

void BottomTapPanel::ShowMobBookPanel() {
  showOnly(&mobBookPanel);
  GACenter::Instance().LogEvent(GACenter::UI, "tap_mobbook");
}

void BottomTapPanel::ShowTeamPanel() {
  showOnly(&teamPanel);
  GACenter::Instance().LogEvent(GACenter::UI, "tap_team");
}

// Screens are closed before the boss game is applied, so none of the four stays open over the
// fight.
void BottomTapPanel::startChallenge() {
  showOnly(nullptr);
  if (GameController* gc = gameController.get()) gc->ApplyBossGame();
}

void BottomTapPanel::ShowBossPanel() {
  PowerCheck check = powerCheck(gameController);
  // The question comes from stage 2 on, when even twice her power is below the recommendation.
  // With 100 recommended, 49 gives 98 and asks, while 50 gives 100 and goes straight in. This is
  // looser than the jump rule in CheckNewmMarks: a power from 50 to 105 starts without a question
  // although the tab is not jumping.
  const bool tooWeak = GameCenter::Instance().Stage() >= 2 &&
                       std::ceil(2.0f * static_cast<float>(check.power)) < static_cast<float>(check.recommended);
  if (tooWeak) {
    if (AlertView* alert = AlertView::Instance()) {
      engine::Handle<BottomTapPanel> self(this);
      alert->Confirm(
          "Not enough beam power.\nDo you want challenge anyway?\n Current power: " + std::to_string(check.power) +
              "\n<color=red>Recommended power: " + std::to_string(check.recommended) + "</color>",
          "CHALLENGE",
          [self] {
            // The answer may come after the panel is gone; then no challenge starts and no
            // "challenge_anyway" is logged.
            if (!self) return;
            self->startChallenge();
            GACenter::Instance().LogEvent(GACenter::UI, "challenge_anyway");
          },
          "BACK", [] { GACenter::Instance().LogEvent(GACenter::UI, "challenge_back"); });
    }
  } else {
    startChallenge();
    GACenter::Instance().LogEvent(GACenter::UI, "challenge_satisfy");
  }
  // Logged on both branches, so "tap_boss" counts taps, while the "challenge_" events tell how
  // each one went on.
  GACenter::Instance().LogEvent(GACenter::UI, "tap_boss");
}

void BottomTapPanel::HideUpgradePanel() { setActive(upgradePanel, false); }

// Goes straight to the controller's count, without the power question that ShowBossPanel may ask.
void BottomTapPanel::StartBossCountdown() {
  if (GameController* gc = gameController.get()) gc->CorutineCount();
}

// This and the two getters below give null for an empty button reference, so the caller has to
// test the result.
engine::Object* BottomTapPanel::BoostButtonObject() { return boostButton ? &boostButton->object() : nullptr; }
engine::Object* BottomTapPanel::UpgradeButtonObject() { return upgradeButton ? &upgradeButton->object() : nullptr; }
engine::Object* BottomTapPanel::CostumeButtonObject() { return costumeButton ? &costumeButton->object() : nullptr; }

void BottomTapPanel::ShowBotPanel() {
  if (InformText* notice = InformText::Instance()) notice->ShowText("Coming soon...");
}

void BottomTapPanel::ShowTeamRoulettePanel() { ShowBotPanel(); }

void BottomTapPanel::declare(engine::Fields& f) {
  f.ref("costumePanel", costumePanel);
  f.ref("mobBookPanel", mobBookPanel);
  f.ref("teamPanel", teamPanel);
  f.ref("upgradePanel", upgradePanel);
  f.ref("newmarkUpgrade", newmarkUpgrade);
  f.ref("newmarkCostume", newmarkCostume);
  f.ref("newMarkChallenge", newMarkChallenge);
  f.ref("newmarkMobBook", newmarkMobBook);
  f.ref("newMarkTeam", newMarkTeam);
  f.ref("gameController", gameController);
  f.ref("dimmedLayer", dimmedLayer);
  f.ref("boostButton", boostButton);
  f.ref("costumeButton", costumeButton);
  f.ref("bossButton", bossButton);
  f.ref("upgradeButton", upgradeButton);
  f.ref("teamButton", teamButton);
  f.ref("mobbookButton", mobbookButton);
  f.ref("numBoostLabel", numBoostLabel);
  f.ref("bossTitleImage", bossTitleImage);
  f.ref("challengeLevelText", challengeLevelText);
  // The names in quotes are keys of their own, separate from the C++ names. Renaming a method does
  // not touch them, but changing a string, even to correct its spelling, breaks whatever looks the
  // action up by it.
  f.action("CheckNewmMarks", [this] { CheckNewmMarks(); });
  f.action("RefreshChallengeMobThumbnail", [this] { RefreshChallengeMobThumbnail(); });
  f.action("RefreshButtonsInteractable", [this] { RefreshButtonsInteractable(); });
  f.action("RefreshBoostText", [this] { RefreshBoostText(); });
  f.action("ShowBoostPanel", [this] { ShowBoostPanel(); });
  f.action("ShowBoostPanelFromTip", [this] { ShowBoostPanelFromTip(); });
  f.action("ShowCostumePanel", [this] { ShowCostumePanel(); });
  f.action("ShowFirstCostumePanel", [this] { ShowFirstCostumePanel(); });
  f.action("ShowUPgradePanel", [this] { ShowUPgradePanel(); });
  f.action("ShowFirstUpgradePanel", [this] { ShowFirstUpgradePanel(); });
  f.action("ShowMobBookPanel", [this] { ShowMobBookPanel(); });
  f.action("ShowTeamPanel", [this] { ShowTeamPanel(); });
  f.action("ShowBossPanel", [this] { ShowBossPanel(); });
  f.action("ShowBotPanel", [this] { ShowBotPanel(); });
  f.action("ShowTeamRoulettePanel", [this] { ShowTeamRoulettePanel(); });
}

}  // namespace game
