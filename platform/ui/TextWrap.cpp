#include "platform/ui/TextWrap.h"

#include <sstream>

namespace vantrel {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// As many words on each line as fit within maxWidth.
std::vector<std::string> greedy(const std::vector<std::string>& ws, float maxWidth,
                                const std::function<float(const std::string&)>& measure) {
  std::vector<std::string> out;
  std::string current;
  for (const std::string& w : ws) {
    const std::string longer = current.empty() ? w : current + " " + w;
    if (current.empty() || measure(longer) <= maxWidth) {
      current = longer;
    } else {
      out.push_back(current);
      current = w;
    }
  }
  out.push_back(current);
  return out;
}

// Whether every line is within maxWidth (a single word wider than the rect never is).
bool fits(const std::vector<std::string>& lines, float maxWidth,
          const std::function<float(const std::string&)>& measure) {
  for (const std::string& l : lines)
    if (measure(l) > maxWidth) return false;
  return true;
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, float maxWidth,
                                  const std::function<float(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line, '\n');) {
    if (maxWidth <= 0 || line.empty() || measure(line) <= maxWidth) {
      lines.push_back(line);
      continue;
    }
    const std::vector<std::string> ws = words(line);
    std::vector<std::string> best = greedy(ws, maxWidth, measure);
    // The narrowest width that still takes no more lines evens them out, so a last word is
    // not left alone on a line of its own.
    float lo = 0, hi = maxWidth;
    for (int i = 0; i < 12 && hi - lo > 1; ++i) {
      const float mid = (lo + hi) * 0.5f;
      std::vector<std::string> tried = greedy(ws, mid, measure);
      if (tried.size() <= best.size() && fits(tried, mid, measure)) {
        best = std::move(tried);
        hi = mid;
      } else {
        lo = mid;
      }
    }
    lines.insert(lines.end(), best.begin(), best.end());
  }
  return lines;
}

}  // namespace vantrel
