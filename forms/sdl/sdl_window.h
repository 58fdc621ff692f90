// The real window on SDL2: created hidden from a design, pictures uploaded once, the display painted on demand.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "forms/forms.h"
#include "forms/program.h"
#include "forms/sdl/display_geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace forms::sdl {

// The window if it is a native window of the running video driver, which a message box
// may be owned by; null for none, or for a window of a driver without native windows.
SDL_Window* NativeWindow(SDL_Window* window);

class SdlWindow {
 public:
  // Needs SDL's video subsystem. Creates the window hidden, with the design's caption,
  // client size, frame and buttons, and the icon. On failure: nullptr and why.
  static std::unique_ptr<SdlWindow> Create(const WindowDefinition& design, const IconImage& icon,
                                           std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Makes the picture's texture, once; later calls for the same picture do nothing.
  bool Upload(const PictureRef& picture);
  // Makes every known picture's texture again, after the renderer lost them.
  void Reupload();
  // The display's picture, by reference; uploads it first if it is new. A picture whose
  // pixels cannot be taken fails and leaves the display as it was.
  bool SetPicture(const PictureRef& picture);
  void Invalidate() { dirty_ = true; }
  // Draws and presents the display if its picture changed or the window was exposed.
  void PaintIfNeeded();
  void Show();

  const DisplayGeometry& Geometry() const { return geometry_; }
  // How many pictures have a texture: each picture is uploaded once, so this stays put
  // while the same pictures are shown again and again.
  std::size_t Textures() const { return textures_.size(); }
  SDL_Window* Handle() const { return window_; }
  std::uint32_t Id() const;

 private:
  struct Entry {
    PictureRef picture;  // keeps the key's object alive, so its address is never reused
    SDL_Texture* texture = nullptr;
  };

  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const DisplayGeometry& geometry)
      : window_(window), renderer_(renderer), geometry_(geometry) {}
  SDL_Texture* MakeTexture(const Picture& picture);
  void Paint();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  DisplayGeometry geometry_;
  std::unordered_map<const Picture*, Entry> textures_;
  const Picture* shown_ = nullptr;
  SDL_Texture* shownTexture_ = nullptr;
  bool dirty_ = true;
};

}  // namespace forms::sdl
