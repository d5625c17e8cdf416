#include "host/backends/sdl2/SdlSpriteLoader.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The root <svg> start tag of an SVG document: where it begins and ends ('<' to '>'), and
// the attributes the stretch needs. Found by skipping the XML declaration, comments and the
// doctype; nullopt when the text does not start with an <svg> element.
struct RootTag {
  struct Attribute {
    std::size_t begin, end;  // the whole attribute with the space before it
    std::string_view value;
  };
  std::size_t begin = 0, end = 0;
  std::optional<Attribute> width, height, viewBox, preserveAspectRatio;
};

std::optional<RootTag> FindRootTag(std::string_view svg) {
  std::size_t at = 0;
  for (;;) {
    at = svg.find('<', at);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = svg.substr(at);
    std::size_t skip = 0;
    if (rest.starts_with("<?")) skip = svg.find("?>", at);
    else if (rest.starts_with("<!--")) skip = svg.find("-->", at);
    else if (rest.starts_with("<!")) skip = svg.find('>', at);
    else break;
    if (skip == std::string_view::npos) return std::nullopt;
    at = skip + 1;
  }
  if (!svg.substr(at).starts_with("<svg") || at + 4 >= svg.size() ||
      !(IsSpace(svg[at + 4]) || svg[at + 4] == '>' || svg[at + 4] == '/')) {
    return std::nullopt;
  }
  RootTag tag;
  tag.begin = at;
  std::size_t i = at + 4;
  for (;;) {
    const std::size_t attributeBegin = i;
    while (i < svg.size() && IsSpace(svg[i])) ++i;
    if (i >= svg.size()) return std::nullopt;
    if (svg[i] == '>' || svg[i] == '/') break;
    const std::size_t nameBegin = i;
    while (i < svg.size() && !IsSpace(svg[i]) && svg[i] != '=' && svg[i] != '>') ++i;
    const std::string_view name = svg.substr(nameBegin, i - nameBegin);
    while (i < svg.size() && IsSpace(svg[i])) ++i;
    if (i >= svg.size() || svg[i] != '=') return std::nullopt;
    ++i;
    while (i < svg.size() && IsSpace(svg[i])) ++i;
    if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return std::nullopt;
    const char quote = svg[i];
    const std::size_t close = svg.find(quote, i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const RootTag::Attribute attribute{attributeBegin, close + 1, svg.substr(i + 1, close - i - 1)};
    if (name == "width") tag.width = attribute;
    else if (name == "height") tag.height = attribute;
    else if (name == "viewBox") tag.viewBox = attribute;
    else if (name == "preserveAspectRatio") tag.preserveAspectRatio = attribute;
    i = close + 1;
  }
  tag.end = svg.find('>', i);
  if (tag.end == std::string_view::npos) return std::nullopt;
  return tag;
}

// For a picture whose root says preserveAspectRatio="none" (with a viewBox, without which the
// attribute means nothing), the document with its root's width and height set to the raster
// size: the renderer then stretches the view box to fill it exactly. Nothing otherwise.
std::optional<std::string> StretchedToSize(std::string_view svg, int widthPx, int heightPx) {
  const std::optional<RootTag> tag = FindRootTag(svg);
  if (!tag || !tag->viewBox || !tag->preserveAspectRatio) return std::nullopt;
  std::string_view align = tag->preserveAspectRatio->value;
  while (!align.empty() && IsSpace(align.front())) align.remove_prefix(1);
  if (align.starts_with("defer")) align.remove_prefix(5);
  while (!align.empty() && IsSpace(align.front())) align.remove_prefix(1);
  if (!align.starts_with("none") || (align.size() > 4 && !IsSpace(align[4]))) return std::nullopt;

  // Rebuild the start tag without its width and height, then give it the new ones.
  std::string out(svg.substr(0, tag->begin + 4));
  out += " width=\"" + std::to_string(widthPx) + "\" height=\"" + std::to_string(heightPx) + "\"";
  std::size_t at = tag->begin + 4;
  std::vector<std::pair<std::size_t, std::size_t>> cuts;
  if (tag->width) cuts.emplace_back(tag->width->begin, tag->width->end);
  if (tag->height) cuts.emplace_back(tag->height->begin, tag->height->end);
  std::sort(cuts.begin(), cuts.end());
  for (const auto& [begin, end] : cuts) {
    out.append(svg.substr(at, begin - at));
    at = end;
  }
  out.append(svg.substr(at));
  return out;
}

// A length of the root as a whole number of pixels: digits, with "px" or no unit. Nothing for
// anything else (other units, fractions, percentages, spaces around it), which only a decode
// sizes exactly.
std::optional<int> WholePixels(std::string_view text) {
  if (text.ends_with("px")) text.remove_suffix(2);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// The width and height of a view box of four whole numbers.
std::optional<std::pair<int, int>> WholeViewBoxSize(std::string_view text) {
  int numbers[4];
  for (int& number : numbers) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  }
  while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
  if (!text.empty() || numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
  return std::pair(numbers[2], numbers[3]);
}

// The size a decode at the picture's own size gives it, read from the root alone where that is
// exact: a whole-pixel width and height, a missing one taken from a whole view box (as the
// decoder does). Nothing otherwise, and for a document with an <svg> inside the root (whose
// size the decoder would take instead).
std::optional<Vec2> DeclaredSvgSize(std::string_view svg) {
  const std::optional<RootTag> tag = FindRootTag(svg);
  if (!tag || svg.find("<svg", tag->end) != std::string_view::npos) return std::nullopt;
  const std::optional<std::pair<int, int>> box = tag->viewBox ? WholeViewBoxSize(tag->viewBox->value) : std::nullopt;
  std::optional<int> width = tag->width ? WholePixels(tag->width->value) : std::nullopt;
  std::optional<int> height = tag->height ? WholePixels(tag->height->value) : std::nullopt;
  if (!tag->width && box) width = box->first;
  if (!tag->height && box) height = box->second;
  if (!width || !height) return std::nullopt;
  return Vec2(static_cast<float>(*width), static_cast<float>(*height));
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SDL_SetError("cannot open %s", file.c_str());
    return std::nullopt;
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

SDL_Surface* DecodeSvg(std::string svg, int widthPx, int heightPx) {
  const bool sized = widthPx > 0 && heightPx > 0;
  if (sized) {
    if (std::optional<std::string> stretched = StretchedToSize(svg, widthPx, heightPx)) svg = std::move(*stretched);
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (rw == nullptr) return nullptr;
  // The result fits inside widthPx x heightPx keeping the picture's aspect ratio (a stretched
  // picture has the asked size as its own).
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, sized ? widthPx : 0, sized ? heightPx : 0);
  SDL_RWclose(rw);
  return ToArgb(surface);
}

SDL_Surface* Decode(const std::filesystem::path& file, bool vector, int widthPx, int heightPx) {
  if (!vector) return ToArgb(IMG_Load(file.c_str()));
  std::optional<std::string> svg = ReadText(file);
  return svg ? DecodeSvg(std::move(*svg), widthPx, heightPx) : nullptr;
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
      // Decoding once here both checks the file and gives the native size (for an SVG its
      // declared width and height). An SVG whose root states its size exactly is decoded at
      // one pixel instead of its own size: the check is the same, and rasterising a
      // screen-sized picture only to learn its size would cost tens of milliseconds.
      std::optional<Vec2> declared;
      SDL_Surface* pixels = nullptr;
      if (Sprite(contentPath, {}).isVector()) {
        if (std::optional<std::string> svg = ReadText(*file)) {
          declared = DeclaredSvgSize(*svg);
          pixels = DecodeSvg(std::move(*svg), declared ? 1 : 0, declared ? 1 : 0);
        }
      } else {
        pixels = Decode(*file, false, 0, 0);
      }
      if (pixels == nullptr) {
        ReportOnce(contentPath, "Picture unreadable: " + contentPath + " (" + SDL_GetError() + ")");
        sprite = broken();
      } else {
        sprite = std::make_shared<const Sprite>(
            contentPath, declared ? *declared : Vec2(static_cast<float>(pixels->w), static_cast<float>(pixels->h)));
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
