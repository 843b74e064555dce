#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vantrel {

// An RGBA picture, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // width * height * 4
};

// The largest picture readPng decodes: 8192 pixels a side and 16M pixels in all (64 MiB
// decoded). Its size is read from the file's header and checked before decoding.
constexpr int kMaxImageSide = 8192;
constexpr long long kMaxImagePixels = 4096LL * 4096;

// Reads a PNG file (a regular file only) as RGBA; false with *why ("<file>: <reason>", one
// line) when it cannot.
bool readPng(const std::filesystem::path& file, RgbaImage* out, std::string* why);
bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string* why);

// How far two pictures of the same size are apart: the share of pixels whose colour differs
// by more than `threshold` (0..255) in some channel, and the largest difference seen.
struct ImageDifference {
  bool sameSize = false;
  double differingShare = 1;  // 0..1
  int largest = 255;
};
ImageDifference compareImages(const RgbaImage& a, const RgbaImage& b, int threshold);

}  // namespace vantrel
