#pragma once
// Small UTF-8 helpers of the UI (code point counts and offsets for carets and limits).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Decodes; invalid bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, uint32_t codepoint);
std::string EncodeUtf8(const std::vector<uint32_t>& codepoints);

}  // namespace engine::ui
