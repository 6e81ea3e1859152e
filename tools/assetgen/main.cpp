// assetgen: draws and synthesises every picture and sound of Velorine and packs them, with the
// UI font, into the archive "newbundle" that the game loads at start.
//
//   assetgen --out FILE --expected LIST --mob-table CSV [--font TTF] [--license TXT] [--threads N]
//   assetgen --check FILE LIST --mob-table CSV
//   assetgen --contact-sheet FILE DIR

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ArchiveChecker.h"
#include "ArchiveWriter.h"
#include "ArtJobs.h"
#include "AssetSink.h"
#include "ContactSheet.h"
#include "Encoders.h"
#include "UiPainter.h"
#include "ExpectedList.h"
#include "MobTable.h"
#include "JobRunner.h"

namespace {

const char* kUsage =
    "usage: assetgen --out FILE --expected LIST --mob-table CSV [--font TTF] [--license TXT] [--threads N]\n"
    "       assetgen --check FILE LIST --mob-table CSV\n"
    "       assetgen --contact-sheet FILE DIR\n";

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string s = ss.str();
  return {s.begin(), s.end()};
}

int printReport(const CheckReport& r, const std::string& archive) {
  for (const auto& name : r.missing) std::cerr << "assetgen: missing: " << name << "\n";
  for (const auto& p : r.problems) std::cerr << "assetgen: broken: " << p << "\n";
  if (!r.ok()) {
    std::cerr << "assetgen: " << archive << ": " << r.missing.size() << " missing name(s), " << r.problems.size()
              << " problem(s)\n";
    return 1;
  }
  std::cout << "assetgen: " << archive << ": all names present; " << r.spritesDecoded << " sprites and "
            << r.clipsDecoded << " clips decode\n";
  return 0;
}

// The names of the list and the mob pictures that the enemy table calls for.
std::vector<std::string> expectedNames(const std::string& listPath, int bookMobs) {
  std::vector<std::string> names = ExpectedList::load(listPath);
  for (std::string& name : MobTable::pictureNames(bookMobs)) names.push_back(std::move(name));
  return names;
}

int generate(const std::string& out, const std::string& expectedPath, const std::string& mobTable,
             const std::string& font, const std::string& license, unsigned threads) {
  auto started = std::chrono::steady_clock::now();
  // Read the inputs first: a bad list or table or a missing font fails before any drawing.
  const int bookMobs = MobTable::bookMobs(mobTable);
  std::vector<std::string> expected = expectedNames(expectedPath, bookMobs);
  AssetSink sink;
  sink.addFile(ArchiveWriter::kFontEntry, readFile(font), true);
  sink.addFile(ArchiveWriter::kLicenseEntry, readFile(license), true);
  // The window's icon: the pink sword button, a plain PNG the game hands to the window.
  sink.addFile(ArchiveWriter::kIconEntry,
               Encoders::png(UiPainter::roundButton(Color::hex(0xff5ca8), Glyphs::Glyph::Sword, 128).surface()), false);

  JobRunner jobs;
  ArtJobs::mobs(jobs, sink, bookMobs);
  ArtJobs::heroine(jobs, sink);
  ArtJobs::companions(jobs, sink);
  ArtJobs::interface(jobs, sink);
  ArtJobs::scene(jobs, sink);
  ArtJobs::tips(jobs, sink);
  ArtJobs::sounds(jobs, sink);
  jobs.run(threads);
  auto drawn = std::chrono::steady_clock::now();

  // Write next to the target and move it into place only when it checks out, so that a
  // failed run never leaves an archive that looks up to date.
  std::string tmp = out + ".tmp";
  ArchiveWriter::write(tmp, sink);
  CheckReport report = ArchiveChecker::check(tmp, expected);
  if (!report.ok()) {
    std::filesystem::remove(tmp);
    return printReport(report, out);
  }
  std::filesystem::rename(tmp, out);
  auto done = std::chrono::steady_clock::now();
  auto ms = [](auto a, auto b) { return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count(); };
  std::cout << "assetgen: wrote " << out << " (" << sink.sprites().size() << " sprites, " << sink.clips().size()
            << " clips, " << std::filesystem::file_size(out) / 1024 << " KiB) in " << ms(started, done)
            << " ms (drawing " << ms(started, drawn) << " ms on " << jobs.size() << " jobs)\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 5 && args[0] == "--check" && args[3] == "--mob-table") {
      return printReport(ArchiveChecker::check(args[1], expectedNames(args[2], MobTable::bookMobs(args[4]))), args[1]);
    }
    if (args.size() == 3 && args[0] == "--contact-sheet") {
      ContactSheet::write(args[1], args[2]);
      std::cout << "assetgen: wrote " << args[2] << "/art_mobs.png and " << args[2] << "/art_ui.png\n";
      return 0;
    }
    std::string out, expected, mobTable;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string license = "/usr/share/doc/fonts-dejavu-core/copyright";
    unsigned threads = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
      auto value = [&]() -> std::string {
        if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
        return args[++i];
      };
      if (args[i] == "--out") out = value();
      else if (args[i] == "--expected") expected = value();
      else if (args[i] == "--mob-table") mobTable = value();
      else if (args[i] == "--font") font = value();
      else if (args[i] == "--license") license = value();
      else if (args[i] == "--threads") threads = static_cast<unsigned>(std::stoul(value()));
      else throw std::invalid_argument("unknown argument " + args[i]);
    }
    if (out.empty() || expected.empty() || mobTable.empty()) {
      std::cerr << kUsage;
      return 2;
    }
    return generate(out, expected, mobTable, font, license, threads);
  } catch (const std::invalid_argument& e) {
    std::cerr << "assetgen: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "assetgen: " << e.what() << "\n";
    return 1;
  }
}
