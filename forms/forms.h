// The forms runtime as the window sees it: shared pictures, the events it raises, and the calls it takes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace forms {

// A picture that the runtime made for a holder. The window only ever passes it on by
// reference: the holder, the frame cache and the display share the one object. What it
// holds (pixels, a texture on the display) is the runtime's business.
class Picture {
 public:
  virtual ~Picture() = default;

 protected:
  Picture() = default;
  Picture(const Picture&) = default;
  Picture& operator=(const Picture&) = default;
};
using PictureRef = std::shared_ptr<const Picture>;

// Outcome of a runtime call that can fail. The caller turns a failure into a
// run-time error; the runtime itself never decides that a failure is fatal.
enum class CallResult { Ok, Failed };

// The run-time errors the program can meet. None of them is handled: raising one
// reports it to the user and ends the program.
enum class ErrorKind {
  BadIndex,       // an array index outside its bounds
  FailedCall,     // a runtime call reported a failure
  FloatingPoint,  // the floating-point unit flagged a result
  BadDefinition,  // the window's stored definition is damaged
  OutOfMemory,    // memory for what the runtime had to make ran out
};

struct RuntimeError {
  ErrorKind kind;
  std::string message;  // one line, for the user
};

// The events the runtime raises, in the window's terms. The window binds each to
// one of its routines; they are only ever raised from inside DoEvents, apart from
// Activate, which is raised once from the runtime's own loop.
class FormEvents {
 public:
  virtual ~FormEvents() = default;
  // The window first became the active window. Raised once, never again.
  virtual void Activate() = 0;
  // A click on the display (button released after a press on it).
  virtual void DisplayClick() = 0;
  // The second click of a double-click on the display.
  virtual void DisplayDblClick() = 0;
  // A character typed while the display has the focus. The code is passed by
  // reference, as the runtime lets a handler change it; ours never do.
  virtual void DisplayKeyPress(std::int16_t& keyAscii) = 0;
  // The pointer moved over the display; x and y in the display's own scale.
  virtual void DisplayMouseMove(std::int16_t button, std::int16_t shift, float x, float y) = 0;
};

// What the window may ask of the runtime.
class Runtime {
 public:
  virtual ~Runtime() = default;

  // The picture of hidden holder Image<holder>, 1 … 54. Every call hands out a new
  // reference to the same object.
  virtual PictureRef HolderPicture(int holder) = 0;

  // Sets the display's picture by reference; on screen no later than the next pump.
  virtual CallResult ShowPicture(const PictureRef& picture) = 0;

  // Dispatches every message already waiting, painting included, runs their
  // handlers to the end and returns without waiting for more.
  virtual void DoEvents() = 0;

  // Clears the window's drawing surface. Only called just before End.
  virtual CallResult Cls() = 0;

  // Ends the program at once: nothing after the call runs, no later event is raised.
  [[noreturn]] virtual void End() = 0;

  // Reports a run-time error to the user and ends the program.
  [[noreturn]] virtual void Raise(const RuntimeError& error) = 0;
};

// The one-character text of a key code, widened with its sign: one UTF-16 unit,
// so a code that stands for no character gives a unit that equals no key text.
std::u16string CharToText(std::int16_t code);

}  // namespace forms
