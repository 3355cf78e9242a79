#include "game/shell/XmlItems.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/XMLParser.h"

namespace XmlItems {

void ReadStartElements(const std::string& file, const std::function<bool(Kivo::XMLElement&)>& each) {
    Kivo::XMLParser parser;
    if (!parser.OpenFile(file) || parser.HasFailed()) return;
    Kivo::XMLElement element;
    while (parser.ReadElement(element))
        if (element.mType == Kivo::XMLElementType::StartTag && !each(element)) return;
}

int IntAttribute(Kivo::XMLElement& element, const char* name) {
    int value = 0;
    Kivo::StringToInt(element.mAttributes[name], &value);
    return value;
}

double DoubleAttribute(Kivo::XMLElement& element, const char* name) {
    double value = 0;
    Kivo::StringToDouble(element.mAttributes[name], &value);
    return value;
}

} // namespace XmlItems
