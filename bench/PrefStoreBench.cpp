#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/DebugLog.h"
#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// The cost the game pays at a scene load: one key changed, the whole store written
// atomically (temporary file + rename).
void BM_PrefStoreFlush100Keys(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "vantrel-prefbench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  const fs::path dir = pattern;
  vantrel::DebugLog log;
  log.setEcho(false);
  vantrel::PrefStore store(&log);
  store.open(dir / "prefs.json");
  for (int i = 0; i < 100; ++i) {
    const std::string key = "Key" + std::to_string(i);
    switch (i % 3) {
      case 0: store.setInt(key, i * 37); break;
      case 1: store.setFloat(key, static_cast<float>(i) * 0.37f); break;
      default: store.setString(key, "value of " + key); break;
    }
  }
  int n = 0;
  for (auto _ : state) {
    store.setInt("Key0", ++n);
    if (!store.flush()) {
      state.SkipWithError("flush failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(dir / "prefs.json"));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_PrefStoreFlush100Keys)->Unit(benchmark::kMicrosecond);

// Fills a store of 100 keys (ints, floats and strings by turns) in a new temporary folder.
fs::path fillStore(vantrel::PrefStore& store) {
  std::string pattern = (fs::temp_directory_path() / "vantrel-prefbench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  const fs::path dir = pattern;
  store.open(dir / "prefs.json");
  for (int i = 0; i < 100; ++i) {
    const std::string key = "Key" + std::to_string(i);
    switch (i % 3) {
      case 0: store.setInt(key, i * 37); break;
      case 1: store.setFloat(key, static_cast<float>(i) * 0.37f); break;
      default: store.setString(key, "value of " + key); break;
    }
  }
  store.flush();
  return dir;
}

// Most scene loads change nothing in the store: the flush they do should cost nothing.
void BM_PrefStoreFlushUnchanged(benchmark::State& state) {
  vantrel::DebugLog log;
  log.setEcho(false);
  vantrel::PrefStore store(&log);
  const fs::path dir = fillStore(store);
  if (dir.empty()) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(store.flush());
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_PrefStoreFlushUnchanged);

// Reading a store of 100 keys at start-up.
void BM_PrefStoreOpen100Keys(benchmark::State& state) {
  vantrel::DebugLog log;
  log.setEcho(false);
  vantrel::PrefStore writer(&log);
  const fs::path dir = fillStore(writer);
  if (dir.empty()) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  for (auto _ : state) {
    vantrel::PrefStore store(&log);
    store.open(dir / "prefs.json");
    benchmark::DoNotOptimize(store.size());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_PrefStoreOpen100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
