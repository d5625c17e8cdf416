#pragma once
// IntermissionSpeechBubble: one speech bubble of an intermission frame. When it is enabled it
// types its text from the "Intermissions" table into its label, one character every
// `textAnimationDuretionPerChar` seconds, then waits `delayBeforeNextAction` seconds and
// reports itself done once. Disabling it stops both. Time is the world's frame time.
#include <functional>
#include <string>

#include "host/scene/Component.h"
#include "host/ui/Label.h"

namespace game {

class IntermissionSpeechBubble : public host::Component {
 public:
  using DoneCallback = std::function<void(IntermissionSpeechBubble*)>;

  host::Ref<host::Label> speechText;
  std::string textKey;  // in the "Intermissions" table
  float delayBeforeNextAction = 0.5f;
  float textAnimationDuretionPerChar = 0.05f;
  std::string translatedText;

  void Configure(DoneCallback onSpeechBubbleDone) { onSpeechBubbleDoneCb = std::move(onSpeechBubbleDone); }
  // Shows the whole text at once and counts the bubble done without calling back.
  void Finish();
  bool IsTextComplete() const { return typing_ == false && started_; }
  bool IsDone() const { return done_; }
  // The number of characters (not bytes) of a UTF-8 text, and its first `count` characters.
  static std::size_t CharacterCount(const std::string& text);
  static std::string FirstCharacters(const std::string& text, std::size_t count);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  DoneCallback onSpeechBubbleDoneCb;
  bool started_ = false;
  bool typing_ = false;
  bool done_ = false;
  float elapsed_ = 0;
  float typingDuration_ = 0;
  std::size_t shown_ = 0;
};

}  // namespace game
