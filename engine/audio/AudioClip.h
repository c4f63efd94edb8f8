// An audio clip: a named sound with a duration. When the assets hold a sound file for it the
// window backend plays that file; otherwise it plays a short tone made from the clip's name.
// Clips are immutable and shared; Resources caches the ones it loads.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct AudioClip {
  std::string name;     // last part of the path ("Dice" for "AudioClips/Dice")
  std::string path;     // the resource path it was loaded by
  double duration = 0;  // seconds at pitch 1
  std::string file;     // sound file below the assets folder; empty when there is none
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
