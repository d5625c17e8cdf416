// The strict content reader: each kind of fault is an error at its JSON pointer, in the
// default wording or in a loader's own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/core/StrictJson.h"

namespace {

using host::StrictJson;
using nlohmann::json;

// Runs small JSON texts through a sample loader and compares the resulting message, character for
// character, with a table. ReadDocument makes the calls a loader would make, and ErrorOf turns the
// exception it throws into text, so a row is just an input and a message. The pair is used twice,
// first with the default wording and then with a custom one. The last test starts from a parser
// exception instead, because a text that does not parse never reaches the reader.
enum class Colour { Red, Green };

// Reads a small document the way a loader would, so every field kind is exercised.
void ReadDocument(const StrictJson& reader, const json& j) {
  const auto o = reader.ReadObject(j, "", {"name", "count", "on", "scale", "colour", "items"});
  o.RequiredString("name");
  o.Int("count");
  o.Bool("on");
  o.Number("scale");
  // Enum takes a value and a pointer, not a field name, so an absent colour has to be skipped here
  // and o.At supplies the place for the error.
  if (const json* c = o.Find("colour")) {
    reader.Enum<Colour>(*c, o.At("colour"), {{"Red", Colour::Red}, {"Green", Colour::Green}});
  }
  // The callback must pass its pointer on to the nested ReadObject: that is how a fault in the
  // second item is placed at /items/1/ids and not at /ids.
  o.Array("items", [&](const json& item, const std::string& pointer) {
    reader.ReadObject(item, pointer, {"id"}).RequiredString("id");
  });
}

// Returns an empty string when the text reads without a fault. StrictJsonError alone is caught, so
// a row whose text is not JSON escapes as a parser exception and fails the test.
std::string ErrorOf(const StrictJson& reader, const char* text) {
  try {
    ReadDocument(reader, json::parse(text));
  } catch (const host::StrictJsonError& e) {
    return e.what();
  }
  return "";
}

TEST(StrictJson, EachFaultIsPlacedAtItsPointer) {
  const StrictJson reader;
  struct Case {
    const char* text;
    const char* error;  // empty: reads cleanly
  };
  // The integer rows pin both ends of a 32-bit int: 2147483647 and -2147483648 are read, and one
  // step beyond either is out of range.
  const std::vector<Case> cases = {
      {R"({"name": "a", "count": 2147483647, "on": true, "scale": 0.5, "colour": "Red", "items": [{"id": "x"}]})", ""},
      {R"({"name": "a", "count": -2147483648})", ""},
      {R"([1])", "/: expected an object, found an array"},
      {R"({"name": "a", "size": 1})", "/size: unknown field"},
      {R"({})", "/name: missing required field"},
      {R"({"name": 3})", "/name: expected a string, found an integer"},
      {R"({"name": "a", "count": 1.5})", "/count: expected an integer, found a number"},
      {R"({"name": "a", "count": "1"})", "/count: expected an integer, found a string"},
      {R"({"name": "a", "count": 2147483648})", "/count: integer out of range"},
      {R"({"name": "a", "count": -2147483649})", "/count: integer out of range"},
      // Read as a signed number this one would wrap to -1.
      {R"({"name": "a", "count": 18446744073709551615})", "/count: integer out of range"},
      {R"({"name": "a", "on": null})", "/on: expected a boolean, found null"},
      {R"({"name": "a", "scale": false})", "/scale: expected a number, found a boolean"},
      {R"({"name": "a", "colour": "Blue"})", "/colour: unknown value 'Blue'"},
      {R"({"name": "a", "items": {}})", "/items: expected an array, found an object"},
      {R"({"name": "a", "items": [{"id": "x"}, {"id": "y", "ids": 1}]})", "/items/1/ids: unknown field"},
      {R"({"name": "a", "items": [{"id": "x"}, "y"]})", "/items/1: expected an object, found a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf(reader, c.text), c.error);
  }
}

TEST(StrictJson, AWordingCanPlaceFieldErrorsAtTheirObjectAndNameTheField) {
  // In these templates {2} becomes the field name and {0} the expected type, so 1 for "on" gives
  // "on" must be true or false. With placeAtField off, the prefix is the pointer of the enclosing
  // object.
  const StrictJson reader(host::StrictJsonWording{.aBoolean = "true or false",
                                                  .wrongFieldType = "\"{2}\" must be {0}",
                                                  .unknownField = "unknown field \"{2}\"",
                                                  .placeAtField = false,
                                                  .rootPlace = ""});
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {R"([1])", "expected an object, found an array"},  // the root has no place of its own
      {R"({"name": "a", "on": 1})", "\"on\" must be true or false"},
      {R"({"name": "a", "size": 1})", "unknown field \"size\""},
      {R"({"name": "a", "items": [{"ids": 1}]})", "/items/0: unknown field \"ids\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf(reader, c.text), c.error);
  }
}

TEST(StrictJson, ParserMessagesLoseTheLibraryPrefixAndGainALine) {
  // The stray comma is the eighth character of the second line, after two spaces, "a", a colon and
  // a space.
  const std::string text = "{\n  \"a\": ,\n}";
  try {
    const json parsed = json::parse(text);
    FAIL() << "parsed " << parsed.dump();
  } catch (const json::parse_error& e) {
    // rfind with position 0 tests for a prefix, so the rest of the library's wording may vary.
    EXPECT_EQ(StrictJson::ParseMessage(e).rfind("parse error at line 2, column 8: ", 0), 0u) << e.what();
    const std::string located = StrictJson::SyntaxError(text, e.byte, "a.json", StrictJson::SyntaxReason(e.what()));
    EXPECT_EQ(located.rfind("a.json:2:8: not valid JSON (syntax error", 0), 0u) << located;
  }
}

}  // namespace
