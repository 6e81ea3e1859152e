// bench-libs: engine
// Scene description files: reading and building a scene of 500 objects, written out or as 25
// instances of one panel file with values of their own, and cloning a template of 20 objects 100
// times (references resolved again in every clone), bare or with values set on each copy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/modules/EngineModules.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Label.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// A game component as the battle's would be: values, two references, an action.
class Gauge : public Cloneable<Gauge> {
 public:
  // The default; the files written below set it to 2.5.
  float speed = 1.0f;
  int hits = 0;
  Ref<Label> label;
  Ref<Object> owner;
  // Ties the names used in the scene files to this instance's members. The action captures this,
  // so it counts hits on the very object that declared it; the button in element() calls it by the
  // name Hit.
  void declare(Fields& f) override {
    f.value("speed", speed);
    f.ref("label", label);
    f.ref("owner", owner);
    f.action("Hit", [this] { ++hits; });
  }
};

// One UI element with a label child: two objects.
nlohmann::json element(int i) {
  // Rows are 40 high and placed 40 apart, so element 8 sits at -320. The label reference names the
  // child created at the end of this same element. The empty stretch list is written as an
  // explicit array because bare braces would become null in this JSON library.
  return {{"name", "item" + std::to_string(i)},
          {"position", {0, -40 * i}},
          {"components",
           {{{"type", "RectTransform"}, {"anchor", {0.5, 1}}, {"sizeDelta", {300, 40}}},
            {{"type", "Image"}, {"color", "#ffffffcc"}},
            {{"type", "Button"}, {"onClick", {{{"call", "Hit"}}}}},
            {{"type", "Gauge"}, {"speed", 2.5}, {"label", "@caption"}, {"owner", "@.."}}}},
          {"children",
           {{{"name", "caption"},
             {"components",
              {{{"type", "RectTransform"}, {"stretch", nlohmann::json::array()}},
               {{"type", "Label"}, {"text", "row " + std::to_string(i)}, {"fontSize", 30}, {"alignment", "MiddleLeft"}}}}}}}};
}

struct Folder {
  fs::path dir = fs::temp_directory_path() / ("velorine-bench-scene-" + std::to_string(::getpid()));
  Folder() {
    fs::create_directories(dir);
    // 500 objects under a canvas: 25 panels, each itself, 9 elements of two objects and a spacer.
    nlohmann::json panels = nlohmann::json::array();
    for (int p = 0; p < 25; ++p) {
      nlohmann::json children = nlohmann::json::array();
      for (int i = 0; i < 9; ++i) children.push_back(element(i));
      children.push_back({{"name", "spacer"}, {"components", {{{"type", "RectTransform"}}}}});
      panels.push_back({{"name", "panel" + std::to_string(p)},
                        {"components", {{{"type", "RectTransform"}, {"stretch", nlohmann::json::array()}}}},
                        {"children", children}});
    }
    nlohmann::json scene = {{"objects",
                             {{{"name", "Canvas"},
                               {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                               {"children", panels}}}}};
    std::ofstream(dir / "big.json") << scene.dump(1);
    // The same 501 objects as 25 instances of one panel, each setting values of its own.
    std::ofstream(dir / "panel.json") << nlohmann::json{{"object", panels[0]}}.dump(1);
    nlohmann::json instances = nlohmann::json::array();
    for (int p = 0; p < 25; ++p)
      instances.push_back({{"include", "panel"},
                           {"name", "panel" + std::to_string(p)},
                           {"set",
                            {{"item0/Gauge.speed", 3.5},
                             {"item4/caption/Label.text", "row of panel " + std::to_string(p)},
                             {"item8/Image.color", "#ff0000ff"},
                             {"item2", {{"active", p % 2 == 0}}},
                             {"item5/Gauge.owner", "@~"}}}});
    std::ofstream(dir / "instances.json")
        << nlohmann::json{{"objects",
                           {{{"name", "Canvas"},
                             {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                             {"children", instances}}}}}
               .dump(1);
    // A template of 20 objects: a root and 9 elements of two objects, plus one.
    nlohmann::json kids = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) kids.push_back(element(i));
    kids.push_back({{"name", "extra"}});
    std::ofstream(dir / "cell.json") << nlohmann::json{{"object", {{"name", "cell"},
                                                                   {"components", {{{"type", "RectTransform"}}}},
                                                                   {"children", kids}}}}
                                            .dump(1);
  }
  ~Folder() { fs::remove_all(dir); }
};

// Counts the object itself and everything below it, so a childless object gives 1.
int countObjects(const Object& o) {
  int n = 1;
  for (const auto& c : o.children()) n += countObjects(*c);
  return n;
}

void loadScene(benchmark::State& state, const char* file) {
  Folder folder;
  EngineConfig config;
  config.resourceDir = folder.dir;
  EngineWithModules eng(config);
  auto& library = eng.service<SceneLibrary>();
  library.components().add<Gauge>("Gauge");
  int objects = 0;
  for (auto _ : state) {
    // Dropping the caches makes every round read and parse the file again.
    library.setFolder(folder.dir);
    Scene scene(eng, "bench", -1, false);
    auto made = library.load(scene, file);
    objects = countObjects(*made.front());
    benchmark::DoNotOptimize(made);
  }
  state.counters["objects"] = objects;
}

void BM_LoadScene500Objects(benchmark::State& state) { loadScene(state, "big"); }
BENCHMARK(BM_LoadScene500Objects)->Unit(benchmark::kMillisecond);

void BM_LoadScene500ObjectsAsInstances(benchmark::State& state) { loadScene(state, "instances"); }
BENCHMARK(BM_LoadScene500ObjectsAsInstances)->Unit(benchmark::kMillisecond);

// A list filled in code, 100 copies a round: bare clones, or each copy with its own caption, a
// speed, a colour, a hidden element and a reference, read in before the copy wakes; the set is
// checked against the template for each copy, or once for all of them.
enum class Values { None, EachChecked, CheckedOnce };

void cloneTemplate(benchmark::State& state, Values mode) {
  Folder folder;
  EngineConfig config;
  config.resourceDir = folder.dir;
  EngineWithModules eng(config);
  auto& library = eng.service<SceneLibrary>();
  library.setFolder(folder.dir);
  library.components().add<Gauge>("Gauge");
  Scene& scene = eng.scenes().activateEmptyScene("bench");
  Object& tpl = library.loadTemplate("cell");
  Object& holder = scene.createObject("holder");
  auto values = [](int i) {
    return nlohmann::json{{"item0/caption/Label.text", "cell " + std::to_string(i)},
                          {"item1/Gauge.speed", 1.5 * i},
                          {"item2/Image.color", "#80ff80ff"},
                          {"extra", {{"active", false}}},
                          {"item3/Gauge.owner", "@~/extra"}};
  };
  const InstanceSet once = library.instanceSet(tpl, values(7));
  state.counters["templateObjects"] = countObjects(tpl);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      Object& copy = mode == Values::None          ? eng.instantiate(tpl, &holder)
                     : mode == Values::CheckedOnce ? library.instantiate(tpl, &holder, once)
                                                   : library.instantiate(tpl, &holder, values(i));
      benchmark::DoNotOptimize(&copy);
    }
    state.PauseTiming();
    for (const auto& c : holder.children()) eng.destroy(c.get());
    eng.step(1.0 / 60);
    state.ResumeTiming();
  }
}

void BM_CloneTemplate20Objects100Times(benchmark::State& state) { cloneTemplate(state, Values::None); }
BENCHMARK(BM_CloneTemplate20Objects100Times)->Unit(benchmark::kMillisecond);

void BM_CloneTemplate20ObjectsWithValues100Times(benchmark::State& state) { cloneTemplate(state, Values::EachChecked); }
BENCHMARK(BM_CloneTemplate20ObjectsWithValues100Times)->Unit(benchmark::kMillisecond);

void BM_CloneTemplate20ObjectsWithOneCheckedSet100Times(benchmark::State& state) {
  cloneTemplate(state, Values::CheckedOnce);
}
BENCHMARK(BM_CloneTemplate20ObjectsWithOneCheckedSet100Times)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
