/*
 * Turns key records and key-value records into compact JSON text and back. Reading first tries a
 * strict match of the writer's own byte layout, then falls back to the general JSON parser behind
 * a nesting check. Both routes fill the same optional members, so a record can be read
 * successfully and still lack its key, type or data; callers have to check each one.
 */
#include "game/progress/KeyType.h"

#include <nlohmann/json.hpp>

#include "game/progress/TextCodec.h"

namespace game {
namespace {

// A key record nests two levels deep; anything deeper is refused before parsing so that a
// hostile text can never drive the parser into deep recursion.
constexpr int kMaxNesting = 4;

// Counts open brackets outside strings. The escape flag keeps a quoted \" from ending the string
// early, so brackets in a value do not count: {"a":"[["} reaches depth 1.
bool NestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      if (++depth > limit) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

std::optional<nlohmann::json> ParseObject(std::string_view text) {
  if (text.empty() || !NestingWithin(text, kMaxNesting)) return std::nullopt;
  // With exceptions off, malformed text yields a discarded value, which is not an object, so the
  // one check below covers both bad JSON and other JSON kinds.
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

std::optional<std::string> StringMember(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// An absent member is written as null, which StringMember reads back as absent because it is not a
// string.
void AppendMember(std::string& out, const std::optional<std::string>& value) {
  if (value) textcodec::AppendJsonString(out, *value);
  else out += "null";
}

std::optional<KeyType> KeyTypeFromObject(const nlohmann::json& object) {
  KeyType result;
  result.key = StringMember(object, "key");
  result.type = StringMember(object, "type");
  return result;
}

// The registry and blobs hold almost only the exact bytes our writer makes. Those are read
// without the general parser: {"key":"K","type":"T"} with K and T free of quotes,
// backslashes and control characters. Anything else goes through the JSON parser.
constexpr std::string_view kKeyOpen = "{\"key\":\"";
// Begins with the quote that ends the key, so one comparison checks the end of the key and the
// member that follows.
constexpr std::string_view kTypeOpen = "\",\"type\":\"";
constexpr std::string_view kClose = "\"}";

bool PlainText(std::string_view text) {
  for (char c : text) {
    // The cast matters where char is signed: bytes above 127 would otherwise be negative and count
    // as control characters.
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// Reads a compact KeyType at the start of `text`; returns the length read, 0 when it is not one.
std::size_t ReadCompactKeyType(std::string_view text, KeyType& out) {
  // For {"key":"K","type":"T"} the key starts at 8 and ends at 9, the type starts at 19 and ends
  // at 20, and the length returned is 22.
  if (!text.starts_with(kKeyOpen)) return 0;
  const std::size_t keyStart = kKeyOpen.size();
  const std::size_t keyEnd = text.find('"', keyStart);
  if (keyEnd == std::string_view::npos || text.substr(keyEnd).substr(0, kTypeOpen.size()) != kTypeOpen) return 0;
  const std::size_t typeStart = keyEnd + kTypeOpen.size();
  const std::size_t typeEnd = text.find('"', typeStart);
  if (typeEnd == std::string_view::npos || text.substr(typeEnd).substr(0, kClose.size()) != kClose) return 0;
  const std::string_view key = text.substr(keyStart, keyEnd - keyStart);
  const std::string_view type = text.substr(typeStart, typeEnd - typeStart);
  // The searches above stop at an escaped quote too, but its backslash is then inside the piece
  // and is refused here. The output is written only after this last check.
  if (!PlainText(key) || !PlainText(type)) return 0;
  out.key = std::string(key);
  out.type = std::string(type);
  return typeEnd + kClose.size();
}

// {"keyType":<compact KeyType>,"data":"D"} with D plain.
bool ReadCompactKeyData(std::string_view text, KeyData& out) {
  constexpr std::string_view kOpen = "{\"keyType\":";
  constexpr std::string_view kData = ",\"data\":\"";
  if (!text.starts_with(kOpen)) return false;
  KeyType keyType;
  const std::size_t read = ReadCompactKeyType(text.substr(kOpen.size()), keyType);
  if (read == 0) return false;
  std::string_view rest = text.substr(kOpen.size() + read);
  // The size test keeps the two matches from sharing a quote: ,"data":" followed by } has 10
  // characters where 11 are needed, and the subtraction below would wrap.
  if (!rest.starts_with(kData) || !rest.ends_with(kClose) || rest.size() < kData.size() + kClose.size()) return false;
  const std::string_view data = rest.substr(kData.size(), rest.size() - kData.size() - kClose.size());
  if (!PlainText(data)) return false;
  out.keyType = std::move(keyType);
  out.data = std::string(data);
  return true;
}

}  // namespace

std::string_view KeyType::KindName(Kind kind) {
  switch (kind) {
    case Kind::Int32: return "Int32";
    case Kind::Single: return "Single";
    case Kind::String: break;
  }
  return "String";
}

std::optional<KeyType> KeyType::FromJson(std::string_view text) {
  KeyType compact;
  // The whole text must be consumed, so trailing bytes go to the parser. Empty text needs its own
  // test, because the 0 returned for no match equals its size.
  if (ReadCompactKeyType(text, compact) == text.size() && !text.empty()) return compact;
  const auto object = ParseObject(text);
  if (!object) return std::nullopt;
  return KeyTypeFromObject(*object);
}

void KeyType::AppendTo(std::string& out) const {
  out += "{\"key\":";
  AppendMember(out, key);
  out += ",\"type\":";
  AppendMember(out, type);
  out += '}';
}

std::string KeyType::ToString() const {
  std::string out;
  AppendTo(out);
  return out;
}

std::optional<KeyData> KeyData::FromJson(std::string_view text) {
  KeyData compact;
  if (ReadCompactKeyData(text, compact)) return compact;
  const auto object = ParseObject(text);
  if (!object) return std::nullopt;
  KeyData result;
  const auto it = object->find("keyType");
  // An object without key or type still gives a present keyType with absent members; only a
  // missing or non-object keyType stays absent.
  if (it != object->end() && it->is_object()) result.keyType = KeyTypeFromObject(*it);
  result.data = StringMember(*object, "data");
  return result;
}

void KeyData::AppendTo(std::string& out) const {
  out += "{\"keyType\":";
  if (keyType) keyType->AppendTo(out);
  else out += "null";
  out += ",\"data\":";
  AppendMember(out, data);
  out += '}';
}

std::string KeyData::ToString() const {
  std::string out;
  AppendTo(out);
  return out;
}

}  // namespace game
