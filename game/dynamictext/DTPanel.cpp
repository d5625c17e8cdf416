/*
 * Builds a panel's rows from marked-up text and reuses the objects of the previous build. SetText
 * moves the old lines and their components into pool_, makes one line per paragraph, frees what
 * was not taken back, and then reports that the build is done. A line that wraps leaves its
 * remaining text in pendingContinuation_, and a loop turns that into further lines.
 * isAlreadyBuildingText_ spans a whole build and makingLine_ a single run of lines; together they
 * decide whether the pool may be used and who works off the pending text. A rebuild reads the
 * panel's current content back with GetRawText and passes it to SetText again.
 */
#include "game/dynamictext/DTPanel.h"

#include <algorithm>

#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTDropInLabelPool.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTShared.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/dynamictext/DTTextLine.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace game {
namespace {

// Marks the time a line (with the lines it hands on) is being made.
struct MakingLine {
  bool& flag;
  explicit MakingLine(bool& f) : flag(f) { flag = true; }
  ~MakingLine() { flag = false; }
};

}  // namespace

host::Signal<DTPanel*>& DTPanel::OnDTPanelElementsCreated() {
  // One signal is shared by all panels and created on first use; listeners tell the panels apart
  // by the argument.
  static host::Signal<DTPanel*> created;
  return created;
}

DTPanel::DTPanel() {
  dropInLabelRefences.reserve(GameGlobals::MAX_PUZZLE_AMOUNT);
  hintReferences.reserve(GameGlobals::MAX_HINT_SLOTS);
}

DTPanel::~DTPanel() = default;

void DTPanel::Configure(std::function<void(DTDropinLabel*)> onLabelPress, std::function<void(DTPanel*)> onRebuild,
                        ContextType context) {
  // Stores the settings without building. The context has to be in place before SetText, which
  // reads it to decide whether labels are linked for navigation.
  onDtDropInLabelPress = std::move(onLabelPress);
  onTextRebuild = std::move(onRebuild);
  contextType = context;
}

void DTPanel::SetText(const std::string& s, bool triggerCallback, const std::function<void()>& doneRebuilding) {
  // The flag is cleared at the very end of this method, so a SetText call made from doneRebuilding
  // or from a signal listener also ends here and is dropped.
  if (isAlreadyBuildingText_) {
    host::Log::Warning("DTPanel: I was already building text... skip (should only happen in editor)");
    return;
  }
  if (host::GameObject* donor = donorPanel.Get()) donor->SetActive(false);
  isAlreadyBuildingText_ = true;
  dropInLabelRefences.clear();
  hintReferences.clear();
  if (host::Log::Enabled(host::Log::Level::Information)) host::Log::Information("DTPanel::SetText " + s);

  // Must run before the first line is made, since the new lines draw on the pool it fills.
  RecycleLines();

  const std::string marked = DTShared::ReplaceSpaces(s);
  std::size_t at = 0;
  // "a\nb" makes "a" and then "b" as the last line. An empty text still makes one empty last line,
  // and a text ending in LF makes an empty last paragraph.
  while (true) {
    const std::size_t lf = marked.find('\n', at);
    const bool last = lf == std::string::npos;
    MakeLine(*gameObject(), marked.substr(at, last ? std::string::npos : lf - at), textLineTemplate, last, nullptr);
    if (last) break;
    at = lf + 1;
  }

  FreeLeftovers();

  if (updatePanelHeightAfterCreation) {
    float height = 0;
    // Line-break lines count too: heights of 40, 20 and 40 give 100. Spacing from the layout is
    // not added.
    for (DTTextLine* line : gameObject()->GetComponentsInChildren<DTTextLine>()) height += line->GetRectTransformHeight();
    transform()->SetSizeWithCurrentAnchors(host::RectTransform::Axis::Vertical, height);
  }

  if (contextType == ContextType::ThinkingElement) {
    for (std::size_t i = 0; i < dropInLabelRefences.size(); ++i) {
      DTDropinLabel* label = dropInLabelRefences[i].Get();
      if (label == nullptr) continue;
      // The first and last label have no neighbour on one side; a dead neighbour is passed as null
      // in the same way.
      DTDropinLabel* previous = i > 0 ? dropInLabelRefences[i - 1].Get() : nullptr;
      DTDropinLabel* next = i + 1 < dropInLabelRefences.size() ? dropInLabelRefences[i + 1].Get() : nullptr;
      DTCollaborators::LinkNavigation(*label, previous, next, i == 0, i + 1 == dropInLabelRefences.size());
    }
  }

  // Runs before the signal, so listeners see whatever the caller completes here, such as the hint
  // identifiers of a localized panel.
  if (doneRebuilding) doneRebuilding();
  if (triggerCallback) OnDTPanelElementsCreated().Invoke(this);
  isAlreadyBuildingText_ = false;
}

void DTPanel::CreateDTLine(const std::string& s, bool isLastLine) {
  CreateDTLine(*gameObject(), s, textLineTemplate, isLastLine);
}

void DTPanel::CreateDTLine(host::GameObject& root, const std::string& line, const host::Prefab& lineTemplate,
                           bool lastLine) {
  MakeLine(root, line, lineTemplate, lastLine, nullptr);
}

void DTPanel::ContinueDTLine(std::string rest, bool isLastLine, const DTShared::TagCounts& counts) {
  // A line calls this from inside its decoding: the next line is made once that line is done
  // (see MakeLine), so a paragraph that wraps onto thousands of lines never nests a call per line.
  pendingContinuation_ = Continuation{std::move(rest), isLastLine, counts};
  // When a line is being made, the loop further up the call stack picks up the pending text.
  // Otherwise no such loop is running, and this call has to make the lines itself.
  if (makingLine_) return;
  MakingLine making(makingLine_);
  MakePendingLines();
}

void DTPanel::MakeLine(host::GameObject& root, std::string line, const host::Prefab& lineTemplate, bool lastLine,
                       const DTShared::TagCounts* known) {
  if (makingLine_) {
    MakeOneLine(root, std::move(line), lineTemplate, lastLine, known);
    return;
  }
  MakingLine making(makingLine_);
  MakeOneLine(root, std::move(line), lineTemplate, lastLine, known);
  MakePendingLines();
}

void DTPanel::MakePendingLines() {
  while (pendingContinuation_) {
    Continuation next = std::move(*pendingContinuation_);
    // Emptied before the next line is made, because that line may wrap as well and store its own
    // continuation here; a reset afterwards would lose that text.
    pendingContinuation_.reset();
    MakeOneLine(*gameObject(), std::move(next.rest), textLineTemplate, next.isLastLine, &next.counts);
  }
}

void DTPanel::MakeOneLine(host::GameObject& root, std::string line, const host::Prefab& lineTemplate, bool lastLine,
                          const DTShared::TagCounts* known) {
  if (!lineTemplate.IsValid()) {
    host::Log::Error("DTPanel: there is no line template");
    return;
  }
  // Compares addresses, not contents: a caller must pass the panel's own lineBreakTemplate member,
  // as a copy would be treated as a text line.
  const bool lineBreak = &lineTemplate == &lineBreakTemplate;
  // The pool serves lines directly under the panel during SetText. With another root, or outside a
  // build, a new copy is made.
  DTTextLine* textLine = &root == gameObject() && isAlreadyBuildingText_ ? TakeLineFromPool(lineBreak, lineTemplate.name()) : nullptr;
  host::GameObject* go = nullptr;
  if (textLine != nullptr) {
    go = textLine->gameObject();
    // Placed before its text is set, because setting the text can create a line break, which has
    // to land right after this line.
    PlaceLine(*go);
  } else {
    go = host::Instantiate(lineTemplate, &root);
    textLine = go->GetComponent<DTTextLine>();
    if (textLine == nullptr) {
      host::Log::Error("DTPanel: the line template has no DTTextLine");
      host::Destroy(go);
      return;
    }
    textLine->SetMadeFrom(lineTemplate.name());
    if (&root == gameObject() && isAlreadyBuildingText_) PlaceLine(*go);
  }
  // Measured before the line receives its text, and kept for later GetTextLineHeight calls.
  if (&lineTemplate == &textLineTemplate && textLineTemplateHeight_ < 0) {
    textLineTemplateHeight_ = textLine->GetRectTransformHeight();
  }
  textLine->SetTextLineCounted(std::move(line), this, lastLine, known);
  go->SetActive(true);
  if (auto* layout = go->GetComponent<host::HorizontalOrVerticalLayoutGroup>()) {
    layout->SetChildAlignment(overrideTextAlignment);
  }
}

// ---------------------------------------------------------------- reuse between builds

void DTPanel::RecycleLines() {
  lastPlacedLine_ = nullptr;
  // Children are visited in sibling order, which gives the queues their text order. Objects
  // already waiting for destruction are passed over so that they cannot be reused.
  for (const auto& child : gameObject()->children()) {
    if (child->IsDestroyPending()) continue;
    DTTextLine* line = child->GetComponent<DTTextLine>();
    if (line == nullptr) continue;
    for (const auto& part : child->children()) {
      if (part->IsDestroyPending()) continue;
      DTComponent* component = part->GetComponent<DTComponent>();
      if (component == nullptr || component->IsPooled()) continue;
      if (component->CanRecycle()) {
        component->Recycle();
        pool_.components[static_cast<int>(component->GetComponentType())].emplace_back(component);
      } else {
        host::Destroy(part.get());
      }
    }
    line->Recycle();
    pool_.lines[line->IsLineBreak() ? 1 : 0].emplace_back(line);
  }
  // The selected label of the last build is gone as far as anyone can tell.
  if (DTDropinLabel* selected = selectedDropInLabel_.Get(); selected != nullptr && selected->IsPooled()) {
    selectedDropInLabel_.Reset();
  }
}

DTTextLine* DTPanel::TakeLineFromPool(bool lineBreak, const std::string& templateName) {
  auto& queue = pool_.lines[lineBreak ? 1 : 0];
  while (!queue.empty()) {
    DTTextLine* line = queue.front().Get();
    queue.pop_front();
    // A line that fails one of these checks is destroyed and not put back. With lines made from
    // "B" and "A" queued, asking for "A" destroys the first and returns the second.
    if (line != nullptr && !line->gameObject()->IsDestroyPending() && line->madeFrom() == templateName &&
        line->gameObject()->parent() == gameObject()) {
      return line;
    }
    if (line != nullptr) host::Destroy(line->gameObject());
  }
  return nullptr;
}

DTComponent* DTPanel::TakeFromPool(DTComponent::DTComponentTypes type, const std::string& templateName) {
  auto& queue = pool_.components[static_cast<int>(type)];
  while (!queue.empty()) {
    DTComponent* component = queue.front().Get();
    queue.pop_front();
    if (component != nullptr && component->IsPooled() && !component->gameObject()->IsDestroyPending() &&
        component->madeFrom() == templateName) {
      return component;
    }
    if (component != nullptr) host::Destroy(component->gameObject());
  }
  return nullptr;
}

void DTPanel::ReturnToPool(DTComponent* component) {
  component->Recycle();
  // Goes to the front, unlike in RecycleLines, so that the next request for this type sees it
  // before components from later in the text.
  pool_.components[static_cast<int>(component->GetComponentType())].emplace_front(component);
}

void DTPanel::PlaceLine(host::GameObject& line) {
  // A reused line stays where it is when it follows the line placed before it; otherwise it
  // moves there (or, as the first line of the build, to the end, as a new line would go).
  const auto& kids = gameObject()->children();
  if (lastPlacedLine_ == nullptr) {
    if (kids.back().get() != &line) {
      // Only lines of this panel's earlier build may follow the first line.
      bool onlyLinesAfter = true;
      // Old lines behind the first line do no harm, as they are reused or freed in this build. Any
      // other live child there would end up below the new first line, so the line moves to the
      // end.
      for (int i = line.GetSiblingIndex() + 1; i < static_cast<int>(kids.size()); ++i) {
        const host::GameObject* other = kids[static_cast<std::size_t>(i)].get();
        if (!other->IsDestroyPending() && other->GetComponent<DTTextLine>() == nullptr) onlyLinesAfter = false;
      }
      if (!onlyLinesAfter) line.SetAsLastSibling();
    }
  } else {
    const int want = lastPlacedLine_->GetSiblingIndex() + 1;
    if (want >= static_cast<int>(kids.size()) || kids[static_cast<std::size_t>(want)].get() != &line) {
      // Taking the line out shifts the children behind it down by one, hence want - 1 when it
      // comes from the front. For [X, A, B] with B placed last, want is 3 and X goes to 2, giving
      // [A, B, X]. For [A, B, C] with A placed last, C goes to 1.
      line.SetSiblingIndex(line.GetSiblingIndex() < want ? want - 1 : want);
    }
  }
  lastPlacedLine_ = &line;
}

void DTPanel::FreeLeftovers() {
  for (auto& queue : pool_.components) {
    for (const host::Ref<DTComponent>& ref : queue) {
      if (DTComponent* component = ref.Get()) host::Destroy(component->gameObject());
    }
    queue.clear();
  }
  for (auto& queue : pool_.lines) {
    for (const host::Ref<DTTextLine>& ref : queue) {
      if (DTTextLine* line = ref.Get()) host::Destroy(line->gameObject());
    }
    queue.clear();
  }
  // A raw pointer, cleared here because the line may be destroyed before the next build.
  lastPlacedLine_ = nullptr;
}

void DTPanel::CreateLineBreak() {
  // Line breaks are optional, so a missing template ends quietly here instead of reaching the
  // error in MakeOneLine.
  if (!createLineBreakObjects || !lineBreakTemplate.IsValid()) return;
  CreateDTLine(*gameObject(), "", lineBreakTemplate, false);
}

void DTPanel::OnSizeChangeRebuildPanel(bool triggerCallback, DTComponent*) {
  // The text is read back completely before SetText starts to recycle the lines it comes from.
  SetText(GetRawText(), triggerCallback, nullptr);
  if (triggerCallback) OnTextRebuild();
}

std::string DTPanel::GetRawText() const {
  std::string out;
  for (const auto& child : gameObject()->children()) {
    if (child->IsDestroyPending()) continue;
    const DTTextLine* line = child->GetComponent<DTTextLine>();
    if (line == nullptr || line->IsLineBreak()) continue;
    // The pieces are joined without a separator, so a paragraph end is in the result only if
    // EncodeText wrote it. Line-break lines are left out, as they are created with empty text.
    out += line->EncodeText();
  }
  if (host::Log::Enabled(host::Log::Level::Information)) host::Log::Information("GET RAW TEXT RESULT:" + out);
  return out;
}

void DTPanel::OnTextRebuild() {
  if (onTextRebuild) onTextRebuild(this);
}

void DTPanel::OnDropinLabelPress(DTDropinLabel* label) {
  if (onDtDropInLabelPress) onDtDropInLabelPress(label);
}

DTDropinLabel* DTPanel::GetSelectedDropInLabel() const { return selectedDropInLabel_.Get(); }

void DTPanel::SetSelectedDropInLabel(DTDropinLabel* selected) {
  DTDropinLabel* current = selectedDropInLabel_.Get();
  // Labels with the same puzzle id do not deselect each other. Passing null only drops the
  // reference; DeselectAllDropInLabels also switches the label's selected state off.
  if (current != nullptr && selected != nullptr && current != selected &&
      current->GetPuzzleId() != selected->GetPuzzleId()) {
    current->SetSelected(false);
  }
  selectedDropInLabel_ = selected;
}

void DTPanel::DeselectAllDropInLabels() {
  if (DTDropinLabel* current = selectedDropInLabel_.Get()) current->SetSelected(false);
  selectedDropInLabel_.Reset();
}

bool DTPanel::IsAllHintspotsCollected() {
  if (isAllTextHintsCollected) return true;
  for (const host::Ref<DTTextHint>& hint : hintReferences) {
    // Dead hints do not count as uncollected. Once the answer is true it is kept in
    // isAllTextHintsCollected, and later calls skip the list.
    if (hint.IsAlive() && !hint->isCollected) return false;
  }
  isAllTextHintsCollected = true;
  return true;
}

int DTPanel::GetOverrideTextSize() const {
  if (overrideTextSizeLocalized.empty()) return overrideTextSize;
  // With {"ja": 28} and overrideTextSize 32, "ja" gives 28 and a language without an entry gives
  // 32.
  auto it = overrideTextSizeLocalized.find(DTCollaborators::SelectedLanguageCode());
  return it != overrideTextSizeLocalized.end() ? it->second : overrideTextSize;
}

bool DTPanel::GetOverrideHeight(float& height) const {
  // -1 means no override. It also results when matching is on but the text size is itself -1, so
  // the caller gets false in both cases.
  height = matchLineHeightToFontSize ? static_cast<float>(GetOverrideTextSize()) : -1.0f;
  return height != -1.0f;
}

float DTPanel::GetTextLineHeight() const {
  if (textLineTemplateHeight_ < 0 && textLineTemplate.IsValid()) {
    // Measured once from a throw-away copy when no line was made yet.
    host::GameObject* probe = host::Instantiate(textLineTemplate, gameObject());
    textLineTemplateHeight_ = probe->transform()->rect().height;
    // Destroyed at once, so the copy does not linger among the panel's children as a pending
    // object.
    host::World::Current().DestroyImmediate(probe);
  }
  // If there is no valid template the stored height is still -1, and the result is 0.
  return std::max(0.0f, textLineTemplateHeight_);
}

void DTPanel::ReturnLabelsToPool() {
  // This is the separate label pool behind Instance(), not pool_, which serves reuse between
  // builds.
  DTDropInLabelPool* pool = DTDropInLabelPool::Instance();
  if (pool == nullptr) return;
  for (const host::Ref<DTDropinLabel>& label : dropInLabelRefences) {
    if (DTDropinLabel* l = label.Get()) pool->Return(l);
  }
}

void DTPanel::Forget(DTComponent* component) {
  auto& labels = dropInLabelRefences;
  // The component's kind is not checked, so both lists are searched; entries are matched by Id,
  // and removing one keeps the others in text order.
  labels.erase(std::remove_if(labels.begin(), labels.end(),
                              [component](const host::Ref<DTDropinLabel>& l) { return l.Id() == component->Id(); }),
               labels.end());
  auto& hints = hintReferences;
  hints.erase(std::remove_if(hints.begin(), hints.end(),
                             [component](const host::Ref<DTTextHint>& h) { return h.Id() == component->Id(); }),
              hints.end());
}

}  // namespace game
