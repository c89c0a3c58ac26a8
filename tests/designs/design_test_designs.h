#pragma once

#include <array>

namespace qm::designs {

struct TTestDesign {
  const char* name;
  const char* text;
};

// Designs that differ where balance is hard: masses far apart on one arm, a deep chain,
// rods and bows, every kind of shape.
inline constexpr std::array<TTestDesign, 3> kTestDesigns = {{
    {"TwoLevels", R"(
[arm.main]
thread = 0.3
width = 0.5
rise = 0.02
left = "sun"
right = "lower"

[arm.lower]
kind = "rod"
thread = 0.15
width = 0.3
mass = 0.001
left = "moon"
right = "sail"

[shape.sun]
shape = "ball"
size = 0.03

[shape.moon]
shape = "disc"
size = 0.04

[shape.sail]
shape = "wing"
size = 0.05
mass = 0.002
)"},
    {"HeavyAgainstLight", R"(
[arm.a]
thread = 0.4
width = 0.6
rise = 0.03
mass = 0.002
left = "lead"
right = "feather"

[shape.lead]
shape = "ball"
size = 0.04
density = 150

[shape.feather]
shape = "leaf"
size = 0.03
mass = 0.0004
)"},
    {"Chain", R"(
[arm.a]
thread = 0.2
width = 0.6
left = "a1"
right = "b"
[arm.b]
thread = 0.1
width = 0.3
kind = "rod"
left = "c"
right = "b1"
[arm.c]
thread = 0.1
width = 0.2
left = "c1"
right = "d"
[arm.d]
thread = 0.08
width = 0.12
rise = 0.01
left = "d1"
right = "d2"
[shape.a1]
shape = "ring"
size = 0.035
[shape.b1]
shape = "ball"
size = 0.025
[shape.c1]
shape = "disc"
size = 0.03
[shape.d1]
shape = "ball"
size = 0.015
[shape.d2]
shape = "leaf"
size = 0.04
)"},
}};

}  // namespace qm::designs
