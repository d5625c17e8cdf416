// A controller navigation step: from the highlighted node to its neighbour and the highlight
// moved there, with both announcements on the bus (ButtonNavigationItem::OnDirectionAction),
// in the two largest lists the game wires: the notebook's 66 cells (a grid of 6 columns on
// 11 rows) and a dialog's 40 hint words (lines of 5 words, hint cells). Every fourth cell is
// hidden, so a move with skipping walks past hidden nodes as it does on a half-empty page.
//
//   BM_MoveInGrid/66, BM_MoveInGrid/40   a move right, down, next, left, up and previous in
//                                        turn (one move per iteration). Goal: within 10 us.
//   BM_ConfigureNavigation/66, /40       the wiring of the same list into ring and grid: the
//                                        baseline, what the screen's owner spends once per
//                                        request before it moves.
//   BM_LinearScan/66, /40                a plain scan of the list for the nearest node to the
//                                        right of the highlighted one: the naive alternative.
//   BM_MoveRequest/66, /40               a whole NavigationMoveRequestEvent as a screen answers
//                                        it: the topmost layer's buttons collected from its
//                                        tree, wired when they changed, and the highlight moved
//                                        and framed (the tree walk is most of it; a key press
//                                        costs it once).
//
//   bench_navigation --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/events/InputEvents.h"
#include "game/input/ButtonNavigationItem.h"
#include "game/input/ControllerNavigation.h"
#include "game/input/NavigationLayer.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/UISystem.h"

namespace {

using game::ButtonNavigationItem;

// A world with `count` nodes laid out as the notebook (66) or a dialog's words (40).
struct Layout {
  explicit Layout(int count) : world(std::make_unique<host::World>()) {
    host::Log::SetConsoleEnabled(false);
    host::GameObject* canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>()->SetScaleMode(host::Canvas::ScaleMode::ConstantPixelSize);
    const bool words = count == 40;
    const int columns = words ? 5 : 6;
    for (int i = 0; i < count; ++i) {
      host::GameObject* go = host::GameObject::Create("Node" + std::to_string(i), canvas);
      host::RectTransform* t = go->transform();
      t->SetAnchors({0, 0}, {0, 0});
      t->SetSizeDelta({words ? 90.0f : 150.0f, words ? 30.0f : 60.0f});
      const float x = words ? 300.0f + 110.0f * static_cast<float>(i % columns) : 200.0f + 160.0f * static_cast<float>(i % columns);
      const float y = words ? 650.0f - 36.0f * static_cast<float>(i / columns) : 690.0f - 62.0f * static_cast<float>(i / columns);
      t->SetPosition({x, y});
      auto* node = go->AddComponent<ButtonNavigationItem>();
      if (words) node->contextType = ButtonNavigationItem::NavContextType::hint;
      nodes.push_back(node);
    }
    world->Step(1.0f / 60.0f);
    for (int i = 3; i < count; i += 4) nodes[static_cast<std::size_t>(i)]->gameObject()->SetActive(false);
    ButtonNavigationItem::ConfigureNavigation(nodes);
    // The screen's owner and the thinking element listen to every move.
    game::EventHandler::Instance().SubscribeTo<game::ButtonNavigationItemChangedEvent>(
        [this](const game::ButtonNavigationItemChangedEvent& e) { last = e.Data().newSelectetion; });
  }
  // The world goes first, then the bus with the subscription that points at this layout.
  ~Layout() {
    world.reset();
    host::ResetProcessState();
  }

  std::unique_ptr<host::World> world;
  std::vector<ButtonNavigationItem*> nodes;
  ButtonNavigationItem* last = nullptr;
};

void BM_MoveInGrid(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  const ButtonNavigationItem::Direction moves[] = {
      ButtonNavigationItem::Direction::right, ButtonNavigationItem::Direction::down, ButtonNavigationItem::Direction::next,
      ButtonNavigationItem::Direction::left,  ButtonNavigationItem::Direction::up,   ButtonNavigationItem::Direction::previous};
  ButtonNavigationItem* selected = layout.nodes.front();
  selected->SetSelected(true);
  std::size_t turn = 0;
  for (auto _ : state) {
    ButtonNavigationItem* target = selected->OnDirectionAction(moves[turn++ % 6], ButtonNavigationItem::SKIP_DEACTIVATED_TRUE);
    if (target != nullptr) selected = target;
    benchmark::DoNotOptimize(selected);
  }
  if (layout.last == nullptr) state.SkipWithError("no move was announced");
}
BENCHMARK(BM_MoveInGrid)->Arg(66)->Arg(40);

void BM_ConfigureNavigation(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ButtonNavigationItem::ConfigureNavigation(layout.nodes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConfigureNavigation)->Arg(66)->Arg(40);

void BM_LinearScan(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  std::size_t from = 0;
  for (auto _ : state) {
    const host::Vec2 here = layout.nodes[from]->gameObject()->transform()->position();
    std::size_t best = from;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
      const host::GameObject* go = layout.nodes[i]->gameObject();
      if (!go->activeInHierarchy()) continue;
      const host::Vec2 there = go->transform()->position();
      const float dx = there.x - here.x, dy = there.y - here.y;
      if (dx <= 0) continue;
      const float distance = dx + 4 * (dy < 0 ? -dy : dy);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
    from = best == from ? 0 : best;
    benchmark::DoNotOptimize(from);
  }
}
BENCHMARK(BM_LinearScan)->Arg(66)->Arg(40);

void BM_MoveRequest(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  {
    host::World world;
    world.System<host::UISystem>().SetScreenSize(1280, 720);
    host::GameObject* canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>()->SetScaleMode(host::Canvas::ScaleMode::ConstantPixelSize);
    canvas->AddComponent<game::NavigationLayer>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
      host::GameObject* go = host::GameObject::Create("Button" + std::to_string(i), canvas);
      go->transform()->SetAnchors({0, 0}, {0, 0});
      go->transform()->SetSizeDelta({150, 50});
      go->transform()->SetPosition({200.0f + 160.0f * static_cast<float>(i % 6), 690.0f - 60.0f * static_cast<float>(i / 6)});
      go->AddComponent<host::Button>();
    }
    game::ControllerNavigation::AddToScene();
    world.Step(1.0f / 60.0f);
    const game::NavigationDirection moves[] = {game::NavigationDirection::Right, game::NavigationDirection::Down,
                                               game::NavigationDirection::Next};
    std::size_t turn = 0;
    for (auto _ : state) {
      game::EventHandler::Instance().Publish(game::NavigationMoveRequestEvent(moves[turn++ % 3]));
    }
    if (game::ControllerNavigation::Current()->Selection() == nullptr) state.SkipWithError("nothing highlighted");
  }
  host::ResetProcessState();
}
BENCHMARK(BM_MoveRequest)->Arg(66)->Arg(40);

}  // namespace

BENCHMARK_MAIN();
