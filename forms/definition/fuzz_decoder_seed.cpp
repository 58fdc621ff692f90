// Writes the seed pictures of fuzz_decoder, made with the frames' own encoder: frames scaled down, tiny pictures, and headers claiming too much.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "forms/definition/definition.h"
#include "forms/definition/test_pictures.h"
#include "jpeg_writer.h"

namespace {

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The mean of each factor x factor block.
frames::RgbImage ScaledDown(const forms::Image& rgb, int factor) {
  frames::RgbImage out;
  out.width = rgb.width / factor;
  out.height = rgb.height / factor;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy) {
          for (int dx = 0; dx < factor; ++dx) {
            sum += rgb.pixels[static_cast<std::size_t>(((y * factor + dy) * rgb.width + x * factor + dx) * 3 + c)];
          }
        }
        out.pixels.push_back(static_cast<std::uint8_t>(sum / (factor * factor)));
      }
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_decoder_seed <folder> <frame.jpg> ...\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  try {
    for (int i = 2; ok && i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      std::string error;
      const std::optional<forms::Image> frame = forms::definition::DecodeJpeg(file, error);
      if (!frame) {
        std::fprintf(stderr, "fuzz_decoder_seed: %s: %s\n", argv[i], error.c_str());
        return 1;
      }
      for (const int factor : {4, 8}) {
        ok = ok && Write(folder + "/frame" + std::to_string(i - 1) + "_by" + std::to_string(factor) + ".jpg",
                         frames::EncodeFrame(ScaledDown(*frame, factor)));
      }
    }
    // Tiny ones, odd sizes among them, where the blocks and subsampling meet the edges.
    const int sizes[][2] = {{1, 1}, {2, 2}, {7, 5}, {8, 8}, {16, 16}, {17, 9}};
    for (const auto& [w, h] : sizes) {
      frames::RgbImage tiny{w, h, forms::definition::testing::TestPixels(w, h, w * h)};
      ok = ok && Write(folder + "/tiny_" + std::to_string(w) + "x" + std::to_string(h) + ".jpg", frames::EncodeFrame(tiny));
    }
    // Small files whose headers claim more pixels than the decoder takes: just over its
    // limit, and the most the library reads from a header.
    const int claims[][2] = {{8193, 8192}, {65500, 65500}};
    for (const auto& [w, h] : claims) {
      ok = ok && Write(folder + "/claims_" + std::to_string(w) + "x" + std::to_string(h) + ".jpg",
                       forms::definition::testing::ClaimingSize(forms::definition::testing::TestJpeg(16, 16, 1), w, h));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz_decoder_seed: %s\n", e.what());
    return 1;
  }
  if (!ok) std::fprintf(stderr, "fuzz_decoder_seed: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
