/*
 * Builds and plays picture stories made of frames with speech bubbles. The page, the scene holder,
 * the continue prompt and the skip button are made once; each showing then loads its data by name
 * and builds a fresh scene under the holder. A press on the page finishes a running scene or
 * closes a finished one, while skip and back close at once. Closing records the scene as played
 * for the current player and calls the callback given to ShowAndPlay, without hiding the root
 * itself.
 */
#include "game/navigation/IntermissionAnimationPlayer.h"

#include "game/core/BackHandlers.h"
#include <vector>

#include "game/content/TextDef.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/navigation/IntermissionSceneData.h"
#include "game/platform/SoundManager.h"
#include "game/progress/KeyType.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "host/core/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

namespace {

using host::GameObject;
using host::Vec2;

GameObject* Placed(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(position);
  go->transform()->SetSizeDelta(size);
  return go;
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->StretchToParent();
  return go;
}

// Raycasts are off unless asked for, because frame and bubble pictures lie over the page button
// and would otherwise catch presses meant for it.
host::Image* Picture(GameObject* go, const std::string& path, bool raycast = false) {
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(path);
  image->SetPreserveAspect(false);
  image->SetRaycastTarget(raycast);
  return image;
}

std::string Art(const std::string& file) { return std::string(IntermissionAnimationPlayer::ART) + file; }

// A text of the "Intermissions" table, or `fallback` when the table has none.
std::string UiText(const char* key, const char* fallback) {
  const std::string text = TextDef::GetText(std::string(GameGlobals::stringTableIntermissions), key);
  return text.empty() ? fallback : text;
}

}  // namespace

// ---- building ----

IntermissionScene* IntermissionAnimationPlayer::BuildScene(const IntermissionSceneData& data, GameObject* holder) {
  const Theme& theme = Theme::Current();
  GameObject* root = Stretched(data.name, holder);
  root->SetActive(false);
  auto* scene = root->AddComponent<IntermissionScene>();
  scene->music = data.music;
  int frameNumber = 0;
  for (const IntermissionSceneData::Frame& f : data.frames) {
    // The counters are raised before use, so names start at Frame1, and at Bubble1 again within
    // each frame.
    GameObject* frameObject = Placed("Frame" + std::to_string(++frameNumber), root, f.position, f.size);
    frameObject->transform()->SetLocalRotation(f.rotation);
    frameObject->SetActive(false);
    auto* frame = frameObject->AddComponent<IntermissionFrame>();
    frame->timeTillNextFrame = f.timeTillNextFrame;
    frame->appearance = frameObject->AddComponent<host::CanvasGroup>();
    // A dark mount under the picture, like a photograph pasted on the page.
    GameObject* mount = Stretched("Mount", frameObject);
    // The mount reaches 10 beyond the frame on each side, so a 400 x 300 frame gets a 420 x 320
    // mount. It is created before the picture, which is therefore drawn over it.
    mount->transform()->SetOffsetMin({-10, -10});
    mount->transform()->SetOffsetMax({10, 10});
    Picture(mount, Art("mount.svg"));
    Picture(Stretched("Picture", frameObject), f.picture);
    int bubbleNumber = 0;
    for (const IntermissionSceneData::Bubble& b : f.bubbles) {
      GameObject* bubbleObject = Placed("Bubble" + std::to_string(++bubbleNumber), frameObject, b.position, b.size);
      // The bubble inherits the frame's turn, so the opposite turn cancels it: 5 on the frame and
      // -5 here add up to 0. Its position is still measured along the frame's turned axes.
      bubbleObject->transform()->SetLocalRotation(-f.rotation);  // bubbles stay level
      bubbleObject->SetActive(false);
      Picture(Stretched("Ground", bubbleObject),
              Art(b.tail == IntermissionSceneData::Tail::Left ? "bubble_left.svg" : "bubble_right.svg"));
      GameObject* textObject = Stretched("Text", bubbleObject);
      // The text is inset by 30 at each side, 44 at the bottom and 18 at the top, so a 300 x 200
      // bubble leaves 240 x 138 for the wrapped words.
      textObject->transform()->SetOffsetMin({30, 44});
      textObject->transform()->SetOffsetMax({-30, -18});
      host::Label* label = AddThemedLabel(textObject, theme.textSize, theme.ink, host::TextAnchor::MiddleCenter,
                                          host::Label::FontStyle::Italic);
      label->SetWrapping(true);
      auto* bubble = bubbleObject->AddComponent<IntermissionSpeechBubble>();
      bubble->speechText = label;
      bubble->textKey = b.textKey;
      bubble->delayBeforeNextAction = b.delayBeforeNextAction;
      frame->speechBubbles.emplace_back(bubble);
    }
    scene->intermissionFrames.emplace_back(frame);
  }
  return scene;
}

IntermissionAnimationPlayer* IntermissionAnimationPlayer::Create() {
  const Theme& theme = Theme::Current();
  GameObject* root = GameObject::Create(ROOT_NAME);
  root->AddComponent<host::Canvas>()->SetSortingOrder(SORTING_ORDER);
  auto* player = root->AddComponent<IntermissionAnimationPlayer>();

  // The page: a press on it finishes or closes the intermission.
  GameObject* page = Stretched(PAGE_BUTTON, root);
  host::Image* ground = Picture(page, Art("page.svg"), true);
  auto* pageButton = page->AddComponent<host::Button>();
  pageButton->SetTargetGraphic(ground);
  pageButton->onClick += host::Delegate<void()>(player, &IntermissionAnimationPlayer::OnPagePress);

  GameObject* holder = Stretched("Holder", root);
  player->intermissionHolder = holder;

  GameObject* prompt = Placed("Continue", root, {0, -500}, {900, 60});
  host::Label* promptText =
      AddThemedLabel(prompt, theme.smallTextSize + 2, theme.inkOnDark, host::TextAnchor::MiddleCenter,
                     host::Label::FontStyle::Italic);
  promptText->SetText(UiText("INTERMISSION_CONTINUE", "Tap to continue"));
  prompt->SetActive(false);
  player->continuePrompt = prompt;

  // Created after the page and the holder so that it lies on top of them: a press here closes
  // directly instead of reaching the page's handler.
  GameObject* skip = GameObject::Create(SKIP_BUTTON, root);
  // Anchors and pivot share the top right corner, so the button stays 40 in from the right edge
  // and 36 below the top whatever the size of the canvas.
  skip->transform()->SetAnchors({1, 1}, {1, 1});
  skip->transform()->SetPivot({1, 1});
  skip->transform()->SetAnchoredPosition({-40, -36});
  skip->transform()->SetSizeDelta({240, 84});
  host::Image* skipGround = Picture(skip, Art("skip.svg"), true);
  auto* skipButton = skip->AddComponent<host::Button>();
  skipButton->SetTargetGraphic(skipGround);
  skipButton->onClick += host::Delegate<void()>(player, &IntermissionAnimationPlayer::OnClose);
  GameObject* skipLabel = Stretched("Label", skip);
  AddThemedLabel(skipLabel, theme.textSize, theme.inkOnDark, host::TextAnchor::MiddleCenter)
      ->SetText(UiText("INTERMISSION_SKIP", "Skip"));
  player->firstSelectedButton = skipButton;

  root->SetActive(false);
  return player;
}

// ---- playing ----

void IntermissionAnimationPlayer::Start() {
  BackHandlers::Add(BackHandlers::Handler(this, &IntermissionAnimationPlayer::OnBackPress), BackHandlers::OVERLAY);
  subscribed_ = true;
}

void IntermissionAnimationPlayer::OnDestroy() {
  // A player destroyed before Start ran has registered no handler, so there is none to remove.
  if (subscribed_) BackHandlers::Remove(BackHandlers::Handler(this, &IntermissionAnimationPlayer::OnBackPress));
  subscribed_ = false;
}

void IntermissionAnimationPlayer::ShowAndPlay(const std::string& sceneName, std::function<void()> onClose) {
  Show();
  // Stored before the scene starts, because a scene that fails to load calls OnClose from within
  // PlayIntermissionScene and the caller must still be told.
  onClose_ = std::move(onClose);
  gameObject()->SetActive(true);
  SoundManager* sound = SoundManager::Instance();
  if (sound != nullptr && !introSound.empty()) sound->PlaySound(introSound);
  PlayIntermissionScene(sceneName);
}

void IntermissionAnimationPlayer::PlayIntermissionScene(const std::string& sceneName) {
  currentSceneName = sceneName;
  if (GameObject* holder = intermissionHolder.Get()) {
    // The children are copied to a separate list first, since destroying them while walking the
    // holder's own list could change it during the loop.
    std::vector<GameObject*> children;
    for (const auto& child : holder->children()) children.push_back(child.get());
    for (GameObject* child : children) {
      // Hidden at once, so the old scene does not show behind the new one even if its destruction
      // takes effect later. Children without a scene component are hidden but kept.
      child->SetActive(false);
      if (child->GetComponent<IntermissionScene>() != nullptr) host::Destroy(child);
    }
  }
  // Cleared before loading, so after a failed load OnClose finds no scene and does not record the
  // name as played.
  currentScene = nullptr;
  if (GameObject* prompt = continuePrompt.Get()) prompt->SetActive(false);
  std::string error;
  const std::optional<IntermissionSceneData> data = IntermissionSceneData::Load(sceneName, &error);
  if (!data || intermissionHolder.Get() == nullptr) {
    if (!error.empty()) host::Log::Error("IntermissionAnimationPlayer: " + error);
    host::Log::Error("PlayIntermissionScene: could not find " + sceneName);
    OnClose();
    return;
  }
  IntermissionScene* scene = BuildScene(*data, intermissionHolder.Get());
  currentScene = scene;
  // Nothing to do when the scene ends; the prompt is shown from Update.
  scene->Configure({});
  // Activated only after the tree is built and configured, so the scene does not start running
  // half prepared.
  scene->gameObject()->SetActive(true);
  SoundManager* sound = SoundManager::Instance();
  // A scene without music leaves the background music as it is.
  if (!scene->GetMusic().empty() && sound != nullptr) sound->ChangeBackgroundMusic(scene->GetMusic(), 0, true);
}

void IntermissionAnimationPlayer::Update() {
  const IntermissionScene* scene = currentScene.Get();
  GameObject* prompt = continuePrompt.Get();
  const bool done = scene != nullptr && scene->IsDone();
  // Compared first so that the prompt is switched on a change and not on every update. Without a
  // scene it counts as not done, which keeps the prompt hidden.
  if (prompt != nullptr && prompt->activeSelf() != done) prompt->SetActive(done);
}

void IntermissionAnimationPlayer::OnReplay() {
  // After a failed load the name is still set while the scene is null, so the scene decides
  // whether a replay is possible and the name serves the message.
  if (currentScene.Get() == nullptr) {
    host::Log::Error("Can not play " + currentSceneName + " because it could not be found");
    return;
  }
  // A close callback that is still waiting is left alone, so closing the replayed scene calls it.
  PlayIntermissionScene(currentSceneName);
}

void IntermissionAnimationPlayer::OnPagePress() {
  IntermissionScene* scene = currentScene.Get();
  // A scene that is already done, or no scene at all, falls through to closing, so the page cannot
  // trap the player.
  if (scene != nullptr && !scene->IsDone()) {
    scene->Finish();
    return;
  }
  OnClose();
}

void IntermissionAnimationPlayer::OnClose() {
  // Needs a scene to be present but not to be done, so one skipped halfway is recorded as played
  // too.
  if (currentScene.Get() != nullptr) MarkPlayed(currentSceneName);
  // Called once per showing: a second press while the caller is closing does nothing.
  std::function<void()> close = std::move(onClose_);
  // A moved-from function is not guaranteed to be empty, so it is emptied explicitly. This comes
  // before the call: if the callback starts another showing, the callback stored by that showing
  // must not be wiped.
  onClose_ = {};
  if (close) close();
}

bool IntermissionAnimationPlayer::IsShowing() const { return gameObject()->activeSelf(); }

bool IntermissionAnimationPlayer::OnBackPress() {
  // The handler stays registered while the root is hidden, so it has to decline the press then.
  if (!IsShowing()) return false;
  OnClose();
  return true;
}

// ---- the played record ----

std::string IntermissionAnimationPlayer::PlayedKey(const std::string& name) {
  // The player id leads the key, so players sharing a device keep separate records: player p1 and
  // scene Intro give p1_intermission_Intro_played.
  return PlayerPrefsHelper::GetCurrentPlayerId() + "_intermission_" + name + "_played";
}

bool IntermissionAnimationPlayer::HasPlayed(const std::string& name) {
  // A missing key reads as 0, which means not played.
  return PlayerPrefsHelper::GetInt(PlayedKey(name), 0) != 0;
}

void IntermissionAnimationPlayer::MarkPlayed(const std::string& name) {
  const std::string key = PlayedKey(name);
  // A scene seen before returns here, which spares a forced save on each further showing.
  if (PlayerPrefsHelper::GetInt(key, 0) != 0) return;
  PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::Int32));
  PlayerPrefsHelper::SetInt(key, 1, PlayerPrefsHelper::FORCE_SAVE_TRUE);
}

}  // namespace game
