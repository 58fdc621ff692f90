// Tests of the definition built into the program: it holds the committed frames and reads back whole.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "assets/form1_stored.h"
#include "forms/definition/definition.h"

namespace {

namespace def = forms::definition;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened is flagged and read as empty, so the byte comparison below then
// fails as well.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(StoredFrames, BuiltInDefinitionIsTheCommittedFramesAndReadsBack) {
  std::vector<Bytes> files;
  // The 54 committed frames are taken in holder order, so files[h - 1] is Image h.jpg.
  for (int h = 1; h <= def::kHolderCount; ++h) files.push_back(ReadFile(std::string(FRAMES_DIR) + "/Image" + std::to_string(h) + ".jpg"));
  const std::span<const std::uint8_t> stored = Form1StoredDefinition();
  const Bytes packed = def::Pack(files);
  // The built-in definition must match, byte for byte, what Pack makes from the committed frames.
  ASSERT_TRUE(std::equal(stored.begin(), stored.end(), packed.begin(), packed.end()))
      << "the built-in definition is not that of assets/frames";

  const def::ReadResult read = def::Read(stored);
  ASSERT_FALSE(read.error) << read.error->message;
  for (int f = 0; f < def::kHolderCount; ++f) {
    SCOPED_TRACE("Image" + std::to_string(f + 1));
    std::string error;
    // Each picture read from the definition must equal that frame decoded on its own.
    const std::optional<forms::Image> alone = def::DecodeJpeg(files[static_cast<std::size_t>(f)], error);
    ASSERT_TRUE(alone) << error;
    EXPECT_EQ(read.pictures[static_cast<std::size_t>(f)].pixels, alone->pixels);
  }
}

}  // namespace
