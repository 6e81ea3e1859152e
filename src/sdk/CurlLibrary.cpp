#include "sdk/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace sdk {
namespace {

template <class Function>
bool find(void* handle, const char* name, Function& out, std::string& missing) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  if (!out && missing.empty()) missing = name;
  return out != nullptr;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::open(const std::string& soname, std::string& error) {
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = "cannot load " + soname + " for http:// sources (" + (why ? why : "not found") + ")";
    return nullptr;
  }
  std::unique_ptr<CurlLibrary> lib(new CurlLibrary(handle));
  std::string missing;
  find(handle, "curl_global_init", lib->globalInit, missing);
  find(handle, "curl_url", lib->url, missing);
  find(handle, "curl_url_set", lib->urlSet, missing);
  find(handle, "curl_url_get", lib->urlGet, missing);
  find(handle, "curl_url_cleanup", lib->urlCleanup, missing);
  find(handle, "curl_free", lib->free, missing);
  find(handle, "curl_easy_init", lib->easyInit, missing);
  find(handle, "curl_easy_setopt", lib->easySetopt, missing);
  find(handle, "curl_easy_perform", lib->easyPerform, missing);
  find(handle, "curl_easy_getinfo", lib->easyGetinfo, missing);
  find(handle, "curl_easy_cleanup", lib->easyCleanup, missing);
  find(handle, "curl_easy_strerror", lib->easyStrerror, missing);
  if (!missing.empty()) {
    error = soname + " has no " + missing + ": not a usable libcurl for http:// sources";
    return nullptr;
  }
  return lib;
}

CurlLibrary::~CurlLibrary() { dlclose(handle_); }

const CurlLibrary* CurlLibrary::shared(std::string& error) {
  // Opened once and kept open until the process ends: curl sets up its global state only once,
  // and closing it while the process winds down would gain nothing.
  static std::once_flag once;
  static const CurlLibrary* library = nullptr;
  static std::string failure;
  std::call_once(once, [] {
    std::unique_ptr<CurlLibrary> opened = open("libcurl.so.4", failure);
    if (opened && opened->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      failure = "libcurl.so.4 cannot set itself up for http:// sources";
    else
      library = opened.release();
  });
  if (!library) error = failure;
  return library;
}

}  // namespace sdk
