#pragma once
// The record behind a tween handle. Only the tween system and its handles touch it; game code
// works with Tween and Sequence (host/tween/Tween.h).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "host/core/Object.h"
#include "host/tween/Ease.h"

namespace host {

enum class LoopType { Restart, Yoyo };

// What a tween changes. Startup reads the start values (once, when the tween's delay is
// over); Apply sets the value for eased progress e (0 = start, 1 = end).
class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  virtual void Startup() {}
  virtual void Apply(float e) = 0;
};

struct TweenCore {
  enum class Kind { Tweener, Sequence };
  enum class TargetKind : std::uint8_t { None, GameObject, Component, Other };

  Kind kind = Kind::Tweener;

  // ---- timing ----
  float delay = 0;
  float duration = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = DEFAULT_EASE;
  bool realtime = false;
  double position = 0;  // seconds since the tween began, delay included
  std::int64_t createdFrame = 0;

  // ---- state ----
  bool paused = false;
  bool started = false;    // the delay is over and the start values were read
  bool completed = false;
  bool killed = false;
  bool nested = false;     // owned and driven by a sequence
  bool completeRequested = false;  // Kill(true) while its own step was running
  bool finishing = false;          // jumping to the end for Kill(true)
  int busy = 0;            // depth of its own steps on the call stack

  ObjectId target = 0;
  TargetKind targetKind = TargetKind::None;

  std::function<void()> onStart, onUpdate, onComplete;

  // ---- tweener ----
  std::unique_ptr<TweenPlugin> plugin;

  // ---- sequence ----
  struct Item {
    double at = 0;
    std::uint32_t child = 0;       // slot of the child tween, when not a callback
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Item> items;   // sorted by `at` (stable) when the sequence starts
  double length = 0;         // end of the timeline
  double lastInsertAt = 0;   // where Join places the next tween
  double sequenceLocal = 0;  // timeline time reached by the last step

  double Total() const {
    if (kind == Kind::Sequence) return delay + length;
    if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(duration) * (loops < 1 ? 1 : loops);
  }
  bool IsActive() const { return !killed && !completed; }
};

}  // namespace host
