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
