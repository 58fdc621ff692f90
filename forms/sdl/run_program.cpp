// The process's way into the real runtime: SDL up, the stored definition checked, the window created and run.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "forms/definition/definition.h"
#include "forms/program.h"
#include "forms/sdl/display_errors.h"
#include "forms/sdl/picture_store.h"
#include "forms/sdl/sdl_runtime.h"
#include "forms/sdl/sdl_window.h"
#include "forms/sdl/video_drivers.h"

namespace forms {

namespace {

[[noreturn]] void CannotOpenWindow(const std::string& why) {
  std::fprintf(stderr, "%s: cannot open a window: %s\n", sdl::kProgramName, why.c_str());
  std::_Exit(1);
}

void StartVideo() {
  // A signal ends the program the way signals end programs (status 128 + its number),
  // not as the close request SDL would otherwise turn it into.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A variable that is set but blank names nothing; SDL would take it for "try every
  // driver", its invisible ones too, and the program would run where nobody sees it.
  const bool named = sdl::NamesSomething(SDL_GetHint(SDL_HINT_VIDEODRIVER));  // SDL_VIDEODRIVER, or a hint
  std::string tried;
  if (!named) {
    std::vector<std::string> available;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) available.emplace_back(SDL_GetVideoDriver(i));
    tried = sdl::VisibleVideoDrivers(available, sdl::NamesSomething(std::getenv("WAYLAND_DISPLAY")));
    if (tried.empty()) CannotOpenWindow(sdl::StartFailure(tried, nullptr, ""));
    // Above the environment, which would otherwise win over a hint of ours.
    if (!SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, tried.c_str(), SDL_HINT_OVERRIDE)) {
      CannotOpenWindow("the video drivers that show a window could not be chosen");
    }
  }
  // Before SDL opens the display, so that SDL's own handlers pass failures on to ours.
  sdl::ReportDisplayFailuresInOneLine();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    CannotOpenWindow(named ? SDL_GetError() : sdl::StartFailure(tried, std::getenv("DISPLAY"), SDL_GetError()));
  }
  // However SDL came to it, a driver that shows nothing is no place for a window nobody named it for.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!named && (driver == nullptr || !sdl::ShowsWindows(driver))) {
    CannotOpenWindow(std::string("SDL started its ") + (driver != nullptr ? driver : "unknown") +
                     " video driver, which shows no window");
  }
}

[[noreturn]] void Start(const ProgramDescriptor& program) {
  SDL_SetMainReady();
  StartVideo();
  // The records are checked whole before any window shows, so a damaged definition is
  // reported before anything is on screen.
  const definition::HolderFiles files = definition::FindHolders(program.storedDefinition);
  if (files.error) sdl::ReportRuntimeError(*files.error, nullptr);

  std::string why;
  std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::Create(*program.design, program.icon, why);
  if (!window) sdl::ReportRuntimeError({ErrorKind::FailedCall, "cannot create the window: " + why}, nullptr);
  sdl::PictureStore pictures(window->Renderer(), files.jpegs);
  // Frame 0 before the window shows, so that it can show it at once; the other pictures
  // are made as the window takes them from their holders.
  if (const auto first = pictures.Take(1); first.error) sdl::ReportRuntimeError(*first.error, nullptr);

  sdl::SdlRuntime runtime(*window, pictures);
  const std::unique_ptr<FormEvents> form = program.createForm(runtime);
  runtime.Attach(*form);
  runtime.Run();
}

}  // namespace

void RunProgram(const ProgramDescriptor& program) {
  // Nothing the runtime or the window throws may end the program without its one line.
  try {
    Start(program);
  } catch (const std::bad_alloc&) {
    sdl::ReportRuntimeError({ErrorKind::OutOfMemory, ""}, nullptr);
  } catch (const std::exception& e) {
    sdl::ReportRuntimeError({ErrorKind::FailedCall, e.what()}, nullptr);
  }
}

}  // namespace forms
