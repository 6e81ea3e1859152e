#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The browser build's copy of the asset archive, laid out for a page that starts the game before
// it has all of it: the entries the first screen reads come first, so that the file's first bytes
// and its directory (at the end, as in every zip) are all the game needs to open it and draw that
// screen. The page downloads those two pieces before the game starts and the bytes between them
// (the rest) from the first frame on (web/velorine-page.js). Nothing is packed again: each entry's
// bytes, its CRC and its directory record stay as the asset build wrote them; only offsets change.
namespace webarchive {

using Bytes = std::vector<std::uint8_t>;

struct Layout {
  Bytes zip;                    // the whole archive, first entries first
  std::uint64_t firstEnd = 0;   // where the last of the first entries ends
  std::uint64_t directory = 0;  // where the directory starts (the rest lies between)
};

// The zip archive with the entries named in first moved to its front in that order, the others
// after them in the order they had. Throws std::runtime_error when zip is not a plain zip archive
// (ZIP64, several disks or entries with trailing data descriptors are not written by the asset
// build) or when an entry named in first is not in it.
Layout moveToFront(const Bytes& zip, const std::vector<std::string>& first);

// The entries the game reads to open the archive and draw the first screen: the manifest, the
// fonts, and every file of the pictures named (both sizes where a picture has a half-size copy:
// which one is decoded depends on the window's size, and the page must never wait on its own
// thread for one). manifest is the archive's manifest.json; names it lacks are skipped.
std::vector<std::string> firstEntries(const nlohmann::json& manifest, const std::vector<std::string>& pictures);

// What the page reads to put the pieces back (NAME.json beside NAME.first and NAME.rest).
nlohmann::json description(const std::string& name, const Layout& layout, const std::vector<std::string>& entries);

}  // namespace webarchive
