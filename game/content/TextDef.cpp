#include "game/content/TextDef.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/scene/GameObject.h"

namespace game {

void TextDef::Awake() {
  instance_ = this;
  host::DontDestroyOnLoad(gameObject());
  subscribedTo_ = &host::Localization::Current();
  subscribedTo_->selectedLocaleChanged.Add({this, &TextDef::OnLocaleChanged});
}

void TextDef::OnDestroy() {
  // A service that is no longer installed may already be gone; our delegate is bound to this
  // component, so it could not be called after this anyway.
  if (subscribedTo_ != nullptr && subscribedTo_ == &host::Localization::Current()) {
    subscribedTo_->selectedLocaleChanged.Remove({this, &TextDef::OnLocaleChanged});
  }
  subscribedTo_ = nullptr;
  if (instance_.Get() == this) instance_.Reset();
}

std::string TextDef::GetText(const std::string& stringTable, const std::string& entryName) {
  return host::Localization::Current().GetLocalizedString(stringTable, entryName);
}

std::string TextDef::GetText(const LocalizedString& localizedString) {
  return GetText(localizedString.table, localizedString.key);
}

std::string TextDef::GetStringFromOperation(const host::StringOperation& operation, const std::string& currentTable,
                                            const std::string& currentEntry) {
  if (operation.status() == host::StringOperation::Status::Succeeded) return operation.Result();
  return "Failed " + currentTable + "-" + currentEntry;
}

void TextDef::GetTextAsync(const std::string& stringTable, const std::string& entryName, TextCallback callback) {
  TextCallback probe = callback;
  Register(stringTable, entryName, std::move(callback), [probe] { return probe.IsAlive(); });
}

void TextDef::GetTextAsync(const std::string& stringTable, const std::string& entryName, host::Object* owner,
                           std::function<void(const std::string&)> callback) {
  host::Ref<host::Object> receiver(owner);
  // The wrapper checks the owner itself, so a late answer never reaches a destroyed one.
  TextCallback guarded([receiver, callback = std::move(callback)](const std::string& text) {
    if (receiver.IsAlive()) callback(text);
  });
  Register(stringTable, entryName, std::move(guarded), [receiver] { return receiver.IsAlive(); });
}

void TextDef::Register(const std::string& stringTable, const std::string& entryName, TextCallback callback,
                       std::function<bool()> receiverAlive) {
  TextDef* self = instance_.Get();
  if (self == nullptr) {
    host::Log::Error("TextDef: instance not initialized");
    callback("");
    return;
  }
  host::StringOperation operation = host::Localization::Current().GetLocalizedStringAsync(stringTable, entryName);

  self->DropDeadRegistrations();
  host::Delegate<void()> reload([stringTable, entryName, callback] {
    StartLoadingStrings(stringTable, entryName, callback);
  });
  self->onTranlationReload.Add(reload);
  self->registrations_.push_back({reload, std::move(receiverAlive)});

  if (operation.IsDone()) {
    callback(GetStringFromOperation(operation, stringTable, entryName));
  } else {
    StartLoadingStrings(stringTable, entryName, std::move(callback));
  }
}

void TextDef::StartLoadingStrings(const std::string& stringTable, const std::string& entryName, TextCallback doneCb) {
  TextDef* self = instance_.Get();
  if (self == nullptr) return;
  self->StartRoutine(LoadStrings(stringTable, entryName, std::move(doneCb)));
}

host::Routine TextDef::LoadStrings(std::string table, std::string entry, TextCallback doneCb) {
  host::StringOperation operation = host::Localization::Current().GetLocalizedStringAsync(table, entry);
  // Waits a frame at a time; no frame when the answer is already there. (A capturing lambda
  // inside a co_await expression is mis-compiled by GCC 12, so no Until here.)
  while (!operation.IsDone()) co_await host::NextFrame();
  doneCb(GetStringFromOperation(operation, table, entry));  // a destroyed receiver is skipped
  co_await host::NextFrame();
}

void TextDef::DropDeadRegistrations() {
  std::erase_if(registrations_, [this](const Registration& r) {
    if (r.receiverAlive()) return false;
    onTranlationReload.Remove(r.reload);
    return true;
  });
}

void TextDef::OnLocaleChanged(const host::Locale& locale) {
  host::Log::Information("TextDef: locale changed to " + locale.name);
  DropDeadRegistrations();
  onTranlationReload.Invoke();
}

}  // namespace game
