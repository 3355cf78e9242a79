#include "engine/graphics/DescParser.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/PakInterface.h"

namespace Kivo {

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(other) {
    for (const auto& child : other.mElementVector) mElementVector.emplace_back(child->Duplicate());
}

void ListDataElement::Assign(const ListDataElement& other) {
    if (&other == this) return;
    mElementVector.clear();
    for (const auto& child : other.mElementVector) mElementVector.emplace_back(child->Duplicate());
}

DescParser::~DescParser() = default;

bool DescParser::Error(const std::string& text) {
    mError = text;
    return false;
}

DataElement* DescParser::FindDefine(const std::string& name) {
    auto it = mDefineMap.find(StringToUpper(name));
    return it == mDefineMap.end() ? nullptr : it->second.get();
}

bool DescParser::ReadDescriptorFile(const std::string& fileName) {
    mError.clear();
    mCurrentLineNum = 0;
    PakFileHandle* file = PakFileOpen(fileName, "r");
    if (!file) return false;

    bool failed = false;
    int linesRead = 0; // newlines so far, across commands
    bool atEnd = false;
    while (!atEnd && !failed) {
        mCurrentLine.clear();
        bool lineStart = true;
        bool inComment = false;
        bool inSingle = false;
        bool inDouble = false;
        bool backslash = false;
        for (;;) {
            const int c = PakFileGetc(file);
            if (c == -1) {
                atEnd = true;
                break;
            }
            if (c == '\r') continue;
            if (c == '\n') ++linesRead;
            if (inComment) {
                // A comment holds no command text, so the next line starts afresh.
                if (c == '\n') {
                    inComment = false;
                    lineStart = true;
                }
                continue;
            }
            if (lineStart) {
                if (c == ' ' || c == '\t' || c == '\n') continue;
                lineStart = false;
                if (c == '#') {
                    inComment = true;
                    continue;
                }
            }
            if (!backslash) {
                if (c == '\'' && !inDouble) inSingle = !inSingle;
                else if (c == '"' && !inSingle) inDouble = !inDouble;
            }
            if (c == '\\' && (inSingle || inDouble) && !backslash) {
                backslash = true;
                continue;
            }
            if ((mCmdSep & kSepSemicolon) && c == ';' && !inSingle && !inDouble) break;
            if (mCurrentLine.empty()) mCurrentLineNum = linesRead - (c == '\n' ? 1 : 0) + 1;
            if (backslash) {
                mCurrentLine += '\\';
                backslash = false;
            }
            mCurrentLine += char(c);
        }
        if (!mCurrentLine.empty() && !ParseCommand(mCurrentLine)) failed = true;
        mCurrentLine.clear();
    }
    mCurrentLine.clear();
    mCurrentLineNum = 0;
    PakFileClose(file);
    return !failed;
}

bool DescParser::ParseCommand(const std::string& cmdText) {
    ListDataElement params;
    if (!ParseToList(cmdText, &params, false, nullptr)) return false;
    if (params.Size() == 0) return true; // only separators
    if (params.Get(0)->mIsList) return Error("Missing Command");
    return HandleCommand(params);
}

bool DescParser::ParseToList(const std::string& text, ListDataElement* list, bool expectListEnd, size_t* position) {
    size_t localPosition = 0;
    size_t& pos = position ? *position : localPosition;
    bool inSingle = false;
    bool inDouble = false;
    bool escaped = false;
    SingleDataElement* current = nullptr;

    auto append = [&](char c) {
        if (!current) {
            current = new SingleDataElement();
            list->Append(current);
        }
        current->mString += c;
    };

    while (pos < text.size()) {
        const char c = text[pos++];
        if (escaped) {
            escaped = false;
            append(c);
            continue;
        }
        if (c == '\\') {
            escaped = true;
            continue;
        }
        if (inSingle) {
            if (c == '\'') inSingle = false;
            append(c);
            continue;
        }
        if (inDouble) {
            if (c == '"') inDouble = false;
            append(c);
            continue;
        }
        if (c == '\'' || c == '"') {
            (c == '\'' ? inSingle : inDouble) = true;
            append(c);
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == ',') {
            current = nullptr;
            continue;
        }
        if (c == ')') {
            if (expectListEnd) return true;
            return Error("Unexpected List End");
        }
        if (c == '(') {
            if (current) return Error("Unexpected List Start");
            if (mListDepth >= kMaxListDepth) return Error("Lists Nested Too Deeply");
            auto child = std::make_unique<ListDataElement>();
            ++mListDepth;
            const bool parsed = ParseToList(text, child.get(), true, &pos);
            --mListDepth;
            if (!parsed) return false;
            list->Append(child.release());
            continue;
        }
        append(c);
    }
    if (inSingle) return Error("Unterminated Single Quotes");
    if (inDouble) return Error("Unterminated Double Quotes");
    if (expectListEnd) return Error("Unterminated List");
    return true;
}

bool DescParser::IsImmediate(const std::string& text) {
    if (text.empty()) return false;
    const char c = text[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '\'' || c == '"';
}

std::string DescParser::Unquote(const std::string& text) {
    if (text.empty() || (text[0] != '\'' && text[0] != '"')) return text;
    const char quote = text[0];
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == quote) {
            size_t end = i;
            while (end < text.size() && text[end] == quote) ++end;
            out.append(end - i - 1, quote); // the first of each run is dropped
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string DescParser::DataElementToString(const DataElement* element) {
    if (!element->mIsList) return static_cast<const SingleDataElement*>(element)->mString;
    const auto* list = static_cast<const ListDataElement*>(element);
    std::string out = "(";
    for (size_t i = 0; i < list->Size(); ++i) {
        if (i > 0) out += ", ";
        out += DataElementToString(list->Get(i));
    }
    return out + ")";
}

bool DescParser::GetValues(const ListDataElement* source, ListDataElement* dest) {
    for (const auto& element : source->mElementVector) {
        if (element->mIsList) {
            auto child = std::make_unique<ListDataElement>();
            if (!GetValues(static_cast<const ListDataElement*>(element.get()), child.get())) return false;
            dest->Append(child.release());
            continue;
        }
        const std::string& text = static_cast<const SingleDataElement*>(element.get())->mString;
        if (text.empty()) continue;
        if (text[0] == '\'' || text[0] == '"') {
            dest->Append(new SingleDataElement(Unquote(text)));
        } else if (IsImmediate(text)) {
            dest->Append(new SingleDataElement(text));
        } else {
            DataElement* define = FindDefine(text);
            if (!define) return Error("Unable to Dereference \"" + text + "\"");
            dest->Append(define->Duplicate());
        }
    }
    return true;
}

bool DescParser::DataToString(const DataElement* source, std::string* out) {
    out->clear();
    if (source->mIsList) return false;
    const std::string& text = static_cast<const SingleDataElement*>(source)->mString;
    if (DataElement* define = FindDefine(text)) {
        if (define->mIsList) return false;
        *out = Unquote(static_cast<SingleDataElement*>(define)->mString);
        return true;
    }
    *out = Unquote(text);
    return true;
}

bool DescParser::DataToStringVector(const DataElement* source, std::vector<std::string>* out) {
    out->clear();
    ListDataElement resolved;
    const ListDataElement* list = nullptr;
    if (source->mIsList) {
        if (!GetValues(static_cast<const ListDataElement*>(source), &resolved)) return false;
        list = &resolved;
    } else {
        const std::string& text = static_cast<const SingleDataElement*>(source)->mString;
        DataElement* define = FindDefine(text);
        if (!define) return Error("Unable to Dereference \"" + text + "\"");
        if (!define->mIsList) return false;
        list = static_cast<const ListDataElement*>(define);
    }
    for (const auto& element : list->mElementVector) {
        if (element->mIsList) {
            out->clear();
            return false;
        }
        out->push_back(static_cast<const SingleDataElement*>(element.get())->mString);
    }
    return true;
}

bool DescParser::DataToIntVector(const DataElement* source, std::vector<int>* out) {
    out->clear();
    std::vector<std::string> texts;
    if (!DataToStringVector(source, &texts)) return false;
    for (const std::string& text : texts) {
        int value = 0;
        if (!StringToInt(text, &value)) return false;
        out->push_back(value);
    }
    return true;
}

bool DescParser::DataToDoubleVector(const DataElement* source, std::vector<double>* out) {
    out->clear();
    std::vector<std::string> texts;
    if (!DataToStringVector(source, &texts)) return false;
    for (const std::string& text : texts) {
        double value = 0;
        if (!StringToDouble(text, &value)) return false;
        out->push_back(value);
    }
    return true;
}

bool DescParser::DataToList(const DataElement* source, ListDataElement* out) {
    if (source->mIsList) return GetValues(static_cast<const ListDataElement*>(source), out);
    DataElement* define = FindDefine(static_cast<const SingleDataElement*>(source)->mString);
    if (!define || !define->mIsList) return false;
    out->Assign(*static_cast<const ListDataElement*>(define));
    return true;
}

} // namespace Kivo
