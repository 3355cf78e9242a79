#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The integer attributes of one layout file, by section, element and name.
// A missing file, element or attribute reads 0, so a screen still opens at
// its window's origin.
class SettingsLayout {
public:
    static constexpr const char* kSettingsPath = "data/properties/settings.xml";
    // With sections named, only their elements are kept (each section exactly, not its
    // subsections) and the others read 0: for a screen that wants a few values of a big
    // file and is built often.
    explicit SettingsLayout(const std::string& path = kSettingsPath, std::initializer_list<std::string_view> sections = {});
    int Get(const std::string& section, const std::string& element, const std::string& name) const;

    // The elements of a section in file order, with their integer attributes.
    using Element = std::pair<std::string, std::map<std::string, int>>;
    std::vector<Element> ElementsIn(const std::string& section) const;

private:
    std::map<std::string, int> values; // "section|element|name"
    std::vector<std::pair<std::string, Element>> ordered; // section, element
};
