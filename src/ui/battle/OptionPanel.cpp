/*
 * Applies the saved sound, volume and reduced-flash settings to the engine and mirrors them on the
 * options window. Both refresh methods read GameProperty and push the values to the audio and
 * flash services and to the widgets, so each handler changes the saved value first and then
 * refreshes. They run in awake and again in start, after which the panel hides itself. While
 * preparing_ holds, the enable and disable hooks do nothing; later they play the tab sounds and
 * call the back-button base class.
 */
#include "ui/battle/OptionPanel.h"

#include <cmath>

#include "core/GameProperty.h"
#include "core/Hooks.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FlashSettings.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "services/GACenter.h"
#include "services/ServiceLinks.h"
#include "services/ShareCenter.h"

namespace game {
using Brisvale::GACenter;

// Before anything of the battle starts (its music, its first shot): the saved setting holds from
// the first frame.
void OptionPanel::awake() {
  RefreshSoundButton();
  RefreshEffectOptions();
}

void OptionPanel::start() {
  RefreshSoundButton();
  RefreshEffectOptions();
  // The object is switched off while preparing_ is still true, so the onDisable this sets off
  // returns early. Clearing the flag first would play the closing sound at load and run the base
  // class's onDisable without its matching onEnable.
  if (preparing_) {
    object().setActive(false);
    preparing_ = false;
  }
}

void OptionPanel::onEnable() {
  if (preparing_) return;
  BackButtonSupportPanel::onEnable();
  if (GameController* gc = gameController.get()) gc->PlaySound(gc->tabClip);
}

void OptionPanel::onDisable() {
  if (preparing_) return;
  BackButtonSupportPanel::onDisable();
  if (GameController* gc = gameController.get()) gc->PlaySound(gc->tabCloseClip);
}

void OptionPanel::Show() { object().setActive(true); }

void OptionPanel::RefreshSoundButton() {
  // The saved flag drives the label, the button picture and the audio pause together, so the three
  // agree after each call. A missing label or button is skipped, and the pause is applied
  // regardless.
  const bool on = GameProperty::Instance().GetSoundOn();
  if (engine::Label* label = soundText.get()) label->setText(on ? "SOUND ON" : "SOUND OFF");
  if (engine::Button* button = soundButton.get())
    if (auto* image = button->object().getComponent<engine::Image>()) image->setSprite(on ? soundOnSprite : soundOffSprite);
  engine().service<engine::AudioSystem>().setPaused(!on);
}

void OptionPanel::ToggleSoundButtonAction() {
  GameProperty& saved = GameProperty::Instance();
  saved.SetSoundOn(!saved.GetSoundOn());
  RefreshSoundButton();
}

namespace {
// Turns a slider position into a whole percent by rounding to the nearest: 0.756 gives 76, where a
// plain cast would give 75. Without a slider the fallback comes back, which both callers set to
// 100.
int percentOf(const engine::Ref<engine::Slider>& slider, int fallback) {
  const engine::Slider* s = slider.get();
  return s ? static_cast<int>(std::lround(s->value() * 100.0f)) : fallback;
}

void showPercent(const engine::Ref<engine::Label>& label, int percent) {
  if (engine::Label* l = label.get()) l->setText(std::to_string(percent) + "%");
}
}  // namespace

void OptionPanel::RefreshEffectOptions() {
  GameProperty& saved = GameProperty::Instance();
  // Volumes are stored as whole percents, while the audio channels and sliders take fractions: a
  // saved 70 goes out as 0.7 and is shown as "70%".
  const int music = saved.GetMusicVolume(), effects = saved.GetEffectVolume();
  const bool reduced = saved.GetReducedFlashes();
  auto& audio = engine().service<engine::AudioSystem>();
  audio.setChannelVolume(engine::AudioChannel::Music, static_cast<float>(music) / 100.0f);
  audio.setChannelVolume(engine::AudioChannel::Effects, static_cast<float>(effects) / 100.0f);
  // Takes effect outside this panel too: RefusedTap reads the same service to scale its shake.
  engine().service<engine::FlashSettings>().setReduced(reduced);
  if (engine::Slider* s = musicSlider.get()) s->setValue(static_cast<float>(music) / 100.0f);
  if (engine::Slider* s = effectSlider.get()) s->setValue(static_cast<float>(effects) / 100.0f);
  showPercent(musicVolumeText, music);
  showPercent(effectVolumeText, effects);
  if (engine::Label* label = flashesText.get()) label->setText(reduced ? "REDUCED FLASHES: ON" : "REDUCED FLASHES: OFF");
}

void OptionPanel::MusicVolumeChanged() {
  // Saving comes before the refresh, because RefreshEffectOptions works from the saved value and
  // would otherwise put the slider back to the old volume.
  GameProperty::Instance().SetMusicVolume(percentOf(musicSlider, 100));
  RefreshEffectOptions();
}

void OptionPanel::EffectVolumeChanged() {
  GameProperty::Instance().SetEffectVolume(percentOf(effectSlider, 100));
  RefreshEffectOptions();
}

void OptionPanel::ToggleReducedFlashesAction() {
  GameProperty& saved = GameProperty::Instance();
  saved.SetReducedFlashes(!saved.GetReducedFlashes());
  RefreshEffectOptions();
}

void OptionPanel::ShowTipsAction() {
  // The tips hook may be empty; the event is logged either way.
  if (GameTipControllerHook* tips = Hooks::Instance().tips.get()) tips->ReplayTips();
  GACenter::Instance().LogEvent(GACenter::UI, "tips_again");
}

void OptionPanel::RateButtonAction() {
  if (GameController* gc = gameController.get()) gc->ShowAndroidReview();
  GACenter::Instance().LogEvent(GACenter::UI, "rate");
}

void OptionPanel::ShareButtonAction() {
  ShareCenter::Instance().ShareText("Welcome to Velorine!\n" + ServiceLinks::WebPage());
  GACenter::Instance().LogEvent(GACenter::UI, "share");
}

void OptionPanel::declare(engine::Fields& f) {
  BackButtonSupportPanel::declare(f);
  f.ref("soundText", soundText);
  f.value("soundOnSprite", soundOnSprite);
  f.value("soundOffSprite", soundOffSprite);
  f.ref("soundButton", soundButton);
  f.ref("gameController", gameController);
  f.ref("musicSlider", musicSlider);
  f.ref("effectSlider", effectSlider);
  f.ref("musicVolumeText", musicVolumeText);
  f.ref("effectVolumeText", effectVolumeText);
  f.ref("flashesText", flashesText);
  // Each action captures this, so a name registered here acts on the very panel whose declare ran.
  f.action("RefreshSoundButton", [this] { RefreshSoundButton(); });
  f.action("ToggleSoundButtonAction", [this] { ToggleSoundButtonAction(); });
  f.action("RateButtonAction", [this] { RateButtonAction(); });
  f.action("ShareButtonAction", [this] { ShareButtonAction(); });
  f.action("Show", [this] { Show(); });
  f.action("MusicVolumeChanged", [this] { MusicVolumeChanged(); });
  f.action("EffectVolumeChanged", [this] { EffectVolumeChanged(); });
  f.action("ToggleReducedFlashesAction", [this] { ToggleReducedFlashesAction(); });
  f.action("ShowTipsAction", [this] { ShowTipsAction(); });
}

}  // namespace game
