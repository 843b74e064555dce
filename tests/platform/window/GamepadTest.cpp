/*
 * Checks the path from a game controller to the game's named axes, buttons and keys. Two tables
 * test the pure mapping functions with plain values and need no device. The fixture then attaches
 * a virtual SDL controller, changes its state and pumps SDL's events through the controller code
 * into an Input object, where the results are read. A change on the virtual device shows up only
 * after a pump.
 */
#include "platform/window/Gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/services/Input.h"

namespace vantrel {
namespace {

TEST(GamepadMapping, SticksAndTriggersBecomeTheNamedAxes) {
  struct Case {
    const char* what;
    PadSticks in;
    PadAxes want;
  };
  // The inputs are left stick x and y, right stick x and y, then the left and right triggers. The
  // dead zone is 0.15 and the rest is stretched back to the full range: 0.2 gives (0.2 - 0.15) /
  // 0.85, about 0.059. Looking is scaled to 1.2 at full push. The vertical axis adds the stick and
  // the right trigger, takes off the left one and is held to 1, so 1 + 1 is still 1.
  const Case cases[] = {
      {"at rest", {}, {0, 0, 0, 0}},
      {"inside the dead zone", {0.1f, -0.1f, 0.12f, 0.05f, 0.1f, 0.1f}, {0, 0, 0, 0}},
      {"left stick full right and up", {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0}},
      {"right stick looks", {0, 0, -1, 1, 0, 0}, {0, 0, -1.2f, 1.2f}},
      {"right trigger accelerates", {0, 0, 0, 0, 0, 1}, {0, 1, 0, 0}},
      {"left trigger brakes and reverses", {0, 0, 0, 0, 1, 0}, {0, -1, 0, 0}},
      {"both pedals cancel", {0, 0, 0, 0, 1, 1}, {0, 0, 0, 0}},
      {"stick and pedal never pass full", {0, 1, 0, 0, 0, 1}, {0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    PadAxes got = padAxes(c.in);
    EXPECT_NEAR(got.horizontal, c.want.horizontal, 1e-5f) << c.what;
    EXPECT_NEAR(got.vertical, c.want.vertical, 1e-5f) << c.what;
    EXPECT_NEAR(got.mouseX, c.want.mouseX, 1e-5f) << c.what;
    EXPECT_NEAR(got.mouseY, c.want.mouseY, 1e-5f) << c.what;
  }
  // Past the dead zone the axis starts from zero, so a slight push is a slow walk.
  EXPECT_NEAR(padAxes({0.2f, 0, 0, 0, 0, 0}).horizontal, 0.05f / 0.85f, 1e-5f);
}

TEST(GamepadMapping, ButtonsBecomeNamedButtonsAndTheBackKey) {
  struct Case {
    SDL_GameControllerButton b;
    const char* button;
    const char* key;
  };
  // Both shoulders share one name, and Back acts as a key where the others act as buttons.
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, "Jump", ""},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Run", ""},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Run", ""},
      {SDL_CONTROLLER_BUTTON_START, "Pause", ""},
      {SDL_CONTROLLER_BUTTON_BACK, "", "escape"},
      {SDL_CONTROLLER_BUTTON_Y, "", ""},
  };
  for (const Case& c : cases) {
    PadButtonAction a = padButtonAction(c.b);
    EXPECT_EQ(a.button, c.button) << padButtonName(c.b);
    EXPECT_EQ(a.key, c.key) << padButtonName(c.b);
  }
}

// A virtual controller plugged in, pressed, pushed and pulled out again, as SDL reports it.
class VirtualPad : public testing::Test {
 protected:
  void SetUp() override {
    // Set before the controllers start SDL up, since SDL reads it then. It keeps SDL from taking
    // over the interrupt and terminate signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    pads_ = std::make_unique<Gamepads>(input_);
  }
  void TearDown() override {
    // A test that pulled the controller out has set the index to -1, so it is not detached twice.
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    pads_.reset();
  }
  // Delivers SDL's pending events to the controllers, then lets a frame take them.
  void pump() {
    // Reads the device state and queues the events that the loop below drains. beginFrame comes
    // last, so that the presses just delivered count as new in this frame.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads_->handle(e);
    input_.beginFrame();
  }
  // Attaches the virtual controller and lets the controller code hear of it. Returns false where
  // SDL cannot provide one, and the caller decides whether that skips or fails.
  bool plugIn() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ < 0) return false;
    // The test's own handle, needed because SDL sets virtual buttons and axes through an open
    // joystick.
    joystick_ = SDL_JoystickOpen(index_);
    pump();
    return joystick_ != nullptr;
  }

  Input input_;
  std::unique_ptr<Gamepads> pads_;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualPad, PluggedInPressedAndPulledOut) {
  if (!plugIn()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  ASSERT_EQ(pads_->count(), 1);

  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
  // SDL counts a stick's y downwards, so a forward push is negative and has to come out as a
  // positive vertical axis.
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  EXPECT_TRUE(input_.getButtonDown("Jump"));
  EXPECT_NEAR(pads_->axes().vertical, 1.0f, 1e-4f);

  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 0);
  // One button goes up and another down within the same pump; both must arrive.
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_BACK, 1);
  pump();
  EXPECT_FALSE(input_.getButton("Jump"));
  EXPECT_TRUE(input_.getKeyDown("escape"));

  // Pulled out with Back still held: the key is let go and the sticks fall silent.
  SDL_JoystickClose(joystick_);
  // Cleared together with the index below, so that TearDown and the later plugIn() start from a
  // clean state.
  joystick_ = nullptr;
  SDL_JoystickDetachVirtual(index_);
  index_ = -1;
  pump();
  EXPECT_EQ(pads_->count(), 0);
  EXPECT_FALSE(input_.getKey("escape"));
  EXPECT_EQ(pads_->axes().vertical, 0.0f);

  // Plugged in again, it works again.
  ASSERT_TRUE(plugIn());
  // One and not two: the controller pulled out earlier is no longer counted.
  EXPECT_EQ(pads_->count(), 1);
}

}  // namespace
}  // namespace vantrel
