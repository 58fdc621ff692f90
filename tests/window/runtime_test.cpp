// The runtime on SDL's dummy video driver: pictures made on first taking, what the display shows, resets, floods, ending.
#include "tests/window/runtime_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "forms/definition/definition.h"
#include "forms/program.h"
#include "player/form1_design.h"

namespace forms::sdl {
namespace {

TEST_F(Runtime, EachPictureIsMadeOnItsFirstTakingOnceAndAPassMakesNothing) {
  EXPECT_EQ(pictures->Textures(), 0);
  const PictureRef first = runtime->HolderPicture(1);
  EXPECT_EQ(runtime->HolderPicture(1), first);
  EXPECT_EQ(pictures->Textures(), 1);
  EXPECT_EQ(runtime->HolderPicture(0), nullptr);
  EXPECT_EQ(runtime->HolderPicture(55), nullptr);
  std::array<PictureRef, 54> frames;
  for (int h = 1; h <= 54; ++h) frames[static_cast<std::size_t>(h - 1)] = runtime->HolderPicture(h);
  EXPECT_EQ(pictures->Textures(), 54);
  window->Show();
  for (int pass = 0; pass < 200; ++pass) {
    ASSERT_EQ(runtime->ShowPicture(frames[static_cast<std::size_t>(pass % 54)]), CallResult::Ok);
    runtime->DoEvents();
  }
  EXPECT_EQ(pictures->Textures(), 54);
  EXPECT_EQ(pictures->Decodes(), 54);
}

TEST_F(Runtime, TheDisplayShowsThePictureItsHoldersFileHolds) {
  window->Show();
  for (const int holder : {1, 2, 54}) {
    SCOPED_TRACE("Image" + std::to_string(holder));
    ASSERT_EQ(runtime->ShowPicture(runtime->HolderPicture(holder)), CallResult::Ok);
    runtime->DoEvents();
    ExpectDisplayShows(holder);
  }
}

TEST_F(Runtime, OnlyTheHoldersPicturesCanBeShown) {
  struct Foreign final : Picture {};
  EXPECT_EQ(runtime->ShowPicture(std::make_shared<Foreign>()), CallResult::Failed);
  EXPECT_EQ(runtime->ShowPicture(nullptr), CallResult::Ok);
}

TEST_F(Runtime, AResetMakesEveryPictureAgainFromItsFile) {
  window->Show();
  for (int h = 1; h <= 20; ++h) runtime->HolderPicture(h);
  ASSERT_EQ(runtime->ShowPicture(runtime->HolderPicture(7)), CallResult::Ok);
  runtime->DoEvents();
  for (const Uint32 reset : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) Push(Plain(reset));
  runtime->DoEvents();
  EXPECT_EQ(pictures->Textures(), 20);
  EXPECT_EQ(pictures->Decodes(), 60);
  ExpectDisplayShows(7);
}

TEST_F(Runtime, APictureThatDoesNotDecodeIsTheDamagedDefinitionWhenItIsTaken) {
  Files damaged = files;
  damaged[29] = damaged[29].first(damaged[29].size() / 2);  // Image30 cut off
  UseFiles(damaged);
  for (int h = 1; h <= 29; ++h) ASSERT_NE(runtime->HolderPicture(h), nullptr);
  EXPECT_EXIT(runtime->HolderPicture(30), testing::ExitedWithCode(1),
              "^framePlayer: run-time error: the window's stored definition is damaged: Image30: ");
}

TEST_F(Runtime, PumpDeliversInputInOrderButNeverActivate) {
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Push(Text("-"));
  Push(Button(SDL_MOUSEBUTTONDOWN, 100, 100, 1));
  Push(Button(SDL_MOUSEBUTTONUP, 100, 100, 1));
  runtime->DoEvents();
  EXPECT_EQ(form.seen, (std::vector<std::string>{"Key 45", "Click"}));
}

TEST_F(Runtime, AFloodOfEventsThatMeanNothingCannotCrowdOutEsc) {
  // More than SDL's queue holds, of the kinds a key press brings besides its text.
  for (int i = 0; i < 70000; ++i) {
    SDL_Event e = KeyDown(SDLK_a);
    if (i % 2 == 0) e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
  }
  Push(KeyDown(SDLK_ESCAPE));
  runtime->DoEvents();
  EXPECT_EQ(form.seen, (std::vector<std::string>{"Key 27"}));
}

TEST_F(Runtime, ASizeChangedFromOutsideIsPutBack) {
  window->Show();
  SDL_SetWindowSize(window->Handle(), 800, 600);
  runtime->DoEvents();
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window->Handle(), &w, &h);
  EXPECT_EQ(w, 516);
  EXPECT_EQ(h, 386);
}

TEST_F(Runtime, CloseRequestEndsWithStatusZero) {
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_EXIT(runtime->DoEvents(), testing::ExitedWithCode(0), "");
}

TEST_F(Runtime, RaiseReportsOneLineAndEndsWithStatusOne) {
  EXPECT_EXIT(runtime->Raise({ErrorKind::BadIndex, "frame index 54"}), testing::ExitedWithCode(1),
              "^framePlayer: run-time error: subscript out of range: frame index 54\n$");
}

#if !defined(_WIN32)
// With no window of the program's on a display, SDL would look for a display elsewhere to
// put the box on, and wait there for a click: the X display the environment names, or,
// where none opens, zenity. A zenity of the test's own records being asked, after SDL has
// failed to open the display named.
TEST_F(Runtime, ARunTimeErrorOnADriverThatShowsNoWindowPutsNoBoxAnywhere) {
  const std::filesystem::path bin = testing::TempDir() + "no_box_" + std::to_string(getpid());
  const std::filesystem::path asked = bin / "asked";
  std::filesystem::create_directories(bin);
  std::ofstream(bin / "zenity") << "#!/bin/sh\necho \"$@\" > '" << asked.string() << "'\nexit 1\n";
  std::filesystem::permissions(bin / "zenity", std::filesystem::perms::owner_all);
  const std::string path = bin.string() + ":" + std::getenv("PATH");
  EXPECT_EXIT(
      {
        setenv("PATH", path.c_str(), 1);
        setenv("DISPLAY", ":59998", 1);  // no server answers there
        runtime->Raise({ErrorKind::BadIndex, "frame index 54"});
      },
      testing::ExitedWithCode(1), "^framePlayer: run-time error: subscript out of range: frame index 54\n$");
  EXPECT_FALSE(std::filesystem::exists(asked)) << "zenity was asked to show the box";
  std::filesystem::remove_all(bin);
}
#endif

TEST_F(Runtime, AnEventQueueThatFailsIsAFailedCallNotAnEndlessWait) {
  EXPECT_EXIT(
      {
        // Video holds the event system too; it stops with the last holder letting go.
        while (SDL_WasInit(SDL_INIT_EVENTS) != 0) SDL_QuitSubSystem(SDL_INIT_EVENTS);
        runtime->Run();
      },
      testing::ExitedWithCode(1), "^framePlayer: run-time error: a runtime call failed: waiting for the window's events failed");
}

// The window's code throwing out of its handler, as an allocation that fails does.
class ThrowsOnActivate final : public FormEvents {
 public:
  void Activate() override { throw std::bad_alloc(); }
  void DisplayClick() override {}
  void DisplayDblClick() override {}
  void DisplayKeyPress(std::int16_t&) override {}
  void DisplayMouseMove(std::int16_t, std::int16_t, float, float) override {}
};

TEST_F(Runtime, MemoryRunningOutAnywhereIsReportedInOneLine) {
  ProgramDescriptor program;
  program.design = &player::Form1Design();
  program.storedDefinition = Definition();
  program.createForm = [](forms::Runtime&) -> std::unique_ptr<FormEvents> {
    SDL_Event focus = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&focus);
    return std::make_unique<ThrowsOnActivate>();
  };
  EXPECT_EXIT(RunProgram(program), testing::ExitedWithCode(1), "^framePlayer: run-time error: out of memory\n$");
}

}  // namespace
}  // namespace forms::sdl
