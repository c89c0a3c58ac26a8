// The frame of each model at 640x480 and 1280x720, drawn offscreen (EGL, llvmpipe): the time
// of a tick (view, light effects, wind, simulation step) and of drawing the scene, each with
// its heap allocations per frame (the goal is 0 after the first frames). At 1280x720 the
// drawing is measured with smooth edges (the default) and without.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "allocation_counter.h"
#include "physics/ode.h"
#include "render/egl/offscreen_context.h"
#include "render/egl/offscreen_surface.h"
#include "scene/mobile_frame.h"
#include "support/test_mobile_data.h"

namespace {

using namespace qm;

const char* const kModels[] = {"Calvane", "Pellar", "Stellor", "Ondrel"};
const int kSizes[][2] = {{640, 480}, {1280, 720}};

// A frame of one model drawn into an offscreen buffer, run for a simulated second first so
// that the wind blows and every cache is filled.
struct TBenchFrame {
  TBenchFrame(int aModel, int aWidth, int aHeight, bool aSmoothEdges = true)
      : context(aWidth, aHeight),
        frame(
            nullptr, data, [](const Exception&) {}, random) {
    frame.glViewer->SetSurface(std::make_unique<render::TOffscreenSurface>(context));
    frame.SetBounds(0, 0, aWidth, aHeight);
    frame.SetMobileModel(aModel);
    frame.SetSmoothEdges(aSmoothEdges);
    frame.glCadencer.Progress(now);
    for (int i = 0; i < 100; ++i) {
      Tick();
    }
    Draw();
  }
  void Tick() {
    now += 0.01;
    frame.glCadencer.Progress(now);
  }
  void Draw() {
    frame.glViewer->Draw(frame.glScene);
    glFinish();
  }

  qm::testing::TTestMobileData data;
  TRandomGenerator random{99};
  render::TOffscreenContext context;
  scene::TfraMobile frame;
  double now = 0;
};

void Simulation(benchmark::State& aState, int aModel) {
  TBenchFrame bench(aModel, 640, 480);
  const std::size_t before = bench::AllocationCount();
  for (auto _ : aState) {
    bench.Tick();
  }
  aState.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                    static_cast<double>(aState.iterations());
}

void Drawing(benchmark::State& aState, int aModel, int aWidth, int aHeight, bool aSmoothEdges) {
  TBenchFrame bench(aModel, aWidth, aHeight, aSmoothEdges);
  const std::size_t before = bench::AllocationCount();
  for (auto _ : aState) {
    bench.Draw();
  }
  aState.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                    static_cast<double>(aState.iterations());
}

const bool kRegistered = [] {
  physics::LoadODELibrary(QM_BENCH_ODE_LIBRARY);
  for (int model = 0; model < 4; ++model) {
    benchmark::RegisterBenchmark(("Simulation/" + std::string(kModels[model])).c_str(), Simulation,
                                 model)
        ->Unit(benchmark::kMicrosecond);
    for (const auto& size : kSizes) {
      const std::string name = "Drawing/" + std::string(kModels[model]) + "/" +
                               std::to_string(size[0]) + "x" + std::to_string(size[1]);
      benchmark::RegisterBenchmark(name.c_str(), Drawing, model, size[0], size[1], true)
          ->Unit(benchmark::kMicrosecond);
      if (size[0] == 1280) {
        benchmark::RegisterBenchmark((name + "/no-smoothing").c_str(), Drawing, model, size[0],
                                     size[1], false)
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
