/*
 * Reads pictures as RGBA and writes them as PNG through stb, and measures how far two of them
 * differ. The functions share no state and pass pictures as RgbaImage. Failure comes back as false
 * with the reason in *why, and readPng fills *out only once decoding has succeeded.
 */
#include "platform/window/ImageFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace vantrel {

bool readPng(const std::filesystem::path& file, RgbaImage* out, std::string* why) {
  // Only a regular file: stb would wait on a FIFO for ever and read a device without end.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    *why = file.string() + ": " + (std::filesystem::exists(file, ec) ? "not a regular file" : "no such file");
    return false;
  }
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    *why = file.string() + ": " + std::strerror(errno);
    return false;
  }
  // The size comes from the header: a small file may declare a picture of gigabytes, so it
  // is checked before anything is decoded.
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_file(f, &w, &h, &n)) {
    std::fclose(f);
    *why = file.string() + ": " + stbi_failure_reason();
    return false;
  }
  // The product is taken in 64 bits: 8192 x 2048 is exactly the 16,777,216 pixels allowed and
  // passes, 8192 x 2049 does not.
  if (w > kMaxImageSide || h > kMaxImageSide || static_cast<long long>(w) * h > kMaxImagePixels) {
    std::fclose(f);
    *why = file.string() + ": " + std::to_string(w) + " x " + std::to_string(h) + " pixels is more than an image may have (" +
           std::to_string(kMaxImageSide) + " a side, " + std::to_string(kMaxImagePixels) + " in all)";
    return false;
  }
  // The header query puts the file position back, so decoding starts at the beginning. The 4 asks
  // for RGBA whatever channels the file holds.
  unsigned char* px = stbi_load_from_file(f, &w, &h, &n, 4);
  std::fclose(f);
  if (!px) {
    *why = file.string() + ": " + stbi_failure_reason();
    return false;
  }
  out->width = w;
  out->height = h;
  out->pixels.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return true;
}

bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string* why) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    *why = "cannot write " + file.string();
    return false;
  }
  return true;
}

ImageDifference compareImages(const RgbaImage& a, const RgbaImage& b, int threshold) {
  ImageDifference d;
  // Pictures of different sizes keep the default result: share 1, largest 255.
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return d;
  d.sameSize = true;
  d.largest = 0;
  size_t differing = 0, count = a.pixels.size() / 4;
  for (size_t i = 0; i < count; ++i) {
    int worst = 0;
    // Alpha is left out. (10, 20, 30) against (10, 28, 29) gives 8, which counts as differing at
    // threshold 7 but not at 8.
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.pixels[i * 4 + c] - b.pixels[i * 4 + c]));
    d.largest = std::max(d.largest, worst);
    if (worst > threshold) ++differing;
  }
  d.differingShare = count ? static_cast<double>(differing) / count : 0.0;
  return d;
}

}  // namespace vantrel
