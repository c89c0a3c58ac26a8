#include "environment_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace qm::environment {

namespace {

// ---------------------------------------------------------------------------------------------
// Small vector and colour arithmetic

TVec3 operator+(const TVec3& a, const TVec3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
TVec3 operator*(const TVec3& a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
double Dot(const TVec3& a, const TVec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
TVec3 Normalized(const TVec3& a) {
  return a * (1.0 / std::sqrt(Dot(a, a)));
}

TRgb operator+(const TRgb& a, const TRgb& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
TRgb operator*(const TRgb& a, double s) {
  return {a.r * s, a.g * s, a.b * s};
}
TRgb operator*(const TRgb& a, const TRgb& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b};
}

double Clamp01(double x) {
  return std::clamp(x, 0.0, 1.0);
}

double Mix(double a, double b, double t) {
  return a + (b - a) * t;
}

TRgb Mix(const TRgb& a, const TRgb& b, double t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)};
}

double SmoothStep(double aEdge0, double aEdge1, double x) {
  const double t = Clamp01((x - aEdge0) / (aEdge1 - aEdge0));
  return t * t * (3.0 - 2.0 * t);
}

// Light added the way a screen print adds it: never past white.
TRgb Screen(const TRgb& aBase, const TRgb& aLight, double aAmount) {
  return {aBase.r + (1.0 - aBase.r) * Clamp01(aLight.r * aAmount),
          aBase.g + (1.0 - aBase.g) * Clamp01(aLight.g * aAmount),
          aBase.b + (1.0 - aBase.b) * Clamp01(aLight.b * aAmount)};
}

// A soft halo around a direction: 1 at its centre, 1/2 at the angle aRadius (radians), falling
// off as 1/angle^2 beyond. aCosine is the cosine of the angle from the centre.
double Halo(double aCosine, double aRadius) {
  return 1.0 / (1.0 + (1.0 - aCosine) * 2.0 / (aRadius * aRadius));
}

// ---------------------------------------------------------------------------------------------
// Hashing and noise

std::uint32_t Hash(std::uint32_t a) {
  a ^= a >> 16;
  a *= 0x7feb352du;
  a ^= a >> 15;
  a *= 0x846ca68bu;
  a ^= a >> 16;
  return a;
}

std::uint32_t Hash(int x, int y, int z, std::uint32_t aSeed) {
  std::uint32_t h = Hash(aSeed ^ 0x9e3779b9u);
  h = Hash(h ^ static_cast<std::uint32_t>(x));
  h = Hash(h ^ static_cast<std::uint32_t>(y));
  return Hash(h ^ static_cast<std::uint32_t>(z));
}

// Uniform in [0, 1).
double Unit(std::uint32_t aHash) {
  return static_cast<double>(aHash) * (1.0 / 4294967296.0);
}

// Gradient noise on the integer lattice, about -1 to 1, zero at the lattice points.
class TGradientNoise {
 public:
  explicit TGradientNoise(std::uint32_t aSeed) {
    std::array<int, 256> order{};
    for (int i = 0; i < 256; ++i) {
      order[static_cast<std::size_t>(i)] = i;
    }
    for (std::uint32_t i = 255; i > 0; --i) {
      const std::uint32_t j = Hash(aSeed + i * 0x632be5abu) % (i + 1);
      std::swap(order[i], order[j]);
    }
    for (std::size_t i = 0; i < 512; ++i) {
      fPermutation[i] = order[i & 255];
    }
  }

  double operator()(double x, double y, double z) const {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double fz = std::floor(z);
    const int ix = static_cast<int>(fx) & 255;
    const int iy = static_cast<int>(fy) & 255;
    const int iz = static_cast<int>(fz) & 255;
    x -= fx;
    y -= fy;
    z -= fz;
    const double u = Fade(x);
    const double v = Fade(y);
    const double w = Fade(z);
    const int a = P(ix) + iy;
    const int aa = P(a) + iz;
    const int ab = P(a + 1) + iz;
    const int b = P(ix + 1) + iy;
    const int ba = P(b) + iz;
    const int bb = P(b + 1) + iz;
    return Mix(
        Mix(Mix(Grad(P(aa), x, y, z), Grad(P(ba), x - 1, y, z), u),
            Mix(Grad(P(ab), x, y - 1, z), Grad(P(bb), x - 1, y - 1, z), u), v),
        Mix(Mix(Grad(P(aa + 1), x, y, z - 1), Grad(P(ba + 1), x - 1, y, z - 1), u),
            Mix(Grad(P(ab + 1), x, y - 1, z - 1), Grad(P(bb + 1), x - 1, y - 1, z - 1), u), v),
        w);
  }

 private:
  static double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

  static double Grad(int aHash, double x, double y, double z) {
    const int h = aHash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
  }

  int P(int i) const { return fPermutation[static_cast<std::size_t>(i)]; }

  std::array<int, 512> fPermutation{};
};

// The angle one pixel of a 1024-pixel face spans at the face's centre.
constexpr double kPixelAngle = 1.5707963267948966 / 1024.0;

// Octaves of noise, each at 2.03 times the frequency and half the amplitude of the one before.
// aFootprint is the distance in noise units that one pixel covers: octaves too fine to show
// fade out instead of flickering into grain.
double Fbm(const TGradientNoise& aNoise, const TVec3& p, int aOctaves, double aFootprint) {
  double sum = 0.0;
  double amplitude = 0.5;
  double frequency = 1.0;
  for (int k = 0; k < aOctaves; ++k) {
    const double weight = 1.0 - SmoothStep(0.2, 0.45, aFootprint * frequency);
    if (weight <= 0.0) {
      break;
    }
    const double shift = 17.31 * k;
    sum += weight * amplitude *
           aNoise(p.x * frequency + shift, p.y * frequency - 0.61 * shift,
                  p.z * frequency + 0.37 * shift);
    amplitude *= 0.5;
    frequency *= 2.03;
  }
  return sum;
}

// ---------------------------------------------------------------------------------------------
// Colour ramps

struct TStop {
  double At;
  TRgb Colour;
};

// Colours at rising positions joined by a monotone cubic per channel: smooth (no kinks that the
// eye would see as lines), never overshooting the colours given.
class TRamp {
 public:
  explicit TRamp(std::vector<TStop> aStops) : fStops(std::move(aStops)) {
    const std::size_t n = fStops.size();
    fSlopes.assign(n, {});
    for (int channel = 0; channel < 3; ++channel) {
      std::vector<double> delta(n - 1);
      for (std::size_t k = 0; k + 1 < n; ++k) {
        delta[k] = (Channel(fStops[k + 1].Colour, channel) - Channel(fStops[k].Colour, channel)) /
                   (fStops[k + 1].At - fStops[k].At);
      }
      std::vector<double> slope(n);
      slope[0] = delta[0];
      slope[n - 1] = delta[n - 2];
      for (std::size_t k = 1; k + 1 < n; ++k) {
        slope[k] = delta[k - 1] * delta[k] <= 0.0 ? 0.0 : (delta[k - 1] + delta[k]) / 2.0;
      }
      for (std::size_t k = 0; k + 1 < n; ++k) {
        if (delta[k] == 0.0) {
          slope[k] = 0.0;
          slope[k + 1] = 0.0;
          continue;
        }
        const double a = slope[k] / delta[k];
        const double b = slope[k + 1] / delta[k];
        const double s = a * a + b * b;
        if (s > 9.0) {
          const double t = 3.0 / std::sqrt(s);
          slope[k] = t * a * delta[k];
          slope[k + 1] = t * b * delta[k];
        }
      }
      for (std::size_t k = 0; k < n; ++k) {
        Channel(fSlopes[k], channel) = slope[k];
      }
    }
  }

  TRgb operator()(double x) const {
    if (x <= fStops.front().At) {
      return fStops.front().Colour;
    }
    if (x >= fStops.back().At) {
      return fStops.back().Colour;
    }
    std::size_t k = 0;
    while (x > fStops[k + 1].At) {
      ++k;
    }
    const double h = fStops[k + 1].At - fStops[k].At;
    const double t = (x - fStops[k].At) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double h00 = 2.0 * t3 - 3.0 * t2 + 1.0;
    const double h10 = t3 - 2.0 * t2 + t;
    const double h01 = -2.0 * t3 + 3.0 * t2;
    const double h11 = t3 - t2;
    return fStops[k].Colour * h00 + fSlopes[k] * (h10 * h) + fStops[k + 1].Colour * h01 +
           fSlopes[k + 1] * (h11 * h);
  }

 private:
  static double Channel(const TRgb& c, int i) { return i == 0 ? c.r : (i == 1 ? c.g : c.b); }
  static double& Channel(TRgb& c, int i) { return i == 0 ? c.r : (i == 1 ? c.g : c.b); }

  std::vector<TStop> fStops;
  std::vector<TRgb> fSlopes;
};

// ---------------------------------------------------------------------------------------------
// Skies

// A point on a flat layer of cloud above the viewer, seen along aDirection: near the horizon
// the layer recedes, so its features crowd together as they would in a real sky. Below the
// horizon the point stays where the horizon put it. aLift sets how fast the layer recedes.
struct TCloudPoint {
  double U;
  double V;
  double Footprint;  // layer units per pixel
};

TCloudPoint CloudLayer(const TVec3& aDirection, double aLift) {
  const double y = std::max(aDirection.y, 0.0) + aLift;
  return {aDirection.x / y, aDirection.z / y, kPixelAngle / (y * y)};
}

// How much of a sea of cloud far below shows its sunlit tops along aDirection, 0 to 1; its
// folds crowd together towards the horizon like those of CloudLayer. aOffset picks the sea.
double CloudSeaTops(const TGradientNoise& aNoise, const TVec3& aDirection, double aOffset) {
  const TCloudPoint p = CloudLayer({aDirection.x, -aDirection.y, aDirection.z}, 0.10);
  const double scale = 0.55;
  const TVec3 at{p.U * scale + aOffset, 1.7, p.V * scale};
  return SmoothStep(-0.25, 0.35, Fbm(aNoise, at, 6, p.Footprint * scale));
}

// How much aDirection turns towards aTarget's compass bearing: the cosine of the angle between
// the bearings near the horizon, going smoothly to 0 straight up and straight down (where every
// bearing meets, so that no seam or point gathers there).
double Facing(const TVec3& aDirection, const TVec3& aTarget) {
  const double b = std::sqrt(aTarget.x * aTarget.x + aTarget.z * aTarget.z);
  return (aDirection.x * aTarget.x + aDirection.z * aTarget.z) / b;
}

// The calm default: a soft blue that pales to a hazy horizon, light clouds above, a soft sea of
// cloud below, a faint warmth where a low sun would be.
TRgb SerenitySky(const TVec3& d) {
  static const TRamp sky({{-1.00, {0.60, 0.67, 0.75}},
                          {-0.35, {0.68, 0.74, 0.81}},
                          {-0.10, {0.80, 0.84, 0.88}},
                          {0.00, {0.87, 0.89, 0.91}},
                          {0.10, {0.77, 0.85, 0.93}},
                          {0.28, {0.63, 0.77, 0.91}},
                          {0.60, {0.50, 0.68, 0.88}},
                          {1.00, {0.43, 0.62, 0.86}}});
  static const TGradientNoise noise(0x5e7e41u);
  static const TVec3 sun = Normalized({-0.55, 0.20, -0.80});
  const TRgb haze{0.93, 0.93, 0.91};
  const TRgb warm{1.00, 0.90, 0.74};

  const double e = d.y;
  TRgb c = sky(e);
  // Slow, wide changes of brightness, so that no stretch of sky is perfectly flat.
  const double drift = Fbm(noise, d * 1.7 + TVec3{3.1, 7.7, 1.3}, 3, kPixelAngle * 1.7);
  c = c * (1.0 + 0.035 * drift);
  c = Mix(c, haze, 0.3 / (1.0 + (e / 0.12) * (e / 0.12)));

  const double toSun = Dot(d, sun);

  // Far below, a soft sea of cloud that melts into the haze towards the horizon.
  const double below = SmoothStep(0.01, 0.25, -e);
  if (below > 0.0) {
    const double tops = CloudSeaTops(noise, d, 40.0);
    const TRgb sea = Mix(TRgb{0.66, 0.73, 0.82}, TRgb{0.92, 0.93, 0.95}, tops);
    c = Mix(c, sea, 0.65 * below);
  }

  c = Screen(c, warm, 0.20 * Halo(toSun, 0.9) + 0.16 * Halo(toSun, 0.22));

  const double fade = SmoothStep(0.015, 0.25, e);
  if (fade > 0.0) {
    const TCloudPoint p = CloudLayer(d, 0.12);
    const double scale = 0.75;
    const TVec3 at{p.U * scale, 0.43, p.V * scale};
    const double large = Fbm(noise, at * 0.35 + TVec3{11.5, 2.2, -4.1}, 2, p.Footprint * 0.26);
    const TVec3 warp{Fbm(noise, at * 0.9 + TVec3{-5.3, 9.1, 0.0}, 2, p.Footprint * 0.7), 0.0,
                     Fbm(noise, at * 0.9 + TVec3{8.4, -3.7, 0.0}, 2, p.Footprint * 0.7)};
    const double n = Fbm(noise, at + warp * 0.6, 7, p.Footprint * scale) + 0.25 * large;
    const double cover = SmoothStep(0.05, 0.36, n);
    if (cover > 0.0) {
      const double thickness = SmoothStep(0.18, 0.55, n);
      TRgb cloud = Mix(TRgb{0.99, 0.99, 0.98}, TRgb{0.80, 0.84, 0.90}, 0.6 * thickness);
      cloud = Screen(cloud, warm, 0.35 * Halo(toSun, 0.35));
      c = Mix(c, cloud, 0.85 * cover * fade);
    }
  }
  return c;
}

// Dusk: a warm band of sunset along the horizon under a rose and violet sky, a few soft streaks
// of cloud lit from below, a dim sea of cloud under the horizon.
TRgb DuskSky(const TVec3& d) {
  static const TRamp sunward({{-1.00, {0.17, 0.13, 0.21}},
                              {-0.30, {0.26, 0.19, 0.28}},
                              {-0.05, {0.58, 0.41, 0.43}},
                              {0.00, {0.96, 0.66, 0.44}},
                              {0.05, {0.97, 0.74, 0.52}},
                              {0.15, {0.88, 0.63, 0.56}},
                              {0.32, {0.62, 0.46, 0.58}},
                              {0.58, {0.38, 0.31, 0.52}},
                              {1.00, {0.20, 0.19, 0.39}}});
  static const TRamp away({{-1.00, {0.15, 0.12, 0.20}},
                           {-0.30, {0.22, 0.17, 0.27}},
                           {-0.05, {0.47, 0.34, 0.41}},
                           {0.00, {0.74, 0.52, 0.52}},
                           {0.06, {0.72, 0.53, 0.57}},
                           {0.18, {0.56, 0.43, 0.57}},
                           {0.36, {0.40, 0.33, 0.53}},
                           {0.62, {0.28, 0.25, 0.47}},
                           {1.00, {0.20, 0.19, 0.39}}});
  static const TGradientNoise noise(0xd05cu);
  static const TVec3 sun = Normalized({-0.45, 0.03, -0.89});
  const TRgb gold{1.00, 0.82, 0.52};

  const double e = d.y;
  // How much this direction faces the sun across the sky: 0 opposite to 1 towards it, less so
  // high up, where all bearings meet.
  const double facing = Facing(d, sun);
  const double towards = SmoothStep(-0.9, 1.0, facing) * (1.0 - 0.75 * SmoothStep(0.3, 0.95, e));
  TRgb c = Mix(away(e), sunward(e), towards);

  const double drift = Fbm(noise, d * 1.7 + TVec3{3.1, 7.7, 1.3}, 3, kPixelAngle * 1.7);
  c = c * (1.0 + 0.03 * drift);

  const TRgb haze = Mix(TRgb{0.78, 0.58, 0.58}, TRgb{0.98, 0.76, 0.56}, towards);
  c = Mix(c, haze, 0.35 / (1.0 + (e / 0.06) * (e / 0.06)));

  // A dim sea of cloud below, its tops catching the last light on the side of the sun.
  const double below = SmoothStep(0.01, 0.25, -e);
  if (below > 0.0) {
    const double tops = CloudSeaTops(noise, d, -25.0);
    const TRgb light =
        Mix(TRgb{0.46, 0.36, 0.46}, TRgb{0.84, 0.60, 0.54}, SmoothStep(-0.2, 1.0, facing));
    const TRgb sea = Mix(TRgb{0.30, 0.23, 0.33}, light, 0.15 + 0.85 * tops);
    c = Mix(c, sea, 0.5 * below);
  }

  const double toSun = Dot(d, sun);
  const double low = 1.0 - SmoothStep(0.0, 0.5, std::abs(e));
  c = Screen(c, gold, (0.30 * Halo(toSun, 0.55) + 0.40 * Halo(toSun, 0.12)) * low);
  c = Screen(c, TRgb{1.0, 0.92, 0.75}, 0.45 * Halo(toSun, 0.035));

  const double fade = SmoothStep(0.012, 0.09, e) * (1.0 - SmoothStep(0.30, 0.62, e));
  if (fade > 0.0) {
    const TCloudPoint p = CloudLayer(d, 0.10);
    // Streaks drawn out along one direction across the sky, at an angle to the faces.
    const double along = 0.866 * p.U + 0.5 * p.V;
    const double across = -0.5 * p.U + 0.866 * p.V;
    const TVec3 at{along * 0.4, 0.57, across * 1.3};
    const double footprint = p.Footprint * 1.3;
    const double wave = Fbm(noise, TVec3{along * 0.6, 2.9, across * 0.6}, 2, p.Footprint * 0.6);
    const double n = Fbm(noise, at + TVec3{0.0, 0.0, 0.5 * wave}, 6, footprint);
    const double cover = SmoothStep(0.02, 0.40, n);
    if (cover > 0.0) {
      // Lit from below where they face the sun, elsewhere only a little darker than the sky.
      const double lit = Clamp01(0.8 * Halo(toSun, 0.6) + 0.35 * towards);
      const TRgb cloud = Mix(c * TRgb{0.86, 0.84, 0.92}, TRgb{1.00, 0.74, 0.58}, lit);
      c = Mix(c, cloud, 0.65 * cover * fade);
    }
  }
  return c;
}

// One star per cell of a lattice near the unit sphere, for the cells the hash picks. Each
// star is a small soft spot; aCells sets how close the lattice is.
TRgb Stars(const TVec3& d, double aCells, double aChance, std::uint32_t aSeed) {
  const double gx = d.x * aCells;
  const double gy = d.y * aCells;
  const double gz = d.z * aCells;
  const int cx = static_cast<int>(std::floor(gx));
  const int cy = static_cast<int>(std::floor(gy));
  const int cz = static_cast<int>(std::floor(gz));
  TRgb light{};
  for (int dz = -1; dz <= 1; ++dz) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = cx + dx;
        const int y = cy + dy;
        const int z = cz + dz;
        const std::uint32_t h = Hash(x, y, z, aSeed);
        if (Unit(h) >= aChance) {
          continue;
        }
        const TVec3 q{(x + Unit(Hash(h + 1u))) / aCells, (y + Unit(Hash(h + 2u))) / aCells,
                      (z + Unit(Hash(h + 3u))) / aCells};
        const double length = std::sqrt(Dot(q, q));
        // Only points in a thin shell count, so each direction sees at most a few cells.
        if (std::abs(length - 1.0) >= 0.5 / aCells) {
          continue;
        }
        const TVec3 star = q * (1.0 / length);
        const TVec3 offset{d.x - star.x, d.y - star.y, d.z - star.z};
        const double distance2 = Dot(offset, offset) / (kPixelAngle * kPixelAngle);
        if (distance2 >= 9.0) {
          continue;
        }
        // Most stars faint, a few brighter.
        const double u = Unit(Hash(h + 4u));
        const double brightness = 0.10 + 0.45 * u * u * u * u + 0.08 * u;
        const double radius2 = 1.2 + 1.3 * u;
        const double core = 1.0 - distance2 / (radius2 * 2.0);
        const double spot = core > 0.0 ? core * core : 0.0;
        const double tint = Unit(Hash(h + 5u));
        const TRgb colour = Mix(TRgb{0.80, 0.87, 1.00}, TRgb{1.00, 0.94, 0.84}, tint);
        light = light + colour * (brightness * spot);
      }
    }
  }
  return light;
}

// Night: deep blue, lighter at the horizon, a few faint stars and the soft glow of a moon above
// a dark sea of cloud.
TRgb NightSky(const TVec3& d) {
  static const TRamp sky({{-1.00, {0.022, 0.030, 0.065}},
                          {-0.25, {0.045, 0.060, 0.110}},
                          {-0.04, {0.095, 0.125, 0.215}},
                          {0.00, {0.125, 0.160, 0.260}},
                          {0.08, {0.090, 0.125, 0.225}},
                          {0.30, {0.055, 0.085, 0.180}},
                          {0.65, {0.036, 0.060, 0.145}},
                          {1.00, {0.028, 0.048, 0.125}}});
  static const TGradientNoise noise(0x419e7u);
  static const TVec3 moon = Normalized({0.25, 0.42, -0.87});
  const TRgb moonlight{0.74, 0.82, 0.96};

  const double e = d.y;
  TRgb c = sky(e);
  const double drift = Fbm(noise, d * 1.7 + TVec3{3.1, 7.7, 1.3}, 3, kPixelAngle * 1.7);
  c = c * (1.0 + 0.06 * drift);
  c = Mix(c, TRgb{0.13, 0.165, 0.26}, 0.35 / (1.0 + (e / 0.06) * (e / 0.06)));

  // A sea of cloud below, dark but for its tops on the side of the moon.
  const double below = SmoothStep(0.01, 0.25, -e);
  if (below > 0.0) {
    const double tops = CloudSeaTops(noise, d, 63.0);
    const TRgb light =
        Mix(TRgb{0.07, 0.09, 0.15}, TRgb{0.20, 0.24, 0.34}, SmoothStep(0.0, 1.0, Facing(d, moon)));
    const TRgb sea = Mix(TRgb{0.025, 0.032, 0.065}, light, tops);
    c = Mix(c, sea, 0.7 * below);
  }

  const double toMoon = Dot(d, moon);
  const double halo = 0.30 * Halo(toMoon, 0.07) + 0.10 * Halo(toMoon, 0.40);
  c = Screen(c, moonlight, halo);

  // Faint veils of cloud that the moon lights from behind.
  double veil = 0.0;
  const double fade = SmoothStep(0.02, 0.2, e) * (1.0 - SmoothStep(0.55, 0.9, e));
  if (fade > 0.0) {
    const TCloudPoint p = CloudLayer(d, 0.15);
    const double along = 0.6 * p.U - 0.8 * p.V;
    const double across = 0.8 * p.U + 0.6 * p.V;
    const TVec3 at{along * 0.35, 1.31, across * 0.9};
    veil = SmoothStep(0.02, 0.40, Fbm(noise, at, 6, p.Footprint * 0.9)) * fade;
    const TRgb lit = Mix(c + TRgb{0.025, 0.03, 0.045}, TRgb{0.55, 0.60, 0.72}, Halo(toMoon, 0.25));
    c = Mix(c, lit, 0.55 * veil);
  }

  // The moon itself: a pale disc with a soft rim, no crisp edge.
  const double chord2 = 2.0 * (1.0 - toMoon);
  const double radius = 0.021;
  const double disc = 1.0 - SmoothStep(radius * radius * 0.35, radius * radius * 1.5, chord2);
  c = Mix(c, TRgb{0.90, 0.92, 0.90}, 0.82 * disc);

  const double starFade =
      SmoothStep(0.03, 0.30, e) * (1.0 - 0.9 * veil) * (1.0 - SmoothStep(0.80, 0.97, toMoon));
  if (starFade > 0.0) {
    c = Screen(c, Stars(d, 56.0, 0.035, 0x57a25u), starFade);
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// Backgrounds

struct TWall {
  TRgb Base;
  double Relief;     // depth of the plaster's surface
  double Mottle;     // slow changes of the plaster's colour
  double Grain;      // fine grain in the colour
  double LightFall;  // how much darker the sides are than the lit middle
};

// Smooth plaster: a faint, uneven surface lit from the upper left, over a colour that drifts
// in broad patches, under a soft light that is brightest a little above the middle and falls
// off towards the corners.
TRgb Wall(const TWall& aWall, const TGradientNoise& aNoise, double x, double y) {
  // The surface: three layers of bumps, each weighted by its slope rather than its height, so
  // that the fine ones do not drown the broad ones.
  const double step = 2.0 / 1024.0;
  const auto height = [&aNoise](double u, double v) {
    return aNoise(u * 3.1 + 0.5, 0.31, v * 3.1) / 3.1 * 1.0 +
           aNoise(u * 8.3, 4.17, v * 8.3 + 0.5) / 8.3 * 0.8 +
           aNoise(u * 23.0 + 0.5, 7.73, v * 23.0) / 23.0 * 0.45;
  };
  const double h = height(x, y);
  const double hx = (height(x + step, y) - h) / step;
  const double hy = (height(x, y + step) - h) / step;
  const double shade = 1.0 + aWall.Relief * (0.6 * hx - 0.8 * hy);

  const double mottle = Fbm(aNoise, TVec3{x * 1.3 + 20.0, 9.9, y * 1.3}, 4, 0.0) +
                        0.35 * Fbm(aNoise, TVec3{x * 6.0, 11.3, y * 6.0 + 20.0}, 3, 0.0);
  const double grain = aNoise(x * 300.0 + 0.5, 13.37, y * 300.0 + 0.5);
  const double albedo = 1.0 + aWall.Mottle * mottle + aWall.Grain * grain;

  const double dy = y - 0.2;
  const double r2 = x * x + y * y;
  const double light =
      1.0 - aWall.LightFall * (0.7 * x * x + 0.5 * dy * dy) - 0.12 * aWall.LightFall * r2 * r2;
  return aWall.Base * (albedo * shade * light);
}

TRgb GreyWall(double x, double y) {
  static const TGradientNoise noise(0x9a3u);
  static const TWall wall{{0.66, 0.655, 0.64}, 0.006, 0.050, 0.012, 0.17};
  return Wall(wall, noise, x, y);
}

TRgb BlueWall(double x, double y) {
  static const TGradientNoise noise(0xb1eu);
  static const TWall wall{{0.50, 0.58, 0.66}, 0.005, 0.055, 0.010, 0.18};
  return Wall(wall, noise, x, y);
}

// Warm, heavy paper: the cloudy look of its pulp, a fine grain, a gentle fall of light.
TRgb WarmPaper(double x, double y) {
  static const TGradientNoise noise(0x9a9e4u);
  const TRgb base{0.91, 0.86, 0.77};
  const double cloud = Fbm(noise, TVec3{x * 1.8, 0.7, y * 1.8}, 4, 0.0);
  const double pulp = Fbm(noise, TVec3{x * 9.0 + 0.5, 3.3, y * 9.0}, 3, 0.0);
  const double fine = noise(x * 320.0 + 0.5, 5.5, y * 320.0 + 0.5);
  const double albedo = 1.0 + 0.035 * cloud + 0.018 * pulp + 0.010 * fine;
  const double dx = x + 0.2;
  const double dy = y - 0.25;
  const double light = 1.0 - 0.07 * (dx * dx + dy * dy) - 0.025 * (x * x + y * y) * (x * x + y * y);
  const TRgb c = base * (albedo * light);
  // The edges turn a little warmer as well as darker.
  return Mix(c, c * TRgb{1.0, 0.96, 0.88}, 0.3 * SmoothStep(0.5, 2.0, x * x + y * y));
}

// Sand: a warm gradient, lightest in a soft band across the middle, with fine grain.
TRgb SandGradient(double x, double y) {
  static const TGradientNoise noise(0x5a4du);
  const TRgb edge{0.74, 0.62, 0.48};
  const TRgb middle{0.93, 0.86, 0.74};
  const double band = 1.0 / (1.0 + (y + 0.05) * (y + 0.05) * 2.2);
  const double glow = 1.0 / (1.0 + (x * x * 0.5 + (y + 0.05) * (y + 0.05)) * 1.4);
  TRgb c = Mix(edge, middle, 0.75 * band + 0.25 * glow);
  // The top a touch lighter and cooler than the bottom, as under a bright sky.
  c = Mix(c, c * TRgb{1.02, 1.01, 1.03}, SmoothStep(-1.0, 1.0, y));
  const double grain = noise(x * 300.0 + 0.5, 8.8, y * 300.0 + 0.5);
  return c * (1.0 + 0.008 * grain);
}

// ---------------------------------------------------------------------------------------------
// Pixels

// A faint, soft colour grain, different in each channel, about aLevels 8-bit levels strong, one
// noise cell per unit of aAt. Unlike the per-pixel dither it is coarse enough to
// survive JPEG compression, so slow colour gradients do not break into blocks of flat colour.
TRgb ColourGrain(const TVec3& aAt, double aLevels) {
  static const TGradientNoise noise(0x62a1u);
  const double scale = aLevels / 255.0 * 2.0;
  return {scale * noise(aAt.x + 0.5, aAt.y + 0.5, aAt.z + 0.5),
          scale * noise(aAt.x + 31.5, aAt.y - 17.5, aAt.z + 5.5),
          scale * noise(aAt.x - 11.5, aAt.y + 41.5, aAt.z - 23.5)};
}

// Triangular dither of one quantisation step, different in each channel.
double Dither(int aColumn, int aRow, int aChannel, std::uint32_t aSeed) {
  const std::uint32_t h = Hash(aColumn, aRow, aChannel, aSeed);
  return Unit(h) - Unit(Hash(h ^ 0x5bd1e995u));
}

// The colour grain's size (noise cells per unit of direction or of the background's x and y:
// about 13 pixels a cell) and strength.
constexpr double kGrainScale = 40.0;
constexpr double kGrainLevels = 1.5;

unsigned char Quantised(double aValue, double aDither) {
  const double level = std::floor(Clamp01(aValue) * 255.0 + aDither + 0.5);
  return static_cast<unsigned char>(std::clamp(level, 0.0, 255.0));
}

template <class TColourAt>
TPixels Render(int aSize, std::uint32_t aSeed, const TColourAt& aColourAt) {
  TPixels pixels;
  pixels.Width = aSize;
  pixels.Height = aSize;
  pixels.Bytes.resize(static_cast<std::size_t>(aSize) * static_cast<std::size_t>(aSize) * 3);
  std::size_t at = 0;
  for (int row = 0; row < aSize; ++row) {
    for (int column = 0; column < aSize; ++column) {
      const TRgb c = aColourAt(column, row);
      pixels.Bytes[at++] = Quantised(c.r, Dither(column, row, 0, aSeed));
      pixels.Bytes[at++] = Quantised(c.g, Dither(column, row, 1, aSeed));
      pixels.Bytes[at++] = Quantised(c.b, Dither(column, row, 2, aSeed));
    }
  }
  return pixels;
}

}  // namespace

const std::vector<TCubeFace>& CubeFaces() {
  static const std::vector<TCubeFace> faces{
      {"left", {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {"right", {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {"top", {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    {"bottom", {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {"front", {0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {"back", {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}};
  return faces;
}

TVec3 FaceDirection(const TCubeFace& aFace, int aColumn, int aRow, int aSize) {
  const double s = 2.0 * (aColumn + 0.5) / aSize - 1.0;
  const double t = 1.0 - 2.0 * (aRow + 0.5) / aSize;
  return Normalized(aFace.Forward + aFace.Right * s + aFace.Up * t);
}

std::vector<TSkyBox> SkyBoxes() {
  return {{"Serenity", SerenitySky}, {"Dusk", DuskSky}, {"Night", NightSky}};
}

std::vector<TBackground> Backgrounds() {
  return {{"Wall_Grey", GreyWall},
          {"Wall_Blue", BlueWall},
          {"Paper_Warm", WarmPaper},
          {"Gradient_Sand", SandGradient}};
}

TPixels RenderSkyFace(const TSkyBox& aSky, const TCubeFace& aFace, int aSize, unsigned aSeed) {
  return Render(aSize, aSeed, [&](int aColumn, int aRow) {
    const TVec3 d = FaceDirection(aFace, aColumn, aRow, aSize);
    return aSky.Colour(d) + ColourGrain(d * kGrainScale, kGrainLevels);
  });
}

TPixels RenderBackground(const TBackground& aBackground, int aSize, unsigned aSeed) {
  return Render(aSize, aSeed, [&](int aColumn, int aRow) {
    const double x = 2.0 * (aColumn + 0.5) / aSize - 1.0;
    const double y = 1.0 - 2.0 * (aRow + 0.5) / aSize;
    return aBackground.Colour(x, y) +
           ColourGrain({x * kGrainScale, 0.0, y * kGrainScale}, kGrainLevels);
  });
}

}  // namespace qm::environment
