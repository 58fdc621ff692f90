// Build step: packs the 54 frame files, given in holder order, into the window's stored definition.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "forms/definition/definition.h"

int main(int argc, char** argv) {
  namespace def = forms::definition;
  if (argc != 2 + def::kHolderCount) {
    std::fprintf(stderr, "usage: pack_definition <output> <Image1.jpg> ... <Image54.jpg>\n");
    return 2;
  }
  std::vector<std::vector<std::uint8_t>> jpegs;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "pack_definition: cannot read %s\n", argv[i]);
      return 1;
    }
    jpegs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that is not even a JPEG start would only fail later, at the program's start.
    if (jpegs.back().size() < 2 || jpegs.back()[0] != 0xFF || jpegs.back()[1] != 0xD8) {
      std::fprintf(stderr, "pack_definition: %s is not a JPEG file\n", argv[i]);
      return 1;
    }
  }
  try {
    const std::vector<std::uint8_t> packed = def::Pack(jpegs);
    // Read it back as the program will, so a frame that would stop the program stops the build.
    if (const def::ReadResult check = def::Read(packed); check.error) {
      std::fprintf(stderr, "pack_definition: %s\n", check.error->message.c_str());
      return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    if (!out) {
      std::fprintf(stderr, "pack_definition: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pack_definition: %s\n", e.what());
    return 1;
  }
  return 0;
}
