// Looks at the options window of a running module from outside, the way a screen reader
// would: finds the top-level window of class "TfrmOptions" and prints its caption, client size
// and frame, then one line per child window (all levels) with its class, text, screen rectangle,
// visibility and, for the common controls, their state.
//   dialog_probe [OUTPUT_FILE]
// Lines (UTF-8, fields separated by tabs):
//   window <handle> <caption> <client width> <client height> <left> <top> <frame left> <frame top>
//     <frame right> <frame bottom>
//   focus <handle of the window with the keyboard focus in the window's thread, or 0>
//   child <handle> <parent> <class> <text> <left> <top> <right> <bottom> <visible> <state>
// The state is a list of key=value pairs separated by spaces: sel=, count= and item= (the
// selected entry) for combo and list boxes, items= (all entries, "|" between them), check=
// and type= (the button style) and enabled= for buttons, pos=, min= and max= for track bars,
// and vscroll=1 for any other window that shows a vertical scroll bar.
// Exits with 1 when there is no options window.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& aText) {
  if (aText.empty()) {
    return {};
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, aText.data(), static_cast<int>(aText.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, aText.data(), static_cast<int>(aText.size()), result.data(), size,
                      nullptr, nullptr);
  // Tabs and line breaks would split the line.
  for (char& c : result) {
    if (c == '\t' || c == '\r' || c == '\n') {
      c = ' ';
    }
  }
  return result;
}

std::string WindowText(HWND aWindow) {
  wchar_t text[512] = {};
  GetWindowTextW(aWindow, text, 512);
  return Utf8(text);
}

std::string ClassOf(HWND aWindow) {
  wchar_t name[256] = {};
  GetClassNameW(aWindow, name, 256);
  return Utf8(name);
}

// The text of entry aIndex of a combo box (aMessage CB_GETLBTEXT) or list box (LB_GETTEXT).
std::string EntryText(HWND aWindow, UINT aLengthMessage, UINT aTextMessage, LRESULT aIndex) {
  const LRESULT length = SendMessageW(aWindow, aLengthMessage, static_cast<WPARAM>(aIndex), 0);
  if (aIndex < 0 || length < 0) {
    return {};
  }
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(aWindow, aTextMessage, static_cast<WPARAM>(aIndex),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(wcslen(text.c_str()));
  return Utf8(text);
}

std::string ListState(HWND aWindow, UINT aSelMessage, UINT aCountMessage, UINT aLengthMessage,
                      UINT aTextMessage) {
  const LRESULT selected = SendMessageW(aWindow, aSelMessage, 0, 0);
  const LRESULT count = SendMessageW(aWindow, aCountMessage, 0, 0);
  std::string items;
  for (LRESULT i = 0; i < count && i < 40; ++i) {
    items += (i > 0 ? "|" : "") + EntryText(aWindow, aLengthMessage, aTextMessage, i);
  }
  return "sel=" + std::to_string(selected) + " count=" + std::to_string(count) +
         " item=" + EntryText(aWindow, aLengthMessage, aTextMessage, selected) + " items=" + items;
}

std::string StateOf(HWND aWindow, const std::string& aClass) {
  if (lstrcmpiA(aClass.c_str(), "ComboBox") == 0) {
    return ListState(aWindow, CB_GETCURSEL, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
  }
  if (lstrcmpiA(aClass.c_str(), "ListBox") == 0) {
    return ListState(aWindow, LB_GETCURSEL, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
  }
  if (lstrcmpiA(aClass.c_str(), "Button") == 0) {
    const LONG_PTR style = GetWindowLongPtrW(aWindow, GWL_STYLE);
    const LONG_PTR type = style & BS_TYPEMASK;
    const char* name = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ? "radio"
                       : type == BS_CHECKBOX || type == BS_AUTOCHECKBOX     ? "check"
                       : type == BS_OWNERDRAW                               ? "owner"
                       : type == BS_GROUPBOX                                ? "group"
                                                                            : "push";
    return "type=" + std::string(name) +
           " check=" + std::to_string(SendMessageW(aWindow, BM_GETCHECK, 0, 0)) +
           " enabled=" + (IsWindowEnabled(aWindow) ? "1" : "0");
  }
  if (lstrcmpiA(aClass.c_str(), TRACKBAR_CLASSA) == 0) {
    return "pos=" + std::to_string(SendMessageW(aWindow, TBM_GETPOS, 0, 0)) +
           " min=" + std::to_string(SendMessageW(aWindow, TBM_GETRANGEMIN, 0, 0)) +
           " max=" + std::to_string(SendMessageW(aWindow, TBM_GETRANGEMAX, 0, 0));
  }
  if ((GetWindowLongPtrW(aWindow, GWL_STYLE) & WS_VSCROLL) != 0) {
    return "vscroll=1";
  }
  return {};
}

FILE* output = stdout;

BOOL CALLBACK PrintChild(HWND aWindow, LPARAM) {
  const std::string className = ClassOf(aWindow);
  RECT rect{};
  GetWindowRect(aWindow, &rect);
  std::fprintf(output, "child\t%p\t%p\t%s\t%s\t%ld\t%ld\t%ld\t%ld\t%d\t%s\n",
               static_cast<void*>(aWindow), static_cast<void*>(GetParent(aWindow)),
               className.c_str(), WindowText(aWindow).c_str(), rect.left, rect.top, rect.right,
               rect.bottom, IsWindowVisible(aWindow) ? 1 : 0, StateOf(aWindow, className).c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    output = std::fopen(argv[1], "w");
    if (output == nullptr) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      return 2;
    }
  }
  HWND form = FindWindowW(L"TfrmOptions", nullptr);
  if (form == nullptr) {
    std::fprintf(output, "no options window\n");
    std::fclose(output);
    return 1;
  }
  RECT client{};
  GetClientRect(form, &client);
  POINT origin{0, 0};
  ClientToScreen(form, &origin);
  RECT frame{};
  GetWindowRect(form, &frame);
  std::fprintf(output, "window\t%p\t%s\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\n",
               static_cast<void*>(form), WindowText(form).c_str(), client.right - client.left,
               client.bottom - client.top, origin.x, origin.y, frame.left, frame.top, frame.right,
               frame.bottom);
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  const bool known = GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread) != FALSE;
  std::fprintf(output, "focus\t%p\n", known ? static_cast<void*>(thread.hwndFocus) : nullptr);
  EnumChildWindows(form, PrintChild, 0);
  std::fclose(output);
  return 0;
}
