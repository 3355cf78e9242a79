#include "engine/platform/SettingsFile.h"

#include <cstdio>

namespace Kivo::Platform {

namespace {

constexpr const char* kHeader = "kivo-settings 1";

std::string Fold(const std::string& text) {
    std::string folded = text;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool IsBelow(const std::string& foldedPath, const std::string& foldedParent) {
    return foldedPath.size() > foldedParent.size() &&
           foldedPath.compare(0, foldedParent.size(), foldedParent) == 0 &&
           foldedPath[foldedParent.size()] == '\\';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr char kHexDigits[] = "0123456789abcdef";

// Printable ASCII stays as it is, except the quote and the backslash; every
// other byte becomes \xHH, so the file stays plain ASCII and any byte survives.
void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        }
    }
    out += '"';
}

void AppendHex(std::string& out, const std::string& bytes) {
    for (unsigned char c : bytes) {
        out += kHexDigits[c >> 4];
        out += kHexDigits[c & 15];
    }
}

// Reads the parts of one line from left to right.
class LineReader {
public:
    explicit LineReader(const std::string& line) : mLine(line) {}

    void SkipBlanks() {
        while (mPos < mLine.size() && (mLine[mPos] == ' ' || mLine[mPos] == '\t')) ++mPos;
    }
    bool AtEnd() {
        SkipBlanks();
        return mPos == mLine.size();
    }
    bool Word(std::string* word) {
        SkipBlanks();
        const size_t start = mPos;
        while (mPos < mLine.size() && mLine[mPos] != ' ' && mLine[mPos] != '\t') ++mPos;
        *word = mLine.substr(start, mPos - start);
        return !word->empty();
    }
    bool Quoted(std::string* text) {
        SkipBlanks();
        if (mPos >= mLine.size() || mLine[mPos] != '"') return false;
        ++mPos;
        text->clear();
        while (mPos < mLine.size()) {
            const char c = mLine[mPos++];
            if (c == '"') return true;
            if (c != '\\') {
                *text += c;
                continue;
            }
            if (mPos >= mLine.size()) return false;
            const char escaped = mLine[mPos++];
            if (escaped == '"' || escaped == '\\') {
                *text += escaped;
            } else if (escaped == 'x' && mPos + 2 <= mLine.size() && HexDigit(mLine[mPos]) >= 0 &&
                       HexDigit(mLine[mPos + 1]) >= 0) {
                *text += static_cast<char>(HexDigit(mLine[mPos]) * 16 + HexDigit(mLine[mPos + 1]));
                mPos += 2;
            } else {
                return false;
            }
        }
        return false; // no closing quote
    }

private:
    const std::string& mLine;
    size_t mPos = 0;
};

bool ParseHex(const std::string& text, std::string* bytes) {
    if (text.size() % 2 != 0) return false;
    bytes->clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        *bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

// Decimal, from -2^31 to 2^32 - 1: a number is 32 bits, read signed or unsigned.
bool ParseNumber(const std::string& text, uint32_t* value) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    if (i == text.size() || text.size() - i > 10) return false;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    if (negative ? magnitude > 2147483648LL : magnitude > 4294967295LL) return false;
    *value = static_cast<uint32_t>(negative ? -magnitude : magnitude);
    return true;
}

std::string NumberBytes(uint32_t number) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return bytes;
}

uint32_t BytesNumber(const std::string& bytes) {
    uint32_t number = 0;
    for (int i = 0; i < 4; ++i) number |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return number;
}

bool ParseValue(LineReader& reader, SettingsValue* value) {
    std::string kind, word;
    if (!reader.Word(&kind)) return false;
    if (kind == "string") {
        value->type = SettingType::String;
        return reader.Quoted(&value->data) && reader.AtEnd();
    }
    if (kind == "number") {
        uint32_t number;
        if (!reader.Word(&word) || !ParseNumber(word, &number) || !reader.AtEnd()) return false;
        value->type = SettingType::Number;
        value->data = NumberBytes(number);
        return true;
    }
    if (kind == "binary") {
        value->type = SettingType::Binary;
    } else if (kind == "type") {
        if (!reader.Word(&word) || word[0] == '-' || !ParseNumber(word, &value->type)) return false;
    } else {
        return false;
    }
    if (reader.AtEnd()) {
        value->data.clear();
        return true;
    }
    return reader.Word(&word) && ParseHex(word, &value->data) && reader.AtEnd();
}

} // namespace

std::string SettingsFile::NormalizeKeyPath(const std::string& keyPath) {
    std::string normalized;
    size_t start = 0;
    while (start <= keyPath.size()) {
        size_t end = keyPath.find('\\', start);
        if (end == std::string::npos) end = keyPath.size();
        if (end > start) {
            if (!normalized.empty()) normalized += '\\';
            normalized.append(keyPath, start, end - start);
        }
        start = end + 1;
    }
    return normalized;
}

SettingsFile::Key& SettingsFile::FindOrCreateKey(const std::string& keyPath) {
    const std::string path = NormalizeKeyPath(keyPath);
    Key& key = mKeys[Fold(path)];
    if (key.path.empty()) key.path = path;
    return key;
}

const SettingsValue* SettingsFile::Find(const std::string& keyPath, const std::string& name) const {
    const auto key = mKeys.find(Fold(NormalizeKeyPath(keyPath)));
    if (key == mKeys.end()) return nullptr;
    const auto value = key->second.values.find(Fold(name));
    return value == key->second.values.end() ? nullptr : &value->second.value;
}

void SettingsFile::Set(const std::string& keyPath, const std::string& name, const SettingsValue& value) {
    NamedValue& entry = FindOrCreateKey(keyPath).values[Fold(name)];
    if (entry.name.empty()) entry.name = name;
    entry.value = value;
}

void SettingsFile::CreateKey(const std::string& keyPath) { FindOrCreateKey(keyPath); }

bool SettingsFile::KeyExists(const std::string& keyPath) const {
    const std::string folded = Fold(NormalizeKeyPath(keyPath));
    if (folded.empty()) return true; // the root is always there
    for (auto it = mKeys.lower_bound(folded); it != mKeys.end(); ++it) {
        if (it->first == folded || IsBelow(it->first, folded)) return true;
        if (it->first.compare(0, folded.size(), folded) != 0) break;
    }
    return false;
}

bool SettingsFile::EraseValue(const std::string& keyPath, const std::string& name) {
    const auto key = mKeys.find(Fold(NormalizeKeyPath(keyPath)));
    return key != mKeys.end() && key->second.values.erase(Fold(name)) > 0;
}

bool SettingsFile::EraseKey(const std::string& keyPath) {
    const std::string folded = Fold(NormalizeKeyPath(keyPath));
    if (folded.empty()) return false; // the root itself cannot go
    bool erased = false;
    for (auto it = mKeys.lower_bound(folded); it != mKeys.end();) {
        if (it->first == folded || IsBelow(it->first, folded)) {
            it = mKeys.erase(it);
            erased = true;
        } else if (it->first.compare(0, folded.size(), folded) == 0) {
            ++it; // a sibling such as "a b" sorts between "a" and "a\b"
        } else {
            break;
        }
    }
    return erased;
}

bool SettingsFile::Parse(const std::string& text, SettingsFile* contents) {
    SettingsFile parsed;
    Key* key = nullptr;
    bool sawHeader = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        LineReader reader(line);
        if (reader.AtEnd()) continue;
        if (!sawHeader) {
            if (line != kHeader) return false;
            sawHeader = true;
            continue;
        }
        const char lead = line[line.find_first_not_of(" \t")];
        if (lead == '#') continue;
        if (lead == '"') {
            std::string name;
            SettingsValue value;
            if (!key || !reader.Quoted(&name) || !ParseValue(reader, &value)) return false;
            NamedValue& entry = key->values[Fold(name)];
            entry.name = name;
            entry.value = value;
            continue;
        }
        std::string first;
        std::string path;
        if (!reader.Word(&first) || first != "key" || !reader.Quoted(&path) || !reader.AtEnd()) return false;
        key = &parsed.FindOrCreateKey(path);
    }
    if (!sawHeader) return false;
    *contents = std::move(parsed);
    return true;
}

std::string SettingsFile::Format() const {
    std::string out = kHeader;
    out += "\n";
    for (const auto& [folded, key] : mKeys) {
        out += "key ";
        AppendQuoted(out, key.path);
        out += '\n';
        for (const auto& [foldedName, entry] : key.values) {
            out += "  ";
            AppendQuoted(out, entry.name);
            const SettingsValue& value = entry.value;
            if (value.type == SettingType::String) {
                out += " string ";
                AppendQuoted(out, value.data);
            } else if (value.type == SettingType::Number && value.data.size() == 4) {
                out += " number " + std::to_string(static_cast<int32_t>(BytesNumber(value.data)));
            } else {
                if (value.type == SettingType::Binary) out += " binary";
                else out += " type " + std::to_string(value.type);
                if (!value.data.empty()) {
                    out += ' ';
                    AppendHex(out, value.data);
                }
            }
            out += '\n';
        }
    }
    return out;
}

} // namespace Kivo::Platform
