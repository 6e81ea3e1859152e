/*
 * Each constructor allocates a JSON value and each assignment writes through the existing pointer,
 * so a box owns one value for life and dereferencing it never meets null.
 */
#include "engine/core/JsonBox.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonBox::JsonBox() : value_(std::make_unique<nlohmann::json>()) {}
JsonBox::JsonBox(nlohmann::json value) : value_(std::make_unique<nlohmann::json>(std::move(value))) {}
JsonBox::JsonBox(const JsonBox& other) : value_(std::make_unique<nlohmann::json>(*other.value_)) {}
// The moved-from box holds null rather than nothing, so it stays usable.
JsonBox::JsonBox(JsonBox&& other) noexcept : value_(std::make_unique<nlohmann::json>(std::move(*other.value_))) {}
JsonBox& JsonBox::operator=(const JsonBox& other) {
  *value_ = *other.value_;
  return *this;
}
JsonBox& JsonBox::operator=(JsonBox&& other) noexcept {
  *value_ = std::move(*other.value_);
  return *this;
}
JsonBox& JsonBox::operator=(nlohmann::json value) {
  *value_ = std::move(value);
  return *this;
}
// Defined here, where json is complete, because unique_ptr cannot delete a type the header only
// declares.
JsonBox::~JsonBox() = default;

}  // namespace engine
