#pragma once

#include <map>
#include <string>

// The integer attributes of one layout file, by section, element and name.
// A missing file, element or attribute reads 0, so a screen still opens at
// its window's origin.
class SettingsLayout {
public:
    static constexpr const char* kSettingsPath = "data/properties/settings.xml";
    explicit SettingsLayout(const std::string& path = kSettingsPath);
    int Get(const std::string& section, const std::string& element, const std::string& name) const;

private:
    std::map<std::string, int> values; // "section|element|name"
};
