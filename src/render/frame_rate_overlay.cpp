#include "render/frame_rate_overlay.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace qm::render {

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// Pixels of the font between two characters and two lines.
constexpr int kCharGap = 1;
constexpr int kLineGap = 3;

// A character of the font: seven rows from the top, the leftmost pixel in bit 4.
struct TGlyph {
  char c;
  std::uint8_t rows[kGlyphHeight];
};

// What the text needs: digits and the letters of "FPS" and "Frame ms".
constexpr TGlyph kFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}},
    {'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}},
    {'m', {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}},
    {'r', {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}},
    {'s', {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}},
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

// The text's pixels as squares of aScale screen pixels, the first line's lower left font
// pixel at (aLeft, aTop - kGlyphHeight * aScale), in window coordinates (y up).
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
          if ((glyph->rows[row] >> (kGlyphWidth - 1 - column) & 1) != 0) {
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
  // Larger pictures get larger pixels of the font: 1 up to 599 pixels high, 2 up to 899, ...
  const int scale = std::clamp(aHeight / 300, 1, 8);
  int lines = 1;
  for (const char* c = fText; *c != '\0'; ++c) {
    lines += *c == '\n' ? 1 : 0;
  }
  const int margin = 4 * scale;
  const int top = margin + lines * kGlyphHeight * scale + (lines - 1) * kLineGap * scale;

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
  // The shadow one font pixel to the lower right, then the text.
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  DrawPixels(fText, margin + scale, top - scale, scale);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  DrawPixels(fText, margin, top, scale);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();
}

}  // namespace qm::render
