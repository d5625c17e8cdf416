#pragma once
// The app's way in: choose a backend from the command line, boot the first scene, run the
// frame loop.
//
//   host::RunOptions options;
//   host::AddRunOptions(app, options);   // --headless, --frames N, --screenshot FILE, --window WxH
//   CLI11_PARSE(app, argc, argv);
//   return host::RunGame(options, [] { /* build or load the first scene */ });
//
// RunGame owns the World for the run (boot reaches it as World::Current()) and installs the
// picture loader (SpriteLoader::Current()) and the SDL_ttf text measurer before boot. The
// window run also opens input devices and the audio device (silence when there is none); the
// headless run opens neither.
//   - window: frames run at the measured real dt, clamped to MAX_FRAME_DT so a stall (a
//     debugger, a dragged window) does not leap the game ahead, and no faster than the display
//     shows them (FramePacer.h); until the window closes, or for N frames when --frames is
//     given. Closing (the window manager, Ctrl+Q, Alt+F4) saves the preference store
//     (PreferenceStore::Current()) before the world goes. Without a display the run refuses to
//     start in one line (SDL would draw offscreen, unseen) unless SDL_VIDEODRIVER asked for it.
//   - headless: exactly N frames (one without --frames) at a fixed 1/60 s.
//   - replay (a SessionReplayer given): headless, at the recording's size, for the recording's
//     frames at its frame times, with its input (SessionReplayer.h); a recorded quit saves the
//     preference store as closing the window did.
// With --screenshot the last frame is written as PNG, in each mode. A SessionRecorder given
// records the run, window or headless (SessionRecorder.h).
#include <functional>
#include <string>

namespace CLI {
class App;
}

namespace host {

class SessionRecorder;
class SessionReplayer;

struct RunOptions {
  bool headless = false;
  int frames = -1;                // frames to run; -1: until the window closes (headless: one)
  std::string screenshot;         // PNG of the last frame; empty: none
  int width = 1280, height = 720; // window size in points, or the offscreen size in pixels
  std::string title = "Quill & Verdict";
  std::string contentDir = QV_CONTENT_DIR;  // where content paths of pictures resolve
  std::string icon;               // content path of the window's icon; empty: none
  SessionRecorder* recorder = nullptr;  // not owned; records the run when set
  SessionReplayer* replayer = nullptr;  // not owned; the run plays this recording (headless)
};

inline constexpr float MAX_FRAME_DT = 0.1f;

void AddRunOptions(CLI::App& app, RunOptions& options);

// 0 when the run ended normally; 1 when the backend could not start (no display, for one) or
// the screenshot could not be written; REPLAY_MISMATCH when the recording being replayed no
// longer fits (its error logged).
inline constexpr int REPLAY_MISMATCH = 3;
int RunGame(const RunOptions& options, const std::function<void()>& boot);

}  // namespace host
