// The real window on SDL2: created hidden from a design, its display painted on demand, its size kept.
#pragma once

#include <memory>
#include <string>

#include "forms/program.h"
#include "forms/sdl/display_geometry.h"
#include "forms/sdl/size_keeper.h"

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

  // What the display shows from the next paint on: a texture drawn at its own size from
  // the inner area's top-left corner, or, with null, nothing but the display's ground.
  void Display(SDL_Texture* texture, int width, int height);
  void Invalidate() { dirty_ = true; }
  // Draws and presents the display if what it shows changed or the window was exposed.
  // False, with SDL's reason, when the renderer refused a step of the drawing.
  bool PaintIfNeeded(std::string& error);
  // Something outside changed the window's size or state: KeepSize looks at it, and the
  // display is drawn again from the window's top-left corner at whatever size it has.
  void SizeChanged() {
    sizeChanged_ = true;
    dirty_ = true;
  }
  // Once a pump has read all its events, if the size changed: asks for the design's size
  // back unless the window manager holds the window where it is (see SizeKeeper). Once a
  // pump, not at each event: a window manager configures the window and sets its state
  // property in two steps, and the first alone would pass for a size set from outside.
  void KeepSize();
  void Show();

  const DisplayGeometry& Geometry() const { return geometry_; }
  SDL_Window* Handle() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  std::uint32_t Id() const;
  // Whether presents wait for the display's refresh. Only a display that really has one
  // is waited for; elsewhere a present goes at once and the busy count alone paces.
  bool SyncsToDisplay() const { return syncsToDisplay_; }

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const DisplayGeometry& geometry, bool syncs)
      : window_(window),
        renderer_(renderer),
        geometry_(geometry),
        syncsToDisplay_(syncs),
        sizeKeeper_(geometry.clientWidth, geometry.clientHeight) {}
  bool Paint();
  // The window's size, and the states a window manager holds it in, as they are now.
  SizeKeeper::State CurrentState();
  void AskForDesignSize(bool maximized);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  DisplayGeometry geometry_;
  bool syncsToDisplay_;
  SizeKeeper sizeKeeper_;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool dirty_ = true;
  bool sizeChanged_ = false;
};

}  // namespace forms::sdl
