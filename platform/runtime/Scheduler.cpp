/*
 * Drives one frame for the behaviours and subsystems of an engine. frame() advances the clock,
 * runs pending starts, the fixed steps, the updates, the tasks and delayed calls, the late updates
 * and the drawing, and carries out due destroys near the end. Tick lists, tasks and delayed calls
 * may all change while they are being walked, so removal only blanks or marks an entry and the
 * list is tidied after the pass. Passes over them fix their length at the start, which leaves
 * newcomers for a later pass.
 */
#include "platform/runtime/Scheduler.h"

#include <algorithm>

#include "platform/reflect/Invoke.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

namespace {
// Slack for comparing summed times, so that rounding does not push something due now into the next
// frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// One coroutine and what it waits for. The record owns the coroutine frame through `handle`, which
// is emptied when `done` is set. `ownerToken` tells whether the owner still exists without
// touching `owner`, which may dangle by then.
struct Scheduler::TaskRecord {
  uint64_t id = 0;
  Task::Handle handle;
  Behaviour* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::string name;  // empty for a task started without one
  bool running = false;
  bool stop = false;
  bool done = false;
  TaskWait::Kind kind = TaskWait::Kind::NextFrame;
  double until = 0;
  int readyFrame = 0;
  std::function<bool()> cond;
  uint64_t waitTask = 0;
};

struct Scheduler::InvokeRecord {
  Behaviour* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::string op;
  double at = 0;
  int registeredFrame = 0;
  // Only a value above zero repeats; the default of -1, and zero too, mean a single call.
  float repeat = -1;
  bool cancelled = false;
};

Scheduler::Scheduler(Engine& engine) : engine_(engine) {}

Scheduler::~Scheduler() { dropTasks(); }

// ---------------------------------------------------------------- tick lists

void Scheduler::listAdd(TickList& list, int Behaviour::*slot, Behaviour& b) {
  b.*slot = static_cast<int>(list.items.size());
  list.items.push_back(&b);
}

// Blanks the slot instead of erasing it, so a pass that is walking the list keeps its indexes. A
// slot of -1 means not listed, which makes a second removal harmless.
void Scheduler::listRemove(TickList& list, int Behaviour::*slot, Behaviour& b) {
  int i = b.*slot;
  if (i < 0) return;
  list.items[static_cast<size_t>(i)] = nullptr;
  b.*slot = -1;
  list.holes = true;
}

// Closes the gaps in order and rewrites each moved behaviour's slot. For example [A, null, C]
// becomes [A, C], with C's slot going from 2 to 1. Must not run while the same list is being
// walked.
void Scheduler::compact(TickList& list, int Behaviour::*slot) {
  if (!list.holes) return;
  size_t w = 0;
  for (size_t r = 0; r < list.items.size(); ++r) {
    if (!list.items[r]) continue;
    list.items[w] = list.items[r];
    list.items[w]->*slot = static_cast<int>(w);
    ++w;
  }
  list.items.resize(w);
  list.holes = false;
}

void Scheduler::listBehaviour(Behaviour& b) {
  if (b.tickUpdate_) listAdd(update_, &Behaviour::updateSlot_, b);
  if (b.tickFixed_) listAdd(fixed_, &Behaviour::fixedSlot_, b);
  if (b.tickLate_) listAdd(late_, &Behaviour::lateSlot_, b);
}

// Tries all three lists whatever the tick flags say, since the slots alone record where the
// behaviour is listed.
void Scheduler::unlistBehaviour(Behaviour& b) {
  listRemove(update_, &Behaviour::updateSlot_, b);
  listRemove(fixed_, &Behaviour::fixedSlot_, b);
  listRemove(late_, &Behaviour::lateSlot_, b);
}

void Scheduler::queueStart(Behaviour& b) {
  // One queue entry is enough: a behaviour disabled and enabled again before its turn is still
  // waiting in the queue.
  if (b.started_ || b.pendingStart_) return;
  b.pendingStart_ = true;
  pendingStarts_.emplace_back(&b);
}

void Scheduler::runPendingStarts() {
  // Swapping the queue out lets start() enable further behaviours; those form the next batch and
  // start within this same call.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      if (!b) continue;
      b->pendingStart_ = false;
      // A behaviour switched off in the meantime loses its place without being started; enabling
      // it again queues it anew.
      if (!b->live_ || b->started_) continue;
      b->started_ = true;
      b->start();
    }
  }
}

// ---------------------------------------------------------------- frame

void Scheduler::frame(float step) {
  Time& time = engine_.time();
  const std::vector<EngineSubsystem*>& subsystems = engine_.services().subsystems();
  time.unscaledDeltaTime = step;
  // The step is capped first and scaled afterwards: a step of 0.5 with a maximum of 0.1 and a time
  // scale of 2 gives 0.2. The unscaled values keep the full 0.5.
  time.deltaTime = std::min(step, time.maximumDeltaTime) * time.timeScale;
  float frameDelta = time.deltaTime;
  time.time += frameDelta;
  time.unscaledTime += step;
  ++time.frameCount;

  engine_.input().beginFrame();
  runPendingStarts();

  // At a time scale of zero the fixed steps pause, while updates still run with a delta of zero.
  if (time.timeScale > 0) {
    fixedAccumulator_ += frameDelta;
    const float fixed = time.fixedDeltaTime;
    // Spends the saved time in whole fixed steps and carries the rest over. With a fixed delta of
    // 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next frame. A fixed delta of
    // zero or less runs none, which also keeps the loop from spinning forever.
    while (fixed > 0 && fixedAccumulator_ + kTimeEpsilon >= fixed) {
      fixedAccumulator_ -= fixed;
      time.fixedTime += fixed;
      time.inFixedStep = true;
      // Code in a fixed step reads the fixed delta from the same field; the frame's own value is
      // put back after each step.
      time.deltaTime = fixed;
      runPendingStarts();
      for (EngineSubsystem* s : subsystems) s->beforeFixedStep(fixed);
      for (size_t i = 0, n = fixed_.items.size(); i < n; ++i)
        if (Behaviour* b = fixed_.items[i]) b->fixedUpdate();
      compact(fixed_, &Behaviour::fixedSlot_);
      for (EngineSubsystem* s : subsystems) s->fixedStep(fixed);
      time.inFixedStep = false;
      time.deltaTime = frameDelta;
    }
  }

  runPendingStarts();
  for (size_t i = 0, n = update_.items.size(); i < n; ++i)
    if (Behaviour* b = update_.items[i]) b->update();
  compact(update_, &Behaviour::updateSlot_);

  runTasks();
  runInvokes();

  // A behaviour enabled during the updates or tasks is started here and can get lateUpdate() in
  // this frame, although its first update() comes in the next.
  runPendingStarts();
  for (size_t i = 0, n = late_.items.size(); i < n; ++i)
    if (Behaviour* b = late_.items[i]) b->lateUpdate();
  compact(late_, &Behaviour::lateSlot_);

  for (EngineSubsystem* s : subsystems) s->afterUpdate();
  for (EngineSubsystem* s : subsystems) s->draw();

  processDestroys();
  endSceneFrame(engine_.scenes());
}

// ---------------------------------------------------------------- deferred destroys

void Scheduler::destroyLater(Object& target, float delaySeconds) {
  // Without a delay, or with a negative one, the target is due at the end of the current frame,
  // because the clock stands still within a frame.
  destroys_.push_back({Ref<Object>(&target), engine_.time().time + std::max(0.0f, delaySeconds)});
}

void Scheduler::processDestroys() {
  if (destroys_.empty()) return;
  const double now = engine_.time().time;
  std::vector<DestroyRecord> due;
  std::vector<DestroyRecord> later;
  for (auto& d : destroys_) (d.at <= now + kTimeEpsilon ? due : later).push_back(std::move(d));
  // The waiting list is replaced before any destroy runs, so requests made from onDestroy() join
  // it and wait for a later frame.
  destroys_ = std::move(later);
  SceneLifecycle& lifecycle = engine_.lifecycle();
  for (auto& d : due) {
    Object* o = d.target.get();
    // An earlier entry may have freed this target already, for instance as a child of a destroyed
    // object or through a repeated request.
    if (!o) continue;
    if (auto* go = dynamic_cast<GameObject*>(o)) lifecycle.destroyNow(*go);
    else if (auto* c = dynamic_cast<Component*>(o)) lifecycle.destroyComponentNow(*c);
  }
}

// ---------------------------------------------------------------- tasks

TaskHandle Scheduler::startTask(Behaviour& owner, Task task, std::string name) {
  Task::Handle h = task.release();
  if (!h) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    h.destroy();
    engine_.log().log("Task not started: object '" + owner.gameObject().name() + "' is inactive");
    return {};
  }
  auto rec = std::make_unique<TaskRecord>();
  rec->id = nextTaskId_++;
  rec->handle = h;
  rec->owner = &owner;
  rec->ownerToken = owner.token();
  rec->name = std::move(name);
  TaskHandle handle{rec->id};
  tasks_.push_back(std::move(rec));
  resumeTask(tasks_.size() - 1);
  return handle;
}

// Runs the coroutine to its next suspension, then either frees it or stores its new wait. The
// record is reached through a pointer because the task may start others and make tasks_
// reallocate.
void Scheduler::resumeTask(size_t index) {
  TaskRecord* rec = tasks_[index].get();
  rec->running = true;
  rec->handle.resume();
  rec->running = false;
  // The exception is taken out of the promise and logged, so it ends only this task and not the
  // frame.
  if (std::exception_ptr error = std::exchange(rec->handle.promise().error, nullptr)) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      engine_.log().error(std::string("Task stopped by an exception: ") + ex.what());
    } catch (...) {
      engine_.log().error("Task stopped by an exception");
    }
  }
  // A task that stopped itself could not be destroyed while it was executing; stopTask left the
  // flag and the coroutine frame is freed now.
  if (rec->stop || rec->handle.done()) {
    rec->handle.destroy();
    rec->handle = {};
    rec->done = true;
    return;
  }
  const Time& time = engine_.time();
  TaskWait& w = rec->handle.promise().wait;
  rec->kind = w.kind;
  // Holds for every kind of wait: even a wait of zero seconds begun in frame 10 resumes in frame
  // 11 at the earliest.
  rec->readyFrame = time.frameCount + 1;
  switch (w.kind) {
    case TaskWait::Kind::Seconds: rec->until = time.time + w.duration; break;
    case TaskWait::Kind::RealSeconds: rec->until = time.unscaledTime + w.duration; break;
    case TaskWait::Kind::Until: rec->cond = std::move(w.until); break;
    case TaskWait::Kind::Task: rec->waitTask = w.task; break;
    default: rec->kind = TaskWait::Kind::NextFrame; break;
  }
  w = TaskWait{};
}

// An id no longer in the list counts as finished, so waiting for a task that was already cleared
// away ends normally.
bool Scheduler::taskRunning(TaskHandle h) const {
  for (auto& t : tasks_)
    if (t->id == h.id) return !t->done;
  return false;
}

size_t Scheduler::runningTaskCount() const {
  size_t n = 0;
  for (auto& t : tasks_) n += t->done ? 0 : 1;
  return n;
}

void Scheduler::runTasks() {
  const Time& time = engine_.time();
  for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
    TaskRecord* rec = tasks_[i].get();
    if (rec->done || rec->running) continue;
    // The owner is gone, so the coroutine must be freed rather than resumed with a dangling
    // behaviour.
    if (!rec->ownerToken->alive) {
      rec->handle.destroy();
      rec->handle = {};
      rec->done = true;
      continue;
    }
    if (time.frameCount < rec->readyFrame) continue;
    bool ready = true;
    switch (rec->kind) {
      case TaskWait::Kind::Seconds: ready = time.time + kTimeEpsilon >= rec->until; break;
      case TaskWait::Kind::RealSeconds: ready = time.unscaledTime + kTimeEpsilon >= rec->until; break;
      case TaskWait::Kind::Until: ready = !rec->cond || rec->cond(); break;
      // A waiter listed after the task it waits for can resume in the pass in which that task
      // ends; one listed before it resumes a frame later.
      case TaskWait::Kind::Task: ready = !taskRunning(TaskHandle{rec->waitTask}); break;
      default: break;
    }
    // The condition just called may have stopped this very task, which leaves no coroutine to
    // resume.
    if (!ready || rec->done) continue;
    rec->cond = nullptr;
    resumeTask(i);
  }
  std::erase_if(tasks_, [](const std::unique_ptr<TaskRecord>& t) { return t->done && !t->running; });
}

void Scheduler::stopTask(TaskHandle h) {
  for (auto& t : tasks_) {
    if (t->id != h.id || t->done) continue;
    if (t->running) {
      t->stop = true;
    } else {
      t->handle.destroy();
      t->handle = {};
      t->done = true;
    }
  }
}

void Scheduler::stopTasks(const Behaviour& owner) {
  for (auto& t : tasks_)
    if (t->owner == &owner && !t->done) stopTask(TaskHandle{t->id});
}

void Scheduler::stopTasks(const Behaviour& owner, std::string_view name) {
  for (auto& t : tasks_)
    if (t->owner == &owner && !t->done && t->name == name) stopTask(TaskHandle{t->id});
}

void Scheduler::dropTasks() {
  // Coroutine frames are not freed by their handles, so each one still held is destroyed before
  // the records go.
  for (auto& t : tasks_)
    if (t->handle) t->handle.destroy();
  tasks_.clear();
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::invoke(Behaviour& owner, std::string op, float delay, float repeatRate) {
  auto rec = std::make_unique<InvokeRecord>();
  rec->owner = &owner;
  rec->ownerToken = owner.token();
  rec->op = std::move(op);
  rec->at = engine_.time().time + std::max(0.0f, delay);
  rec->registeredFrame = engine_.time().frameCount;
  rec->repeat = repeatRate;
  invokes_.push_back(std::move(rec));
}

void Scheduler::cancelInvoke(const Behaviour& owner, std::string_view op) {
  for (auto& r : invokes_)
    if (r->owner == &owner && (op.empty() || r->op == op)) r->cancelled = true;
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view op) const {
  for (auto& r : invokes_)
    if (!r->cancelled && r->owner == &owner && r->ownerToken->alive && (op.empty() || r->op == op)) return true;
  return false;
}

void Scheduler::runInvokes() {
  const Time& time = engine_.time();
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    InvokeRecord* r = invokes_[i].get();
    if (r->cancelled) continue;
    if (!r->ownerToken->alive) {
      r->cancelled = true;
      continue;
    }
    // A call never runs in the frame that registered it, even with no delay.
    if (time.frameCount <= r->registeredFrame || time.time + kTimeEpsilon < r->at) continue;
    // The next time counts from when the call was due, not from when it ran, so late frames cause
    // no drift: due at 1.0 with a rate of 0.5, it is next due at 1.5 even if it ran at 1.1. Each
    // pass makes at most one call per record.
    if (r->repeat > 0) r->at += r->repeat;
    else r->cancelled = true;
    std::string op = r->op;
    Behaviour* owner = r->owner;
    if (callOperation(*owner, op, Value()) != CallResult::Done)
      engine_.log().log("Delayed call: no operation '" + op + "' on '" + owner->gameObject().name() + "'");
  }
  std::erase_if(invokes_, [](const std::unique_ptr<InvokeRecord>& r) { return r->cancelled; });
}

// ---------------------------------------------------------------- a behaviour's own calls
// Declared on Behaviour (platform/scene/Component.h), defined here beside the scheduler they
// reach, so the scene types need only the engine's name.

TaskHandle Behaviour::startTask(Task task) { return engine().startTask(*this, std::move(task)); }
void Behaviour::stopTask(TaskHandle h) { engine().stopTask(h); }
void Behaviour::stopAllTasks() { engine().stopTasks(*this); }
TaskHandle Behaviour::startTask(std::string name, Task task) {
  return engine().startTask(*this, std::move(task), std::move(name));
}
void Behaviour::stopTasks(std::string_view name) { engine().stopTasks(*this, name); }
void Behaviour::invoke(std::string op, float delay) { engine().invoke(*this, std::move(op), delay, -1); }
void Behaviour::invokeRepeating(std::string op, float delay, float repeatRate) {
  engine().invoke(*this, std::move(op), delay, repeatRate);
}
void Behaviour::cancelInvoke(std::string_view op) { engine().cancelInvoke(*this, op); }
bool Behaviour::isInvoking(std::string_view op) const { return engine().isInvoking(*this, op); }


}  // namespace vantrel
