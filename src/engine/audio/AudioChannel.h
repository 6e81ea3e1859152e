#pragma once

namespace engine {

// Which volume a sound follows: the music, or everything else (shots, hits, the interface).
enum class AudioChannel { Effects, Music };

}  // namespace engine
