/*
 * Runs the showcase from scene data: declare binds fields and button actions by name, awake fills
 * the mob list from the row template, and start sets the idle mobs bobbing. From then on the
 * buttons and list rows drive it through boom, show and toggleLock, which act on the same mob,
 * silver and level. References left unset are skipped.
 */
#include "scenes/ShowcaseController.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "foundation/AssetBundleCenter.h"
#include "scenes/ShowcaseRow.h"

namespace scenes {

using namespace engine;

namespace {

std::string withLevel(std::string text, int level) {
  const std::string mark = "{level}", value = std::to_string(level);
  // Resuming behind the inserted number keeps the search from rereading its own output.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

}  // namespace

void ShowcaseController::declare(Fields& f) {
  f.ref("mob", mob);
  f.ref("burst", burst);
  f.ref("audio", audio);
  f.ref("coinLabel", coinLabel);
  f.ref("infoLabel", infoLabel);
  f.ref("boomButton", boomButton);
  f.ref("lockCaption", lockCaption);
  f.ref("listContent", listContent);
  f.value("row", row);
  f.value("rowLevels", rowLevels);
  f.value("rowHeight", rowHeight);
  f.value("rowTop", rowTop);
  f.ref("bobbing", bobbing);
  f.value("bobHeight", bobHeight);
  f.value("bobSeconds", bobSeconds);
  f.value("boomSound", boomSound);
  f.value("comesSound", comesSound);
  f.value("lockSound", lockSound);
  f.value("unlockSound", unlockSound);
  f.value("infoText", infoText);
  f.value("silver", silver);
  f.value("level", level);
  f.action("Boom", [this] { boom(); });
  f.action("NextMob", [this] { nextMob(); });
  f.action("ToggleLock", [this] { toggleLock(); });
}

std::string ShowcaseController::mobName(int level) {
  char buf[16];
  // Pads to three digits. The longest int takes 11 characters, which with "mob_" and the
  // terminator fills the 16 bytes exactly.
  std::snprintf(buf, sizeof buf, "mob_%03d", level);
  return buf;
}

std::string ShowcaseController::thousands(long long value) {
  std::string digits = std::to_string(value), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The sign counts in the size but must get no comma behind it: in -123456, i = 1 leaves six
    // characters, and the '-' test prevents "-,123,456".
    if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

SpritePtr ShowcaseController::sprite(const std::string& name) {
  return engine().service<SceneLibrary>().sprite(name, object().path() + " ShowcaseController");
}

void ShowcaseController::play(const AudioClipPtr& clip) {
  if (audio && clip) audio->playOneShot(clip);
}

void ShowcaseController::awake() {
  // The mob list: one row per level, from the template.
  if (!row || !listContent) return;
  Object& content = listContent->object();
  for (std::size_t i = 0; i < rowLevels.size(); ++i) {
    Object& made = engine().instantiate(*row.get(), &content);
    made.setName("row" + std::to_string(i));
    // Row i sits rowTop + i * rowHeight down: with 8 and 96, row 2 is at -200. The template's x is
    // kept.
    if (auto* rt = made.getComponent<RectTransform>())
      rt->setAnchoredPosition({rt->anchoredPosition().x, -rowTop - static_cast<float>(i) * rowHeight});
    if (auto* r = made.getComponent<ShowcaseRow>()) {
      // pick() later hands this level to show(), so it has to agree with the caption and thumbnail
      // set below.
      r->level = rowLevels[i];
      if (r->caption) r->caption->setText(withLevel(r->captionText, r->level));
      if (r->thumb) r->thumb->setSprite(sprite("thum_" + mobName(r->level)));
    }
  }
  // Tall enough for the stacked rows: 12 rows of 96 plus 8 give 1160.
  listContent->setSizeDelta({listContent->sizeDelta().x, static_cast<float>(rowLevels.size()) * rowHeight + rowTop});
}

void ShowcaseController::start() {
  auto& tweens = engine().service<TweenSystem>();
  // The target is measured from the height an object has now, so anything that places it must run
  // before this.
  for (const auto& ref : bobbing)
    if (Object* o = ref.get())
      tweens.localMoveY(*o, o->transform().localPosition.y + bobHeight, bobSeconds)
          .setLoops(-1, LoopType::Yoyo)
          .setEase(Ease::InOutSine);
}

void ShowcaseController::boom() {
  if (!mob) return;
  if (burst) burst->play();
  play(boomSound);
  // At level 10 a tap pays 250, turning 12000 into 12250.
  silver += 150 + level * 10;
  if (coinLabel) coinLabel->setText(thousands(silver));
  auto& tweens = engine().service<TweenSystem>();
  Object& mobObject = mob->object();
  // Old tweens go first, so that quick taps do not leave several competing for the mob's scale.
  tweens.kill(mobObject, true);
  // Two yoyo loops run to 0.6 and back, ending at the scale they began with.
  tweens.scale(mobObject, 0.6f, 0.12f).setLoops(2, LoopType::Yoyo);
  ui::fade(*mob, 0.35f, 0.12f).setLoops(2, LoopType::Yoyo);
  if (coinLabel) tweens.scale(coinLabel->object(), 1.25f, 0.1f).setLoops(2, LoopType::Yoyo);
}

void ShowcaseController::show(int newLevel) {
  if (!mob) return;
  level = newLevel;
  mob->setSprite(sprite(mobName(level)));
  mob->setColor(Color::white());
  play(comesSound);
  if (infoLabel) infoLabel->setText(withLevel(infoText, level));
  auto& tweens = engine().service<TweenSystem>();
  Object& mobObject = mob->object();
  // Has to come before the small start scale is set, or a running tween could overwrite it.
  tweens.kill(mobObject, true);
  mobObject.transform().localScale = {0.2f, 0.2f, 1.0f};
  tweens.scale(mobObject, 0.8f, 0.35f).setEase(Ease::OutBack);
  // The next mob decodes on a worker meanwhile, so that calling it costs no frame.
  if (const auto& archive = game::AssetBundleCenter::Instance().assetBundle) archive->prefetch({mobName(level % 100 + 1)});
}

void ShowcaseController::toggleLock() {
  if (!boomButton) return;
  // The new state, not the old one. The caption names what the next tap does, so an enabled BOOM
  // goes with LOCK.
  bool on = !boomButton->interactable();
  boomButton->setInteractable(on);
  if (lockCaption) lockCaption->setText(on ? "LOCK" : "UNLOCK");
  play(on ? unlockSound : lockSound);
}

}  // namespace scenes
