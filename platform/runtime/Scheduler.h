#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Task.h"
#include "platform/object/Object.h"

namespace vantrel {

class Behaviour;
class Engine;

// The engine's clockwork: the per-frame tick lists, the queue of first-frame start calls,
// resumable tasks, delayed calls and deferred destroys, and the frame loop that runs them
// in order. It never owns objects; the lifecycle adds and removes behaviours from its
// lists as they are enabled and disabled.
class Scheduler {
 public:
  explicit Scheduler(Engine& engine);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // One frame of `unscaledStep` seconds: clock, input, fixed steps, update, tasks,
  // delayed calls, late update, subsystems, deferred destroys, scene loading.
  void frame(float unscaledStep);

  // ---- tick lists (the lifecycle's enable and disable)
  void listBehaviour(Behaviour& b);
  void unlistBehaviour(Behaviour& b);
  void queueStart(Behaviour& b);

  // ---- tasks
  TaskHandle startTask(Behaviour& owner, Task task, std::string name = {});
  void stopTask(TaskHandle h);
  void stopTasks(const Behaviour& owner);
  void stopTasks(const Behaviour& owner, std::string_view name);  // only the tasks of that name
  bool taskRunning(TaskHandle h) const;
  size_t runningTaskCount() const;
  // Frees every task's coroutine frame now (the engine is closing).
  void dropTasks();

  // ---- delayed calls
  void invoke(Behaviour& owner, std::string op, float delay, float repeatRate);
  void cancelInvoke(const Behaviour& owner, std::string_view op);
  bool isInvoking(const Behaviour& owner, std::string_view op) const;

  // ---- deferred destroys
  void destroyLater(Object& target, float delaySeconds);

 private:
  struct TaskRecord;
  struct InvokeRecord;
  struct DestroyRecord {
    Ref<Object> target;
    double at;
  };
  struct TickList {
    std::vector<Behaviour*> items;
    bool holes = false;
  };

  void runPendingStarts();
  void runTasks();
  void runInvokes();
  void resumeTask(size_t index);
  void processDestroys();
  static void listAdd(TickList& list, int Behaviour::*slot, Behaviour& b);
  static void listRemove(TickList& list, int Behaviour::*slot, Behaviour& b);
  static void compact(TickList& list, int Behaviour::*slot);

  Engine& engine_;
  TickList update_, fixed_, late_;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<std::unique_ptr<TaskRecord>> tasks_;
  std::vector<std::unique_ptr<InvokeRecord>> invokes_;
  uint64_t nextTaskId_ = 1;
  std::vector<DestroyRecord> destroys_;
  double fixedAccumulator_ = 0;
};

}  // namespace vantrel
