#include "render/frame_rate_overlay.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace qm::render {

namespace {

constexpr int kGlyphWidth = 7;
constexpr int kGlyphHeight = 11;
// Font pixels between two characters and between two lines, around the text inside its block,
// and between the block and the picture's edges.
constexpr int kCharGap = 2;
constexpr int kLineGap = 4;
constexpr int kPadding = 4;
constexpr int kMargin = 4;
// The height of the picture that one font pixel per screen pixel suits: the text's capitals
// take about a fortieth of the picture's height, rounded to whole screen pixels per font pixel.
constexpr int kHeightPerScale = 440;
// The block's darkening of what lies behind it.
constexpr float kBlockOpacity = 0.6f;

// A character of the font, its rows from the top: '#' a font pixel, anything else none.
struct TGlyph {
  char c;
  const char* rows[kGlyphHeight];
};

// What the text needs: digits and the letters of "FPS" and "Frame ms". Strokes two pixels
// wide, so that the text stays readable over any background.
constexpr TGlyph kFont[] = {
    {'0',
     {".#####.", "##...##", "##...##", "##..###", "##.####", "####.##", "###..##", "##...##",
      "##...##", "##...##", ".#####."}},
    {'1',
     {"...##..", "..###..", ".####..", "...##..", "...##..", "...##..", "...##..", "...##..",
      "...##..", "...##..", ".######"}},
    {'2',
     {".#####.", "##...##", ".....##", ".....##", "....##.", "...##..", "..##...", ".##....",
      "##.....", "##.....", "#######"}},
    {'3',
     {".#####.", "##...##", ".....##", ".....##", "..####.", ".....##", ".....##", ".....##",
      ".....##", "##...##", ".#####."}},
    {'4',
     {"....##.", "...###.", "..####.", ".##.##.", "##..##.", "##..##.", "#######", "....##.",
      "....##.", "....##.", "....##."}},
    {'5',
     {"#######", "##.....", "##.....", "##.....", "######.", ".....##", ".....##", ".....##",
      ".....##", "##...##", ".#####."}},
    {'6',
     {"..####.", ".##....", "##.....", "##.....", "######.", "##...##", "##...##", "##...##",
      "##...##", "##...##", ".#####."}},
    {'7',
     {"#######", ".....##", ".....##", "....##.", "....##.", "...##..", "...##..", "..##...",
      "..##...", "..##...", "..##..."}},
    {'8',
     {".#####.", "##...##", "##...##", "##...##", ".#####.", "##...##", "##...##", "##...##",
      "##...##", "##...##", ".#####."}},
    {'9',
     {".#####.", "##...##", "##...##", "##...##", "##...##", ".######", ".....##", ".....##",
      ".....##", "....##.", ".####.."}},
    {'.',
     {".......", ".......", ".......", ".......", ".......", ".......", ".......", ".......",
      ".......", "..##...", "..##..."}},
    {':',
     {".......", ".......", ".......", "..##...", "..##...", ".......", ".......", ".......",
      ".......", "..##...", "..##..."}},
    {'F',
     {"#######", "##.....", "##.....", "##.....", "######.", "##.....", "##.....", "##.....",
      "##.....", "##.....", "##....."}},
    {'P',
     {"######.", "##...##", "##...##", "##...##", "######.", "##.....", "##.....", "##.....",
      "##.....", "##.....", "##....."}},
    {'S',
     {".#####.", "##...##", "##.....", "##.....", ".#####.", ".....##", ".....##", ".....##",
      ".....##", "##...##", ".#####."}},
    {'a',
     {".......", ".......", ".......", ".#####.", ".....##", ".....##", ".######", "##...##",
      "##...##", "##..###", ".###.##"}},
    {'e',
     {".......", ".......", ".......", ".#####.", "##...##", "##...##", "#######", "##.....",
      "##.....", "##...##", ".#####."}},
    {'m',
     {".......", ".......", ".......", "###.##.", "##.#.##", "##.#.##", "##.#.##", "##.#.##",
      "##.#.##", "##.#.##", "##.#.##"}},
    {'r',
     {".......", ".......", ".......", "##.###.", "###..##", "##.....", "##.....", "##.....",
      "##.....", "##.....", "##....."}},
    {'s',
     {".......", ".......", ".......", ".#####.", "##...##", "##.....", ".#####.", ".....##",
      ".....##", "##...##", ".#####."}},
};

// The glyph of c; null for a blank or a character the font lacks.
const TGlyph* GlyphOf(char c) {
  for (const TGlyph& glyph : kFont) {
    if (glyph.c == c) {
      return &glyph;
    }
  }
  return nullptr;
}

// The text's lines and the characters of its longest line.
void Measure(const char* aText, int& aLines, int& aColumns) {
  aLines = 1;
  aColumns = 0;
  int column = 0;
  for (const char* c = aText; *c != '\0'; ++c) {
    if (*c == '\n') {
      ++aLines;
      column = 0;
    } else {
      aColumns = std::max(aColumns, ++column);
    }
  }
}

// The text's pixels as squares of aScale screen pixels, the first line's upper left font
// pixel at (aLeft, aTop), in window coordinates (y up).
void DrawPixels(const char* aText, int aLeft, int aTop, int aScale) {
  int x = aLeft;
  int top = aTop;
  glBegin(GL_QUADS);
  for (const char* c = aText; *c != '\0'; ++c) {
    if (*c == '\n') {
      x = aLeft;
      top -= (kGlyphHeight + kLineGap) * aScale;
      continue;
    }
    if (const TGlyph* glyph = GlyphOf(*c)) {
      for (int row = 0; row < kGlyphHeight; ++row) {
        const int y = top - (row + 1) * aScale;
        for (int column = 0; column < kGlyphWidth; ++column) {
          if (glyph->rows[row][column] == '#') {
            const int left = x + column * aScale;
            glVertex2i(left, y);
            glVertex2i(left + aScale, y);
            glVertex2i(left + aScale, y + aScale);
            glVertex2i(left, y + aScale);
          }
        }
      }
    }
    x += (kGlyphWidth + kCharGap) * aScale;
  }
  glEnd();
}

}  // namespace

void TFrameRateOverlay::FrameDone(double aNow, double aBusySeconds) {
  if (!fCounting) {
    // The first frame starts the count; its own time lies before it.
    fCounting = true;
    fSince = aNow;
    return;
  }
  ++fFrames;
  fBusy += aBusySeconds;
  const double elapsed = aNow - fSince;
  if (elapsed >= 1.0) {
    Show(fFrames / elapsed, fBusy / fFrames);
    fFrames = 0;
    fBusy = 0;
    fSince = aNow;
  }
}

void TFrameRateOverlay::Show(double aFramesPerSecond, double aFrameSeconds) {
  std::snprintf(fText, sizeof fText, "FPS: %.1f\nFrame: %.1f ms", aFramesPerSecond,
                aFrameSeconds * 1000.0);
}

void TFrameRateOverlay::Draw(int aWidth, int aHeight, int aLeft, int aBottom) const {
  if (aWidth <= 0 || aHeight <= 0) {
    return;
  }
  int lines = 0;
  int columns = 0;
  Measure(fText, lines, columns);
  const int blockWidth = 2 * kPadding + columns * (kGlyphWidth + kCharGap) - kCharGap;
  const int blockHeight = 2 * kPadding + lines * (kGlyphHeight + kLineGap) - kLineGap;
  // Whole screen pixels per font pixel, as the picture's height asks, as far as the block fits
  // into the picture; at least one.
  const int fitting = std::min((aWidth - kMargin) / (blockWidth + kMargin),
                               (aHeight - kMargin) / (blockHeight + kMargin));
  const int scale =
      std::max(1, std::min((aHeight + kHeightPerScale / 2) / kHeightPerScale, fitting));
  const int left = kMargin * scale;
  const int bottom = kMargin * scale;

  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT |
               GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
  glViewport(aLeft, aBottom, aWidth, aHeight);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, aWidth, 0, aHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_FOG);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_SCISSOR_TEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // A dark block that lets the picture show through (its colours only: the picture stays
  // opaque), then the text on it.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  glColor4f(0.0f, 0.0f, 0.0f, kBlockOpacity);
  glRecti(left, bottom, left + blockWidth * scale, bottom + blockHeight * scale);
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  DrawPixels(fText, left + kPadding * scale, bottom + (blockHeight - kPadding) * scale, scale);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();
}

}  // namespace qm::render
