#pragma once
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/runtime/Engine.h"
#include "platform/object/Object.h"

namespace vantrel {

class ImmediateGui;
class Texture;

// Something that draws in the immediate-mode pass (a behaviour registers itself while it
// is enabled).
class GuiDrawer {
 public:
  virtual ~GuiDrawer() = default;
  virtual void onGUI(ImmediateGui& gui) = 0;
};

// One textured rectangle the pass drew: screen pixels from the top left, turned by
// `rotation` degrees (clockwise on screen) about `pivot`.
struct GuiDrawCommand {
  Rect rect;
  Ref<Texture> texture;
  float rotation = 0;
  Vector2 pivot;
  Color color = Color::white();
  int depth = 0;
};

// The immediate-mode drawing pass of one engine. At the end of every frame it clears the
// record and calls the registered drawers in order; each drawing call is recorded (the
// window draws the record, headless runs keep it so tests can read what was drawn).
// The colour, depth and rotation set during the pass apply to the calls that follow and
// are reset before each drawer.
class ImmediateGui final : public EngineSubsystem {
 public:
  static ImmediateGui& of(Engine& engine);
  static ImmediateGui* find(Engine& engine);

  explicit ImmediateGui(Engine& engine);
  ~ImmediateGui() override;

  void addDrawer(GuiDrawer* d);
  void removeDrawer(GuiDrawer* d);

  // ---- during the pass
  Color color = Color::white();
  int depth = 0;
  void rotateAroundPivot(float degrees, Vector2 pivot);
  void resetMatrix();
  void drawTexture(Rect rect, Texture* texture);

  // What the last pass drew.
  const std::vector<GuiDrawCommand>& drawn() const { return drawn_; }
  int passCount() const { return passes_; }

  // Runs one pass now (the engine runs one after every frame).
  void runPass();
  void draw() override { runPass(); }

 private:
  Engine& engine_;
  std::vector<GuiDrawer*> drawers_;
  std::vector<GuiDrawCommand> drawn_;
  float rotation_ = 0;
  Vector2 pivot_;
  int passes_ = 0;
};

}  // namespace vantrel
