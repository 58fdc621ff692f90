// Turns SDL events into the window's events, a small portable record the runtime dispatches.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL_events.h>

#include "forms/sdl/display_geometry.h"

namespace forms::sdl {

struct FormInput {
  enum class Kind {
    Activate,   // the window became active for the first time
    Click,      // on the display
    DblClick,   // the second click of a double-click on the display
    KeyPress,   // one character code
    MouseMove,  // over the display, or anywhere while a button is held
    Repaint,    // the window was exposed
    Reupload,   // the renderer lost its textures
    Close,      // a close request from outside the window
  };
  Kind kind = Kind::Repaint;
  std::int16_t code = 0;    // KeyPress: the character code
  std::int16_t button = 0;  // MouseMove: 1 left, 2 right, 4 middle, added up
  std::int16_t shift = 0;   // MouseMove: 1 shift, 2 control, 4 alt, added up
  float x = 0;              // MouseMove: in the display's scale
  float y = 0;
};

// Keeps the little state that events need between them: whether the window has been
// active yet, and whether the left button went down on the display.
class InputTranslator {
 public:
  explicit InputTranslator(const DisplayGeometry& geometry) : geometry_(geometry) {}

  // Appends what `event` means for the window. `keymod` is the modifier state at the
  // time (SDL_Keymod bits), for pointer movements, which do not carry it.
  void Translate(const SDL_Event& event, std::uint16_t keymod, std::vector<FormInput>& out);

 private:
  void TranslateText(const char* utf8, std::vector<FormInput>& out) const;

  DisplayGeometry geometry_;
  bool activated_ = false;
  bool leftDownOnDisplay_ = false;
};

}  // namespace forms::sdl
