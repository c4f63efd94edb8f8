// A world for the phone-service tests: a temporary data folder removed afterwards, frame
// stepping, and a check at the end that no error line was logged unless the test expected it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/scene/World.h"

namespace sdktest {

class SdkWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rollhaven-sdk-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    ASSERT_TRUE(world.Get<engine::Application>().SetDataPath(dataDir));
  }

  void TearDown() override {
    if (!expectErrors) {
      for (const auto& line : world.GetLog().Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << "unexpected error: " << line.text;
      }
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
  }

  static std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  engine::World world;
  std::string dataDir;
  bool expectErrors = false;
};

}  // namespace sdktest
