#pragma once
// The real picture loader: PNG and SVG through SDL_image.
//
// `Load` answers what layout needs (the native size) and remembers the sprite per path, so a
// path is read once and a failing path is reported once. Pixels are produced on demand by
// `Rasterise`, which the renderer calls when it has no texture for the size it needs: a PNG
// decodes at its own size, an SVG is rasterised at the pixel size asked for (nanosvg, so
// gradients must use % or userSpaceOnUse units and <text> is not drawn). An SVG keeps its
// aspect ratio (the raster fits inside the size asked for) unless its root says
// preserveAspectRatio="none" with a viewBox: then it is stretched to exactly that size.
//
// A missing, unreadable or refused path still gives a sprite (missing() true, 64 x 64) that
// draws as the broken picture: a magenta and black checker crossed by a white X.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "host/platform/ResourceStore.h"
#include "host/ui/Sprite.h"

namespace host::sdl2 {

class SdlSpriteLoader : public SpriteLoader {
 public:
  static constexpr int BROKEN_PICTURE_SIZE = 64;

  explicit SdlSpriteLoader(std::filesystem::path contentRoot = QV_CONTENT_DIR);

  SpritePtr Load(const std::string& contentPath) override;

  // New surface (the caller frees it) with the sprite's pixels. For an SVG, widthPx x heightPx
  // is the raster size to fit, or fill when it stretches (its native size when either is
  // <= 0); a PNG ignores them. Gives the
  // broken picture when the sprite is missing or its file can no longer be read.
  SDL_Surface* Rasterise(const Sprite& sprite, int widthPx, int heightPx);

  // A new broken-picture surface of the given size (the caller frees it).
  static SDL_Surface* MakeBrokenPicture(int widthPx = BROKEN_PICTURE_SIZE,
                                        int heightPx = BROKEN_PICTURE_SIZE);

  // Where a content path lives on disk, by the resource store's rules: nullopt (with an error
  // naming the path) for an empty or absolute path or one that leaves the content root.
  std::optional<std::filesystem::path> Resolve(const std::string& contentPath) const;

  const std::filesystem::path& contentRoot() const { return store_.root(); }

 private:
  // Logs `text` unless an error was already logged for `contentPath`.
  void ReportOnce(const std::string& contentPath, const std::string& text);

  ResourceStore store_;  // resolves content paths under the root
  std::unordered_map<std::string, SpritePtr> sprites_;  // by content path as given
  std::unordered_set<std::string> reported_;            // content paths already reported
};

}  // namespace host::sdl2
