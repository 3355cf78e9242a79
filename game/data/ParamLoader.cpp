#include "game/data/ParamLoader.h"

#include "engine/foundation/Common.h"
#include "game/data/FieldRanges.h"
#include "game/data/TXML_params.h"

#include <algorithm>
#include <string_view>

#include <utility>

namespace ParamLoading {

NameTest::NameTest(Kind kind, std::string text, int first, int last)
    : mKind(kind), mText(std::move(text)), mFirst(first), mLast(last) {
    // A family whose only conversion is one plain "%d" is matched without formatting.
    if (mKind != Kind::Family) return;
    const size_t at = mText.find('%');
    if (at != std::string::npos && mText.compare(at, 2, "%d") == 0 && mText.find('%', at + 2) == std::string::npos) mSplit = at;
}

NameTest NameTest::Equals(std::string text) { return NameTest(Kind::Equals, std::move(text), 0, 0); }

NameTest NameTest::Contains(std::string text) { return NameTest(Kind::Contains, std::move(text), 0, 0); }

NameTest NameTest::Family(std::string format, int first, int last) {
    return NameTest(Kind::Family, std::move(format), first, last);
}

std::optional<int> NameTest::Match(const std::string& name) const {
    switch (mKind) {
    case Kind::Equals:
        if (name == mText) return 0;
        break;
    case Kind::Contains:
        if (name.find(mText) != std::string::npos) return 0;
        break;
    case Kind::Family:
        if (mSplit != std::string::npos) {
            // The "%d" family is read back from the name: formatting each index in turn cost
            // a formatted string per index for every element of every file.
            if (name.size() <= mText.size() - 2 || name.compare(0, mSplit, mText, 0, mSplit) != 0 ||
                name.compare(name.size() - (mText.size() - mSplit - 2), std::string::npos, mText, mSplit + 2) != 0)
                break;
            const std::string_view digits(name.data() + mSplit, name.size() - (mText.size() - 2));
            // Only the form "%d" gives: no '+', no leading zero, no "-0".
            const bool negative = digits[0] == '-';
            const std::string_view magnitude = digits.substr(negative ? 1 : 0);
            if (magnitude.empty() || magnitude.size() > 10 || (magnitude[0] == '0' && (negative || magnitude.size() > 1)) ||
                magnitude.find_first_not_of("0123456789") != std::string_view::npos)
                break;
            long long value = 0;
            for (const char c : magnitude) value = value * 10 + (c - '0');
            if (negative) value = -value;
            if (value >= mFirst && value <= mLast) return int(value);
            break;
        }
        for (int index = mFirst; index <= mLast; ++index) {
            if (name == Kivo::FormatToString(mText.c_str(), index)) return index;
        }
        break;
    }
    return std::nullopt;
}

std::string Attributes::Text(const std::string& key) const {
    const auto found = mElement.mAttributes.find(key);
    return found == mElement.mAttributes.end() ? std::string() : found->second;
}

bool Attributes::Has(const std::string& key) const { return mElement.mAttributes.count(key) != 0; }

std::vector<int> Attributes::IntRun(const char* keyFormat, int first) const {
    std::vector<int> values;
    for (int i = first;; ++i) {
        const std::string key = Kivo::FormatToString(keyFormat, i);
        if (!Has(key)) break;
        values.push_back(Int(key));
    }
    return values;
}

namespace {

// Decimal digits whose value the int cannot hold (hexadecimal wraps on purpose: colours).
bool BeyondIntRange(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    std::string digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    const std::string limit = negative ? "2147483648" : "2147483647";
    return digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
}

} // namespace

void Attributes::Malformed(const std::string& key, const char* what) const {
    if (!mProblems) return;
    const std::string where = mElement.mSection.empty() ? mElement.mValue : mElement.mSection + "/" + mElement.mValue;
    mProblems->push_back(where + ": \"" + key + "\" \"" + Text(key) + "\" " + what);
}

const std::string* Attributes::Find(const std::string& key) const {
    const auto found = mElement.mAttributes.find(key);
    return found == mElement.mAttributes.end() ? nullptr : &found->second;
}

int Attributes::Int(const std::string& key) const {
    static const std::string kAbsent;
    const std::string* const given = Find(key);
    const std::string& text = given ? *given : kAbsent;
    int value = 0;
    if (!Kivo::StringToInt(text, &value)) {
        if (given) Malformed(key, "is not a whole number");
    } else if (BeyondIntRange(text)) {
        Malformed(key, "is out of range");
    } else if (mProblems) {
        const std::string refusal =
            FieldRanges::Refusal(FieldRanges::OfAttribute(mElement.mSection, mElement.mValue, key), value);
        if (!refusal.empty()) Malformed(key, refusal.c_str());
    }
    return value;
}

double Attributes::Real(const std::string& key) const {
    static const std::string kAbsent;
    const std::string* const given = Find(key);
    double value = 0.0;
    if (!Kivo::StringToDouble(given ? *given : kAbsent, &value)) {
        if (given) Malformed(key, "is not a number");
    } else if (mProblems) {
        const std::string refusal =
            FieldRanges::Refusal(FieldRanges::OfAttribute(mElement.mSection, mElement.mValue, key), value);
        if (!refusal.empty()) Malformed(key, refusal.c_str());
    }
    return value;
}

int Attributes::Int(const char* keyFormat, int index) const { return Int(Kivo::FormatToString(keyFormat, index)); }

double Attributes::Real(const char* keyFormat, int index) const {
    return Real(Kivo::FormatToString(keyFormat, index));
}

IntPair Attributes::Pair(const std::string& xKey, const std::string& yKey) const {
    return IntPair{Int(xKey), Int(yKey)};
}

DevicePlacement Attributes::Zone() const {
    DevicePlacement zone;
    zone.x = Int("x");
    zone.y = Int("y");
    zone.priority = Int("priority");
    zone.pic_x = Int("pic_x");
    zone.pic_y = Int("pic_y");
    zone.pic_wid = Int("pic_wid");
    zone.pic_hei = Int("pic_hei");
    return zone;
}

DevicePlacement Attributes::Placement() const {
    DevicePlacement placement = Zone();
    placement.personal_male_x = Int("personal_male_x");
    placement.personal_male_y = Int("personal_male_y");
    placement.personal_FeMale_x = Int("personal_FeMale_x");
    placement.personal_FeMale_y = Int("personal_FeMale_y");
    placement.personal_Blonde_x = Int("personal_Blonde_x");
    placement.personal_Blonde_y = Int("personal_Blonde_y");
    return placement;
}

Kivo::Rect Attributes::PicRect() const { return Kivo::Rect(Int("pic_x"), Int("pic_y"), Int("pic_wid"), Int("pic_hei")); }

StaffWorkAnimParams Attributes::StaffAnimation() const {
    StaffWorkAnimParams anim;
    for (const char* look : {"Male", "FeMale", "Blonde"}) anim.dx.Append(Int(std::string(look) + "_dx"));
    for (const char* look : {"Male", "FeMale", "Blonde"}) anim.dy.Append(Int(std::string(look) + "_dy"));
    for (const char* look : {"Male", "FeMale", "Blonde"}) anim.cols.Append(Int(std::string(look) + "_cols"));
    for (const char* look : {"Male", "FeMale", "Blonde"}) anim.rows.Append(Int(std::string(look) + "_rows"));
    for (const char* look : {"Male", "FeMale", "Blonde"}) anim.cycleFrame.Append(Int(std::string(look) + "_cycle_frame"));
    return anim;
}

void ApplyToElement(const LoaderTable& table, const Kivo::XMLElement& element, TXML_params& params,
                    std::vector<std::string>* problems) {
    const Attributes attributes(element, problems);
    for (const SectionRule& section : table) {
        const std::optional<int> sectionIndex = section.section.Match(element.mSection);
        if (!sectionIndex) continue;
        for (const ElementRule& rule : section.elements) {
            const std::optional<int> elementIndex = rule.name.Match(element.mValue);
            if (elementIndex) rule.read(params, attributes, MatchIndex{*sectionIndex, *elementIndex});
        }
    }
}

bool LoadWithTable(const std::string& path, const LoaderTable& table, TXML_params& params) {
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path) || parser.HasFailed()) {
        params.loadProblems.push_back(path + ": missing or unreadable");
        return false;
    }
    Kivo::XMLElement element;
    std::vector<std::string> problems;
    while (parser.ReadElement(element)) {
        if (element.mType == Kivo::XMLElementType::StartTag) ApplyToElement(table, element, params, &problems);
    }
    for (const std::string& problem : problems) params.loadProblems.push_back(path + ": " + problem);
    if (parser.HasFailed()) {
        // A file cut or garbled half-way: what came before it is loaded, the rest is not.
        params.loadProblems.push_back(path + ":" + std::to_string(parser.GetCurrentLineNum()) + ": " + parser.GetErrorText());
        return false;
    }
    return true;
}

void AppendTable(LoaderTable& table, const LoaderTable& more) { table.insert(table.end(), more.begin(), more.end()); }

} // namespace ParamLoading
