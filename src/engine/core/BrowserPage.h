#pragma once
#include <cstddef>
#include <string>

namespace engine::browser {

// What the game asks of the page it runs in when built for the browser (web/velorine-page.js
// answers). Everywhere else these do nothing and say so: inPage() is false.
bool inPage();

// The data folder is a file system kept in the browser's storage (IndexedDB): after a write it is
// copied there, soon and once for a burst of writes. Any thread may call it.
void persistFiles();

// Hands the bytes to the browser as a file download named name (the share sheet's stand-in).
void offerDownload(const std::string& name, const std::string& bytes, const std::string& mimeType);

// The page's download of a file the game starts before it has all of it (the asset archive, whose
// first part is in place before main): the share of its bytes in place, 0..1 while it runs, 1 once
// the whole file is, below 0 when it failed (why then says why). Any thread.
double downloadProgress(const std::string& name, std::string* why = nullptr);

// Whether that file's entry (a name inside the archive) is in place yet: 1 when it is, 0 while it
// is still coming, -1 when it never will (why then says why). Any thread.
int entryArrived(const std::string& name, const std::string& entry, std::string* why = nullptr);

// The page's own thread, which runs its downloads and events: it must never wait for a download.
bool onPageThread();

// A start-up milestone line ("first frame 812.0 ms"), which the page records against its own clock
// (milliseconds since the page began to load).
void milestone(const std::string& line);

}  // namespace engine::browser
