#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/services/DebugLog.h"
#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// A store of 100 keys (ints, floats and strings by turns), flushed to a file in a new
// temporary folder that goes away with it. `ok` is false when the folder could not be made.
struct FilledStore {
  vantrel::DebugLog log;
  vantrel::PrefStore store{&log};
  fs::path dir;
  bool ok = false;

  FilledStore() {
    log.setEcho(false);
    std::string pattern = (fs::temp_directory_path() / "vantrel-prefbench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    dir = pattern;
    store.open(file());
    for (int i = 0; i < 100; ++i) {
      const std::string key = "Key" + std::to_string(i);
      switch (i % 3) {
        case 0: store.setInt(key, i * 37); break;
        case 1: store.setFloat(key, static_cast<float>(i) * 0.37f); break;
        default: store.setString(key, "value of " + key); break;
      }
    }
    ok = store.flush();
  }
  ~FilledStore() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  fs::path file() const { return dir / "prefs.json"; }
};

// The cost the game pays at a scene load: one key changed, the whole store written
// atomically (temporary file + rename).
void BM_PrefStoreFlush100Keys(benchmark::State& state) {
  FilledStore s;
  if (!s.ok) {
    state.SkipWithError("cannot create the store's folder");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    s.store.setInt("Key0", ++n);
    if (!s.store.flush()) {
      state.SkipWithError("flush failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(s.file()));
}
BENCHMARK(BM_PrefStoreFlush100Keys)->Unit(benchmark::kMicrosecond);

// Most scene loads change nothing in the store: the flush they do should cost nothing.
void BM_PrefStoreFlushUnchanged(benchmark::State& state) {
  FilledStore s;
  if (!s.ok) {
    state.SkipWithError("cannot create the store's folder");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(s.store.flush());
}
BENCHMARK(BM_PrefStoreFlushUnchanged);

// Reading a store of 100 keys at start-up.
void BM_PrefStoreOpen100Keys(benchmark::State& state) {
  FilledStore s;
  if (!s.ok) {
    state.SkipWithError("cannot create the store's folder");
    return;
  }
  for (auto _ : state) {
    vantrel::PrefStore store(&s.log);
    store.open(s.file());
    benchmark::DoNotOptimize(store.size());
  }
}
BENCHMARK(BM_PrefStoreOpen100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
