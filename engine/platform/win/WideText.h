#pragma once
// UTF-8 names as the rest of the engine keeps them, turned into the wide strings
// the Windows interfaces take, and back. Only the Windows back end includes this.
#include <string>

namespace Kivo::Platform::Win {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const wchar_t* wide, int length = -1);
inline std::string Narrow(const std::wstring& wide) { return Narrow(wide.c_str(), static_cast<int>(wide.size())); }
// The text of a Windows error code, without the trailing line break.
std::string ErrorText(unsigned long code);

} // namespace Kivo::Platform::Win
