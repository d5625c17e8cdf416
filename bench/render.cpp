// Drawing with the software renderer (what the headless backend and the tests use): a frame
// like the host demo scene against an empty frame, at 1280 x 720, caches warm.
//
//   bench_render                       the benchmarks
//   bench_render --frame-png=FILE      also writes the demo frame to FILE, to see what is drawn
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/backends/sdl2/DrawListRenderer.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/core/Log.h"
#include "host/text/Font.h"

namespace {

using host::Color;
using host::DrawCommand;
using host::DrawList;
using host::Vec2;

// Times DrawListRenderer on SDL's software renderer. DemoList builds a fixed list of 39 commands
// with the helpers Box, Picture, Sliced and Text, and a Target owns the surface and renderers that
// draw it. The benchmarks draw an empty list, chosen parts of the demo, the whole demo with its
// caches filled, and the whole demo on a new Target, so each figure can be read against the
// others. Before running them, main can write the demo frame to a PNG.
constexpr int W = 1280, H = 720;

std::array<Vec2, 4> Box(float x, float y, float w, float h) {
  // Corners run top left, top right, bottom right, bottom left, with y growing downwards. Quads
  // written by hand must keep this order.
  return {Vec2(x, y), Vec2(x + w, y), Vec2(x + w, y + h), Vec2(x, y + h)};
}

DrawCommand Picture(host::sdl2::SdlSpriteLoader& pictures, const char* path, float x, float y, float w, float h) {
  DrawCommand cmd;
  cmd.sprite = pictures.Load(path);
  cmd.quad = Box(x, y, w, h);
  return cmd;
}

DrawCommand Sliced(host::sdl2::SdlSpriteLoader& pictures, const char* path, float border, float x, float y,
                   float w, float h) {
  // Works on a copy, so the border is not set on the sprite that Load handed out. The path must
  // name a picture that loads, since the result is dereferenced here. The command then shares
  // ownership of the copy, which lives as long as the list does.
  auto sprite = std::make_shared<host::Sprite>(*pictures.Load(path));
  sprite->SetBorder({border, border, border, border});
  DrawCommand cmd = Picture(pictures, path, x, y, w, h);
  cmd.sprite = sprite;
  cmd.imageType = DrawCommand::ImageType::Sliced;
  cmd.pixelsPerUnit = 2.0f / 3.0f;
  return cmd;
}

DrawCommand Text(const std::string& text, float x, float y, float size, Color color, bool bold = false) {
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Text;
  cmd.text = text;
  const host::FontFace face = host::Font::ResolveFace(host::Font::SERIF_PATH, bold, false);
  cmd.fontPath = face.file;
  cmd.pixelSize = size;
  cmd.color = color;
  // The run's box as the UI measures it.
  int w = 0, h = 0;
  // Measures the text as one unwrapped line at the size cut to a whole number. If no font is
  // found, w and h stay 0 and the quad shrinks to the point (x, y).
  if (TTF_Font* font = host::TtfFontCache::Shared().Get(face, static_cast<int>(size))) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  cmd.quad = Box(x, y, static_cast<float>(w), static_cast<float>(h));
  return cmd;
}

// What the host demo scene draws: a desk, a paper panel of wrapped lines, pictures, word
// chips, drop slots, a radial timer, a grey picture and a clipped list.
DrawList DemoList(host::sdl2::SdlSpriteLoader& pictures) {
  DrawList list;
  list.width = W;
  list.height = H;
  auto& c = list.commands;
  // Commands are added from back to front. The desk must stay first, because BM_DemoPart takes the
  // first command as the background.
  c.push_back(Picture(pictures, "art/demo/desk.svg", 0, 0, W, H));
  c.push_back(Sliced(pictures, "art/demo/paper.svg", 40, 80, 60, 640, 600));
  c.push_back(Text("The Case of the Silent Clock", 120, 90, 34, Color(0.2f, 0.12f, 0.05f), true));
  const char* lines[] = {"The clockmaker was found at dawn, his workshop locked",
                         "from the inside. On the bench lay a quill, still wet,",
                         "and a letter sealed in red wax that nobody had opened.",
                         "The maid swears the clocks stopped at a quarter past",
                         "nine. The nephew says he was at the theatre until ten.",
                         "Only one of them knew the key was kept in the drawer."};
  for (int i = 0; i < 6; ++i) c.push_back(Text(lines[i], 120, 150 + i * 40.0f, 24, Color(0.15f, 0.1f, 0.05f)));
  const char* words[] = {"clockmaker", "quill", "drawer", "nephew", "nine", "theatre"};
  for (int i = 0; i < 6; ++i) {
    // Three columns and two rows: word 4 has column 1 and row 1, so it lands at x = 120 + 190 =
    // 310, y = 420 + 70 = 490.
    const float x = 120 + (i % 3) * 190.0f, y = 420 + (i / 3) * 70.0f;
    c.push_back(Sliced(pictures, "art/demo/word.svg", 30, x, y, 170, 52));
    c.push_back(Text(words[i], x + 20, y + 10, 24, Color(0.95f, 0.97f, 1.0f)));
  }
  for (int i = 0; i < 3; ++i) c.push_back(Sliced(pictures, "art/demo/slot.svg", 30, 120 + i * 190.0f, 570, 170, 52));
  c.push_back(Picture(pictures, "art/demo/quill.svg", 780, 80, 160, 160));
  DrawCommand magnifier = Picture(pictures, "art/demo/magnifier.svg", 0, 0, 0, 0);
  // A square with sides of about 150: the top edge runs (130, 75) and the next one (-75, 130),
  // which are perpendicular and equally long.
  magnifier.quad = {Vec2(1000, 90), Vec2(1130, 165), Vec2(1055, 295), Vec2(925, 220)};  // turned 30 degrees
  c.push_back(magnifier);
  DrawCommand seal = Picture(pictures, "art/demo/seal.svg", 1100, 320, 120, 120);
  seal.imageType = DrawCommand::ImageType::Filled;
  seal.fillMethod = DrawCommand::FillMethod::Radial360;
  seal.fillOrigin = 2;
  // Shows 70 % of the full turn, that is 252 of 360 degrees.
  seal.fillAmount = 0.7f;
  c.push_back(seal);
  DrawCommand grey = Picture(pictures, "art/demo/seal.svg", 960, 320, 120, 120);
  grey.grayscale = true;
  c.push_back(grey);
  c.push_back(Sliced(pictures, "art/demo/paper.svg", 40, 780, 470, 440, 220));
  for (int i = 0; i < 8; ++i) {
    DrawCommand row = Text("Clue " + std::to_string(i + 1) + ": a note about the evidence", 810, 490 + i * 30.0f, 20,
                           Color(0.15f, 0.1f, 0.05f));
    // The clip ends at y = 490 + 180 = 670, while the rows start 30 apart from 490 to 700. The
    // last two, at 670 and 700, therefore fall outside it, as in a list that is scrolled.
    row.clip = {true, 800, 490, 400, 180};
    c.push_back(row);
  }
  // This command has no sprite, just a quad and a translucent black. It comes before the title so
  // that the title lies on top of the strip.
  DrawCommand shade;
  shade.quad = Box(0, 0, W, 40);
  shade.color = Color(0, 0, 0, 0.4f);
  c.push_back(shade);
  c.push_back(Text("Quill & Verdict", 20, 6, 22, Color(1, 0.95f, 0.85f)));
  return list;
}

// Everything one drawing needs. The members are initialised in the order they are declared, and
// each uses earlier ones: the SDL renderer needs the surface, and the DrawListRenderer needs both
// the SDL renderer and the loader. Reordering them would hand over members not yet set.
struct Target {
  host::sdl2::SdlSpriteLoader pictures{QV_CONTENT_DIR};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<host::sdl2::DrawListRenderer> renderer = std::make_unique<host::sdl2::DrawListRenderer>(sdl, pictures);
  ~Target() {
    // Teardown runs the other way: the DrawListRenderer goes while its SDL renderer still exists,
    // and the surface goes after the renderer that draws into it. The loader is destroyed last, as
    // a member.
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  void Draw(const DrawList& list) {
    renderer->Draw(list);
    // SDL may queue draw calls. The flush carries them out, so the pixel work falls inside the
    // timed call and the surface is complete when main saves it.
    SDL_RenderFlush(sdl);
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  Target target;
  DrawList empty;
  for (auto _ : state) target.Draw(empty);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The demo frame's parts on their own: where the time goes.
void BM_DemoPart(benchmark::State& state) {
  Target target;
  const DrawList demo = DemoList(target.pictures);
  // Copied for the frame size; the commands are then chosen again below.
  DrawList part = demo;
  part.commands.clear();
  for (const DrawCommand& cmd : demo.commands) {
    const bool text = cmd.kind == DrawCommand::Kind::Text;
    // Argument 0 keeps the first command alone, found by its address, which works because the loop
    // refers to the elements of demo itself. Argument 1 keeps the 22 texts and argument 2 the
    // other 17 commands, background included.
    if (state.range(0) == 0 ? &cmd == &demo.commands.front() : state.range(0) == 1 ? text : !text) part.commands.push_back(cmd);
  }
  // An untimed draw fills the caches, so the loop measures warm frames.
  target.Draw(part);
  for (auto _ : state) target.Draw(part);
  state.SetLabel(state.range(0) == 0 ? "background only" : state.range(0) == 1 ? "text only" : "pictures only");
}
BENCHMARK(BM_DemoPart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_DemoFrame(benchmark::State& state) {
  Target target;
  const DrawList demo = DemoList(target.pictures);
  target.Draw(demo);  // warm: textures rasterised and cached
  for (auto _ : state) target.Draw(demo);
  state.counters["commands"] = static_cast<double>(demo.commands.size());
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond);

// The first frame, when every picture is rasterised and every run rendered.
void BM_DemoFrameCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // A new Target brings an empty picture loader and renderer. Building it and the list is left
    // out of the time, but the list's texts are measured there through the shared font cache, so
    // those fonts are already open when the timed draw starts.
    auto target = std::make_unique<Target>();
    const DrawList demo = DemoList(target->pictures);
    state.ResumeTiming();
    target->Draw(demo);
    state.PauseTiming();
    // The teardown is not timed either. The timer is started again afterwards because the next
    // pass begins by pausing it.
    target.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DemoFrameCold)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  host::Log::SetConsoleEnabled(false);
  for (int i = 1; i < argc; ++i) {
    // 12 is the length of the prefix, so argv[i] + 12 is the file name.
    if (std::strncmp(argv[i], "--frame-png=", 12) == 0) {
      Target target;
      target.Draw(DemoList(target.pictures));
      host::sdl2::WritePng(target.surface, argv[i] + 12);
      // Removes the option by moving later arguments down one place, since the check for
      // unrecognized arguments below would otherwise end the program with 1. Only the first such
      // option is taken; the benchmarks still run afterwards.
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
