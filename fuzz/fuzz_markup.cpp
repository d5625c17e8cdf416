// Dynamic-text markup: the format check, the tokenizer and the attribute lookups on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/dynamictext/DTLineTokenizer.h"
#include "game/dynamictext/DTShared.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)game::DTShared::ValidateFormat(text, error);
  const std::string marked = game::DTShared::ReplaceSpaces(text);
  game::DTLineTokenizer tokens(marked);
  while (auto token = tokens.Next()) {
    if (token->kind != game::DTToken::Kind::Tag) continue;
    const auto params = game::DTLineTokenizer::SplitParameters(token->content);
    (void)game::DTLineTokenizer::GetPropertyFromValues("textkey", params);
    (void)game::DTLineTokenizer::GetValuesFromkeys({"hint", "extrahint"}, params);
  }
  return 0;
}
