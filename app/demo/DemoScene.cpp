/*
 * Builds a demo scene under one canvas: a paper panel whose labels a layout group stacks, some
 * loose pictures, and a word that can be dragged onto a slot. The word and the slot share a single
 * drag: the word stops catching the pointer, the slot's drop handler calls Place, and Place sets
 * the flag that OnEndDrag reads to choose between staying and flying home. This needs the drop to
 * be delivered before the end of the drag.
 */
#include "app/demo/DemoScene.h"

#include "host/scene/SceneManager.h"
#include "host/scene/World.h"
#include "host/tween/Tweens.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventData.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "host/ui/LayoutGroup.h"

namespace demo {
namespace {

using namespace host;

const Color kInk{0.16f, 0.12f, 0.09f, 1};

GameObject* MakeRect(const char* name, GameObject* parent, Vec2 anchored, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetSizeDelta(size);
  go->transform()->SetAnchoredPosition(anchored);
  return go;
}

Image* MakePicture(const char* name, GameObject* parent, const char* path, Vec2 anchored, Vec2 size) {
  Image* image = MakeRect(name, parent, anchored, size)->AddComponent<Image>();
  image->SetSprite(std::string(path));
  return image;
}

// Sets no size or position: the caller either leaves that to a layout group, as on the paper, or
// stretches the label over its parent.
Label* MakeLabel(const char* name, GameObject* parent, const std::string& text, int size) {
  Label* label = GameObject::Create(name, parent)->AddComponent<Label>();
  label->SetFont(Font::Family::Serif);
  label->SetFontSize(size);
  label->SetColor(kInk);
  label->SetText(text);
  return label;
}

// The slot: a blank that takes a dropped word.
class DemoSlot : public Component, public IDropHandler {
 public:
  Label* caption = nullptr;  // child label, owned by the hierarchy

  void OnDrop(PointerEventData& e) override;
};

// The word: follows the pointer while dragged; back home unless dropped on the slot. Its home
// is where it rested when a drag began: a word grabbed while it still flies (back home, or
// onto the slot) keeps the home it had, rather than taking the spot where it was caught.
class DemoWord : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override {
    if (flight_.IsActive()) {
      // Stops the tween from moving the word against OnDrag. A word resting at (560, -120), missed
      // and caught again at (300, -50) on its way back, still has (560, -120) as home.
      flight_.Kill();
    } else {
      // After landing on the slot the word rests there, so the next grab makes the slot its home
      // and a miss returns it to the slot.
      home_ = transform()->anchoredPosition();
    }
    // Forgets an earlier drop; otherwise a word placed once would stay wherever it was next
    // released.
    placed_ = false;
    transform()->gameObject()->SetAsLastSibling();
    if (auto* image = GetComponent<Image>()) image->SetRaycastTarget(false);  // let the drop reach the slot
  }
  void OnDrag(PointerEventData& e) override { transform()->SetPosition(Canvas::ScreenToWorldPoint(e.position)); }
  void OnEndDrag(PointerEventData&) override {
    // Restored after a hit and a miss alike, or the word could not be grabbed again.
    if (auto* image = GetComponent<Image>()) image->SetRaycastTarget(true);
    if (!placed_) flight_ = DoAnchorPos(transform(), home_, 0.25f).SetEase(Ease::OutBack);
  }
  // Takes a world position, whereas home_ is an anchored one, hence the different tweens. Keeping
  // the tween in flight_ lets a new grab interrupt the landing.
  void Place(Vec2 worldPosition) {
    placed_ = true;
    flight_ = DoMove(transform(), worldPosition, 0.15f).SetEase(Ease::OutQuad);
  }

 private:
  Vec2 home_;
  bool placed_ = false;
  Tween flight_;  // the move home or onto the slot; inactive once it has landed
};

void DemoSlot::OnDrop(PointerEventData& e) {
  GameObject* dragged = e.pointerDrag.Get();
  DemoWord* word = dragged != nullptr ? dragged->GetComponent<DemoWord>() : nullptr;
  // Anything dragged that is not a DemoWord is ignored, and so is a drag whose object is gone.
  if (word == nullptr) return;
  word->Place(transform()->position());
  if (caption != nullptr) caption->SetText("");
  DoPunchScale(transform(), {0.15f, 0.15f}, 0.35f);
}

void BuildDemo(Scene&) {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();

  Image* desk = MakePicture("Desk", root, "art/demo/desk.svg", {0, 0}, {0, 0});
  desk->transform()->StretchToParent();

  Image* paper = MakePicture("Paper", root, "art/demo/paper.svg", {-260, 20}, {900, 760});
  auto* column = paper->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->SetPadding({70, 70, 80, 80});
  column->SetSpacing(24);
  column->SetChildForceExpandHeight(false);
  // The group sets the row heights, which MakeLabel leaves open and which depend on how the text
  // wraps.
  column->SetChildControlHeight(true);
  MakeLabel("Title", paper->gameObject(), "<b>The Case of the Missing Quill</b>", 52);
  Label* body = MakeLabel("Body", paper->gameObject(),
                          "The study was locked from the inside. On the desk lay an unfinished letter, a cold cup of "
                          "tea and a seal pressed into red wax. Whoever took the quill knew the house well.",
                          34);
  body->SetWrapping(true);
  Label* clue = MakeLabel("Clue", paper->gameObject(),
                          "Drag the word <color=#1C549E><b>butler</b></color> into the blank to name the suspect.", 34);
  clue->SetWrapping(true);
  MakeLabel("Japanese", paper->gameObject(), "日本語の手がかり。", 34);

  MakePicture("Quill", root, "art/demo/quill.svg", {560, 260}, {220, 220});
  Image* magnifier = MakePicture("Magnifier", root, "art/demo/magnifier.svg", {600, -280}, {240, 240});
  // Loops without end, turning back on every second pass: 1.6 s out and 1.6 s back make a 3.2 s
  // swing.
  DoRotate(magnifier->transform(), 12, 1.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  MakePicture("Seal", root, "art/demo/seal.svg", {-760, -400}, {160, 160});

  Image* slot = MakePicture("Slot", root, "art/demo/slot.svg", {560, 20}, {300, 90});
  DemoSlot* slotComponent = slot->gameObject()->AddComponent<DemoSlot>();
  Label* slotCaption = MakeLabel("Caption", slot->gameObject(), "suspect", 30);
  slotCaption->transform()->StretchToParent();
  slotCaption->SetAlignment(TextAnchor::MiddleCenter);
  slotCaption->SetColor({0.5f, 0.45f, 0.4f, 1});
  slotCaption->SetRaycastTarget(false);
  slotComponent->caption = slotCaption;

  Image* word = MakePicture("Word", root, "art/demo/word.svg", {560, -120}, {260, 80});
  word->gameObject()->AddComponent<DemoWord>();
  Label* wordText = MakeLabel("Text", word->gameObject(), "butler", 34);
  wordText->transform()->StretchToParent();
  wordText->SetAlignment(TextAnchor::MiddleCenter);
  wordText->SetColor({0.98f, 0.95f, 0.86f, 1});
  // Leaves the word's Image as the one target to switch off during a drag; a label still catching
  // the pointer would keep the drop from the slot.
  wordText->SetRaycastTarget(false);
}

}  // namespace

int RegisterDemoScene() { return World::Current().scenes().Register("HostDemo", BuildDemo); }

}  // namespace demo
