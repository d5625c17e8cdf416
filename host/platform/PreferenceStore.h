#pragma once
// The preference store: text, 32-bit integer and 32-bit float values under text keys.
// A value keeps the kind it was written with; reading an absent key, or a key holding another
// kind, returns the caller's default. Writes take effect in memory at once and become durable,
// all together, at Save().
//
// The game reaches the store through PreferenceStore::Current(); the app installs the real,
// file-backed store, tests install a MemoryPreferenceStore.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace host {

class PreferenceStore {
 public:
  enum class Kind { None, String, Int, Float };

  virtual ~PreferenceStore() = default;

  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual Kind KindOf(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every write so far durable. False (with an error logged) when that failed.
  virtual bool Save() = 0;

  // The store the game uses. Never null: a memory store stands in until one is installed.
  static PreferenceStore& Current();
  // Installs `store` (not owned; it must outlive its use). Null restores the stand-in.
  static void SetCurrent(PreferenceStore* store);
};

// The in-memory map both stores keep, with the reads every store answers the same way.
class PreferenceValues {
 public:
  using Value = std::variant<std::string, std::int32_t, float>;
  using Map = std::map<std::string, Value>;

  // The value under `key` if it is of kind T, else `defaultValue`.
  template <class T>
  static T Read(const Map& values, const std::string& key, const T& defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* v = std::get_if<T>(&it->second);
    return v != nullptr ? *v : defaultValue;
  }
  static PreferenceStore::Kind KindOf(const Map& values, const std::string& key);
};

// A store that lives in memory only; Save() counts calls. For tests and headless runs.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Value = PreferenceValues::Value;

  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void SetInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
  void SetFloat(const std::string& key, float value) override { values_[key] = value; }
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
    return PreferenceValues::Read(values_, key, defaultValue);
  }
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override {
    return PreferenceValues::Read(values_, key, defaultValue);
  }
  float GetFloat(const std::string& key, float defaultValue = 0) const override {
    return PreferenceValues::Read(values_, key, defaultValue);
  }
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  Kind KindOf(const std::string& key) const override { return PreferenceValues::KindOf(values_, key); }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  bool Save() override {
    ++saveCount_;
    return true;
  }

  int saveCount() const { return saveCount_; }
  const PreferenceValues::Map& values() const { return values_; }

 private:
  PreferenceValues::Map values_;
  int saveCount_ = 0;
};

}  // namespace host
