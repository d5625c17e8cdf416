/*
 * Runs the UI's frame work: Input feeds queued pointer events to the event system, Layout finds
 * and rebuilds changed layouts, and BuildDrawList turns the canvases into draw commands. Drawing
 * and hit testing share SortedCanvases and Walk, so both see the same order, clipping and group
 * settings; drawing goes back to front and RaycastAll reads the result backwards. Canvases, layout
 * groups and dirty roots are held as Refs, which read as null once their object is gone.
 */
#include "host/ui/UISystem.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/InterfaceCast.h"
#include "host/ui/LayoutGroup.h"
#include "host/ui/RectMask.h"

namespace host {

namespace {

template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return r.Get() == nullptr || r.Get() == item; });
}

int Depth(const GameObject* go) {
  int d = 0;
  for (const GameObject* p = go->parent(); p != nullptr; p = p->parent()) ++d;
  return d;
}

// Scene order, then sibling order of each ancestor: the order a hierarchy walk meets objects.
std::vector<int> HierarchyPath(const GameObject* go, const SceneManager& scenes) {
  // Built from the object upwards and then reversed. The third child of the second root in the
  // first scene gives {0, 1, 2}. Vectors compare element by element and a prefix sorts first, so a
  // parent precedes its children.
  std::vector<int> path;
  for (const GameObject* o = go; o != nullptr; o = o->parent()) path.push_back(o->GetSiblingIndex());
  int sceneIndex = 0;
  const auto loaded = scenes.LoadedScenes();
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (loaded[i] == go->scene()) sceneIndex = static_cast<int>(i);
  }
  path.push_back(sceneIndex);
  std::reverse(path.begin(), path.end());
  return path;
}

ScreenClip Intersect(const ScreenClip& a, const Rect& r) {
  ScreenClip out;
  out.enabled = true;
  // A disabled clip means unlimited, so the rectangle is taken as it is.
  if (!a.enabled) {
    out.x = r.x;
    out.y = r.y;
    out.width = std::max(0.0f, r.width);
    out.height = std::max(0.0f, r.height);
    return out;
  }
  const float x0 = std::max(a.x, r.x), y0 = std::max(a.y, r.y);
  const float x1 = std::min(a.x + a.width, r.x + r.width), y1 = std::min(a.y + a.height, r.y + r.height);
  out.x = x0;
  out.y = y0;
  // Rectangles that do not overlap give a zero size, not a negative one: 0..100 with 150..200 has
  // x0 = 150 and x1 = 100. The clip stays enabled, since a disabled one would let everything
  // through.
  out.width = std::max(0.0f, x1 - x0);
  out.height = std::max(0.0f, y1 - y0);
  return out;
}

bool ClipContains(const ScreenClip& c, Vec2 p) {
  return !c.enabled || (p.x >= c.x && p.x <= c.x + c.width && p.y >= c.y && p.y <= c.y + c.height);
}

}  // namespace

UISystem::UISystem() : events_(std::make_unique<EventSystem>(*this)) {}
UISystem::~UISystem() = default;

float UISystem::ScreenScale() const {
  // The tighter side decides, so a 1920 x 1080 layout fits whole: 2560 x 1080 gives min(1.33, 1) =
  // 1.
  return std::min(static_cast<float>(width_) / 1920.0f, static_cast<float>(height_) / 1080.0f);
}

void UISystem::SetScreenSize(int widthPx, int heightPx) {
  // At least one pixel each way keeps the scale above zero, for example with a minimized window.
  widthPx = std::max(1, widthPx);
  heightPx = std::max(1, heightPx);
  if (widthPx == width_ && heightPx == height_) return;
  width_ = widthPx;
  height_ = heightPx;
  for (const Ref<Canvas>& c : canvases_) {
    if (Canvas* canvas = c.Get()) canvas->ApplyScreen(width_, height_);
  }
}

void UISystem::RegisterCanvas(Canvas* c) {
  // Registering again moves the canvas to the end instead of listing it twice.
  RemoveRef(canvases_, c);
  canvases_.emplace_back(c);
}
void UISystem::UnregisterCanvas(Canvas* c) { RemoveRef(canvases_, c); }
void UISystem::RegisterLayoutGroup(LayoutGroup* g) {
  RemoveRef(groups_, g);
  groups_.emplace_back(g);
}
void UISystem::UnregisterLayoutGroup(LayoutGroup* g) { RemoveRef(groups_, g); }

void UISystem::MarkLayoutRoot(RectTransform* root) {
  for (const Ref<RectTransform>& r : dirtyRoots_) {
    // A root marked several times is rebuilt once per round.
    if (r.Get() == root) return;
  }
  dirtyRoots_.emplace_back(root);
}

void UISystem::RebuildDirtyLayouts() {
  // A rebuild may size something that is the root of another layout; those marks land in
  // dirtyRoots_ again and are handled by the next round. The bound stops a layout that
  // keeps changing itself from hanging the frame.
  for (int round = 0; round < 8 && !dirtyRoots_.empty(); ++round) {
    std::vector<std::pair<int, RectTransform*>> roots;
    for (const Ref<RectTransform>& r : dirtyRoots_) {
      // Marks on inactive objects are dropped here, not kept for later.
      if (RectTransform* t = r.Get(); t != nullptr && t->gameObject()->activeInHierarchy()) {
        roots.emplace_back(Depth(t->gameObject()), t);
      }
    }
    dirtyRoots_.clear();
    // Outer roots go first because they may size the inner ones. Equal depths keep the order in
    // which they were marked.
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The raw pointers go back into Refs because one rebuild may destroy a later root, which then
    // reads as null and is skipped.
    std::vector<Ref<RectTransform>> alive;
    for (const auto& [depth, t] : roots) alive.emplace_back(t);
    for (const Ref<RectTransform>& r : alive) {
      if (RectTransform* t = r.Get()) LayoutRebuilder::Rebuild(t);
    }
  }
}

void UISystem::Input(World&) {
  // Inputs queued by a handler while processing wait for the next frame.
  std::deque<PointerInput> batch;
  batch.swap(pending_);
  for (const PointerInput& input : batch) events_->Process(input);
}

void UISystem::Layout(World&) {
  // Canvases take the screen size before the layouts inside them are measured.
  for (const Ref<Canvas>& c : canvases_) {
    if (Canvas* canvas = c.Get()) canvas->ApplyScreen(width_, height_);
  }
  // Expired groups must go first, as the loop below uses Get() without a null check.
  std::erase_if(groups_, [](const Ref<LayoutGroup>& g) { return !g.IsAlive(); });
  for (const Ref<LayoutGroup>& g : groups_) {
    LayoutGroup* group = g.Get();
    const std::uint64_t sig = group->ChildSignature();
    // Comparing signatures catches child changes that nobody reported through MarkLayoutRoot. The
    // new one is stored first, so an unchanged group is not marked again next frame.
    if (sig != group->lastSignature_) {
      group->lastSignature_ = sig;
      group->SetDirty();
    }
  }
  RebuildDirtyLayouts();
}

// Returns the active root canvases from back to front, by sorting order and then by hierarchy.
// Nested canvases are left out because Walk reaches them from their root. Without a world the
// paths are empty, and the stable sort keeps registration order.
std::vector<Canvas*> UISystem::SortedCanvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c.IsAlive(); });
  struct Entry {
    int order;
    std::vector<int> path;
    Canvas* canvas;
  };
  std::vector<Entry> entries;
  World* world = World::CurrentOrNull();
  for (const Ref<Canvas>& c : canvases_) {
    Canvas* canvas = c.Get();
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    entries.push_back({canvas->sortingOrder(),
                       world != nullptr ? HierarchyPath(canvas->gameObject(), world->scenes()) : std::vector<int>{},
                       canvas});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.path < b.path;
  });
  std::vector<Canvas*> out;
  for (const Entry& e : entries) out.push_back(e.canvas);
  return out;
}

// Visits an object before its children and siblings in order, so later entries lie on top. Context
// and raycasts are passed by value: what a group or mask changes reaches its own subtree but not
// its siblings.
void UISystem::Walk(GameObject* go, GraphicDrawContext context, bool raycasts, std::vector<DrawCommand>* draw,
                    std::vector<Target>* targets) {
  if (!go->activeInHierarchy()) return;
  // Graphics are collected first and handled after the loop, so a CanvasGroup affects graphics on
  // its own object wherever it stands among the components.
  std::vector<Graphic*> graphics;
  const RectMask* mask = nullptr;
  for (const auto& c : go->components()) {
    if (!c->isActiveAndEnabled()) continue;
    Component* comp = c.get();
    if (auto* group = InterfaceCast<CanvasGroup>(comp)) {
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25, while a group that ignores its parents
      // stays at 0.5. Such a group can also turn raycasts back on below a parent that turned them
      // off.
      context.alpha = group->ignoreParentGroups() ? group->alpha() : context.alpha * group->alpha();
      if (!group->blocksRaycasts()) raycasts = false;
      else if (group->ignoreParentGroups()) raycasts = true;
    } else if (auto* g = InterfaceCast<Graphic>(comp)) {
      graphics.push_back(g);
    } else if (auto* m = InterfaceCast<RectMask>(comp)) {
      mask = m;
    }
  }
  for (Graphic* g : graphics) {
    if (draw != nullptr) g->Populate(context, *draw);
    if (targets != nullptr && raycasts && g->raycastTarget()) targets->push_back({g, context.clip});
  }
  // Applied after the object's own graphics, so a mask clips its descendants but not the picture
  // beside it.
  if (mask != nullptr) context.clip = Intersect(context.clip, mask->ScreenClipRect(height_));
  for (const auto& child : go->children()) Walk(child.get(), context, raycasts, draw, targets);
}

const DrawList& UISystem::BuildDrawList() {
  // Catches layouts marked after Layout ran, so they are not drawn with old sizes.
  if (!dirtyRoots_.empty()) RebuildDirtyLayouts();
  drawList_.width = width_;
  drawList_.height = height_;
  drawList_.clearColor = clearColor;
  drawList_.commands.clear();
  for (Canvas* canvas : SortedCanvases()) {
    canvas->ApplyScreen(width_, height_);
    GraphicDrawContext context;
    context.screenHeight = height_;
    // This mode confines the whole canvas to its own pixel rectangle; RaycastAll must apply the
    // same clip so that hits match what is drawn.
    if (canvas->scaleMode() == Canvas::ScaleMode::FitReference) context.clip = Intersect(context.clip, canvas->pixelRect());
    Walk(canvas->gameObject(), context, true, &drawList_.commands, nullptr);
  }
  return drawList_;
}

// Lists the hits from topmost to bottommost by walking canvases and their targets in reverse. The
// point must lie inside the clip in force at the graphic before the graphic's own test is asked.
std::vector<RaycastResult> UISystem::RaycastAll(Vec2 screen) {
  std::vector<RaycastResult> hits;
  std::vector<Canvas*> canvases = SortedCanvases();
  int depthBase = 0;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    std::vector<Target> targets;
    GraphicDrawContext context;
    context.screenHeight = height_;
    if (canvas->scaleMode() == Canvas::ScaleMode::FitReference) context.clip = Intersect(context.clip, canvas->pixelRect());
    Walk(canvas->gameObject(), context, true, nullptr, &targets);
    for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
      if (!ClipContains(t->clip, screen) || !t->graphic->IsRaycastLocationValid(screen)) continue;
      RaycastResult r;
      r.gameObject = t->graphic->gameObject();
      r.graphic = t->graphic;
      r.screenPosition = screen;
      // Depth falls along the list, across canvases too: three targets in the top canvas get 3, 2,
      // 1, the base drops to -4, and two targets in the next get -2 and -3.
      r.depth = depthBase + static_cast<int>(targets.rend() - t);
      hits.push_back(r);
    }
    depthBase -= static_cast<int>(targets.size()) + 1;
  }
  return hits;
}

RaycastResult UISystem::Raycast(Vec2 screen) {
  std::vector<RaycastResult> hits = RaycastAll(screen);
  // With nothing under the point the caller gets a default-constructed result.
  return hits.empty() ? RaycastResult{} : hits.front();
}

}  // namespace host
