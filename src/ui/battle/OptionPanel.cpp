#include "ui/battle/OptionPanel.h"

#include "core/GameProperty.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "services/GACenter.h"
#include "services/ServiceLinks.h"
#include "services/ShareCenter.h"

namespace game {
using Brisvale::GACenter;

// Before anything of the battle starts (its music, its first shot): the saved setting holds from
// the first frame.
void OptionPanel::awake() { RefreshSoundButton(); }

void OptionPanel::start() {
  RefreshSoundButton();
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
  f.action("RefreshSoundButton", [this] { RefreshSoundButton(); });
  f.action("ToggleSoundButtonAction", [this] { ToggleSoundButtonAction(); });
  f.action("RateButtonAction", [this] { RateButtonAction(); });
  f.action("ShareButtonAction", [this] { ShareButtonAction(); });
  f.action("Show", [this] { Show(); });
}

}  // namespace game
