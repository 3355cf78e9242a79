#pragma once

// The clipboard's text, in the engine's 8-bit code page (Windows-1252). The
// system clipboard is used while video runs; without it (headless runs) a
// clipboard inside the process stands in, so copy and paste still pair up.

#include <string>

namespace Kivo::Platform {

// False when nothing could be stored.
bool SetClipboardText(const std::string& text);
// Empty when the clipboard holds no text.
std::string GetClipboardText();

} // namespace Kivo::Platform
