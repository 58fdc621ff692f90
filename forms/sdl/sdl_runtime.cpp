// The forms runtime on a real SDL2 window.
#include "forms/sdl/sdl_runtime.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "forms/sdl/video_drivers.h"

namespace forms::sdl {

namespace {

const char* KindText(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::BadIndex: return "subscript out of range";
    case ErrorKind::FailedCall: return "a runtime call failed";
    case ErrorKind::FloatingPoint: return "floating-point fault";
    case ErrorKind::BadDefinition: return "the window's stored definition is damaged";
    case ErrorKind::OutOfMemory: return "out of memory";
  }
  return "unknown error";
}

int KeepIfItMatters(void*, SDL_Event* event) { return Matters(*event) ? 1 : 0; }

}  // namespace

std::string FormatRuntimeError(const RuntimeError& error) {
  std::string line = std::string(kProgramName) + ": run-time error: " + KindText(error.kind);
  if (!error.message.empty()) {
    line += ": ";
    for (char c : error.message) line += (c == '\n' || c == '\r') ? ' ' : c;
  }
  return line;
}

void ReportRuntimeError(const RuntimeError& error, SDL_Window* parent) {
  const std::string line = FormatRuntimeError(error);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  // A box goes on the display the program's window is on. A driver that shows no window
  // has none, and SDL would look for one elsewhere (the X display the environment names,
  // zenity) and wait there for a click that nobody watching this program would give.
  const char* driver = SDL_GetCurrentVideoDriver();  // none until SDL's video is up
  if (driver != nullptr && ShowsWindows(driver)) {
    // SDL's Windows message box reads the native handle of any window it is given, and a
    // window of a driver without native windows has none.
    parent = NativeWindow(parent);
    // Waits for the user; without a display this fails at once and stderr has it all.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kProgramName, line.c_str(), parent);
  }
  std::_Exit(1);
}

SdlRuntime::SdlRuntime(SdlWindow& window, PictureStore& pictures)
    : window_(window), pictures_(pictures), translator_(window.Geometry()) {
  for (const std::uint32_t kind : UnusedEventKinds()) SDL_EventState(kind, SDL_IGNORE);
  SDL_SetEventFilter(KeepIfItMatters, nullptr);
}

SdlRuntime::~SdlRuntime() { SDL_SetEventFilter(nullptr, nullptr); }

PictureRef SdlRuntime::HolderPicture(int holder) {
  PictureStore::Taken taken = pictures_.Take(holder);
  if (taken.error) Raise(*taken.error);
  return taken.picture;
}

CallResult SdlRuntime::ShowPicture(const PictureRef& picture) {
  if (picture == shown_) return CallResult::Ok;
  if (picture == nullptr) {
    window_.Display(nullptr, 0, 0);
  } else {
    const PictureStore::Texture t = pictures_.TextureOf(picture);
    // Only the holders' pictures live on this display.
    if (t.texture == nullptr) return CallResult::Failed;
    window_.Display(t.texture, t.width, t.height);
  }
  shown_ = picture;
  return CallResult::Ok;
}

void SdlRuntime::Paint() {
  window_.KeepSize();
  // The display reports a failure to show its picture no later than the pump it is due at.
  if (std::string why; !window_.PaintIfNeeded(why)) {
    Raise({ErrorKind::FailedCall, "the display could not be drawn: " + why});
  }
}

void SdlRuntime::Deliver(const FormInput& input) {
  using Kind = FormInput::Kind;
  switch (input.kind) {
    case Kind::Activate:
      // Raised from the runtime's own loop only, never from inside a pump.
      activationDue_ = !activated_;
      return;
    case Kind::Repaint:
      window_.Invalidate();
      return;
    case Kind::Reupload: {
      if (auto error = pictures_.Remake()) Raise(*error);
      const PictureStore::Texture t = pictures_.TextureOf(shown_);
      window_.Display(t.texture, t.width, t.height);
      return;
    }
    case Kind::Reshaped:
      window_.SizeChanged();
      return;
    case Kind::Close:
      // No routine of the window is bound to closing; the program ends as Esc ends it.
      if (Cls() == CallResult::Failed) Raise({ErrorKind::FailedCall, "clearing the window failed"});
      End();
    default:
      break;
  }
  if (form_ == nullptr) return;
  switch (input.kind) {
    case Kind::Click:
      form_->DisplayClick();
      return;
    case Kind::DblClick:
      form_->DisplayDblClick();
      return;
    case Kind::KeyPress: {
      std::int16_t code = input.code;
      form_->DisplayKeyPress(code);
      return;
    }
    case Kind::MouseMove:
      form_->DisplayMouseMove(input.button, input.shift, input.x, input.y);
      return;
    default:
      return;
  }
}

void SdlRuntime::Dispatch(const SDL_Event& event) {
  inputs_.clear();
  translator_.Translate(event, static_cast<std::uint16_t>(SDL_GetModState()), inputs_);
  for (const FormInput& input : inputs_) Deliver(input);
}

void SdlRuntime::DoEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Dispatch(event);
  Paint();
}

void SdlRuntime::Run() {
  window_.Show();
  for (;;) {
    SDL_Event event;
    // A short wait rather than an endless one: SDL settles a focus change a little
    // after the X server reports it, while pumping.
    if (SDL_WaitEventTimeout(&event, 50)) {
      Dispatch(event);
      while (SDL_PollEvent(&event)) Dispatch(event);
    } else if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) < 0) {
      // No event and no timeout: the event queue itself has failed, and would fail again.
      Raise({ErrorKind::FailedCall, std::string("waiting for the window's events failed: ") + SDL_GetError()});
    }
    Paint();
    if (activationDue_ && form_ != nullptr) {
      activationDue_ = false;
      activated_ = true;
      form_->Activate();
    }
  }
}

CallResult SdlRuntime::Cls() {
  // The display covers the whole client area, so the window's own surface, which this
  // clears, shows nowhere; there is nothing that can fail.
  return CallResult::Ok;
}

void SdlRuntime::End() {
  // At once: no unload step, no later event, nothing saved.
  std::fflush(nullptr);
  std::_Exit(0);
}

void SdlRuntime::Raise(const RuntimeError& error) { ReportRuntimeError(error, window_.Handle()); }

}  // namespace forms::sdl
