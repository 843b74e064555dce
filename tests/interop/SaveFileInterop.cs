// The save-data classes declared as the reference object-graph writer sees them, in an
// assembly named Vantrel.Game, and a command line that reads, writes and times save files
// with the reference BinaryFormatter:
//   dump FILE           read FILE, print its contents
//   write-new FILE      write a new game to FILE, print its contents
//   write-changed FILE  write a game with coins, unlocked levels and weapons changed, print it
//   write-nulls FILE    write a game with empty (null) weapon, level and episode slots, print it
//   write-shared FILE   write a game in which slots share objects, print it
//   bench ITERATIONS    time saving and loading the new game graph in memory
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class PlayerData {
  public int PlayerCoins;
  public PlayerData(int coins) { PlayerCoins = coins; }
}

[Serializable]
public class CharacterData {
  public int CurrentCharacter;
  public CharacterData(int index) { CurrentCharacter = index; }
}

[Serializable]
public class WeaponSelectionData {
  public string Name = "Weapon";
  public bool unlock;
  public WeaponSelectionData(bool unlock) { this.unlock = unlock; }
}

[Serializable]
public class WeaponCategoriesData {
  public WeaponSelectionData[] Weapon;
  public WeaponCategoriesData(int size) { Weapon = new WeaponSelectionData[size]; }
}

[Serializable]
public class WeaponData {
  public int CurrentLightWeapon;
  public int CurrentHeavyWeapon;
  public int CurrentRangedWeapon;
  public WeaponCategoriesData[] m_Weapons;
  public WeaponData() {
    m_Weapons = new WeaponCategoriesData[2];
    for (int c = 0; c < 2; c++) {
      m_Weapons[c] = new WeaponCategoriesData(5);
      for (int w = 0; w < 5; w++) m_Weapons[c].Weapon[w] = new WeaponSelectionData(w == 0);
    }
  }
}

[Serializable]
public class LevelData {
  public string LevelSceneName;
  public bool Unlock;
  public LevelData(string name, bool unlock) { LevelSceneName = name; Unlock = unlock; }
}

[Serializable]
public class EpisodeData {
  public int EpisodeTotalLevel;
  public bool Unlock;
  public LevelData[] m_LevelData;
  public EpisodeData(int levels, bool unlock) {
    EpisodeTotalLevel = levels;
    Unlock = unlock;
    m_LevelData = new LevelData[levels];
  }
}

[Serializable]
public class GameData {
  public PlayerData m_PlayerData = new PlayerData(0);
  public CharacterData m_CharacterData = new CharacterData(0);
  public WeaponData m_WeaponData = new WeaponData();
  public int CurrentEpisode;
  public int CurrentLevel;
  public EpisodeData[] m_EpisodeData;
  public GameData() {
    m_EpisodeData = new EpisodeData[1];
    m_EpisodeData[0] = new EpisodeData(10, true);
    for (int i = 0; i < 10; i++) m_EpisodeData[0].m_LevelData[i] = new LevelData("Level" + (i + 1), i == 0);
  }
}

public static class SaveFileInterop {
  static string B(bool b) { return b ? "true" : "false"; }

  // The label of the slot where an object was first printed; an object met again is printed
  // as "= LABEL", so that the text shows which slots share one object.
  static List<KeyValuePair<object, string>> seen;
  static string Seen(object o, string label) {
    foreach (var p in seen)
      if (Object.ReferenceEquals(p.Key, o)) return "= " + p.Value;
    seen.Add(new KeyValuePair<object, string>(o, label));
    return null;
  }

  // The same text as the C++ driver prints for a graph.
  static string Dump(GameData d) {
    seen = new List<KeyValuePair<object, string>>();
    var s = new StringBuilder();
    s.Append("PlayerCoins ").Append(d.m_PlayerData.PlayerCoins).Append('\n');
    s.Append("CurrentCharacter ").Append(d.m_CharacterData.CurrentCharacter).Append('\n');
    WeaponData w = d.m_WeaponData;
    s.Append("Weapons ").Append(w.CurrentLightWeapon).Append(' ').Append(w.CurrentHeavyWeapon).Append(' ')
        .Append(w.CurrentRangedWeapon).Append(' ').Append(w.m_Weapons.Length).Append('\n');
    for (int c = 0; c < w.m_Weapons.Length; c++) {
      WeaponCategoriesData cat = w.m_Weapons[c];
      s.Append("Category ").Append(c).Append(' ');
      string again = cat == null ? null : Seen(cat, "Category " + c);
      if (cat == null || again != null) {
        s.Append(cat == null ? "null" : again).Append('\n');
        continue;
      }
      s.Append(cat.Weapon.Length).Append('\n');
      for (int i = 0; i < cat.Weapon.Length; i++) {
        WeaponSelectionData x = cat.Weapon[i];
        s.Append("Weapon ").Append(c).Append(' ').Append(i).Append(' ');
        again = x == null ? null : Seen(x, "Weapon " + c + " " + i);
        if (x == null) s.Append("null");
        else if (again != null) s.Append(again);
        else s.Append(x.Name).Append(' ').Append(B(x.unlock));
        s.Append('\n');
      }
    }
    s.Append("Current ").Append(d.CurrentEpisode).Append(' ').Append(d.CurrentLevel).Append('\n');
    for (int e = 0; e < d.m_EpisodeData.Length; e++) {
      EpisodeData ep = d.m_EpisodeData[e];
      s.Append("Episode ").Append(e).Append(' ');
      string again = ep == null ? null : Seen(ep, "Episode " + e);
      if (ep == null || again != null) {
        s.Append(ep == null ? "null" : again).Append('\n');
        continue;
      }
      s.Append(ep.EpisodeTotalLevel).Append(' ').Append(B(ep.Unlock)).Append(' ').Append(ep.m_LevelData.Length)
          .Append('\n');
      for (int l = 0; l < ep.m_LevelData.Length; l++) {
        LevelData x = ep.m_LevelData[l];
        s.Append("Level ").Append(e).Append(' ').Append(l).Append(' ');
        again = x == null ? null : Seen(x, "Level " + e + " " + l);
        if (x == null) s.Append("null");
        else if (again != null) s.Append(again);
        else s.Append(x.LevelSceneName).Append(' ').Append(B(x.Unlock));
        s.Append('\n');
      }
    }
    return s.ToString();
  }

  static GameData Changed() {
    var d = new GameData();
    d.m_PlayerData.PlayerCoins = 98765;
    d.m_CharacterData.CurrentCharacter = 3;
    d.CurrentLevel = 4;
    for (int l = 0; l < 6; l++) d.m_EpisodeData[0].m_LevelData[l].Unlock = true;
    d.m_WeaponData.CurrentHeavyWeapon = 2;
    d.m_WeaponData.m_Weapons[0].Weapon[2].unlock = true;
    foreach (var w in d.m_WeaponData.m_Weapons[1].Weapon) w.unlock = true;
    return d;
  }

  // Empty slots as a game leaves them: weapons never bought, levels and an episode not
  // filled in, and an episode whose slots were all left empty.
  static GameData Nulls() {
    var d = new GameData();
    d.m_WeaponData.m_Weapons[1].Weapon[4] = null;
    d.m_WeaponData.m_Weapons[0].Weapon[2] = null;
    d.m_EpisodeData[0].m_LevelData[6] = null;
    d.m_EpisodeData[0].m_LevelData[7] = null;
    var episodes = new EpisodeData[3];
    episodes[0] = d.m_EpisodeData[0];
    episodes[2] = new EpisodeData(3, false);
    d.m_EpisodeData = episodes;
    return d;
  }

  // One object in several slots: a level, a weapon, and the whole episode twice.
  static GameData Shared() {
    var d = new GameData();
    d.m_PlayerData.PlayerCoins = 40;
    LevelData[] levels = d.m_EpisodeData[0].m_LevelData;
    levels[5] = levels[0];
    d.m_WeaponData.m_Weapons[1].Weapon[2] = d.m_WeaponData.m_Weapons[0].Weapon[1];
    d.m_WeaponData.m_Weapons[0].Weapon[1].unlock = true;
    d.m_EpisodeData = new EpisodeData[] { d.m_EpisodeData[0], d.m_EpisodeData[0] };
    return d;
  }

  static void Write(string path, GameData d) {
    using (var f = new FileStream(path, FileMode.Create)) new BinaryFormatter().Serialize(f, d);
    Console.Out.Write(Dump(d));
  }

  static void Bench(int iterations) {
    var d = new GameData();
    var f = new BinaryFormatter();
    byte[] bytes;
    using (var m = new MemoryStream()) { f.Serialize(m, d); bytes = m.ToArray(); }
    for (int i = 0; i < iterations / 10 + 1; i++) {  // warm up the formatter's caches
      f.Serialize(new MemoryStream(), d);
      f.Deserialize(new MemoryStream(bytes));
    }
    var t = Stopwatch.StartNew();
    for (int i = 0; i < iterations; i++) f.Serialize(new MemoryStream(), d);
    double save = t.Elapsed.TotalMilliseconds * 1000.0 / iterations;
    t = Stopwatch.StartNew();
    for (int i = 0; i < iterations; i++) f.Deserialize(new MemoryStream(bytes));
    double load = t.Elapsed.TotalMilliseconds * 1000.0 / iterations;
    Console.WriteLine(String.Format(System.Globalization.CultureInfo.InvariantCulture,
        "reference (mono BinaryFormatter): save {0:F2} us, load {1:F2} us, {2} bytes, {3} iterations",
        save, load, bytes.Length, iterations));
  }

  public static int Main(string[] args) {
    Console.Out.NewLine = "\n";
    try {
      if (args.Length == 2 && args[0] == "dump") {
        object root;
        using (var f = File.OpenRead(args[1])) root = new BinaryFormatter().Deserialize(f);
        Console.Out.Write(Dump((GameData)root));
      } else if (args.Length == 2 && args[0] == "write-new") {
        Write(args[1], new GameData());
      } else if (args.Length == 2 && args[0] == "write-changed") {
        Write(args[1], Changed());
      } else if (args.Length == 2 && args[0] == "write-nulls") {
        Write(args[1], Nulls());
      } else if (args.Length == 2 && args[0] == "write-shared") {
        Write(args[1], Shared());
      } else if (args.Length == 2 && args[0] == "bench") {
        Bench(int.Parse(args[1]));
      } else {
        Console.Error.WriteLine("usage: dump|write-new|write-changed|write-nulls|write-shared FILE, or bench ITERATIONS");
        return 2;
      }
    } catch (Exception e) {
      Console.Error.WriteLine("error: " + e.Message);
      return 1;
    }
    return 0;
  }
}
