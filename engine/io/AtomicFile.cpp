#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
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

constexpr std::string_view kTempMark = ".tmp-";

std::string TempName(const std::string& base, long pid, unsigned counter) {
  return "." + base + std::string(kTempMark) + std::to_string(pid) + "-" + std::to_string(counter);
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True for exactly the names TempName gives temporaries of `base`.
bool IsTempNameOf(std::string_view name, const std::string& base) {
  const std::string prefix = "." + base + std::string(kTempMark);
  if (name.substr(0, prefix.size()) != prefix) return false;
  const std::string_view rest = name.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  return dash != std::string_view::npos && AllDigits(rest.substr(0, dash)) &&
         AllDigits(rest.substr(dash + 1));
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Creates and locks a fresh temporary beside `path`. The lock is taken after the name exists,
// so a cleaner may have removed the file in between; the name is checked to still lead to the
// locked file, and a new one is made when it does not.
int CreateLockedTemp(const std::string& folder, const std::string& base, std::string* temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp = folder + "/" + TempName(base, ::getpid(), tempCounter.fetch_add(1));
    int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST || errno == EINTR) continue;
      return -1;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    // Without lock support no cleaner can take the lock either, so the file is safe anyway.
    if (rc != 0) return fd;
    struct stat byFd {
    }, byName{};
    if (::fstat(fd, &byFd) == 0 && ::stat(temp->c_str(), &byName) == 0 && SameFile(byFd, byName))
      return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
  const std::string folder = FolderOf(path);
  const std::string base = std::filesystem::path(path).filename().string();
  if (base.empty()) {
    SetError(error, "cannot write '" + path + "': not a file name");
    return false;
  }

  std::string temp;
  int fd = CreateLockedTemp(folder, base, &temp);
  if (fd < 0) {
    SetError(error, "cannot create a temporary file beside '" + path + "': " + ErrnoText(errno));
    return false;
  }

  auto fail = [&](const std::string& what, int err) {
    ::unlink(temp.c_str());
    ::close(fd);
    SetError(error, "cannot write '" + path + "': " + what + ": " + ErrnoText(err));
    return false;
  };

  int err = 0;
  if (!WriteAll(fd, bytes, &err)) return fail("write", err);
  // The data must be on disk before the rename makes it visible, or a power loss could leave
  // the new name pointing at an empty or partial file.
  if (FsyncRetry(fd) != 0) return fail("sync", errno);
  // The file stays open, and locked, until it carries the target's name: a cleaner never sees
  // a temporary without a holder while this write is under way.
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno);
  // Every byte was synced above, so a late close error has nothing left to report.
  ::close(fd);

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

namespace {

// Reads `fd` to its end, or fails once more than `maxBytes` arrive.
std::optional<std::string> ReadAll(int fd, const std::string& path, std::size_t maxBytes,
                                   std::size_t sizeHint, AtomicFile::ReadFailure* failure,
                                   std::string* error) {
  std::string out;
  out.reserve(std::min(sizeHint, maxBytes));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (failure) *failure = AtomicFile::ReadFailure::Unreadable;
      SetError(error, "cannot read '" + path + "': " + ErrnoText(errno));
      return std::nullopt;
    }
    if (n == 0) return out;
    if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
      if (failure) *failure = AtomicFile::ReadFailure::TooLarge;
      SetError(error,
               "cannot read '" + path + "': larger than " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

// Closes a descriptor when the scope ends.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string* error) {
  Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    SetError(error, "cannot open '" + path + "': " + ErrnoText(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    SetError(error, "cannot read '" + path + "': it is a folder");
    return std::nullopt;
  }
  const std::size_t hint = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  return ReadAll(file.fd, path, SIZE_MAX, hint, nullptr, error);
}

std::optional<std::string> AtomicFile::ReadRegular(const std::string& path, std::size_t maxBytes,
                                                   ReadFailure* failure, std::string* error) {
  auto fail = [&](ReadFailure why, const std::string& text) {
    if (failure) *failure = why;
    SetError(error, text);
    return std::nullopt;
  };
  auto refuse = [&](const struct stat& st) -> std::optional<ReadFailure> {
    if (!S_ISREG(st.st_mode)) return ReadFailure::NotAFile;
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return ReadFailure::TooLarge;
    return std::nullopt;
  };
  auto refusal = [&](ReadFailure why) {
    return fail(why, why == ReadFailure::NotAFile ? "cannot read '" + path + "': not a regular file"
                                                  : "cannot read '" + path + "': larger than " +
                                                        std::to_string(maxBytes) + " bytes");
  };
  auto openError = [&](int err) {
    return fail(err == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable,
                "cannot open '" + path + "': " + ErrnoText(err));
  };

  // Looked at before opening: opening a pipe waits for a writer, opening a device may act on it.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return openError(errno);
  if (auto why = refuse(st)) return refusal(*why);
  // Non-blocking in case a pipe took the name since; the descriptor is checked again below.
  Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) return openError(errno);
  if (::fstat(file.fd, &st) != 0) return openError(errno);
  if (auto why = refuse(st)) return refusal(*why);
  return ReadAll(file.fd, path, maxBytes, static_cast<std::size_t>(st.st_size), failure, error);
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

std::vector<std::string> AtomicFile::RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string base = std::filesystem::path(path).filename().string();
  std::vector<std::string> removed;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec || base.empty()) return removed;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (!IsTempNameOf(name, base)) continue;
    const std::string full = folder + "/" + name;
    Fd file{::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY)};
    struct stat byFd {
    }, byName{};
    if (file.fd < 0 || ::fstat(file.fd, &byFd) != 0 || !S_ISREG(byFd.st_mode)) continue;
    // A writer holds its lock until the rename; a killed one holds nothing. Without lock support
    // the attempt fails too, and the file is kept.
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) continue;
    if (::lstat(full.c_str(), &byName) != 0 || !SameFile(byFd, byName)) continue;
    if (::unlink(full.c_str()) == 0) removed.push_back(name);
  }
  return removed;
}

std::string AtomicFile::StampText(const DateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", when.Year(), when.Month(),
                when.Day(), when.Hour(), when.Minute(), when.Second());
  return text;
}

}  // namespace engine
