/*
 * Binds libcurl at run time by looking its functions up by name, so callers reach curl through the
 * pointers of one object. open fills such an object or refuses it whole; shared adds the global
 * setup that must precede other curl calls and gives each caller the same instance.
 */
#include "sdk/CurlLibrary.h"

#include <mutex>

namespace sdk {

std::unique_ptr<CurlLibrary> CurlLibrary::open(const std::string& soname, std::string& error) {
  std::unique_ptr<engine::SharedLibrary> library = engine::SharedLibrary::open(soname, error);
  if (!library) {
    error += " for http:// sources";
    return nullptr;
  }
  // The constructor is private, so make_unique could not reach it.
  std::unique_ptr<CurlLibrary> curl(new CurlLibrary(std::move(library)));
  const engine::SharedLibrary& lib = *curl->library_;
  std::string missing;
  lib.find("curl_global_init", curl->globalInit, missing);
  lib.find("curl_url", curl->url, missing);
  lib.find("curl_url_set", curl->urlSet, missing);
  lib.find("curl_url_get", curl->urlGet, missing);
  lib.find("curl_url_cleanup", curl->urlCleanup, missing);
  lib.find("curl_free", curl->free, missing);
  lib.find("curl_easy_init", curl->easyInit, missing);
  lib.find("curl_easy_setopt", curl->easySetopt, missing);
  lib.find("curl_easy_perform", curl->easyPerform, missing);
  lib.find("curl_easy_getinfo", curl->easyGetinfo, missing);
  lib.find("curl_easy_cleanup", curl->easyCleanup, missing);
  lib.find("curl_easy_strerror", curl->easyStrerror, missing);
  // Tested once after all the lookups, so a partly filled table of pointers never leaves this
  // function.
  if (!missing.empty()) {
    error = soname + " has no " + missing + ": not a usable libcurl for http:// sources";
    return nullptr;
  }
  return curl;
}

const CurlLibrary* CurlLibrary::shared(std::string& error) {
  // Opened once and kept open until the process ends: curl sets up its global state only once.
  static std::once_flag once;
  static const CurlLibrary* library = nullptr;
  static std::string failure;
  // Threads arriving during the first call wait here, so library and failure are settled before
  // they are read below.
  std::call_once(once, [] {
    // If the global setup fails, opened closes the library again and library stays null.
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
