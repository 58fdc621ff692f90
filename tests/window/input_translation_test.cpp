// What SDL's events become for the window: characters, clicks and double-clicks, pointer movements, activation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "forms/sdl/input_translation.h"
#include "tests/window/sdl_events.h"
#include "player/form1_design.h"

namespace forms::sdl {
namespace {

using Kind = FormInput::Kind;
using namespace forms::sdl::events;

// The fixture's translator keeps state between Translate calls, such as a held press or whether
// focus was already gained. Tests that need a fresh one must rebuild it.
class Translation : public testing::Test {
 protected:
  // The same keymod goes with every event in the list.
  std::vector<FormInput> Feed(const std::vector<SDL_Event>& events, std::uint16_t keymod = 0) {
    std::vector<FormInput> out;
    for (const SDL_Event& e : events) translator.Translate(e, keymod, out);
    return out;
  }
  // Any output that is not a key press fails here, so a case that yields a click or a move cannot
  // pass as a code list.
  std::vector<std::int16_t> Codes(const std::vector<SDL_Event>& events) {
    std::vector<std::int16_t> codes;
    for (const FormInput& in : Feed(events)) {
      EXPECT_EQ(in.kind, Kind::KeyPress);
      codes.push_back(in.code);
    }
    return codes;
  }
  std::vector<Kind> Kinds(const std::vector<SDL_Event>& events) {
    std::vector<Kind> kinds;
    for (const FormInput& in : Feed(events)) kinds.push_back(in.kind);
    return kinds;
  }

  InputTranslator translator{MakeGeometry(player::Form1Design())};
};

// Printable characters come only from text events. A key-down gives a code only for keys without
// text, such as Esc, Enter, Backspace or a Ctrl combination. So space pressed with its text gives
// one 32, and Ctrl+C gives 3.
TEST_F(Translation, KeysGiveTheirCharacterCodeAndKeysWithoutACharacterGiveNone) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::int16_t> codes;
  };
  const Case cases[] = {
      {"Esc", {KeyDown(SDLK_ESCAPE)}, {27}},
      {"space", {KeyDown(SDLK_SPACE), Text(" ")}, {32}},
      {"command keys", {Text("-"), Text("+"), Text(","), Text("/"), Text("*"), Text(".")}, {45, 43, 44, 47, 42, 46}},
      {"letters typed together", {Text("aZ")}, {97, 90}},
      {"Enter and Backspace", {KeyDown(SDLK_RETURN), KeyDown(SDLK_BACKSPACE)}, {13, 8}},
      {"Ctrl+letter", {KeyDown(SDLK_c, KMOD_LCTRL)}, {3}},
      {"no character", {KeyDown(SDLK_LEFT), KeyDown(SDLK_F1), KeyDown(SDLK_LSHIFT), KeyDown(SDLK_a)}, {}},
      {"Latin-1 and beyond", {Text("\xC3\xA9"), Text("\xE2\x82\xAC")}, {0xE9, static_cast<std::int16_t>(0x20AC)}},
      {"outside the 16-bit range: two units",
       {Text("\xF0\x9F\x98\x80")},
       {static_cast<std::int16_t>(0xD83D), static_cast<std::int16_t>(0xDE00)}},
      {"broken UTF-8 is skipped", {Text("\x80" "a\xC3"), Text("\xE2\x82")}, {97}},
  };
  // A character above 16 bits comes out as two 16-bit units. Invalid or cut-off UTF-8 bytes give
  // nothing, while the valid characters around them still count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Codes(c.events), c.codes);
  }
}

// A click needs a left press and release that both land on the display's inner area. The event's
// click count decides the result: 2 gives DblClick in place of a Click, and 3 starts over with a
// Click.
TEST_F(Translation, ClickNeedsPressAndReleaseOnTheDisplayAndTheSecondClickOfADoubleIsADblClick) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Kind> kinds;
  };
  const Case cases[] = {
      {"press alone", {Button(SDL_MOUSEBUTTONDOWN, 100, 100, 1)}, {}},
      {"click", {Button(SDL_MOUSEBUTTONDOWN, 100, 100, 1), Button(SDL_MOUSEBUTTONUP, 100, 100, 1)}, {Kind::Click}},
      {"double-click",
       {Button(SDL_MOUSEBUTTONDOWN, 100, 100, 1), Button(SDL_MOUSEBUTTONUP, 100, 100, 1),
        Button(SDL_MOUSEBUTTONDOWN, 100, 100, 2), Button(SDL_MOUSEBUTTONUP, 100, 100, 2)},
       {Kind::Click, Kind::DblClick}},
      {"third press starts a new click",
       {Button(SDL_MOUSEBUTTONDOWN, 9, 9, 3), Button(SDL_MOUSEBUTTONUP, 9, 9, 3)},
       {Kind::Click}},
      {"right button", {Button(SDL_MOUSEBUTTONDOWN, 9, 9, 1, SDL_BUTTON_RIGHT), Button(SDL_MOUSEBUTTONUP, 9, 9, 1, SDL_BUTTON_RIGHT)}, {}},
      {"pressed on the edge", {Button(SDL_MOUSEBUTTONDOWN, 1, 50, 1), Button(SDL_MOUSEBUTTONUP, 50, 50, 1)}, {}},
      {"released outside", {Button(SDL_MOUSEBUTTONDOWN, 50, 50, 1), Button(SDL_MOUSEBUTTONUP, 600, 50, 1)}, {}},
      {"double-click on the edge", {Button(SDL_MOUSEBUTTONDOWN, 515, 50, 2)}, {}},
  };
  // The translator is rebuilt for each case, so a press left unreleased by one case cannot pair
  // with the next case's release.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    translator = InputTranslator(MakeGeometry(player::Form1Design()));
    EXPECT_EQ(Kinds(c.events), c.kinds);
  }
}

// Client pixel (2, 2) is inner pixel (0, 0) and maps to scale (0, 0), and (3, 3) maps to one
// pixel's step on each axis. Shift bits are 1 for Shift and 2 for Ctrl, and button bits are 1 for
// left and 4 for middle.
TEST_F(Translation, MovementsOverTheDisplayCarryScaleButtonsAndShift) {
  const std::vector<FormInput> in =
      Feed({Motion(2, 2), Motion(3, 3, SDL_BUTTON_LMASK | SDL_BUTTON_MMASK)}, KMOD_LSHIFT | KMOD_RCTRL);
  ASSERT_EQ(in.size(), 2u);
  EXPECT_EQ(in[0].kind, Kind::MouseMove);
  EXPECT_EQ(in[0].x, 0.0f);
  EXPECT_EQ(in[0].y, 0.0f);
  EXPECT_EQ(in[0].button, 0);
  EXPECT_EQ(in[0].shift, 1 | 2);
  EXPECT_EQ(in[1].button, 1 | 4);
  EXPECT_NEAR(in[1].x, 0.0290680f, 5e-7f);
  EXPECT_EQ(in[1].y, 0.0390625f);
}

// x 0 and 514 and y 1 lie on the edge, outside the inner area, so they give nothing without a
// button. With the left button held, a point off the window is still reported, which can give a
// negative x and a y past 15.
TEST_F(Translation, MovementsOffTheDisplayCountOnlyWhileAButtonIsHeld) {
  EXPECT_TRUE(Feed({Motion(0, 100), Motion(514, 100), Motion(100, 1)}).empty());
  const std::vector<FormInput> held = Feed({Motion(-20, 600, SDL_BUTTON_LMASK)});
  ASSERT_EQ(held.size(), 1u);
  EXPECT_LT(held[0].x, 0.0f);
  EXPECT_GT(held[0].y, 15.0f);
}

// SHOWN and EXPOSED each give a Repaint and focus loss gives nothing. Only the first focus gain
// gives Activate.
TEST_F(Translation, ActivateOnlyTheFirstTimeTheWindowGainsFocus) {
  EXPECT_EQ(Kinds({WindowEvent(SDL_WINDOWEVENT_SHOWN), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
                   WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
                   WindowEvent(SDL_WINDOWEVENT_EXPOSED)}),
            (std::vector<Kind>{Kind::Repaint, Kind::Activate, Kind::Repaint}));
}

// A close from the window and a quit from the application both give Close.
TEST_F(Translation, CloseRequestsFromOutside) {
  EXPECT_EQ(Kinds({WindowEvent(SDL_WINDOWEVENT_CLOSE), Plain(SDL_QUIT)}), (std::vector<Kind>{Kind::Close, Kind::Close}));
}

}  // namespace
}  // namespace forms::sdl

namespace forms::sdl {
namespace {

using namespace forms::sdl::events;

// The window's own size coming back counts as well: the window keeping its size must see it.
TEST_F(Translation, EverySizeChangeAndAMaximizeHaveTheWindowLookAtItsSize) {
  // A change to 800 by 600 and one back to the window's own 516 by 386 both give Reshaped.
  SDL_Event resized = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  resized.window.data1 = 800;
  resized.window.data2 = 600;
  SDL_Event own = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  own.window.data1 = 516;
  own.window.data2 = 386;
  EXPECT_EQ(Kinds({resized, own, WindowEvent(SDL_WINDOWEVENT_MAXIMIZED)}),
            (std::vector<Kind>{Kind::Reshaped, Kind::Reshaped, Kind::Reshaped}));
}

// Both reset events give Reupload.
TEST_F(Translation, ARendererThatMayHaveLostItsTexturesHasThemMadeAgain) {
  EXPECT_EQ(Kinds({Plain(SDL_RENDER_DEVICE_RESET), Plain(SDL_RENDER_TARGETS_RESET)}), (std::vector<Kind>{Kind::Reupload, Kind::Reupload}));
}

// What is dropped before it is queued must be what the translation makes nothing of.
TEST(EventsThatMatter, OnlyEventsThatCanMeanSomethingAreQueued) {
  // Matters decides which events reach the queue. The cases marked false are ones the translator
  // would make nothing of.
  struct Case {
    const char* what;
    SDL_Event event;
    bool matters;
  };
  const Case cases[] = {
      {"a letter's key press: its text comes on its own", KeyDown(SDLK_a), false},
      {"Esc", KeyDown(SDLK_ESCAPE), true},
      {"Enter", KeyDown(SDLK_RETURN), true},
      {"Ctrl+C", KeyDown(SDLK_c, KMOD_LCTRL), true},
      {"a function key", KeyDown(SDLK_F5), false},
      {"text", Text("-"), true},
      {"left button down", Button(SDL_MOUSEBUTTONDOWN, 10, 10, 1), true},
      {"left button up", Button(SDL_MOUSEBUTTONUP, 10, 10, 1), true},
      {"right button down", Button(SDL_MOUSEBUTTONDOWN, 10, 10, 1, SDL_BUTTON_RIGHT), false},
      {"a movement", Motion(10, 10), true},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true},
      {"exposed", WindowEvent(SDL_WINDOWEVENT_EXPOSED), true},
      {"size changed", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), true},
      {"close", WindowEvent(SDL_WINDOWEVENT_CLOSE), true},
      {"moved", WindowEvent(SDL_WINDOWEVENT_MOVED), false},
      {"pointer entered", WindowEvent(SDL_WINDOWEVENT_ENTER), false},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Matters(c.event), c.matters) << c.what;

  // The kinds switched off at the source never give the window anything.
  InputTranslator translator{MakeGeometry(player::Form1Design())};
  // No kind switched off at the source may carry characters, so key-down and text input must never
  // be among them.
  for (const std::uint32_t kind : UnusedEventKinds()) {
    std::vector<FormInput> out;
    // Plain sets only the event type. An empty result shows the translator ignores these kinds
    // whatever their other fields hold.
    translator.Translate(Plain(kind), 0, out);
    EXPECT_TRUE(out.empty()) << "kind " << kind;
    EXPECT_NE(kind, static_cast<std::uint32_t>(SDL_KEYDOWN));
    EXPECT_NE(kind, static_cast<std::uint32_t>(SDL_TEXTINPUT));
  }
}

}  // namespace
}  // namespace forms::sdl
