#include "engine/foundation/PropertiesParser.h"

#include "engine/foundation/Buffer.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/PropertyStore.h"
#include "engine/foundation/XMLParser.h"
#include "engine/foundation/XMLSections.h"

namespace Kivo {

namespace {

std::string IdOf(const XMLElement& element) {
    const auto it = element.mAttributes.find("id");
    return it == element.mAttributes.end() ? std::string() : it->second;
}

} // namespace

PropertiesParser::PropertiesParser(PropertyStore& store) : mStore(store) {}

PropertiesParser::~PropertiesParser() = default;

bool PropertiesParser::ReadPropertiesFile(const Buffer& buffer) {
    const char* bytes = reinterpret_cast<const char*>(buffer.GetDataPtr());
    return ReadPropertiesFile(bytes ? std::string(bytes, static_cast<size_t>(buffer.GetDataLen())) : std::string());
}

bool PropertiesParser::ReadPropertiesFile(const std::string& bytes) {
    mXMLParser = std::make_unique<XMLParser>();
    mXMLParser->ParseFromBytes(bytes); // decoded as every XML file of the game is
    return DoParseProperties();
}

bool PropertiesParser::DoParseProperties() {
    ReadXMLSections(
        *mXMLParser, "Properties", [this](const XMLElement&) { return ParsePropertiesElement(); },
        [this](const std::string& error) { Fail(error); });
    mXMLParser.reset();
    return !mHasFailed;
}

bool PropertiesParser::ParsePropertiesElement() {
    XMLElement element;
    for (;;) {
        if (!mXMLParser->ReadElement(element)) return false;
        if (element.mType == XMLElementType::EndTag) return true;
        if (element.mType == XMLElementType::Text) {
            Fail("Element Not Expected '" + element.mValue + "'");
            return false;
        }
        if (element.mType != XMLElementType::StartTag) continue;

        const std::string name = element.mValue;
        const std::string id = IdOf(element);
        if (name == "StringArray") {
            std::vector<std::string> list;
            if (!ParseStringArray(list)) return false;
            mStore.InsertStringArray(id, list);
            continue;
        }
        if (name != "String" && name != "Boolean" && name != "Integer" && name != "Double") {
            Fail("Invalid Section '" + name + "'");
            return false;
        }
        std::string value;
        if (!ParseSingleElement(value)) return false;
        if (name == "String") {
            mStore.SetString(id, TextToWide(value));
        } else if (name == "Boolean") {
            const std::string word = ToUpperCopy(value);
            if (word == "1" || word == "YES" || word == "ON" || word == "TRUE") {
                mStore.SetBoolean(id, true);
            } else if (word == "0" || word == "NO" || word == "OFF" || word == "FALSE") {
                mStore.SetBoolean(id, false);
            } else {
                Fail("Invalid Boolean Value: '" + value + "'");
                return false;
            }
        } else if (name == "Integer") {
            int number;
            if (!StringToInt(value, &number)) {
                Fail("Invalid Integer Value: '" + value + "'");
                return false;
            }
            mStore.SetInteger(id, number);
        } else {
            double number;
            if (!StringToDouble(value, &number)) {
                Fail("Invalid Double Value: '" + value + "'");
                return false;
            }
            mStore.SetDouble(id, number);
        }
    }
}

bool PropertiesParser::ParseStringArray(std::vector<std::string>& list) {
    list.clear();
    XMLElement element;
    for (;;) {
        if (!mXMLParser->ReadElement(element)) return false;
        if (element.mType == XMLElementType::EndTag) return true;
        if (element.mType == XMLElementType::StartTag) {
            if (element.mValue != "String") {
                Fail("Invalid Section '" + element.mValue + "'");
                return false;
            }
            std::string value;
            if (!ParseSingleElement(value)) return false;
            list.push_back(std::move(value));
        } else if (element.mType == XMLElementType::Text) {
            Fail("Element Not Expected '" + element.mValue + "'");
            return false;
        }
    }
}

bool PropertiesParser::ParseSingleElement(std::string& value) {
    value.clear();
    XMLElement element;
    for (;;) {
        if (!mXMLParser->ReadElement(element)) return false;
        switch (element.mType) {
        case XMLElementType::EndTag: return true; // the XML reader has matched it already
        case XMLElementType::Text: value = element.mValue; break; // the last text run wins
        case XMLElementType::StartTag: Fail("Unexpected Section: '" + element.mValue + "'"); return false;
        default: break;
        }
    }
}

void PropertiesParser::Fail(const std::string& text) {
    if (mHasFailed) return;
    mHasFailed = true;
    mErrorText = text;
    if (mXMLParser) mErrorText += XMLPlace(*mXMLParser);
}

} // namespace Kivo
