// Frame encoding on the libjpeg API; every setting that shapes the file is stated, not left to defaults.
#include "jpeg_writer.h"

#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE without including it
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace frames {
namespace {

struct ErrorTrap {
  jpeg_error_mgr manager;  // first, so the library's pointer to it is a pointer to the trap
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// The library must not exit the process; jump back to EncodeInto, which owns no C++ objects.
[[noreturn]] void OnError(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  (*info->err->format_message)(info, trap->message);
  std::longjmp(trap->jump, 1);
}

// Plain C-style body: longjmp may skip only trivially destructible frames.
bool EncodeInto(const RgbImage& image, unsigned char** out, unsigned long* out_size, ErrorTrap* trap) {
  jpeg_compress_struct info;
  info.err = jpeg_std_error(&trap->manager);
  trap->manager.error_exit = OnError;
  if (setjmp(trap->jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, out_size);

  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, JCS_YCbCr);
  jpeg_set_quality(&info, 75, TRUE);
  // Luma 2x2 and both chroma 1x1: 4:2:0.
  info.comp_info[0].h_samp_factor = 2;
  info.comp_info[0].v_samp_factor = 2;
  for (int c = 1; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  info.optimize_coding = FALSE;  // keep the standard Huffman tables
  info.restart_interval = 0;
  info.restart_in_rows = 0;
  info.dct_method = JDCT_ISLOW;  // the exact integer transform, the same result on every machine
  info.write_JFIF_header = TRUE;
  info.JFIF_major_version = 1;
  info.JFIF_minor_version = 1;
  info.density_unit = 1;  // dots per inch
  info.X_density = 96;
  info.Y_density = 96;
  info.write_Adobe_marker = FALSE;

  jpeg_start_compress(&info, TRUE);
  const auto stride = static_cast<std::size_t>(image.width) * 3;
  while (info.next_scanline < info.image_height) {
    // The library takes non-const rows but only reads them.
    auto* row = const_cast<JSAMPLE*>(image.pixels.data() + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeFrame(const RgbImage& image) {
  if (image.width < 1 || image.height < 1 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
    throw std::runtime_error("picture size does not match its pixel data");
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  ErrorTrap trap{};
  const bool ok = EncodeInto(image, &buffer, &size, &trap);
  std::vector<std::uint8_t> file;
  if (ok) file.assign(buffer, buffer + size);
  std::free(buffer);  // jpeg_mem_dest allocates with malloc, also when encoding failed midway
  if (!ok) throw std::runtime_error(std::string("JPEG encoding failed: ") + trap.message);
  return file;
}

}  // namespace frames
