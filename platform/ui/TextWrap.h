#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vantrel {

// The lines a label draws: its text broken at "\n", and each line that is wider than
// `maxWidth` broken again at spaces into lines that fit, as many words on each as fit.
// `measure` gives the drawn width of a line. A single word wider than `maxWidth` keeps a line
// of its own (it is never cut inside). With `maxWidth` 0 or less the lines are not wrapped.
std::vector<std::string> wrapText(const std::string& text, float maxWidth,
                                  const std::function<float(const std::string&)>& measure);

}  // namespace vantrel
