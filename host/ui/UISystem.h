#pragma once
// The UI system of a world: screen size, canvases, the coalesced layout rebuild, hit-testing,
// the event system, and the draw list handed to the renderers.
//
// Frame phases:
//   Input   queued pointer input goes through the event system, in arrival order;
//   Layout  canvases follow the screen; groups whose set of active children changed are
//           marked; every dirty layout root is rebuilt once (parents before children);
//   Render  the renderer calls BuildDrawList (which rebuilds any layout still dirty first).
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "host/scene/World.h"
#include "host/ui/DrawList.h"
#include "host/ui/EventData.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/PointerInput.h"

namespace host {

class Canvas;
class Graphic;
class LayoutGroup;

class UISystem final : public WorldSystem {
 public:
  UISystem();
  ~UISystem() override;

  static UISystem& Current() { return World::Current().System<UISystem>(); }

  void SetScreenSize(int widthPx, int heightPx);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // min(w / 1920, h / 1080): how much larger than the reference the screen is.
  float ScreenScale() const;
  Color clearColor{0, 0, 0, 1};

  void QueuePointer(const PointerInput& input) {
    if (pointerTap) pointerTap(input);
    pending_.push_back(input);
  }
  // Session recording's view of each pointer input as it is queued (SessionRecorder.h).
  std::function<void(const PointerInput&)> pointerTap;
  EventSystem& eventSystem() { return *events_; }

  const DrawList& BuildDrawList();
  // Every raycast target under `screen`, nearest first.
  std::vector<RaycastResult> RaycastAll(Vec2 screen);
  RaycastResult Raycast(Vec2 screen);

  // Rebuilds every dirty layout now (the layout phase does this).
  void RebuildDirtyLayouts();
  bool HasDirtyLayouts() const { return !dirtyRoots_.empty(); }

  void Input(World&) override;
  void Layout(World&) override;

  // ---- registration by the components ----
  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);
  void RegisterLayoutGroup(LayoutGroup* g);
  void UnregisterLayoutGroup(LayoutGroup* g);
  void MarkLayoutRoot(RectTransform* root);

 private:
  struct Target {
    Graphic* graphic;  // alive during the walk that collected it
    ScreenClip clip;
  };
  std::vector<Canvas*> SortedCanvases();
  void Walk(GameObject* go, GraphicDrawContext context, bool raycasts, std::vector<DrawCommand>* draw,
            std::vector<Target>* targets);

  int width_ = 1920, height_ = 1080;
  std::deque<PointerInput> pending_;
  std::unique_ptr<EventSystem> events_;
  DrawList drawList_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<LayoutGroup>> groups_;
  std::vector<Ref<RectTransform>> dirtyRoots_;
};

}  // namespace host
