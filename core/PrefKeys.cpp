/*
 * Reads and writes preferences through table keys, passing the key's name on to the store. The
 * accessors do not look at the key's declared type, so the caller must pick the one that matches
 * it.
 */
#include "core/PrefKeys.h"

#include "platform/prefs/PrefStore.h"

namespace vantrel {

const PrefKey* PrefKeys::find(std::string_view name) {
  // The result points into the static table, so it stays valid and is not the caller's to free.
  for (const PrefKey& k : all)
    if (k.name == name) return &k;
  return nullptr;
}

int PrefKeys::getInt(const PrefStore& store, const PrefKey& key) { return store.getInt(key.str()); }
float PrefKeys::getFloat(const PrefStore& store, const PrefKey& key) { return store.getFloat(key.str()); }
std::string PrefKeys::getString(const PrefStore& store, const PrefKey& key) { return store.getString(key.str()); }
void PrefKeys::setInt(PrefStore& store, const PrefKey& key, int value) { store.setInt(key.str(), value); }
void PrefKeys::setFloat(PrefStore& store, const PrefKey& key, float value) { store.setFloat(key.str(), value); }
void PrefKeys::setString(PrefStore& store, const PrefKey& key, std::string value) {
  store.setString(key.str(), std::move(value));
}

}  // namespace vantrel
