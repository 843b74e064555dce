/*
 * Reads and writes RGBA pictures as PNG through stb and measures how far two of them differ, with
 * file failures reported through the return value and *why.
 */
#include "platform/window/ImageFile.h"

#include <algorithm>
#include <cstdlib>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace vantrel {

bool readPng(const std::filesystem::path& file, RgbaImage* out, std::string* why) {
  int w = 0, h = 0, n = 0;
  // Four channels are forced, so pixels holds width * height * 4 bytes; *out is untouched on
  // failure.
  unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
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
  // An error here is ignored, as the write below then fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    *why = "cannot write " + file.string();
    return false;
  }
  return true;
}

ImageDifference compareImages(const RgbaImage& a, const RgbaImage& b, int threshold) {
  ImageDifference d;
  // Returns the defaults: not the same size, share 1, largest 255.
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return d;
  d.sameSize = true;
  d.largest = 0;
  size_t differing = 0, count = a.pixels.size() / 4;
  for (size_t i = 0; i < count; ++i) {
    int worst = 0;
    // Alpha is ignored. Channel differences of 3, 12 and 0 count as 12, which exceeds a threshold
    // of 8.
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.pixels[i * 4 + c] - b.pixels[i * 4 + c]));
    d.largest = std::max(d.largest, worst);
    if (worst > threshold) ++differing;
  }
  d.differingShare = count ? static_cast<double>(differing) / count : 0.0;
  return d;
}

}  // namespace vantrel
