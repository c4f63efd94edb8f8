#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string ErrnoText(int err) {
  return std::strerror(err);
}

std::string FolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

// Writes every byte, riding over short writes and signals.
bool WriteAll(int fd, std::string_view bytes, int* err) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

int FsyncRetry(int fd) {
  int rc;
  do rc = ::fsync(fd);
  while (rc != 0 && errno == EINTR);
  return rc;
}

// Shared by every thread so two writers of the same target never pick the same temp name;
// O_EXCL below still guards against leftovers of an earlier process with the same pid.
std::atomic<unsigned> tempCounter{0};

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
  const std::string folder = FolderOf(path);
  const std::string base = std::filesystem::path(path).filename().string();
  if (base.empty()) {
    SetError(error, "cannot write '" + path + "': not a file name");
    return false;
  }

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder + "/." + base + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(tempCounter.fetch_add(1));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) {
    SetError(error, "cannot create a temporary file beside '" + path + "': " + ErrnoText(errno));
    return false;
  }

  auto fail = [&](const std::string& what, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    SetError(error, "cannot write '" + path + "': " + what + ": " + ErrnoText(err));
    return false;
  };

  int err = 0;
  if (!WriteAll(fd, bytes, &err)) return fail("write", err);
  // The data must be on disk before the rename makes it visible, or a power loss could leave
  // the new name pointing at an empty or partial file.
  if (FsyncRetry(fd) != 0) return fail("sync", errno);
  int closeRc = ::close(fd);
  fd = -1;
  if (closeRc != 0 && errno != EINTR) return fail("close", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno);

  // The rename lives in the folder's entry table; sync it so the new name survives a power loss.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    SetError(error,
             "wrote '" + path + "' but cannot open its folder to sync it: " + ErrnoText(errno));
    return false;
  }
  int syncRc = FsyncRetry(dirFd);
  int syncErr = errno;
  ::close(dirFd);
  if (syncRc != 0 && syncErr != EINVAL) {
    // The new content is in place but may not survive a power loss; the caller should know.
    SetError(error, "wrote '" + path + "' but syncing its folder failed: " + ErrnoText(syncErr));
    return false;
  }
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open '" + path + "': " + ErrnoText(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetError(error, "cannot read '" + path + "': it is a folder");
    return std::nullopt;
  }
  std::string out;
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      SetError(error, "cannot read '" + path + "': " + ErrnoText(err));
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool AtomicFile::SetAside(const std::string& path, std::string_view stamp, std::string* newPath,
                          std::string* error) {
  const std::string stem = path + ".damaged-" + std::string(stamp);
  std::string target = stem;
  struct stat st {};
  for (int counter = 2; ::lstat(target.c_str(), &st) == 0; ++counter) {
    if (counter > 10000) {
      SetError(error, "cannot set '" + path + "' aside: too many earlier copies");
      return false;
    }
    target = stem + "-" + std::to_string(counter);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    SetError(error, "cannot set '" + path + "' aside: " + ErrnoText(errno));
    return false;
  }
  if (newPath) *newPath = target;
  return true;
}

std::string AtomicFile::StampText(const DateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", when.Year(), when.Month(),
                when.Day(), when.Hour(), when.Minute(), when.Second());
  return text;
}

}  // namespace engine
