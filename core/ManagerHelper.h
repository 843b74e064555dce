#pragma once
#include "core/GameManager.h"
#include "platform/runtime/SingletonSlot.h"

namespace vantrel {

// The gameplay scene's manager pattern, written once: a manager stores itself in its
// per-engine slot on creation (the first one wins), joins the game manager's init list
// when `InitFromGameManager` is set (else it initialises itself before its first frame),
// and ticks through the game manager's tick list while it is enabled.
namespace manager {

// On creation: claim the slot; with `initFromGameManager`, have the game manager call `init`.
template <class T>
void awake(T& self, SingletonSlot<T>& slot, bool initFromGameManager, void (T::*init)()) {
  slot.claim(&self);
  if (initFromGameManager)
    if (GameManager* gm = GameManager::Instance(self.engine())) gm->m_InitAllBehavior.add(self, init);
}

// Before the first frame: a manager that does not wait for the game manager initialises.
template <class T>
void start(T& self, bool initFromGameManager, void (T::*init)()) {
  if (!initFromGameManager) (self.*init)();
}

// On enable / disable: join or leave the game manager's tick list.
template <class T>
void joinTicks(T& self, void (T::*tick)()) {
  if (GameManager* gm = GameManager::Instance(self.engine())) gm->m_TickUpdate.add(self, tick);
}
template <class T>
void leaveTicks(T& self, void (T::*tick)()) {
  if (GameManager* gm = GameManager::Instance(self.engine())) gm->m_TickUpdate.remove(self, tick);
}

}  // namespace manager
}  // namespace vantrel
