// The window's stored definition, built into the program from assets/frames/ at build time.
#pragma once

#include <cstdint>
#include <span>

// The packed holder records of Image1 … Image54, for the reader to create the holders from.
std::span<const std::uint8_t> Form1StoredDefinition();
