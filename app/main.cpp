// rollhaven: the game in a window, or headless for scripted runs and screenshots.
#include <iostream>
#include <string>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Signals.h"
#include "engine/io/AtomicFile.h"

// Under the leak sanitizer: the system's display, sound and font libraries keep allocations
// for the life of the process by design; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus\nleak:libX11\nleak:libxcb\nleak:libSDL2\nleak:libpulse\n"
         "leak:libasound\nleak:libfontconfig\nleak:libGLX\nleak:libEGL\n";
}

int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::ParseOptions(argc, argv, options, std::cout, std::cerr)) return *code;
  app::InstallQuitSignals();

  std::string scriptText;
  if (!options.script.empty()) {
    std::string why;
    auto text = engine::AtomicFile::Read(options.script, &why);
    if (!text) {
      std::cerr << "rollhaven: " << why << "\n";
      return 2;
    }
    scriptText = std::move(*text);
  }

  app::GameRunner runner(options);
  if (!options.script.empty() && app::ScriptRunner::UsesHttp(scriptText)) runner.UseScriptedHttp();
  std::string error;
  if (!runner.Prepare(&error)) {
    std::cerr << "rollhaven: " << error << "\n";
    return 1;
  }

  int code = 0;
  if (!options.script.empty()) {
    app::ScriptRunner script(runner, std::cout);
    if (!script.Run(scriptText, options.script)) {
      std::cerr << script.Error() << "\n";
      code = 1;
    }
  } else {
    if (!runner.Start(&error)) {
      std::cerr << "rollhaven: " << error << "\n";
      return 1;
    }
    if (options.headless) {
      runner.Frames(options.frames.value_or(1));
    } else if (options.frames) {
      runner.Frames(*options.frames);
    } else {
      while (!runner.QuitRequested() && !runner.QuitDone()) runner.Frame();
    }
  }

  if (!options.screenshot.empty() && runner.HasWorld()) {
    if (!runner.Screenshot(options.screenshot, &error)) {
      std::cerr << "rollhaven: screenshot: " << error << "\n";
      code = 1;
    }
  }
  runner.Quit();
  return code;
}
