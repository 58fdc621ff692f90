// The forms runtime on a real SDL2 window: delivers the window's events, pumps, shows pictures, ends the program.
#pragma once

#include <string>
#include <vector>

#include "forms/forms.h"
#include "forms/sdl/input_translation.h"
#include "forms/sdl/picture_store.h"
#include "forms/sdl/sdl_window.h"

namespace forms::sdl {

// How the program names itself at the head of every line it prints and on its message box.
inline constexpr char kProgramName[] = "framePlayer";

// One line for the user, naming the error's kind; line breaks in the message become
// blanks so that the report stays one line.
std::string FormatRuntimeError(const RuntimeError& error);

// Prints the error's line on stderr, shows it in a message box where SDL's video is up on
// a driver that shows windows, and ends the process with status 1. `parent`, the window
// the box belongs to, may be null.
[[noreturn]] void ReportRuntimeError(const RuntimeError& error, SDL_Window* parent);

class SdlRuntime final : public Runtime {
 public:
  // Has SDL drop, before they are queued, the events that can mean nothing to the window.
  SdlRuntime(SdlWindow& window, PictureStore& pictures);
  ~SdlRuntime() override;
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  // The window whose handlers the events reach; set before Run or DoEvents.
  void Attach(FormEvents& form) { form_ = &form; }

  // The runtime's own message loop: shows the window, waits for events, delivers them,
  // and raises Activate once when the window first becomes active. Ends only through
  // End or Raise.
  [[noreturn]] void Run();

  PictureRef HolderPicture(int holder) override;
  CallResult ShowPicture(const PictureRef& picture) override;
  void DoEvents() override;
  CallResult Cls() override;
  [[noreturn]] void End() override;
  [[noreturn]] void Raise(const RuntimeError& error) override;

 private:
  void Dispatch(const SDL_Event& event);
  void Deliver(const FormInput& input);
  // At the end of every pump, once all its events are read: keeps the window's size, then
  // puts up what the display is to show.
  void Paint();

  SdlWindow& window_;
  PictureStore& pictures_;
  PictureRef shown_;  // the display's picture, held by reference as long as it is shown
  FormEvents* form_ = nullptr;
  InputTranslator translator_;
  std::vector<FormInput> inputs_;
  bool activationDue_ = false;
  bool activated_ = false;
};

}  // namespace forms::sdl
