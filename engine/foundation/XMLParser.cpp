#include "engine/foundation/XMLParser.h"

#include "engine/foundation/PakInterface.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace Kivo {

namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr size_t kEmptyFileBlockSize = 256;

// The C library's isspace in the default locale, without asking the locale.
inline bool IsSpaceByte(unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline char LowByte(char16_t c) { return static_cast<char>(c & 0xFF); }

// Attribute names and values keep the low 8 bits of each character.
std::string ToText(const WString& text) {
    std::string result(text.size(), '\0');
    std::transform(text.begin(), text.end(), result.begin(), LowByte);
    return result;
}

// Bytes that end a run taken whole: in a tag outside quotes what the character
// loop treats apart (white space, controls, quotes, brackets, and '/' and '='
// which end a tag name or an attribute), inside quotes only the closing quote,
// in text white space, controls, quotes and brackets; line breaks always, so
// lines are counted; bytes from 0x80 on where they start a multi-byte character
// (UTF-8), to be decoded one at a time. Where each byte is a character of its
// own (no byte-order mark) those read as themselves, and the run goes on.
enum class RunKind { Tag, Quoted, Text };
struct StopTable {
    bool stop[256];
    constexpr StopTable(RunKind kind, bool highBytesStop) : stop() {
        for (int c = 0; c < 256; ++c) {
            const bool text = c < 33 || c == '"' || c == '<' || c == '>';
            const bool special = kind == RunKind::Tag ? text || c == '/' || c == '=' : kind == RunKind::Text && text;
            stop[c] = (c >= 0x80 && highBytesStop) || c == '\n' || c == '\r' || c == '"' || special;
        }
    }
};
struct StopTables {
    StopTable plain, quoted, text;
};
constexpr StopTables kDecodedStops{{RunKind::Tag, true}, {RunKind::Quoted, true}, {RunKind::Text, true}};
constexpr StopTables kByteStops{{RunKind::Tag, false}, {RunKind::Quoted, false}, {RunKind::Text, false}};
constexpr const StopTable& kPlainStop = kDecodedStops.plain;

// The white space a run of which reads as one: in every 8-bit reader CR LF is
// one LF, and a lone CR white space itself.
inline bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A tag name whose end tag "</name>" reads back as that name: plain tag bytes only.
bool ReadsBackAsItself(const std::string& name) {
    for (const char c : name)
        if (kPlainStop.stop[static_cast<unsigned char>(c)]) return false;
    return true;
}

} // namespace

XMLParser::XMLParser() = default;

XMLParser::~XMLParser() { CloseInput(); }

void XMLParser::CloseInput() {
    if (mFile) PakFileClose(mFile);
    mFile = nullptr;
    mBlock.clear();
    mBlock.shrink_to_fit();
    mBlockPos = mBlockLen = 0;
    mPushBack.clear();
    mPendingEnd = false;
    mStringInput.clear();
    mStringPos = 0;
    mBytesInput = false;
    mReplay.reset();
    mReplayPos = 0;
}

void XMLParser::Init() {
    mSection.clear();
    mDepth = 0;
    mLineNum = 1;
    mHasFailed = false;
    mErrorText.clear();
    mAtStart = true;
    mBigEndian = false;
}

void XMLParser::Fail(const std::string& text) {
    mHasFailed = true;
    mErrorText = text;
}

void XMLParser::AddAttribute(XMLElement& element, std::string name, std::string value) {
    element.mAttributes.insert_or_assign(std::move(name), std::move(value));
}

// One delivery of ReadElement: what it returned and left in the element and the parser.
struct XMLParser::Recording {
    struct Step {
        bool delivered = false;
        XMLElementType type = XMLElementType::None;
        std::string section, value, instruction;
        std::map<std::string, std::string> attributes;
        int line = 0;
    };
    int startLine = 0;
    std::vector<Step> steps; // the last one delivered nothing: the end of the file
    size_t bytes = 0;        // about what it holds
};

namespace {

// Data files read whole without an error, by name and stamp: the game reads the same
// settings and tables for every level it starts, and each parse of them costs more than
// delivering what it gave. A stamp only exists for a file that has not changed lately,
// and any change gives it another, so a changed file is read again.
class DocumentCache {
public:
    std::shared_ptr<const void> Find(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = entries.find(key);
        return it == entries.end() ? nullptr : it->second.recording;
    }
    void Store(const std::string& key, std::shared_ptr<const void> recording, size_t bytes) {
        if (bytes > kMaxBytes / 4) return;
        std::lock_guard<std::mutex> lock(mutex);
        if (total + bytes > kMaxBytes) {
            entries.clear();
            total = 0;
        }
        Entry& entry = entries[key];
        total += bytes - entry.bytes;
        entry = {std::move(recording), bytes};
    }

private:
    static constexpr size_t kMaxBytes = 32 * 1024 * 1024;
    struct Entry {
        std::shared_ptr<const void> recording;
        size_t bytes = 0;
    };
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
    size_t total = 0;
};

DocumentCache& Documents() {
    static DocumentCache cache;
    return cache;
}

} // namespace

bool XMLParser::OpenFile(const std::string& fileName) {
    if (!OpenLive(fileName)) return false;
    std::string stamp;
    if (!PakFileStamp(mFile, &stamp)) return true;
    const std::string key = fileName + '\n' + stamp;
    auto recording = std::static_pointer_cast<const Recording>(Documents().Find(key));
    if (!recording) {
        recording = RecordAll();
        // A damaged file is read as it comes, each time: what the parser does after an error is its own.
        if (!recording) return OpenLive(fileName);
        Documents().Store(key, recording, recording->bytes);
    }
    CloseInput();
    mFileName = fileName;
    Init();
    mLineNum = recording->startLine;
    mReplay = std::move(recording);
    return true;
}

bool XMLParser::OpenLive(const std::string& fileName) {
    CloseInput();
    mFile = PakFileOpen(fileName, "r");
    if (!mFile) {
        mLineNum = 0;
        Fail("Unable to open file " + fileName);
        return false;
    }
    // The whole file in one block where its size is known: then no run or tag
    // is ever cut at a block's end.
    long size = -1;
    if (PakFileSeek(mFile, 0, 2) == 0) size = PakFileTell(mFile);
    PakFileSeek(mFile, 0, 0);
    // A file that says it is empty (most often it is) gets a small block: a full one
    // would be cleared for nothing.
    mBlock.resize(size > 0 ? static_cast<size_t>(size) : size == 0 ? kEmptyFileBlockSize : kBlockSize);
    FillBlock();
    ChooseReader();
    mFileName = fileName;
    Init();
    return true;
}

std::shared_ptr<const XMLParser::Recording> XMLParser::RecordAll() {
    auto recording = std::make_shared<Recording>();
    recording->startLine = mLineNum;
    XMLElement element;
    for (;;) {
        const bool delivered = ReadElementLive(element);
        if (mHasFailed) return nullptr;
        Recording::Step& step = recording->steps.emplace_back();
        step.delivered = delivered;
        step.type = element.mType;
        step.section = element.mSection;
        step.value = element.mValue;
        step.instruction = element.mInstruction;
        step.attributes = element.mAttributes;
        step.line = mLineNum;
        recording->bytes += sizeof(step) + step.section.size() + step.value.size() + step.instruction.size();
        for (const auto& [name, value] : step.attributes) recording->bytes += 64 + name.size() + value.size();
        if (!delivered) return recording;
    }
}

void XMLParser::ChooseReader() {
    // A block holds at least the first three bytes of any file that has them.
    const uint8_t* b = mBlock.data();
    mReader = Reader::SingleByte;
    if (mBlockLen >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)))
        mReader = Reader::Utf16;
    else if (mBlockLen >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        mReader = Reader::Utf8;
}

void XMLParser::ParseFromBytes(const std::string& bytes) {
    CloseInput();
    mFileName.clear();
    mBlock.assign(bytes.begin(), bytes.end());
    mBlockLen = mBlock.size();
    mBytesInput = true;
    ChooseReader();
    Init();
}

bool XMLParser::FillBlock() {
    if (!mFile) return false;
    mBlockPos = 0;
    mBlockLen = 0;
    // Short reads are retried so a block is only ever short at the end of the file.
    while (mBlockLen < mBlock.size()) {
        const size_t got = PakFileRead(mBlock.data() + mBlockLen, 1, static_cast<int>(mBlock.size() - mBlockLen), mFile);
        if (got == 0) break;
        mBlockLen += got;
    }
    return mBlockLen > 0;
}

void XMLParser::ParseFromString(const WString& text) {
    CloseInput();
    mFileName.clear();
    Init();
    mStringInput = text;
}

void XMLParser::ParseFromString(const std::string& text) { ParseFromString(TextToWide(text)); }

void XMLParser::PushBack(const std::string& text) {
    for (auto it = text.rbegin(); it != text.rend(); ++it) mPushBack.push_back(static_cast<unsigned char>(*it));
}

XMLParser::CharStatus XMLParser::NextCharSlow(char16_t& c) {
    if (!mPushBack.empty()) {
        c = mPushBack.back();
        mPushBack.pop_back();
        return CharStatus::Ok;
    }
    if (mStringPos < mStringInput.size()) {
        c = mStringInput[mStringPos++];
        return CharStatus::Ok;
    }
    if (!mFile && !mBytesInput) return CharStatus::End;
    return ReadFileChar(c);
}

XMLParser::CharStatus XMLParser::ReadFileChar(char16_t& c) {
    switch (mReader) {
    case Reader::SingleByte: {
        const int b = NextTextByte();
        if (b < 0) return CharStatus::End;
        c = static_cast<char16_t>(b);
        return CharStatus::Ok;
    }
    case Reader::Utf8: return ReadUtf8(c);
    case Reader::Utf16: return ReadUtf16(c);
    }
    return CharStatus::End;
}

// Files opened in text mode on Windows, and archive records, never showed a CR
// before an LF to the reader; a CRLF file reads the same here.
int XMLParser::NextTextByte() {
    const int b = NextByte();
    if (b != '\r') return b;
    const int next = NextByte();
    if (next == '\n') return next;
    if (next >= 0) --mBlockPos; // a byte was just taken from the block, so it is there to step back over
    return b;
}

XMLParser::CharStatus XMLParser::ReadUtf8(char16_t& c) {
    for (;;) {
        const int lead = NextTextByte();
        if (lead < 0) return CharStatus::End;
        if (lead < 0x80) {
            c = static_cast<char16_t>(lead);
            return CharStatus::Ok;
        }
        if ((lead & 0xC0) != 0xC0) return CharStatus::Error; // a continuation byte as lead
        int length;
        if ((lead & 0xE0) == 0xC0) length = 2;
        else if ((lead & 0xF0) == 0xE0) length = 3;
        else if ((lead & 0xF8) == 0xF0) length = 4;
        else if ((lead & 0xFC) == 0xF8) length = 5;
        else return CharStatus::Error;
        uint32_t value = static_cast<uint32_t>(lead) & (0x7Fu >> length);
        int second = 0;
        for (int i = 1; i < length; ++i) {
            const int next = NextByte();
            if (next < 0 || (next & 0xC0) != 0x80) return CharStatus::Error;
            if (i == 1) second = next;
            value = (value << 6) | static_cast<uint32_t>(next & 0x3F);
        }
        bool overlong = false;
        switch (length) {
        case 2: overlong = (lead & 0x3E) == 0; break;
        case 3: overlong = (lead & 0x1F) == 0 && (second & 0x20) == 0; break;
        case 4: overlong = (lead & 0x0F) == 0 && (second & 0x30) == 0; break;
        case 5: overlong = (lead & 0x07) == 0 && (second & 0x38) == 0; break;
        }
        if (overlong) return CharStatus::Error;
        if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF) return CharStatus::Error;
        c = static_cast<char16_t>(value & 0xFFFF);
        // Only the first U+FEFF of the input is skipped, wherever it stands.
        if (mAtStart && c == 0xFEFF) {
            mAtStart = false;
            continue;
        }
        return CharStatus::Ok;
    }
}

XMLParser::CharStatus XMLParser::ReadUtf16(char16_t& c) {
    auto readUnit = [this](char16_t& unit) {
        const int first = NextByte();
        if (first < 0) return false;
        const int second = NextByte();
        if (second < 0) return false; // an odd final byte ends the input
        unit = static_cast<char16_t>(mBigEndian ? (first << 8 | second) : (second << 8 | first));
        return true;
    };
    char16_t unit;
    if (!readUnit(unit)) return CharStatus::End;
    if (mAtStart) {
        mAtStart = false;
        if (unit == 0xFEFF || unit == 0xFFFE) {
            mBigEndian = unit == 0xFFFE;
            if (!readUnit(unit)) return CharStatus::End;
        }
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        char16_t low;
        if (!readUnit(low) || low < 0xDC00 || low > 0xDFFF) return CharStatus::Error;
        // The engine's characters are 16 bits: the code point keeps its low 16 bits.
        const uint32_t codePoint = 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
        c = static_cast<char16_t>(codePoint & 0xFFFF);
        return CharStatus::Ok;
    }
    c = unit;
    return CharStatus::Ok;
}

void XMLParser::PendingText::StoreTo(std::string& out) const {
    if (!isWide) {
        if (narrow.find('&') == std::string::npos) {
            out = narrow;
            return;
        }
        // Every character is below 0x100 here, so the wide text is the bytes widened.
        WString widened(narrow.size(), u'\0');
        std::transform(narrow.begin(), narrow.end(), widened.begin(),
                       [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
        out = ToText(DecodeXmlEntities(widened));
        return;
    }
    out = wide.find(u'&') == WString::npos ? ToText(wide) : ToText(DecodeXmlEntities(wide));
}

void XMLParser::StorePendingAttribute(XMLElement& element) {
    if (mSpareAttributes.empty()) {
        std::string name, value;
        mAttrName.StoreTo(name);
        mAttrValue.StoreTo(value);
        AddAttribute(element, std::move(name), std::move(value));
        return;
    }
    auto node = std::move(mSpareAttributes.back());
    mSpareAttributes.pop_back();
    mAttrName.StoreTo(node.key());
    mAttrValue.StoreTo(node.mapped());
    auto inserted = element.mAttributes.insert(std::move(node));
    // Last value wins for a repeated name, as AddAttribute does.
    if (!inserted.inserted) {
        inserted.position->second.swap(inserted.node.mapped());
        mSpareAttributes.push_back(std::move(inserted.node));
    }
}

void XMLParser::ClearAttributes(XMLElement& element) {
    auto& attributes = element.mAttributes;
    while (!attributes.empty()) mSpareAttributes.push_back(attributes.extract(attributes.begin()));
}

void XMLParser::SkipBlanks() {
    if (!BlockReadable()) return;
    for (; mBlockPos < mBlockLen && IsBlank(mBlock[mBlockPos]); ++mBlockPos)
        if (mBlock[mBlockPos] == '\n') ++mLineNum;
}

template <class String>
bool XMLParser::TakeRun(String& out, const bool (&stop)[256]) {
    if (!BlockReadable()) return false;
    const uint8_t* first = mBlock.data() + mBlockPos;
    const uint8_t* end = mBlock.data() + mBlockLen;
    const uint8_t* last = first;
    while (last != end && !stop[*last]) ++last;
    if (last == first) return false;
    out.append(first, last);
    mBlockPos += size_t(last - first);
    return true;
}

// The plain shape: a start tag  name( attribute="value")*[ ][/]>  with white
// space before each attribute, or an end tag  /name> ; names of plain tag bytes,
// the name not "!--" (a comment) nor beginning with '?' (an instruction), values
// without line breaks, nor bytes from 0x80 on where those are decoded (UTF-8).
// The character loop reads such a
// tag to exactly this; it is checked whole before anything is kept.
XMLParser::TagResult XMLParser::TakePlainTag(XMLElement& element) {
    if (!BlockReadable()) return TagResult::NotTaken;
    const StopTables& stops = mReader == Reader::SingleByte ? kByteStops : kDecodedStops;
    const uint8_t* const begin = mBlock.data() + mBlockPos;
    const uint8_t* const end = mBlock.data() + mBlockLen;
    const uint8_t* p = begin;
    const bool endTag = p != end && *p == '/';
    if (endTag) ++p;
    const uint8_t* const name = p;
    while (p != end && !stops.plain.stop[*p]) ++p;
    const uint8_t* const nameEnd = p;
    if (name == nameEnd || *name == '?' || p == end) return TagResult::NotTaken;
    std::string& value = element.mValue;
    if (endTag) {
        if (*p != '>') return TagResult::NotTaken;
        value.assign(name, nameEnd);
        element.mType = XMLElementType::EndTag;
        mBlockPos += size_t(p + 1 - begin);
        return CloseElement(value) ? TagResult::Done : TagResult::Failed;
    }
    if (nameEnd - name == 3 && name[0] == '!' && name[1] == '-' && name[2] == '-') return TagResult::NotTaken;

    mAttributeSpans.clear();
    int lines = 0;
    bool selfClosing = false;
    for (;;) {
        const uint8_t* const blank = p;
        for (; p != end && IsBlank(*p); ++p)
            if (*p == '\n') ++lines;
        if (p == end) return TagResult::NotTaken;
        if (*p == '>') break;
        if (*p == '/') {
            if (p + 1 == end || p[1] != '>') return TagResult::NotTaken;
            selfClosing = true;
            ++p;
            break;
        }
        if (p == blank) return TagResult::NotTaken; // glued to the value before: read otherwise
        AttributeSpan span;
        span.name = p;
        while (p != end && !stops.plain.stop[*p]) ++p;
        span.nameEnd = p;
        if (span.name == span.nameEnd || end - p < 2 || p[0] != '=' || p[1] != '"') return TagResult::NotTaken;
        p += 2;
        span.value = p;
        while (p != end && !stops.quoted.stop[*p]) ++p;
        if (p == end || *p != '"') return TagResult::NotTaken;
        span.valueEnd = p++;
        mAttributeSpans.push_back(span);
    }

    element.mType = XMLElementType::StartTag;
    value.assign(name, nameEnd);
    for (const AttributeSpan& span : mAttributeSpans) {
        mAttrName.clear();
        mAttrName.append(span.name, span.nameEnd);
        mAttrValue.clear();
        mAttrValue.append(span.value, span.valueEnd);
        StorePendingAttribute(element);
    }
    mLineNum += lines;
    mBlockPos += size_t(p + 1 - begin);
    return OpenElement(value, selfClosing) ? TagResult::Done : TagResult::Failed;
}

void XMLParser::TakeText(std::string& value, bool& sawSpace) {
    if (!BlockReadable()) return;
    const StopTable& stops = mReader == Reader::SingleByte ? kByteStops.text : kDecodedStops.text;
    const uint8_t* const end = mBlock.data() + mBlockLen;
    const uint8_t* p = mBlock.data() + mBlockPos;
    for (;;) {
        const uint8_t* const word = p;
        while (p != end && !stops.stop[*p]) ++p;
        if (p != word) {
            if (sawSpace) value.push_back(' ');
            sawSpace = false;
            value.append(word, p);
        }
        if (p == end || !IsBlank(*p)) break;
        for (; p != end && IsBlank(*p); ++p)
            if (*p == '\n') ++mLineNum;
        sawSpace = !value.empty();
    }
    mBlockPos = size_t(p - mBlock.data());
}

bool XMLParser::OpenElement(const std::string& name, bool selfClosing) {
    if (++mDepth > kMaxNesting) {
        Fail("Elements Nested Deeper Than " + std::to_string(kMaxNesting));
        return false;
    }
    if (selfClosing) {
        if (ReadsBackAsItself(name))
            mPendingEnd = true;
        else
            PushBack("</" + name + ">");
    }
    if (!mSection.empty()) mSection.push_back('/');
    mSection += name;
    return true;
}

bool XMLParser::CloseElement(const std::string& name) {
    if (mSection.empty()) {
        Fail("Unexpected End");
        return false;
    }
    const size_t slash = mSection.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (mSection.compare(nameStart, std::string::npos, name) != 0) {
        Fail("End '" + name + "' Doesn't Match Start '" + mSection.substr(nameStart) + "'");
        return false;
    }
    mSection.resize(slash == std::string::npos ? 0 : slash);
    --mDepth;
    return true;
}

void XMLParser::DeliverSection(XMLElement& element) {
    // Between two deliveries the path grows or shrinks by one name, so the one
    // delivered before is a prefix of the current one or the other way round.
    std::string& section = element.mSection;
    if (element.mSectionFrom == this && element.mSectionStamp == mSectionStamp) {
        if (mSection.size() >= section.size())
            section.append(mSection, section.size(), std::string::npos);
        else
            section.resize(mSection.size());
    } else {
        section = mSection;
    }
    element.mSectionFrom = this;
    element.mSectionStamp = ++mSectionStamp;
}

bool XMLParser::ReadElement(XMLElement& element) {
    if (!mReplay) return ReadElementLive(element);
    const Recording::Step& step = mReplay->steps[std::min(mReplayPos++, mReplay->steps.size() - 1)];
    element.mType = step.type;
    element.mSection = step.section;
    element.mSectionFrom = nullptr; // a parser that reads into it next copies its path whole
    element.mValue = step.value;
    element.mInstruction = step.instruction;
    element.mAttributes = step.attributes;
    mLineNum = step.line;
    return step.delivered;
}

bool XMLParser::ReadElementLive(XMLElement& element) {
    const StopTables& stops = mReader == Reader::SingleByte ? kByteStops : kDecodedStops;
    for (;;) {
        element.mType = XMLElementType::None;
        DeliverSection(element);
        element.mValue.clear();
        element.mInstruction.clear();
        ClearAttributes(element);
        mAttrName.clear();
        mAttrValue.clear();

        XMLElementType& type = element.mType;
        std::string& value = element.mValue;
        if (mPendingEnd) {
            // What reading "</name>" back would give: the open element closes.
            mPendingEnd = false;
            const size_t slash = mSection.rfind('/');
            value.assign(mSection, slash == std::string::npos ? 0 : slash + 1);
            type = XMLElementType::EndTag;
            if (!CloseElement(value)) return false;
            if (value.find('&') != std::string::npos) value = DecodeXmlEntities(value);
            return true;
        }
        bool inQuote = false, valueClosed = false, sawSpace = false, inAttributes = false, afterEquals = false;
        // Whether the last character of the tag name, pending name or pending
        // value is a '/' written outside quotes: only such a '/' closes a tag.
        bool tagSlash = false, nameSlash = false, valueSlash = false;

        auto take = [&](char16_t c) {
            if (type == XMLElementType::None) type = XMLElementType::Text;
            if (type == XMLElementType::StartTag) {
                if (sawSpace) {
                    if (!inAttributes) {
                        inAttributes = true;
                        afterEquals = false;
                    } else if ((!afterEquals && c != '=') || (afterEquals && (!mAttrValue.empty() || valueClosed))) {
                        StorePendingAttribute(element);
                        mAttrName.clear();
                        mAttrValue.clear();
                        nameSlash = valueSlash = false;
                        afterEquals = false;
                    }
                    sawSpace = false;
                }
                const bool slash = c == '/' && !inQuote;
                if (inAttributes) {
                    // An '=' inside quotes is part of the name or value.
                    if (c == '=' && !inQuote) {
                        afterEquals = true;
                        valueClosed = false;
                    } else if (afterEquals) {
                        mAttrValue.push_back(c);
                        valueSlash = slash;
                    } else {
                        mAttrName.push_back(c);
                        nameSlash = slash;
                    }
                } else {
                    value.push_back(LowByte(c));
                    tagSlash = slash;
                }
                return;
            }
            if (sawSpace) {
                value.push_back(' ');
                sawSpace = false;
            }
            value.push_back(LowByte(c));
        };

        bool complete = false;
        while (!complete) {
            char16_t c;
            const CharStatus status = NextChar(c);
            if (status != CharStatus::Ok) {
                if (status == CharStatus::Error) Fail("Illegal Character");
                if (type != XMLElementType::None) Fail("Unexpected End of File");
                return false;
            }
            if (c == '\n') ++mLineNum;

            if (type == XMLElementType::Comment) {
                std::string& text = element.mInstruction;
                text.push_back(LowByte(c));
                const size_t n = text.size();
                if (c == '>' && n >= 3 && text[n - 2] == '-' && text[n - 3] == '-') {
                    text.resize(n - 3);
                    complete = true;
                }
                continue;
            }
            if (type == XMLElementType::Instruction) {
                // The target name goes to the value; from the first white space on, the instruction.
                std::string& target = (!element.mInstruction.empty() || (c < 0x100 && IsSpaceByte(c)))
                                          ? element.mInstruction : value;
                target.push_back(LowByte(c));
                const size_t n = target.size();
                if (c == '>' && n >= 2 && target[n - 2] == '?') {
                    target.resize(n - 2);
                    complete = true;
                }
                continue;
            }
            if (c == '"') {
                inQuote = !inQuote;
                if (type == XMLElementType::None || type == XMLElementType::Text) take(c);
                if (!inQuote) valueClosed = true;
                continue;
            }
            if (inQuote) {
                take(c);
                // The rest of a quoted value or text, up to the closing quote, as one run.
                if (type == XMLElementType::Text)
                    TakeRun(value, stops.quoted.stop);
                else if (type == XMLElementType::StartTag && afterEquals && TakeRun(mAttrValue, stops.quoted.stop))
                    valueSlash = false;
                continue;
            }
            if (c == '<') {
                if (type == XMLElementType::Text) {
                    mPushBack.push_back(c);
                    complete = true;
                } else if (type == XMLElementType::StartTag || type == XMLElementType::EndTag) {
                    Fail("Unexpected '<'");
                    return false;
                } else {
                    type = XMLElementType::StartTag;
                    const TagResult result = TakePlainTag(element);
                    if (result == TagResult::Failed) return false;
                    complete = result == TagResult::Done;
                }
                continue;
            }
            if (c == '>') {
                if (type == XMLElementType::StartTag) {
                    bool selfClosing = false;
                    if (mAttrName.size() == 1 && mAttrName.front() == '/' && nameSlash) {
                        selfClosing = true;
                    } else if (!mAttrName.empty()) {
                        if (valueSlash) {
                            mAttrValue.pop_back();
                            selfClosing = true;
                        }
                        StorePendingAttribute(element);
                    } else if (tagSlash) {
                        value.pop_back();
                        selfClosing = true;
                    }
                    if (!OpenElement(value, selfClosing)) return false;
                    complete = true;
                } else if (type == XMLElementType::EndTag) {
                    if (!CloseElement(value)) return false;
                    complete = true;
                } else {
                    Fail("Unexpected '>'");
                    return false;
                }
                continue;
            }
            if (c == '/' && type == XMLElementType::StartTag && value.empty()) {
                type = XMLElementType::EndTag;
                continue;
            }
            if (c == '?' && type == XMLElementType::StartTag && value.empty()) {
                type = XMLElementType::Instruction;
                continue;
            }
            if (IsSpaceByte(static_cast<unsigned char>(c & 0xFF))) {
                if (!value.empty()) sawSpace = true;
                if (type == XMLElementType::StartTag && value == "!--") type = XMLElementType::Comment;
                // A comment just begun takes its characters itself.
                if (type != XMLElementType::Comment) SkipBlanks();
                continue;
            }
            if (c < 33) {
                Fail("Illegal Character");
                return false;
            }
            take(c);
            // The rest of the word as one run: it only ever appends, and it ends
            // before any byte that would not.
            if (type == XMLElementType::Text) {
                TakeText(value, sawSpace);
            } else if (type == XMLElementType::EndTag) {
                TakeRun(value, stops.plain.stop);
            } else if (type == XMLElementType::StartTag) {
                if (!inAttributes) {
                    if (TakeRun(value, stops.plain.stop)) tagSlash = false;
                } else if (afterEquals) {
                    if (TakeRun(mAttrValue, stops.plain.stop)) valueSlash = false;
                } else if (TakeRun(mAttrName, stops.plain.stop)) {
                    nameSlash = false;
                }
            }
        }

        // After the white-space collapsing, so a space written "&nbsp;" survives.
        if (value.find('&') != std::string::npos) value = DecodeXmlEntities(value);
        if (type == XMLElementType::Comment && !mReturnComments) continue;
        return true;
    }
}

} // namespace Kivo
