// The C++ side of the save-file interoperability test: writes save files with our writer,
// reads files with our reader, and prints a graph in the same text as SaveFileInterop.cs.
//   write-new FILE      write a new game, print it
//   write-changed FILE  write a game with values a new game never has, print it
//   dump FILE           read FILE, print it
//   rewrite IN OUT      read IN and write the same graph to OUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/SaveFileFormat.h"

namespace {

using namespace vantrel;

const char* b(bool v) { return v ? "true" : "false"; }

std::string dump(const GameData& d) {
  std::ostringstream s;
  s << "PlayerCoins " << d.m_PlayerData.PlayerCoins << '\n';
  s << "CurrentCharacter " << d.m_CharacterData.CurrentCharacter << '\n';
  const WeaponData& w = d.m_WeaponData;
  s << "Weapons " << w.CurrentLightWeapon << ' ' << w.CurrentHeavyWeapon << ' ' << w.CurrentRangedWeapon << ' '
    << w.m_Weapons.size() << '\n';
  for (size_t c = 0; c < w.m_Weapons.size(); ++c) {
    s << "Category " << c << ' ' << w.m_Weapons[c].Weapon.size() << '\n';
    for (size_t i = 0; i < w.m_Weapons[c].Weapon.size(); ++i)
      s << "Weapon " << c << ' ' << i << ' ' << w.m_Weapons[c].Weapon[i].Name << ' ' << b(w.m_Weapons[c].Weapon[i].unlock)
        << '\n';
  }
  s << "Current " << d.CurrentEpisode << ' ' << d.CurrentLevel << '\n';
  for (size_t e = 0; e < d.m_EpisodeData.size(); ++e) {
    const EpisodeData& ep = d.m_EpisodeData[e];
    s << "Episode " << e << ' ' << ep.EpisodeTotalLevel << ' ' << b(ep.Unlock) << ' ' << ep.m_LevelData.size() << '\n';
    for (size_t l = 0; l < ep.m_LevelData.size(); ++l)
      s << "Level " << e << ' ' << l << ' ' << ep.m_LevelData[l].LevelSceneName << ' ' << b(ep.m_LevelData[l].Unlock)
        << '\n';
  }
  return s.str();
}

GameData changed() {
  GameData d;
  d.m_PlayerData.PlayerCoins = -2147483647 - 1;
  d.m_CharacterData.CurrentCharacter = 5;
  d.m_WeaponData.CurrentLightWeapon = 4;
  d.m_WeaponData.CurrentRangedWeapon = 1;
  d.m_WeaponData.m_Weapons[0].Weapon[4].unlock = true;
  d.m_WeaponData.m_Weapons[1].Weapon[0].unlock = false;
  d.m_WeaponData.m_Weapons[1].Weapon[2].Name = "Pickaxe \xc3\xa9\xe2\x82\xac";
  d.CurrentEpisode = 1;
  d.CurrentLevel = 1;
  d.m_EpisodeData[0].m_LevelData[7].Unlock = true;
  EpisodeData& extra = d.m_EpisodeData.emplace_back(2, false);
  extra.m_LevelData[0] = LevelData("Quarry", true);
  extra.m_LevelData[1] = LevelData("", false);
  return d;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

bool readFile(const std::string& path, GameData& d) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot open " << path << '\n';
    return false;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  if (decodeSaveFile(bytes, d, &error)) return true;
  std::cerr << path << ": " << error << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  GameData d;
  if (argc == 3 && (cmd == "write-new" || cmd == "write-changed")) {
    if (cmd == "write-changed") d = changed();
    if (!writeFile(argv[2], encodeSaveFile(d))) return 1;
    std::cout << dump(d);
    return 0;
  }
  if (argc == 3 && cmd == "dump") {
    if (!readFile(argv[2], d)) return 1;
    std::cout << dump(d);
    return 0;
  }
  if (argc == 4 && cmd == "rewrite") return readFile(argv[2], d) && writeFile(argv[3], encodeSaveFile(d)) ? 0 : 1;
  std::cerr << "usage: write-new|write-changed|dump FILE, or rewrite IN OUT\n";
  return 2;
}
