#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::~AudioClip() {
  if (deviceData_ && release_) release_(deviceData_);
}

}  // namespace engine
