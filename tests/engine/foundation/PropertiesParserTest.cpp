#include "engine/foundation/PropertiesParser.h"

#include "engine/foundation/Buffer.h"
#include "engine/foundation/PropertyStore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Kivo {
namespace {

class RecordingStore final : public PropertyStore {
public:
    std::map<std::string, WString> strings;
    std::map<std::string, bool> booleans;
    std::map<std::string, int> integers;
    std::map<std::string, double> doubles;
    std::map<std::string, std::vector<std::string>> arrays;

    void SetString(const std::string& id, const WString& value) override { strings[id] = value; }
    void SetBoolean(const std::string& id, bool value) override { booleans[id] = value; }
    void SetInteger(const std::string& id, int value) override { integers[id] = value; }
    void SetDouble(const std::string& id, double value) override { doubles[id] = value; }
    bool InsertStringArray(const std::string& id, const std::vector<std::string>& value) override {
        return arrays.emplace(id, value).second;
    }
};

TEST(PropertiesParserTest, StoresEveryKindOfValue) {
    const std::string file =
        "<?xml version=\"1.0\"?>\n"
        "<!-- strings -->\n"
        "<Properties>\n"
        "  <String id=\"TITLE\">  Burger   \"Time\"  &amp; \xE9 </String>\n"
        "  <String id=\"TITLE\">Second</String>\n"
        "  <String>no id</String>\n"
        "  <String id=\"EMPTY\"></String>\n"
        "  <String id=\"RUNS\">first<!-- cut -->last</String>\n"
        "  <StringArray id=\"LIST\"><String>a</String><String>b c</String></StringArray>\n"
        "  <StringArray id=\"LIST\"><String>later</String></StringArray>\n"
        "  <Boolean id=\"B1\">yes</Boolean><Boolean id=\"B2\">On</Boolean><Boolean id=\"B3\">true</Boolean>\n"
        "  <Boolean id=\"B4\">off</Boolean><Boolean id=\"B5\">0</Boolean>\n"
        "  <Integer id=\"HEX\">0x10</Integer><Integer id=\"NEG\">-42</Integer>\n"
        "  <Double id=\"D\">-0.5</Double>\n"
        "</Properties>\n"
        "<Properties><Integer id=\"HEX\">7</Integer></Properties>\n";
    RecordingStore store;
    PropertiesParser parser(store);
    ASSERT_TRUE(parser.ReadPropertiesFile(file)) << parser.GetErrorText();
    EXPECT_EQ(parser.GetErrorText(), "");

    EXPECT_EQ(store.strings["TITLE"], u"Second");
    EXPECT_EQ(store.strings[""], u"no id");
    EXPECT_EQ(store.strings["EMPTY"], u"");
    EXPECT_EQ(store.strings["RUNS"], u"last");
    EXPECT_EQ(store.arrays["LIST"], (std::vector<std::string>{"a", "b c"}));
    EXPECT_EQ(store.booleans, (std::map<std::string, bool>{{"B1", true}, {"B2", true}, {"B3", true}, {"B4", false}, {"B5", false}}));
    EXPECT_EQ(store.integers, (std::map<std::string, int>{{"HEX", 7}, {"NEG", -42}}));
    EXPECT_EQ(store.doubles["D"], -0.5);
}

TEST(PropertiesParserTest, ReadsABufferOneByteACharacter) {
    RecordingStore store;
    PropertiesParser parser(store);
    const std::string file = "<Properties><String id=\"S\">  a   \"b  c\" &lt;\xE9 </String></Properties>";
    Buffer buffer;
    buffer.SetData(reinterpret_cast<const uint8_t*>(file.data()), static_cast<int>(file.size()));
    ASSERT_TRUE(parser.ReadPropertiesFile(buffer)) << parser.GetErrorText();
    EXPECT_EQ(store.strings["S"], u"a \"b  c\" <\u00E9");
}

TEST(PropertiesParserTest, DecodesTheTableAsEveryXmlFileIsDecoded) {
    // "é" in each encoding the XML files may come in, the byte-order mark first where there is one.
    auto utf16 = [&](bool big) {
        std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
        std::u16string text = u"<Properties><String id=\"S\">caf\u00E9</String></Properties>";
        for (char16_t c : text) {
            const char high = char(c >> 8), low = char(c & 0xFF);
            bytes += big ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    const std::string cases[] = {
        "<Properties><String id=\"S\">caf\xE9</String></Properties>", // no mark: a byte a character
        "\xEF\xBB\xBF<Properties><String id=\"S\">caf\xC3\xA9</String></Properties>",
        utf16(false),
        utf16(true),
    };
    for (const std::string& file : cases) {
        RecordingStore store;
        PropertiesParser parser(store);
        ASSERT_TRUE(parser.ReadPropertiesFile(file)) << parser.GetErrorText();
        EXPECT_EQ(store.strings["S"], u"caf\u00E9");
    }
}

TEST(PropertiesParserTest, ReportsTheFirstErrorWithItsLine) {
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"<Properties>\n<Boolean id=\"b\">2</Boolean>", "Invalid Boolean Value: '2' on Line 2"},
        {"<Properties>\n\n<Integer id=\"i\">1.5</Integer>", "Invalid Integer Value: '1.5' on Line 3"},
        {"<Properties><Double id=\"d\">1e3</Double>", "Invalid Double Value: '1e3' on Line 1"},
        {"<Properties><String id=\"s\">x<b>y</b></String>", "Unexpected Section: 'b' on Line 1"},
        {"<Settings/>", "Invalid Section 'Settings' on Line 1"},
        {"<Properties><Float id=\"f\">1</Float>", "Invalid Section 'Float' on Line 1"},
        {"<Properties><StringArray><Integer>1</Integer></StringArray>", "Invalid Section 'Integer' on Line 1"},
        {"<Properties><StringArray>loose</StringArray>", "Element Not Expected 'loose' on Line 1"},
        {"<Properties>loose<String/>", "Element Not Expected 'loose' on Line 1"},
        {"stray", "Unexpected End of File on Line 1"},
        {"stray<Properties/>", "Element Not Expected 'stray' on Line 1"},
        // The XML reader's own errors come through with the line.
        {"<Properties>\n</String>", "End 'String' Doesn't Match Start 'Properties' on Line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RecordingStore store;
        PropertiesParser parser(store);
        EXPECT_FALSE(parser.ReadPropertiesFile(c.file));
        EXPECT_EQ(parser.GetErrorText(), c.error);
    }
}

TEST(PropertiesParserTest, KeepsValuesReadBeforeAnErrorAndOnlyTheFirstError) {
    RecordingStore store;
    PropertiesParser parser(store);
    EXPECT_FALSE(parser.ReadPropertiesFile("<Properties><Integer id=\"a\">1</Integer><Integer id=\"b\">x</Integer>"));
    EXPECT_FALSE(parser.ReadPropertiesFile("<Other/>"));
    EXPECT_EQ(parser.GetErrorText(), "Invalid Integer Value: 'x' on Line 1");
    EXPECT_EQ(store.integers, (std::map<std::string, int>{{"a", 1}}));
}

TEST(PropertiesParserTest, UnclosedPropertiesIsNotAnError) {
    RecordingStore store;
    PropertiesParser parser(store);
    EXPECT_TRUE(parser.ReadPropertiesFile("<Properties><Integer id=\"a\">1</Integer>"));
    EXPECT_EQ(store.integers["a"], 1);
}

} // namespace
} // namespace Kivo
