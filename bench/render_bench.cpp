// The cost of drawing a frame of a mobile-like scene on the off-screen context (Mesa's software
// renderer, so the figures are the CPU's), the heap allocations of a frame, and the cost of
// remaking a thread's tube.
//
//   build/linux/bin/render_bench

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "render/egl/offscreen_context.h"
#include "render/pipe_mesh.h"
#include "render/renderer.h"
#include "scenegraph/camera.h"
#include "scenegraph/disk.h"
#include "scenegraph/light_source.h"
#include "scenegraph/pipe.h"
#include "scenegraph/scene.h"
#include "scenegraph/sphere.h"
#include "scenegraph/torus.h"

namespace {

using namespace qm;
using namespace qm::scenegraph;

// A ring of balls on threads, with rings and disks between them, lit by two lights: about
// what the models put on the screen.
struct TBenchScene {
  explicit TBenchScene(int aBalls) {
    for (int i = 0; i < aBalls; ++i) {
      // Spreads the balls evenly round a circle of radius 0.3; six balls stand 60 degrees apart.
      const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(aBalls);
      const TVector3f top{0.3f * std::cos(angle), 0.3f, 0.3f * std::sin(angle)};
      auto& ball = Add<TGLSphere>();
      ball.Radius = 0.015f;
      ball.Slices = 32;
      ball.Stacks = 32;
      ball.SetPosition(top + TVector3f{0, -0.3f, 0});
      ball.Material.FrontProperties.Specular = {1, 0.7f, 0.7f, 1};
      ball.Material.FrontProperties.Shininess = 90;
      auto& thread = Add<TGLPipe>();
      thread.Radius = 0.0005f;
      thread.Slices = 3;
      thread.Division = 3;
      thread.SplineMode = TLineSplineMode::lsmCubicSpline;
      // Nine nodes divide the drop into eight equal parts. The last lies 0.285 below the top, at
      // height 0.015, which is just where the ball of radius 0.015 centred at height 0 has its
      // upper pole.
      for (int k = 0; k < 9; ++k) {
        thread.AddNode(top + TVector3f{0, -0.285f * static_cast<float>(k) / 8, 0});
      }
      threads.push_back(&thread);
      auto& ring = Add<TGLTorus>();
      ring.MajorRadius = 0.003f;
      ring.MinorRadius = 0.0005f;
      ring.Rings = 6;
      ring.Sides = 5;
      ring.SetPosition(top);
      auto& disk = Add<TGLDisk>();
      disk.InnerRadius = 0.04f;
      disk.OuterRadius = 0.046f;
      disk.Slices = 32;
      disk.SetPosition(top + TVector3f{0, -0.15f, 0});
      // Without culling the flat disk is drawn from both sides, whichever one faces the camera.
      disk.Material.FaceCulling = TGLFaceCulling::fcNoCull;
    }
    Add<TGLLightSource>().SetPosition({3, 4, 6});
    Add<TGLLightSource>().SetPosition({-4, -1, 3});
    camera.SetPosition({0, 0, 1.2f});
    camera.SetDirection({0, 0, -1});
  }

  template <class T>
  T& Add() {
    // The scene gets a plain pointer while owned keeps the object alive. The returned reference
    // stays valid when the vector grows, since that moves the pointers and not the objects.
    auto object = std::make_unique<T>();
    T& result = *object;
    scene.Objects().AddChild(object.get());
    owned.push_back(std::move(object));
    return result;
  }

  // Swings the threads a little, as the wind does.
  void Move(int aFrame) {
    for (TGLPipe* thread : threads) {
      // Node 0 is left alone because the thread hangs from it. The shifts add up from frame to
      // frame, but the sine turns about every 63 frames, so a node strays by only about 0.002.
      for (int k = 1; k < thread->NodeCount(); ++k) {
        TVector3f node = thread->Node(k);
        node.x += 0.0001f * std::sin(0.1f * static_cast<float>(aFrame + k));
        thread->SetNode(k, node);
      }
    }
  }

  TGLScene scene;
  TGLCamera camera;
  std::vector<std::unique_ptr<TGLBaseSceneObject>> owned;
  // Plain pointers to pipes that owned holds, kept so that Move can reach the threads directly.
  std::vector<TGLPipe*> threads;
};

void BM_RenderFrame(benchmark::State& aState) {
  const int width = static_cast<int>(aState.range(0));
  // Keeps a 4:3 picture: 640 gives 480 and 1280 gives 960.
  const int height = width * 3 / 4;
  // Declared first so that it is destroyed last, after the renderer that draws in it.
  render::TOffscreenContext context(width, height);
  TBenchScene scene(static_cast<int>(aState.range(1)));
  render::TGLRenderer renderer;
  // One frame is drawn untimed, so that the work and allocations of the first drawing stay out of
  // the figures.
  renderer.Render(scene.scene, scene.camera, width, height, {0.1f, 0.1f, 0.2f, 1});
  glFinish();
  int frame = 0;
  const std::size_t before = bench::AllocationCount();
  for (auto _ : aState) {
    scene.Move(frame++);
    renderer.Render(scene.scene, scene.camera, width, height, {0.1f, 0.1f, 0.2f, 1});
    // Waits until the picture is finished; otherwise the time could cover no more than handing
    // over the commands.
    glFinish();
  }
  // frame went up once per iteration, so it is the number of frames timed.
  aState.counters["allocations/frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frame));
}
// Each pair is the width and the number of balls, read as range(0) and range(1).
BENCHMARK(BM_RenderFrame)
    ->Args({640, 6})
    ->Args({640, 24})
    ->Args({1280, 24})
    ->Unit(benchmark::kMillisecond);

void BM_ThreadTube(benchmark::State& aState) {
  TGLPipe thread;
  thread.Radius = 0.0005f;
  thread.Slices = 3;
  thread.Division = 3;
  thread.SplineMode = TLineSplineMode::lsmCubicSpline;
  for (int k = 0; k < 9; ++k) {
    // The sideways offset grows with the square of k, from 0 to 0.064, so the spline follows a
    // bend and not a straight line.
    thread.AddNode({0.001f * static_cast<float>(k * k), -0.03f * static_cast<float>(k), 0});
  }
  // Kept outside the loop so that later rounds can reuse their storage.
  std::vector<TVector3f> points;
  render::TMesh mesh;
  for (auto _ : aState) {
    thread.CentreLine(points);
    render::BuildPipeMesh(points, thread.Radius, thread.Slices, mesh);
    // Keeps the compiler from dropping a mesh that nothing reads.
    benchmark::DoNotOptimize(mesh.Vertices.data());
  }
}
BENCHMARK(BM_ThreadTube);

}  // namespace

BENCHMARK_MAIN();
