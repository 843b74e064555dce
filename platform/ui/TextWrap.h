#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vantrel {

// The lines a label draws: its text broken at "\n", and each line that is wider than
// `maxWidth` broken again at spaces into as few lines as fit, evened out (the narrowest width
// that needs no more lines), so that no word is left alone on the last line.
// `measure` gives the drawn width of a line. A single word wider than `maxWidth` keeps a line
// of its own (it is never cut inside). With `maxWidth` 0 or less the lines are not wrapped.
std::vector<std::string> wrapText(const std::string& text, float maxWidth,
                                  const std::function<float(const std::string&)>& measure);

}  // namespace vantrel
