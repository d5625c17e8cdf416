#pragma once
// Draws a DrawList with an SDL_Renderer. The window backend gives it the window's renderer,
// the headless backend a software renderer over a surface: one code path, so a headless
// screenshot shows what the window shows.
//
// Every command is drawn as textured triangles (SDL_RenderGeometry) laid out in the local
// frame of its quad, so rotated and mirrored quads need nothing special:
//   - sprites: tint and alpha as vertex colour; simple, sliced (9-patch) and filled
//     (horizontal, vertical, radial 360) images; the grey material through a cached grey
//     copy of the texture; a missing sprite draws as the broken picture;
//   - a sprite command without a sprite is a solid rectangle (fill still applies);
//   - text runs: rendered once in white by SDL_ttf (blended) at the run's pixel size, kept as
//     textures, tinted by vertex colour. `fontPath` is the face file and bold/italic the styles
//     synthesised on it (a FontFace's file, synthBold, synthItalic); the font comes from the
//     TtfFontCache the measurer uses, so drawing matches measuring. Underline is drawn as a bar;
//   - clip rectangles through SDL_RenderSetClipRect.
// SVGs are rasterised at the size they are drawn. A size asked for SETTLE_FRAMES frames in a row
// gets its own exact raster; while a picture's size keeps changing (a zoom or scale tween), a
// raster up to RASTER_HEADROOM times larger is reused, and new ones are made RASTER_GROWTH
// times larger than asked, so an animation costs a few rasters, not one per frame. Textures not
// used for EVICT_AFTER_FRAMES frames are freed, so nothing piles up.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/ui/DrawList.h"

namespace host::sdl2 {

class DrawListRenderer {
 public:
  static constexpr int EVICT_AFTER_FRAMES = 120;
  static constexpr int MAX_RASTER_SIZE = 4096;  // largest SVG raster, per side
  static constexpr int SETTLE_FRAMES = 8;
  static constexpr float RASTER_HEADROOM = 1.5f;
  static constexpr float RASTER_GROWTH = 1.25f;

  // None is owned; all must outlive the renderer.
  DrawListRenderer(SDL_Renderer* renderer, SdlSpriteLoader& pictures,
                   TtfFontCache& fonts = TtfFontCache::Shared());
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // Clears the target with the list's clear colour and draws every command, back to front.
  void Draw(const DrawList& list);

  // What the target holds now, as a new ARGB8888 surface (the caller frees it); null on
  // failure. Read before presenting: after a present the back buffer is undefined.
  SDL_Surface* ReadPixels() const;

  struct Stats {
    int textures = 0;      // picture textures (each size and grey copy counts)
    int textTextures = 0;  // rendered text runs
  };
  Stats stats() const;

  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::int64_t lastUsed = 0;
    bool opaque = false;                          // every pixel has full alpha
    float underlineTop = 0, underlineHeight = 0;  // text only, in texture pixels
  };

  void DrawSprite(const DrawCommand& cmd);
  void DrawText(const DrawCommand& cmd);
  const CachedTexture* PictureTexture(const Sprite* sprite, int rasterW, int rasterH, bool grey);
  const CachedTexture* VectorTexture(const Sprite& sprite, int rasterW, int rasterH, bool grey);
  CachedTexture MakePictureTexture(const Sprite& sprite, int rasterW, int rasterH, bool grey);
  const CachedTexture* TextTexture(const DrawCommand& cmd);
  bool ApplyClip(const ScreenClip& clip);
  void Evict();

  SDL_Renderer* renderer_;     // not owned
  SdlSpriteLoader& pictures_;  // not owned
  TtfFontCache& fonts_;        // not owned
  std::int64_t frame_ = 0;
  int maxRaster_ = MAX_RASTER_SIZE;  // per side, lowered to the renderer's texture limit

  // The rasters of one SVG (or of its grey copy) and the sizes recently asked of it.
  struct VectorRasters {
    struct Raster {
      int askW, askH;  // the size it was made for (the texture may keep the picture's aspect)
      CachedTexture texture;
    };
    struct Asked {
      int w, h;
      std::int64_t firstFrame, lastFrame;  // asked on every frame in between
    };
    std::vector<Raster> rasters;
    std::vector<Asked> asked;
  };

  std::unordered_map<std::string, CachedTexture> textures_;      // PNGs by path and grey, the broken picture
  std::unordered_map<std::string, VectorRasters> vectors_;       // SVGs by path and grey
  std::unordered_map<std::string, CachedTexture> textTextures_;  // by font, size, style, text
  std::vector<SDL_Vertex> vertices_;                             // scratch for one command
};

// Writes a surface as PNG; false (with an error logged naming the file) on failure.
bool WritePng(SDL_Surface* surface, const std::string& file);

}  // namespace host::sdl2
