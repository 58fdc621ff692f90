// Command-line encoder used by the render command: encode_frame in.ppm out.jpg.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "jpeg_writer.h"
#include "ppm.h"

namespace {

// Throws naming the path when the file can't be opened; otherwise returns every byte up to end of
// file.
std::vector<std::uint8_t> ReadWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot open ") + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes beside the target and renames, so a failed run never leaves half a frame in place.
void WriteWhole(const char* path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path target(path);
  std::filesystem::path temp = target;
  // The temporary name is the target's with ".part" added, so out.jpg is written first as
  // out.jpg.part.
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close so that a failed flush counts as well as a failed write.
    if (!out) {
      std::filesystem::remove(temp);
      throw std::runtime_error(std::string("cannot write ") + path);
    }
  }
  // Replaces any existing file of that name; a failed rename throws and reaches main as a
  // std::exception.
  std::filesystem::rename(temp, target);
}

}  // namespace

// Returns 2 on wrong usage, 1 on any failure to read, parse, encode or write, and 0 on success;
// every failure message names the input path.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s in.ppm out.jpg\n", argv[0]);
    return 2;
  }
  try {
    const auto file = ReadWhole(argv[1]);
    WriteWhole(argv[2], frames::EncodeFrame(frames::ParsePpm(file)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], e.what());
    return 1;
  }
  return 0;
}
