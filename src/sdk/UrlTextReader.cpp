/*
 * Reads a small text from a file or from an http server on this machine, choosing by the prefix of
 * the address. Every outcome is a Result, holding either the text or a reason. The http path loads
 * curl on demand, checks the host before any request is made, and collects the answer under the
 * same size limit as files.
 */
#include "sdk/UrlTextReader.h"

#include <arpa/inet.h>

#include <algorithm>

#include "engine/core/RegularFile.h"
#include "sdk/CurlLibrary.h"

namespace sdk {
namespace fs = std::filesystem;

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Filled by collect during a transfer; the flag lets readHttp tell an oversized answer from other
// write errors.
struct Body {
  std::string text;
  bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  size_t n = size * count;
  // Checked before appending, so the text never grows past the limit, whatever length the server
  // announces.
  if (body->text.size() + n > UrlTextReader::kMaxBytes) {
    body->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  body->text.append(data, n);
  return n;
}

// The host part of an http:// URL as curl itself parses it, so the check and the request agree.
std::string hostOf(const CurlLibrary& curl, const std::string& url) {
  CURLU* u = curl.url();
  std::string host;
  // On a parse failure host stays empty, which readHttp reports as a malformed address.
  if (u && curl.urlSet(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* h = nullptr;
    if (curl.urlGet(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h) host = h;
    curl.free(h);
  }
  curl.urlCleanup(u);
  return host;
}

}  // namespace

bool UrlTextReader::isLoopbackHost(const std::string& rawHost) {
  std::string host = rawHost;
  // An IPv6 host in a URL is bracketed, but inet_pton wants it bare: "[::1]" becomes "::1".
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
  if (path.is_relative()) {
    // A relative source names a file of the resource folder: neither ".." nor a link may lead out.
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(baseDir.empty() ? fs::path(".") : baseDir, ec);
    // weakly_canonical resolves links and ".." yet tolerates a missing tail, so an absent file
    // gets past this point and is reported as missing below.
    const fs::path target = fs::weakly_canonical(base / path, ec);
    // Compares whole path components: with base /data/res, the target /data/resource/x differs at
    // the second name, although a plain text prefix would match.
    auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (ec || b != base.end())
      return {false, {}, "refused " + url + ": a relative file:// source must stay inside " + baseDir.string()};
    path = baseDir / path;
  }
  // Only plain files of a sane size: a pipe or a device could block the reader forever.
  try {
    return {true, engine::readRegularFile(path, kMaxBytes), {}};
  } catch (const engine::FileReadError& e) {
    if (e.reason() == engine::FileReadError::Reason::Missing) return {false, {}, "no such file: " + path.string()};
    return {false, {}, e.what()};
  }
}

UrlTextReader::Result UrlTextReader::readHttp(const std::string& url, double timeoutSeconds) {
  std::string loadError;
  const CurlLibrary* lib = CurlLibrary::shared(loadError);
  if (!lib) return {false, {}, loadError + ": " + url};
  const CurlLibrary& c = *lib;
  std::string host = hostOf(c, url);
  if (host.empty()) return {false, {}, "malformed address \"" + url + "\""};
  // Must stay ahead of the request, so that a refused host is never contacted.
  if (!isLoopbackHost(host))
    return {false, {}, "refused \"" + url + "\": only servers on this machine (loopback) are used"};

  CURL* curl = c.easyInit();
  if (!curl) return {false, {}, "cannot start an http request"};
  Body body;
  // curl writes here during the transfer, so the buffer has to outlive easyPerform; an empty one
  // means falling back to easyStrerror below.
  char errorText[CURL_ERROR_SIZE] = {0};
  // Range-checked before the conversion: the timeout comes from a settings file.
  constexpr double kMaxTimeoutMs = 10.0 * 60.0 * 1000.0;
  const double wantedMs = timeoutSeconds * 1000.0;
  // The negated test also catches NaN, which gives 5000 ms like 0 or less. 0.0002 s is 0.2 ms and
  // would truncate to 0, which curl takes as no limit, so it becomes 1. Anything from ten minutes
  // up is held at 600000.
  long timeoutMs = !(timeoutSeconds > 0) ? 5000L : wantedMs >= kMaxTimeoutMs ? static_cast<long>(kMaxTimeoutMs)
                                                 : wantedMs < 1.0            ? 1L
                                                                             : static_cast<long>(wantedMs);
  c.easySetopt(curl, CURLOPT_URL, url.c_str());
  c.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  // The host check covered this address only; a followed redirect could lead to another machine.
  c.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Ignores proxy settings from the environment, which would otherwise send the request through
  // another host.
  c.easySetopt(curl, CURLOPT_NOPROXY, "*");
  // Keeps curl from using signals for timeouts, which do not mix with the worker threads that call
  // this.
  c.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  c.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  c.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  c.easySetopt(curl, CURLOPT_FAILONERROR, 1L);
  c.easySetopt(curl, CURLOPT_WRITEFUNCTION, collect);
  c.easySetopt(curl, CURLOPT_WRITEDATA, &body);
  c.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
  CURLcode rc = c.easyPerform(curl);
  long status = 0;
  // Read before the cleanup, which destroys the handle; curl stores a long here, so status must be
  // one.
  c.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  c.easyCleanup(curl);

  // Tested before rc, because stopping in collect also surfaces as a general write error.
  if (body.tooLarge) return {false, {}, "answer from " + url + " is larger than 1 MiB"};
  if (rc == CURLE_OPERATION_TIMEDOUT)
    return {false, {}, "timed out after " + std::to_string(timeoutMs) + " ms: " + url};
  if (rc != CURLE_OK)
    return {false, {}, std::string(errorText[0] ? errorText : c.easyStrerror(rc)) + ": " + url};
  // A redirect (or any answer but a success) is not the configuration, whatever its body says.
  if (status < 200 || status > 299)
    return {false, {}, "the server answered with status " + std::to_string(status) +
                           (status >= 300 && status < 400 ? " (a redirect, which is not followed)" : "") + ": " + url};
  return {true, std::move(body.text), {}};
}

}  // namespace sdk
