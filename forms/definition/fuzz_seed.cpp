// Writes the seed definitions of fuzz_reader into the folder named by its one argument.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "forms/definition/definition.h"
#include "forms/definition/test_pictures.h"

namespace {

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  namespace def = forms::definition;
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seed <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  // Files that are only the start and end of a JPEG keep the whole walk of the records
  // in a few kilobytes, where a mutation lands on a field more often.
  std::vector<std::vector<std::uint8_t>> stubs;
  for (int h = 1; h <= def::kHolderCount; ++h) stubs.push_back({0xFF, 0xD8, static_cast<std::uint8_t>(h), 0xFF, 0xD9});
  // Small pictures reach the decoder, which refuses them for their size.
  std::vector<std::vector<std::uint8_t>> small;
  for (int h = 1; h <= def::kHolderCount; ++h) small.push_back(def::testing::TestJpeg(16, 16, h));
  // One valid definition, so the fuzzer also starts past every check.
  std::vector<std::vector<std::uint8_t>> full;
  for (int h = 1; h <= def::kHolderCount; ++h) {
    full.push_back(def::testing::TestJpeg(def::kPictureWidth, def::kPictureHeight, h));
  }
  const std::vector<std::uint8_t> stubbed = def::Pack(stubs);
  bool ok = Write(folder + "/small.bin", def::Pack(small)) && Write(folder + "/valid.bin", def::Pack(full));
  // Every cut of the stub definition, so the first pass of the fuzzer alone has the reader
  // stop at each byte of each field of each kind of record.
  for (std::size_t cut = 0; ok && cut <= stubbed.size(); ++cut) {
    ok = Write(folder + "/stubs_" + std::to_string(cut) + ".bin",
               std::vector<std::uint8_t>(stubbed.begin(), stubbed.begin() + static_cast<std::ptrdiff_t>(cut)));
  }
  if (!ok) std::fprintf(stderr, "fuzz_seed: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
