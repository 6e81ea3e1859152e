#pragma once

// Counts the heap allocations of every thread of the test binary while switched on: malloc and
// its kin are taken over (forwarding to the C library's own), so that SDL's, FreeType's and
// HarfBuzz's allocations count as well as the game's. Not under AddressSanitizer, which takes them
// over itself: available() is false there.
namespace alloccount {

bool available();
void start();
// The allocations since start().
long stop();

}  // namespace alloccount
