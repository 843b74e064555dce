/*
 * Runs the registered drawers once per pass and records what they draw. Drawers set colour, depth
 * and rotation on the shared gui object, and drawTexture copies that state into each command.
 */
#include "platform/render/ImmediateGui.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"
#include "platform/render/Texture.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Texture)
void Texture::reflect(TypeBuilder<Texture>&) {}

void Rect::reflect(TypeBuilder<Rect>& t) {
  t.field("x", &Rect::x);
  t.field("y", &Rect::y);
  t.field("width", &Rect::width);
  t.field("height", &Rect::height);
}

ImmediateGui& ImmediateGui::of(Engine& engine) {
  // The engine's services own the single instance, so it is made on first use; find() never makes
  // one.
  if (ImmediateGui* g = engine.services().owned<ImmediateGui>()) return *g;
  return engine.services().own(std::make_unique<ImmediateGui>(engine));
}

ImmediateGui* ImmediateGui::find(Engine& engine) { return engine.services().owned<ImmediateGui>(); }

ImmediateGui::ImmediateGui(Engine& engine) : engine_(engine) { engine_.addSubsystem(this); }
ImmediateGui::~ImmediateGui() { engine_.removeSubsystem(this); }

void ImmediateGui::addDrawer(GuiDrawer* d) {
  if (d && std::find(drawers_.begin(), drawers_.end(), d) == drawers_.end()) drawers_.push_back(d);
}

void ImmediateGui::removeDrawer(GuiDrawer* d) {
  // Leaves a hole while a pass runs so the pass's iteration stays valid.
  std::replace(drawers_.begin(), drawers_.end(), d, static_cast<GuiDrawer*>(nullptr));
}

void ImmediateGui::rotateAroundPivot(float degrees, Vector2 pivot) {
  // Angles add up but the pivot is replaced: 30 degrees and then 15 about another point draws at
  // 45 about the second point.
  rotation_ += degrees;
  pivot_ = pivot;
}

void ImmediateGui::resetMatrix() {
  rotation_ = 0;
  pivot_ = Vector2();
}

void ImmediateGui::drawTexture(Rect rect, Texture* texture) {
  if (!texture) return;
  GuiDrawCommand c;
  c.rect = rect;
  c.texture = texture;
  c.rotation = rotation_;
  c.pivot = pivot_;
  c.color = color;
  c.depth = depth;
  drawn_.push_back(std::move(c));
}

void ImmediateGui::runPass() {
  drawn_.clear();
  ++passes_;
  // An index, with the size read again each turn, stays valid when onGUI adds a drawer; the
  // newcomer is reached in this same pass.
  for (size_t i = 0; i < drawers_.size(); ++i) {
    GuiDrawer* d = drawers_[i];
    if (!d) continue;
    color = Color::white();
    depth = 0;
    resetMatrix();
    d->onGUI(*this);
  }
  // Holes are swept only here, once no loop depends on the positions.
  std::erase(drawers_, static_cast<GuiDrawer*>(nullptr));
}

}  // namespace vantrel
