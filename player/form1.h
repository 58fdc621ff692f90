// Form1, the program's one window: its playback state, the playback loop and the input handlers.
#pragma once

#include <array>
#include <cstdint>

#include "forms/forms.h"
#include "player/variant.h"

namespace player {

// Frames per lift and lifts: frame l + 18 × hl is the picture of holder Image(l + 18 × hl + 1).
inline constexpr int kFramesPerLift = 18;
inline constexpr int kLifts = 3;
inline constexpr int kFrameCount = kFramesPerLift * kLifts;

// Command codes that the handlers leave in n for the next pass:
//   1 running (direction from m), 0 stopped, -1 run backward, 3 run forward,
//   -2 stop or step back, 2 stop or step forward; empty is neither a command nor a run.
class Form1 final : public forms::FormEvents {
 public:
  explicit Form1(forms::Runtime& runtime) : runtime_(runtime) {}
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // The playback state, in declared order. All empty until the window first activates.
  Variant k;     // delay count: the end of the busy count after every frame
  Variant l;     // position of the shown frame within its lift, 0 … 17
  Variant m;     // 1 while a run started by "-" lasts
  Variant mm;    // 1 while a run started by "+" or "," lasts
  Variant n;     // command code and run state (above)
  Variant nn;    // declared, never used
  Variant m1;    // m as it was when mouse-step mode was entered
  Variant mm1;   // mm as it was when mouse-step mode was entered
  Variant n1;    // n as it was when mouse-step mode was entered
  Variant st;    // declared, never used
  Variant ke;    // declared, never used
  Variant ke1;   // declared, never used
  Variant nm;    // mouse-step mode: 1 on, 0 or empty off
  Variant nmm;   // declared, never used
  Variant yyy;   // pointer Y at the last movement in mouse-step mode
  Variant hl;    // lift: which group of 18 frames is shown, 0 … 2
  Variant updo;  // lift step the space bar adds to hl, +1 or -1

  // Activate: caches the 54 frames, then plays them for the rest of the program's life.
  [[noreturn]] void StartPlayback();
  // Click on the display: enters mouse-step mode, or leaves it and puts back the run it saved.
  void ToggleMouseMode();
  // Double-click on the display: ends the program.
  [[noreturn]] void QuitOnDoubleClick();
  // KeyPress on the display: Esc ends, the command keys leave a command, space changes the lift.
  void HandleKey(std::int16_t& KeyAscii);
  // MouseMove over the display: sets the speed, or in mouse-step mode leaves a step.
  void TrackMouse(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);

  // Bindings of the runtime's events to the routines above.
  void Activate() override { StartPlayback(); }
  void DisplayClick() override { ToggleMouseMode(); }
  void DisplayDblClick() override { QuitOnDoubleClick(); }
  void DisplayKeyPress(std::int16_t& keyAscii) override { HandleKey(keyAscii); }
  void DisplayMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override {
    TrackMouse(button, shift, x, y);
  }

 private:
  friend struct Form1TestAccess;

  // Counts to k, then lets the runtime handle what input has come in meanwhile.
  void FrameDelay();
  // One pass of the playback loop: apply the command, move, show, wait.
  void PlayOnePass();
  void ShowOnDisplay(const forms::PictureRef& picture);
  [[noreturn]] void ClearAndEnd();

  forms::Runtime& runtime_;
  std::array<forms::PictureRef, kFrameCount> frames;  // frames[f] is the picture of Image(f+1)
};

}  // namespace player
