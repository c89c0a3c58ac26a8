// The cost of the mobile's simulation step against the bare world step it wraps, for a mobile
// of six balls on six threads, and the heap allocations of one step.
//
//   build/linux/bin/mobile_step_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "mobiles/mobile.h"
#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_data.h"
#include "physics/ode.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/material_library.h"
#include "scenegraph/scene.h"

namespace {

using namespace qm;

class TBenchMobileData : public mobiles::TMobileData {
 public:
  const scenegraph::TGLMaterialLibrary& glMaterialsCalvane() const override { return fLibrary; }
  const scenegraph::TGLMaterialLibrary& glMaterialsPellar() const override { return fLibrary; }
  const scenegraph::TGLMaterialLibrary& glMaterialsStellor() const override { return fLibrary; }
  const scenegraph::TGLMaterialLibrary& glMaterialsOndrel() const override { return fLibrary; }
  std::string GetMobileMeshFileName(const std::string&, const std::string&) const override {
    return {};
  }

 private:
  scenegraph::TGLMaterialLibrary fLibrary;
};

// Six balls, each on its own thread from the fixed point row, with gusts on every ball.
struct TSixBalls {
  TBenchMobileData data;
  scenegraph::TGLScene scene;
  scenegraph::TGLDummyCube root;
  std::unique_ptr<mobiles::TMobile> mobile;

  TSixBalls() {
    physics::LoadODELibrary(QM_BENCH_ODE_LIBRARY);
    scene.Objects().AddChild(&root);
    mobile = std::make_unique<mobiles::TMobile>(&data, &scene, &root);
    for (int i = 0; i < 6; ++i) {
      const float x = 0.1f * static_cast<float>(i);
      auto* ball = mobile->AddPart(std::make_unique<mobiles::TMobileBall>(
          mobile.get(), 0.015f, 0.006f, 1.0f / 3000, nullptr, ""));
      ball->SetPosition(x, -0.3f, 0);
      mobile->BindThread(nullptr, {x, 0, 0}, ball, {x, -0.285f, 0});
      ball->SetWindDirection({1, 0, 0.5f});
      ball->SetWindStrength(5);
      ball->SetWindTime(1e9f);
    }
    for (int i = 0; i < 100; ++i) {
      mobile->StepSimulation(0.01);  // past settling: drag and wind act
    }
  }
};

void BM_StepSimulation(benchmark::State& state) {
  TSixBalls six;
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    six.mobile->StepSimulation(0.01);
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepSimulation);

void BM_BareWorldStep(benchmark::State& state) {
  TSixBalls six;
  for (auto _ : state) {
    physics::dWorldStep(six.mobile->ODEWorld(), 0.01f);
  }
}
BENCHMARK(BM_BareWorldStep);

// Prints what the console reporter prints, then the ratio of the two benchmarks.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& aRuns) override {
    ConsoleReporter::ReportRuns(aRuns);
    for (const Run& run : aRuns) {
      fTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double step = fTimes["BM_StepSimulation"];
    const double bare = fTimes["BM_BareWorldStep"];
    if (bare > 0) {
      std::printf("StepSimulation / dWorldStep = %.3f\n", step / bare);
    }
  }

 private:
  std::map<std::string, double> fTimes;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
