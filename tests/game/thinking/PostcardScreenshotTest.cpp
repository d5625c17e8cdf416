// Each kind of postcard drawn headless, focused over the darkened screen and half solved, into
// the temporary folder. The gallery's picture (the story postcard after a mistake check) goes
// to QV_GALLERY_DIR when it is set (docs/gallery holds the gallery), else there too.
#include <cstdlib>
#include <filesystem>

#include "tests/game/thinking/ThinkingTestWorld.h"

namespace thinkingtest {
namespace {

class PostcardScreenshot : public ThinkingWorld {
 protected:
  // The story as a case tells it: a longer text with the same blanks, an addressee.
  PostcardSpec GalleryStory() {
    PostcardSpec spec = StorySpec();
    text["TEXT_Story"] =
        "[labelid=s_who] [labelid=s_did] the boat out at [labelid=s_when], an hour after the lamp was lit. Out past "
        "the skerry she struck the keeper with an [labelid=s_what] and let the tide take him, while "
        "[labelid=s_saw] watched from the pier and said nothing until morning.";
    text["ADDRESS_1"] = "Inspector Wren";
    text["ADDRESS_2"] = "The Harbour Office";
    text["ADDRESS_3"] = "Saltmarsh";
    spec.address = {Loc("ADDRESS_1"), Loc("ADDRESS_2"), Loc("ADDRESS_3")};
    return spec;
  }
  void Place(ThinkingElement* element, const std::string& pid, const std::string& key) { Choose(element, pid, key); }
  static std::filesystem::path Picture(const std::string& name, bool forGallery) {
    const char* dir = forGallery ? std::getenv("QV_GALLERY_DIR") : nullptr;
    return std::filesystem::path(dir != nullptr ? dir : std::filesystem::temp_directory_path().string()) / name;
  }
  // Closes the inventory, brings the focused card to the middle of the screen and draws it.
  void Shoot(const std::string& name, bool forGallery = false) {
    if (inventory != nullptr) inventory->Hide();
    spot->transform()->SetAnchoredPosition({0, -40});
    for (ThinkingElement* element : elements) {
      if (!element->IsFocussedElement()) continue;
      element->transform()->SetLocalScale({1, 1});
      element->UpdateElementPosition();
    }
    Frames(40);
    const std::filesystem::path file = Picture(name, forGallery);
    ASSERT_TRUE(driver->Screenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
  }
};

TEST_F(PostcardScreenshot, Story) {
  OpenScreen({GalleryStory()}, {"K_MARTA", "K_ROWED", "K_DAWN", "K_OAR", "K_FERRYMAN"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  Place(story, "s_who", "K_MARTA");
  Place(story, "s_did", "K_ROWED");
  Place(story, "s_what", "K_OAR");
  Shoot("postcard-story.png");
}

TEST_F(PostcardScreenshot, StoryChecked) {
  OpenScreen({GalleryStory()}, {"K_MARTA", "K_ROWED", "K_DAWN", "K_OAR", "K_KEEPER"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  Place(story, "s_who", "K_MARTA");
  Place(story, "s_did", "K_ROWED");
  Place(story, "s_when", "K_DAWN");
  Place(story, "s_what", "K_OAR");
  Place(story, "s_saw", "K_KEEPER");
  Help(story)->OnMistakeCheckButtonPress();
  Frames(40);
  Shoot("postcards.png", true);
}

TEST_F(PostcardScreenshot, Identity) {
  OpenScreen({IdentitySpec()}, {"K_MARTA", "K_HOLM"});
  ThinkingElement* identity = Element("Identity");
  Focus(identity);
  Place(identity, "id_first", "K_MARTA");
  Shoot("postcard-identity.png");
}

TEST_F(PostcardScreenshot, Other) {
  OpenScreen({OtherSpec()}, {"K_LETTER", "K_DAWN"});
  ThinkingElement* note = Element("Note");
  Focus(note);
  Place(note, "n_what", "K_LETTER");
  Shoot("postcard-other.png");
}

TEST_F(PostcardScreenshot, FlexibleOrder) {
  OpenScreen({ListSpec()}, {"K_OAR", "K_ROPE", "K_LANTERN", "K_NET"});
  ThinkingElement* boat = Element("Boat");
  Focus(boat);
  Place(boat, "b_1", "K_ROPE");
  Place(boat, "b_2", "K_OAR");
  Shoot("postcard-flexible.png");
}

TEST_F(PostcardScreenshot, CardGame) {
  OpenScreen({CardsSpec()}, {"K_STORM", "K_BELL", "K_TIDE"});
  ThinkingElement* cards = Element("Cards");
  Focus(cards);
  Place(cards, "c_1", "K_STORM");
  Shoot("postcard-cards.png");
}

TEST_F(PostcardScreenshot, OrderGame) {
  OpenScreen({OrderSpec()});
  DealOrder();
  ThinkingElement* order = Element("Order");
  Focus(order);
  Tap(Blanks(order)[0]);
  Tap(Blanks(order)[1]);
  Shoot("postcard-order.png");
}

}  // namespace
}  // namespace thinkingtest
