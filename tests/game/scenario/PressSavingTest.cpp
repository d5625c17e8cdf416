// The words a press of a hotspot adds reach the preference file with the press. They are stored
// without a flush so that a press adding several is saved in one go; a hotspot that also opens
// a dialog becomes seen (and saves) only once the dialog is explored, so without a flush of the
// press's own a kill would lose the word the player saw arrive.
#include "tests/game/scenario/ExplorationFixture.h"

namespace explorationtest {
namespace {

class PressSaving : public ExplorationScene {};

TEST_F(PressSaving, AWordAddedByAHotspotThatOpensADialogIsInTheFileAtOnce) {
  scenario = Case();
  scenario->explorationElements[0].hotspots.push_back(Spot(
      "hs_note", {{Type::AddHint, "HINT_ROPE"}, {Type::AddHint, "HINT_KNIFE"}, {Type::OpenDialog, "dlg_desk"}}, {600, 200}));
  Build();
  TapRoom("hs_note");
  driver->Frames(10);
  ASSERT_TRUE(Dialog("dlg_desk")->gameObject()->activeInHierarchy());
  ASSERT_TRUE(InSlots("HINT_ROPE"));
  ASSERT_TRUE(InSlots("HINT_KNIFE"));
  const std::string saved = Saved("hintslots");
  EXPECT_NE(saved.find("HINT_ROPE"), std::string::npos) << "in the file, not only in memory: " << saved;
  EXPECT_NE(saved.find("HINT_KNIFE"), std::string::npos) << saved;
  EXPECT_EQ(store->PendingCount(), 0u);
}

}  // namespace
}  // namespace explorationtest
