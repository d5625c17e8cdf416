#pragma once
// SoundManager: the one player of the game's sounds, kept across scene loads. It plays the
// named sounds of the game (each a clip at "audio/ui/<name>.ogg"; a name whose clip the content
// does not carry is silent) and one looping background music, which keeps playing through a
// scene change until another one is asked for.
//
// Callers check that it exists: a scene started without the start-up services is silent.
#include <cstdint>
#include <map>
#include <string>

#include "host/audio/AudioClip.h"
#include "host/scene/Component.h"

namespace host {
class AudioSource;
}

namespace game {

class SoundManager : public host::Component {
 public:
  // The music of the menus (main menu and scenario selection).
  static constexpr const char* MENU_MUSIC = "audio/menu/menu_theme.ogg";
  // The named sounds, in the order the game lists them.
  static constexpr const char* SOUND_NAMES[] = {
      "buttonClick",         "hotspotClick",        "hintCollected",   "roomChange",
      "timeSwitch",          "closeDialog",         "solverFullyCorrect", "solverAlmostCorrect",
      "solverIncorrect",     "negativeResult",      "scenarioComplete", "panelToggleArrowClick"};

  static SoundManager* Instance();

  // Plays a named sound once over whatever plays; unknown names and missing clips are silent.
  void PlaySound(const std::string& name);
  // Plays a clip of the content (a content path) once over whatever plays.
  void PlayClip(const std::string& clip);
  // Makes `clip` (a content path) the looping background music from `startSample`. With
  // `keepIfSame`, a clip that is playing already goes on where it is. An empty path or a clip
  // that cannot be loaded stops nothing and returns false.
  bool ChangeBackgroundMusic(const std::string& clip, std::int64_t startSample, bool keepIfSame);
  void StopBackgroundMusic();
  std::int64_t GetMusicTime() const;  // position of the music in samples; 0 without music
  std::string CurrentMusic() const;   // content path of the music; "" when none plays
  // The content path of a named sound's clip ("" for a name the game does not have).
  static std::string ClipOf(const std::string& name);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  host::AudioSource* Music() const;
  host::AudioSource* Effects() const;

  std::map<std::string, host::AudioClipPtr> sounds_;  // only the names whose clip exists
};

}  // namespace game
