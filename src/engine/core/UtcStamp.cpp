/*
 * Formats the current second into a 64-byte buffer; text that does not fit comes back empty.
 */
#include "engine/core/UtcStamp.h"

#include <ctime>

namespace engine {

std::string utcStamp(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[64];
  const std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}

}  // namespace engine
