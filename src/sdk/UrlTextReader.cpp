#include "sdk/UrlTextReader.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <fstream>
#include <mutex>
#include <sstream>

namespace sdk {
namespace fs = std::filesystem;

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
  std::string text;
  bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  size_t n = size * count;
  if (body->text.size() + n > UrlTextReader::kMaxBytes) {
    body->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  body->text.append(data, n);
  return n;
}

// The host part of an http:// URL as curl itself parses it, so the check and the request agree.
std::string hostOf(const std::string& url) {
  CURLU* u = curl_url();
  std::string host;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* h = nullptr;
    if (curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h) host = h;
    curl_free(h);
  }
  curl_url_cleanup(u);
  return host;
}

}  // namespace

bool UrlTextReader::isLoopbackHost(const std::string& rawHost) {
  std::string host = rawHost;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

UrlTextReader::Result UrlTextReader::read(const std::string& url, const fs::path& baseDir,
                                          double timeoutSeconds) {
  if (startsWith(url, "file://")) return readFile(url, baseDir);
  if (startsWith(url, "http://")) return readHttp(url, timeoutSeconds);
  return {false, {}, "unsupported address \"" + url + "\" (only file:// and loopback http://)"};
}

UrlTextReader::Result UrlTextReader::readFile(const std::string& url, const fs::path& baseDir) {
  fs::path path(url.substr(std::string("file://").size()));
  if (path.empty()) return {false, {}, "empty file:// path"};
  if (path.is_relative()) path = baseDir / path;
  std::error_code ec;
  // Only plain files: a pipe or a device could block the reader forever.
  if (!fs::is_regular_file(path, ec)) return {false, {}, "no such file: " + path.string()};
  auto size = fs::file_size(path, ec);
  if (ec || size > kMaxBytes) return {false, {}, "file too large or unreadable: " + path.string()};
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  if (!in && !in.eof()) return {false, {}, "cannot read " + path.string()};
  return {true, s.str(), {}};
}

UrlTextReader::Result UrlTextReader::readHttp(const std::string& url, double timeoutSeconds) {
  initCurlOnce();
  std::string host = hostOf(url);
  if (host.empty()) return {false, {}, "malformed address \"" + url + "\""};
  if (!isLoopbackHost(host))
    return {false, {}, "refused \"" + url + "\": only servers on this machine (loopback) are used"};

  CURL* curl = curl_easy_init();
  if (!curl) return {false, {}, "cannot start an http request"};
  Body body;
  char errorText[CURL_ERROR_SIZE] = {0};
  long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 5000L;
  if (timeoutMs < 1) timeoutMs = 1;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  CURLcode rc = curl_easy_perform(curl);
  curl_easy_cleanup(curl);

  if (body.tooLarge) return {false, {}, "answer from " + url + " is larger than 1 MiB"};
  if (rc == CURLE_OPERATION_TIMEDOUT)
    return {false, {}, "timed out after " + std::to_string(timeoutMs) + " ms: " + url};
  if (rc != CURLE_OK)
    return {false, {}, std::string(errorText[0] ? errorText : curl_easy_strerror(rc)) + ": " + url};
  return {true, std::move(body.text), {}};
}

}  // namespace sdk
