#pragma once

// Where the engine's 8-bit text meets the outside (glyphs of system fonts,
// typed characters, the clipboard) its bytes are Windows-1252. These
// conversions are our own and never go through the C library's locale.

#include <cstdint>
#include <string>

namespace Kivo::Platform {

// The code point of a Windows-1252 byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same number, so every byte survives a round trip.
char32_t Cp1252ToUnicode(uint8_t byte);
// False when the code page has no byte for the code point.
bool UnicodeToCp1252(char32_t codePoint, uint8_t* byte);

// Appends the UTF-8 form of a code point; surrogates and values above
// U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
// Decodes the code point at position and advances past it. An invalid,
// overlong or truncated sequence yields U+FFFD and advances one byte.
// False only at the end of the text.
bool NextUtf8(const std::string& text, size_t& position, char32_t& codePoint);

std::string Cp1252ToUtf8(const std::string& text);
// Characters the code page lacks become the replacement byte.
std::string Utf8ToCp1252(const std::string& text, char replacement = '?');

} // namespace Kivo::Platform
