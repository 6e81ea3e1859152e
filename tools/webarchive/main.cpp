// webarchive: writes the browser build's copy of the asset archive in two pieces and their
// description (see ArchiveParts.h):
//   webarchive --archive newbundle --scenes data/scenes --scene intro --out DIR
// makes DIR/newbundle.first (the first screen's entries, then the directory), DIR/newbundle.rest
// (everything between) and DIR/newbundle.json. The pictures of the first screen are the ones the
// game itself starts decoding when the archive opens (engine::picturesShownBy).
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "ArchiveParts.h"
#include "engine/scene/ScenePictures.h"

namespace fs = std::filesystem;

namespace {

webarchive::Bytes readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  return webarchive::Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeWhole(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  // Written beside and renamed, so that a page being served never sees half a file.
  const fs::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error(part.string() + ": cannot be written");
  }
  fs::rename(part, path);
}

// The archive's entry, read with libzip (which also proves the new layout a consistent zip).
std::string entryText(zip_t* archive, const char* name) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(archive, name, 0, &st) != 0) throw std::runtime_error(std::string(name) + ": missing");
  zip_file_t* file = zip_fopen(archive, name, 0);
  if (!file) throw std::runtime_error(std::string(name) + ": cannot be opened");
  std::string text(st.size, '\0');
  const zip_int64_t got = zip_fread(file, text.data(), text.size());
  zip_fclose(file);
  if (got != static_cast<zip_int64_t>(text.size())) throw std::runtime_error(std::string(name) + ": cannot be read");
  return text;
}

zip_t* openInMemory(const webarchive::Bytes& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    if (source) zip_source_free(source);
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw std::runtime_error("not a consistent zip archive (" + why + ")");
  }
  zip_error_fini(&error);
  return archive;
}

int usage() {
  std::cerr << "usage: webarchive --archive FILE --scenes DIR --scene NAME --out DIR\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path archivePath, scenes, out;
  std::string scene;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--archive") archivePath = argv[++i];
    else if (arg == "--scenes") scenes = argv[++i];
    else if (arg == "--scene") scene = argv[++i];
    else if (arg == "--out") out = argv[++i];
    else return usage();
  }
  if (archivePath.empty() || scenes.empty() || scene.empty() || out.empty()) return usage();
  try {
    const webarchive::Bytes original = readWhole(archivePath);
    zip_t* zip = openInMemory(original);
    const nlohmann::json manifest = nlohmann::json::parse(entryText(zip, "manifest.json"));
    zip_discard(zip);

    const auto entries = webarchive::firstEntries(manifest, engine::picturesShownBy(scenes, scene));
    const webarchive::Layout layout = webarchive::moveToFront(original, entries);
    zip_discard(openInMemory(layout.zip));

    const std::string name = archivePath.filename().string();
    fs::create_directories(out);
    webarchive::Bytes first(layout.zip.begin(), layout.zip.begin() + static_cast<std::ptrdiff_t>(layout.firstEnd));
    first.insert(first.end(), layout.zip.begin() + static_cast<std::ptrdiff_t>(layout.directory), layout.zip.end());
    writeWhole(out / (name + ".first"), first.data(), first.size());
    writeWhole(out / (name + ".rest"), layout.zip.data() + layout.firstEnd, layout.directory - layout.firstEnd);
    const std::string text = webarchive::description(name, layout, entries).dump(1) + "\n";
    writeWhole(out / (name + ".json"), reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::cout << "webarchive: " << entries.size() << " entries, " << first.size() << " bytes first, "
              << layout.directory - layout.firstEnd << " bytes after\n";
  } catch (const std::exception& e) {
    std::cerr << "webarchive: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
