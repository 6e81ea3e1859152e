#pragma once
#include <memory>
#include <string>
#include <utility>

namespace engine {

// A shared library opened at run time (dlopen) rather than linked: for libraries a run may never
// need, so that a start without them maps none of their code nor the libraries they bring along.
// Closed with the object.
class SharedLibrary {
 public:
  // Opens the library file soname (looked up as the dynamic linker would); nullptr with the reason
  // in error when it cannot.
  static std::unique_ptr<SharedLibrary> open(const std::string& soname, std::string& error);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  const std::string& soname() const { return soname_; }

  // Points out at the function name; leaves it null and, unless already set, names it in missing
  // when the library has no such function. Many lookups can share one missing.
  template <class Function>
  void find(const char* name, Function& out, std::string& missing) const {
    out = reinterpret_cast<Function>(symbol(name));
    if (!out && missing.empty()) missing = name;
  }

 private:
  SharedLibrary(void* handle, std::string soname) : handle_(handle), soname_(std::move(soname)) {}
  void* symbol(const char* name) const;

  void* handle_;
  std::string soname_;
};

}  // namespace engine
