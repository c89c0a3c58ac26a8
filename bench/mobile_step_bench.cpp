// The cost of the mobile's simulation step against the bare world step it wraps, and the heap
// allocations of one step: for a mobile of six balls on six threads, for each model, and for
// the generated design of the most constraint rows among seeds 1 to 1000.
//
//   build/linux/bin/mobile_step_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "designs/design_generator.h"
#include "designs/designed_mobile.h"
#include "mobiles/mobile.h"
#include "mobiles/mobile_ball.h"
#include "models/mobile_calvane.h"
#include "models/mobile_ondrel.h"
#include "models/mobile_pellar.h"
#include "models/mobile_stellor.h"
#include "physics/ode.h"
#include "scene/wind_generator.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/scene.h"
#include "support/test_mobile_data.h"

namespace {

using namespace qm;

// Six balls, each on its own thread from a row of fixed points.
class TSixBalls : public mobiles::TMobile {
 public:
  TSixBalls(const mobiles::TMobileData* aData, scenegraph::TGLScene* aScene,
            scenegraph::TGLDummyCube* aRoot)
      : TMobile(aData, aScene, aRoot) {
    for (int i = 0; i < 6; ++i) {
      const float x = 0.1f * static_cast<float>(i);
      auto* ball = AddPart(
          std::make_unique<mobiles::TMobileBall>(this, 0.015f, 0.006f, 1.0f / 3000, nullptr, ""));
      ball->SetPosition(x, -0.3f, 0);
      // The thread ends 0.015 above the ball's centre: -0.3 + 0.015 = -0.285, straight below its
      // fixed point.
      BindThread(nullptr, {x, 0, 0}, ball, {x, -0.285f, 0});
    }
  }
};

// The generated design whose world has the most constraint rows among seeds 1 to 1000 (the
// first of them): the costliest step the generator allows.
const designs::TMobileDesign& LargestGeneratedDesign() {
  static const designs::TMobileDesign largest = [] {
    designs::TMobileDesign best = designs::GenerateDesign(1);
    for (std::uint32_t seed = 2; seed <= 1000; ++seed) {
      designs::TMobileDesign design = designs::GenerateDesign(seed);
      if (designs::ConstraintRows(design) > designs::ConstraintRows(best)) {
        best = std::move(design);
      }
    }
    return best;
  }();
  return largest;
}

using TFactory = std::function<std::unique_ptr<mobiles::TMobile>(
    const mobiles::TMobileData*, scenegraph::TGLScene*, scenegraph::TGLDummyCube*)>;

// Hides the concrete type behind one signature, so that different mobiles fit in one map; T needs
// a constructor taking these three pointers.
template <typename T>
TFactory Factory() {
  return [](const mobiles::TMobileData* d, scenegraph::TGLScene* s, scenegraph::TGLDummyCube* r) {
    return std::make_unique<T>(d, s, r);
  };
}

// A mobile in the default or the strongest wind, past its settling phase, so that drag and
// wind act.
struct TBenchScene {
  // Members are destroyed in reverse order, so the mobile goes before the root, scene and data
  // whose addresses it was given. The generator must likewise stay below the random source it is
  // built from.
  testing::TTestMobileData data;
  scenegraph::TGLScene scene;
  scenegraph::TGLDummyCube root;
  std::unique_ptr<mobiles::TMobile> mobile;
  TRandomGenerator random{1};
  scene::TWindGenerator wind{random};

  TBenchScene(const TFactory& aFactory, bool aStrongest) {
    // The library is loaded before the factory builds a mobile that simulates with it.
    physics::LoadODELibrary(QM_BENCH_ODE_LIBRARY);
    scene.Objects().AddChild(&root);
    mobile = aFactory(&data, &scene, &root);
    // The setters take the mobile, so they can only run once it exists. Without them the generator
    // keeps its own default settings.
    if (aStrongest) {
      wind.SetWindStrength(10, *mobile);
      wind.SetWindDuration(10, *mobile);
      wind.SetWindPause(0, *mobile);
      wind.SetWindHomogeneity(100, *mobile);
    }
    // 200 steps of 0.01 simulate two seconds before any timing starts.
    for (int i = 0; i < 200; ++i) {
      Step();
    }
  }
  // One timed step covers making the wind as well as moving the mobile, so the ratio printed at
  // the end includes the wind's cost.
  void Step() {
    wind.GenerateWind(*mobile);
    mobile->StepSimulation(0.01);
  }
};

void StepSimulation(benchmark::State& state, const TFactory& aFactory, bool aStrongest) {
  TBenchScene bench(aFactory, aStrongest);
  // Read after the scene is built and settled, so that only allocations of the timed loop count.
  // 500 allocations in 1000 iterations would show as 0.5 per step.
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    bench.Step();
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}

// Starts from the same settled mobile in the default wind, but the loop advances only its ODE
// world, by the same 0.01 and with no new wind. This is the divisor for both wind cases.
void BareWorldStep(benchmark::State& state, const TFactory& aFactory) {
  TBenchScene bench(aFactory, false);
  for (auto _ : state) {
    physics::dWorldStep(bench.mobile->ODEWorld(), 0.01f);
  }
}

const std::map<std::string, TFactory>& Mobiles() {
  static const std::map<std::string, TFactory> mobiles = {
      {"SixBalls", Factory<TSixBalls>()},
      {"Calvane", Factory<models::TMobileCalvane>()},
      {"Pellar", Factory<models::TMobilePellar>()},
      {"Stellor", Factory<models::TMobileStellor>()},
      {"Ondrel", Factory<models::TMobileOndrel>()},
      {"Generated",
       [](const mobiles::TMobileData* d, scenegraph::TGLScene* s, scenegraph::TGLDummyCube* r) {
         return std::make_unique<designs::TDesignedMobile>(LargestGeneratedDesign(), d, s, r);
       }}};
  return mobiles;
}

// Prints what the console reporter prints, then the ratio of each mobile's step to the bare
// world step.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& aRuns) override {
    ConsoleReporter::ReportRuns(aRuns);
    for (const Run& run : aRuns) {
      // Keyed by the full benchmark name; if a name is reported again, the later time replaces the
      // earlier one.
      fTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Times are in microseconds, the benchmarks' unit.
    for (const auto& [name, factory] : Mobiles()) {
      // The lookup yields 0 for a benchmark that did not run, for instance one filtered out on the
      // command line. The check below then skips the line and also avoids dividing by zero. A step
      // of 30 us over a bare step of 20 us prints 1.50.
      const double bare = fTimes["BareWorldStep/" + name];
      for (const char* wind : {"DefaultWind", "StrongestWind"}) {
        const double step = fTimes["StepSimulation/" + name + "/" + wind];
        if (step > 0 && bare > 0) {
          std::printf("%-8s %-13s StepSimulation %7.1f us, dWorldStep %7.1f us, ratio %.2f\n",
                      name.c_str(), wind, step, bare, step / bare);
        }
      }
    }
  }

 private:
  std::map<std::string, double> fTimes;
};

}  // namespace

int main(int argc, char** argv) {
  // These names must match the ones Finalize puts together, or its lookups find no times.
  // Registration has to come before the run, which selects from what is registered.
  for (const auto& [name, factory] : Mobiles()) {
    benchmark::RegisterBenchmark(("StepSimulation/" + name + "/DefaultWind").c_str(),
                                 StepSimulation, factory, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("StepSimulation/" + name + "/StrongestWind").c_str(),
                                 StepSimulation, factory, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BareWorldStep/" + name).c_str(), BareWorldStep, factory)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
