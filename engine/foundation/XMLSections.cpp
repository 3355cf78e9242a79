#include "engine/foundation/XMLSections.h"

#include "engine/foundation/XMLParser.h"

namespace Kivo {

std::string XMLPlace(const XMLParser& parser) {
    std::string place;
    const int line = parser.GetCurrentLineNum();
    if (line > 0) place += FormatToString(" on Line %d", line);
    const std::string fileName = parser.GetFileName();
    if (!fileName.empty()) place += " in File '" + fileName + "'";
    return place;
}

void ReadXMLSections(XMLParser& parser, const std::string& section,
                     const std::function<bool(const XMLElement&)>& readSection,
                     const std::function<void(const std::string&)>& fail) {
    if (!parser.HasFailed()) {
        XMLElement element;
        while (parser.ReadElement(element)) {
            if (element.mType == XMLElementType::StartTag) {
                if (element.mValue != section) {
                    fail("Invalid Section '" + element.mValue + "'");
                    break;
                }
                if (!readSection(element)) break;
            } else if (element.mType == XMLElementType::Text) {
                fail("Element Not Expected '" + element.mValue + "'");
                break;
            }
        }
    }
    if (parser.HasFailed()) fail(parser.GetErrorText());
}

} // namespace Kivo
