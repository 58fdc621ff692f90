// The real window on SDL2: its frame and buttons, the display's edge, and pictures uploaded once.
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

// Takes away, through the window manager, every title bar function the design does not
// allow. SDL only knows "resizable" and "bordered".
void ApplyFrameHints(SDL_Window* window, const WindowDefinition& design) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return;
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
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) ? window : nullptr;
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
  // In step with the display's refresh where there is one, so no frame is shown torn.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // After the renderer, which may have made the window anew for its own drawing.
  ApplyFrameHints(window, design);
  SetIcon(window, icon);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, geometry));
}

SdlWindow::~SdlWindow() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

std::uint32_t SdlWindow::Id() const { return SDL_GetWindowID(window_); }

SDL_Texture* SdlWindow::MakeTexture(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<std::size_t>(picture.width) *
                                static_cast<std::size_t>(picture.height) * 3) {
    // SDL checks its format against the Windows C runtime, which has no %zu.
    SDL_SetError("picture of %d x %d with %s bytes", picture.width, picture.height,
                 std::to_string(picture.rgb.size()).c_str());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24,
                                           SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  if (texture == nullptr) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, picture.rgb.data(), picture.width * 3) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

bool SdlWindow::Upload(const PictureRef& picture) {
  if (!picture) return true;
  if (textures_.contains(picture.get())) return true;
  SDL_Texture* texture = MakeTexture(*picture);
  if (texture == nullptr) return false;
  textures_.emplace(picture.get(), Entry{picture, texture});
  return true;
}

void SdlWindow::Reupload() {
  for (auto& [key, entry] : textures_) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = MakeTexture(*entry.picture);
  }
  shownTexture_ = shown_ != nullptr ? textures_.at(shown_).texture : nullptr;
  dirty_ = true;
}

bool SdlWindow::SetPicture(const PictureRef& picture) {
  if (picture.get() == shown_) return true;
  if (!Upload(picture)) return false;
  shown_ = picture.get();
  shownTexture_ = picture ? textures_.at(shown_).texture : nullptr;
  dirty_ = true;
  return true;
}

void SdlWindow::Paint() {
  SDL_SetRenderDrawColor(renderer_, kButtonFace.r, kButtonFace.g, kButtonFace.b, 255);
  SDL_RenderClear(renderer_);
  for (const EdgeBand& band : EdgeBands(geometry_)) {
    const SDL_Rect r{band.rect.x, band.rect.y, band.rect.w, band.rect.h};
    SDL_SetRenderDrawColor(renderer_, band.colour.r, band.colour.g, band.colour.b, 255);
    SDL_RenderFillRect(renderer_, &r);
  }
  if (shownTexture_ != nullptr) {
    // At the picture's own size from the inner area's top-left corner; the display's
    // edge is drawn first and the picture stays inside it.
    const SDL_Rect clip{geometry_.innerVisible.x, geometry_.innerVisible.y,
                        geometry_.innerVisible.w, geometry_.innerVisible.h};
    const SDL_Rect dst{geometry_.inner.x, geometry_.inner.y, shown_->width, shown_->height};
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_RenderCopy(renderer_, shownTexture_, nullptr, &dst);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  SDL_RenderPresent(renderer_);
}

void SdlWindow::PaintIfNeeded() {
  if (!dirty_) return;
  dirty_ = false;
  Paint();
}

void SdlWindow::Show() {
  SDL_ShowWindow(window_);
  dirty_ = true;
}

}  // namespace forms::sdl
