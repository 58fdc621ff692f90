// Looks at a running program's windows from inside Windows: a frame's styles and client size, or a message box answered.
//   window_probe frame CAPTION   prints the styles and client size of the visible window so captioned
//   window_probe answer CAPTION  clicks the first button of the window so captioned
// Waits up to a minute for the window; exits 2 when none shows.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

HWND WaitForWindow(const char* caption) {
  for (int tries = 0; tries < 600; ++tries) {
    HWND window = FindWindowA(nullptr, caption);
    if (window != nullptr && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}

int Frame(HWND window) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const auto has = [style](LONG_PTR bits) { return (style & bits) == bits ? 1 : 0; };
  RECT client{};
  GetClientRect(window, &client);
  std::printf("caption=%d sysmenu=%d minimizebox=%d maximizebox=%d thickframe=%d client=%ldx%ld\n",
              has(WS_CAPTION), has(WS_SYSMENU), has(WS_MINIMIZEBOX), has(WS_MAXIMIZEBOX), has(WS_THICKFRAME),
              client.right - client.left, client.bottom - client.top);
  return 0;
}

BOOL CALLBACK FirstButton(HWND child, LPARAM found) {
  char kind[16] = {};
  GetClassNameA(child, kind, sizeof kind);
  if (_stricmp(kind, "Button") != 0 || !IsWindowVisible(child)) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

int Answer(HWND box) {
  HWND button = nullptr;
  EnumChildWindows(box, FirstButton, reinterpret_cast<LPARAM>(&button));
  if (button == nullptr) {
    std::printf("no button\n");
    return 1;
  }
  char text[64] = {};
  GetWindowTextA(button, text, sizeof text);
  // As a click on it: the button tells its box, which closes.
  PostMessageW(button, BM_CLICK, 0, 0);
  std::printf("answered %s\n", text);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "frame") != 0 && std::strcmp(argv[1], "answer") != 0)) {
    std::fprintf(stderr, "usage: window_probe frame|answer CAPTION\n");
    return 64;
  }
  HWND window = WaitForWindow(argv[2]);
  if (window == nullptr) {
    std::printf("no window\n");
    return 2;
  }
  return std::strcmp(argv[1], "frame") == 0 ? Frame(window) : Answer(window);
}
