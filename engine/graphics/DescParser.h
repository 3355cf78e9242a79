#pragma once

// The small command language of image-font descriptor files: one command per
// statement, a name followed by words, numbers, quoted strings and
// parenthesised lists, with named values (defines) later commands may use.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kivo {

// A parsed value: a single token or a list of values.
class DataElement {
public:
    bool mIsList = false;

    DataElement() = default;
    DataElement(const DataElement&) = default;
    DataElement& operator=(const DataElement&) = delete;
    virtual ~DataElement() = default;

    // A deep copy, owned by the caller.
    virtual DataElement* Duplicate() const = 0;
};

// A token exactly as written, quotes included.
class SingleDataElement : public DataElement {
public:
    std::string mString;

    SingleDataElement() = default;
    explicit SingleDataElement(const std::string& text) : mString(text) {}
    SingleDataElement(const SingleDataElement& other) = default;

    DataElement* Duplicate() const override { return new SingleDataElement(*this); }
};

class ListDataElement : public DataElement {
public:
    std::vector<std::unique_ptr<DataElement>> mElementVector;

    ListDataElement() { mIsList = true; }
    ListDataElement(const ListDataElement& other);

    // Drops its own children, then deep-copies the other's.
    void Assign(const ListDataElement& other);
    DataElement* Duplicate() const override { return new ListDataElement(*this); }

    size_t Size() const { return mElementVector.size(); }
    DataElement* Get(size_t index) const { return mElementVector[index].get(); }
    void Append(DataElement* element) { mElementVector.emplace_back(element); }
};

// The reader: cuts a file into commands, parses each into a list and hands it
// to the derived class's handler; keeps the define table and offers the
// conversions handlers use on their arguments.
class DescParser {
public:
    // Bit 1: ';' outside quotes ends a command. (Line-based commands are not offered.)
    static constexpr int kSepSemicolon = 1;

    int mCmdSep = kSepSemicolon;
    std::string mError;           // the last error stored by the base Error
    int mCurrentLineNum = 0;      // line on which the command being handled begins; 0 outside a read
    std::string mCurrentLine;     // raw text of the command being read and handled
    std::map<std::string, std::unique_ptr<DataElement>> mDefineMap; // upper-cased names

    DescParser() = default;
    DescParser(const DescParser&) = delete;
    DescParser& operator=(const DescParser&) = delete;
    virtual ~DescParser();

    // Always false; the base keeps the text in mError.
    virtual bool Error(const std::string& text);
    virtual DataElement* FindDefine(const std::string& name);
    // Element 0 is the command name, the rest its arguments as parsed.
    virtual bool HandleCommand(const ListDataElement& params) = 0;

    // False when the file cannot be opened (no message) or a command fails.
    bool ReadDescriptorFile(const std::string& fileName);
    bool ParseCommand(const std::string& cmdText);
    // position: shared by the nested calls; null starts at 0.
    bool ParseToList(const std::string& text, ListDataElement* list, bool expectListEnd, size_t* position);

    static bool IsImmediate(const std::string& text);
    static std::string Unquote(const std::string& text);
    static std::string DataElementToString(const DataElement* element);

    bool GetValues(const ListDataElement* source, ListDataElement* dest);
    bool DataToString(const DataElement* source, std::string* out);
    bool DataToStringVector(const DataElement* source, std::vector<std::string>* out);
    bool DataToIntVector(const DataElement* source, std::vector<int>* out);
    bool DataToDoubleVector(const DataElement* source, std::vector<double>* out);
    bool DataToList(const DataElement* source, ListDataElement* out);

    // Lists nest at most this deep, so a hostile file cannot exhaust the stack.
    static constexpr int kMaxListDepth = 64;

private:
    int mListDepth = 0;
};

} // namespace Kivo
