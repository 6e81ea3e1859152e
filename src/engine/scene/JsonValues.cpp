/*
 * Converts JSON values to the engine's plain types and rejects what does not fit, so that callers
 * get either a usable value or a std::invalid_argument. The vector, colour and float readers share
 * finiteFloat, which holds them to finite numbers within kLargestFloat, and toActionList builds on
 * toRefPath and toString. The messages quote the value but carry no file or object, which the
 * caller has to supply.
 */
#include "engine/scene/JsonValues.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine::scenejson {

namespace {

[[noreturn]] void expected(const char* what, const nlohmann::json& got) {
  throw std::invalid_argument(std::string("expected ") + what + ", got " + quote(got));
}

// The range is checked on the double, before narrowing, because casting a double beyond a float's
// range has no defined result. The limit itself is accepted: 1000000 passes and 1000000.5 does
// not.
float finiteFloat(const nlohmann::json& v, const char* what) {
  if (!v.is_number()) expected(what, v);
  double d = v.get<double>();
  if (!std::isfinite(d)) expected(what, v);
  if (std::abs(d) > kLargestFloat)
    throw std::invalid_argument(std::string("expected ") + what + " from -1000000 to 1000000 (nothing in a scene is placed, "
                                "sized or timed beyond that), got " + quote(v));
  return static_cast<float>(d);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string quote(const nlohmann::json& v) {
  std::string s = v.dump();
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

bool toBool(const nlohmann::json& v) {
  if (!v.is_boolean()) expected("true or false", v);
  return v.get<bool>();
}

int toInt(const nlohmann::json& v) {
  if (v.is_number_integer()) {
    // The parser stores non-negative integers as unsigned, so a value above the int64 range must
    // be compared as uint64; read as int64 it would turn negative and could pass the upper limit.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                               : (v.get<std::int64_t>() > std::numeric_limits<int>::max() ||
                                  v.get<std::int64_t>() < std::numeric_limits<int>::min()))
      expected("a whole number that fits an int", v);
    return static_cast<int>(v.get<std::int64_t>());
  }
  // A number written with a fraction or exponent counts as whole when floor leaves it unchanged:
  // 3.0 and 1e2 are read as 3 and 100, while 2.5 falls through to the error.
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  expected("a whole number", v);
}

double toNumber(const nlohmann::json& v) {
  if (!v.is_number()) expected("a number", v);
  double d = v.get<double>();
  if (!std::isfinite(d)) expected("a finite number", v);
  return d;
}

std::string toString(const nlohmann::json& v) {
  if (!v.is_string()) expected("a string", v);
  return v.get<std::string>();
}

float toFloat(const nlohmann::json& v) { return finiteFloat(v, "a number"); }

Vec2 toVec2(const nlohmann::json& v) {
  if (!v.is_array() || v.size() != 2) expected("[x, y]", v);
  return {finiteFloat(v[0], "[x, y] of numbers"), finiteFloat(v[1], "[x, y] of numbers")};
}

Vec3 toVec3(const nlohmann::json& v, Vec3 current) {
  if (!v.is_array() || (v.size() != 2 && v.size() != 3)) expected("[x, y] or [x, y, z]", v);
  Vec3 out{finiteFloat(v[0], "numbers"), finiteFloat(v[1], "numbers"), current.z};
  if (v.size() == 3) out.z = finiteFloat(v[2], "numbers");
  return out;
}

Color toColor(const nlohmann::json& v) {
  static const char* what = "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] from 0 to 1";
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') expected(what, v);
    float ch[4] = {1, 1, 1, 1};
    // Each pair of digits after the '#' fills one channel, so seven characters give three rounds
    // and nine give four; without the last pair alpha keeps its 1. "#ff8000" becomes 1, 128/255
    // (about 0.502), 0 and 1.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) expected(what, v);
      ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      ch[i] = finiteFloat(v[i], what);
      if (ch[i] < 0.0f || ch[i] > 1.0f) expected(what, v);
    }
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  expected(what, v);
}

std::string toRefPath(const nlohmann::json& v) {
  if (v.is_null()) return {};
  if (!v.is_string()) expected("a reference \"@path\"", v);
  const std::string s = v.get<std::string>();
  // A lone "@" is refused because cutting it would leave an empty path, which stands for no
  // reference.
  if (s.size() < 2 || s[0] != '@') expected("a reference \"@path\" (\"@.\" is the object itself)", v);
  return s.substr(1);
}

ActionList toActionList(const nlohmann::json& v) {
  static const char* what = "a list of calls [{\"target\": \"@path\", \"call\": \"Action\"}]";
  if (!v.is_array()) expected(what, v);
  ActionList list;
  for (const auto& call : v) {
    if (!call.is_object() || !call.contains("call")) expected(what, call);
    for (const auto& [k, item] : call.items())
      if (k != "target" && k != "call") throw std::invalid_argument("a call has no key \"" + k + "\" (only target and call)");
    std::string target;
    if (call.contains("target")) target = toRefPath(call["target"]);
    // A missing or null target arrives here empty and becomes ".", the owner itself.
    // ReferenceBinder::actions skips calls with an empty target, so without this the call would
    // get no component.
    if (target.empty()) target.push_back('.');
    std::string action = toString(call["call"]);
    if (action.empty()) expected("the name of an action", call["call"]);
    list.add(std::move(target), std::move(action));
  }
  return list;
}

}  // namespace engine::scenejson
