// Application facts: where the data folder is, the version and identifier, the screen size
// the game reads (the canvas: 1080 pixels wide and at least 1920 high, taller for a window
// taller than 9:16), opening a web address (recorded; the window app also hands it to the
// desktop) and the frame-rate cap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Subsystem.h"

namespace engine {

class Application : public Subsystem {
 public:
  // The canvas every screen is laid out on: always this wide, and at least this high.
  static constexpr int kCanvasWidth = 1080;
  static constexpr int kCanvasHeight = 1920;
  // No canvas is taller than 1 : 3; a narrower window letterboxes again.
  static constexpr int kMaxCanvasHeight = 3 * kCanvasWidth;
  // The canvas height for a window of this size: the window's own proportion when it is
  // taller than 9:16 (the width kept, so nothing is cut at the sides), else the 1920 of a
  // letterboxed canvas, up to kMaxCanvasHeight. A size of 0 or less counts as 9:16.
  static int CanvasHeightFor(int windowWidth, int windowHeight);

  explicit Application(World& world);

  // The folder for every file the game writes; created on Set if missing (false on failure).
  const std::string& DataPath() const { return dataPath_; }
  [[nodiscard]] bool SetDataPath(std::string path);
  // Where the assets folder is (resolved by Resources); informational.
  const std::string& Version() const { return version_; }
  const std::string& Identifier() const { return identifier_; }
  int ScreenWidth() const { return kCanvasWidth; }
  int ScreenHeight() const { return canvasHeight_; }
  // Sizes the canvas for the window it is shown in (CanvasHeightFor). Canvases take their
  // size when they are made, so this comes before the scene is built.
  void SetScreenSize(int windowWidth, int windowHeight);
  // Caps the frame rate (the window app sleeps to it; headless ignores it).
  void SetTargetFrameRate(int fps);
  int TargetFrameRate() const;

  // Records the address and passes it to the opener if one is set (the window app's).
  void OpenURL(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

 private:
  int canvasHeight_ = kCanvasHeight;
  std::string dataPath_;
  std::string version_;
  std::string identifier_ = "com.rollhaven.client";
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> opener_;
};

}  // namespace engine
