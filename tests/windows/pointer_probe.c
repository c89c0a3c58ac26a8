/* Tells from outside whether the pointer shows, the way the system knows it for the window in
 * the foreground (the saver, or the box it shows): one line, "shown" or "hidden".
 *   pointer_probe
 * Exit code 1 (and no line) when the system cannot say. */
#include <windows.h>

#include <stdio.h>

int main(void) {
  CURSORINFO info;
  info.cbSize = sizeof info;
  if (!GetCursorInfo(&info)) {
    fprintf(stderr, "GetCursorInfo failed (error %lu)\n", GetLastError());
    return 1;
  }
  puts((info.flags & CURSOR_SHOWING) != 0 ? "shown" : "hidden");
  return 0;
}
