/*
 * Wraps dlopen, dlsym and dlclose; a pointer found through an object must not be used after that
 * object is destroyed.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::string& soname, std::string& error) {
  // RTLD_NOW resolves undefined symbols here, so an unmet one fails in open rather than at a later
  // call.
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = "cannot load " + soname + " (" + (why ? why : "not found") + ")";
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, soname));
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace engine
