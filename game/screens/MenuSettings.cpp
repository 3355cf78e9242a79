#include "game/screens/MenuSettings.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/XMLParser.h"

namespace GameScreens {

int MenuElement::Int(const std::string& attribute) const {
    int value = 0;
    Kivo::StringToInt(Text(attribute), &value);
    return value;
}

double MenuElement::Double(const std::string& attribute) const {
    double value = 0;
    Kivo::StringToDouble(Text(attribute), &value);
    return value;
}

std::string MenuElement::Text(const std::string& attribute) const {
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? std::string() : found->second;
}

void ReadMenuSettings(const std::string& file, const std::function<void(const MenuElement&)>& visit) {
    Kivo::XMLParser parser;
    if (!parser.OpenFile(file)) return;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag) continue;
        visit(MenuElement(element.mSection, element.mValue, element.mAttributes));
    }
}

} // namespace GameScreens
