/*
 * Builds the showcase scene in code: first the camera and world sprites, then the canvas with its
 * header, buttons and scrolling mob list. A controller component on the canvas holds plain
 * pointers to the parts it changes, and the button listeners call its methods. The pointers are
 * filled in near the end of the build, before a tap can arrive. Opening texts and sprites are
 * written out by hand and have to agree with the controller's starting silver and level.
 */
#include "scenes/ShowcaseScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTweens.h"
#include "foundation/AssetBundleCenter.h"

using namespace game;

using namespace engine;

namespace {

SpritePtr art(const std::string& name) { return AssetBundleCenter::Instance().LoadAsset<Sprite>(name); }
AudioClipPtr sound(const std::string& name) { return AssetBundleCenter::Instance().LoadAsset<AudioClip>(name); }

std::string mobName(int level) {
  // Exactly enough for "mob_", the 11 characters of the longest int and the terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "mob_%03d", level);
  return buf;
}

std::string thousands(long long v) {
  std::string digits = std::to_string(v), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 12250 has five, so at i = 2
    // three are left and the result is "12,250".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// What the buttons of the showcase do.
class ShowcaseController : public Component {
 public:
  // None of these pointers is owned or checked before use. The builder must set them all, and the
  // objects must live as long as the buttons can call in here.
  Object* mob = nullptr;
  SpriteRenderer* mobRenderer = nullptr;
  ParticleBurst* burst = nullptr;
  AudioSource* audio = nullptr;
  Label* coinLabel = nullptr;
  Label* infoLabel = nullptr;
  Button* boomButton = nullptr;
  Label* lockCaption = nullptr;
  // The coin label is created with the text "12,000", so a change here needs the same change
  // there.
  long long silver = 12000;
  // Matches the mob_010 sprite and the "Stage 10" text the scene opens with. boom() and nextMob()
  // both count from this value.
  int level = 10;

  void boom() {
    burst->play();
    audio->playOneShot(sound("mob_boom"));
    // A higher mob pays more: level 10 gives 250, level 100 gives 1150.
    silver += 150 + level * 10;
    coinLabel->setText(thousands(silver));
    auto& tweens = engine().service<TweenSystem>();
    // Ends the mob's running tweens before new ones start, so that rapid taps do not set several
    // against each other on one scale.
    tweens.kill(*mob, true);
    // The second yoyo loop plays the first backwards, so the mob shrinks to 0.6 and returns to its
    // starting scale.
    tweens.scale(*mob, 0.6f, 0.12f).setLoops(2, LoopType::Yoyo);
    ui::fade(*mobRenderer, 0.35f, 0.12f).setLoops(2, LoopType::Yoyo);
    tweens.scale(coinLabel->object(), 1.25f, 0.1f).setLoops(2, LoopType::Yoyo);
  }

  void show(int newLevel) {
    level = newLevel;
    mobRenderer->setSprite(art(mobName(level)));
    mobRenderer->setColor(Color::white());
    audio->playOneShot(sound("mob_comes"));
    infoLabel->setText("<b>Velorine</b>\n<color=#e48a00>Stage " + std::to_string(level) +
                       "</color>  <size=30>mob level " + std::to_string(level) + "</size>");
    auto& tweens = engine().service<TweenSystem>();
    // Must precede the scale reset below; a tween still running could otherwise write over the
    // 0.2.
    tweens.kill(*mob, true);
    mob->transform().localScale = {0.2f, 0.2f, 1.0f};
    // Ends at 0.8, the scale the front mob is built with; OutBack overshoots it slightly before
    // settling.
    tweens.scale(*mob, 0.8f, 0.35f).setEase(Ease::OutBack);
  }

  // Levels run from 1 to 100 and wrap: 99 leads to 100, and 100 % 100 + 1 leads back to 1.
  void nextMob() { show(level % 100 + 1); }

  void toggleLock() {
    // Holds the state being switched to. The caption then offers the opposite action: with BOOM
    // enabled it reads LOCK.
    bool on = !boomButton->interactable();
    boomButton->setInteractable(on);
    lockCaption->setText(on ? "LOCK" : "UNLOCK");
    audio->playOneShot(sound(on ? "ui_tab_open" : "ui_tab_close"));
  }
};

Object& uiBox(Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  Object& o = parent.createChild(name);
  // place() takes the pivot last, while uiBox takes it second. All four are Vec2, so a mixed-up
  // order would still compile.
  o.addComponent<RectTransform>().place(anchor, pos, size, pivot);
  return o;
}

Image& slicedImage(Object& o, const std::string& sprite) {
  Image& img = o.addComponent<Image>(art(sprite));
  img.setType(Image::Type::Sliced);
  return img;
}

Label& caption(Object& parent, const std::string& text, int size) {
  Object& o = parent.createChild("caption");
  o.addComponent<RectTransform>().stretch(10, 14, 10, 10);
  Label& l = o.addComponent<Label>(text);
  l.setFontSize(size);
  l.setFontStyle(FontLibrary::Bold);
  l.setAlignment(Label::Alignment::MiddleCenter);
  l.setWrap(false);
  return l;
}

Button& button(Object& parent, const std::string& name, const std::string& sprite, Vec2 pos, const std::string& text,
               Label** captionOut = nullptr) {
  // Anchored to the middle of the parent's top edge but pivoted at its own centre, so pos is where
  // the button's centre goes: a y of -280 puts it 280 below the top.
  Object& o = uiBox(parent, name, {0.5f, 1.0f}, {0.5f, 0.5f}, pos, {280, 112});
  slicedImage(o, sprite);
  Label& l = caption(o, text, 36);
  // Hands the label out for callers that change the text later, as the lock button does; the
  // others leave the pointer null.
  if (captionOut) *captionOut = &l;
  return o.addComponent<Button>();
}

SpriteRenderer& worldSprite(Scene& scene, const std::string& name, const std::string& sprite, Vec3 at, float scale,
                            int order) {
  Object& o = scene.createObject(name);
  o.transform().localPosition = at;
  o.transform().localScale = {scale, scale, 1.0f};
  auto& sr = o.addComponent<SpriteRenderer>(art(sprite));
  sr.setSortingOrder(order);
  return sr;
}

}  // namespace

namespace scenes {

void BuildShowcaseScene(Scene& scene) {
  // ---- the world ----
  Object& cameraObject = scene.createObject("Main Camera");
  cameraObject.addComponent<Camera>();
  // Sorting orders layer the world: background at -100, mobs at 0, the heroine at 10 and 11,
  // particles at 20 in front of them.
  worldSprite(scene, "background", "bg_battle", {0, 0, 0}, 1.0f, -100);
  SpriteRenderer& mob = worldSprite(scene, "mob", mobName(10), {0, -0.3f, 0}, 0.8f, 0);
  SpriteRenderer& left = worldSprite(scene, "mobLeft", mobName(1), {-3.4f, -1.6f, 0}, 0.55f, 0);
  SpriteRenderer& right = worldSprite(scene, "mobRight", mobName(50), {3.4f, -1.4f, 0}, 0.45f, 0);
  right.setFlipX(true);
  worldSprite(scene, "heroineBack", "ruvi_1001_back", {0, -6.88f, 0}, 1.0f, 10);
  // Same position and scale as the back sprite, so the two line up, with the front one drawn over
  // it. Move them together.
  worldSprite(scene, "heroineFront", "ruvi_1001_front", {0, -6.88f, 0}, 1.0f, 11);

  // A child of the mob, so the burst appears wherever the mob stands.
  Object& burstObject = mob.object().createChild("deadParticle");
  ParticleBurst::Settings fx;
  fx.count = 40;
  // Keeps the burst quiet when the scene opens; boom() plays it.
  fx.playOnEnable = false;
  fx.speedMin = 3.0f;
  fx.speedMax = 7.5f;
  fx.lifetimeMin = 0.35f;
  fx.lifetimeMax = 0.8f;
  fx.gravity = -9.0f;
  fx.radius = 0.4f;
  fx.startColor = {1.0f, 0.85f, 0.35f, 1.0f};
  // Alpha falls to 0 here, so particles fade out instead of vanishing at the end of their
  // lifetime.
  fx.endColor = {1.0f, 0.25f, 0.1f, 0.0f};
  fx.startSize = 0.45f;
  fx.endSize = 0.1f;
  fx.sprite = art("fx_particle");
  fx.sortingOrder = 20;
  ParticleBurst& burst = burstObject.addComponent<ParticleBurst>(fx);

  // ---- the UI ----
  Object& canvas = scene.createObject("Canvas");
  canvas.addComponent<RectTransform>();
  canvas.addComponent<Canvas>();
  AudioSource& audio = canvas.addComponent<AudioSource>();

  Object& hud = uiBox(canvas, "HUD", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -24}, {1000, 120});
  slicedImage(hud, "panel_header");
  uiBox(hud, "silverIcon", {0.0f, 0.5f}, {0.5f, 0.5f}, {110, 0}, {88, 88}).addComponent<Image>(art("icon_silver"));
  Object& coinObject = uiBox(hud, "coinLabel", {0.0f, 0.5f}, {0.0f, 0.5f}, {170, 0}, {500, 90});
  Label& coinLabel = coinObject.addComponent<Label>("12,000");
  coinLabel.setFontSize(52);
  coinLabel.setAlignment(Label::Alignment::MiddleLeft);
  coinLabel.setColor({1.0f, 0.95f, 0.75f, 1.0f});

  // The header starts 24 below the top and is 120 tall, ending at 144; starting at 170 leaves a
  // gap of 26.
  Object& panel = uiBox(canvas, "Panel", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -170}, {980, 600});
  slicedImage(panel, "panel_window");
  Object& infoObject = uiBox(panel, "infoLabel", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {860, 170});
  Label& info = infoObject.addComponent<Label>();
  info.setFontSize(46);
  info.setAlignment(Label::Alignment::MiddleCenter);
  info.setBestFit(true);
  info.setBestFitRange(24, 52);
  info.setColor({0.3f, 0.17f, 0.47f, 1.0f});

  Label* lockCaption = nullptr;
  // The buttons are 280 wide and their centres 310 apart, which leaves 30 between neighbours.
  Button& boom = button(panel, "boomButton", "btn_green", {-310, -280}, "BOOM");
  Button& next = button(panel, "nextMobButton", "btn_blue", {0, -280}, "NEXT MOB");
  Button& lock = button(panel, "lockButton", "btn_pink", {310, -280}, "LOCK", &lockCaption);

  // A list of mobs to pick from, scrolled with the finger.
  Object& list = uiBox(panel, "mobList", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 44}, {860, 200});
  Image& listBack = list.addComponent<Image>();
  listBack.setColor({0.55f, 0.45f, 0.8f, 0.35f});
  // Clips the rows to the list's 200 units of height, about two rows, while the content behind it
  // is far taller.
  list.addComponent<RectMask>();
  Object& content = list.createChild("content");
  auto& contentRect = content.addComponent<RectTransform>();
  // Stretched along the list's top edge with the pivot at the top, so the content is as wide as
  // the list and its height extends downwards. A width delta of 0 below keeps it that way.
  contentRect.setAnchors({0, 1}, {1, 1});
  contentRect.setPivot({0.5f, 1});
  const int rows = 12;
  // 12 rows give 1160. The last row starts at 1064 and is 88 tall, ending at 1152, so 8 remain
  // below it, the same as above the first.
  contentRect.setSizeDelta({0, rows * 96.0f + 8});
  list.addComponent<ScrollView>().setContent(&contentRect);

  // Created before the rows because their listeners are bound to it. Inside this namespace a
  // scenes::ShowcaseController, if declared here, would be found ahead of the class above, so do
  // not include its header.
  auto& controller = canvas.addComponent<ShowcaseController>();
  for (int i = 0; i < rows; ++i) {
    // Steps of nine spread the 12 rows over the whole range: 1, 10, 19 and so on up to 100.
    int level = 1 + i * 9;
    // Rows are 96 apart but 88 tall, leaving 8 between them. The 96 and the 8 must match the
    // content height above.
    Object& row = uiBox(content, "row" + std::to_string(i), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -8 - i * 96.0f}, {840, 88});
    slicedImage(row, "panel_cell");
    uiBox(row, "thumb", {0.0f, 0.5f}, {0.5f, 0.5f}, {56, 0}, {76, 76})
        .addComponent<Image>(art("thum_" + mobName(level)))
        .setPreserveAspect(true);
    Object& name = uiBox(row, "name", {0.0f, 0.5f}, {0.0f, 0.5f}, {116, 0}, {680, 80});
    Label& l = name.addComponent<Label>("Mob <b>" + std::to_string(level) + "</b>  <size=28><color=#4f7fe0>tap to call</color></size>");
    l.setFontSize(38);
    l.setColor({0.3f, 0.2f, 0.45f, 1.0f});
    l.setAlignment(Label::Alignment::MiddleLeft);
    // The level is captured by value, since the loop variable is gone by the time the row is
    // tapped.
    row.addComponent<Button>().onClick().addListener(controller, [level](ShowcaseController& c) { c.show(level); });
  }

  controller.mob = &mob.object();
  controller.mobRenderer = &mob;
  controller.burst = &burst;
  controller.audio = &audio;
  controller.coinLabel = &coinLabel;
  controller.infoLabel = &info;
  controller.boomButton = &boom;
  controller.lockCaption = lockCaption;
  boom.onClick().addListener(controller, [](ShowcaseController& c) { c.boom(); });
  next.onClick().addListener(controller, [](ShowcaseController& c) { c.nextMob(); });
  lock.onClick().addListener(controller, [](ShowcaseController& c) { c.toggleLock(); });
  // Opening text with a hint to tap BOOM; the first show() replaces it.
  info.setText("<b>Velorine</b>\n<color=#e48a00>Stage 10</color>  <size=30>tap <color=#2fae4e>BOOM</color></size>");

  // Idle motion: the mobs bob, on game time.
  auto& tweens = scene.engine().service<TweenSystem>();
  // The left mob swings between -1.6 and -1.42. The front mob is left out: boom() and show() kill
  // its tweens, which would end an endless one.
  for (SpriteRenderer* m : {&left, &right})
    tweens.localMoveY(m->object(), m->object().transform().localPosition.y + 0.18f, 1.1f)
        .setLoops(-1, LoopType::Yoyo)
        .setEase(Ease::InOutSine);
}

}  // namespace scenes
