#pragma once
// The two records of the key registry and the save blob.
//
// KeyType: one registered preference key and the kind of its value ("String", "Int32",
// "Single"). KeyData: a key with its value written as text; one element of the save blob.
//
// Their text forms are compact JSON objects, members in a fixed order, no white space:
//   {"key":"LOCALUSER_MainGame_01_hintslots","type":"String"}
//   {"keyType":{"key":"…","type":"…"},"data":"…"}
// Stored registries and blobs on other devices hold exactly these bytes, so the writer is
// our own and never changes. Reading matches members by name in any order; a missing member
// (or one that is not a string, or an object for keyType) stays absent.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct KeyType {
  enum class Kind { String, Int32, Single };

  KeyType() = default;
  KeyType(std::string keyValue, Kind kind) : key(std::move(keyValue)), type(std::string(KindName(kind))) {}

  static std::string_view KindName(Kind kind);
  // Reads a text form; absent when the text is not a JSON object.
  static std::optional<KeyType> FromJson(std::string_view text);

  std::string ToString() const;
  void AppendTo(std::string& out) const;

  std::optional<std::string> key;
  std::optional<std::string> type;
};

struct KeyData {
  KeyData() = default;
  KeyData(KeyType keyTypeValue, std::string dataValue)
      : keyType(std::move(keyTypeValue)), data(std::move(dataValue)) {}

  // Reads a text form; absent when the text is not a JSON object.
  static std::optional<KeyData> FromJson(std::string_view text);

  std::string ToString() const;
  void AppendTo(std::string& out) const;

  std::optional<KeyType> keyType;
  std::optional<std::string> data;
};

}  // namespace game
