#pragma once

#include <functional>
#include <map>
#include <string>

namespace GameScreens {

// The attributes of one start element of a layout file, read as the screens read
// them: a missing or malformed number is 0, a missing text empty.
class MenuElement {
public:
    MenuElement(const std::string& section, const std::string& name, const std::map<std::string, std::string>& attributes)
        : section(section), name(name), attributes(attributes) {}
    int Int(const std::string& attribute) const;
    double Double(const std::string& attribute) const;
    std::string Text(const std::string& attribute) const;
    bool Is(const char* inSection, const char* element) const { return section == inSection && name == element; }

    const std::string& section;
    const std::string& name;

private:
    const std::map<std::string, std::string>& attributes;
};

// Calls visit for every start element of the file in file order; a file that
// cannot be opened visits nothing.
void ReadMenuSettings(const std::string& file, const std::function<void(const MenuElement&)>& visit);

inline constexpr const char* kSettingsFile = "data/properties/settings.xml";

} // namespace GameScreens
