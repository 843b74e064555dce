#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

class AudioClip;
class AudioSource;
class Camera;
class DriveScript;
class SmoothFollowScript;
struct RaycastHit;

// Runs a timed driving level from the "Hud Camera" object: the per-level time limit and
// lives, the countdown bar and counter, lives lost on crashes, the earnings by the time
// left, the outcome written to the preference store before "Game Over" loads, the pedals
// and HUD buttons hit by rays from the HUD camera, the camera views, pause and sounds.
class HudCameraScript : public Behaviour {
  VANTREL_TYPE(HudCameraScript, Behaviour)
 public:
  // Time limit (seconds) and lives of a stored level number; false outside 0..20.
  static bool levelTable(int level, float* time, int* lives);
  // What a completion pays at a fraction f of the time left; `current` above 0.9.
  static int earningFor(float f, int current);

  Ref<Camera> HudCamera;
  Ref<GameObject> pauseButton;
  Ref<GameObject> cameraButton;
  Ref<GameObject> breakButton;
  Ref<GameObject> race;
  std::vector<Ref<GameObject>> Vehicels;
  Ref<GameObject> timeBar;
  Ref<GameObject> lifesNumber;
  Ref<GameObject> levelStrip;
  Ref<GameObject> objectiveDialog;
  Ref<GameObject> objectiveText;
  Ref<GameObject> outsideView;
  Ref<GameObject> pauseMenu;
  Ref<GameObject> hudObj;
  Ref<GameObject> Vehicle;
  Ref<GameObject> OutSideCamera;
  std::vector<Ref<GameObject>> InSideCameras;
  Ref<GameObject> steering;
  Ref<GameObject> GeneralHelp;
  Ref<GameObject> CameraTarget;
  bool isPause = false;
  bool gameOver = false;
  int cameraPosition = 1;
  bool endPosition = false;
  float mytime = 0;
  float timeBarValue = 1;
  float totalTime = 0;
  int lifes = 0;
  int earning = 0;
  Ref<DriveScript> driveScript;
  Ref<SmoothFollowScript> smoothFollowScript;
  Ref<AudioClip> sirenClip, breakClip, busStartClip, busSoundClip, crashSoundClip, ParkingClip;
  bool change = false;
  Ref<GameObject> excavatorSOund;
  Ref<GameObject> sandinTruck;

  void awake() override;
  void start() override;
  void update() override;

  void consumeLife();
  void setConsumeLifeFlag();
  void pauseFunction();
  void resumeFunction();
  void switchCameraFunction();
  void showObjectiveBar();
  void hideObjectiveBar();
  void showObjectiveBar2() {}
  void playBreakSound() {}
  void BusStopFunction();
  void playSiren();
  void stopSiren();
  void playCrashSound();
  void playBusStart();
  void playBusSound();
  void stopBusSound();
  void playParkingSound();
  void checkVehicles();
  void set_Vehicles_Inactive();
  void gameCalculation();
  void touchBegainFunctions(const RaycastHit& hit);
  void touchEndFunctions(const RaycastHit& hit);
  void BtnFunctions(const RaycastHit& hit);

 private:
  friend struct HudCameraScriptAccess;
  AudioSource* engineAudio() const;
  void finish(int earn, int time, const char* outcome);
  void setSprite(GameObject* obj, const std::string& path);

  Ref<AudioSource> mAudioSource;   // siren
  Ref<AudioSource> mAudioSource1;  // crash
  Ref<AudioSource> mAudioSource2;  // parking
  bool consumeLifeFlag = true;
  bool resultRequested_ = false;  // "Game Over" asked for
  bool pointerOnPedal_ = false;   // the mouse pressed on the HUD and not yet released
};

}  // namespace vantrel
