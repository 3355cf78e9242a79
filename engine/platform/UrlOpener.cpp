#include "engine/platform/UrlOpener.h"

#include <cctype>

namespace Kivo::Platform {

namespace {

bool StartsWithIgnoreCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool IsOpenableUrl(const std::string& url) {
    const size_t schemeLength = StartsWithIgnoreCase(url, "http://")    ? 7
                                : StartsWithIgnoreCase(url, "https://") ? 8
                                                                        : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

} // namespace Kivo::Platform
