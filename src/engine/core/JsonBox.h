#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// A JSON value held by a class whose header should not make every includer parse the JSON
// library: the header names only the type (json_fwd.hpp), the value lives behind a pointer and is
// copied as a value. Reads and writes go through * and ->, where json.hpp is included.
class JsonBox {
 public:
  JsonBox();  // null
  JsonBox(nlohmann::json value);
  JsonBox(const JsonBox& other);
  JsonBox(JsonBox&& other) noexcept;
  JsonBox& operator=(const JsonBox& other);
  JsonBox& operator=(JsonBox&& other) noexcept;
  JsonBox& operator=(nlohmann::json value);
  ~JsonBox();

  nlohmann::json& operator*() { return *value_; }
  const nlohmann::json& operator*() const { return *value_; }
  nlohmann::json* operator->() { return value_.get(); }
  const nlohmann::json* operator->() const { return value_.get(); }

 private:
  std::unique_ptr<nlohmann::json> value_;
};

}  // namespace engine
