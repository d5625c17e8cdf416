#include "game/progress/KeyType.h"

#include <nlohmann/json.hpp>

#include "game/progress/TextCodec.h"

namespace game {
namespace {

// A key record nests two levels deep; anything deeper is refused before parsing so that a
// hostile text can never drive the parser into deep recursion.
constexpr int kMaxNesting = 4;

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
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

std::optional<std::string> StringMember(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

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
  const auto object = ParseObject(text);
  if (!object) return std::nullopt;
  KeyData result;
  const auto it = object->find("keyType");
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
