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
    std::string current;
    for (const std::string& w : words(line)) {
      const std::string longer = current.empty() ? w : current + " " + w;
      if (current.empty() || measure(longer) <= maxWidth) {
        current = longer;
      } else {
        lines.push_back(current);
        current = w;
      }
    }
    lines.push_back(current);
  }
  return lines;
}

}  // namespace vantrel
