#include "engine/foundation/Common.h"

#include "engine/platform/FileSystem.h"

#include <cstdio>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Kivo {

namespace {

// The default "C" locale's classification, spelled out so that no conversion
// here depends on whatever locale the process runs under.
constexpr bool IsAsciiLetter(unsigned c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Position of the last '\' or '/', whichever stands later; npos when there is none.
size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

bool HasDrivePrefix(const std::string& path) { return path.size() >= 2 && path[1] == ':'; }

template <typename Text>
Text DecodeEntities(const Text& text) {
    using Char = typename Text::value_type;
    Text result;
    result.reserve(text.size());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const Char c = text[i];
        if (c != Char('&')) {
            result += c;
            ++i;
            continue;
        }
        // A reference is '&', one or more ASCII letters, ';'. Anything else is a
        // plain ampersand, so "Fish & Chips; x" survives a round through the reader.
        size_t end = i + 1;
        while (end < size && IsAsciiLetter(unsigned(text[end]))) ++end;
        if (end == i + 1 || end >= size || text[end] != Char(';')) {
            result += c;
            ++i;
            continue;
        }
        std::string name;
        for (size_t k = i + 1; k < end; ++k) name += char(text[k]);
        Char replacement = Char('&'); // an unknown name leaves the ampersand alone
        if (name == "lt") replacement = Char('<');
        else if (name == "amp") replacement = Char('&');
        else if (name == "gt") replacement = Char('>');
        else if (name == "quot") replacement = Char('"');
        else if (name == "apos") replacement = Char('\'');
        else if (name == "nbsp") replacement = Char(' ');
        else if (name == "cr") replacement = Char('\n');
        result += replacement;
        i = end + 1;
    }
    return result;
}

std::mutex gAppDataMutex;
std::string gAppDataFolder;

} // namespace

std::string StringToUpper(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = AsciiUpper(c);
    return result;
}

std::string StringToLower(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = AsciiLower(c);
    return result;
}

std::string ToUpperCopy(const std::string& text) { return StringToUpper(text); }

WString NarrowToWide(const std::string& text) {
    WString result;
    result.reserve(text.size());
    for (char c : text) result += char16_t(static_cast<unsigned char>(c));
    return result;
}

std::string WideToNarrow(const WString& text) {
    std::string result;
    result.reserve(text.size());
    for (char16_t c : text) result += char(c & 0xFF);
    return result;
}

WString TextToWide(const std::string& text) { return NarrowToWide(text); }

std::string WideToText(const WString& text) { return WideToNarrow(text); }

std::string CopyString(const std::string& text) { return text; }

std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

int FindIgnoreCase(const char* text, const char* pattern) {
    if (!text || !pattern || !*text) return -1;
    for (int start = 0; text[start]; ++start) {
        int k = 0;
        while (pattern[k] && text[start + k] && AsciiLower(text[start + k]) == AsciiLower(pattern[k])) ++k;
        if (!pattern[k]) return start;
        if (!text[start + k]) return -1; // the rest of the text is shorter than the pattern
    }
    return -1;
}

bool StringToInt(const std::string& text, int* value) {
    *value = 0;
    if (text.empty()) return false;
    // Unsigned arithmetic: overflow wraps in 32-bit two's complement, as data files expect.
    uint32_t result = 0;
    uint32_t base = 10;
    size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) i = 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = uint32_t(c - '0');
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = uint32_t(c - 'A' + 10);
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = uint32_t(c - 'a' + 10);
        } else if ((c == 'x' || c == 'X') && i == 1 && result == 0) {
            base = 16;
            continue;
        } else {
            return false;
        }
        result = result * base + digit;
    }
    if (negative) result = 0u - result;
    *value = static_cast<int>(result);
    return true;
}

bool StringToDouble(const std::string& text, double* value) {
    *value = 0;
    if (text.empty()) return false;
    size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) i = 1;
    double result = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            ++i;
            break;
        }
        if (c < '0' || c > '9') return false;
        result = result * 10 + (c - '0');
    }
    double weight = 0.1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        result += (c - '0') * weight;
        weight /= 10;
    }
    *value = negative ? -result : result;
    return true;
}

std::string CommaSeparate(int value) {
    if (value < 0) return std::string();
    const std::string digits = std::to_string(value);
    std::string result;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) result += ',';
        result += digits[i];
    }
    return result;
}

std::string FormatToString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = VFormatToString(format, args);
    va_end(args);
    return result;
}

std::string VFormatToString(const char* format, va_list args) {
    constexpr int kFirstCapacity = 160;
    constexpr int kGrowthLimit = 1000000;
    char fixed[kFirstCapacity + 1];
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(fixed, sizeof fixed, format, copy);
    va_end(copy);
    if (length >= 0 && length <= kFirstCapacity) return std::string(fixed, size_t(length));

    int capacity = kFirstCapacity;
    std::vector<char> buffer;
    while ((length < 0 || length > capacity) && capacity < kGrowthLimit) {
        capacity *= 2;
        // The formatter already said how long the text is: skip the attempts that cannot fit it.
        if (length > capacity && capacity < kGrowthLimit) continue;
        buffer.resize(size_t(capacity) + 1);
        va_copy(copy, args);
        length = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
    }
    if (length < 0) return std::string();
    // Past the growth limit the text is cut at the largest capacity reached.
    if (length > capacity) length = capacity;
    return std::string(buffer.data(), size_t(length));
}

std::string DecodeXmlEntities(const std::string& text) { return DecodeEntities(text); }

WString DecodeXmlEntities(const WString& text) { return DecodeEntities(text); }

std::string EncodeXmlEntities(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\n': result += "&cr;"; break;
        case '"': result += "&quot;"; break;
        case '&': result += "&amp;"; break;
        case '\'': result += "&apos;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case ' ':
            // A run of spaces keeps its length through readers that collapse white space.
            if (i > 0 && text[i - 1] == ' ') result += "&nbsp;";
            else result += ' ';
            break;
        default: result += c; break;
        }
    }
    return result;
}

std::string GetFileName(const std::string& path, bool noExtension) {
    const size_t separator = LastSeparator(path);
    const size_t start = separator == std::string::npos ? 0 : separator + 1;
    if (noExtension) {
        const size_t dot = path.rfind('.');
        if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
            return path.substr(start, dot - start);
    }
    return path.substr(start);
}

std::string GetFileDir(const std::string& path, bool withSlash) {
    const size_t separator = LastSeparator(path);
    if (separator == std::string::npos) return std::string();
    return path.substr(0, withSlash ? separator + 1 : separator);
}

std::string RemoveTrailingSlash(const std::string& path) {
    if (!path.empty() && IsSeparator(path.back())) return path.substr(0, path.size() - 1);
    return path;
}

std::string AddTrailingSlash(const std::string& path, bool backSlash) {
    if (path.empty() || IsSeparator(path.back())) return path;
    return path + (backSlash ? '\\' : '/');
}

std::string GetPathFrom(const std::string& relativePath, const std::string& baseDir) {
    if (HasDrivePrefix(relativePath)) return relativePath;

    char separator = '/';
    if (relativePath.find('\\') != std::string::npos || baseDir.find('\\') != std::string::npos)
        separator = '\\';

    std::string drive;
    std::string base = baseDir;
    if (HasDrivePrefix(base)) {
        drive = base.substr(0, 2);
        base.erase(0, 2);
    }
    if (!base.empty() && !IsSeparator(base.back())) base += separator;

    std::string rest = relativePath;
    while (!base.empty()) {
        const size_t cut = rest.find_first_of("\\/");
        if (cut == std::string::npos) break;
        const std::string component = rest.substr(0, cut);
        rest.erase(0, cut + 1);

        if (component == "..") {
            // base ends in a separator; its last component lies before that.
            const size_t previous = base.find_last_of("\\/", base.size() - 2);
            const size_t lastStart = previous == std::string::npos ? 0 : previous + 1;
            const std::string last = base.substr(lastStart, base.size() - 1 - lastStart);
            if (last == "..") base += std::string("..") + separator;
            else if (!last.empty()) base.erase(lastStart); // a root ("/") has nothing above it
        } else if (component.empty()) {
            base = std::string(1, separator);
            break;
        } else if (component != ".") {
            base += component + separator;
            break;
        }
    }

    std::string result = drive + base + rest;
    const char other = separator == '\\' ? '/' : '\\';
    for (char& c : result)
        if (c == other) c = separator;
    return result;
}

void MakeDirectories(const std::string& path) {
    // Saves make their folder each time: one that stands needs no look-up of each folder on its way.
    if (Platform::IsDirectory(path)) return;
    for (size_t i = 0; i < path.size(); ++i) {
        if (!IsSeparator(path[i])) continue;
        const std::string prefix = path.substr(0, i);
        // A drive prefix names no folder here; creating "C:" would litter the disk.
        if (prefix.empty() || (prefix.size() == 2 && prefix[1] == ':')) continue;
        Platform::MakeDirectory(prefix); // an existing folder is fine
    }
    Platform::MakeDirectory(path);
}

namespace {

// True when the last component of the path is itself a symbolic link.
bool IsSymbolicLink(const std::string& path) {
    const std::string trimmed = RemoveTrailingSlash(path);
    const size_t separator = LastSeparator(trimmed);
    const std::string name = separator == std::string::npos ? trimmed : trimmed.substr(separator + 1);
    if (name.empty() || name == "." || name == "..") return false;
    const std::string resolvedName = GetFileName(Platform::ResolvePath(trimmed));
    for (const Platform::DirEntry& entry : Platform::ListDirectory(trimmed))
        if (entry.name == resolvedName) return entry.isSymbolicLink;
    return false;
}

} // namespace

bool DeleteDirectoryTree(const std::string& path) {
    if (path.size() < 2) return false;
    // A link to a folder is removed as a link; what it points at is never touched.
    if (IsSymbolicLink(path)) return Platform::RemoveFile(RemoveTrailingSlash(path));
    if (!Platform::IsDirectory(path)) return false;

    const std::string folder = IsSeparator(path.back()) ? path : path + '\\';
    bool ok = true;
    for (const Platform::DirEntry& entry : Platform::ListDirectory(folder + "*.*")) {
        const std::string child = folder + entry.name;
        // Entries that are links report isDirectory false, so they are unlinked, not walked.
        if (entry.isDirectory) {
            if (!DeleteDirectoryTree(child)) ok = false;
        } else if (!Platform::RemoveFile(child)) {
            ok = false;
        }
    }
    if (!Platform::RemoveDirectory(path)) ok = false;
    return ok;
}

bool FileExists(const std::string& path) { return Platform::PathExists(path); }

std::string GetAppDataFolder() {
    std::lock_guard<std::mutex> lock(gAppDataMutex);
    return gAppDataFolder;
}

void SetAppDataFolder(const std::string& path) {
    if (!IsWindowsVistaOrLater()) return;
    std::string folder = path;
    // The folder comes from the platform in '/' form; a '\' appended to it would
    // end up in the names of files written through the C library.
    if (!folder.empty() && !IsSeparator(folder.back()))
        folder += (folder.find('/') == std::string::npos && folder.find('\\') != std::string::npos) ? '\\' : '/';
    std::lock_guard<std::mutex> lock(gAppDataMutex);
    gAppDataFolder = folder;
}

// The two version tests keep their callers' code paths: this platform behaves as
// the modern family does (per-user data folder, no 9x workarounds).
bool IsWindows9x() { return false; }

bool IsWindowsVistaOrLater() { return true; }

} // namespace Kivo
