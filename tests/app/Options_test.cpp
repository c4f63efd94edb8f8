/*
 * Runs the command-line parser on literal argument lists and checks the options it fills, the exit
 * code it asks for and what it writes to the error stream, then checks how the default data folder
 * follows the environment. The parsing tests share one helper, which turns a result without an
 * exit code into -1, so a single number tells "go on" from "leave with 0 or 2".
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

int Parse(std::vector<const char*> args, app::Options& out, std::string* err = nullptr) {
  // The program name takes index 0, as in a real argv. The list is a by-value copy, so the
  // caller's stays as it was.
  args.insert(args.begin(), "rollhaven");
  std::ostringstream os, es;
  auto code = app::ParseOptions(static_cast<int>(args.size()), args.data(), out, os, es);
  if (err) *err = es.str();
  return code ? *code : -1;
}

TEST(Options, ReadsEveryValue) {
  app::Options o;
  ASSERT_EQ(Parse({"--headless", "--frames", "7", "--seed", "42", "--now", "2026-01-02 03:04:05",
                   "--data-dir", "/tmp/x", "--size", "270x480", "--mute", "--attribution",
                   R"({"af_status":"Non-organic"})"},
                  o),
            -1);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 7);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.now->ToIsoText(), "2026-01-02 03:04:05");
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.width, 270);
  EXPECT_EQ(o.height, 480);
  EXPECT_TRUE(o.mute);

  app::Options more;
  // The assets folder has to exist: a missing one is among the values refused with 2 below.
  ASSERT_EQ(Parse({"--assets", "/tmp", "--trace", "/tmp/trace.txt"}, more), -1);
  EXPECT_EQ(more.assetsDir, "/tmp");
  EXPECT_EQ(more.trace, "/tmp/trace.txt");
}

TEST(Options, BadValuesExitWithTwo) {
  const std::vector<std::vector<const char*>> bad = {{"--now", "yesterday"},
                                                     {"--frames", "-3"},
                                                     {"--size", "big"},
                                                     {"--unknown"},
                                                     {"--attribution", "{nope"},
                                                     {"--script", "/no/such/file"},
                                                     {"--assets", "/no/such/folder"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0]);
    app::Options o;
    std::string err;
    EXPECT_EQ(Parse(args, o, &err), 2);
    EXPECT_FALSE(err.empty());
  }
}

TEST(Options, HelpAndVersionExitWithZero) {
  app::Options o;
  EXPECT_EQ(Parse({"--help"}, o), 0);
  EXPECT_EQ(Parse({"--version"}, o), 0);
}

TEST(Options, DataFolderFollowsXdgThenHome) {
  // The last argument overwrites a value already set, so the environment of the run does not
  // matter here.
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(app::DefaultDataDir(), "/xdg/rollhaven");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(app::DefaultDataDir(), "/home/someone/.local/share/rollhaven");
}

}  // namespace
