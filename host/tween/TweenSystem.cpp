/*
 * Steps the world's tweens once per frame and runs their callbacks. Creation puts a record into a
 * slot and lists it in active_; Advance feeds frame time to Goto, which clamps the position,
 * starts the tween, applies its plugin or steps its timeline, then completes it. Sequences drive
 * their children through the same Goto, so a nested tween is skipped by the top-level loops.
 * Killing and completing just set flags, because a step of that record may still be on the call
 * stack; Compact frees slots once the outermost Advance has ended. Handles enter through
 * tween_detail, which resolves them afresh on each call.
 */
#include "host/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "host/core/Log.h"
#include "host/scene/GameObject.h"

namespace host {

namespace {

// Systems alive now; a handle checks its system against this list before touching it, so a
// handle kept past its world is harmless. There are one or two worlds at a time.
std::vector<TweenSystem*>& LiveSystems() {
  // A function-local static is built on first use, so registration does not depend on the order in
  // which globals are initialized.
  static std::vector<TweenSystem*> systems;
  return systems;
}

// An exception from a callback is logged and stops here, so the step around it still reaches its
// --busy and the remaining tweens still move in this frame. An empty function is a no-op.
void Call(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in tween ") + what + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Unknown exception in tween ") + what);
  }
}

// Being inactive alone does not make a target gone, since it may merely be switched off. So the
// cheap active test comes first, and only inactive objects pay for the walk through their parents.
bool DestroyPendingUpwards(const GameObject* object) {
  if (object->activeInHierarchy()) return false;  // a dying object is inactive at once
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (o->IsDestroyPending()) return true;
  }
  return false;
}

}  // namespace

TweenSystem::TweenSystem() { LiveSystems().push_back(this); }

// The body runs before the members are destroyed, so a handle held by a callback that dies along
// with its record already finds no live system.
TweenSystem::~TweenSystem() { std::erase(LiveSystems(), this); }

TweenSystem& TweenSystem::Current() { return World::Current().System<TweenSystem>(); }

// Compares addresses without dereferencing the argument, which may point to a system that has been
// destroyed.
TweenSystem* TweenSystem::Live(TweenSystem* system) {
  if (system == nullptr) return nullptr;
  for (TweenSystem* s : LiveSystems()) {
    if (s == system) return s;
  }
  return nullptr;
}

// ---- slots ----

TweenId TweenSystem::Allocate(std::unique_ptr<TweenCore> core) {
  World* world = World::CurrentOrNull();
  // Advance skips tweens whose createdFrame is not below the current frame: one made in frame 10
  // first moves in frame 11. Without a current world the last frame seen by Advance stands in.
  core->createdFrame = world != nullptr ? world->time().frameCount : frame_;
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
    slots_[index] = std::move(core);
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::move(core));
    generations_.push_back(0);
  }
  active_.push_back(index);
  return TweenId{this, index, generations_[index]};
}

// A finished or killed tween still resolves until Compact frees its slot, so callers check
// IsActive as well. After that the raised generation makes old handles come back null.
TweenCore* TweenSystem::Resolve(const TweenId& id) {
  if (id.index >= slots_.size() || generations_[id.index] != id.generation) return nullptr;
  return slots_[id.index].get();
}

// Takes the record out of its slot and raises the generation before going on to the children, so
// handles to it are stale from the first line. Children of a sequence are freed here because
// Compact drops nested tweens from active_ and would not reach them again.
void TweenSystem::Free(std::uint32_t index) {
  std::unique_ptr<TweenCore> dying = std::move(slots_[index]);
  ++generations_[index];
  free_.push_back(index);
  if (dying && dying->kind == TweenCore::Kind::Sequence) {
    for (const TweenCore::Item& item : dying->items) {
      if (!item.callback && slots_[item.child]) Free(item.child);
    }
  }
}

// Keeps the surviving entries in the order they were made. An empty slot can turn up when a
// sequence was made before its children and killed before any compaction: freeing it empties the
// child slots that come later in the list.
void TweenSystem::Compact() {
  std::size_t out = 0;
  for (std::uint32_t index : active_) {
    TweenCore* c = At(index);
    if (c == nullptr) continue;
    if (c->nested) continue;  // now owned by its sequence
    if (!c->IsActive()) {
      Free(index);
      continue;
    }
    active_[out++] = index;
  }
  active_.resize(out);
}

Tween TweenSystem::Create(std::unique_ptr<TweenPlugin> plugin, float duration) {
  auto core = std::make_unique<TweenCore>();
  // A negative duration becomes 0, and such a tween reaches its end value in its first step, not
  // at creation.
  core->duration = std::max(0.0f, duration);
  core->plugin = std::move(plugin);
  return Tween(Allocate(std::move(core)));
}

Sequence TweenSystem::CreateSequence() {
  auto core = std::make_unique<TweenCore>();
  core->kind = TweenCore::Kind::Sequence;
  core->ease = Ease::Linear;
  return Sequence(Allocate(std::move(core)));
}

std::size_t TweenSystem::ActiveCount() const {
  std::size_t n = 0;
  for (std::uint32_t index : active_) {
    const TweenCore* c = slots_[index].get();
    // Children stay in active_ until the next Compact, so nested ones are left out here to count a
    // sequence once.
    if (c != nullptr && !c->nested && c->IsActive()) ++n;
  }
  return n;
}

// Matches a tween's own target exactly: children of a sequence are passed over even if they share
// it. The count includes tweens whose completion is put off because their step is still running.
int TweenSystem::KillTweensOf(ObjectId target, bool complete) {
  // Id 0 marks a tween without a target, so letting it through would kill all untargeted tweens.
  if (target == 0) return 0;
  int n = 0;
  const std::size_t count = active_.size();  // tweens made by a completion now are spared
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* c = At(active_[i]);
    if (c == nullptr || c->nested || !c->IsActive() || c->target != target) continue;
    Kill(*c, complete);
    ++n;
  }
  return n;
}

void TweenSystem::KillAll(bool complete) {
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* c = At(active_[i]);
    if (c != nullptr && !c->nested && c->IsActive()) Kill(*c, complete);
  }
}

// ---- targets ----

bool TweenSystem::TargetGone(const TweenCore& core) const {
  if (core.target == 0) return false;
  Object* o = ObjectRegistry::Resolve(core.target);
  if (o == nullptr) return true;
  switch (core.targetKind) {
    case TweenCore::TargetKind::GameObject:
      return DestroyPendingUpwards(static_cast<GameObject*>(o));
    case TweenCore::TargetKind::Component: {
      auto* c = static_cast<Component*>(o);
      if (c->IsDestroyPending()) return true;
      return c->gameObject() != nullptr && DestroyPendingUpwards(c->gameObject());
    }
    default:
      return false;
  }
}

// ---- stepping ----

void TweenSystem::Advance(World& world) {
  const TimeState& time = world.time();
  frame_ = time.frameCount;
  ++advancing_;
  const std::size_t count = active_.size();  // tweens made now first move next frame
  // Goes by index because callbacks may add tweens and reallocate active_. The records are held by
  // unique_ptr, so c itself stays put when slots_ grows.
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* c = At(active_[i]);
    if (c == nullptr || c->nested || !c->IsActive() || c->paused) continue;
    if (c->createdFrame >= frame_) continue;
    const double dt = c->realtime ? time.unscaledDeltaTime : time.deltaTime;
    Goto(*c, c->position + dt);
  }
  --advancing_;
  // An Advance entered from a callback leaves this to the outermost one, whose loop still holds
  // positions in active_ and references to records.
  if (advancing_ == 0) Compact();
}

// Moves a tween to an absolute position, delay included, and runs whatever that brings on: start,
// value or timeline, update, completion. Callbacks may kill the tween or ask for its completion,
// so those flags are tested again before each stage. The paused flag is not looked at, which lets
// Kill(true) finish a paused tween.
void TweenSystem::Goto(TweenCore& c, double position) {
  if (!c.IsActive()) return;
  if (TargetGone(c)) {
    c.killed = true;  // silently: nothing more is written to a dying target
    return;
  }
  const double total = c.Total();
  // Frame times summed in floating point may fall a hair short of a whole duration; the
  // same tolerance as the world's delayed calls keeps "0.2 s at 60 Hz" at exactly 12 frames.
  constexpr double kTolerance = 1e-6;
  if (position + kTolerance >= total) position = total;
  if (position < 0) position = 0;
  c.position = position;
  // Still waiting: the position is kept, but nothing is read, written or called.
  if (position < c.delay) return;

  ++c.busy;
  if (!c.started) {
    // Set before any callback runs: from here on SetLoops, SetDelay and additions to a sequence
    // are refused, so the total computed above and the item list stay valid during the step.
    c.started = true;
    if (c.kind == TweenCore::Kind::Tweener) {
      if (c.plugin) c.plugin->Startup();
    } else {
      // Stepping stops at the first item that lies ahead, so it needs time order. The stable sort
      // keeps items with equal times in the order they were added.
      std::stable_sort(c.items.begin(), c.items.end(),
                       [](const TweenCore::Item& a, const TweenCore::Item& b) { return a.at < b.at; });
    }
    Call(c.onStart, "start callback");
  }

  if (c.IsActive() && !c.completeRequested) {
    const double local = position - c.delay;
    if (c.kind == TweenCore::Kind::Tweener) {
      // With zero duration there is no progress to divide, so the tween goes straight to its end.
      float t = 1;
      if (c.duration > 0) {
        const double d = c.duration;
        // Splits local time into finished loops and progress in the current one. With duration
        // 0.5, three Yoyo loops and local 0.7, the quotient 1.4 gives loop 1 and frac 0.4; the odd
        // loop runs backwards, so t is 0.6.
        double loop = std::floor(local / d);
        double frac = local / d - loop;
        // At the very end the quotient is a whole number, and frac 0 would throw the value back to
        // the start. It becomes the last loop at its end instead: 1.5 / 0.5 = 3 turns into loop 2,
        // frac 1. Two Yoyo loops therefore end at the start value.
        if (c.loops >= 0 && loop >= std::max(1, c.loops)) {
          loop = std::max(1, c.loops) - 1;
          frac = 1;
        }
        t = static_cast<float>(frac);
        if (c.loopType == LoopType::Yoyo && static_cast<std::int64_t>(loop) % 2 == 1) t = 1 - t;
      }
      if (c.plugin) c.plugin->Apply(EaseEvaluate(c.ease, t));
    } else {
      StepSequence(c, local);
    }
  }
  if (c.IsActive() && !c.completeRequested) Call(c.onUpdate, "update callback");
  if (c.IsActive() && !c.completeRequested && c.position >= total) {
    // Set before the callback, so a Kill from inside it finds the tween inactive and does nothing.
    c.completed = true;
    Call(c.onComplete, "completion callback");
  }
  --c.busy;

  // Only the outermost step of this tween may finish it; an inner one would complete it beneath
  // code that is still using it.
  if (c.busy == 0 && c.completeRequested) {
    // Kill(true) arrived while this tween's own step was running: finish it now.
    c.completeRequested = false;
    c.finishing = true;  // a further Kill(true) from the callbacks below changes nothing
    if (c.IsActive()) Goto(c, total);
    c.killed = true;
  }
}

void TweenSystem::StepSequence(TweenCore& seq, double local) {
  // A step that spans boundaries of the timeline (a part starting or ending, a callback) is
  // cut at each of them, earliest first, so parts end, callbacks fire and later parts read
  // their start values in the order of the timeline, whatever the frame times.
  const double from = seq.sequenceLocal;
  seq.sequenceLocal = local;
  std::vector<double> cuts;  // stays unallocated in the usual step that crosses nothing
  for (const TweenCore::Item& item : seq.items) {
    if (item.at > local) break;
    // Stepping from 0.1 to 0.5 over a callback at 0.2 and a tween lasting from 0.2 to 0.4 collects
    // 0.2, 0.2 and 0.4. After sorting and removing duplicates, the stops are 0.2, 0.4 and 0.5.
    if (item.at > from && item.at < local) cuts.push_back(item.at);
    if (!item.callback) {
      const TweenCore* child = slots_[item.child].get();
      if (child == nullptr || child->completed) continue;
      const double end = item.at + child->Total();
      if (end > from && end < local) cuts.push_back(end);
    }
  }
  if (cuts.empty()) {
    StepSequenceTo(seq, local);
    return;
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  cuts.push_back(local);
  for (double at : cuts) {
    if (!StepSequenceTo(seq, at)) return;
  }
}

// Brings each item that is due up to one point of the timeline. Returns false once a callback has
// killed the sequence or asked for its completion, which makes StepSequence drop the remaining
// cuts.
bool TweenSystem::StepSequenceTo(TweenCore& seq, double local) {
  for (std::size_t i = 0; i < seq.items.size(); ++i) {
    if (!seq.IsActive() || seq.completeRequested) return false;
    TweenCore::Item& item = seq.items[i];
    if (item.at > local) break;
    if (item.callback) {
      if (!item.fired) {
        // Marked before the call, because later cuts and later frames visit this item again.
        item.fired = true;
        const std::function<void()> fn = item.callback;
        Call(fn, "sequence callback");
      }
      continue;
    }
    TweenCore* child = At(item.child);
    if (child == nullptr || !child->IsActive()) continue;
    // Turns timeline time into the child's own time and stops at its end: a child at 1.0 with
    // total 0.5 gets 0.5 when the timeline is at 1.8. Finished children were skipped above.
    Goto(*child, std::min(local - item.at, child->Total()));
  }
  return seq.IsActive() && !seq.completeRequested;
}

// Without complete, the tween stops where it is and no callback runs. With it, Goto jumps to the
// end, so a tween that has not begun still gets its start, update and completion callbacks.
void TweenSystem::Kill(TweenCore& c, bool complete) {
  if (!c.IsActive()) return;
  if (c.nested) {
    Log::Warning("A tween inside a sequence is controlled by its sequence; kill the sequence instead.");
    return;
  }
  if (complete) {
    if (c.finishing) return;  // already on its way to the end
    if (c.busy > 0) {
      c.completeRequested = true;  // finished when its running step returns
      return;
    }
    c.finishing = true;
    Goto(c, c.Total());
  }
  c.killed = true;
}

// Puts back the start values, also for children that have already completed. If one part moves x
// from 0 to 10 and the next from 10 to 20, going backwards writes 10 and then 0. A part that has
// not started has read no start value and is left alone.
void TweenSystem::RewindCore(TweenCore& c) {
  if (!c.started) return;
  if (c.kind == TweenCore::Kind::Tweener) {
    if (c.plugin && !TargetGone(c)) c.plugin->Apply(0);
    return;
  }
  // Later parts first, so the earliest start values win where parts share a property.
  for (auto it = c.items.rbegin(); it != c.items.rend(); ++it) {
    if (it->callback) continue;
    if (TweenCore* child = At(it->child)) RewindCore(*child);
  }
}

// Rewinding also ends the tween, and its completion callback does not run.
void TweenSystem::Rewind(TweenCore& c) {
  if (!c.IsActive()) return;
  if (c.nested) {
    Log::Warning("A tween inside a sequence is controlled by its sequence; rewind the sequence instead.");
    return;
  }
  RewindCore(c);
  c.killed = true;
}

bool TweenSystem::AddToSequence(TweenCore& seq, const TweenId& childId, int where, float at) {
  // A slot index means something only within its own system, so a child from another system is
  // treated as missing.
  TweenCore* child = childId.system == this ? Resolve(childId) : nullptr;
  if (seq.kind != TweenCore::Kind::Sequence || !seq.IsActive()) return false;
  if (seq.started) {
    Log::Warning("A sequence that has begun cannot take more tweens.");
    return false;
  }
  if (child == nullptr || !child->IsActive() || child->nested || child->started || child == &seq) {
    Log::Warning("Only a tween that has not begun and is in no sequence can be added to a sequence.");
    return false;
  }
  // An endless child would make the length of the sequence infinite, and nothing could be appended
  // after it.
  if (child->loops < 0) {
    Log::Warning("A tween that loops forever cannot be part of a sequence; it plays once.");
    child->loops = 1;
  }
  // Append a 1 s tween to an empty sequence, join a 2 s one, then append a third: they start at 0,
  // 0 and 2.
  double start = 0;
  switch (where) {
    case 0: start = seq.length; break;         // Append
    case 1: start = seq.lastInsertAt; break;   // Join
    default: start = std::max(0.0f, at); break;
  }
  child->nested = true;
  // From now on the sequence alone drives the child, and SetPaused refuses nested tweens, so an
  // earlier pause could not be lifted by its handle.
  child->paused = false;
  TweenCore::Item item;
  item.at = start;
  item.child = childId.index;
  seq.items.push_back(std::move(item));
  seq.lastInsertAt = start;
  seq.length = std::max(seq.length, start + child->Total());
  return true;
}

// ---- handle plumbing ----

namespace tween_detail {

// The system pointer is checked before the slot, since the handle may have outlived its world. A
// stale handle gives null, which the functions below quietly ignore.
TweenCore* Resolve(const TweenId& id) {
  TweenSystem* system = TweenSystem::Live(id.system);
  return system != nullptr ? system->Resolve(id) : nullptr;
}

void Kill(const TweenId& id, bool complete) {
  if (TweenCore* c = Resolve(id)) id.system->Kill(*c, complete);
}

void Rewind(const TweenId& id) {
  if (TweenCore* c = Resolve(id)) id.system->Rewind(*c);
}

void SetPaused(const TweenId& id, bool paused) {
  TweenCore* c = Resolve(id);
  if (c == nullptr) return;
  if (c->nested) {
    Log::Warning("A tween inside a sequence is controlled by its sequence; pause the sequence instead.");
    return;
  }
  c->paused = paused;
}

// Keeps the id and not the pointer, and sorts out the type once here so that TargetGone needs no
// dynamic cast on each step. Null removes the target.
void SetTarget(const TweenId& id, Object* target) {
  TweenCore* c = Resolve(id);
  if (c == nullptr) return;
  c->target = target != nullptr ? target->Id() : 0;
  if (target == nullptr) {
    c->targetKind = TweenCore::TargetKind::None;
  } else if (dynamic_cast<GameObject*>(target) != nullptr) {
    c->targetKind = TweenCore::TargetKind::GameObject;
  } else if (dynamic_cast<Component*>(target) != nullptr) {
    c->targetKind = TweenCore::TargetKind::Component;
  } else {
    c->targetKind = TweenCore::TargetKind::Other;
  }
}

void SetLoops(const TweenId& id, int loops, LoopType type) {
  TweenCore* c = Resolve(id);
  if (c == nullptr || c->started) return;
  if (c->kind == TweenCore::Kind::Sequence) {
    Log::Warning("Sequences play once; SetLoops is ignored on a sequence.");
    return;
  }
  if (loops < 0 && c->nested) {
    Log::Warning("A tween that loops forever cannot be part of a sequence; it plays once.");
    return;
  }
  // Zero loops means one play; a negative count repeats until the tween is killed.
  c->loops = loops == 0 ? 1 : loops;
  c->loopType = type;
}

void SetDelay(const TweenId& id, float delay) {
  TweenCore* c = Resolve(id);
  // A nested tween's delay is already counted in its sequence's length, so changing it now would
  // leave the two at odds.
  if (c == nullptr || c->started || c->nested) return;
  c->delay = std::max(0.0f, delay);
}

}  // namespace tween_detail

// ---- sequences ----

Sequence& Sequence::Add(const TweenId& child, Where where, float at) {
  TweenCore* seq = tween_detail::Resolve(id_);
  // The numeric value of where has to agree with the switch in AddToSequence: 0 appends, 1 joins,
  // and other values insert at the given time.
  if (seq != nullptr) id_.system->AddToSequence(*seq, child, static_cast<int>(where), at);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenCore* seq = tween_detail::Resolve(id_);
  if (seq == nullptr || seq->started) return *this;
  // Adds no item, only length: from 2 s, an interval of 0.5 makes the next Append start at 2.5.
  // Join still lines up with the last tween added, and an interval at the end delays completion.
  seq->length += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  TweenCore* seq = tween_detail::Resolve(id_);
  if (seq == nullptr) return *this;
  return InsertCallback(static_cast<float>(seq->length), std::move(fn));
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  TweenCore* seq = tween_detail::Resolve(id_);
  // StepSequenceTo tells callbacks from children by whether the function is set, so an empty one
  // would be taken for the child in slot 0.
  if (seq == nullptr || !fn) return *this;
  if (seq->started) {
    Log::Warning("A sequence that has begun cannot take more callbacks.");
    return *this;
  }
  TweenCore::Item item;
  item.at = std::max(0.0f, seconds);
  item.callback = std::move(fn);
  // The timeline must reach the callback, or the sequence would complete without firing it.
  seq->length = std::max(seq->length, item.at);
  seq->items.push_back(std::move(item));
  return *this;
}

}  // namespace host
