#include "game/ui/SettingsLayout.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/XMLParser.h"

#include <algorithm>

SettingsLayout::SettingsLayout(const std::string& path, std::initializer_list<std::string_view> sections) {
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path) || parser.HasFailed()) return;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag) continue;
        if (sections.size() != 0 && std::find(sections.begin(), sections.end(), element.mSection) == sections.end()) continue;
        Element entry{element.mValue, {}};
        for (const auto& [name, text] : element.mAttributes) {
            int value = 0;
            if (!Kivo::StringToInt(text, &value)) continue;
            values[element.mSection + "|" + element.mValue + "|" + name] = value;
            entry.second[name] = value;
        }
        ordered.emplace_back(element.mSection, std::move(entry));
    }
}

int SettingsLayout::Get(const std::string& section, const std::string& element, const std::string& name) const {
    auto found = values.find(section + "|" + element + "|" + name);
    return found == values.end() ? 0 : found->second;
}

std::vector<SettingsLayout::Element> SettingsLayout::ElementsIn(const std::string& section) const {
    std::vector<Element> found;
    for (const auto& [where, element] : ordered)
        if (where == section) found.push_back(element);
    return found;
}
