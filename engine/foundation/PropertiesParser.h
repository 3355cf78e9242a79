#pragma once

// Reads a properties file (typed named values in the engine's XML dialect,
// one byte a character) into a PropertyStore. The string table is such a file.

#include <memory>
#include <string>
#include <vector>

namespace Kivo {

class Buffer;
class PropertyStore;
class XMLParser;

class PropertiesParser {
public:
    explicit PropertiesParser(PropertyStore& store);
    virtual ~PropertiesParser();
    PropertiesParser(const PropertiesParser&) = delete;
    PropertiesParser& operator=(const PropertiesParser&) = delete;

    // True when no error occurred. Values read before an error stay in the store.
    bool ReadPropertiesFile(const Buffer& buffer);
    bool ReadPropertiesFile(const std::string& bytes);
    // The first error, with " on Line N" (and " in File '...'" for a file) appended.
    std::string GetErrorText() const { return mErrorText; }

private:
    bool DoParseProperties();
    bool ParsePropertiesElement();
    bool ParseStringArray(std::vector<std::string>& list);
    bool ParseSingleElement(std::string& value);
    void Fail(const std::string& text);

    PropertyStore& mStore;
    std::unique_ptr<XMLParser> mXMLParser; // exists while one file is read
    std::string mErrorText;
    bool mHasFailed = false;
};

} // namespace Kivo
