#pragma once

// String, number, path and file helpers shared by the whole engine.
// Engine text is 8-bit, one byte a character; wide strings hold 16-bit units.

#include <cstdarg>
#include <string>

namespace Kivo {

using WString = std::u16string;

std::string StringToUpper(const std::string& text);
std::string StringToLower(const std::string& text);
std::string ToUpperCopy(const std::string& text);

// A byte widens to the character 0-255; a 16-bit character keeps its low 8 bits.
// No conversion goes through the C library's locale.
WString NarrowToWide(const std::string& text);
std::string WideToNarrow(const WString& text);
WString TextToWide(const std::string& text);
std::string WideToText(const WString& text);
std::string CopyString(const std::string& text);

std::string Trim(const std::string& text);
// Index of the first match comparing after tolower; -1 when none. An empty
// pattern matches at 0 unless the text is empty.
int FindIgnoreCase(const char* text, const char* pattern);

// Whole-text parsers; on false the out value is 0. Decimal with an optional
// '-', hexadecimal only after "0x"; doubles have no exponent.
bool StringToInt(const std::string& text, int* value);
bool StringToDouble(const std::string& text, double* value);
std::string CommaSeparate(int value);

std::string FormatToString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatToString(const char* format, va_list args);

std::string DecodeXmlEntities(const std::string& text);
WString DecodeXmlEntities(const WString& text);
std::string EncodeXmlEntities(const std::string& text);

// Paths accept both '\' and '/' everywhere.
std::string GetFileName(const std::string& path, bool noExtension = false);
std::string GetFileDir(const std::string& path, bool withSlash = false);
std::string RemoveTrailingSlash(const std::string& path);
std::string AddTrailingSlash(const std::string& path, bool backSlash = false);
std::string GetPathFrom(const std::string& relativePath, const std::string& baseDir);
void MakeDirectories(const std::string& path);
bool DeleteDirectoryTree(const std::string& path);
// True when exactly this file or folder exists (no wildcards).
bool FileExists(const std::string& path);

std::string GetAppDataFolder();
void SetAppDataFolder(const std::string& path);
bool IsWindows9x();
bool IsWindowsVistaOrLater();

} // namespace Kivo
