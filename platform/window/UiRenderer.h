#pragma once
// Draws the screen-space canvases (images, buttons, sliders, text) and the touch rig over
// the 3D picture, in screen pixels. Private to platform/.
#include "platform/window/GlResources.h"

namespace vantrel {

class Canvas;
class Engine;
class GameObject;
class TextLabel;
class WidgetLayout;
class WidgetPointer;
struct ScreenRect;

class UiRenderer {
 public:
  UiRenderer(Engine& engine, TextureCache& textures, TextCache& text, QuadBatch& batch, const WidgetPointer* pointer)
      : engine_(engine), textures_(textures), text_(text), batch_(batch), pointer_(pointer) {}
  void render(int width, int height);

 private:
  void drawObject(GameObject& go, const Canvas& canvas, const WidgetLayout& layout);
  void drawText(const TextLabel& label, const ScreenRect& r, float scale, float alpha);
  void drawTouchRig();
  void drawImmediate(int width, int height);

  Engine& engine_;
  TextureCache& textures_;
  TextCache& text_;
  QuadBatch& batch_;
  const WidgetPointer* pointer_;
};

}  // namespace vantrel
