// The runtime when the renderer fails under it: faults injected by standing in for two of SDL's calls.
//
// The program links SDL as a shared library here, so a definition of one of its functions
// in the test program takes the place of SDL's own for every call the runtime makes, while
// SDL's calls inside itself are untouched.
#include <dlfcn.h>

#include "tests/window/runtime_fixture.h"

namespace {

bool failTextures = false;
bool failCopies = false;

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  static const auto real = Real<SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int)>("SDL_CreateTexture");
  if (failTextures) {
    SDL_SetError("out of texture memory");
    return nullptr;
  }
  return real(renderer, format, access, w, h);
}

extern "C" int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
  static const auto real = Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>("SDL_RenderCopy");
  if (failCopies) return SDL_SetError("the device is lost");
  return real(renderer, texture, src, dst);
}

namespace forms::sdl {
namespace {

using RuntimeFaults = Runtime;

TEST_F(RuntimeFaults, APictureTheDisplayCannotTakeIsAFailedCall) {
  ASSERT_NE(runtime->HolderPicture(1), nullptr);
  failTextures = true;
  EXPECT_EXIT(runtime->HolderPicture(2), testing::ExitedWithCode(1),
              "^framePlayer: run-time error: a runtime call failed: the display cannot take the picture of Image2: "
              "out of texture memory\n$");
  failTextures = false;
}

TEST_F(RuntimeFaults, PicturesThatCannotBeMadeAgainAfterAResetAreAFailedCallNotABlank) {
  window->Show();
  ASSERT_EQ(runtime->ShowPicture(runtime->HolderPicture(1)), CallResult::Ok);
  runtime->DoEvents();
  EXPECT_EXIT(
      {
        failTextures = true;
        Push(Plain(SDL_RENDER_DEVICE_RESET));
        runtime->DoEvents();
      },
      testing::ExitedWithCode(1), "^framePlayer: run-time error: a runtime call failed: the display cannot take the picture of Image1");
}

TEST_F(RuntimeFaults, ADisplayThatCannotDrawItsPictureIsAFailedCallAtThePump) {
  window->Show();
  ASSERT_EQ(runtime->ShowPicture(runtime->HolderPicture(1)), CallResult::Ok);
  EXPECT_EXIT(
      {
        failCopies = true;
        runtime->DoEvents();
      },
      testing::ExitedWithCode(1),
      "^framePlayer: run-time error: a runtime call failed: the display could not be drawn: the device is lost\n$");
}

}  // namespace
}  // namespace forms::sdl
