#include "host/backends/sdl2/SdlSpriteLoader.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "host/core/Log.h"

namespace host::sdl2 {
namespace {

// Every picture is handed on as ARGB8888 so the renderer can treat all pixels alike.
SDL_Surface* ToArgb(SDL_Surface* decoded) {
  if (decoded == nullptr) return nullptr;
  if (decoded->format->format == SDL_PIXELFORMAT_ARGB8888) return decoded;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return converted;
}

SDL_Surface* Decode(const std::filesystem::path& file, bool vector, int widthPx, int heightPx) {
  if (!vector) return ToArgb(IMG_Load(file.c_str()));
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (rw == nullptr) return nullptr;
  // Keeps the aspect ratio: the result fits inside widthPx x heightPx.
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, widthPx > 0 && heightPx > 0 ? widthPx : 0,
                                             widthPx > 0 && heightPx > 0 ? heightPx : 0);
  SDL_RWclose(rw);
  return ToArgb(surface);
}

}  // namespace

SdlSpriteLoader::SdlSpriteLoader(std::filesystem::path contentRoot) : store_(std::move(contentRoot)) {}

void SdlSpriteLoader::ReportOnce(const std::string& contentPath, const std::string& text) {
  if (reported_.insert(contentPath).second) Log::Error(text);
}

std::optional<std::filesystem::path> SdlSpriteLoader::Resolve(const std::string& contentPath) const {
  return store_.ResolvePath(contentPath);
}

SpritePtr SdlSpriteLoader::Load(const std::string& contentPath) {
  if (auto found = sprites_.find(contentPath); found != sprites_.end()) return found->second;

  auto broken = [&] {
    return std::make_shared<const Sprite>(
        contentPath, Vec2(BROKEN_PICTURE_SIZE, BROKEN_PICTURE_SIZE), true);
  };
  SpritePtr sprite;
  if (auto file = Resolve(contentPath)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) {
      ReportOnce(contentPath, "Picture not found: " + contentPath + " (" + file->string() + ")");
      sprite = broken();
    } else {
      const bool vector = Sprite(contentPath, {}).isVector();
      // Decoding once here both checks the file and gives the native size (for an SVG its
      // declared width and height).
      SDL_Surface* pixels = Decode(*file, vector, 0, 0);
      if (pixels == nullptr) {
        ReportOnce(contentPath, "Picture unreadable: " + contentPath + " (" + SDL_GetError() + ")");
        sprite = broken();
      } else {
        sprite = std::make_shared<const Sprite>(
            contentPath, Vec2(static_cast<float>(pixels->w), static_cast<float>(pixels->h)));
        SDL_FreeSurface(pixels);
      }
    }
  } else {
    reported_.insert(contentPath);  // the store has logged the refusal
    sprite = broken();
  }
  sprites_.emplace(contentPath, sprite);
  return sprite;
}

SDL_Surface* SdlSpriteLoader::Rasterise(const Sprite& sprite, int widthPx, int heightPx) {
  if (sprite.missing()) return MakeBrokenPicture();
  auto file = Resolve(sprite.path());
  if (!file) return MakeBrokenPicture();
  SDL_Surface* pixels = Decode(*file, sprite.isVector(), widthPx, heightPx);
  if (pixels == nullptr) {
    ReportOnce(sprite.path(), "Picture unreadable: " + sprite.path() + " (" + SDL_GetError() + ")");
    return MakeBrokenPicture();
  }
  return pixels;
}

SDL_Surface* SdlSpriteLoader::MakeBrokenPicture(int widthPx, int heightPx) {
  widthPx = std::max(widthPx, 1);
  heightPx = std::max(heightPx, 1);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return nullptr;
  const int cell = std::max(1, std::min(widthPx, heightPx) / 8);
  const float thickness = std::max(1.5f, std::min(widthPx, heightPx) / 16.0f);
  const float w = static_cast<float>(widthPx), h = static_cast<float>(heightPx);
  const float diagonal = std::sqrt(w * w + h * h);
  for (int y = 0; y < heightPx; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < widthPx; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Distance to either diagonal of the picture.
      const float d1 = std::fabs(h * px - w * py) / diagonal;
      const float d2 = std::fabs(h * px + w * py - w * h) / diagonal;
      std::uint32_t argb;
      if (std::min(d1, d2) < thickness) {
        argb = 0xFFFFFFFFu;
      } else {
        argb = ((x / cell + y / cell) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
      }
      row[x] = argb;
    }
  }
  return s;
}

}  // namespace host::sdl2
