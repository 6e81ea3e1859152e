#include "app/lib/Bot.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "core/ReferencePlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "services/BrisvaleRemoteConfig.h"
#include "tables/UpgradeInfoParser.h"

using namespace game;

namespace app {
namespace {
using U = UpgradeInfoParser;
constexpr double kTapSeconds = 1.0 / ReferencePlayer::TAPS_PER_SECOND;
constexpr double kLookSeconds = 0.25;  // a player takes a quarter second to see a new window
constexpr float kFieldX = 540, kFieldY = 900;  // the middle of the battle field
constexpr int kScrollTries = 3;  // wheel turns toward a button out of its list's view

// The upgrade screen's cells, by upgrade kind.
const char* cellButton(int kind) {
  switch (kind) {
    case U::NORMAL_ATTACK: return "normalAttackCell/levelupButton";
    case U::RUVI_ATTACK: return "ruviAttackCell/levelupButton";
    default: return "ruviProbabilityCell/levelupButton";
  }
}
std::string joinButton(int code) { return "teamCell" + std::to_string(code) + "/joinButton"; }
}  // namespace

Bot::Bot(engine::Engine& engine, Hooks hooks, Options options)
    : engine_(engine), hooks_(std::move(hooks)), options_(options) {}

double Bot::playSeconds() const { return static_cast<double>(frame_) * kFrameSeconds; }

bool Bot::due(double at) const { return playSeconds() + kFrameSeconds / 2 >= at; }

bool Bot::reachedGoal() const { return GameCenter::Instance().Stage() >= options_.untilStage; }

engine::Object* Bot::find(const std::string& name) {
  // The buttons a player looks for are few; a walk of the whole tree for each look would cost more
  // than the frame itself. An object found alone among active and inactive ones is kept; a name
  // nothing bears is not looked for again until new objects are made; a name with several bearers
  // is looked for among the active ones each time.
  Known& known = known_[name];
  if (engine::Object* o = known.object.get(); o && !o->destroying()) return o->activeInHierarchy() ? o : nullptr;
  if (known.missedAt == engine::Object::madeSoFar()) return nullptr;
  known = {};
  std::vector<engine::Object*> all = engine_.findObjects(name, true);
  if (all.size() == 1) {
    known.object = all.front();
    return all.front()->activeInHierarchy() ? all.front() : nullptr;
  }
  if (all.empty()) {
    known.missedAt = engine::Object::madeSoFar();
    return nullptr;
  }
  std::vector<engine::Object*> active = engine_.findObjects(name, false);
  return active.size() == 1 ? active.front() : nullptr;
}

bool Bot::tryClick(const std::string& name) {
  scrolled_ = false;
  engine::Object* o = find(name);
  if (!o) return false;
  const std::string why = hooks_.click(*o);
  if (why.empty()) return true;
  // A button lying under the list's edge or the tab bar: a player scrolls the list first.
  if (why.rfind("covered by ", 0) == 0) scrolled_ = scrollToward(*o);
  return false;
}

bool Bot::scrollToward(engine::Object& o) {
  auto* list = o.getComponentInParent<engine::ScrollView>();
  engine::RectTransform* view = list && list->isActiveAndEnabled() ? list->viewport() : nullptr;
  if (!view) return false;
  const engine::Rect at = engine::RectTransform::resolve(o).rect;
  const engine::Rect window = view->canvasRect();
  // Canvas units up from the button's middle to the window's; a notch shows wheelStep more.
  const float up = (window.y + window.h * 0.5f) - (at.y + at.h * 0.5f);
  const float notches = std::round(up / list->wheelStep);
  if (notches == 0) return false;
  const engine::Canvas* canvas = nullptr;
  for (const engine::Object* p = &o; p; p = p->parent())
    if (auto* c = p->getComponent<engine::Canvas>()) canvas = c;
  const engine::Vec2 middle{window.x + window.w * 0.5f, window.y + window.h * 0.5f};
  engine::InputEvent wheel{engine::InputEvent::Kind::Wheel, canvas ? canvas->toPointer(middle) : engine::Vec2{middle.x, 1920.0f - middle.y}};
  // Up is the top of the list: a button below the middle wants the wheel turned toward the player.
  wheel.scroll = -notches;
  engine_.queueInput(wheel);
  return true;
}

void Bot::tap(float x, float y) {
  engine_.queueInput({engine::InputEvent::Kind::PointerDown, {x, y}});
  engine_.queueInput({engine::InputEvent::Kind::PointerUp, {x, y}});
}

// Presses the button that closes or answers whatever window is up, if one is; true if it pressed.
bool Bot::answerDialogs() {
  static const char* const kAnswers[] = {
      "loadMainSceneButton",                    // the intro's "tap to start"
      "nextButton",                             // the prologue's pages
      "GameTipController/tapButtonImage",       // a tip pointing at a tab: its copy
      "GameTipController/bossRootButton",
      "GameTipController/mainButton",           // any other tip: a tap anywhere
      "confirmRootPanel/okButton",              // "challenge the boss?" and the like
      "okRootPanel/okButton",                   // the OK alerts ("Congratulation!")
      "RatePanel/window/laterButton",
      "closeFromSuccessButton",
  };
  for (const char* name : kAnswers)
    if (tryClick(name)) return true;
  if (ReferencePlayer::ContinuesWithOil(GameCenter::Instance().TigerOil()) && tryClick("continueByTigerOilButton"))
    return true;
  if (tryClick("ContinuePanel/window/backButton")) return true;
  if (tryClick("failButtonRoot/backButton")) return true;
  return false;
}

Purchase Bot::bestPurchase() const {
  return player_.BestPurchase(GameCenter::Instance().Coin(), BrisvaleRemoteConfig::Instance().teamUpgradeMaxLevel);
}

void Bot::afterKill() {
  // A screen visit first: the screen slides in, the bot presses what it came for, then closes it.
  GameCenter& gc = GameCenter::Instance();
  const int highest = GameProperty::Instance().GetMaxLevel();
  if (const int code = ReferencePlayer::ClaimableCostume(highest, gc.totalKillMob, gc.TigerOil());
      code != 0 && tryClick("costumeButton")) {
    visit_ = {"costumeCell" + std::to_string(code) + "/buyOrSelectButton", "@answer", "CostumePanel/backButton"};
    visitAt_ = playSeconds() + 3 * kLookSeconds;
    return;
  }
  // The team: those the reference player would not seat leave, the missing ones join.
  const std::vector<int> wanted = ReferencePlayer::WantedTeam(highest);
  const std::vector<int> seated = GameDataCenter::Instance().TeamCodes();
  const Purchase purchase = bestPurchase();
  // Only who sits counts: JOIN and QUIT cannot reorder the seats, so an order that differs from
  // the strongest-first one is no reason to open the screen (it would open it after every kill).
  const auto sorted = [](std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  if ((sorted(wanted) != sorted(seated) || purchase.kind == Purchase::Kind::TeamLevel) && tryClick("teamButton")) {
    visit_.clear();
    for (int code : seated)
      if (std::find(wanted.begin(), wanted.end(), code) == wanted.end()) visit_.push_back(joinButton(code));
    for (int code : wanted)
      if (std::find(seated.begin(), seated.end(), code) == seated.end()) visit_.push_back(joinButton(code));
    visit_.push_back("@team");
    visit_.push_back("TeamPanel/backButton");
    visitAt_ = playSeconds() + 3 * kLookSeconds;
    return;
  }
  if (purchase.kind == Purchase::Kind::Upgrade && tryClick("upgradeButton")) {
    visit_ = {"@upgrades", "UpgradePanel/backButton"};
    visitAt_ = playSeconds() + 3 * kLookSeconds;
    return;
  }
  if (tryClick("feverButton")) return;
  if (player_.ChallengesBoss(gc.Stage()) && tryClick("bossButton")) {
    ++bossTries_;
    ++stageTries_;
  }
}

// One press of a screen visit, when its moment has come.
void Bot::visitStep() {
  if (!due(visitAt_)) return;
  const std::string next = visit_.front();
  visitAt_ = playSeconds() + kLookSeconds;
  scrolled_ = false;
  if (next == "@upgrades" || next == "@team") {
    // Buys while the best purchase is one this screen sells.
    const Purchase p = bestPurchase();
    const bool here = next == "@upgrades" ? p.kind == Purchase::Kind::Upgrade : p.kind == Purchase::Kind::TeamLevel;
    if (here && tryClick(p.kind == Purchase::Kind::Upgrade ? cellButton(p.upgrade)
                                                            : "teamCell" + std::to_string(p.teamCode) + "/unlockButtonRoot")) {
      ++(p.kind == Purchase::Kind::Upgrade ? purchases_ : teamLevels_);
      visitChanged_ = true;
      visitAt_ = playSeconds() + kFrameSeconds;
      return;  // the same step again, until nothing more is affordable
    }
  } else if (next.find("/joinButton") != std::string::npos) {
    if (tryClick(next)) visitChanged_ = true;
  } else if (next == "@answer") {
    answerDialogs();
  } else if (tryClick(next) && next.find("costumeCell") == 0) {
    ++costumes_;
  }
  // The press lay out of the list's view and the wheel turned toward it: a look later, once the
  // list has moved, it is tried again (a few times: a list at its end moves no further).
  if (scrolled_ && ++scrollTries_ <= kScrollTries) return;
  scrollTries_ = 0;
  visit_.pop_front();
  if (visit_.empty()) {
    // The screen slides away; what is left to buy or seat is done at once, as the model does it
    // all after the one kill.
    // A visit that changed nothing is not repeated before the next kill.
    nextLook_ = playSeconds() + 3 * kLookSeconds;
    pendingDecision_ = visitChanged_;
    visitChanged_ = false;
  }
}

void Bot::step() {
  if (!visit_.empty()) {
    visitStep();
  } else if (due(nextLook_)) {
    nextLook_ = playSeconds() + kLookSeconds;
    if (!answerDialogs()) {
      tryClick("feverButton");
      const int kills = GameCenter::Instance().totalKillMob;
      if (kills != lastKills_ || pendingDecision_) {
        lastKills_ = kills;
        pendingDecision_ = false;
        afterKill();
      }
    }
  }
  if (visit_.empty() && due(nextTap_)) {
    // Three taps a second on average whatever the frame's length; after a screen visit the
    // count starts again.
    nextTap_ = std::max(nextTap_ + kTapSeconds, playSeconds() + kTapSeconds / 2);
    tap(kFieldX, kFieldY);
  }
  hooks_.frame();
  ++frame_;
}

void Bot::play() {
  const long limit = static_cast<long>(options_.maxMinutes * 60.0 / kFrameSeconds);
  int recorded = 0;
  while (!engine_.quitRequested() && frame_ < limit) {
    const int stage = GameCenter::Instance().Stage();
    if (frame_ > 0 && stage > recorded) {
      recorded = stage;
      stageTries_ = 0;
      records_.push_back({stage, playSeconds(), purchases_, teamLevels_, costumes_, bossTries_});
      if (stage >= options_.untilStage) return;
    }
    step();
  }
}

std::string Bot::csv(const std::vector<Record>& records) {
  std::ostringstream out;
  out << "stage,seconds,purchases,team_levels,costumes,boss_tries\n";
  for (const auto& r : records)
    out << r.stage << ',' << r.seconds << ',' << r.purchases << ',' << r.teamLevels << ',' << r.costumes << ',' << r.bossTries
        << '\n';
  return out.str();
}

Bot::Wall Bot::wall() const {
  Wall w;
  w.stage = GameCenter::Instance().Stage();
  w.tries = stageTries_;
  w.seconds = playSeconds() - (records_.empty() ? 0.0 : records_.back().seconds);
  return w;
}

std::string Bot::json(std::uint64_t seed) const {
  nlohmann::json stages = nlohmann::json::array();
  for (const auto& r : records_)
    stages.push_back({{"stage", r.stage},
                      {"seconds", r.seconds},
                      {"purchases", r.purchases},
                      {"team_levels", r.teamLevels},
                      {"costumes", r.costumes},
                      {"boss_tries", r.bossTries}});
  nlohmann::json out{{"seed", seed}, {"reached", reachedGoal()}, {"play_seconds", playSeconds()}, {"stages", stages}};
  if (!reachedGoal()) {
    const Wall w = wall();
    out["wall"] = {{"stage", w.stage}, {"boss_tries", w.tries}, {"seconds", w.seconds}};
  }
  return out.dump(2) + "\n";
}

}  // namespace app
