// Application facts: where the data folder is, the version and identifier, the screen size
// the game reads (the 1080 x 1920 canvas, whatever the window's size), opening a web address
// (recorded; the window app also hands it to the desktop) and the frame-rate cap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Subsystem.h"

namespace engine {

class Application : public Subsystem {
 public:
  static constexpr int kCanvasWidth = 1080;
  static constexpr int kCanvasHeight = 1920;

  explicit Application(World& world);

  // The folder for every file the game writes; created on Set if missing (false on failure).
  const std::string& DataPath() const { return dataPath_; }
  [[nodiscard]] bool SetDataPath(std::string path);
  // Where the assets folder is (resolved by Resources); informational.
  const std::string& Version() const { return version_; }
  const std::string& Identifier() const { return identifier_; }
  int ScreenWidth() const { return kCanvasWidth; }
  int ScreenHeight() const { return kCanvasHeight; }
  // Caps the frame rate (the window app sleeps to it; headless ignores it).
  void SetTargetFrameRate(int fps);
  int TargetFrameRate() const;

  // Records the address and passes it to the opener if one is set (the window app's).
  void OpenURL(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

 private:
  std::string dataPath_;
  std::string version_;
  std::string identifier_ = "com.rollhaven.client";
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> opener_;
};

}  // namespace engine
