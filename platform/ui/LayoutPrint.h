#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace vantrel {

class Canvas;
class Component;
class GameObject;

// A record of everything the pointer's hit test reads, so a frame can tell whether the
// answer at a still pointer may have changed without working it out again: the screen
// size, the canvases in order, and for each canvas its ancestors and its active subtree
// (every object, its active flag, place in the tree, local position and destruction mark,
// and every component with its type, enabled flag and the fields of the widget kinds:
// rects, colours' alpha, groups' alpha and switches, controls' interactable flags and the
// canvas's settings). Widget fields are plain fields that tweens, scene events and game
// code write directly; reading them back each frame catches every such write, where a
// counter bumped by setters would miss some. Values are kept exactly (no hash), so two
// equal records mean the hit test would read the same inputs.
class LayoutPrint {
 public:
  // Records the inputs of this frame; returns whether they equal the last record's.
  bool take(const std::vector<Canvas*>& canvases, int screenWidth, int screenHeight);
  // Forgets the last record, so the next take reports a change.
  void reset() { hasLast_ = false; }

 private:
  // Which widget kinds a component type is, by its reflected type (cached per type).
  enum Kind : uint8_t {
    kBehaviour = 1,
    kGroup = 2,
    kButton = 4,
    kSlider = 8,
    kImage = 16,
    kLabel = 32,
    kCanvas = 64,
  };
  uint8_t kindOf(const Component& c);
  void object(const GameObject& go);
  void components(const GameObject& go);
  void subtree(const GameObject& go);
  // Makes room for `words` more words after the used ones.
  void reserve(std::size_t words);
  void put(uint64_t v) {
    reserve(1);
    now_[used_++] = v;
  }
  void put(const void* p) { put(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }

  std::vector<uint64_t> now_, last_;  // the record being taken (its first used_ words), the last
  std::size_t used_ = 0, lastUsed_ = 0;
  bool hasLast_ = false;
  // The kinds of the types met, by the type's address (a miss works it out again).
  struct KindSlot {
    const std::type_info* type = nullptr;
    uint8_t kind = 0;
  };
  std::array<KindSlot, 128> kinds_{};
};

}  // namespace vantrel
