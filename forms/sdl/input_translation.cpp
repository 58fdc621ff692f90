// Turns SDL events into the window's events.
#include "forms/sdl/input_translation.h"

#include <cstring>

namespace forms::sdl {

namespace {

FormInput Key(std::int16_t code) {
  FormInput in;
  in.kind = FormInput::Kind::KeyPress;
  in.code = code;
  return in;
}

FormInput Plain(FormInput::Kind kind) {
  FormInput in;
  in.kind = kind;
  return in;
}

std::int16_t ShiftState(std::uint16_t keymod) {
  int shift = 0;
  if (keymod & KMOD_SHIFT) shift |= 1;
  if (keymod & KMOD_CTRL) shift |= 2;
  if (keymod & KMOD_ALT) shift |= 4;
  return static_cast<std::int16_t>(shift);
}

std::int16_t ButtonState(std::uint32_t state) {
  int button = 0;
  if (state & SDL_BUTTON_LMASK) button |= 1;
  if (state & SDL_BUTTON_RMASK) button |= 2;
  if (state & SDL_BUTTON_MMASK) button |= 4;
  return static_cast<std::int16_t>(button);
}

// Keys that type a control character rather than text; SDL sends no text for them.
int ControlCharacter(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE: return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    default: break;
  }
  if ((key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return key.sym - SDLK_a + 1;
  }
  return 0;
}

}  // namespace

std::span<const std::uint32_t> UnusedEventKinds() {
  static constexpr std::uint32_t kinds[] = {
      SDL_KEYUP,          SDL_TEXTEDITING,      SDL_TEXTEDITING_EXT,    SDL_KEYMAPCHANGED,     SDL_MOUSEWHEEL,
      SDL_FINGERDOWN,     SDL_FINGERUP,         SDL_FINGERMOTION,       SDL_MULTIGESTURE,      SDL_DOLLARGESTURE,
      SDL_DOLLARRECORD,   SDL_CLIPBOARDUPDATE,  SDL_DROPFILE,           SDL_DROPTEXT,          SDL_DROPBEGIN,
      SDL_DROPCOMPLETE,   SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED, SDL_SENSORUPDATE,      SDL_DISPLAYEVENT,
      SDL_LOCALECHANGED,  SDL_SYSWMEVENT,       SDL_JOYAXISMOTION,      SDL_JOYBALLMOTION,     SDL_JOYHATMOTION,
      SDL_JOYBUTTONDOWN,  SDL_JOYBUTTONUP,      SDL_JOYDEVICEADDED,     SDL_JOYDEVICEREMOVED,  SDL_JOYBATTERYUPDATED,
      SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLERDEVICEADDED,
      SDL_CONTROLLERDEVICEREMOVED, SDL_CONTROLLERDEVICEREMAPPED, SDL_CONTROLLERTOUCHPADDOWN,
      SDL_CONTROLLERTOUCHPADMOTION, SDL_CONTROLLERTOUCHPADUP, SDL_CONTROLLERSENSORUPDATE,
  };
  return kinds;
}

bool Matters(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return ControlCharacter(event.key.keysym) != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.button == SDL_BUTTON_LEFT;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_CLOSE:
          return true;
        default:
          return false;
      }
    default:
      return true;
  }
}

void InputTranslator::TranslateText(const char* utf8, std::vector<FormInput>& out) const {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  const std::size_t size = strnlen(utf8, sizeof(SDL_TextInputEvent::text));
  std::size_t i = 0;
  while (i < size) {
    const unsigned lead = s[i];
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      ++i;  // a stray continuation or invalid byte stands for no character
      continue;
    }
    bool valid = i + extra < size;
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      valid = (s[i + k] & 0xC0) == 0x80;
      cp = (cp << 6) | (s[i + k] & 0x3Fu);
    }
    if (!valid) {
      ++i;
      continue;
    }
    i += extra + 1;
    // One code per UTF-16 unit, as a character arrives on the platform the program
    // was made for; codes above 0x7FFF come out negative in the 16-bit integer.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out.push_back(Key(static_cast<std::int16_t>(static_cast<std::uint16_t>(0xD800 + (cp >> 10)))));
      out.push_back(Key(static_cast<std::int16_t>(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)))));
    } else if (cp < 0x10000) {
      out.push_back(Key(static_cast<std::int16_t>(static_cast<std::uint16_t>(cp))));
    }
  }
}

void InputTranslator::Translate(const SDL_Event& event, std::uint16_t keymod,
                                std::vector<FormInput>& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.push_back(Plain(FormInput::Kind::Close));
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // Only the first activation counts; focus coming back later raises nothing.
          if (!activated_) {
            activated_ = true;
            out.push_back(Plain(FormInput::Kind::Activate));
          }
          return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          out.push_back(Plain(FormInput::Kind::Repaint));
          return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The design's own size too, which the window keeping its size must see to tell
          // a size set again from outside from one a window manager holds.
        case SDL_WINDOWEVENT_MAXIMIZED:
          out.push_back(Plain(FormInput::Kind::Reshaped));
          return;
        case SDL_WINDOWEVENT_CLOSE:
          out.push_back(Plain(FormInput::Kind::Close));
          return;
        default:
          return;
      }
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      // Direct3D may lose every texture with either; making them again is always safe.
      out.push_back(Plain(FormInput::Kind::Reupload));
      return;
    case SDL_KEYDOWN:
      if (const int code = ControlCharacter(event.key.keysym); code != 0) {
        out.push_back(Key(static_cast<std::int16_t>(code)));
      }
      return;
    case SDL_TEXTINPUT:
      TranslateText(event.text.text, out);
      return;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      leftDownOnDisplay_ = false;
      if (!geometry_.innerVisible.Contains(event.button.x, event.button.y)) return;
      // The second press of a double-click raises DblClick and is no click of its own; a
      // third press starts over as a single click.
      if (event.button.clicks >= 2 && event.button.clicks % 2 == 0) {
        out.push_back(Plain(FormInput::Kind::DblClick));
      } else {
        leftDownOnDisplay_ = true;
      }
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      if (leftDownOnDisplay_ && geometry_.innerVisible.Contains(event.button.x, event.button.y)) {
        out.push_back(Plain(FormInput::Kind::Click));
      }
      leftDownOnDisplay_ = false;
      return;
    case SDL_MOUSEMOTION: {
      // Over the edge the pointer is not on the display; while a button is held the
      // display keeps the pointer and reports it wherever it goes.
      const std::int16_t button = ButtonState(event.motion.state);
      if (button == 0 && !geometry_.innerVisible.Contains(event.motion.x, event.motion.y)) return;
      const ScalePoint p = PointerToScale(geometry_, event.motion.x, event.motion.y);
      FormInput in;
      in.kind = FormInput::Kind::MouseMove;
      in.button = button;
      in.shift = ShiftState(keymod);
      in.x = p.x;
      in.y = p.y;
      out.push_back(in);
      return;
    }
    default:
      return;
  }
}

}  // namespace forms::sdl
