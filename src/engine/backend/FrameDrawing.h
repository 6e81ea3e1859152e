#pragma once
#include <SDL2/SDL.h>

#include "engine/backend/Letterbox.h"
#include "engine/core/Engine.h"

namespace engine {

// Clears the whole output (the bars stay black) and draws the live scenes into the canvas area.
// Shared by the window and the headless picture, so a screenshot shows what the window shows.
void drawFrame(Engine& engine, SDL_Renderer* renderer, const Letterbox& letterbox);

// Reads the canvas area of what renderer has drawn as RGBA bytes; false when it cannot.
bool readCanvas(SDL_Renderer* renderer, const Letterbox& letterbox, struct CapturedImage& out);

}  // namespace engine
