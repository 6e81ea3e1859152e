#include "engine/scene/SceneFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/scene/SceneError.h"

namespace engine {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

nlohmann::json readSceneFile(const std::filesystem::path& path, std::size_t sizeCap) {
  const std::string name = path.string();
  // Non-blocking, so that opening a FIFO with no writer does not hang before it can be refused.
  FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) throw SceneError(name, "", "", "no such file");
    throw SceneError(name, "", "", std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw SceneError(name, "", "", std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw SceneError(name, "", "", "not a regular file (a device, FIFO or folder is not read)");
  if (static_cast<unsigned long long>(st.st_size) > sizeCap)
    throw SceneError(name, "", "", "too large (" + std::to_string(st.st_size) + " bytes; scene files are read up to " +
                                       std::to_string(sizeCap) + ")");
  std::string text;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < text.size()) {
    ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SceneError(name, "", "", std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;  // shrank while being read; parse what is there
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw SceneError(name, "", "", std::string("malformed JSON: ") + e.what());
  }
}

}  // namespace engine
