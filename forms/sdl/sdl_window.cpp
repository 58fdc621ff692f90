// The real window on SDL2: its frame and buttons, the display's edge, its vsync and its size.
#include "forms/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#if defined(FORMS_SDL_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif
#if defined(_WIN32)
#include <windows.h>
#endif

namespace forms::sdl {

namespace {

#if defined(FORMS_SDL_X11)
Atom NetAtom(Display* display, const char* name) { return XInternAtom(display, name, False); }
#endif

// What the video driver knows of the window natively; false for a driver without native windows.
bool WindowManagerInfo(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
}

// Takes away, through the window manager, every title bar function the design does not
// allow. SDL only knows "resizable" and "bordered".
void ApplyFrameHints(SDL_Window* window, const WindowDefinition& design) {
  SDL_SysWMinfo info;
  if (!WindowManagerInfo(window, info)) return;
#if defined(FORMS_SDL_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    const std::array<long, 5> hints = MotifHints(design);
    Display* display = info.info.x11.display;
    const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, info.info.x11.window, atom, atom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints.data()),
                    static_cast<int>(hints.size()));
    // SDL asks for the place it computed; the window manager is to choose it instead.
    XSizeHints* size = XAllocSizeHints();
    long supplied = 0;
    if (size != nullptr && XGetWMNormalHints(display, info.info.x11.window, size, &supplied)) {
      size->flags &= ~(USPosition | PPosition);
      XSetWMNormalHints(display, info.info.x11.window, size);
    }
    if (size != nullptr) XFree(size);
    XFlush(display);
  }
#endif
#if defined(_WIN32)
  if (info.subsystem == SDL_SYSWM_WINDOWS) {
    HWND hwnd = info.info.win.window;
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (!design.controlBox) style &= ~static_cast<LONG_PTR>(WS_SYSMENU);
    if (!design.minButton) style &= ~static_cast<LONG_PTR>(WS_MINIMIZEBOX);
    if (!design.maxButton) style &= ~static_cast<LONG_PTR>(WS_MAXIMIZEBOX);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
#endif
  (void)design;
}

// Asks for presents in step with the display's refresh, and keeps that only where the
// renderer confirms a real one: a swap interval that OpenGL reports back, Direct3D's
// present interval. Where there is none (a virtual or remote display, the software
// renderer) SDL would fake it, sleeping after every present until the next refresh would
// have come, and so pace the loop behind the busy count's back; there it is turned off.
bool KeepOnlyRealVsync(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  bool real = false;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0) {
    const std::string name = info.name != nullptr ? info.name : "";
    if (name.rfind("opengl", 0) == 0) {
      real = SDL_GL_GetSwapInterval() != 0;
    } else {
      real = name.rfind("direct3d", 0) == 0 || name == "metal";
    }
  }
  if (!real) SDL_RenderSetVSync(renderer, 0);
  return real;
}

void SetIcon(SDL_Window* window, const IconImage& icon) {
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.rgba.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4) {
    return;
  }
  // SDL copies the pixels, so the surface may borrow them for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32, icon.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

SDL_Window* NativeWindow(SDL_Window* window) {
  if (window == nullptr) return nullptr;
  SDL_SysWMinfo info;
  return WindowManagerInfo(window, info) ? window : nullptr;
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowDefinition& design, const IconImage& icon,
                                             std::string& error) {
  const DisplayGeometry geometry = MakeGeometry(design);
  if (geometry.clientWidth <= 0 || geometry.clientHeight <= 0) {
    error = "the window's client area is empty";
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (design.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(design.caption.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, geometry.clientWidth,
                                        geometry.clientHeight, flags);
  if (window == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // In step with the display's refresh where it has one, so that no frame is shown torn.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  const bool syncs = KeepOnlyRealVsync(renderer);
  // After the renderer, which may have made the window anew for its own drawing.
  ApplyFrameHints(window, design);
  SetIcon(window, icon);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, geometry, syncs));
}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

std::uint32_t SdlWindow::Id() const { return SDL_GetWindowID(window_); }

void SdlWindow::Display(SDL_Texture* texture, int width, int height) {
  texture_ = texture;
  textureWidth_ = width;
  textureHeight_ = height;
  dirty_ = true;
}

bool SdlWindow::Paint() {
  auto colour = [&](const Rgb& c) { return SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255) == 0; };
  if (!colour(kButtonFace) || SDL_RenderClear(renderer_) != 0) return false;
  for (const EdgeBand& band : EdgeBands(geometry_)) {
    const SDL_Rect r{band.rect.x, band.rect.y, band.rect.w, band.rect.h};
    if (!colour(band.colour) || SDL_RenderFillRect(renderer_, &r) != 0) return false;
  }
  if (texture_ != nullptr) {
    // At the picture's own size from the inner area's top-left corner; the display's
    // edge is drawn first and the picture stays inside it.
    const SDL_Rect clip{geometry_.innerVisible.x, geometry_.innerVisible.y, geometry_.innerVisible.w,
                        geometry_.innerVisible.h};
    const SDL_Rect dst{geometry_.inner.x, geometry_.inner.y, textureWidth_, textureHeight_};
    if (SDL_RenderSetClipRect(renderer_, &clip) != 0 || SDL_RenderCopy(renderer_, texture_, nullptr, &dst) != 0 ||
        SDL_RenderSetClipRect(renderer_, nullptr) != 0) {
      return false;
    }
  }
  SDL_RenderPresent(renderer_);  // SDL 2 gives no result for the present itself
  return true;
}

bool SdlWindow::PaintIfNeeded(std::string& error) {
  if (!dirty_) return true;
  // Nothing is seen of a hidden window, and a present there would only wait.
  if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0) return true;
  dirty_ = false;
  if (Paint()) return true;
  error = SDL_GetError();
  return false;
}

void SdlWindow::KeepSize() {
  if (!sizeChanged_) return;
  sizeChanged_ = false;
  const SizeKeeper::State now = CurrentState();
  if (sizeKeeper_.AskBack(now)) AskForDesignSize(now.maximized);
}

SizeKeeper::State SdlWindow::CurrentState() {
  SizeKeeper::State state;
  SDL_GetWindowSize(window_, &state.width, &state.height);
#if defined(FORMS_SDL_X11)
  // The state as the server holds it now, not SDL's flags: a window manager sets it only
  // after it has configured the window, so its event may come in a pump after the size's,
  // and SDL knows nothing of a fullscreen the window manager made.
  SDL_SysWMinfo info;
  if (WindowManagerInfo(window_, info) && info.subsystem == SDL_SYSWM_X11) {
    ::Display* display = info.info.x11.display;
    const Atom fullscreen = NetAtom(display, "_NET_WM_STATE_FULLSCREEN");
    const Atom vertical = NetAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT");
    const Atom horizontal = NetAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ");
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, info.info.x11.window, NetAtom(display, "_NET_WM_STATE"), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &left, &data) == Success &&
        data != nullptr) {
      // 32-bit items come as longs.
      const auto* atoms = reinterpret_cast<const long*>(data);
      for (unsigned long i = 0; type == XA_ATOM && format == 32 && i < count; ++i) {
        const auto atom = static_cast<Atom>(atoms[i]);
        state.fullscreen = state.fullscreen || atom == fullscreen;
        state.maximized = state.maximized || atom == vertical || atom == horizontal;
      }
      XFree(data);
    }
    return state;
  }
#endif
  const Uint32 flags = SDL_GetWindowFlags(window_);
  state.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  state.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  return state;
}

void SdlWindow::AskForDesignSize(bool maximized) {
#if defined(FORMS_SDL_X11)
  // Asked of the X server directly. SDL's own call takes the window to be the size it asked
  // for even when the window manager keeps another, and its renderer then draws for that
  // size, at the bottom left of the real window; it also waits for the answer. Asked this
  // way, SDL learns the window's size only as the server reports it, so it is always the
  // real one. The maximized state is taken away the same way: SDL's restore goes by its
  // own flag, which may not yet know of the state just read.
  SDL_SysWMinfo info;
  if (WindowManagerInfo(window_, info) && info.subsystem == SDL_SYSWM_X11) {
    ::Display* display = info.info.x11.display;
    if (maximized) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = info.info.x11.window;
      event.xclient.message_type = NetAtom(display, "_NET_WM_STATE");
      event.xclient.format = 32;
      event.xclient.data.l[0] = 0;  // remove
      event.xclient.data.l[1] = static_cast<long>(NetAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT"));
      event.xclient.data.l[2] = static_cast<long>(NetAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ"));
      event.xclient.data.l[3] = 1;  // from an application
      XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                 &event);
    }
    XResizeWindow(display, info.info.x11.window, static_cast<unsigned>(geometry_.clientWidth),
                  static_cast<unsigned>(geometry_.clientHeight));
    XFlush(display);
    return;
  }
#endif
  if (maximized) SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, geometry_.clientWidth, geometry_.clientHeight);
}

void SdlWindow::Show() {
  SDL_ShowWindow(window_);
  dirty_ = true;
}

}  // namespace forms::sdl
