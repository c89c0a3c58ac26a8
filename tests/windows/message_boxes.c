/* Looks at the message boxes on the screen from outside, the way a screen reader would: one
 * line per shown top-level dialog window (class "#32770") of any program.
 *   message_boxes [OUTPUT_FILE]
 * Lines (UTF-8, fields separated by tabs):
 *   box <caption> <icon> <text>
 * The icon is "error" when the box shows the system's error icon, "other" for another icon and
 * "none" without one; the text is the box's message, its line breaks as spaces.
 * Prints nothing when no box is shown. */
#include <windows.h>

#include <stdio.h>

static FILE* output;

/* Wine and Windows give a message box's text and icon these control numbers. */
enum { kTextControl = 0xFFFF, kIconControl = 0x0440 };

static void PrintUtf8(const wchar_t* aText) {
  char text[4096];
  int size = WideCharToMultiByte(CP_UTF8, 0, aText, -1, text, sizeof text, NULL, NULL);
  if (size <= 0) {
    return;
  }
  for (char* c = text; *c != '\0'; ++c) {
    if (*c == '\t' || *c == '\r' || *c == '\n') {
      *c = ' ';
    }
  }
  fputs(text, output);
}

/* The system's error icon is a red disc: most of the pixels that the box shows for it on the
 * screen are red, while the other icons are yellow or blue. (The icon's own bitmap belongs to
 * the box's process and cannot be read from here.) */
static const char* IconKind(HWND aBox) {
  HWND control = GetDlgItem(aBox, kIconControl);
  if (control == NULL || !IsWindowVisible(control) ||
      SendMessageW(control, STM_GETICON, 0, 0) == 0) {
    return "none";
  }
  RECT bounds;
  GetWindowRect(control, &bounds);
  HDC screen = GetDC(NULL);
  int red = 0;
  int all = 0;
  for (int y = bounds.top; y < bounds.bottom; ++y) {
    for (int x = bounds.left; x < bounds.right; ++x) {
      const COLORREF pixel = GetPixel(screen, x, y);
      ++all;
      if (GetRValue(pixel) > 150 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) {
        ++red;
      }
    }
  }
  ReleaseDC(NULL, screen);
  return all > 0 && red * 4 > all ? "error" : "other";
}

static BOOL CALLBACK PrintBox(HWND aWindow, LPARAM aParameter) {
  (void)aParameter;
  wchar_t className[64] = {0};
  GetClassNameW(aWindow, className, 64);
  if (lstrcmpW(className, L"#32770") != 0 || !IsWindowVisible(aWindow)) {
    return TRUE;
  }
  wchar_t caption[512] = {0};
  GetWindowTextW(aWindow, caption, 512);
  wchar_t text[2048] = {0};
  GetDlgItemTextW(aWindow, kTextControl, text, 2048);
  fputs("box\t", output);
  PrintUtf8(caption);
  fprintf(output, "\t%s\t", IconKind(aWindow));
  PrintUtf8(text);
  fputs("\n", output);
  return TRUE;
}

int main(int argc, char** argv) {
  output = stdout;
  if (argc > 1) {
    output = fopen(argv[1], "w");
    if (output == NULL) {
      fprintf(stderr, "cannot write %s\n", argv[1]);
      return 2;
    }
  }
  EnumWindows(PrintBox, 0);
  fclose(output);
  return 0;
}
