// Form1's routines: the start-up, the playback loop with its busy-count delay, and the input handlers.
#include "player/form1.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "player/busy_count.h"

namespace player {

namespace {

constexpr std::int16_t kEsc = 27;

// The largest magnitude that still rounds to a finite 32-bit float: anything from
// here up overflows when the speed product is stored.
constexpr double kSingleOverflow = 0x1.ffffffp+127;

}  // namespace

void Form1::StartPlayback() {
  // Frame 0 goes on screen before anything else is cached, so the window never
  // stands empty while the rest load.
  frames[0] = runtime_.HolderPicture(1);
  ShowOnDisplay(frames[0]);
  for (int f = 1; f < kFrameCount; ++f) {
    frames[static_cast<std::size_t>(f)] = runtime_.HolderPicture(f + 1);
    runtime_.DoEvents();
  }

  // Whatever the handlers stored in these while the frames loaded is dropped here.
  n = 1_i;
  k = Variant::Long(1000000);
  hl = 0_i;
  updo = 1_i;

  for (;;) PlayOnePass();
}

void Form1::PlayOnePass() {
  // Each test reads n as the one before left it; every command leaves 1 or 0,
  // which no later test matches, so at most one command runs in a pass.
  if (n == -1_i) {
    l = Mod(l + 17_i, 18_i);
    mm = 0_i;
    m = 1_i;
    n = 1_i;
  }
  if (n == 3_i) {
    l = Mod(l + 1_i, 18_i);
    m = 0_i;
    mm = 1_i;
    n = 1_i;
  }
  // The stop commands only end a run begun by a run key (m or mm is 1, which
  // cancels the step); otherwise they step one frame.
  if (n == -2_i) {
    l = Mod(l + 17_i + m + mm, 18_i);
    mm = 0_i;
    m = 0_i;
    n = 0_i;
  }
  if (n == 2_i) {
    l = Mod(l + 1_i - m - mm, 18_i);
    mm = 0_i;
    m = 0_i;
    n = 0_i;
  }

  // Both comparisons are always made; here n can only be 1, 0 or empty.
  const bool running = n != 0_i;
  const bool notBackward = m == 0_i;
  if (running && notBackward) l = Mod(l + n, 18_i);
  if (m == 1_i) l = Mod(l + 17_i, 18_i);

  const std::int32_t i = (l + 18_i * hl).ToLong();
  if (i < 0 || i >= kFrameCount) {
    runtime_.Raise({forms::ErrorKind::BadIndex,
                    "Subscript out of range: frame " + std::to_string(i) + " is not one of 0 to 53"});
  }
  ShowOnDisplay(frames[static_cast<std::size_t>(i)]);

  FrameDelay();
}

void Form1::FrameDelay() {
  CountTo(k);
  runtime_.DoEvents();
}

void Form1::ShowOnDisplay(const forms::PictureRef& picture) {
  if (runtime_.ShowPicture(picture) != forms::CallResult::Ok) {
    runtime_.Raise({forms::ErrorKind::FailedCall, "The display could not show the picture"});
  }
}

void Form1::ClearAndEnd() {
  if (runtime_.Cls() != forms::CallResult::Ok) {
    runtime_.Raise({forms::ErrorKind::FailedCall, "The window could not be cleared"});
  }
  runtime_.End();
  // A runtime whose End came back would leave the loop running on a cleared window.
  std::abort();
}

void Form1::ToggleMouseMode() {
  if (nm == 0_i) {
    n1 = n;
    mm1 = mm;
    m1 = m;
  }
  nm = Mod(nm + 1_i, 2_i);
  if (nm == 0_i) {
    n = n1;
    mm = mm1;
    m = m1;
  }
}

void Form1::QuitOnDoubleClick() { ClearAndEnd(); }

void Form1::HandleKey(std::int16_t& KeyAscii) {
  // Esc is known by its code alone, before any text is made of it.
  if (KeyAscii == kEsc) ClearAndEnd();

  // Each test runs whatever the others found; a character matches at most one.
  // Both sides of an either-or are compared before it is tested, as a
  // non-short-circuit Or would do.
  const std::u16string key = forms::CharToText(KeyAscii);
  const bool plus = key == u"+";
  const bool comma = key == u",";
  const bool star = key == u"*";
  const bool period = key == u".";
  if (key == u"-") n = -1_i;
  if (plus || comma) n = 3_i;
  if (key == u"/") n = -2_i;
  if (star || period) n = 2_i;
  if (key == u" ") {
    // 0, 1, 2, 1, 0, …: updo turns at either end, so hl never leaves 0 … 2.
    hl = hl + updo;
    if (hl > 1_i) updo = -1_i;
    if (hl < 1_i) updo = 1_i;
  }
}

void Form1::TrackMouse(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& X, float& Y) {
  if (nm == 0_i) {
    // X × 70 first, then × Y, held in double and rounded to a float once.
    const double product = static_cast<double>(X) * 70.0 * static_cast<double>(Y);
    // A NaN is the invalid operation the floating-point unit would flag; an
    // infinite or too large product is its overflow. Either would leave the
    // delay count meaningless (an infinite one would hang the loop for good).
    if (std::isnan(product) || std::fabs(product) >= kSingleOverflow) {
      runtime_.Raise({forms::ErrorKind::FloatingPoint,
                      "Floating-point error: the speed from the pointer position is out of range"});
    }
    k = Variant::Single(static_cast<float>(product));
  }
  if (nm != 0_i) {
    k = Variant::Long(80000);
    // Y grows downward: down or level steps forward, up steps back.
    const Variant y = Variant::Single(Y);
    if (y >= yyy) {
      n = 2_i;
    } else {
      n = -2_i;
    }
    yyy = y;
  }
}

}  // namespace player
