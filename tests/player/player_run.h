// Test harness: one window on the scripted runtime, with pumps and passes numbered the way tests speak of them.
#pragma once

#include <vector>

#include "forms/fake_runtime.h"
#include "player/form1.h"

namespace player {

// Reaches the private frame cache, which nothing in the program reads from outside.
struct Form1TestAccess {
  static const forms::PictureRef& Frame(const Form1& form, int f) { return form.frames.at(static_cast<std::size_t>(f)); }
};

// The fill pumps 53 times; after that, pass p ends with pump 53 + p, so input
// queued for AfterPass(p) is seen by pass p + 1.
constexpr int kFillPumps = 53;
constexpr int AfterPass(int pass) { return kFillPumps + pass; }

struct PlayerRun {
  forms::FakeRuntime rt;
  Form1 form{rt};

  forms::FakeRuntime::Outcome RunPasses(int passes) {
    rt.StopAtPump(AfterPass(passes));
    return rt.Run(form);
  }
  // Frame index (0 … 53) shown by pass p; pass 0 is frame 0 shown by the fill.
  int FrameOfPass(int pass) const { return rt.Shown().at(static_cast<std::size_t>(pass)) - 1; }
  // Frames shown by passes 1 … last.
  std::vector<int> Frames() const {
    std::vector<int> frames;
    for (std::size_t i = 1; i < rt.Shown().size(); ++i) frames.push_back(rt.Shown()[i] - 1);
    return frames;
  }
  // The count of the start delay makes the first pass slow; later passes need not be.
  void NoDelayFrom(int pump) {
    rt.Call(pump, [this] { form.k = Variant::Long(-1); });
  }
};

}  // namespace player
