// The process's way into the real runtime: SDL up, the stored definition read, the window created and run.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "forms/definition/definition.h"
#include "forms/program.h"
#include "forms/sdl/sdl_runtime.h"
#include "forms/sdl/sdl_window.h"

namespace forms {

void RunProgram(const ProgramDescriptor& program) {
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "framePlayer: cannot open a window: %s\n", SDL_GetError());
    std::_Exit(1);
  }
  // Every picture is decoded here, once, before the window shows; a damaged definition
  // stops the program before anything is on screen.
  definition::ReadResult stored = definition::Read(program.storedDefinition);
  if (stored.error) sdl::ReportRuntimeError(*stored.error, true, nullptr);

  std::string why;
  std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::Create(*program.design, program.icon, why);
  if (!window) sdl::ReportRuntimeError({ErrorKind::FailedCall, "cannot create the window: " + why}, true, nullptr);
  for (const PictureRef& picture : stored.holders.pictures) {
    if (!window->Upload(picture)) {
      sdl::ReportRuntimeError({ErrorKind::FailedCall, std::string("cannot upload a picture: ") + SDL_GetError()},
                              true, nullptr);
    }
  }

  sdl::SdlRuntime runtime(*window, stored.holders.pictures);
  const std::unique_ptr<FormEvents> form = program.createForm(runtime);
  runtime.Attach(*form);
  runtime.Run();
}

}  // namespace forms
