#pragma once

// The loading rules every reader of the parameter record shares, as tables.
// A loader is a list of section rules; each start element of its file is put
// to every section rule in order and, within a matching section, to every
// element rule in order. Nothing stops at a match, so one element may feed
// several fields. A rule's reader gets the element's attributes and the index
// a formatted family matched at.

#include "engine/foundation/XMLParser.h"
#include "engine/graphics/Rect.h"
#include "game/data/ParamRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TXML_params;

namespace ParamLoading {

// A test of a section path or an element name.
class NameTest {
public:
    // Exact, case-sensitive equality.
    static NameTest Equals(std::string text);
    // The text anywhere in the name.
    static NameTest Contains(std::string text);
    // Equality with the format ("%d") filled with first..last, tried in turn.
    static NameTest Family(std::string format, int first, int last);

    // The index matched (0 for the plain tests), or none.
    std::optional<int> Match(const std::string& name) const;

private:
    enum class Kind { Equals, Contains, Family };
    NameTest(Kind kind, std::string text, int first, int last);
    Kind mKind;
    std::string mText;
    int mFirst;
    int mLast;
    size_t mSplit = std::string::npos; // where a plain "%d" of a family stands
};

// One element's attributes by the record's conversion rules: an absent
// attribute reads as the empty text, 0 or 0.0; a number that does not convert
// whole reads as 0 or 0.0, and one beyond the int's range wraps. Given a list,
// each such value, and each outside its meaningful range (FieldRanges), adds a
// line naming the element and the attribute to it.
class Attributes {
public:
    explicit Attributes(const Kivo::XMLElement& element, std::vector<std::string>* problems = nullptr)
        : mElement(element), mProblems(problems) {}

    std::string Text(const std::string& key) const;
    bool Has(const std::string& key) const;
    // The values of keyFormat with first, first + 1, ... up to the first key the element lacks.
    std::vector<int> IntRun(const char* keyFormat, int first) const;
    int Int(const std::string& key) const;
    double Real(const std::string& key) const;
    // Keys formed with the index in plain decimal ("Time_%d" with 0 is Time_0).
    int Int(const char* keyFormat, int index) const;
    double Real(const char* keyFormat, int index) const;
    IntPair Pair(const std::string& xKey, const std::string& yKey) const;
    // The first seven fields of a placement (position, priority, hit rectangle).
    DevicePlacement Zone() const;
    // All thirteen fields, staff standing points included.
    DevicePlacement Placement() const;
    // A "pic_x", "pic_y", "pic_wid", "pic_hei" rectangle.
    Kivo::Rect PicRect() const;
    // A device's staff work animation: man, woman and blonde of each list.
    StaffWorkAnimParams StaffAnimation() const;

    const std::string& Name() const { return mElement.mValue; }

private:
    const std::string* Find(const std::string& key) const; // the value given, or null
    void Malformed(const std::string& key, const char* what) const;
    const Kivo::XMLElement& mElement;
    std::vector<std::string>* mProblems;
};

struct MatchIndex {
    int section = 0; // the index a section family matched at
    int element = 0; // the index an element family matched at
};

using Reader = std::function<void(TXML_params&, const Attributes&, const MatchIndex&)>;

struct ElementRule {
    NameTest name;
    Reader read;
};

struct SectionRule {
    NameTest section;
    std::vector<ElementRule> elements;
};

using LoaderTable = std::vector<SectionRule>;

// Puts one start element to the table; a malformed number adds a line to the problems, when given.
void ApplyToElement(const LoaderTable& table, const Kivo::XMLElement& element, TXML_params& params,
                    std::vector<std::string>* problems = nullptr);

// Opens the file through the file layer and walks its start elements through
// the table until the end or the first parse error. A file that cannot be
// opened, or fails at once, is left alone: false, and nothing is touched.
// Every malformed number, and a parse error half-way (then false), adds a line
// naming the file to the record's load problems.
bool LoadWithTable(const std::string& path, const LoaderTable& table, TXML_params& params);

// Appends the rules of more to table.
void AppendTable(LoaderTable& table, const LoaderTable& more);

} // namespace ParamLoading
