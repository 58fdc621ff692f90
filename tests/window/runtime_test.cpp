// The runtime on SDL's dummy video driver: pictures uploaded once, failed shows, holders, event routing, ending.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "forms/sdl/sdl_runtime.h"
#include "forms/sdl/sdl_window.h"
#include "player/form1_design.h"

namespace forms::sdl {
namespace {

forms::PictureRef Solid(int width, int height, std::uint8_t tone) {
  auto p = std::make_shared<forms::Picture>();
  p->width = width;
  p->height = height;
  p->rgb.assign(static_cast<std::size_t>(width * height * 3), tone);
  return p;
}

struct Recorder final : FormEvents {
  std::vector<std::string> seen;
  void Activate() override { seen.push_back("Activate"); }
  void DisplayClick() override { seen.push_back("Click"); }
  void DisplayDblClick() override { seen.push_back("DblClick"); }
  void DisplayKeyPress(std::int16_t& code) override { seen.push_back("Key " + std::to_string(code)); }
  void DisplayMouseMove(std::int16_t, std::int16_t, float, float) override { seen.push_back("Move"); }
};

class Runtime : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    for (std::size_t i = 0; i < holders.size(); ++i) holders[i] = Solid(512, 384, static_cast<std::uint8_t>(i));
    std::string why;
    window = SdlWindow::Create(player::Form1Design(), {}, why);
    ASSERT_TRUE(window) << why;
    for (const auto& h : holders) ASSERT_TRUE(window->Upload(h));
    runtime = std::make_unique<SdlRuntime>(*window, holders);
    runtime->Attach(form);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void Push(SDL_Event e) {
    e.window.windowID = window->Id();
    SDL_PushEvent(&e);
  }

  std::array<PictureRef, 54> holders;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlRuntime> runtime;
  Recorder form;
};

TEST_F(Runtime, HoldersAreHandedOutByNumberAndShownWithoutAnotherUpload) {
  EXPECT_EQ(runtime->HolderPicture(1), holders[0]);
  EXPECT_EQ(runtime->HolderPicture(54), holders[53]);
  EXPECT_EQ(runtime->HolderPicture(0), nullptr);
  EXPECT_EQ(runtime->HolderPicture(55), nullptr);
  for (int pass = 0; pass < 200; ++pass) {
    ASSERT_EQ(runtime->ShowPicture(holders[static_cast<std::size_t>(pass % 54)]), CallResult::Ok);
    runtime->DoEvents();
  }
  EXPECT_EQ(window->Textures(), 54u);
}

TEST_F(Runtime, ShowingAPictureWhosePixelsCannotBeTakenFails) {
  auto broken = std::make_shared<forms::Picture>();
  broken->width = 512;
  broken->height = 384;
  broken->rgb.resize(100);
  EXPECT_EQ(runtime->ShowPicture(broken), CallResult::Failed);
  EXPECT_EQ(runtime->ShowPicture(Solid(0, 0, 0)), CallResult::Failed);
  // A picture from elsewhere is uploaded once, on its first show; none is shown as none.
  const PictureRef other = Solid(16, 16, 7);
  EXPECT_EQ(runtime->ShowPicture(other), CallResult::Ok);
  EXPECT_EQ(runtime->ShowPicture(other), CallResult::Ok);
  EXPECT_EQ(window->Textures(), 55u);
  EXPECT_EQ(runtime->ShowPicture(nullptr), CallResult::Ok);
}

TEST_F(Runtime, PumpDeliversInputInOrderButNeverActivate) {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(focus);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.text[0] = '-';
  Push(text);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.clicks = 1;
  down.button.x = 100;
  down.button.y = 100;
  Push(down);
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  Push(up);
  runtime->DoEvents();
  EXPECT_EQ(form.seen, (std::vector<std::string>{"Key 45", "Click"}));
}

TEST_F(Runtime, CloseRequestEndsWithStatusZero) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  EXPECT_EXIT(runtime->DoEvents(), testing::ExitedWithCode(0), "");
}

TEST_F(Runtime, RaiseReportsOneLineAndEndsWithStatusOne) {
  EXPECT_EXIT(runtime->Raise({ErrorKind::BadIndex, "frame index 54"}), testing::ExitedWithCode(1),
              "^framePlayer: run-time error: subscript out of range: frame index 54\n$");
}

}  // namespace
}  // namespace forms::sdl
