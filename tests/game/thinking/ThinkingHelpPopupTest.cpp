// The help note of the puzzle panels: a panel's help seal opens it for that panel, and each of
// its three buttons hides it and does its one thing (the panel's check, the tips, nothing).
#include <gtest/gtest.h>

#include <string>

#include "game/core/UIDialogManager.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementHelp.h"
#include "game/thinking/ThinkingHelpPopup.h"
#include "game/thinking/ThinkingHelpPopupPrefab.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "tests/support/TestWorld.h"

namespace {

class ThinkingHelpPopupTest : public qvtest::WorldTest {
 protected:
  ThinkingHelpPopupTest() {
    host::GameObject::Create("UIDialogManager")->AddComponent<game::UIDialogManager>();
    popup = game::ThinkingHelpPopupPrefab::Create(58);
    popup->openTips = [this] { ++tipsOpened; };
    for (const char* name : {"Story", "Identity"}) {
      host::GameObject* panel = host::GameObject::Create(name);
      panel->AddComponent<game::ThinkingElement>();
      (name == std::string("Story") ? story : identity) = panel->AddComponent<game::ThinkingElementHelp>();
    }
    Step();
  }
  ~ThinkingHelpPopupTest() override { host::ResetProcessState(); }

  game::ThinkingHelpPopup* popup = nullptr;
  game::ThinkingElementHelp* story = nullptr;
  game::ThinkingElementHelp* identity = nullptr;
  int tipsOpened = 0;
};

TEST_F(ThinkingHelpPopupTest, TheSealOpensItAndEachButtonClosesItWithItsAction) {
  ASSERT_FALSE(popup->IsVisible());
  struct Case {
    const char* button;
    int checksOfIdentity;
    int tips;
  };
  for (const Case& c : {Case{"Back", 0, 0}, Case{"Tips", 0, 1}, Case{"Check", 1, 1}}) {
    identity->OnHelpButtonPress();
    ASSERT_TRUE(popup->IsVisible()) << c.button;
    EXPECT_EQ(popup->thinkingElementHelpClicked.Get(), identity);
    host::GameObject* button = popup->holder->FindChild(std::string("Sheet/") + c.button);
    ASSERT_NE(button, nullptr) << c.button;
    button->GetComponent<host::Button>()->onClick.Invoke();
    EXPECT_FALSE(popup->IsVisible()) << c.button;
    EXPECT_EQ(identity->mistakeChecksUsed, c.checksOfIdentity) << c.button;
    EXPECT_EQ(tipsOpened, c.tips) << c.button;
  }
  EXPECT_EQ(story->mistakeChecksUsed, 0) << "only the panel whose seal was pressed is checked";
  EXPECT_EQ(game::UIDialogManager::GetActivedialog(), nullptr);
}

}  // namespace
