// A panel drawn headless to a picture: words, hint words (one collected), an inline picture,
// filled and empty blanks. Set QV_GALLERY_DIR to keep the picture (docs/gallery is where the
// README's gallery lives); otherwise it goes to the temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/dynamictext/DTImagesHolder.h"
#include "game/dynamictext/DTLocalizedPanel.h"
#include "host/backends/headless/HeadlessBackend.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/ui/Image.h"
#include "tests/game/dynamictext/DTTestWorld.h"

namespace {

using HintTypes = game::HintTypeDef::HintTypes;

class DTScreenshot : public dttest::DTWorld {};

TEST_F(DTScreenshot, APanelWithEveryKindOfComponent) {
  host::sdl2::SdlSpriteLoader pictures;
  host::SpriteLoader::SetCurrent(&pictures);
  host::headless::HeadlessBackend backend(1280, 720, pictures);
  ASSERT_TRUE(backend.ok());
  backend.Attach(world);
  ui().clearColor = host::Color{0.96f, 0.93f, 0.86f, 1};

  auto& hooks = game::DTCollaborators::Get();
  hooks.puzzleHintType = [](const std::string& pid) -> std::optional<HintTypes> {
    static const std::map<std::string, HintTypes> accepted = {
        {"1", HintTypes::Name}, {"2", HintTypes::Noun}, {"3", HintTypes::Verb}, {"4", HintTypes::Number}};
    auto it = accepted.find(pid);
    return it == accepted.end() ? std::nullopt : std::optional<HintTypes>(it->second);
  };
  hooks.getText = [](const std::string&, const std::string& key) {
    static const std::map<std::string, std::string> words = {
        {"K_NAME", "Marta"},
        {"K_OAR", "broken oar"},
        {"DIALOG",
         "The keeper said that [hint=K_NAME] rowed out at dawn [image=eye] and nobody saw the [hint=K_OAR] "
         "again. It was [labelid=1,textkey=K_NAME] who hid the [labelid=2] near the [labelid=3], before the bell "
         "rang [labelid=4] times.\nThe shed stood open, its lock untouched."}};
    auto it = words.find(key);
    return it == words.end() ? key : it->second;
  };

  host::GameObject* holderObject = host::GameObject::Create("Images");
  holderObject->SetActive(false);
  auto* holder = holderObject->AddComponent<game::DTImagesHolder>();
  holder->imageReferences.push_back({"eye", host::SpriteLoader::Get("art/ui/icon_eye.svg")});
  holder->brokenSprite = host::SpriteLoader::Get("art/ui/icon_broken.svg");
  holderObject->SetActive(true);

  host::GameObject* paper = host::GameObject::Create("Paper", canvasObject);
  paper->transform()->SetSizeDelta({1500, 560});
  paper->AddComponent<host::Image>()->SetColor(host::Color{1, 0.985f, 0.95f, 1});

  // A localized panel: its text, its hint words and its placed words come from string tables.
  auto* panel = static_cast<game::DTLocalizedPanel*>(game::DTPrefabs::CreatePanel(canvasObject, {1400, 480}, true, "Dialog"));
  panel->textKey = "DIALOG";
  panel->stringTable = "LocTable_gallery";
  Step(3);
  ASSERT_EQ(panel->hintReferences.size(), 2u);
  panel->hintReferences[1]->SetCollected(true);  // one word already collected
  for (int i = 0; i < 3; ++i) backend.Frame(world);

  const char* galleryDir = std::getenv("QV_GALLERY_DIR");
  const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path().string();
  const std::filesystem::path file = dir / "dynamic-text.png";
  ASSERT_TRUE(backend.WriteScreenshot(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);

  // Ink was drawn on the paper: some pixel in the text area is dark.
  SDL_Surface* pixels = backend.Pixels();
  ASSERT_NE(pixels, nullptr);
  int dark = 0;
  SDL_LockSurface(pixels);
  for (int y = 150; y < 400; y += 2) {
    for (int x = 100; x < 1180; x += 2) {
      const Uint32 p = static_cast<const Uint32*>(pixels->pixels)[y * (pixels->pitch / 4) + x];
      Uint8 r, g, b;
      SDL_GetRGB(p, pixels->format, &r, &g, &b);
      if (r + g + b < 200) ++dark;
    }
  }
  SDL_UnlockSurface(pixels);
  EXPECT_GT(dark, 200);
  host::SpriteLoader::SetCurrent(nullptr);
}

}  // namespace
