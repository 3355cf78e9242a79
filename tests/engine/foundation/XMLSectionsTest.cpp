#include "engine/foundation/XMLSections.h"

#include "engine/foundation/XMLParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kivo {
namespace {

struct Outcome {
    std::vector<std::string> ids; // of the sections read, in order
    std::vector<std::string> errors;
};

// Reads the sections of `text`; every section is read through its end tag,
// and the reader stops after the section whose id is `stopAt`.
Outcome Read(const std::string& text, const std::string& stopAt = "") {
    XMLParser parser;
    parser.ParseFromString(text);
    Outcome out;
    ReadXMLSections(
        parser, "Group",
        [&](const XMLElement& start) {
            const auto id = start.mAttributes.find("id");
            out.ids.push_back(id == start.mAttributes.end() ? "" : id->second);
            XMLElement element;
            while (parser.ReadElement(element))
                if (element.mType == XMLElementType::EndTag) return out.ids.back() != stopAt;
            return false;
        },
        [&](const std::string& error) { out.errors.push_back(error); });
    return out;
}

TEST(XMLSectionsTest, ReadsEverySectionInOrderUntilTheReaderStops) {
    struct Case {
        const char* text;
        const char* stopAt;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"<Group id=\"a\"></Group>\n<Group id=\"b\"><Item/></Group>", "", {"a", "b"}},
        {"<Group id=\"a\"></Group><Group id=\"b\"></Group><Group id=\"c\"></Group>", "b", {"a", "b"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        const Outcome out = Read(c.text, c.stopAt);
        EXPECT_EQ(out.ids, c.ids) << c.text;
        EXPECT_TRUE(out.errors.empty()) << c.text;
    }
}

TEST(XMLSectionsTest, AnotherTagOrTextBetweenSectionsIsTheFirstError) {
    struct Case {
        const char* text;
        std::vector<std::string> ids;
        const char* error;
    };
    const Case cases[] = {
        {"<Group id=\"a\"></Group><Other></Other><Group id=\"b\"></Group>", {"a"}, "Invalid Section 'Other'"},
        {"<Group id=\"a\"></Group>stray<Group id=\"b\"></Group>", {"a"}, "Element Not Expected 'stray'"},
    };
    for (const Case& c : cases) {
        const Outcome out = Read(c.text);
        EXPECT_EQ(out.ids, c.ids) << c.text;
        ASSERT_FALSE(out.errors.empty()) << c.text;
        EXPECT_EQ(out.errors.front(), c.error);
    }
}

TEST(XMLSectionsTest, TheParsersOwnErrorComesLast) {
    XMLParser parser;
    parser.ParseFromString("<Group id=\"a\"></Other>");
    std::vector<std::string> errors;
    ReadXMLSections(
        parser, "Group",
        [&](const XMLElement&) {
            XMLElement element;
            while (parser.ReadElement(element))
                if (element.mType == XMLElementType::EndTag) return true;
            return false;
        },
        [&](const std::string& error) { errors.push_back(error); });
    ASSERT_TRUE(parser.HasFailed());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), parser.GetErrorText());
}

TEST(XMLSectionsTest, PlaceNamesTheLineOnceOneIsRead) {
    XMLParser parser;
    EXPECT_EQ(XMLPlace(parser), "");
    parser.ParseFromString("<Group>\n\n<Item/>");
    XMLElement element;
    while (parser.ReadElement(element) && element.mValue != "Item") {
    }
    EXPECT_EQ(XMLPlace(parser), " on Line 3");
}

} // namespace
} // namespace Kivo
