#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

// An object kept out of play for cloning (a bullet, a list cell, a floating number), named in
// data by its template file or written inline. Engine::instantiate(*tpl.get(), parent) makes a copy.
class Template {
 public:
  Template() = default;
  explicit Template(Object* object, std::string source = {}) : object_(object), source_(std::move(source)) {}

  Object* get() const { return object_.get(); }
  Object* operator->() const { return object_.get(); }
  explicit operator bool() const { return object_.get() != nullptr; }
  // Where it came from: the template file's name, or the inline object's place, for messages.
  const std::string& source() const { return source_; }

 private:
  Handle<Object> object_;
  std::string source_;
};

}  // namespace engine
