#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Math.h"

namespace engine::scenejson {

// Readers of the value kinds of scene files. Each throws std::invalid_argument with what is wrong
// ("expected a colour "#rrggbb", "#rrggbbaa" or [r, g, b, a], got 12"); the caller adds where.
bool toBool(const nlohmann::json& v);
int toInt(const nlohmann::json& v);
double toNumber(const nlohmann::json& v);
// The largest magnitude of a float in a scene file: a million units lies far beyond the 1080 x 1920
// canvas and the 10.8 x 19.2 world, and well inside what the drawing's arithmetic carries.
inline constexpr double kLargestFloat = 1.0e6;
// A number within kLargestFloat, as a float (positions, sizes, scales, speeds, durations).
float toFloat(const nlohmann::json& v);
std::string toString(const nlohmann::json& v);
Vec2 toVec2(const nlohmann::json& v);
// [x, y] keeps z as it was.
Vec3 toVec3(const nlohmann::json& v, Vec3 current);
Color toColor(const nlohmann::json& v);
// "@path" without its '@'; null reads as "" (no reference).
std::string toRefPath(const nlohmann::json& v);
// [{"target": "@path", "call": "Action"}, ...]; the target defaults to the object itself.
ActionList toActionList(const nlohmann::json& v);

// A short quote of a JSON value for messages.
std::string quote(const nlohmann::json& v);

}  // namespace engine::scenejson
