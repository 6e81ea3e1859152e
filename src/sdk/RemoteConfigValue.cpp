/*
 * Reads one JSON value as a number, a whole number or a text, and gives nothing when it does not
 * fit the reading asked for. Texts holding numbers pass through the two helpers, which refuse
 * partial, infinite and out-of-range results.
 */
#include "sdk/RemoteConfigValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace sdk {
namespace {

std::optional<double> parseDouble(const std::string& text) {
  double out = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The text must be used up to its end, so "90s" and " 90" are refused; "inf" parses but fails
  // the finite test.
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(out)) return std::nullopt;
  return out;
}

std::optional<std::int64_t> wholeNumber(double d) {
  // 2^63 is exactly representable; anything at or above it does not fit.
  constexpr double limit = 9223372036854775808.0;
  // The lower bound itself is allowed, since -2^63 fits in 64 bits while 2^63 does not.
  if (!std::isfinite(d) || std::trunc(d) != d || d >= limit || d < -limit) return std::nullopt;
  return static_cast<std::int64_t>(d);
}

}  // namespace

RemoteConfigValue::RemoteConfigValue(nlohmann::json value, Source source) : value_(std::move(value)), source_(source) {}

std::optional<double> RemoteConfigValue::asDouble() const {
  if (value_->is_number()) return value_->get<double>();
  if (value_->is_string()) return parseDouble(value_->get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<std::int64_t> RemoteConfigValue::asInt64() const {
  // Unsigned values come first because the library also counts them as integers, and a large one
  // would turn negative in the plain conversion.
  if (value_->is_number_unsigned()) {
    auto u = value_->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (value_->is_number_integer()) return value_->get<std::int64_t>();
  if (value_->is_number_float()) return wholeNumber(value_->get<double>());
  if (value_->is_string()) {
    const auto& text = value_->get_ref<const std::string&>();
    std::int64_t out = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Reading the digits directly keeps large numbers exact, where a double would round
    // 9007199254740993. "15.0" stops at the dot here and becomes 15 through the double below.
    if (ec == std::errc() && ptr == end && !text.empty()) return out;
    if (auto d = parseDouble(text)) return wholeNumber(*d);
  }
  return std::nullopt;
}

std::optional<std::string> RemoteConfigValue::asString() const {
  if (value_->is_null()) return std::nullopt;
  if (value_->is_string()) return value_->get<std::string>();
  return value_->dump();
}

}  // namespace sdk
