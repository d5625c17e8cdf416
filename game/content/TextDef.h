#pragma once
// The game's access to localized text, over the host's localization service.
//
// GetText looks an entry up at once. GetTextAsync delivers it on a later frame and again
// after every later change of the selected locale, for as long as its receiver lives: a
// registration whose receiver (the object a delegate is bound to, or the owner given with a
// plain function) has been destroyed is never called and is dropped at the next change.
// After a locale change TextDef logs "TextDef: locale changed to <name>" and calls
// `onTranlationReload` in registration order.
#include <functional>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "host/core/Delegate.h"
#include "host/core/Signal.h"
#include "host/platform/Localization.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"

namespace game {

class TextDef : public host::Component {
 public:
  using TextCallback = host::Delegate<void(const std::string&)>;

  static TextDef* Instance() { return instance_.Get(); }
  static bool IsReady() { return instance_.IsAlive(); }

  // The entry in the selected locale (with the service's fallback); needs no instance.
  static std::string GetText(const std::string& stringTable, const std::string& entryName);
  static std::string GetText(const LocalizedString& localizedString);

  // Without an instance: logs "TextDef: instance not initialized" and delivers "" at once.
  // `callback` bound to a component method lives as long as that component.
  static void GetTextAsync(const std::string& stringTable, const std::string& entryName, TextCallback callback);
  // The same for a plain function whose receiver is `owner`.
  static void GetTextAsync(const std::string& stringTable, const std::string& entryName, host::Object* owner,
                           std::function<void(const std::string&)> callback);

  void RegisterTranslationReloadedEvent(host::Delegate<void()> callback) { onTranlationReload.Add(std::move(callback)); }
  void UnregisterTranslationReloadedEvent(const host::Delegate<void()>& callback) { onTranlationReload.Remove(callback); }

  // The operation's text, or "Failed <table>-<entry>" when the lookup failed.
  static std::string GetStringFromOperation(const host::StringOperation& operation, const std::string& currentTable,
                                            const std::string& currentEntry);
  // Starts LoadStrings on the instance.
  static void StartLoadingStrings(const std::string& stringTable, const std::string& entryName, TextCallback doneCb);

  // Number of live GetTextAsync registrations (for diagnostics and tests).
  std::size_t AsyncRegistrationCount() const { return registrations_.size(); }

  host::Signal<> onTranlationReload;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Registration {
    host::Delegate<void()> reload;      // the entry in onTranlationReload
    std::function<bool()> receiverAlive;
  };

  static void Register(const std::string& stringTable, const std::string& entryName, TextCallback callback,
                       std::function<bool()> receiverAlive);
  void OnLocaleChanged(const host::Locale& locale);
  void DropDeadRegistrations();
  static host::Routine LoadStrings(std::string table, std::string entry, TextCallback doneCb);

  static inline host::Ref<TextDef> instance_;
  std::vector<Registration> registrations_;
  // The service subscribed to in Awake; not owned. Only dereferenced while it is still the
  // installed service.
  host::Localization* subscribedTo_ = nullptr;
};

}  // namespace game
