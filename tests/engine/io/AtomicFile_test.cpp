#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "support/TempFolder.h"

namespace engine {
namespace {

using testsupport::TempFolder;

// Version `v` of the file: its number in a first line, then bytes and a length that depend on
// it, so any mix of two versions or a cut-off one is caught by regenerating and comparing.
std::string Version(int v) {
  std::mt19937 gen(static_cast<unsigned>(v));
  std::string out = "version " + std::to_string(v) + "\n";
  const std::size_t size = 1000 + (static_cast<std::size_t>(v) * 7919u) % 60000u;
  while (out.size() < size) out.push_back(static_cast<char>('a' + gen() % 26));
  return out;
}

// Parses the first line of a file; -1 when it is not one of our versions.
int VersionOf(const std::string& content) {
  if (content.rfind("version ", 0) != 0) return -1;
  std::size_t end = content.find('\n');
  if (end == std::string::npos) return -1;
  return std::stoi(content.substr(8, end - 8));
}

TEST(AtomicFile, WriteThenReadGivesTheSameBytes) {
  TempFolder dir;
  const std::string path = dir / "save.bin";
  const std::string binary("a\0b\xff\n\r", 6);
  for (const std::string& content :
       {std::string("first version, longer"), std::string("short"), binary, std::string()}) {
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, content, &error)) << error;
    EXPECT_EQ(AtomicFile::Read(path), content);
  }
  // Temporary files are renamed away, never left beside the target.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"save.bin"});
}

TEST(AtomicFile, WriteIntoMissingFolderFailsAndLeavesNothing) {
  TempFolder dir;
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(dir / "missing/save.bin", "bytes", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_TRUE(dir.Names().empty());
}

TEST(AtomicFile, FailedRenameRemovesTheTemporaryAndKeepsTheTarget) {
  TempFolder dir;
  // A non-empty folder cannot be replaced by a file: the rename is the step that fails.
  std::filesystem::create_directories(dir / "target/inner");
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(dir / "target", "bytes", &error));
  EXPECT_NE(error.find("rename"), std::string::npos) << error;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"target"});
  EXPECT_TRUE(std::filesystem::is_directory(dir / "target/inner"));
}

TEST(AtomicFile, ReadReportsMissingFilesAndFolders) {
  TempFolder dir;
  std::string error;
  EXPECT_EQ(AtomicFile::Read(dir / "nothing", &error), std::nullopt);
  EXPECT_NE(error.find("nothing"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(AtomicFile::Read(dir.Path(), &error), std::nullopt);
  EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, ReadRegularTakesOnlyASmallRegularFileAndNeverBlocks) {
  using Failure = AtomicFile::ReadFailure;
  TempFolder dir;
  constexpr std::size_t kMax = 4096;
  ASSERT_TRUE(AtomicFile::Write(dir / "small", "bytes"));
  std::filesystem::create_symlink(dir / "small", dir / "link-to-small");
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "device");
  std::filesystem::create_symlink(dir / "loop", dir / "loop");
  // Sparse files: the size is what counts, not the blocks.
  for (const auto& [name, size] :
       {std::pair{"at-limit", kMax}, std::pair{"over-limit", kMax + 1}}) {
    const std::string path = dir / name;
    ASSERT_TRUE(AtomicFile::Write(path, ""));
    std::filesystem::resize_file(path, size);
  }
  struct Case {
    const char* name;
    std::optional<Failure> failure;  // nullopt: read
  };
  std::vector<Case> cases = {
      {"small", std::nullopt},       {"link-to-small", std::nullopt},
      {"at-limit", std::nullopt},    {"over-limit", Failure::TooLarge},
      {"missing", Failure::Missing}, {"folder", Failure::NotAFile},
      {"pipe", Failure::NotAFile},   {"device", Failure::NotAFile},
      {"loop", Failure::Unreadable},
  };
  // Permissions do not stop root, so the plain "no access" file is only tried for others.
  if (::geteuid() != 0) {
    ASSERT_TRUE(AtomicFile::Write(dir / "no-access", "bytes"));
    std::filesystem::permissions(dir / "no-access", std::filesystem::perms::none);
    cases.push_back({"no-access", Failure::Unreadable});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Failure failure = Failure::Missing;
    std::string error;
    std::optional<std::string> bytes =
        AtomicFile::ReadRegular(dir / c.name, kMax, &failure, &error);
    if (!c.failure) {
      ASSERT_TRUE(bytes) << error;
      EXPECT_EQ(bytes->size(), c.name == std::string("at-limit") ? kMax : 5u);
    } else {
      EXPECT_FALSE(bytes);
      EXPECT_EQ(failure, *c.failure);
      EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
  }
}

TEST(AtomicFile, RemoveStaleTemporariesTakesOnlyUnlockedFilesOfTheWritersPattern) {
  TempFolder dir;
  const std::string path = dir / "save.bin";
  ASSERT_TRUE(AtomicFile::Write(path, "saved"));
  const std::vector<std::string> stale = {".save.bin.tmp-123-4", ".save.bin.tmp-99999999-0"};
  const std::vector<std::string> others = {
      ".save.bin.tmp-", ".save.bin.tmp-12", ".save.bin.tmp-1-2x", ".save.bin.tmp-x-1",
      ".other.tmp-1-1", "save.bin.tmp-1-1", ".save.bin.tmp-1-",   ".save.bin.damaged-1",
  };
  for (const auto& name : stale) ASSERT_TRUE(AtomicFile::Write(dir / name, "cut short"));
  for (const auto& name : others) ASSERT_TRUE(AtomicFile::Write(dir / name, "not ours"));
  std::filesystem::create_directory(dir / ".save.bin.tmp-7-7");
  // A write in progress: its writer holds the lock.
  const std::string live = ".save.bin.tmp-55-1";
  ASSERT_TRUE(AtomicFile::Write(dir / live, "being written"));
  const int liveFd = ::open((dir / live).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(liveFd, 0);
  ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);

  std::vector<std::string> removed = AtomicFile::RemoveStaleTemporaries(path);
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, stale);
  std::vector<std::string> expected = others;
  expected.insert(expected.end(), {"save.bin", ".save.bin.tmp-7-7", live});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected);

  // Once its writer is gone the last one is stale too.
  ::close(liveFd);
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(path), std::vector<std::string>{live});
}

TEST(AtomicFile, CleaningBesideARunningWriterNeverBreaksItsWrites) {
  TempFolder dir;
  const std::string path = dir / "save.bin";
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int v = 0;; ++v) {
      if (!AtomicFile::Write(path, Version(v % 50))) ::_exit(3);
    }
  }
  // The cleaner may take a temporary the writer has made but not locked yet; the writer sees
  // that and makes another. What it must never do is take one the writer is filling.
  for (int i = 0; i < 3000; ++i) static_cast<void>(AtomicFile::RemoveStaleTemporaries(path));
  int status = 0;
  const pid_t done = ::waitpid(child, &status, WNOHANG);
  ::kill(child, SIGKILL);
  if (done == 0) ::waitpid(child, &status, 0);
  EXPECT_EQ(done, 0) << "the writer failed with exit code " << WEXITSTATUS(status);
}

TEST(AtomicFile, SetAsideAddsTheStampAndACounterWhenTaken) {
  TempFolder dir;
  const std::string path = dir / "save.bin";
  std::vector<std::string> moved;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(AtomicFile::Write(path, "bytes " + std::to_string(i)));
    std::string newPath;
    std::string error;
    ASSERT_TRUE(AtomicFile::SetAside(path, "20260102-030405", &newPath, &error)) << error;
    moved.push_back(newPath);
  }
  EXPECT_EQ(moved, (std::vector<std::string>{path + ".damaged-20260102-030405",
                                             path + ".damaged-20260102-030405-2",
                                             path + ".damaged-20260102-030405-3"}));
  EXPECT_EQ(AtomicFile::Read(moved[0]), "bytes 0");
  EXPECT_EQ(AtomicFile::Read(moved[2]), "bytes 2");
  EXPECT_FALSE(std::filesystem::exists(path));

  std::string error;
  EXPECT_FALSE(AtomicFile::SetAside(path, "20260102-030405", nullptr, &error));
  EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, StampTextIsDateDashTime) {
  EXPECT_EQ(AtomicFile::StampText(*DateTime::FromCivil(2026, 3, 7, 9, 5, 1)), "20260307-090501");
}

TEST(AtomicFile, KilledWriterAlwaysLeavesAWholeVersion) {
  TempFolder dir;
  const std::string path = dir / "save.bin";
  ASSERT_TRUE(AtomicFile::Write(path, Version(0)));
  std::mt19937 gen(12345);
  int lastWhole = 0;
  for (int round = 1; round <= 200; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const int first = round * 1000;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      for (int v = first;; ++v) {
        if (!AtomicFile::Write(path, Version(v))) ::_exit(3);
        char done = 1;
        if (::write(fds[1], &done, 1) != 1) ::_exit(4);
      }
    }
    ::close(fds[1]);
    // Let the child finish a few writes, then kill it at a varying point of the next one.
    const int waitWrites = static_cast<int>(gen() % 3);
    for (int i = 0; i < waitWrites; ++i) {
      char done;
      ASSERT_EQ(::read(fds[0], &done, 1), 1);
    }
    volatile unsigned spin = 0;
    for (unsigned i = gen() % 200000; i > 0; --i) spin = spin + 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer failed with exit code " << WEXITSTATUS(status);

    std::optional<std::string> content = AtomicFile::Read(path);
    ASSERT_TRUE(content.has_value()) << "round " << round;
    const int v = VersionOf(*content);
    ASSERT_TRUE(v == lastWhole || (v >= first && v < first + 1000))
        << "round " << round << ": unexpected version " << v;
    ASSERT_EQ(*content, Version(v)) << "round " << round << ": torn file";
    lastWhole = v;
  }
}

}  // namespace
}  // namespace engine
