#include "host/backends/sdl2/DrawListRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "host/core/Log.h"

namespace host::sdl2 {
namespace {

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The quad's local frame: (u, v) in [0, 1]^2 maps to origin + ex * u + ey * v, u along the top
// edge (left to right), v down the left edge (top to bottom).
struct Frame {
  Vec2 origin, ex, ey;
  float width = 0, height = 0;  // screen pixels along each axis
  bool axisAligned = false;     // not rotated (mirroring allowed)

  explicit Frame(const std::array<Vec2, 4>& q)
      : origin(q[0]), ex(q[1] - q[0]), ey(q[3] - q[0]), width(ex.Length()), height(ey.Length()),
        axisAligned(std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f) {}
  // Unrotated quads are snapped to whole pixels: the pieces of a sliced image then share their
  // edges exactly (the software renderer draws such pieces as rectangles rounded one by one,
  // which would otherwise leave one-pixel seams), and text stays sharp.
  Vec2 At(float u, float v) const {
    const Vec2 p = origin + ex * u + ey * v;
    return axisAligned ? Vec2(std::round(p.x), std::round(p.y)) : p;
  }
};

// Appends triangles to `out` in the local frame; st are normalised texture coordinates.
struct Emitter {
  const Frame& frame;
  SDL_Color color;
  std::vector<SDL_Vertex>& out;

  void Vertex(Vec2 uv, Vec2 st) {
    const Vec2 p = frame.At(uv.x, uv.y);
    out.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{st.x, st.y}});
  }
  void Triangle(Vec2 a, Vec2 sa, Vec2 b, Vec2 sb, Vec2 c, Vec2 sc) {
    Vertex(a, sa);
    Vertex(b, sb);
    Vertex(c, sc);
  }
  // Local rectangle [u0,u1] x [v0,v1] showing texture rectangle [s0,s1] x [t0,t1].
  void Quad(float u0, float v0, float u1, float v1, float s0, float t0, float s1, float t1) {
    if (u1 <= u0 || v1 <= v0) return;
    Triangle({u0, v0}, {s0, t0}, {u1, v0}, {s1, t0}, {u1, v1}, {s1, t1});
    Triangle({u0, v0}, {s0, t0}, {u1, v1}, {s1, t1}, {u0, v1}, {s0, t1});
  }
  // The same rectangle of the quad and of the texture.
  void Same(float u0, float v0, float u1, float v1) { Quad(u0, v0, u1, v1, u0, v0, u1, v1); }
};

// The radial fill as a fan around the centre: the part of the square swept from the middle of
// the origin edge through amount * 360 degrees, clockwise or not as seen on screen.
void RadialFan(Emitter& e, int origin, bool clockwise, float amount) {
  static constexpr Vec2 starts[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // bottom, right, top, left (y down)
  const Vec2 start = starts[std::clamp(origin, 0, 3)];
  const float sweep = amount * 360.0f;
  auto boundary = [&](float degrees) {
    const float r = (clockwise ? degrees : -degrees) * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    const Vec2 d{start.x * cs - start.y * sn, start.x * sn + start.y * cs};
    const float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2{0.5f + d.x * reach, 0.5f + d.y * reach};
  };
  // The fan's corners: where the sweep starts and ends, and every square corner it passes.
  std::vector<float> angles{0};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    if (corner < sweep) angles.push_back(corner);
  }
  angles.push_back(sweep);
  const Vec2 centre{0.5f, 0.5f};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const Vec2 a = boundary(angles[i]), b = boundary(angles[i + 1]);
    e.Triangle(centre, centre, a, a, b, b);
  }
}

void MakeGrey(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      const std::uint32_t luma = (77 * r + 150 * g + 29 * b + 128) >> 8;
      row[x] = (p & 0xFF000000u) | (luma << 16) | (luma << 8) | luma;
    }
  }
}

bool IsOpaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

int RasterSide(float pixels) {
  return std::clamp(static_cast<int>(std::lround(pixels)), 1, DrawListRenderer::MAX_RASTER_SIZE);
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, SdlSpriteLoader& pictures, TtfFontCache& fonts)
    : renderer_(renderer), pictures_(pictures), fonts_(fonts) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // The graphics card's limit, when there is one (software reports none).
    if (info.max_texture_width > 0) maxRaster_ = std::min(maxRaster_, info.max_texture_width);
    if (info.max_texture_height > 0) maxRaster_ = std::min(maxRaster_, info.max_texture_height);
  }
}

DrawListRenderer::~DrawListRenderer() {
  for (auto& [key, t] : textures_) {
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
  }
  for (auto& [key, v] : vectors_) {
    for (auto& r : v.rasters) SDL_DestroyTexture(r.texture.texture);
  }
  for (auto& [key, t] : textTextures_) {
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
  }
}

void DrawListRenderer::Draw(const DrawList& list) {
  ++frame_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  for (const DrawCommand& cmd : list.commands) {
    if (cmd.color.a <= 0) continue;
    if (!ApplyClip(cmd.clip)) continue;
    if (cmd.kind == DrawCommand::Kind::Text) {
      DrawText(cmd);
    } else {
      DrawSprite(cmd);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_ % 30 == 0) Evict();
}

bool DrawListRenderer::ApplyClip(const ScreenClip& clip) {
  if (!clip.enabled) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
  }
  const long left = std::lround(clip.x), top = std::lround(clip.y);
  const long right = std::lround(clip.x + clip.width), bottom = std::lround(clip.y + clip.height);
  if (right <= left || bottom <= top) return false;  // nothing shows through an empty clip
  const SDL_Rect r{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                   static_cast<int>(bottom - top)};
  SDL_RenderSetClipRect(renderer_, &r);
  return true;
}

void DrawListRenderer::DrawSprite(const DrawCommand& cmd) {
  const Frame frame(cmd.quad);
  if (frame.width < 1e-3f || frame.height < 1e-3f) return;
  vertices_.clear();
  Emitter e{frame, ToSdl(cmd.color), vertices_};

  const Sprite* sprite = cmd.sprite.get();
  const bool broken = sprite != nullptr && sprite->missing();
  DrawCommand::ImageType type = cmd.imageType;
  if (broken || (sprite == nullptr && type == DrawCommand::ImageType::Sliced)) {
    type = DrawCommand::ImageType::Simple;
  }

  // The raster size an SVG is drawn at: the quad's own size, or for a sliced image its native
  // size in screen pixels so the borders stay sharp.
  int rasterW = RasterSide(frame.width), rasterH = RasterSide(frame.height);
  if (sprite != nullptr && type == DrawCommand::ImageType::Sliced) {
    rasterW = RasterSide(sprite->nativeSize().x * cmd.pixelsPerUnit);
    rasterH = RasterSide(sprite->nativeSize().y * cmd.pixelsPerUnit);
  }
  rasterW = std::min(rasterW, maxRaster_);
  rasterH = std::min(rasterH, maxRaster_);

  switch (type) {
    case DrawCommand::ImageType::Simple:
      e.Same(0, 0, 1, 1);
      break;
    case DrawCommand::ImageType::Sliced: {
      const Vec2 native = sprite->nativeSize();
      const Sprite::Border b = sprite->border();
      if (native.x <= 0 || native.y <= 0) return;
      // Texture borders, normalised; screen borders in the quad's local frame, shrunk together
      // when the quad is narrower than the two borders.
      const float sL = b.left / native.x, sR = b.right / native.x;
      const float sT = b.top / native.y, sB = b.bottom / native.y;
      float dL = b.left * cmd.pixelsPerUnit / frame.width, dR = b.right * cmd.pixelsPerUnit / frame.width;
      float dT = b.top * cmd.pixelsPerUnit / frame.height, dB = b.bottom * cmd.pixelsPerUnit / frame.height;
      if (dL + dR > 1) {
        const float k = 1 / (dL + dR);
        dL *= k;
        dR *= k;
      }
      if (dT + dB > 1) {
        const float k = 1 / (dT + dB);
        dT *= k;
        dB *= k;
      }
      const float us[4] = {0, dL, 1 - dR, 1}, ss[4] = {0, sL, 1 - sR, 1};
      const float vs[4] = {0, dT, 1 - dB, 1}, ts[4] = {0, sT, 1 - sB, 1};
      for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
          e.Quad(us[col], vs[row], us[col + 1], vs[row + 1], ss[col], ts[row], ss[col + 1], ts[row + 1]);
        }
      }
      break;
    }
    case DrawCommand::ImageType::Filled: {
      const float amount = Clamp01(cmd.fillAmount);
      if (amount <= 0) return;
      switch (cmd.fillMethod) {
        case DrawCommand::FillMethod::Horizontal:
          if (cmd.fillOrigin == 1) e.Same(1 - amount, 0, 1, 1);
          else e.Same(0, 0, amount, 1);
          break;
        case DrawCommand::FillMethod::Vertical:  // origin 0 bottom, 1 top
          if (cmd.fillOrigin == 1) e.Same(0, 0, 1, amount);
          else e.Same(0, 1 - amount, 1, 1);
          break;
        case DrawCommand::FillMethod::Radial360:
          if (amount >= 1) e.Same(0, 0, 1, 1);
          else RadialFan(e, cmd.fillOrigin, cmd.fillClockwise, amount);
          break;
      }
      break;
    }
  }
  if (vertices_.empty()) return;

  SDL_Texture* texture = nullptr;
  if (sprite != nullptr) {
    const CachedTexture* t = PictureTexture(sprite, rasterW, rasterH, cmd.grayscale && !broken);
    if (t == nullptr) return;
    texture = t->texture;
    // An opaque picture drawn opaque is copied, not blended: several times faster in software,
    // which matters for full-screen backgrounds.
    SDL_SetTextureBlendMode(texture, t->opaque && e.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void DrawListRenderer::DrawText(const DrawCommand& cmd) {
  if (cmd.text.empty() || cmd.pixelSize <= 0) return;
  const CachedTexture* t = TextTexture(cmd);
  if (t == nullptr || t->texture == nullptr) return;
  std::array<Vec2, 4> quad = cmd.quad;
  const Frame given(quad);
  if (given.width < 0.5f || given.height < 0.5f) {
    // No usable box: draw the run at its own size from the quad's top-left.
    const Vec2 o = quad[0];
    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    quad = {o, o + Vec2(w, 0), o + Vec2(w, h), o + Vec2(0, h)};
  }
  // The run fills its quad; the UI measured the quad with the same font, so this is 1:1.
  const Frame frame(quad);
  vertices_.clear();
  Emitter e{frame, ToSdl(cmd.color), vertices_};
  e.Same(0, 0, 1, 1);
  SDL_RenderGeometry(renderer_, t->texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  if (cmd.underline && t->height > 0) {
    vertices_.clear();
    const float h = static_cast<float>(t->height);
    e.Same(0, t->underlineTop / h, 1, std::min(1.0f, (t->underlineTop + t->underlineHeight) / h));
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  }
}

const DrawListRenderer::CachedTexture* DrawListRenderer::PictureTexture(const Sprite* sprite, int rasterW,
                                                                        int rasterH, bool grey) {
  if (!sprite->missing() && sprite->isVector()) return VectorTexture(*sprite, rasterW, rasterH, grey);
  const std::string key = sprite->missing() ? std::string("\x01broken") : sprite->path() + (grey ? "|grey" : "");
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture != nullptr ? &it->second : nullptr;
  }
  // A failure is kept too (as no texture), so it is reported once rather than every frame.
  CachedTexture made = MakePictureTexture(*sprite, 0, 0, grey);
  made.lastUsed = frame_;
  const CachedTexture& kept = textures_.emplace(key, made).first->second;
  return kept.texture != nullptr ? &kept : nullptr;
}

const DrawListRenderer::CachedTexture* DrawListRenderer::VectorTexture(const Sprite& sprite, int w, int h,
                                                                       bool grey) {
  VectorRasters& v = vectors_[grey ? sprite.path() + "|grey" : sprite.path()];

  // How long this exact size has been asked for, frame after frame.
  std::erase_if(v.asked, [this](const VectorRasters::Asked& a) { return a.lastFrame < frame_ - 1; });
  auto asked = std::find_if(v.asked.begin(), v.asked.end(), [&](const auto& a) { return a.w == w && a.h == h; });
  if (asked == v.asked.end()) asked = v.asked.insert(v.asked.end(), {w, h, frame_, frame_});
  asked->lastFrame = frame_;

  for (auto& r : v.rasters) {
    if (r.askW == w && r.askH == h) {
      r.texture.lastUsed = frame_;
      return &r.texture;
    }
  }
  const bool first = v.rasters.empty();
  const bool settled = first || frame_ - asked->firstFrame >= SETTLE_FRAMES;
  int askW = w, askH = h;
  if (!settled) {
    // The size is on the move: borrow the smallest raster that is somewhat larger, or make
    // one with room to grow.
    VectorRasters::Raster* best = nullptr;
    for (auto& r : v.rasters) {
      const bool fits = r.askW >= w && r.askH >= h && r.askW <= w * RASTER_HEADROOM && r.askH <= h * RASTER_HEADROOM;
      if (fits && (best == nullptr || r.askW * r.askH < best->askW * best->askH)) best = &r;
    }
    if (best != nullptr) {
      best->texture.lastUsed = frame_;
      return &best->texture;
    }
    askW = std::min(RasterSide(w * RASTER_GROWTH), maxRaster_);
    askH = std::min(RasterSide(h * RASTER_GROWTH), maxRaster_);
  } else if (!first) {
    // Settled again: the rasters made on the way are not needed any more.
    std::erase_if(v.rasters, [this](VectorRasters::Raster& r) {
      if (r.texture.lastUsed >= frame_) return false;
      SDL_DestroyTexture(r.texture.texture);
      return true;
    });
  }
  CachedTexture made = MakePictureTexture(sprite, askW, askH, grey);
  if (made.texture == nullptr) return nullptr;
  v.rasters.push_back({askW, askH, made});
  return &v.rasters.back().texture;
}

DrawListRenderer::CachedTexture DrawListRenderer::MakePictureTexture(const Sprite& sprite, int rasterW, int rasterH,
                                                                     bool grey) {
  CachedTexture made;
  SDL_Surface* pixels = pictures_.Rasterise(sprite, rasterW, rasterH);
  if (pixels == nullptr) return made;
  if (grey) MakeGrey(pixels);
  made.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  made.width = pixels->w;
  made.height = pixels->h;
  made.lastUsed = frame_;
  made.opaque = IsOpaque(pixels);
  SDL_FreeSurface(pixels);
  if (made.texture == nullptr) {
    Log::Error("Cannot make a texture for " + sprite.path() + ": " + SDL_GetError());
    return made;
  }
  SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  return made;
}

const DrawListRenderer::CachedTexture* DrawListRenderer::TextTexture(const DrawCommand& cmd) {
  const int size = std::max(1, static_cast<int>(std::lround(cmd.pixelSize)));
  std::string key = cmd.fontPath;
  key += '\x1f';
  key += std::to_string(size);
  key += '\x1f';
  key += cmd.bold ? 'b' : '-';
  key += cmd.italic ? 'i' : '-';
  key += '\x1f';
  key += cmd.text;
  if (auto it = textTextures_.find(key); it != textTextures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  CachedTexture made{nullptr, 0, 0, frame_};
  if (TTF_Font* font = fonts_.Get(FontFace{cmd.fontPath, cmd.bold, cmd.italic}, size)) {
    // SDL_ttf's own underline would restyle the shared font; a bar below the baseline instead.
    made.underlineTop = static_cast<float>(TTF_FontAscent(font)) + std::max(1.0f, std::round(size * 0.08f));
    made.underlineHeight = std::max(1.0f, std::round(size / 18.0f));
    // A run of only zero-width characters renders nothing; it is cached empty all the same.
    if (SDL_Surface* pixels = TTF_RenderUTF8_Blended(font, cmd.text.c_str(), SDL_Color{255, 255, 255, 255})) {
      made.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
      made.width = pixels->w;
      made.height = pixels->h;
      SDL_FreeSurface(pixels);
      if (made.texture != nullptr) {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
      }
    }
  }
  return &textTextures_.emplace(std::move(key), made).first->second;
}

void DrawListRenderer::Evict() {
  auto sweep = [this](std::unordered_map<std::string, CachedTexture>& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (frame_ - it->second.lastUsed > EVICT_AFTER_FRAMES) {
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(textures_);
  sweep(textTextures_);
  for (auto it = vectors_.begin(); it != vectors_.end();) {
    std::erase_if(it->second.rasters, [this](VectorRasters::Raster& r) {
      if (frame_ - r.texture.lastUsed <= EVICT_AFTER_FRAMES) return false;
      SDL_DestroyTexture(r.texture.texture);
      return true;
    });
    it = it->second.rasters.empty() ? vectors_.erase(it) : std::next(it);
  }
}

SDL_Surface* DrawListRenderer::ReadPixels() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

DrawListRenderer::Stats DrawListRenderer::stats() const {
  Stats s;
  for (const auto& [key, t] : textures_) s.textures += t.texture != nullptr ? 1 : 0;
  for (const auto& [key, v] : vectors_) s.textures += static_cast<int>(v.rasters.size());
  s.textTextures = static_cast<int>(textTextures_.size());
  return s;
}

bool WritePng(SDL_Surface* surface, const std::string& file) {
  if (surface == nullptr) {
    Log::Error("Screenshot not written: " + file + " (no frame)");
    return false;
  }
  if (IMG_SavePNG(surface, file.c_str()) != 0) {
    Log::Error("Screenshot not written: " + file + " (" + IMG_GetError() + ")");
    return false;
  }
  return true;
}

}  // namespace host::sdl2
