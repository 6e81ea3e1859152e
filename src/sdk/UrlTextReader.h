#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace sdk {

// Reads a small text from a file:// path or from an http:// server on this machine.
// Any other address is refused: the local stand-ins never talk to the network beyond loopback,
// never follow redirects and never go through a proxy.
class UrlTextReader {
 public:
  struct Result {
    bool ok = false;
    std::string text;   // the body when ok
    std::string error;  // why not, when not ok
  };

  // Larger answers are refused rather than read into memory.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // A relative file:// path ("file://remote_config.json") is taken from baseDir and must stay
  // inside it (no "..", no link leading out); an absolute one is written file:///abs/path. Only
  // regular files up to kMaxBytes are read. timeoutSeconds bounds the whole http exchange (kept
  // between 1 ms and 10 minutes); an http answer other than a success, a redirect included, fails.
  static Result read(const std::string& url, const std::filesystem::path& baseDir,
                     double timeoutSeconds);

  // True for localhost, 127.x.x.x and ::1 (with or without brackets).
  static bool isLoopbackHost(const std::string& host);

 private:
  static Result readFile(const std::string& url, const std::filesystem::path& baseDir);
  static Result readHttp(const std::string& url, double timeoutSeconds);
};

}  // namespace sdk
