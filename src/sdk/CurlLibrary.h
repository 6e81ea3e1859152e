#pragma once
#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/core/SharedLibrary.h"

namespace sdk {

// libcurl, opened the first time an http:// source is read: a start whose sources are all files
// maps none of it, nor the TLS, Kerberos, LDAP and SSH libraries it brings along. Holds the few
// functions the reader calls.
class CurlLibrary {
 public:
  // The library the reader uses ("libcurl.so.4"), opened and set up once for the process; nullptr
  // with the reason in error when it cannot be (the same reason on every later call).
  static const CurlLibrary* shared(std::string& error);
  // Opens the library file soname and looks up the functions; nullptr with the reason in error
  // when the file is missing or lacks one of them.
  static std::unique_ptr<CurlLibrary> open(const std::string& soname, std::string& error);

  CURLcode (*globalInit)(long flags) = nullptr;
  CURLU* (*url)() = nullptr;
  CURLUcode (*urlSet)(CURLU* handle, CURLUPart what, const char* part, unsigned int flags) = nullptr;
  CURLUcode (*urlGet)(const CURLU* handle, CURLUPart what, char** part, unsigned int flags) = nullptr;
  void (*urlCleanup)(CURLU* handle) = nullptr;
  void (*free)(void* p) = nullptr;
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...) = nullptr;
  CURLcode (*easyPerform)(CURL* curl) = nullptr;
  CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
  void (*easyCleanup)(CURL* curl) = nullptr;
  const char* (*easyStrerror)(CURLcode code) = nullptr;

 private:
  explicit CurlLibrary(std::unique_ptr<engine::SharedLibrary> library) : library_(std::move(library)) {}
  std::unique_ptr<engine::SharedLibrary> library_;
};

}  // namespace sdk
