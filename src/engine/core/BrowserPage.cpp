/*
 * Carries requests from C++ to the JavaScript object Module.velorinePage, running each snippet on
 * the browser's main thread. Calls that return an answer or lend out memory wait for the page,
 * while saving and milestones are only posted. In builds without Emscripten, stubs take their
 * place and report every download as complete, so code that polls for one goes straight on.
 */
#include "engine/core/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstring>
#endif

namespace engine::browser {

#ifdef __EMSCRIPTEN__

bool inPage() { return true; }

void persistFiles() {
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module.velorinePage) Module.velorinePage.persistSoon();
  });
}

void offerDownload(const std::string& name, const std::string& bytes, const std::string& mimeType) {
  // Synchronous, so that the bytes are still there while the page copies them.
  MAIN_THREAD_EM_ASM(
      {
        if (Module.velorinePage) Module.velorinePage.download(UTF8ToString($0), HEAPU8.slice($1, $1 + $2), UTF8ToString($3));
      },
      name.c_str(), bytes.data(), bytes.size(), mimeType.c_str());
}

void milestone(const std::string& line) {
  // Without waiting for the page (a worker's milestone may come while the main thread waits for
  // that worker): the page frees the copy.
  char* copy = strdup(line.c_str());
  // Out of memory: the line is dropped, as nothing else depends on it.
  if (!copy) return;
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        if (Module.velorinePage) Module.velorinePage.milestone(UTF8ToString($0));
        _free($0);
      },
      copy);
}

// An unknown name, or a page without velorinePage, gives 0, the same as a download that has not
// moved yet.
double downloadProgress(const std::string& name, std::string* why) {
  // The page writes its error text into this stack buffer, which works because the call blocks
  // until the snippet is done. Its size must match the 256 passed to stringToUTF8, which cuts
  // longer text.
  char problem[256] = "";
  double progress = MAIN_THREAD_EM_ASM_DOUBLE(
      {
        var d = Module.velorinePage ? Module.velorinePage.downloads[UTF8ToString($0)] : null;
        if (!d) return 0;
        if (d.error) {
          stringToUTF8(String(d.error), $1, 256);
          return -1;
        }
        return d.done ? 1 : d.fraction;
      },
      name.c_str(), problem);
  if (progress < 0 && why) *why = problem;
  return progress;
}

int entryArrived(const std::string& name, const std::string& entry, std::string* why) {
  char problem[256] = "";
  const int arrived = MAIN_THREAD_EM_ASM_INT(
      {
        var d = Module.velorinePage ? Module.velorinePage.downloads[UTF8ToString($0)] : null;
        if (!d) return 0;
        if (d.error) {
          stringToUTF8(String(d.error), $2, 256);
          // The error is tested first, so after a failure even an entry that had arrived reports
          // -1. Once the whole file is done, any entry name gives 1, whether or not the archive
          // holds it.
          return -1;
        }
        return d.done || (d.firstEntries && d.firstEntries.has(UTF8ToString($1))) ? 1 : 0;
      },
      name.c_str(), entry.c_str(), problem);
  if (arrived < 0 && why) *why = problem;
  return arrived;
}

bool onPageThread() { return emscripten_is_main_browser_thread(); }

#else

bool inPage() { return false; }
void persistFiles() {}
void offerDownload(const std::string&, const std::string&, const std::string&) {}
double downloadProgress(const std::string&, std::string*) { return 1.0; }
int entryArrived(const std::string&, const std::string&, std::string*) { return 1; }
bool onPageThread() { return false; }
void milestone(const std::string&) {}

#endif

}  // namespace engine::browser
