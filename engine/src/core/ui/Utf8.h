#pragma once
// UTF-8 to code points and back, for the input field's caret and character limit. Broken
// sequences decode as U+FFFD, so a damaged string never stops typing.
#include <string>
#include <string_view>

namespace Engine::Detail {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace Engine::Detail
