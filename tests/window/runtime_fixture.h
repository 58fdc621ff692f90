// The real runtime on SDL's dummy video driver, with 54 small pictures of its own in the holders' place.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/definition/definition.h"
#include "forms/definition/test_pictures.h"
#include "forms/sdl/picture_store.h"
#include "forms/sdl/sdl_runtime.h"
#include "forms/sdl/sdl_window.h"
#include "player/form1_design.h"
#include "tests/window/sdl_events.h"

namespace forms::sdl {

using namespace forms::sdl::events;

// Records which of the window's handlers the runtime calls.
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
  using Files = PictureStore::Files;

  // Holder h's file is the test picture of tone h.
  static const std::vector<std::vector<std::uint8_t>>& Jpegs() {
    static const std::vector<std::vector<std::uint8_t>> jpegs = [] {
      std::vector<std::vector<std::uint8_t>> j;
      for (int h = 1; h <= 54; ++h) j.push_back(definition::testing::TestJpeg(512, 384, h));
      return j;
    }();
    return jpegs;
  }
  static std::span<const std::uint8_t> Definition() {
    static const std::vector<std::uint8_t> packed = definition::Pack(Jpegs());
    return packed;
  }

  static void SetUpTestSuite() {
    // Above the environment, where SDL_VIDEODRIVER would otherwise choose.
    ASSERT_TRUE(SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE));
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    for (std::size_t f = 0; f < files.size(); ++f) files[f] = Jpegs()[f];
    std::string why;
    window = SdlWindow::Create(player::Form1Design(), {}, why);
    ASSERT_TRUE(window) << why;
    UseFiles(files);
  }
  void TearDown() override {
    runtime.reset();
    pictures.reset();
    window.reset();
  }

  void UseFiles(const Files& use) {
    runtime.reset();
    pictures = std::make_unique<PictureStore>(window->Renderer(), use);
    runtime = std::make_unique<SdlRuntime>(*window, *pictures);
    runtime->Attach(form);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void Push(SDL_Event e) {
    e.window.windowID = window->Id();
    SDL_PushEvent(&e);
  }

  // What the renderer drew inside the display's edge equals holder `holder`'s picture as
  // the decoder makes it, at its corners and middle.
  void ExpectDisplayShows(int holder) {
    std::string error;
    const std::optional<Image> expected = definition::DecodeJpeg(Jpegs()[static_cast<std::size_t>(holder - 1)], error);
    ASSERT_TRUE(expected) << error;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{511, 0}, std::pair{0, 383}, std::pair{511, 383}, std::pair{256, 192}}) {
      std::uint8_t rgb[3] = {};
      const SDL_Rect at{2 + x, 2 + y, 1, 1};
      ASSERT_EQ(SDL_RenderReadPixels(window->Renderer(), &at, SDL_PIXELFORMAT_RGB24, rgb, 3), 0) << SDL_GetError();
      const std::size_t i = (static_cast<std::size_t>(y) * 512 + static_cast<std::size_t>(x)) * 3;
      for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(rgb[c], expected->pixels[i + c]) << "at " << x << ", " << y;
    }
  }

  Files files;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<PictureStore> pictures;
  std::unique_ptr<SdlRuntime> runtime;
  Recorder form;
};

}  // namespace forms::sdl
