#pragma once
// The game's one look: the palette (paper, ink and the tint of each kind of hint word), the
// fonts and the text sizes every prefab reads when it builds. A prefab takes its colours and
// sizes from Theme::Current() at build time, so a different theme (high contrast, larger
// text) is one Use() before the screens are built, and nothing else changes.
//
// Sizes are in canvas units of the 1920 x 1080 reference canvas.
#include "host/core/Math.h"
#include "host/text/Font.h"

namespace game {

struct Theme {
  // ---- paper ----
  host::Color backdrop{0.96f, 0.93f, 0.86f, 1};   // plain paper behind a screen
  host::Color paper{1, 0.985f, 0.95f, 1};         // a sheet a text is written on
  host::Color paperShade{0.93f, 0.89f, 0.80f, 1}; // a fold, a tab at rest, a sunken well
  host::Color paperEdge{0.62f, 0.52f, 0.38f, 1};  // the rule or border of a sheet
  host::Color dimmer{0.16f, 0.11f, 0.06f, 0.42f}; // laid over a screen behind a modal panel

  // ---- ink ----
  host::Color ink{0.16f, 0.13f, 0.11f, 1};        // body text
  host::Color inkMuted{0.45f, 0.40f, 0.35f, 1};   // captions, counters, empty states
  host::Color inkOnDark{0.98f, 0.95f, 0.86f, 1};  // text on a dark or coloured ground
  host::Color hintWord{0.08f, 0.32f, 0.58f, 1};   // a hint word still to collect
  host::Color hintCollected{0.35f, 0.42f, 0.50f, 1};
  host::Color selectedInk{0.55f, 0.08f, 0.08f, 1};      // the word of a selected label
  host::Color selectedPaper{1, 0.93f, 0.80f, 1};        // the ground of a selected label
  host::Color accent{0.70f, 0.33f, 0.12f, 1};     // the selection frame, a page in view
  host::Color seal{0.72f, 0.14f, 0.16f, 1};       // news: the unseen-words marker
  host::Color leather{0.35f, 0.22f, 0.13f, 1};    // a button's dark ground
  host::Color badgeProgress{0.90f, 0.75f, 0.44f, 1};  // a ring and count under way (on leather)
  host::Color badgeComplete{0.56f, 0.83f, 0.48f, 1};  // the same when complete
  host::Color alertOnDark{1.0f, 0.58f, 0.52f, 1};     // a warning on leather (errors in a puzzle)

  // ---- kinds of hint words (the slot pictures are drawn in the same tints) ----
  host::Color kindName{0.55f, 0.18f, 0.18f, 1};
  host::Color kindVerb{0.18f, 0.42f, 0.24f, 1};
  host::Color kindNoun{0.18f, 0.31f, 0.55f, 1};
  host::Color kindSpecial{0.43f, 0.25f, 0.53f, 1};
  host::Color kindNumber{0.66f, 0.44f, 0.10f, 1};
  host::Color kindSign{0.12f, 0.44f, 0.44f, 1};
  host::Color kindNone{0.48f, 0.45f, 0.41f, 1};

  // ---- fonts and sizes ----
  host::Font::Family textFont = host::Font::Family::Serif;  // texts, words, titles
  host::Font::Family uiFont = host::Font::Family::Sans;     // numbers on buttons and tabs
  int textSize = 32;       // the dynamic text and its words
  int smallTextSize = 26;  // captions, counters
  int wordSize = 30;       // a word in a grid cell
  int titleSize = 46;      // a panel's heading

  // The theme in use (the default one until Use is called).
  static const Theme& Current();
  // Makes `theme` the one prefabs read from now on.
  static void Use(const Theme& theme);
  // Back to the default theme (ResetProcessState does this too).
  static void Reset();
};

}  // namespace game
