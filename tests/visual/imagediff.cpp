// Compares screenshots with their reference pictures:
//   vantrel_imagediff REFERENCE ACTUAL [MAX_SHARE [THRESHOLD]]
// passes (exit 0) when the pictures have the same size and at most MAX_SHARE (default 0.02)
// of the pixels differ by more than THRESHOLD (default 40 of 255) in some channel.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/window/ImageFile.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vantrel_imagediff REFERENCE ACTUAL [MAX_SHARE [THRESHOLD]]\n");
    return 2;
  }
  double maxShare = argc > 3 ? std::atof(argv[3]) : 0.02;
  int threshold = argc > 4 ? std::atoi(argv[4]) : 40;
  vantrel::RgbaImage ref, actual;
  std::string why;
  if (!vantrel::readPng(argv[1], &ref, &why) || !vantrel::readPng(argv[2], &actual, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  vantrel::ImageDifference d = vantrel::compareImages(ref, actual, threshold);
  if (!d.sameSize) {
    std::fprintf(stderr, "%s: %dx%d, the reference is %dx%d\n", argv[2], actual.width, actual.height, ref.width, ref.height);
    return 1;
  }
  bool ok = d.differingShare <= maxShare;
  std::printf("%s: %.2f%% of the pixels differ (largest difference %d) %s\n", argv[2], d.differingShare * 100, d.largest,
              ok ? "ok" : "TOO DIFFERENT");
  return ok ? 0 : 1;
}
