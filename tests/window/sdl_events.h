// SDL events as the window's tests make them: keys, text, buttons, movements, window and plain events.
#pragma once

#include <SDL_events.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace forms::sdl::events {

// Value-initialised, so every field but the type starts at zero, and the builders below keep zero
// in whatever they don't set, the window ID among them; the fixture's Push fills that ID in
// afterwards.
inline SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

inline SDL_Event KeyDown(SDL_Keycode sym, std::uint16_t mod = KMOD_NONE) {
  SDL_Event e = Plain(SDL_KEYDOWN);
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

inline SDL_Event Text(const std::string& utf8) {
  SDL_Event e = Plain(SDL_TEXTINPUT);
  // Copies at most one byte fewer than the text field holds, so the zero byte left by Plain always
  // ends the string; with a 32-byte field, a 40-byte string keeps only its first 31 bytes.
  std::memcpy(e.text.text, utf8.data(), std::min(utf8.size(), sizeof(e.text.text) - 1));
  return e;
}

// clicks is SDL's count of quick presses: 1 for a single click, 2 for the second press of a double
// click.
inline SDL_Event Button(Uint32 type, int x, int y, Uint8 clicks, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e = Plain(type);
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = clicks;
  return e;
}

// state is the mask of buttons held during the move; the default 0 means none.
inline SDL_Event Motion(int x, int y, Uint32 state = 0) {
  SDL_Event e = Plain(SDL_MOUSEMOTION);
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

inline SDL_Event WindowEvent(Uint8 event) {
  SDL_Event e = Plain(SDL_WINDOWEVENT);
  e.window.event = event;
  return e;
}

}  // namespace forms::sdl::events
