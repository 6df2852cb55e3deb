#pragma once
// UTF-8 helpers for text handling (malformed bytes decode as U+FFFD, one
// byte at a time).
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

std::u32string Decode(std::string_view s);
std::string Encode(std::u32string_view s);
void Append(std::string& out, char32_t c);
// Number of code points.
size_t Length(std::string_view s);
// The string without its last code point.
std::string DropLast(std::string_view s);

}  // namespace engine::utf8
