/*
 * Loads scene files written by the tests and checks that component fields, references between
 * objects and widget events arrive as the JSON gives them, or that the load fails with a precise
 * message. One large scene serves the first two tests: one reads its fields back, by path or from
 * the component, the other clicks and drags its widgets and watches the wired targets. The last
 * test builds a small scene around one bad component at a time. Each scene gets its own engine and
 * temporary folder, so nothing carries over from one load to the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/components/ComponentTestEngine.h"
#include "platform/content/SceneManager.h"
#include "platform/content/FieldPath.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

// A scene that sets fields of every engine component by name and wires the widgets'
// events to other components.
const char* kScene = R"({
  "objects": [
    {"name": "Hud", "components": [
      {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 2},
      {"type": "WidgetGroup", "alpha": 0.5, "interactable": false, "blocksTouches": false}],
     "children": [
      {"name": "Play", "components": [
        {"type": "Button", "interactable": true,
         "onClick": [{"target": "Cutscene", "component": "PlayableDirector", "op": "Play"}]},
        {"type": "WidgetGroup", "ignoreParentGroups": true}]},
      {"name": "Title", "components": [{"type": "TextLabel", "text": "Level 3", "fontSize": 30, "color": [1, 0, 0]}]},
      {"name": "Volume", "components": [
        {"type": "Slider", "maxValue": 10, "minValue": 2, "value": 7, "wholeNumbers": true,
         "onValueChanged": [{"target": "Dust", "component": "ParticleSystem", "op": "Emit", "arg": 1}]}]},
      {"name": "Pedal", "components": [{"type": "Image", "sprite": "PedalUp", "color": [1, 1, 1, 0.5], "fillAmount": 4}]}
    ]},
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 45, "farClipPlane": 500}]},
    {"name": "Music", "components": [
      {"type": "AudioSource", "clip": "Theme", "volume": 0.4, "pitch": 1.5, "loop": true, "spatialBlend": 1,
       "playOnAwake": true}]},
    {"name": "Worker", "components": [{"type": "Animator", "speed": 0.5, "applyRootMotion": true, "enabled": false}]},
    {"name": "Dust", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false}]},
    {"name": "Guide", "components": [
      {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 0, 2], [3, 0, 5]], "startWidth": 0.4, "endWidth": 0.1,
       "alignment": "TransformZ"}]},
    {"name": "Cutscene", "components": [
      {"type": "PlayableDirector", "duration": 2.5, "time": 1, "wrapMode": "Hold", "playOnAwake": false,
       "tracks": [{"streamName": "Player", "binding": {"ref": "Worker:Animator"}},
                  {"streamName": "Camera", "binding": null}]}]}
  ]
})";

struct SceneFile : QuietEngine {
  std::filesystem::path file = dir.path / "Components.json";
  std::string error;

  // The stream is a temporary that closes at the end of its statement, so the text is fully on
  // disk before the loader opens the file. On failure the reason is left in error.
  bool load(const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
    return engine.scenes().loadSceneFile(file, "Components", LoadMode::Single, &error);
  }
  // A field read by name, as scenarios read it.
  Value field(const char* object, const char* path) {
    GameObject* go = engine.find(object, true);
    // A missing object gives an empty value without a failure of its own, while a path that does
    // not resolve is reported with its reason and the test goes on.
    if (!go) return Value();
    FieldSlot slot;
    std::string why;
    if (!resolveFieldPath(*go, path, false, &slot, &why)) {
      ADD_FAILURE() << object << " " << path << ": " << why;
      return Value();
    }
    return slot.get();
  }
  template <class T>
  T* get(const char* object) {
    // Null when there is no object of that name, so a misspelt name must not be dereferenced.
    GameObject* go = engine.find(object, true);
    return go ? go->getComponent<T>() : nullptr;
  }
};

TEST(ComponentSceneFileTest, FieldsOfEveryEngineComponentAreSetByName) {
  SceneFile s;
  ASSERT_TRUE(s.load(kScene)) << s.error;

  EXPECT_EQ(s.get<Canvas>("Hud")->renderMode, CanvasRenderMode::WorldSpace);
  EXPECT_EQ(s.field("Hud", "Canvas.sortingOrder").asInt(), 2);
  EXPECT_FLOAT_EQ(s.field("Hud", "WidgetGroup.alpha").asFloat(), 0.5f);
  EXPECT_FALSE(s.field("Hud", "WidgetGroup.interactable").asBool());
  EXPECT_FALSE(s.field("Hud", "WidgetGroup.blocksTouches").asBool());
  EXPECT_EQ(s.field("Title", "TextLabel.text").asString(), "Level 3");
  // The file gives three numbers; the alpha left out must come out the same as that of the named
  // red.
  EXPECT_EQ(s.get<TextLabel>("Title")->color, Color::red());
  // 7 lies between 2 and 10 and is whole, so neither the limits nor the rounding to whole numbers
  // alters it.
  EXPECT_FLOAT_EQ(s.field("Volume", "Slider.value").asFloat(), 7);
  EXPECT_FLOAT_EQ(s.field("Volume", "Slider.minValue").asFloat(), 2);
  Image* pedal = s.get<Image>("Pedal");
  // The test writes no image file: the name in the scene is enough to get a sprite that carries
  // it.
  ASSERT_TRUE(pedal->sprite);
  EXPECT_EQ(pedal->sprite->name(), "PedalUp");
  EXPECT_FLOAT_EQ(s.field("Pedal", "Image.color").asColor().a, 0.5f);
  EXPECT_FLOAT_EQ(s.field("Pedal", "Image.fillAmount").asFloat(), 1);  // clamped

  // The main camera's object carries the MainCamera tag in the scene.
  EXPECT_EQ(Camera::main(s.engine), s.get<Camera>("Main Camera"));
  EXPECT_FLOAT_EQ(s.field("Main Camera", "Camera.fieldOfView").asFloat(), 45);
  EXPECT_TRUE(s.field("Main Camera", "Camera.enabled").asBool());
  EXPECT_FLOAT_EQ(s.field("Music", "AudioSource.volume").asFloat(), 0.4f);
  EXPECT_FLOAT_EQ(s.field("Music", "AudioSource.pitch").asFloat(), 1.5f);
  EXPECT_FLOAT_EQ(s.field("Music", "AudioSource.spatialBlend").asFloat(), 1.0f);
  EXPECT_TRUE(s.field("Music", "AudioSource.loop").asBool());
  EXPECT_TRUE(s.field("Music", "AudioSource.isPlaying").asBool());  // played on enable
  EXPECT_EQ(s.get<AudioSource>("Music")->clip->name(), "Theme");
  EXPECT_FALSE(s.field("Worker", "Animator.enabled").asBool());
  EXPECT_FLOAT_EQ(s.field("Worker", "Animator.speed").asFloat(), 0.5f);
  EXPECT_TRUE(s.field("Worker", "Animator.applyRootMotion").asBool());
  // With playOnAwake off, loading neither starts the system nor emits anything, which the event
  // test below relies on when it counts from 0.
  EXPECT_FALSE(s.field("Dust", "ParticleSystem.isPlaying").asBool());
  EXPECT_EQ(s.field("Dust", "ParticleSystem.emittedCount").asInt(), 0);
  EXPECT_EQ(s.field("Guide", "LineRenderer.positionCount").asInt(), 3);
  // Paths can index into arrays, counting from 0, so [2] is the last of the three points.
  EXPECT_EQ(s.field("Guide", "LineRenderer.positions[2]").asVector3(), (Vector3{3, 0, 5}));
  EXPECT_FLOAT_EQ(s.field("Guide", "LineRenderer.endWidth").asFloat(), 0.1f);
  EXPECT_EQ(s.get<LineRenderer>("Guide")->alignment, LineAlignment::TransformZ);
  EXPECT_FLOAT_EQ(s.field("Cutscene", "PlayableDirector.duration").asFloat(), 2.5f);
  EXPECT_FLOAT_EQ(s.field("Cutscene", "PlayableDirector.time").asFloat(), 1.0f);
  // The enum is compared through its number here. The director stays paused at the time given in
  // the file because playOnAwake is off.
  EXPECT_EQ(s.field("Cutscene", "PlayableDirector.state").asInt(), static_cast<int>(PlayState::Paused));
  auto* director = s.get<PlayableDirector>("Cutscene");
  // The file's "Worker:Animator" resolves to that object's component, even though the animator is
  // disabled.
  EXPECT_EQ(director->genericBinding("Player"), s.get<Animator>("Worker"));
  EXPECT_EQ(s.field("Cutscene", "PlayableDirector.tracks[1].streamName").asString(), "Camera");
  // This track's binding is null in the file; a binding can be set later as long as a track has
  // that stream name.
  EXPECT_TRUE(director->setGenericBinding("Camera", s.get<Camera>("Main Camera")));
  // The refused call must also leave the existing binding alone, which the last line of the test
  // checks.
  EXPECT_FALSE(director->setGenericBinding("player", nullptr));  // names compare exactly
  EXPECT_EQ(director->genericBinding("Camera"), s.get<Camera>("Main Camera"));
  EXPECT_EQ(director->genericBinding("Player"), s.get<Animator>("Worker"));
}

TEST(ComponentSceneFileTest, WidgetEventsWiredInTheFileCallTheirTargets) {
  SceneFile s;
  ASSERT_TRUE(s.load(kScene)) << s.error;
  // The slider's value was written while loading: its event stayed quiet.
  auto* dust = s.get<ParticleSystem>("Dust");
  EXPECT_EQ(dust->emittedCount(), 0);

  // The button's own group ignores the non-interactable group above it.
  Button* play = s.get<Button>("Play");
  // The click calls Play on the director through the wiring in the file; the director's state
  // below is the proof that it arrived.
  ASSERT_TRUE(play->click());
  auto* director = s.get<PlayableDirector>("Cutscene");
  EXPECT_EQ(director->state(), PlayState::Playing);
  // The director starts at 1 of 2.5, so 1.5 s remain, and the 120 frames run past that.
  s.frames(120);
  EXPECT_DOUBLE_EQ(director->time(), 2.5);  // held at the end
  // Under the Hold wrap mode, reaching the end stops the clock but not the playing state.
  EXPECT_EQ(director->state(), PlayState::Playing);

  // 3.4 is rounded to 3 because the slider holds whole numbers. Unlike the value written by the
  // loader, this change raises the event, and its argument of 1 makes the particle system emit one
  // particle.
  s.get<Slider>("Volume")->setValue(3.4f);
  EXPECT_FLOAT_EQ(s.get<Slider>("Volume")->value(), 3);
  EXPECT_EQ(dust->emittedCount(), 1);
}

TEST(ComponentSceneFileTest, BadComponentFieldsFailTheLoadWithOneError) {
  struct Case {
    // The JSON text of one component, placed as it stands inside the scene's object.
    const char* component;
    // What follows the file path and object name in the error; it names the component and field at
    // fault.
    const char* message;
  };
  // Each row breaks one rule: setting a field that can be read but not written, a value of the
  // wrong type, an unknown enum name, an operation the target lacks, a number in place of an asset
  // name, and a misspelt field.
  const Case cases[] = {
      {R"({"type": "AudioSource", "isPlaying": true})", "field 'AudioSource.isPlaying': cannot be set from a scene file"},
      {R"({"type": "Slider", "value": "high"})", "field 'Slider.value': expected a number, got string"},
      {R"({"type": "PlayableDirector", "wrapMode": "Forever"})",
       "field 'PlayableDirector.wrapMode': unknown value \"Forever\" of DirectorWrapMode"},
      {R"({"type": "Button", "onClick": [{"target": "Box", "component": "Button", "op": "Explode"}]})",
       "field 'Button.onClick': unknown operation 'Button.Explode'"},
      {R"({"type": "Image", "sprite": 3})", "field 'Image.sprite': expected an asset name, got int"},
      {R"({"type": "TextLabel", "txt": "Hi"})", "field 'TextLabel.txt': unknown field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    SceneFile s;
    std::string text = std::string(R"({"objects": [{"name": "Box", "components": [)") + c.component + "]}]}";
    EXPECT_FALSE(s.load(text));
    // The whole text is compared, so a second error appended to the first would fail the test too.
    EXPECT_EQ(s.error, s.file.string() + ": object 'Box': " + c.message);
    // A failed load leaves no part of its scene behind: the object named in the error is not in
    // the engine.
    EXPECT_EQ(s.engine.find("Box", true), nullptr);
  }
}

}  // namespace
}  // namespace vantrel
