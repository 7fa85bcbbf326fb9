#pragma once
#include <string>
#include <string_view>

namespace engine {

// Decodes the code point at text[i] and advances i; malformed bytes give U+FFFD
// and advance by one, so decoding never stalls or reads past the end.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
