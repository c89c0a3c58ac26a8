#include "scenegraph/pipe.h"

#include <gtest/gtest.h>

namespace qm::scenegraph {
namespace {

TEST(Pipe, TheSplineRunsThroughEveryNodeInDivisionsPerSpan) {
  TGLPipe pipe;
  pipe.SplineMode = TLineSplineMode::lsmCubicSpline;
  pipe.Division = 3;
  const std::vector<TVector3f> nodes = {
      {0, 0, 0}, {0.05f, 0.06f, 0}, {0.1f, 0.08f, 0}, {0.15f, 0.06f, 0}, {0.2f, 0, 0.01f}};
  for (const TVector3f& node : nodes) {
    pipe.AddNode(node);
  }
  std::vector<TVector3f> points;
  pipe.CentreLine(points);
  ASSERT_EQ(points.size(), 13u);
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_NEAR(Length(points[i * 3] - nodes[i]), 0.0f, 1e-6f) << i;
  }
  // Between the nodes the arch is smooth: above the chord of the rising span.
  EXPECT_GT(points[1].y, 0.02f);
  EXPECT_LT(points[7].y, 0.08f + 1e-6f);
  EXPECT_GT(points[7].y, 0.06f);

  // A collinear set of nodes gives a straight line, and the caller's buffer is reused.
  for (int i = 0; i < pipe.NodeCount(); ++i) {
    pipe.SetNode(i, {0, -0.07f * static_cast<float>(i), 0});
  }
  const TVector3f* buffer = points.data();
  pipe.CentreLine(points);
  EXPECT_EQ(points.data(), buffer);
  for (size_t k = 0; k < points.size(); ++k) {
    EXPECT_NEAR(points[k].x, 0.0f, 1e-7f);
    EXPECT_NEAR(points[k].y, -0.07f * static_cast<float>(k) / 3, 1e-6f);
  }
}

TEST(Pipe, StraightModeAndShortPipesGiveTheNodes) {
  TGLPipe pipe;
  pipe.AddNode({0, 0, 0});
  pipe.AddNode({1, 0, 0});
  pipe.AddNode({1, 1, 0});
  std::vector<TVector3f> points;
  pipe.CentreLine(points);
  EXPECT_EQ(points, pipe.Nodes());

  TGLPipe two;
  two.SplineMode = TLineSplineMode::lsmCubicSpline;
  two.AddNode({0, 0, 0});
  two.AddNode({0, 1, 0});
  two.CentreLine(points);
  EXPECT_EQ(points, two.Nodes());
}

}  // namespace
}  // namespace qm::scenegraph
