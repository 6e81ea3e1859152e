#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A file that readRegularFile would not read. what() names the path and the reason in words a
// player can act on ("... is a folder", "... is 4294967296 bytes, more than the 1048576 allowed").
class FileReadError : public std::runtime_error {
 public:
  enum class Reason {
    Missing,     // nothing by that name
    NotRegular,  // a folder, a device, a FIFO, a socket
    TooLarge,    // over the caller's cap (also when it grew past it while being read)
    Unreadable,  // it exists but cannot be opened or read (permissions, I/O error)
  };
  FileReadError(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}
  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

// The whole content of path, read only when it is a regular file (after following links) of at
// most maxBytes. Anything else throws FileReadError without reading a byte: a FIFO or a terminal
// is never waited on, a device is never read from, a huge file is never brought into memory.
std::string readRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes);

// The common caps of the game's own files, so every reader of one kind refuses the same sizes.
inline constexpr std::uint64_t kMaxSettingsFileBytes = 16u << 20;  // the save, the remote values
inline constexpr std::uint64_t kMaxTextResourceBytes = 16u << 20;  // tables, settings.json, scenes
inline constexpr std::uint64_t kMaxScriptBytes = 4u << 20;         // an automation script

}  // namespace engine
