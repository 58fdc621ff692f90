// One pass of the playback loop apart from the count, on the real window: show a frame by reference, then pump.
//
// Runs on its own Xvfb unless DISPLAY is set. Says first what the renderer really does
// with a present: its name and flags as SDL reports them, the swap interval where it is
// OpenGL, and the presents per second measured back to back. SDL reports "presentvsync"
// whenever it was asked, also where it only paces the presents itself, on a clock.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "assets/form1_stored.h"
#include "forms/definition/definition.h"
#include "forms/sdl/picture_store.h"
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
  std::optional<forms::sdl::PictureStore> pictures;
  std::optional<forms::sdl::SdlRuntime> runtime;
  NoHandlers form;
};
Setup* setup = nullptr;

std::string FlagNames(Uint32 flags) {
  std::string names;
  const std::pair<Uint32, const char*> known[] = {{SDL_RENDERER_SOFTWARE, "software"},
                                                  {SDL_RENDERER_ACCELERATED, "accelerated"},
                                                  {SDL_RENDERER_PRESENTVSYNC, "presentvsync"},
                                                  {SDL_RENDERER_TARGETTEXTURE, "targettexture"}};
  for (const auto& [flag, name] : known) {
    if ((flags & flag) == 0) continue;
    if (!names.empty()) names += " ";
    names += name;
  }
  return names.empty() ? "none" : names;
}

// The swap interval of the renderer's own context, the process's only one, current once it has drawn.
std::string SwapInterval(SDL_Renderer* renderer, SDL_Window* window, const char* rendererName) {
  if (std::string(rendererName).rfind("opengl", 0) != 0) return "not OpenGL";
  SDL_RenderFlush(renderer);
  if (SDL_GL_GetCurrentWindow() != window || SDL_GL_GetCurrentContext() == nullptr) return "unknown (no current context)";
  return std::to_string(SDL_GL_GetSwapInterval());
}

// What the flags and the swap interval say together. SDL sets "presentvsync" whenever it
// was asked; where the driver gave no swap interval, SDL waits out the refresh on a clock.
std::string SyncKind(Uint32 flags, const std::string& interval) {
  const bool asked = (flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  if (interval == "not OpenGL" || interval.rfind("unknown", 0) == 0) {
    return asked ? "presentvsync reported, not confirmed" : "none";
  }
  if (interval != "0") return "real (swap interval " + interval + ")";
  return asked ? "none; SDL paces the presents on a clock (simulated vsync)" : "none";
}

// Presents per second, each of a new frame, back to back for about a second.
double PresentRate(Setup& s) {
  for (std::size_t i = 0; i < 10; ++i) {  // past the first presents, which set things up
    s.runtime->ShowPicture(s.frames[i]);
    s.runtime->DoEvents();
  }
  const auto start = std::chrono::steady_clock::now();
  std::chrono::duration<double> spent{};
  long presents = 0;
  for (std::size_t i = 0; spent < std::chrono::seconds(1); ++presents) {
    i = (i + 1) % 54;
    s.runtime->ShowPicture(s.frames[i]);
    s.runtime->DoEvents();
    spent = std::chrono::steady_clock::now() - start;
  }
  return static_cast<double>(presents) / spent.count();
}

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
  const forms::definition::HolderFiles files = forms::definition::FindHolders(Form1StoredDefinition());
  if (files.error) {
    std::fprintf(stderr, "bench_window_pass: %s\n", files.error->message.c_str());
    return 1;
  }
  std::string why;
  s.window = forms::sdl::SdlWindow::Create(player::Form1Design(), {}, why);
  if (!s.window) {
    std::fprintf(stderr, "bench_window_pass: %s\n", why.c_str());
    return 1;
  }
  s.pictures.emplace(s.window->Renderer(), files.jpegs);
  s.runtime.emplace(*s.window, *s.pictures);
  s.runtime->Attach(s.form);
  for (int h = 1; h <= 54; ++h) s.frames[static_cast<std::size_t>(h - 1)] = s.runtime->HolderPicture(h);
  s.window->Show();
  SDL_Renderer* renderer = SDL_GetRenderer(s.window->Handle());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  benchmark::AddCustomContext("renderer", info.name);
  benchmark::AddCustomContext("renderer flags", FlagNames(info.flags));
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.1f", PresentRate(s));
  const std::string interval = SwapInterval(renderer, s.window->Handle(), info.name);
  benchmark::AddCustomContext("swap interval", interval);
  benchmark::AddCustomContext("sync to the display", SyncKind(info.flags, interval));
  benchmark::AddCustomContext("presents per second, back to back", rate);
  setup = &s;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  setup = nullptr;
  s.runtime.reset();
  s.frames = {};
  s.pictures.reset();
  s.window.reset();
  SDL_Quit();
  return 0;
}
