/*
 * Paints the flat layer of a frame in window pixels, with y growing upwards from the bottom left.
 * One pass sets up blending and a pixel-to-clip matrix, walks each canvas's object tree parent
 * first, then adds the immediate-mode rects and the touch controls, so later stages cover earlier
 * ones. The stages share one quad batch, and its current texture carries over from one draw to the
 * next, so code must set the texture it needs before adding quads. Text comes as textures from the
 * text cache, with plain boxes standing in for label lines that get none.
 */
#include "platform/window/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/input/TouchButton.h"
#include "platform/input/TouchStick.h"
#include "platform/render/ImmediateGui.h"
#include "platform/services/AppServices.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextWrap.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetLayout.h"
#include "platform/ui/WidgetPointer.h"

namespace vantrel {

namespace {

Color faded(Color c, float alpha) { return c.withAlpha(c.a * alpha); }

Color shade(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

}  // namespace

void UiRenderer::render(int width, int height) {
  // Maps pixels to clip space: at width 800, x = 0 gives -1, 400 gives 0 and 800 gives 1. Height
  // works the same way, with y = 0 at the bottom.
  Matrix4x4 toClip = Matrix4x4::identity();
  toClip.m[0] = 2.0f / width;
  toClip.m[5] = 2.0f / height;
  toClip.m[12] = -1;
  toClip.m[13] = -1;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  batch_.begin(toClip, textures_.white());
  WidgetLayout layout(static_cast<float>(width), static_cast<float>(height));
  for (Canvas* canvas : WidgetLayout::canvases(engine_)) drawObject(canvas->gameObject(), *canvas, layout);
  drawImmediate(width, height);
  drawTouchRig();
  // The flush must come before blending is turned off, or quads still waiting in the batch would
  // lose their transparency. The text cache's frame ends after it, once no waiting quad needs a
  // text texture.
  batch_.flush();
  glDisable(GL_BLEND);
  text_.endFrame();
}

void UiRenderer::drawObject(GameObject& go, const Canvas& canvas, const WidgetLayout& layout) {
  if (!go.activeInHierarchy()) return;
  // A panel collapsed to zero scale (a dialogue box before its opening tween) shows nothing.
  const Vector3 s = go.transform().localScale();
  // Returning here skips the children too, whereas the alpha test below skips only this object's
  // own components and still visits its children.
  if (std::fabs(s.x) < 1e-4f || std::fabs(s.y) < 1e-4f) return;
  const float alpha = widgetAlpha(go);
  const float scale = layout.scale(&canvas);
  if (alpha > 0.003f) {
    Button* button = go.getComponent<Button>();
    for (const auto& c : go.components()) {
      Component* comp = c.get();
      if (comp->isBehaviour() && !static_cast<Behaviour*>(comp)->enabled()) continue;
      if (auto* img = dynamic_cast<Image*>(comp)) {
        // The touch rig draws its own sticks and pads where they are on the screen.
        if (img->rect.empty() && (go.getComponent<TouchStick>() || go.getComponent<TouchButton>())) continue;
        ScreenRect r = layout.screenRect(*img);
        Color col = img->color;
        if (button) {
          // An unusable button goes 60% of the way to grey and keeps 60% of its alpha: white
          // becomes 0.73 grey at alpha 0.6. Pressed is tested before hovered, so a button that is
          // both darkens.
          if (!button->isUsable()) col = Color::lerp(col, Color{0.55f, 0.55f, 0.55f, col.a}, 0.6f).withAlpha(col.a * 0.6f);
          else if (pointer_ && pointer_->pressed(button)) col = shade(col, 0.78f);
          else if (pointer_ && pointer_->hovered() == button) col = shade(col, 1.15f);
        }
        const GlTexture* tex = img->sprite ? textures_.get(img->sprite->name()) : nullptr;
        batch_.setTexture(tex ? tex->id : textures_.white());
        float f = img->fillAmount();
        // The fill shortens the width and the texture range together, so the picture is cropped
        // from the right, not squeezed: a 200 pixel image at 0.25 shows its left quarter in 50
        // pixels.
        batch_.rect(r.x, r.y, r.width * f, r.height, faded(col, alpha), {0, 0}, {f, 1});
      } else if (auto* s = dynamic_cast<Slider*>(comp)) {
        ScreenRect r = layout.screenRect(*s);
        float t = s->normalizedValue();
        // The track takes 35% of the height, at least 4 pixels, centred: a height of 40 gives a 14
        // pixel bar starting 13 above the rect's bottom.
        float th = std::max(4.0f, r.height * 0.35f), ty = r.y + (r.height - th) * 0.5f;
        batch_.setTexture(textures_.white());
        batch_.rect(r.x, ty, r.width, th, faded(Color{0.1f, 0.1f, 0.12f, 0.75f}, alpha));
        batch_.rect(r.x, ty, r.width * t, th, faded(s->fillColor, alpha));
        if (s->interactable) {
          // The knob is as wide as the slider is high and centred on the fill's end, so at 0 and 1
          // half of it hangs outside the rect.
          float k = r.height;
          batch_.setTexture(textures_.disc());
          batch_.rect(r.x + r.width * t - k * 0.5f, r.y, k, k, faded(Color::white(), alpha));
        }
      } else if (auto* label = dynamic_cast<TextLabel*>(comp)) {
        drawText(*label, layout.screenRect(*label), scale, alpha);
      }
    }
  }
  for (Transform* child : go.transform().children()) drawObject(child->gameObject(), canvas, layout);
}

void UiRenderer::drawText(const TextLabel& label, const ScreenRect& r, float scale, float alpha) {
  if (label.text.empty()) return;
  const int px = std::max(2, static_cast<int>(std::round(label.fontSize * scale)));
  // A line wider than the rect, less a margin of a quarter of the font size at each side,
  // wraps at its spaces, so a long hint stays inside its box at any screen size.
  const float room = r.width > 0 ? r.width - px * 0.5f : 0.0f;
  // A negative width means the text could not be measured. The estimate of 0.6 px per byte matches
  // the fallback boxes drawn below, so wrapping and drawing agree.
  const std::vector<std::string> lines = wrapText(label.text, room, [&](const std::string& line) {
    const int w = text_.width(line, px, label.bold);
    return w >= 0 ? static_cast<float>(w) : px * 0.6f * static_cast<float>(line.size());
  });
  const float lineHeight = px * 1.2f;
  // Starts at the top of the vertically centred block and steps down before each line. With px 20,
  // three lines and a rect 100 high at y = 0, it starts at 86 and the lines sit at 62, 38 and 14.
  float y = r.y + r.height * 0.5f + lineHeight * lines.size() * 0.5f;
  Color col = faded(label.color, alpha);
  for (const std::string& line : lines) {
    y -= lineHeight;
    // The step down has already been taken, so an empty line still leaves its gap.
    if (line.empty()) continue;
    const GlTexture* tex = text_.get(line, px, label.bold);
    float w = tex ? static_cast<float>(tex->width) : px * 0.6f * line.size();
    float h = tex ? static_cast<float>(tex->height) : static_cast<float>(px);
    float x = label.alignment == TextAlignment::Left    ? r.x
              : label.alignment == TextAlignment::Right ? r.x + r.width - w
                                                        : r.x + (r.width - w) * 0.5f;
    // Whole-pixel positions keep the text's texels aligned with the screen's pixels, which avoids
    // blur.
    x = std::round(x);
    float ty = std::round(y + (lineHeight - h) * 0.5f);
    if (tex) {
      batch_.setTexture(tex->id);
      batch_.rect(x, ty, w, h, col);
    } else {
      // No font: one box per character, so the layout still reads.
      batch_.setTexture(textures_.white());
      float cw = px * 0.6f;
      for (size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ') batch_.rect(x + i * cw + 1, ty + px * 0.15f, cw - 2, px * 0.7f, col.withAlpha(col.a * 0.6f));
    }
  }
}

// The immediate-mode pass's record (the steering wheel): rects in pixels from the top left,
// turned clockwise on screen about their pivot, drawn lowest depth first.
void UiRenderer::drawImmediate(int width, int height) {
  ImmediateGui* gui = ImmediateGui::find(engine_);
  if (!gui || gui->drawn().empty()) return;
  std::vector<const GuiDrawCommand*> cmds;
  for (const GuiDrawCommand& c : gui->drawn()) cmds.push_back(&c);
  // The sort is stable so that commands of equal depth keep the order they were recorded in.
  std::stable_sort(cmds.begin(), cmds.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  // The pass works in the engine's screen pixels; the window may have another size.
  const float sx = engine_.app().screenWidth() > 0 ? static_cast<float>(width) / engine_.app().screenWidth() : 1.0f;
  const float sy = engine_.app().screenHeight() > 0 ? static_cast<float>(height) / engine_.app().screenHeight() : 1.0f;
  for (const GuiDrawCommand* c : cmds) {
    const GlTexture* tex = c->texture ? textures_.get(c->texture->name()) : nullptr;
    batch_.setTexture(tex ? tex->id : textures_.white());
    const float rad = c->rotation * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    auto corner = [&](float x, float y) {
      // Clockwise on a screen whose y grows downwards is the usual turn in those coordinates.
      float dx = x - c->pivot.x, dy = y - c->pivot.y;
      // Turns in engine pixels before scaling to the window. At 90 degrees a point 10 right of the
      // pivot lands 10 below it; the return line then flips y for the batch.
      float rx = c->pivot.x + dx * cs - dy * sn, ry = c->pivot.y + dx * sn + dy * cs;
      return Vector3{rx * sx, static_cast<float>(height) - ry * sy, 0};
    };
    const Rect& r = c->rect;
    batch_.quad(corner(r.x, r.y + r.height), corner(r.x, r.y), corner(r.x + r.width, r.y),
                corner(r.x + r.width, r.y + r.height), c->color);
  }
}

void UiRenderer::drawTouchRig() {
  batch_.setTexture(textures_.disc());
  for (TouchStick* s : engine_.findObjectsOfType<TouchStick>()) {
    if (!s->enabled() || !widgetReceivesTouches(s->gameObject())) continue;
    float a = widgetAlpha(s->gameObject());
    const float r = s->screenRadius();
    const Vector2 c = s->screenCenter();
    batch_.rect(c.x - r, c.y - r, 2 * r, 2 * r, Color{1, 1, 1, 0.18f * a});
    // A touchpad's knob stays in the centre. Otherwise, with radius 100, a value of (1, 0) moves
    // it 60 pixels right.
    Vector2 knob = s->touchpad ? Vector2{} : s->value() * (r * 0.6f);
    float k = r * 0.42f;
    batch_.rect(c.x + knob.x - k, c.y + knob.y - k, 2 * k, 2 * k, Color{1, 1, 1, (s->held() ? 0.7f : 0.45f) * a});
  }
  for (TouchButton* b : engine_.findObjectsOfType<TouchButton>()) {
    if (!b->enabled() || !widgetReceivesTouches(b->gameObject())) continue;
    float a = widgetAlpha(b->gameObject());
    const ScreenRect sq = b->screenRect();
    const float w = std::min(sq.width, sq.height);
    const Vector2 c{sq.x + sq.width * 0.5f, sq.y + sq.height * 0.5f};
    batch_.rect(c.x - w * 0.5f, c.y - w * 0.5f, w, w, Color{1, 1, 1, (b->held() ? 0.6f : 0.3f) * a});
    if (const GlTexture* tex = text_.get(b->buttonName, static_cast<int>(w * 0.2f), true)) {
      batch_.setTexture(tex->id);
      batch_.rect(std::round(c.x - tex->width * 0.5f), std::round(c.y - tex->height * 0.5f),
                  static_cast<float>(tex->width), static_cast<float>(tex->height), Color{0.1f, 0.1f, 0.1f, 0.8f * a});
      // The caption replaced the batch's texture, so the disc is put back for the next button.
      batch_.setTexture(textures_.disc());
    }
  }
}

}  // namespace vantrel
