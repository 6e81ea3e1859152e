/*
 * Reads an animator controller from JSON by driving a builder: parameters first, then states with
 * their events and tracks, then transitions and the default state, and finally the build. Many
 * builder calls name no state or transition, so they have to follow directly the call that started
 * the one they belong to. Keys that are not expected are refused, and a running position in the
 * document turns failures into errors that say where they happened. Event calls and track setters
 * are stored as functions and find their components only when the animation runs.
 */
#include "engine/scene/AnimatorControllerReader.h"

#include <map>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/ActionList.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPath.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

using namespace scenejson;

namespace {

// Throws on the first key outside the allowed list, so a misspelt "duraton" is reported rather
// than ignored. Keys starting with "//" pass, which lets the JSON carry comments.
void onlyKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed) {
  if (!j.is_object()) throw std::invalid_argument("expected an object {...}, got " + quote(j));
  for (const auto& [key, v] : j.items()) {
    if (key.starts_with("//")) continue;
    bool ok = false;
    for (std::string_view a : allowed) ok = ok || key == a;
    if (!ok) throw std::invalid_argument("unknown key \"" + key + "\"");
  }
}

// The contains check has to come first, since operator[] on a const JSON object is undefined for a
// missing key. The result refers into j, so it must not outlive j.
const nlohmann::json& need(const nlohmann::json& j, const char* key) {
  if (!j.contains(key)) throw std::invalid_argument(std::string("\"") + key + "\" is missing");
  return j[key];
}

// Turns [[0, a], [0.5, b]] into keyframes at 0 and 0.5, in file order, with value converting the
// second element. An empty list throws, so a track that gets past here has at least one key.
template <class V, class Fn>
std::vector<Keyframe<V>> keys(const nlohmann::json& list, Fn&& value) {
  if (!list.is_array() || list.empty()) throw std::invalid_argument("keys are a list of [time, value], got " + quote(list));
  std::vector<Keyframe<V>> out;
  for (const auto& k : list) {
    if (!k.is_array() || k.size() != 2) throw std::invalid_argument("a key is [time, value], got " + quote(k));
    out.push_back({static_cast<float>(toNumber(k[0])), value(k[1])});
  }
  return out;
}

// A SpriteRenderer wins when the object has both components; an object with neither is left alone.
void setColor(Object& o, const Color& c) {
  if (auto* r = o.getComponent<SpriteRenderer>()) r->setColor(c);
  else if (auto* g = o.getComponent<Graphic>()) g->setColor(c);
}

// Reads the current colour and replaces only its alpha, so red, green and blue keep whatever was
// set before.
void setAlpha(Object& o, const float& a) {
  if (auto* r = o.getComponent<SpriteRenderer>()) {
    Color c = r->color();
    c.a = a;
    r->setColor(c);
  } else if (auto* g = o.getComponent<Graphic>()) {
    Color c = g->color();
    c.a = a;
    g->setColor(c);
  }
}

// An event's call: the action of a component on the animator's object or on a path from it.
std::function<void(Animator&)> eventCall(std::string target, std::string action) {
  // Both strings are owned by the function, which runs long after the JSON was read. The path is
  // resolved again at each firing, so it finds the object that is there at that moment.
  return [target = std::move(target), action = std::move(action)](Animator& animator) {
    Object* o = resolveObjectPath(animator.object(), target);
    Component* c = o ? findActionOwner(*o, action) : nullptr;
    if (!c) {
      // A missing object or action is logged and the event skipped, as this runs during play,
      // where the reader's error handling no longer applies.
      log::error("animator of " + animator.object().path() + ": no component at \"@" + target + "\" declares \"" +
                 action + "\"");
      return;
    }
    callAction(*c, action);
  };
}

void readTrack(AnimatorControllerBuilder& b, const nlohmann::json& t, SceneLibrary& library, const std::string& where) {
  onlyKeys(t, {"property", "target", "keys", "interpolation", "flash"});
  // Read up front but applied at the end, because b.flash() names no track and has to follow the
  // call that adds it.
  const bool flash = t.contains("flash") && toBool(t["flash"]);
  const std::string property = toString(need(t, "property"));
  const std::string target = t.contains("target") ? toString(t["target"]) : "";
  const nlohmann::json& list = need(t, "keys");
  Interpolation interpolation = Interpolation::Linear;
  if (t.contains("interpolation")) {
    std::string s = toString(t["interpolation"]);
    if (s == "Step") interpolation = Interpolation::Step;
    else if (s != "Linear") throw std::invalid_argument("interpolation is Linear or Step, got " + quote(t["interpolation"]));
  }
  if (property == "localScale" || property == "localPosition") {
    auto k = keys<Vec3>(list, [](const nlohmann::json& v) {
      return toVec3(v, {1.0f, 1.0f, 1.0f});
    });
    if (property == "localScale") b.localScale(target, std::move(k), interpolation);
    else b.localPosition(target, std::move(k), interpolation);
  } else if (property == "active") {
    b.active(target, keys<bool>(list, [](const nlohmann::json& v) { return toBool(v); }));
  } else if (property == "color") {
    b.track(std::make_shared<KeyframeTrack<Color>>(
        target, keys<Color>(list, [](const nlohmann::json& v) { return toColor(v); }), setColor, interpolation));
  } else if (property == "alpha") {
    b.track(std::make_shared<KeyframeTrack<float>>(
        target, keys<float>(list, [](const nlohmann::json& v) { return static_cast<float>(toNumber(v)); }), setAlpha,
        interpolation));
  } else if (property == "sprite") {
    // Shared between reading and playing: the setter below holds its own pointer, so the map lives
    // as long as the track's function.
    auto sprites = std::make_shared<std::map<std::string, SpritePtr>>();
    auto k = keys<std::string>(list, [&](const nlohmann::json& v) {
      std::string name = toString(v);
      // Each distinct name is looked up in the library once per track, while reading. An empty
      // name maps to a null sprite without asking the library.
      if (!sprites->count(name)) (*sprites)[name] = name.empty() ? nullptr : library.sprite(name, where);
      return name;
    });
    b.sprite(target, std::move(k), [sprites](Object& o, const std::string& name) {
      // at() finds every name the keys can deliver, since reading a key put its name in the map.
      SpritePtr s = sprites->at(name);
      if (auto* r = o.getComponent<SpriteRenderer>()) r->setSprite(s);
      else if (auto* img = o.getComponent<Image>()) img->setSprite(s);
    });
  } else {
    throw std::invalid_argument("unknown property " + quote(t["property"]) +
                                " (localScale, localPosition, active, color, alpha, sprite)");
  }
  if (flash) b.flash();
}

}  // namespace

std::shared_ptr<const AnimatorController> readAnimatorController(const nlohmann::json& doc, const std::string& file,
                                                                 SceneLibrary& library) {
  AnimatorControllerBuilder b;
  // Moved forward before each part is read, so a failure in the third state is reported at
  // "states[2]".
  std::string at;  // where in the file, for messages
  try {
    onlyKeys(doc, {"parameters", "defaultState", "states", "transitions"});
    if (doc.contains("parameters")) {
      at = "parameters";
      if (!doc["parameters"].is_array()) throw std::invalid_argument("expected a list, got " + quote(doc["parameters"]));
      for (std::size_t i = 0; i < doc["parameters"].size(); ++i) {
        at = "parameters[" + std::to_string(i) + "]";
        const auto& p = doc["parameters"][i];
        // A parameter is either a plain "name" or {"name": ..., "default": true}; in the object
        // form a missing default means false.
        if (p.is_string()) {
          b.parameter(p.get<std::string>());
        } else {
          onlyKeys(p, {"name", "default"});
          b.parameter(toString(need(p, "name")), p.contains("default") && toBool(p["default"]));
        }
      }
    }
    at = "states";
    const auto& states = need(doc, "states");
    if (!states.is_array() || states.empty()) throw std::invalid_argument("expected a list of states, got " + quote(states));
    for (std::size_t i = 0; i < states.size(); ++i) {
      at = "states[" + std::to_string(i) + "]";
      const auto& s = states[i];
      onlyKeys(s, {"name", "duration", "loop", "then", "events", "tracks"});
      // Starts the state that the loop, then, event and track calls below add to. Without a
      // duration it is 0.
      b.state(toString(need(s, "name")), s.contains("duration") ? static_cast<float>(toNumber(s["duration"])) : 0.0f);
      if (s.contains("loop")) b.loop(toBool(s["loop"]));
      if (s.contains("then")) b.then(toString(s["then"]));
      if (s.contains("events")) {
        if (!s["events"].is_array()) throw std::invalid_argument("events are a list, got " + quote(s["events"]));
        for (std::size_t e = 0; e < s["events"].size(); ++e) {
          at = "states[" + std::to_string(i) + "].events[" + std::to_string(e) + "]";
          const auto& ev = s["events"][e];
          onlyKeys(ev, {"time", "name", "call", "target"});
          const float time = static_cast<float>(toNumber(need(ev, "time")));
          std::string call = ev.contains("call") ? toString(ev["call"]) : "";
          // An event with only a call takes the call's action as its name, so {"time": 0.5,
          // "call": "Open"} is an event named "Open" that also calls Open.
          std::string name = ev.contains("name") ? toString(ev["name"]) : call;
          if (name.empty()) throw std::invalid_argument("an event has a name, a call, or both");
          std::string target = ev.contains("target") ? toRefPath(ev["target"]) : ".";
          if (!call.empty()) b.event(time, name, eventCall(target, call));
          else if (ev.contains("target")) throw std::invalid_argument("a target needs a call");
          else b.event(time, name);
        }
      }
      if (s.contains("tracks")) {
        if (!s["tracks"].is_array()) throw std::invalid_argument("tracks are a list, got " + quote(s["tracks"]));
        for (std::size_t t = 0; t < s["tracks"].size(); ++t) {
          at = "states[" + std::to_string(i) + "].tracks[" + std::to_string(t) + "]";
          readTrack(b, s["tracks"][t], library, file);
        }
      }
    }
    if (doc.contains("transitions")) {
      at = "transitions";
      if (!doc["transitions"].is_array()) throw std::invalid_argument("expected a list, got " + quote(doc["transitions"]));
      for (std::size_t i = 0; i < doc["transitions"].size(); ++i) {
        at = "transitions[" + std::to_string(i) + "]";
        const auto& t = doc["transitions"][i];
        onlyKeys(t, {"from", "to", "when", "exitTime"});
        // A missing from means any state. The word "any" is therefore reserved: a state with that
        // name cannot be given as the source of a transition.
        const std::string from = t.contains("from") ? toString(t["from"]) : "any";
        const std::string to = toString(need(t, "to"));
        if (from == "any") b.fromAnyState(to);
        else b.transition(from, to);
        if (t.contains("when")) {
          if (!t["when"].is_object()) throw std::invalid_argument("when is {\"parameter\": true, ...}, got " + quote(t["when"]));
          // Each entry adds one condition to the transition just started: {"open": true, "busy":
          // false} makes two when calls.
          for (const auto& [param, value] : t["when"].items()) b.when(param, toBool(value));
        }
        if (t.contains("exitTime")) b.afterExitTime(static_cast<float>(toNumber(t["exitTime"])));
      }
    }
    if (doc.contains("defaultState")) {
      at = "defaultState";
      b.defaultState(toString(doc["defaultState"]));
    }
    // The build concerns the controller as a whole, so an error from it must not carry the
    // position of the last part read.
    at.clear();
    return b.build();
  } catch (const SceneError&) {
    // Passed on unchanged, so an error that already has its own place is not wrapped in a second
    // one.
    throw;
  } catch (const std::exception& e) {
    // Gives the plain exceptions of the helpers above, and those of the JSON library, the file and
    // the position reached.
    throw SceneError(file, "", at, e.what());
  }
}

}  // namespace engine
