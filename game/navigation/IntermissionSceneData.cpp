/*
 * Turns an intermission's name into checked data: Load maps the name to a path and fetches the
 * text, Parse reads it as JSON, and Read fills the structures field by field. Problems found while
 * reading travel as exceptions up to Parse, which turns them into a message and an empty result,
 * so a half-read intermission is never returned.
 */
#include "game/navigation/IntermissionSceneData.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "host/core/StrictJson.h"
#include "host/platform/ResourceStore.h"

namespace game {

namespace {

using nlohmann::json;
constexpr host::StrictJson READER;
using Obj = host::StrictJson::Object;

// An absent field gives the default, but a present one must hold exactly two numbers. The
// element's index is added to the place, so a bad y is reported at the field's place followed by
// "/1".
host::Vec2 ReadVec2(const Obj& o, std::string_view field, host::Vec2 def) {
  const json* v = o.Find(field);
  if (v == nullptr) return def;
  const std::string at = o.At(field);
  if (!v->is_array() || v->size() != 2) READER.Fail(at, "expected two numbers [x, y]");
  return {READER.Number((*v)[0], at + "/0"), READER.Number((*v)[1], at + "/1")};
}

// Zero is accepted, so a delay may be switched off; -0.5 fails the file.
float ReadNonNegative(const Obj& o, std::string_view field, float def) {
  const float value = o.Number(field, def);
  if (value < 0) o.Fail(field, fmt::format("{} is below 0", value));
  return value;
}

IntermissionSceneData Read(const std::string& name, const json& root) {
  IntermissionSceneData data;
  data.name = name;
  const Obj o = READER.ReadObject(root, "", {"music", "frames"});
  data.music = o.String("music");
  o.Array("frames", [&](const json& f, const std::string& p) {
    const Obj fo = READER.ReadObject(f, p, {"picture", "position", "size", "rotation", "timeTillNextFrame", "bubbles"});
    IntermissionSceneData::Frame frame;
    frame.picture = fo.NonEmptyString("picture", "a frame needs a picture");
    // Passing the member's current value as the default keeps the defaults in the struct alone: a
    // frame without a size stays 600 by 400.
    frame.position = ReadVec2(fo, "position", frame.position);
    frame.size = ReadVec2(fo, "size", frame.size);
    frame.rotation = fo.Number("rotation", 0);
    frame.timeTillNextFrame = ReadNonNegative(fo, "timeTillNextFrame", frame.timeTillNextFrame);
    fo.Array("bubbles", [&](const json& b, const std::string& bp) {
      const Obj bo = READER.ReadObject(b, bp, {"textKey", "position", "size", "tail", "delayBeforeNextAction"});
      IntermissionSceneData::Bubble bubble;
      bubble.textKey = bo.NonEmptyString("textKey", "a speech bubble needs a textKey");
      bubble.position = ReadVec2(bo, "position", bubble.position);
      bubble.size = ReadVec2(bo, "size", bubble.size);
      // The tail is optional and stays Left when absent; a present value must be one of the two
      // names.
      if (bo.Find("tail") != nullptr) {
        bubble.tail = READER.Enum(bo.Require("tail"), bo.At("tail"),
                                  {std::pair{"left", IntermissionSceneData::Tail::Left},
                                   std::pair{"right", IntermissionSceneData::Tail::Right}});
      }
      bubble.delayBeforeNextAction = ReadNonNegative(bo, "delayBeforeNextAction", bubble.delayBeforeNextAction);
      frame.bubbles.push_back(std::move(bubble));
    });
    data.frames.push_back(std::move(frame));
  });
  if (data.frames.empty()) o.Fail("frames", "an intermission needs at least one frame");
  return data;
}

}  // namespace

// Since neither slashes nor dots pass, a name can't point outside the folder or choose another
// extension. "intro_1" gives "intermissions/intro_1.json", while "Intro" and "../x" give an empty
// path.
std::string IntermissionSceneData::PathOf(const std::string& name) {
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  return plain ? "intermissions/" + name + ".json" : std::string();
}

std::optional<IntermissionSceneData> IntermissionSceneData::Parse(const std::string& name, const std::string& text,
                                                                  std::string* error) {
  const std::string source = "intermissions/" + name + ".json";
  try {
    const json root = json::parse(text);
    return Read(name, root);
  } catch (const host::StrictJsonError& e) {
    // The place is left out when it is empty, so the message has no stray separator.
    if (error != nullptr) *error = source + ": " + (e.place().empty() ? "" : e.place() + ": ") + e.reason();
  } catch (const json::exception& e) {
    if (error != nullptr) *error = source + ": " + host::StrictJson::ParseMessage(e);
  }
  return std::nullopt;
}

std::optional<IntermissionSceneData> IntermissionSceneData::Load(const std::string& name, std::string* error) {
  const std::string path = PathOf(name);
  // An unusable name never reaches the store and ends in the same error as a missing file.
  const std::optional<std::string> text =
      path.empty() ? std::nullopt : host::ResourceStore::Current().LoadText(path);
  if (!text) {
    if (error != nullptr) *error = "no intermission file for '" + name + "'";
    return std::nullopt;
  }
  return Parse(name, *text, error);
}

}  // namespace game
