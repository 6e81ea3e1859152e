#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The scene the game opens on until the battle exists: the battle background, a few mobs, the
// heroine, and a panel with a rich-text label, buttons and a scrolled list of mobs. Tapping BOOM
// blows up the mob with a burst of particles and a sound and pays silver; NEXT MOB brings another
// mob; LOCK switches BOOM off and on; a row of the list puts that mob up front.
void BuildShowcaseScene(engine::Scene& scene);

}  // namespace scenes
