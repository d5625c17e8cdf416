#pragma once
// The strict reader every content JSON file goes through (scenario files, animation clips and
// controllers, input action definitions).
//
// A loader names the fields each object may hold; another field, a value of the wrong type or
// a missing required field is a StrictJsonError placed at a JSON pointer
// ("/explorationElements/0/type"). Errors a loader finds itself (a number out of its range, a
// name used twice) are thrown as StrictJsonError too, so one catch reports both. What an error
// costs (the whole file, the one part, nothing) stays the loader's choice, and so do its words:
// a StrictJsonWording gives them, the default being the scenario files' wording
// ("/totalHints: expected an integer, found a string").
//
//   constexpr host::StrictJson READER;
//   const auto o = READER.ReadObject(json, "/tips", {"tipsGroupName", "tips"});
//   out.name = o.String("tipsGroupName");
//   o.Array("tips", [&](const nlohmann::json& tip, const std::string& pointer) { ... });
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

// The words of a loader's errors. {0} in a text is the expected kind (one of the names
// below), {1} the kind found ("an integer", see StrictJson::Kind), {2} the field's name.
struct StrictJsonWording {
  std::string_view aString = "a string";
  std::string_view aBoolean = "a boolean";
  std::string_view aNumber = "a number";
  std::string_view anInteger = "an integer";
  std::string_view anArray = "an array";
  std::string_view anObject = "an object";
  std::string_view wrongType = "expected {0}, found {1}";
  // The same for the value of a field, which {2} names; the text above unless set.
  std::string_view wrongFieldType = wrongType;
  std::string_view missingField = "missing required field";
  std::string_view unknownField = "unknown field";
  std::string_view unknownValue = "unknown value '{0}'";  // {0}: the name found
  // Whether an error about a field is placed at the field's own pointer ("/tips/tipId") or at
  // its object (then the texts name the field with {2}).
  bool placeAtField = true;
  // How the document as a whole is shown as a place: "/" or nothing at all.
  std::string_view rootPlace = "/";
};

// An error at one place of a JSON document. what() is "<place>: <reason>", or the reason
// alone when the place is empty.
class StrictJsonError : public std::runtime_error {
 public:
  StrictJsonError(std::string place, std::string reason);

  const std::string& place() const { return place_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string place_;
  std::string reason_;
};

class StrictJson {
 public:
  class Object;

  constexpr StrictJson() = default;
  constexpr explicit StrictJson(StrictJsonWording wording) : wording_(wording) {}

  const StrictJsonWording& wording() const { return wording_; }

  // `value` as an object that holds no fields but `fields`. `notAnObject`, when given,
  // replaces the wrong-type text.
  Object ReadObject(const nlohmann::json& value, std::string pointer, std::initializer_list<std::string_view> fields,
                    std::string_view notAnObject = {}) const;

  // `value` as the type asked for, or an error at `pointer`. `field` is the field's name for
  // wordings that name it.
  std::string String(const nlohmann::json& value, const std::string& pointer, std::string_view field = {}) const;
  // A whole number within 32 bits ("integer out of range" otherwise).
  int Int(const nlohmann::json& value, const std::string& pointer, std::string_view field = {}) const;
  bool Bool(const nlohmann::json& value, const std::string& pointer, std::string_view field = {}) const;
  float Number(const nlohmann::json& value, const std::string& pointer, std::string_view field = {}) const;
  // A string that is one of `names`.
  template <class E>
  E Enum(const nlohmann::json& value, const std::string& pointer,
         std::initializer_list<std::pair<const char*, E>> names) const {
    const std::string name = String(value, pointer);
    for (const auto& [text, e] : names) {
      if (name == text) return e;
    }
    Fail(pointer, Format(wording_.unknownValue, name));
  }

  // Throws the wrong-type error for `found` where `expected` (for example "an array of two
  // integers") was wanted.
  [[noreturn]] void WrongType(const nlohmann::json& found, const std::string& pointer, std::string_view expected,
                              std::string_view field = {}) const;
  // Throws `reason` at `pointer` (the empty pointer is the document).
  [[noreturn]] void Fail(const std::string& pointer, std::string reason) const;

  // The kind of a value as errors name it: "an object", "a string", "an integer", ...
  static std::string Kind(const nlohmann::json& value);

  // A parser message without the library's "[json.exception.parse_error.101] " prefix.
  static std::string ParseMessage(const nlohmann::json::exception& e);
  // The reason part of a parser message, as "not valid JSON (<reason>)".
  static std::string SyntaxReason(std::string_view what);
  // "<source>:<line>:<column>: <message>" for a parse error at byte `offset` of `text`.
  static std::string SyntaxError(std::string_view text, std::size_t offset, const std::string& source,
                                 const std::string& message);

 private:
  static std::string Format(std::string_view text, std::string_view a = {}, std::string_view b = {},
                            std::string_view c = {});

  StrictJsonWording wording_;
};

// One object being read. It refers to its JSON value and its reader, which must outlive it.
class StrictJson::Object {
 public:
  const std::string& pointer() const { return pointer_; }
  // The pointer of a field of this object.
  std::string At(std::string_view field) const;

  const nlohmann::json* Find(std::string_view field) const;
  // The field's value; a missing field is an error (`missing`, when given, is its text).
  const nlohmann::json& Require(std::string_view field, std::string_view missing = {}) const;

  // Optional fields give `def` when absent.
  std::string String(std::string_view field, std::string def = {}) const;
  std::string RequiredString(std::string_view field) const;
  // A required string that is not empty; `reason` is the error for a missing, mistyped or
  // empty value alike.
  std::string NonEmptyString(std::string_view field, std::string_view reason) const;
  int Int(std::string_view field, int def = 0) const;
  bool Bool(std::string_view field, bool def = false) const;
  float Number(std::string_view field, float def = 0) const;

  // Calls `each(element, pointer)` for every entry of an optional array field.
  // `notAnArray`, when given, replaces the wrong-type text.
  template <class F>
  void Array(std::string_view field, F&& each, std::string_view notAnArray = {}) const {
    const nlohmann::json* v = Find(field);
    if (v == nullptr) return;
    if (!v->is_array()) {
      if (!notAnArray.empty()) Fail(field, std::string(notAnArray));
      reader_->WrongType(*v, Place(field), reader_->wording_.anArray, field);
    }
    const std::string at = At(field);
    for (std::size_t i = 0; i < v->size(); ++i) each((*v)[i], at + "/" + std::to_string(i));
  }
  std::vector<std::string> Strings(std::string_view field) const;

  // Throws `reason` about `field` (placed as the wording places field errors).
  [[noreturn]] void Fail(std::string_view field, std::string reason) const;

 private:
  friend class StrictJson;
  Object(const StrictJson& reader, const nlohmann::json& value, std::string pointer);

  // Where an error about `field` is reported.
  std::string Place(std::string_view field) const;

  const StrictJson* reader_;       // not owned
  const nlohmann::json* value_;    // not owned
  std::string pointer_;
};

}  // namespace host
