#pragma once

namespace qm::render {

// The frame rate drawn in the lower left corner of the picture, as screensaver hacks show it:
// the frames per second and the time a frame takes to make, in two lines of a bold built-in
// font, white on a half-transparent dark block so it reads over any background. The font
// grows with the picture's height by whole pixels (its capitals about a fortieth of it: 11
// pixels at 480, 22 at 1080), as far as the block fits into the picture.
//
// FrameDone counts the frames of a running window and renews the text about once a second;
// Show sets it from numbers measured elsewhere. Neither allocates, nor does Draw.
class TFrameRateOverlay {
 public:
  // The longest text the overlay keeps.
  static constexpr int kMaxText = 48;

  TFrameRateOverlay() { Show(0, 0); }

  // A frame has been shown at aNow (seconds of a steady clock); making it took aBusySeconds
  // (the time without the pause after it). Every second or more the text shows the frames of
  // that time and the average time they took.
  void FrameDone(double aNow, double aBusySeconds);
  // The text from a frame rate and a frame's time.
  void Show(double aFramesPerSecond, double aFrameSeconds);
  // "FPS: 49.8\nFrame: 3.2 ms".
  const char* Text() const { return fText; }

  // Draws the text over the picture in the current OpenGL context, whose drawing area is
  // aWidth x aHeight pixels from (aLeft, aBottom) of its buffer. The context's state is left
  // as it was.
  void Draw(int aWidth, int aHeight, int aLeft = 0, int aBottom = 0) const;

 private:
  char fText[kMaxText] = {};
  // The frames since fSince and the time they took.
  int fFrames = 0;
  double fBusy = 0;
  double fSince = 0;
  bool fCounting = false;
};

}  // namespace qm::render
