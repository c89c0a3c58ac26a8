/* Stands in for the X server's DPMS extension, which neither Xvfb nor Xorg's dummy driver
 * offers: loaded with LD_PRELOAD in front of libXext, it answers that the extension is there
 * and DPMS enabled, at the power level written in the file that QM_DPMS_LEVEL_FILE names ("on",
 * "standby", "suspend" or "off"; a missing file is "on"). The file is read at every question,
 * so a test turns the monitors off and on by writing it. */
#include <X11/Xlib.h>
#include <X11/Xmd.h>
#include <X11/extensions/dpms.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

Bool DPMSQueryExtension(Display* aDisplay, int* aEvents, int* aErrors) {
  (void)aDisplay;
  *aEvents = 0;
  *aErrors = 0;
  return True;
}

Bool DPMSCapable(Display* aDisplay) {
  (void)aDisplay;
  return True;
}

Status DPMSInfo(Display* aDisplay, CARD16* aLevel, BOOL* aEnabled) {
  (void)aDisplay;
  char text[16] = "on";
  const char* path = getenv("QM_DPMS_LEVEL_FILE");
  FILE* file = path != NULL ? fopen(path, "r") : NULL;
  if (file != NULL) {
    if (fscanf(file, "%15s", text) != 1) {
      strcpy(text, "on");
    }
    fclose(file);
  }
  *aEnabled = True;
  *aLevel = strcmp(text, "off") == 0       ? DPMSModeOff
            : strcmp(text, "suspend") == 0 ? DPMSModeSuspend
            : strcmp(text, "standby") == 0 ? DPMSModeStandby
                                           : DPMSModeOn;
  return 1;
}
