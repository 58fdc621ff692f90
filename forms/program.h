// What the process entry hands to the forms runtime, and the entry that runs it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "forms/forms.h"
#include "forms/window_definition.h"

namespace forms {

// An opaque picture for the window's icon: packed 8-bit RGBA, top row first.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Everything the runtime needs to create and run the program's one window.
struct ProgramDescriptor {
  const WindowDefinition* design = nullptr;      // caption, sizes, display scale
  std::span<const std::uint8_t> storedDefinition;  // the holder records with their pictures
  std::function<std::unique_ptr<FormEvents>(Runtime&)> createForm;  // the window's code
  IconImage icon;                                 // shown by the task bar and switcher
};

// Creates the window from the descriptor, decodes the holders' pictures, shows it and
// delivers its events until the program ends. Never returns: the process ends with
// status 0 through End, or non-zero when a run-time error is raised (a damaged stored
// definition among them, before the window shows).
[[noreturn]] void RunProgram(const ProgramDescriptor& program);

}  // namespace forms
