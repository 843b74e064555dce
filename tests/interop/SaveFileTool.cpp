// The C++ side of the save-file interoperability test: writes save files with our writer,
// reads files with our reader, and prints a graph in the same text as SaveFileInterop.cs.
//   write-new FILE      write a new game, print it
//   write-changed FILE  write a game with values a new game never has, print it
//   write-nulls FILE    write a game with empty weapon, level and episode slots, print it
//   write-shared FILE   write a game in which slots share records, print it
//   dump FILE           read FILE, print it
//   rewrite IN OUT      read IN and write the same graph to OUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <unordered_map>

#include "core/SaveFileFormat.h"

namespace {

using namespace vantrel;

const char* b(bool v) { return v ? "true" : "false"; }

// The label of the slot where a record was first printed; a record met again prints as
// "= LABEL", so that the text shows which slots share one record.
class Seen {
 public:
  const std::string* again(const void* record, std::string label) {
    auto [it, fresh] = labels_.try_emplace(record, "= " + label);
    return fresh ? nullptr : &it->second;
  }

 private:
  std::unordered_map<const void*, std::string> labels_;
};

std::string dump(const GameData& d) {
  Seen seen;
  std::ostringstream s;
  s << "PlayerCoins " << d.m_PlayerData.PlayerCoins << '\n';
  s << "CurrentCharacter " << d.m_CharacterData.CurrentCharacter << '\n';
  const WeaponData& w = d.m_WeaponData;
  s << "Weapons " << w.CurrentLightWeapon << ' ' << w.CurrentHeavyWeapon << ' ' << w.CurrentRangedWeapon << ' '
    << w.m_Weapons.size() << '\n';
  for (size_t c = 0; c < w.m_Weapons.size(); ++c) {
    const auto& cat = w.m_Weapons[c];
    s << "Category " << c << ' ';
    const std::string* again = cat ? seen.again(cat.get(), "Category " + std::to_string(c)) : nullptr;
    if (!cat || again) {
      s << (cat ? *again : "null") << '\n';
      continue;
    }
    s << cat->Weapon.size() << '\n';
    for (size_t i = 0; i < cat->Weapon.size(); ++i) {
      const auto& x = cat->Weapon[i];
      s << "Weapon " << c << ' ' << i << ' ';
      again = x ? seen.again(x.get(), "Weapon " + std::to_string(c) + " " + std::to_string(i)) : nullptr;
      if (!x) s << "null";
      else if (again) s << *again;
      else s << x->Name << ' ' << b(x->unlock);
      s << '\n';
    }
  }
  s << "Current " << d.CurrentEpisode << ' ' << d.CurrentLevel << '\n';
  for (size_t e = 0; e < d.m_EpisodeData.size(); ++e) {
    const auto& ep = d.m_EpisodeData[e];
    s << "Episode " << e << ' ';
    const std::string* again = ep ? seen.again(ep.get(), "Episode " + std::to_string(e)) : nullptr;
    if (!ep || again) {
      s << (ep ? *again : "null") << '\n';
      continue;
    }
    s << ep->EpisodeTotalLevel << ' ' << b(ep->Unlock) << ' ' << ep->m_LevelData.size() << '\n';
    for (size_t l = 0; l < ep->m_LevelData.size(); ++l) {
      const auto& x = ep->m_LevelData[l];
      s << "Level " << e << ' ' << l << ' ';
      again = x ? seen.again(x.get(), "Level " + std::to_string(e) + " " + std::to_string(l)) : nullptr;
      if (!x) s << "null";
      else if (again) s << *again;
      else s << x->LevelSceneName << ' ' << b(x->Unlock);
      s << '\n';
    }
  }
  return s.str();
}

GameData changed() {
  GameData d;
  d.m_PlayerData.PlayerCoins = -2147483647 - 1;
  d.m_CharacterData.CurrentCharacter = 5;
  d.m_WeaponData.CurrentLightWeapon = 4;
  d.m_WeaponData.CurrentRangedWeapon = 1;
  d.m_WeaponData.m_Weapons[0]->Weapon[4]->unlock = true;
  d.m_WeaponData.m_Weapons[1]->Weapon[0]->unlock = false;
  d.m_WeaponData.m_Weapons[1]->Weapon[2]->Name = "Pickaxe \xc3\xa9\xe2\x82\xac";
  d.CurrentEpisode = 1;
  d.CurrentLevel = 1;
  d.m_EpisodeData[0]->m_LevelData[7]->Unlock = true;
  EpisodeData& extra = *d.m_EpisodeData.emplace_back(std::make_shared<EpisodeData>(2, false));
  extra.m_LevelData[0] = std::make_shared<LevelData>("Quarry", true);
  extra.m_LevelData[1] = std::make_shared<LevelData>("", false);
  return d;
}

// The same games as the reference program's write-nulls and write-shared.
GameData nulls() {
  GameData d;
  d.m_WeaponData.m_Weapons[1]->Weapon[4] = nullptr;
  d.m_WeaponData.m_Weapons[0]->Weapon[2] = nullptr;
  d.m_EpisodeData[0]->m_LevelData[6] = nullptr;
  d.m_EpisodeData[0]->m_LevelData[7] = nullptr;
  d.m_EpisodeData.resize(3);
  d.m_EpisodeData[2] = std::make_shared<EpisodeData>(3, false);
  return d;
}

GameData shared() {
  GameData d;
  d.m_PlayerData.PlayerCoins = 40;
  auto& levels = d.m_EpisodeData[0]->m_LevelData;
  levels[5] = levels[0];
  auto& weapons = d.m_WeaponData.m_Weapons;
  weapons[1]->Weapon[2] = weapons[0]->Weapon[1];
  weapons[0]->Weapon[1]->unlock = true;
  d.m_EpisodeData.push_back(d.m_EpisodeData[0]);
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
  if (argc == 3 && (cmd == "write-new" || cmd == "write-changed" || cmd == "write-nulls" || cmd == "write-shared")) {
    if (cmd == "write-changed") d = changed();
    if (cmd == "write-nulls") d = nulls();
    if (cmd == "write-shared") d = shared();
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
  std::cerr << "usage: write-new|write-changed|write-nulls|write-shared|dump FILE, or rewrite IN OUT\n";
  return 2;
}
