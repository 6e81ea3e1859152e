/*
 * Describes the engine's own components to scene files by tying keys to their getters, setters and
 * public fields. registerEngineComponents stores one declare function per type in the registry; a
 * Fields passed to it later decides whether values are read, references are bound or keys are
 * merely listed. Keys take effect in the order they are declared here, not in the order a file
 * writes them, and several functions below depend on that. Helpers such as graphic and trigger
 * hold the keys that related widgets share.
 */
#include "engine/scene/EngineComponents.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ActionList.h"
#include "engine/core/Ref.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/CircleTrigger.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// Called first by image and label, so these shared keys are applied and listed ahead of the
// widget's own.
void graphic(Graphic& g, Fields& f) {
  f.property("color", g.color(), [&](Color c) { g.setColor(c); });
  f.property("raycastTarget", g.raycastTarget(), [&](bool on) { g.setRaycastTarget(on); });
}

// A reference an engine widget keeps behind a setter.
template <class T, class Set>
void refProperty(Fields& f, std::string_view key, Set&& set) {
  // The widget offers no Ref of its own to fill, so a local one stands in for this pass.
  // JsonFieldReader gives it only a path; the setter runs in a pass that supplies the target.
  // Without a target the setter is not called, so the widget keeps what it has and null is never
  // passed on.
  Ref<T> r;
  f.ref(key, r);
  if (r) set(r.get());
}

void rectTransform(RectTransform& rt, Fields& f) {
  // The short forms first, so that the exact keys after them win.
  f.property("anchor", rt.anchorMin(), [&](Vec2 a) { rt.setAnchors(a, a); });
  std::vector<float> margins;
  if (f.value("stretch", margins)) {
    // An empty list is the short way to write no margins: [] becomes 0, 0, 0, 0, while [8, 8] is
    // refused by the next check.
    if (margins.empty()) margins = {0, 0, 0, 0};
    // The reader has already returned from "stretch" here, so its own error handling no longer
    // covers this throw. JsonFieldReader::lastKey() still names the key for whoever catches it.
    if (margins.size() != 4) throw std::invalid_argument("expected [] or [left, bottom, right, top]");
    rt.stretch(margins[0], margins[1], margins[2], margins[3]);
  }
  // Either corner can be given alone after a short form: "anchor" sets both corners to one point,
  // then "anchorMax" moves just the second.
  f.property("anchorMin", rt.anchorMin(), [&](Vec2 a) { rt.setAnchorMin(a); });
  f.property("anchorMax", rt.anchorMax(), [&](Vec2 a) { rt.setAnchorMax(a); });
  f.property("pivot", rt.pivot(), [&](Vec2 p) { rt.setPivot(p); });
  f.property("anchoredPosition", rt.anchoredPosition(), [&](Vec2 p) { rt.setAnchoredPosition(p); });
  f.property("sizeDelta", rt.sizeDelta(), [&](Vec2 s) { rt.setSizeDelta(s); });
  // The offsets are applied after position and size, so they have the last word when a file gives
  // both.
  f.property("offsetMin", rt.offsetMin(), [&](Vec2 v) { rt.setOffsetMin(v); });
  f.property("offsetMax", rt.offsetMax(), [&](Vec2 v) { rt.setOffsetMax(v); });
}

void image(Image& img, Fields& f) {
  graphic(img, f);
  f.property("sprite", img.sprite(), [&](SpritePtr s) { img.setSprite(std::move(s)); });
  f.property("imageType", img.type(), {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}},
             [&](Image::Type t) { img.setType(t); });
  f.property("fillAmount", img.fillAmount(), [&](float a) { img.setFillAmount(a); });
  f.property("fillMethod", img.fillMethod(),
             {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
              {"Radial360", Image::FillMethod::Radial360}},
             [&](Image::FillMethod m) { img.setFillMethod(m); });
  f.property("fillOrigin", img.fillOrigin(), [&](int o) { img.setFillOrigin(o); });
  f.property("fillClockwise", img.fillClockwise(), [&](bool cw) { img.setFillClockwise(cw); });
  f.property("preserveAspect", img.preserveAspect(), [&](bool on) { img.setPreserveAspect(on); });
  f.property("fillCenter", img.fillCenter(), [&](bool on) { img.setFillCenter(on); });
  // This key is an order, not a stored state: false does the same as leaving it out. It is read
  // after "sprite", so the call acts on the image with its new sprite already set.
  bool native = false;
  if (f.value("nativeSize", native) && native) img.setNativeSize();
}

void label(Label& l, Fields& f) {
  graphic(l, f);
  f.property("text", l.text(), [&](std::string t) { l.setText(std::move(t)); });
  f.property("fontSize", l.fontSize(), [&](int s) {
    // The largest label of the game is 96; a huge size would render glyphs of gigabytes.
    if (s < 1 || s > 1000) throw std::invalid_argument("the font size must lie between 1 and 1000");
    l.setFontSize(s);
  });
  // The label keeps its style as an int, and these enumerators must match its two low bits: Plain
  // 0, Bold 1, Italic 2, and BoldItalic 3, which is 1 | 2. The mask keeps the cast within those
  // four, and the setter casts the choice back to the same number. Reordering them would change
  // what the names mean.
  enum class Style { Plain, Bold, Italic, BoldItalic };
  f.property("fontStyle", static_cast<Style>(l.fontStyle() & 3),
             {{"Plain", Style::Plain}, {"Bold", Style::Bold}, {"Italic", Style::Italic}, {"BoldItalic", Style::BoldItalic}},
             [&](Style s) { l.setFontStyle(static_cast<int>(s)); });
  using A = Label::Alignment;
  f.property("alignment", l.alignment(),
             {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter}, {"UpperRight", A::UpperRight},
              {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
              {"LowerLeft", A::LowerLeft}, {"LowerCenter", A::LowerCenter}, {"LowerRight", A::LowerRight}},
             [&](A a) { l.setAlignment(a); });
  f.property("bestFit", l.bestFit(), [&](bool on) { l.setBestFit(on); });
  // Both limits go through one setter, so each starts from the label's current value. A file that
  // gives only "bestFitMaxSize": 40 keeps the present minimum and calls setBestFitRange(minimum,
  // 40).
  int lo = l.bestFitMinSize(), hi = l.bestFitMaxSize();
  bool range = f.value("bestFitMinSize", lo);
  // f.value must stand on the left of ||. The other way round, a file with both keys would skip
  // reading the second, and JsonFieldReader::finish() would then report it as unknown.
  range = f.value("bestFitMaxSize", hi) || range;
  if (range) l.setBestFitRange(lo, hi);
  f.property("lineSpacing", l.lineSpacing(), [&](float s) { l.setLineSpacing(s); });
  f.property("richText", l.richText(), [&](bool on) { l.setRichText(on); });
  f.property("wrap", l.wrap(), [&](bool on) { l.setWrap(on); });
}

// Each call of an action list becomes a listener bound to the component that declared the action,
// so a clone of the widget calls the clone's component when both were cloned together.
void bindActions(Fields& f, std::string_view key, ClickEvent& event) {
  // The list is local to this pass; what lasts is the listeners made from it. A call whose
  // component is not bound adds no listener.
  ActionList calls;
  f.actions(key, calls);
  for (const ActionList::Call& call : calls.calls())
    if (Component* target = call.component.get())
      event.addListener(*target, [action = call.action](Component& c) { callAction(c, action); });
}

void slider(Slider& s, Fields& f) {
  refProperty<RectTransform>(f, "fillRect", [&](RectTransform* rt) { s.setFillRect(rt); });
  refProperty<RectTransform>(f, "handleRect", [&](RectTransform* rt) { s.setHandleRect(rt); });
  f.property("steps", s.steps(), [&](int n) {
    // Both ends are allowed. The throw comes before setSteps, so a refused number leaves the
    // slider as it was.
    if (n < 0 || n > 10000) throw std::invalid_argument("the steps must lie between 0 (none) and 10000");
    s.setSteps(n);
  });
  // The value follows the steps, so it is set on a slider that already has the file's steps. It
  // also precedes the listeners, so this assignment cannot reach a listener added below in the
  // same pass.
  f.property("value", s.value(), [&](float v) { s.setValue(v); });
  bindActions(f, "onValueChanged", s.onValueChanged());
}

void button(Button& b, Fields& f) {
  f.property("interactable", b.interactable(), [&](bool on) { b.setInteractable(on); });
  f.property("transition", b.transition(),
             {{"None", Button::Transition::None}, {"ColorTint", Button::Transition::ColorTint},
              {"Scale", Button::Transition::Scale}},
             [&](Button::Transition t) { b.setTransition(t); });
  // These are public fields and are written directly; the keys that use f.property go through a
  // setter.
  f.value("normalColor", b.normalColor);
  f.value("pressedColor", b.pressedColor);
  f.value("disabledColor", b.disabledColor);
  f.value("pressedScale", b.pressedScale);
  // Graphic is the base that Image and Label share, so either can be the target.
  refProperty<Graphic>(f, "targetGraphic", [&](Graphic* g) { b.setTargetGraphic(g); });
  bindActions(f, "onClick", b.onClick());
}

// The objects the view works with are declared first, then the settings of its movement. A
// reference left out of the file keeps whatever the view already has.
void scrollView(ScrollView& s, Fields& f) {
  refProperty<RectTransform>(f, "content", [&](RectTransform* rt) { s.setContent(rt); });
  refProperty<RectTransform>(f, "viewport", [&](RectTransform* rt) { s.setViewport(rt); });
  refProperty<ScrollBar>(f, "verticalScrollbar", [&](ScrollBar* bar) { s.setVerticalScrollbar(bar); });
  f.property("vertical", s.vertical(), [&](bool on) { s.setVertical(on); });
  f.property("movement", s.movement(),
             {{"Unrestricted", ScrollView::Movement::Unrestricted}, {"Elastic", ScrollView::Movement::Elastic},
              {"Clamped", ScrollView::Movement::Clamped}},
             [&](ScrollView::Movement m) { s.setMovement(m); });
  f.value("elasticity", s.elasticity);
  f.value("inertia", s.inertia);
  f.value("decelerationRate", s.decelerationRate);
}

void particleBurst(ParticleBurst& p, Fields& f) {
  // A reference to the component's own settings, not a copy: the lines below write straight into
  // them, and a key the file lacks keeps its present value.
  ParticleBurst::Settings& s = p.settings();
  f.value("count", s.count);
  f.value("duration", s.duration);
  f.value("loop", s.loop);
  f.value("playOnEnable", s.playOnEnable);
  f.value("speedMin", s.speedMin);
  f.value("speedMax", s.speedMax);
  f.value("lifetimeMin", s.lifetimeMin);
  f.value("lifetimeMax", s.lifetimeMax);
  f.value("gravity", s.gravity);
  f.value("direction", s.direction);
  f.value("spread", s.spread);
  f.value("radius", s.radius);
  f.value("startColor", s.startColor);
  f.value("endColor", s.endColor);
  f.value("startSize", s.startSize);
  f.value("endSize", s.endSize);
  f.value("sprite", s.sprite);
  f.value("sortingOrder", s.sortingOrder);
}

// Both trigger shapes call this after their own key, so "size" or "radius" is listed before
// "offset".
void trigger(TriggerCollider& t, Fields& f) {
  f.property("offset", t.offset(), [&](Vec2 o) { t.setOffset(o); });
}

}  // namespace

// The names given here are the ones ComponentRegistry::find looks up. Adding a name a second time
// replaces the earlier entry. The Animator's entry keeps a reference to `library`, so the library
// must outlive any use of that entry.
void registerEngineComponents(ComponentRegistry& registry, SceneLibrary& library) {
  registry.add<Camera>("Camera", [](Camera& c, Fields& f) {
    f.property("orthographicSize", c.orthographicSize(), [&](float s) { c.setOrthographicSize(s); });
    f.property("backgroundColor", c.backgroundColor(), [&](Color col) { c.setBackgroundColor(col); });
  });
  registry.add<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, Fields& f) {
    f.property("sprite", r.sprite(), [&](SpritePtr s) { r.setSprite(std::move(s)); });
    f.property("color", r.color(), [&](Color c) { r.setColor(c); });
    f.property("flipX", r.flipX(), [&](bool on) { r.setFlipX(on); });
    f.property("flipY", r.flipY(), [&](bool on) { r.setFlipY(on); });
    f.property("sortingOrder", r.sortingOrder(), [&](int o) { r.setSortingOrder(o); });
    f.property("textureOffset", r.textureOffset(), [&](Vec2 o) { r.setTextureOffset(o); });
  });
  registry.add<ParticleBurst>("ParticleBurst", particleBurst);
  registry.add<AudioSource>("AudioSource", [](AudioSource& a, Fields& f) {
    f.property("clip", a.clip(), [&](AudioClipPtr c) { a.setClip(std::move(c)); });
    f.property("volume", a.volume(), [&](float v) { a.setVolume(v); });
    f.property("loop", a.loop(), [&](bool on) { a.setLoop(on); });
    f.property("channel", a.channel(), {{"Effects", AudioChannel::Effects}, {"Music", AudioChannel::Music}},
               [&](AudioChannel c) { a.setChannel(c); });
  });
  registry.add<Canvas>("Canvas", [](Canvas& c, Fields& f) {
    f.property("renderMode", c.renderMode(), {{"Overlay", Canvas::RenderMode::Overlay}, {"World", Canvas::RenderMode::World}},
               [&](Canvas::RenderMode m) { c.setRenderMode(m); });
    f.property("worldScale", c.worldScale(), [&](float s) { c.setWorldScale(s); });
    f.property("referenceResolution", c.referenceResolution(), [&](Vec2 r) { c.setReferenceResolution(r); });
    f.property("matchWidthOrHeight", c.matchWidthOrHeight(), [&](float m) { c.setMatchWidthOrHeight(m); });
    f.property("sortingOrder", c.sortingOrder(), [&](int o) { c.setSortingOrder(o); });
  });
  registry.add<RectTransform>("RectTransform", rectTransform);
  registry.add<Image>("Image", image);
  registry.add<Label>("Label", label);
  registry.add<Button>("Button", button);
  registry.add<ScrollView>("ScrollView", scrollView);
  registry.add<Slider>("Slider", slider);
  registry.add<ScrollBar>("ScrollBar", [](ScrollBar& s, Fields& f) {
    refProperty<RectTransform>(f, "handle", [&](RectTransform* rt) { s.setHandle(rt); });
    f.property("value", s.value(), [&](float v) { s.setValue(v); });
    f.property("size", s.size(), [&](float v) { s.setSize(v); });
  });
  // It has no keys, but it must still be registered or find would not know the type.
  // componentTable shows "none" for it.
  registry.add<RectMask>("RectMask", [](RectMask&, Fields&) {});
  registry.add<Body2D>("Body2D", [](Body2D& b, Fields& f) {
    f.property("velocity", b.velocity(), [&](Vec2 v) { b.setVelocity(v); });
    f.property("simulated", b.simulated(), [&](bool on) { b.setSimulated(on); });
  });
  registry.add<BoxTrigger>("BoxTrigger", [](BoxTrigger& t, Fields& f) {
    f.property("size", t.size(), [&](Vec2 s) { t.setSize(s); });
    trigger(t, f);
  });
  registry.add<CircleTrigger>("CircleTrigger", [](CircleTrigger& t, Fields& f) {
    f.property("radius", t.radius(), [&](float r) { t.setRadius(r); });
    trigger(t, f);
  });
  registry.add<Animator>("Animator", [&library](Animator& a, Fields& f) {
    std::string name;
    // The controller is fetched only when the key is present, so a pass that answers false, such
    // as a listing of keys, touches no controller file.
    if (f.value("controller", name)) {
      try {
        a.setController(library.controller(name));
      } catch (const SceneError& e) {
        // Laid at this key, with the controller file's own message.
        throw std::invalid_argument("cannot use the controller \"" + name + "\": " + e.what());
      }
    }
    f.property("keepStateWhenInactive", a.keepStateWhenInactive(), [&](bool on) { a.setKeepStateWhenInactive(on); });
    f.property("useRealTime", a.usesRealTime(), [&](bool on) { a.setUseRealTime(on); });
  });
}

}  // namespace engine
