#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace sdk {

// One named value of an analytics event: a 64-bit integer or a text.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::int64_t, std::string> value;

  AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}

  bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace sdk
