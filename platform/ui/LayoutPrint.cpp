/*
 * Flattens the widget trees under the given canvases into a run of 64-bit words and compares that
 * run with the one from the previous call. `take` drives it: it writes the screen size and canvas
 * count, then each canvas's ancestors and its subtree, walked depth first. The helpers all append
 * to `now_` at `used_`, so the order of the walk is part of the record. Counts and type words
 * precede the data they govern, which keeps different trees from running together into the same
 * words.
 */
#include "platform/ui/LayoutPrint.h"

#include <cstdint>
#include <cstring>

#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"

namespace vantrel {

namespace {

// A float's bits (memcpy: the web build's standard library has no std::bit_cast).
uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Packs a into the low 32 bits and b into the high 32. Bits are compared, not values, so 0 and -0
// count as a change while an unchanged NaN does not.
uint64_t pair(float a, float b) { return uint64_t{bits(a)} | uint64_t{bits(b)} << 32; }

uint64_t address(const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); }

// The most words one component adds: its address, type, switches, a rect (three words),
// an alpha pair and a canvas's reference size.
constexpr size_t kMostWordsPerComponent = 8;

}  // namespace

// Growing to twice the need plus 256 (258 words for the first single word) makes later calls
// rarely allocate. Resizing may move the buffer, so a pointer into `now_` must be taken after this
// call.
void LayoutPrint::reserve(size_t words) {
  if (now_.size() < used_ + words) now_.resize(2 * (used_ + words) + 256);
}

uint8_t LayoutPrint::kindOf(const Component& c) {
  const std::type_info* id = &typeid(c);
  const uintptr_t a = reinterpret_cast<uintptr_t>(id);
  // Types that share a slot overwrite each other, which costs only a repeated lookup because the
  // full type address is checked before the cached kind is used.
  KindSlot& slot = kinds_[((a >> 3) ^ (a >> 11)) % kinds_.size()];
  if (slot.type == id) return slot.kind;
  uint8_t k = c.isBehaviour() ? kBehaviour : 0;
  if (const TypeInfo* type = c.typeInfo()) {
    if (type->isA(typeOf<WidgetGroup>())) k |= kGroup;
    if (type->isA(typeOf<Button>())) k |= kButton;
    if (type->isA(typeOf<Slider>())) k |= kSlider;
    if (type->isA(typeOf<Image>())) k |= kImage;
    if (type->isA(typeOf<TextLabel>())) k |= kLabel;
    if (type->isA(typeOf<Canvas>())) k |= kCanvas;
  }
  slot = KindSlot{id, k};
  return k;
}

void LayoutPrint::components(const GameObject& go) {
  const auto& list = go.components();
  reserve(list.size() * kMostWordsPerComponent);
  uint64_t* out = now_.data() + used_;
  for (const auto& p : list) {
    const Component& c = *p;
    const uint8_t k = kindOf(c);
    *out++ = address(&c);
    *out++ = address(&typeid(c));
    // Switches in the low bits; a canvas's render mode and sorting order above them.
    uint64_t flags = 0;
    const WidgetRect* rect = nullptr;
    float alpha = 1;
    if (k & kBehaviour) flags |= uint64_t{static_cast<const Behaviour&>(c).enabled()};
    if (k & kGroup) {
      const auto& g = static_cast<const WidgetGroup&>(c);
      flags |= uint64_t{g.interactable} << 1 | uint64_t{g.blocksTouches} << 2 | uint64_t{g.ignoreParentGroups} << 3;
      alpha = g.alpha();
    }
    if (k & kButton) {
      const auto& b = static_cast<const Button&>(c);
      flags |= uint64_t{b.interactable} << 4;
      rect = &b.rect;
    }
    if (k & kSlider) {
      const auto& sl = static_cast<const Slider&>(c);
      flags |= uint64_t{sl.interactable} << 4;
      rect = &sl.rect;
    }
    if (k & kImage) {
      const auto& i = static_cast<const Image&>(c);
      alpha = i.color.a;
      rect = &i.rect;
    }
    if (k & kLabel) rect = &static_cast<const TextLabel&>(c).rect;
    if (rect) flags |= uint64_t{rect->stretchWidth} << 5 | uint64_t{rect->stretchHeight} << 6;
    if (k & kCanvas) {
      const auto& v = static_cast<const Canvas&>(c);
      // The sorting order passes through uint32_t so that a negative one fills only the upper
      // half: -1 sets bits 32 to 63 and leaves the switches below intact.
      flags |= uint64_t{static_cast<uint8_t>(v.renderMode)} << 8 | uint64_t{static_cast<uint32_t>(v.sortingOrder)} << 32;
    }
    *out++ = flags;
    if (k & (kGroup | kImage)) *out++ = pair(alpha, 0);
    if (rect) {
      *out++ = pair(rect->x, rect->y);
      *out++ = pair(rect->width, rect->height);
      *out++ = pair(rect->anchor.x, rect->anchor.y);
    }
    if (k & kCanvas) {
      const auto& v = static_cast<const Canvas&>(c);
      *out++ = pair(v.referenceResolution.x, v.referenceResolution.y);
    }
  }
  // The raw writes above bypass `used_`; this counts only the words really written, not the larger
  // number reserved.
  used_ = static_cast<size_t>(out - now_.data());
}

void LayoutPrint::object(const GameObject& go) {
  // Objects are aligned, so the low bits carry the active flag and the destruction mark.
  static_assert(alignof(GameObject) >= 4);
  reserve(1);
  now_[used_++] = address(&go) | uint64_t{go.activeInHierarchy()} | uint64_t{go.destroyPending()} << 1;
}

void LayoutPrint::subtree(const GameObject& go) {
  object(go);
  if (!go.activeInHierarchy()) return;  // the hit test does not look below
  const Transform& t = go.transform();
  const Vector3 p = t.localPosition();
  reserve(2);
  now_[used_++] = pair(p.x, p.y);
  // Component count low, child count high: 3 components and 2 children give 0x0000000200000003.
  now_[used_++] = uint64_t{go.components().size()} | uint64_t{t.children().size()} << 32;
  components(go);
  for (const Transform* c : t.children()) subtree(c->gameObject());
}

bool LayoutPrint::take(const std::vector<Canvas*>& canvases, int screenWidth, int screenHeight) {
  used_ = 0;
  put(uint64_t{static_cast<uint32_t>(screenWidth)} | uint64_t{static_cast<uint32_t>(screenHeight)} << 32);
  put(uint64_t{canvases.size()});
  for (const Canvas* canvas : canvases) {
    const GameObject& root = canvas->gameObject();
    // Above the canvas: the groups that enclose it and the pointer handlers a hit reaches.
    uint64_t depth = 0;
    for (const Transform* a = root.transform().parent(); a; a = a->parent()) ++depth;
    put(depth);
    for (const Transform* a = root.transform().parent(); a; a = a->parent()) {
      object(a->gameObject());
      put(uint64_t{a->gameObject().components().size()});
      components(a->gameObject());
    }
    put(canvas);
    subtree(root);
  }
  // The lengths must match first, since words past `used_` are leftovers from older records.
  const bool same = hasLast_ && used_ == lastUsed_ && std::memcmp(now_.data(), last_.data(), used_ * sizeof(uint64_t)) == 0;
  // Swapping keeps both buffers' storage for reuse; the next call overwrites the older record.
  now_.swap(last_);
  lastUsed_ = used_;
  hasLast_ = true;
  return same;
}

}  // namespace vantrel
