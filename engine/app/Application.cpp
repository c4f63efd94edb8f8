#include "engine/app/Application.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/scene/World.h"

#ifndef ROLLHAVEN_VERSION
#define ROLLHAVEN_VERSION "0.0.0"
#endif

namespace engine {

Application::Application(World& world) : Subsystem(world), version_(ROLLHAVEN_VERSION) {}

bool Application::SetDataPath(std::string path) {
  if (path.empty()) {
    GetWorld().GetLog().Error("Application Error : empty data folder path; kept '" + dataPath_ +
                              "'.");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories reports no error for an existing folder, but a file in the way only
  // shows up as "not a directory" here.
  if (ec || !std::filesystem::is_directory(path, ec)) {
    GetWorld().GetLog().Error("Application Error : cannot create data folder '" + path +
                              "': " + (ec ? ec.message() : std::string("not a folder")) + ".");
    return false;
  }
  dataPath_ = std::move(path);
  return true;
}

int Application::CanvasHeightFor(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return kCanvasHeight;
  // Whole canvas pixels, rounded; 64-bit so that no window size can overflow.
  const int64_t tall = (int64_t{windowHeight} * kCanvasWidth + windowWidth / 2) / windowWidth;
  return tall > kCanvasHeight ? static_cast<int>(std::min<int64_t>(tall, kMaxCanvasHeight))
                              : kCanvasHeight;
}

void Application::SetScreenSize(int windowWidth, int windowHeight) {
  canvasHeight_ = CanvasHeightFor(windowWidth, windowHeight);
}

void Application::SetTargetFrameRate(int fps) {
  GetWorld().Time().SetTargetFrameRate(fps);
}

int Application::TargetFrameRate() const {
  return GetWorld().Time().TargetFrameRate();
}

void Application::OpenURL(const std::string& url) {
  GetWorld().GetLog().Info("OpenURL " + url);
  opened_.push_back(url);
  if (opener_) opener_(url);
}

}  // namespace engine
