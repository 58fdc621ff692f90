// One pass of the playback loop apart from the count, on the real window: show a frame by reference, then pump.
//
// Runs on its own Xvfb unless DISPLAY is set. Under Xvfb nothing waits for a display
// refresh; on a real screen a changed frame waits for the next one.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "assets/form1_stored.h"
#include "forms/definition/definition.h"
#include "forms/sdl/sdl_runtime.h"
#include "forms/sdl/sdl_window.h"
#include "player/form1_design.h"
#include "tests/e2e/harness.h"

namespace {

// The window's handlers are not the subject here; events reach nothing.
class NoHandlers final : public forms::FormEvents {
 public:
  void Activate() override {}
  void DisplayClick() override {}
  void DisplayDblClick() override {}
  void DisplayKeyPress(std::int16_t&) override {}
  void DisplayMouseMove(std::int16_t, std::int16_t, float, float) override {}
};

struct Setup {
  std::array<forms::PictureRef, 54> frames;
  std::unique_ptr<forms::sdl::SdlWindow> window;
  std::optional<forms::sdl::SdlRuntime> runtime;
  NoHandlers form;
};
Setup* setup = nullptr;

// Every pass shows the next frame: a new picture to paint each time.
void BM_PassShowingTheNextFrame(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    i = (i + 1) % 54;
    setup->runtime->ShowPicture(setup->frames[i]);
    setup->runtime->DoEvents();
  }
  state.counters["passes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PassShowingTheNextFrame)->UseRealTime();

// Stopped: the same frame is set again on every pass and nothing needs painting.
void BM_PassShowingTheSameFrame(benchmark::State& state) {
  for (auto _ : state) {
    setup->runtime->ShowPicture(setup->frames[7]);
    setup->runtime->DoEvents();
  }
}
BENCHMARK(BM_PassShowingTheSameFrame)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::optional<e2e::XServer> server;
  if (std::getenv("DISPLAY") == nullptr) {
    server.emplace();
    setenv("DISPLAY", server->Display().c_str(), 1);
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_window_pass: %s\n", SDL_GetError());
    return 1;
  }
  Setup s;
  forms::definition::ReadResult read = forms::definition::Read(Form1StoredDefinition());
  if (read.error) {
    std::fprintf(stderr, "bench_window_pass: %s\n", read.error->message.c_str());
    return 1;
  }
  s.frames = read.holders.pictures;
  std::string why;
  s.window = forms::sdl::SdlWindow::Create(player::Form1Design(), {}, why);
  if (!s.window) {
    std::fprintf(stderr, "bench_window_pass: %s\n", why.c_str());
    return 1;
  }
  for (const auto& frame : s.frames) s.window->Upload(frame);
  s.window->Show();
  s.runtime.emplace(*s.window, s.frames);
  s.runtime->Attach(s.form);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(SDL_GetRenderer(s.window->Handle()), &info);
  benchmark::AddCustomContext("renderer", info.name);
  benchmark::AddCustomContext("vsync", (info.flags & SDL_RENDERER_PRESENTVSYNC) ? "yes" : "no");
  setup = &s;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  setup = nullptr;
  s.runtime.reset();
  s.window.reset();
  SDL_Quit();
  return 0;
}
