#include "shell/ProloguePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/GACenter.h"

namespace game {
namespace {
void setShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (auto* i = image.get()) i->object().setActive(shown);
}
}  // namespace

ProloguePanel* ProloguePanel::Create(engine::Object& parent) {
  engine::Engine& eng = parent.engine();
  engine::Object* tmpl = eng.templates().find(TEMPLATE_NAME);
  if (!tmpl) return nullptr;
  engine::Object& made = eng.instantiate(*tmpl, &parent);
  made.setName(TEMPLATE_NAME);
  made.setActive(true);
  return made.getComponentInChildren<ProloguePanel>(true);
}

void ProloguePanel::start() {
  // Made under the HUD, the story must still lie over the rest of the canvas (the tab bar and the
  // panels come after the HUD in it): it moves to the end of its top-level object.
  engine::Object* top = &object();
  while (top->parent()) top = top->parent();
  if (top != &object()) {
    object().setParent(top);
    object().setAsLastSibling();
  }
}

void ProloguePanel::onEnable() {
  setShown(firstImage, true);
  setShown(secondImage, false);
  engine().time().setTimeScale(0.0f);
}

void ProloguePanel::NextAction() {
  auto& ga = Brisvale::GACenter::Instance();
  if (prologueIndex == 0) {
    setShown(firstImage, false);
    setShown(secondImage, true);
    ga.LogEvent(Brisvale::GACenter::PROLOGUE, "next");
    prologueIndex = 1;
    if (auto* label = nextButtonText.get()) label->setText("START");
    return;
  }
  engine().time().setTimeScale(1.0f);
  object().setActive(false);
  engine().destroy(&object());
  ga.LogEvent(Brisvale::GACenter::PROLOGUE, "success");
}


void ProloguePanel::declare(engine::Fields& f) {
  f.value("prologueIndex", prologueIndex);
  f.ref("firstImage", firstImage);
  f.ref("secondImage", secondImage);
  f.ref("nextButtonText", nextButtonText);
  f.action("NextAction", [this] { NextAction(); });
}

}  // namespace game
