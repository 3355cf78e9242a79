#pragma once

// The contents of the settings store (the registry stand-in) and its text
// form: keys by backslash-separated path, each with typed values by name.
// Key paths and value names compare ignoring ASCII case and keep the case
// they were first written with, as registry names do. The text form is
// described in docs/formats/settings.md.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Kivo::Platform {

// Type codes; the registry's own numbers, since demo files record them.
namespace SettingType {
inline constexpr uint32_t String = 1;
inline constexpr uint32_t Binary = 3;
inline constexpr uint32_t Number = 4; // 32 bits, little endian
} // namespace SettingType

struct SettingsValue {
    uint32_t type = SettingType::Binary;
    std::string data; // the value's bytes exactly as written

    bool operator==(const SettingsValue&) const = default;
};

class SettingsFile {
public:
    // "a\\b\\" and "\\a\\\\b" both name "a\\b": empty path elements are dropped.
    static std::string NormalizeKeyPath(const std::string& keyPath);

    const SettingsValue* Find(const std::string& keyPath, const std::string& name) const;
    void Set(const std::string& keyPath, const std::string& name, const SettingsValue& value);
    // Makes the key (and so its parents) exist without values.
    void CreateKey(const std::string& keyPath);
    // True when the key, or any key below it, exists.
    bool KeyExists(const std::string& keyPath) const;
    bool EraseValue(const std::string& keyPath, const std::string& name); // false: there was none
    bool EraseKey(const std::string& keyPath);                            // with every key below it
    bool IsEmpty() const { return mKeys.empty(); }
    void Clear() { mKeys.clear(); }

    // False, leaving contents unchanged, when text is not a whole, valid settings file.
    static bool Parse(const std::string& text, SettingsFile* contents);
    std::string Format() const;

    bool operator==(const SettingsFile&) const = default;

private:
    struct NamedValue {
        std::string name; // as first written
        SettingsValue value;
        bool operator==(const NamedValue&) const = default;
    };
    struct Key {
        std::string path; // normalized, as first written
        std::map<std::string, NamedValue> values; // by folded name
        bool operator==(const Key&) const = default;
    };
    Key& FindOrCreateKey(const std::string& keyPath);

    std::map<std::string, Key> mKeys; // by folded normalized path
};

} // namespace Kivo::Platform
