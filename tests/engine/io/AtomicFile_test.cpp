#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/io/TempFolder.h"

namespace engine {
namespace {

using testio::TempFolder;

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
