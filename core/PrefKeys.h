#pragma once
#include <array>
#include <string>
#include <string_view>

namespace vantrel {

class PrefStore;

enum class PrefType { Int, Float, String };

// One key of the preference store: its exact (case-sensitive) name and the one type it is
// always used with. An absent key reads as the type's zero.
struct PrefKey {
  std::string_view name;
  PrefType type;
  std::string str() const { return std::string(name); }
};

// Every key the game reads or writes. Code names a key only through this table.
struct PrefKeys {
  // Mission mode and shared settings.
  static constexpr PrefKey Activity{"Activity", PrefType::Int};
  static constexpr PrefKey UnlockLevel{"UnlockLevel", PrefType::Int};
  static constexpr PrefKey Coins{"Coins", PrefType::Int};
  static constexpr PrefKey Volume{"Volume", PrefType::Int};
  // Timed driving mode.
  static constexpr PrefKey Level{"Level", PrefType::Int};
  static constexpr PrefKey UnlockedLevel{"UnlockedLevel", PrefType::Int};
  static constexpr PrefKey TotalEarning{"TotalEarning", PrefType::Int};
  static constexpr PrefKey Earning{"Earning", PrefType::Int};
  static constexpr PrefKey Time{"Time", PrefType::Int};
  static constexpr PrefKey GameOver{"GameOver", PrefType::String};
  static constexpr PrefKey RateUs{"RateUs", PrefType::Int};
  static constexpr PrefKey sound{"sound", PrefType::Int};
  static constexpr PrefKey music{"music", PrefType::Int};
  static constexpr PrefKey Controls{"Controls", PrefType::String};
  static constexpr PrefKey Setting{"Setting", PrefType::Int};
  static constexpr PrefKey trovixad{"trovixad", PrefType::Int};
  static constexpr PrefKey Vehicle{"Vehicle", PrefType::Int};
  static constexpr PrefKey Vehicle1{"Vehicle1", PrefType::Int};
  static constexpr PrefKey Vehicle2{"Vehicle2", PrefType::Int};
  static constexpr PrefKey Vehicle3{"Vehicle3", PrefType::Int};
  static constexpr PrefKey Vehicle4{"Vehicle4", PrefType::Int};
  // The vehicle picked in the shop, 1 to 4, kept for the levels after the first ("Vehicle"
  // is set to 1 by every level's HUD).
  static constexpr PrefKey SelectedVehicle{"SelectedVehicle", PrefType::Int};
  static constexpr PrefKey RemaningTime{"RemaningTime", PrefType::Float};
  // Controls and hand-over values written and read every frame.
  static constexpr PrefKey Rotatespeed{"Rotatespeed", PrefType::Float};
  static constexpr PrefKey throttle{"throttle", PrefType::Float};
  static constexpr PrefKey horn{"horn", PrefType::Int};
  static constexpr PrefKey onrunway{"onrunway", PrefType::Int};
  static constexpr PrefKey x{"x", PrefType::Float};
  static constexpr PrefKey y{"y", PrefType::Float};
  static constexpr PrefKey x1{"x1", PrefType::Float};
  static constexpr PrefKey y1{"y1", PrefType::Float};
  // Construction tasks.
  static constexpr PrefKey MudActive{"MudActive", PrefType::Int};
  static constexpr PrefKey VehicleSwitch{"VehicleSwitch", PrefType::Int};
  static constexpr PrefKey NextTarget{"NextTarget", PrefType::Int};
  static constexpr PrefKey EndPoint{"EndPoint", PrefType::Int};
  static constexpr PrefKey change{"change", PrefType::Int};

  static constexpr std::array<PrefKey, 35> all{
      Activity,   UnlockLevel, Coins,       Volume,   Level,    UnlockedLevel, TotalEarning,  Earning,  Time,
      GameOver,   RateUs,      sound,       music,    Controls, Setting,       trovixad,      Vehicle,  Vehicle1,
      Vehicle2,   Vehicle3,    Vehicle4,    RemaningTime, Rotatespeed, throttle, horn,      onrunway,      x,
      y,          x1,          y1,          MudActive, VehicleSwitch, NextTarget, EndPoint, change};

  // The key of that exact name, or null.
  static const PrefKey* find(std::string_view name);

  // Typed access through the table (absent keys read as zero).
  static int getInt(const PrefStore& store, const PrefKey& key);
  static float getFloat(const PrefStore& store, const PrefKey& key);
  static std::string getString(const PrefStore& store, const PrefKey& key);
  static void setInt(PrefStore& store, const PrefKey& key, int value);
  static void setFloat(PrefStore& store, const PrefKey& key, float value);
  static void setString(PrefStore& store, const PrefKey& key, std::string value);
};

}  // namespace vantrel
