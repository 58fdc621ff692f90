// Writes the program's icon file for the Windows resource script.
#include <cstdio>
#include <fstream>

#include "app/icon.h"

int main(int argc, char** argv) {
  // Takes exactly one argument, the output path; otherwise it prints the usage and exits 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTPUT.ico\n");
    return 2;
  }
  const std::vector<std::uint8_t> ico = app::EncodeIco(app::IconImages());
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
  // Closing flushes the stream first, so a failed open, write or flush all show in the one check
  // below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
