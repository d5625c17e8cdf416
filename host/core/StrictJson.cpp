/*
 * Reads already parsed JSON without coercing one kind of value into another, and throws
 * StrictJsonError at the first thing that does not fit. ReadObject checks an object's keys and
 * returns an Object, whose getters look a field up and pass its value to the reader's typed
 * methods. Failures from both sides meet in StrictJson::Fail, with texts largely taken from the
 * reader's wording_. An Object only points at its reader and its JSON value, so both must outlive
 * it. The parser message helpers stand apart and only build text.
 */
#include "host/core/StrictJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace host {

using nlohmann::json;

// The base class is initialised before the members, so it reads place and reason while they are
// still whole; only afterwards are they moved into the fields.
StrictJsonError::StrictJsonError(std::string place, std::string reason)
    : std::runtime_error(place.empty() ? reason : place + ": " + reason),
      place_(std::move(place)),
      reason_(std::move(reason)) {}

// ---- reader ----

StrictJson::Object StrictJson::ReadObject(const json& value, std::string pointer,
                                          std::initializer_list<std::string_view> fields,
                                          std::string_view notAnObject) const {
  if (!value.is_object()) {
    // A caller's own sentence replaces the general wrong-type wording when one is given.
    if (!notAnObject.empty()) Fail(pointer, std::string(notAnObject));
    WrongType(value, pointer, wording_.anObject);
  }
  Object object(*this, value, std::move(pointer));
  // Keys are checked before the caller reads a field, so a misspelt optional field is an error and
  // not a silent default. The list must therefore name the optional fields too.
  for (const auto& item : value.items()) {
    const bool known = std::find(fields.begin(), fields.end(), item.key()) != fields.end();
    if (!known) object.Fail(item.key(), Format(wording_.unknownField, {}, {}, item.key()));
  }
  return object;
}

std::string StrictJson::String(const json& value, const std::string& pointer, std::string_view field) const {
  if (!value.is_string()) WrongType(value, pointer, wording_.aString, field);
  return value.get<std::string>();
}

int StrictJson::Int(const json& value, const std::string& pointer, std::string_view field) const {
  // Goes by how the number was parsed: 3 is an integer, while 3.0 is a float and is refused.
  if (!value.is_number_integer()) WrongType(value, pointer, wording_.anInteger, field);
  // An unsigned value above the signed range would wrap when read as a signed one.
  const bool tooLarge = value.is_number_unsigned() && value.get<std::uint64_t>() > INT32_MAX;
  // The 0 is only a placeholder that avoids the wrapping read; tooLarge still leads to the failure
  // below. 3000000000 takes that path, while -2147483648 is read normally and accepted.
  const auto number = tooLarge ? std::int64_t{0} : value.get<std::int64_t>();
  if (tooLarge || number < INT32_MIN || number > INT32_MAX) Fail(pointer, "integer out of range");
  return static_cast<int>(number);
}

bool StrictJson::Bool(const json& value, const std::string& pointer, std::string_view field) const {
  if (!value.is_boolean()) WrongType(value, pointer, wording_.aBoolean, field);
  return value.get<bool>();
}

float StrictJson::Number(const json& value, const std::string& pointer, std::string_view field) const {
  // Integers pass as well, so a field written as 3 reads as 3.0f.
  if (!value.is_number()) WrongType(value, pointer, wording_.aNumber, field);
  return value.get<float>();
}

void StrictJson::WrongType(const json& found, const std::string& pointer, std::string_view expected,
                           std::string_view field) const {
  // Without a field name, as for a root value or an array element, the wording that does not
  // mention one is used.
  Fail(pointer, Format(field.empty() ? wording_.wrongType : wording_.wrongFieldType, expected, Kind(found), field));
}

// Always throws, which callers rely on: they go on to use the value as if the check had passed. An
// empty pointer means the root and is shown as rootPlace.
void StrictJson::Fail(const std::string& pointer, std::string reason) const {
  throw StrictJsonError(pointer.empty() ? std::string(wording_.rootPlace) : pointer, std::move(reason));
}

std::string StrictJson::Kind(const json& value) {
  switch (value.type()) {
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_float: return "a number";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::null: return "null";
    // Reached by the library's remaining types, binary and discarded values.
    default: return "an unsupported value";
  }
}

// The arguments have fixed positions: 0 is the expected kind, 1 the kind found, 2 the field.
// Callers that have only a field pass two empty strings first, so {2} means the same in each
// wording. fmt::runtime is needed because the text is not known at compile time.
std::string StrictJson::Format(std::string_view text, std::string_view a, std::string_view b, std::string_view c) {
  return fmt::format(fmt::runtime(text), a, b, c);
}

// ---- parser messages ----

std::string StrictJson::ParseMessage(const json::exception& e) {
  // The library's messages start with "[json.exception.parse_error.101] "; the rest is the point.
  std::string what = e.what();
  const auto close = what.find("] ");
  // Searching backwards from position 0 tests the prefix only, so a message without the library's
  // tag keeps any "] " of its own.
  if (what.rfind("[json.exception.", 0) == 0 && close != std::string::npos) what.erase(0, close + 2);
  return what;
}

std::string StrictJson::SyntaxReason(std::string_view what) {
  // The library's text reads "[json.exception...] parse error at line L, column C: <reason>".
  const auto colon = what.find(": ");
  // Cuts at the first ": " only, so later colons stay in the reason; a text without one is kept
  // whole.
  std::string reason(colon == std::string_view::npos ? what : what.substr(colon + 2));
  return "not valid JSON (" + reason + ")";
}

std::string StrictJson::SyntaxError(std::string_view text, std::size_t offset, const std::string& source,
                                    const std::string& message) {
  // An offset past the end is pulled back, so the place reported is that of the last byte.
  offset = std::min(offset, text.size());
  int line = 1, column = 1;
  // The offset counts from 1, so the bytes before the reported one number offset - 1. For "{", a
  // line feed, two spaces and "x" with offset 5, four bytes are passed and the result is 2:3.
  // Writing i + 1 < offset also lets offset 0 give 1:1 without wrapping. Columns count bytes, not
  // characters.
  for (std::size_t i = 0; i + 1 < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

// ---- one object ----

StrictJson::Object::Object(const StrictJson& reader, const json& value, std::string pointer)
    : reader_(&reader), value_(&value), pointer_(std::move(pointer)) {}

// The root's pointer is empty, so its field "a" becomes "/a", and a field "b" inside that becomes
// "/a/b".
std::string StrictJson::Object::At(std::string_view field) const {
  std::string at = pointer_;
  at += '/';
  at += field;
  return at;
}

// The wording decides whether errors point at the field or at the object holding it.
std::string StrictJson::Object::Place(std::string_view field) const {
  return reader_->wording_.placeAtField ? At(field) : pointer_;
}

// Null means the field is absent. A field holding JSON null is found, so the optional getters
// report a wrong type for it and do not fall back to their default.
const json* StrictJson::Object::Find(std::string_view field) const {
  auto it = value_->find(field);
  return it == value_->end() ? nullptr : &*it;
}

const json& StrictJson::Object::Require(std::string_view field, std::string_view missing) const {
  const json* value = Find(field);
  if (value == nullptr) {
    // Fail throws, so the dereference below never sees a null pointer.
    Fail(field, missing.empty() ? Format(reader_->wording_.missingField, {}, {}, field) : std::string(missing));
  }
  return *value;
}

std::string StrictJson::Object::String(std::string_view field, std::string def) const {
  const json* v = Find(field);
  return v ? reader_->String(*v, Place(field), field) : def;
}

std::string StrictJson::Object::RequiredString(std::string_view field) const {
  return reader_->String(Require(field), Place(field), field);
}

std::string StrictJson::Object::NonEmptyString(std::string_view field, std::string_view reason) const {
  const json* v = Find(field);
  // Absent, wrongly typed and empty all give the caller's one reason. The order matters: get_ref
  // may only run once the value is known to be a string.
  if (v == nullptr || !v->is_string() || v->get_ref<const std::string&>().empty()) Fail(field, std::string(reason));
  return v->get<std::string>();
}

int StrictJson::Object::Int(std::string_view field, int def) const {
  const json* v = Find(field);
  return v ? reader_->Int(*v, Place(field), field) : def;
}

bool StrictJson::Object::Bool(std::string_view field, bool def) const {
  const json* v = Find(field);
  return v ? reader_->Bool(*v, Place(field), field) : def;
}

float StrictJson::Object::Number(std::string_view field, float def) const {
  const json* v = Find(field);
  return v ? reader_->Number(*v, Place(field), field) : def;
}

std::vector<std::string> StrictJson::Object::Strings(std::string_view field) const {
  std::vector<std::string> out;
  // Elements are read without a field name, so a wrong one is reported at the place p that came
  // with it.
  Array(field, [&](const json& e, const std::string& p) { out.push_back(reader_->String(e, p)); });
  return out;
}

void StrictJson::Object::Fail(std::string_view field, std::string reason) const {
  reader_->Fail(Place(field), std::move(reason));
}

}  // namespace host
