#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string quoted(const std::filesystem::path& path) {
  std::string out(1, '"');
  out += path.string();
  out += '"';
  return out;
}

// Closes the descriptor however the read ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string readRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  using Reason = FileReadError::Reason;
  // O_NONBLOCK: opening a FIFO for reading must not wait for a writer. It does not change how a
  // regular file reads.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (file.fd < 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) throw FileReadError(Reason::Missing, quoted(path) + " does not exist");
    throw FileReadError(Reason::Unreadable, quoted(path) + " cannot be opened: " + std::strerror(err));
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0)
    throw FileReadError(Reason::Unreadable, quoted(path) + " cannot be examined: " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw FileReadError(Reason::NotRegular, quoted(path) + " is a folder, not a file");
  if (!S_ISREG(st.st_mode))
    throw FileReadError(Reason::NotRegular,
                        quoted(path) + " is not a regular file (a device, a FIFO or a socket is not read)");
  auto tooLarge = [&](std::uint64_t size) {
    return FileReadError(Reason::TooLarge, quoted(path) + " is " + std::to_string(size) + " bytes, more than the " +
                                               std::to_string(maxBytes) + " allowed");
  };
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > maxBytes) throw tooLarge(size);

  // Read until the end rather than trusting the size: the file may change while we read, and it
  // must not grow past the cap in memory either.
  std::string text;
  text.resize(static_cast<std::size_t>(size));
  std::size_t have = 0;
  while (true) {
    if (have == text.size()) {
      if (text.size() > maxBytes) throw tooLarge(text.size());
      text.resize(text.size() + 4096);
    }
    ssize_t n = ::read(file.fd, text.data() + have, text.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileReadError(Reason::Unreadable, quoted(path) + " could not be read: " + std::strerror(errno));
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  text.resize(have);
  if (have > maxBytes) throw tooLarge(have);
  return text;
}

}  // namespace engine
