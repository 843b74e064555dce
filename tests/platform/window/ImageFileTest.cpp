// Reading PNG files: a picture reads back as written; a header that declares a picture past
// the bound is refused before anything is decoded; what is no regular file is not read.
#include "platform/window/ImageFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/TestFiles.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

void putBigEndian(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

TEST(ImageFileTest, APictureReadsBackAndOversizedOrSpecialFilesAreRefused) {
  testing::TempDir dir;
  RgbaImage picture;
  picture.width = 3;
  picture.height = 2;
  for (int i = 0; i < 6; ++i) picture.pixels.insert(picture.pixels.end(), {static_cast<unsigned char>(40 * i), 7, 9, 255});
  const fs::path small = dir.path / "small.png";
  std::string why;
  ASSERT_TRUE(writePng(small, picture, &why)) << why;
  RgbaImage read;
  ASSERT_TRUE(readPng(small, &read, &why)) << why;
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.pixels, picture.pixels);

  // The same few bytes with a header that says 16000 x 16000 (the decoder skips checksums):
  // decoding it would take gigabytes.
  struct Case {
    const char* name;
    uint32_t width, height;
  };
  const Case cases[] = {{"16000 x 16000", 16000, 16000}, {"too wide", 9000, 1}, {"too many pixels", 8000, 4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = testing::readAll(small);
    putBigEndian(bytes, 16, c.width);  // the IHDR chunk's width and height
    putBigEndian(bytes, 20, c.height);
    const fs::path huge = dir.path / "huge.png";
    testing::writeFile(huge, bytes);
    EXPECT_FALSE(readPng(huge, &read, &why));
    EXPECT_EQ(why, huge.string() + ": " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                       " pixels is more than an image may have (8192 a side, 16777216 in all)");
  }

  const fs::path fifo = dir.path / "fifo.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_FALSE(readPng(fifo, &read, &why));
  EXPECT_EQ(why, fifo.string() + ": not a regular file");
  EXPECT_FALSE(readPng(dir.path / "none.png", &read, &why));
  EXPECT_EQ(why, (dir.path / "none.png").string() + ": no such file");
}

}  // namespace
}  // namespace vantrel
