// Turns SDL events into the window's events, a small portable record the runtime dispatches.
#pragma once

#include <cstdint>
#include <span>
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
    Reshaped,   // something outside changed the window's size
    Close,      // a close request from outside the window
  };
  Kind kind = Kind::Repaint;
  std::int16_t code = 0;    // KeyPress: the character code
  std::int16_t button = 0;  // MouseMove: 1 left, 2 right, 4 middle, added up
  std::int16_t shift = 0;   // MouseMove: 1 shift, 2 control, 4 alt, added up
  float x = 0;              // MouseMove: in the display's scale
  float y = 0;
};

// The kinds of SDL event that can never mean anything to the window. The runtime has SDL
// drop them at the source, so that a flood of them cannot fill the event queue and
// crowd out the ones that matter, Esc among them.
std::span<const std::uint32_t> UnusedEventKinds();

// Whether an event of a kind that is kept can mean anything to the window: a key press
// only when it types a control character (text comes in events of its own), a mouse
// button only when it is the left one, a window event only when it is one translated
// below. Anything else is kept, SDL's own bookkeeping events among them.
bool Matters(const SDL_Event& event);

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
