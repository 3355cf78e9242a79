#pragma once

// The engine's pull reader for its own small XML dialect (not a conforming
// XML parser): every data file of the program is written for it. Each
// ReadElement call delivers one start tag, end tag, text run or processing
// instruction together with the path of the elements open around it.

#include "engine/foundation/Common.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kivo {

struct PakFileHandle;

enum class XMLElementType : int {
    None = 0,
    StartTag = 1,
    EndTag = 2,
    Text = 3,
    Instruction = 4, // "<?" ... "?>"
    Comment = 5,     // "<!--" ... "-->", delivered only when asked for
};

// Filled by XMLParser::ReadElement; owned by the caller and reused call to call.
class XMLElement {
public:
    XMLElementType mType = XMLElementType::None;
    // Names of the open elements joined by "/". A start tag's section is its
    // parent's path; an end tag's still includes its own name.
    std::string mSection;
    // Tag name, instruction target, or the text.
    std::string mValue;
    // What follows an instruction's target (from its first white space on), or a comment's text.
    std::string mInstruction;
    std::map<std::string, std::string> mAttributes;

private:
    friend class XMLParser;
    // The parser that filled mSection last and at which delivery: that parser
    // then changes the path by its last step instead of copying it whole.
    const class XMLParser* mSectionFrom = nullptr;
    uint64_t mSectionStamp = 0;
};

class XMLParser {
public:
    // Elements nest at most this deep; a deeper start tag is an error.
    static constexpr int kMaxNesting = 4096;

    XMLParser();
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Opens the file through the file layer and picks the character reader
    // from its byte-order mark (FF FE / FE FF: UTF-16, EF BB BF: UTF-8, none:
    // one byte a character). In 8-bit files CR LF reads as LF, as in text mode.
    // Any earlier input is dropped. A data file that has not changed since an earlier
    // open in this process is not parsed again: its elements are delivered as they
    // were read then (see the cache in the definition).
    bool OpenFile(const std::string& fileName);
    // Reads the string instead of a file; reading ends where it ends.
    void ParseFromString(const WString& text);
    void ParseFromString(const std::string& text); // each byte is one character
    // The bytes of a file read elsewhere, decoded as OpenFile decodes a file: UTF-8,
    // UTF-8 with a byte-order mark, UTF-16 with one (either order).
    void ParseFromBytes(const std::string& bytes);

    // True: an element was read. False: the input ended, or an error occurred
    // (HasFailed tells which). Callers stop reading after an error.
    bool ReadElement(XMLElement& element);

    // The file opened, while it is one read before and unchanged since (else null): a
    // reader may keep what it made of the file by this, for as long as it is the one
    // a later open gives.
    std::shared_ptr<const void> KeptDocument() const { return mReplay; }

    bool HasFailed() const { return mHasFailed; }
    std::string GetErrorText() const { return mErrorText; }
    int GetCurrentLineNum() const { return mLineNum; }
    std::string GetFileName() const { return mFileName; }

protected:
    void Init();
    void Fail(const std::string& text);
    // Last value wins for a repeated name.
    void AddAttribute(XMLElement& element, std::string name, std::string value);

private:
    struct Recording;
    // The file opened anew through the file layer, to be parsed.
    bool OpenLive(const std::string& fileName);
    // Reads the opened file to its end, keeping every delivery; null after an error.
    std::shared_ptr<const Recording> RecordAll();
    bool ReadElementLive(XMLElement& element);
    // The deliveries of a file read before, in turn; past the last the last again.
    std::shared_ptr<const Recording> mReplay;
    size_t mReplayPos = 0;

    enum class Reader { SingleByte, Utf8, Utf16 };
    enum class CharStatus { Ok, End, Error };

    CharStatus NextChar(char16_t& c) {
        // Most characters of a file are one plain byte: read it straight from the block.
        if (mBlockPos < mBlockLen && mReader != Reader::Utf16 && mPushBack.empty() &&
            mStringPos >= mStringInput.size()) {
            const uint8_t b = mBlock[mBlockPos];
            if (b < 0x80 && b != '\r') {
                ++mBlockPos;
                c = b;
                return CharStatus::Ok;
            }
        }
        return NextCharSlow(c);
    }
    CharStatus NextCharSlow(char16_t& c); // push-back, string input, and the file's other characters
    CharStatus ReadFileChar(char16_t& c);
    CharStatus ReadUtf8(char16_t& c);
    CharStatus ReadUtf16(char16_t& c);
    int NextByte() {
        if (mBlockPos == mBlockLen && !FillBlock()) return -1;
        return mBlock[mBlockPos++];
    }
    int NextTextByte(); // a CR LF pair reads as LF
    bool FillBlock();
    // The reader of the block's first bytes: UTF-16 or UTF-8 by their byte-order mark, else bytes.
    void ChooseReader();
    void CloseInput();
    void PushBack(const std::string& text); // read next, first character first
    void StorePendingAttribute(XMLElement& element);
    void ClearAttributes(XMLElement& element); // keeps their nodes for the next tags
    // Appends to out the bytes that follow in the current file block up to the
    // first one that stop marks, and says whether it appended any. Only bytes
    // that read as themselves are ever taken (no line break; from 0x80 on only
    // where each byte is a character), so the character loop would do the same
    // one by one.
    template <class String>
    bool TakeRun(String& out, const bool (&stop)[256]);
    // Skips the white space that follows in the current file block, counting
    // its lines: after a white-space character more of it changes nothing.
    void SkipBlanks();
    // Whether the next characters are the current file block's bytes, so the
    // run readers below may take them straight from it.
    bool BlockReadable() const {
        return (mFile || mBytesInput) && mPushBack.empty() && mStringPos >= mStringInput.size() && mReader != Reader::Utf16;
    }
    enum class TagResult { NotTaken, Done, Failed };
    // Reads the rest of a tag whose '<' was just read, when the block holds it
    // whole in the plain shape of the data files (see the definition); any
    // other tag is left untouched to the character loop.
    TagResult TakePlainTag(XMLElement& element);
    // Appends the words and collapsed white space of a text run that follow
    // in the block, up to the first byte the character loop must see itself.
    void TakeText(std::string& value, bool& sawSpace);
    // The element a start tag named name opens (and, self-closing, closes
    // again at the next read); false after a failure.
    bool OpenElement(const std::string& name, bool selfClosing);
    // The element an end tag named name closes; false after a failure.
    bool CloseElement(const std::string& name);

    // Gives the element the current section path.
    void DeliverSection(XMLElement& element);

    std::string mFileName;
    std::string mErrorText;
    bool mHasFailed = false;
    int mLineNum = 0;

    // The file is read in blocks through the file layer, not a call per byte.
    PakFileHandle* mFile = nullptr;
    std::vector<uint8_t> mBlock;
    size_t mBlockPos = 0;
    size_t mBlockLen = 0;
    Reader mReader = Reader::Utf8;
    bool mAtStart = false;
    bool mBigEndian = false;
    bool mBytesInput = false; // ParseFromBytes: the block holds the whole input, no file behind it

    // Read before anything else; the last character pushed is read first.
    std::vector<char16_t> mPushBack;
    // A self-closing tag's end tag is due next: delivered without reading
    // "</name>" back when its name would read back as itself.
    bool mPendingEnd = false;
    // The string of ParseFromString, read after the push-back stack.
    WString mStringInput;
    size_t mStringPos = 0;

    std::string mSection;
    int mDepth = 0;
    uint64_t mSectionStamp = 0; // deliveries of the path so far
    bool mReturnComments = false;

    // Text of a pending attribute. Kept in bytes while every character fits
    // one (the attribute keeps only the low 8 bits anyway); from the first wider
    // one on in 16-bit characters, so entities decode as they would in those.
    struct PendingText {
        std::string narrow;
        WString wide;
        bool isWide = false;

        void clear() {
            narrow.clear();
            wide.clear();
            isWide = false;
        }
        bool empty() const { return isWide ? wide.empty() : narrow.empty(); }
        size_t size() const { return isWide ? wide.size() : narrow.size(); }
        char16_t front() const { return isWide ? wide.front() : static_cast<unsigned char>(narrow.front()); }
        void pop_back() { isWide ? wide.pop_back() : narrow.pop_back(); }
        void push_back(char16_t c) {
            if (!isWide && c < 0x100) {
                narrow.push_back(static_cast<char>(c));
                return;
            }
            if (!isWide) {
                wide.assign(narrow.begin(), narrow.end());
                for (char16_t& w : wide) w &= 0xFF; // the bytes were unsigned
                isWide = true;
            }
            wide.push_back(c);
        }
        void append(const uint8_t* first, const uint8_t* last) {
            isWide ? (void)wide.append(first, last) : (void)narrow.append(first, last);
        }
        // The stored text: entities decoded, the low 8 bits of each character.
        void StoreTo(std::string& out) const;
    };
    // Pending attribute of the tag being read; members so their storage is reused.
    PendingText mAttrName;
    PendingText mAttrValue;
    // The attribute nodes of the elements delivered before, kept with their
    // strings' storage: most tags need no allocation for their attributes.
    std::vector<std::map<std::string, std::string>::node_type> mSpareAttributes;
    // The attributes TakePlainTag found, as byte ranges of the block.
    struct AttributeSpan {
        const uint8_t* name;
        const uint8_t* nameEnd;
        const uint8_t* value;
        const uint8_t* valueEnd;
    };
    std::vector<AttributeSpan> mAttributeSpans;
};

} // namespace Kivo
