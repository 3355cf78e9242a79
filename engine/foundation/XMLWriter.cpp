#include "engine/foundation/XMLWriter.h"

#include "engine/foundation/Common.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/AtomicSave.h"

#include <cstdio>

namespace Kivo {

XMLWriter::XMLWriter() = default;

XMLWriter::~XMLWriter() { DiscardOutput(); }

void XMLWriter::DiscardOutput() {
    if (!mFile) return;
    Platform::DiscardTempSibling(mFile, mTempPath);
    mFile = nullptr;
    mTempPath.clear();
}

void XMLWriter::Fail(const std::string& text) {
    mHasFailed = true;
    mErrorText = text;
}

void XMLWriter::Warn(const std::string& text) { mWarnings.push_back("WARNING: " + text); }

bool XMLWriter::ValidateName(const std::string& name) {
    for (const char ch : name) {
        const bool ok = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
        if (!ok) return false;
    }
    return true;
}

bool XMLWriter::CheckFileOpen() {
    if (mFile) return true;
    Fail("No File Opened for writing");
    return false;
}

bool XMLWriter::OpenFile(const std::string& fileName, bool exactName) {
    DiscardOutput();
    mElementStack.clear();
    mWarnings.clear();
    mTagOpen = false;
    mDiskPath = exactName ? fileName : Platform::ResolvePath(fileName);
    mFile = Platform::CreateTempSibling(mDiskPath, mTempPath, false);
    if (!mFile) {
        Fail("Unable to open file " + fileName);
        return false;
    }
    mFileName = fileName;
    mHasFailed = false;
    mErrorText.clear();
    return true;
}

bool XMLWriter::Write(const std::string& text) {
    if (fwrite(text.data(), 1, text.size(), mFile) == text.size()) return true;
    Fail("Unable to write file " + mFileName);
    return false;
}

bool XMLWriter::WriteWarnings() {
    bool ok = true;
    while (!mWarnings.empty() && ok) {
        ok = Write("<!--  " + mWarnings.back() + " -->\n");
        mWarnings.pop_back();
    }
    return ok;
}

bool XMLWriter::StartElement(const std::string& name) {
    if (!CheckFileOpen() || mHasFailed) return false;
    if (mTagOpen && !Write(">\n")) return false;
    if (!ValidateName(name)) Warn(name + " is an Invalid Node Name.");
    if (!WriteWarnings()) return false;
    mElementStack.push_back(name);
    mTagOpen = true;
    return Write(std::string(mElementStack.size() - 1, '\t')) && Write("<") && Write(name);
}

bool XMLWriter::WriteAttribute(const std::string& name, const std::string& value) {
    if (!CheckFileOpen() || mHasFailed) return false;
    if (!mTagOpen) {
        if (!mElementStack.empty()) Fail("Attributes Section already closed for " + mElementStack.back());
        else Fail("No Element Nodes Open for Writing Attributes.");
        return false;
    }
    if (!ValidateName(name)) Warn(name + " is an invalid Attribute Name.");
    // In pieces: a save writes every value, and a joined copy of each cost more than the writing.
    return Write(" ") && Write(name) && Write("=\"") && Write(EncodeXmlEntities(value)) && Write("\"");
}

bool XMLWriter::WriteAttribute(const std::string& name, int value) {
    return WriteAttribute(name, FormatToString("%d", value));
}

bool XMLWriter::WriteAttribute(const std::string& name, float value) {
    return WriteAttribute(name, FormatToString("%f", static_cast<double>(value)));
}

bool XMLWriter::StopElement() {
    if (!CheckFileOpen() || mHasFailed) return false;
    if (mElementStack.empty()) {
        Fail("Stop Element Calls do not match StartElement Calls.");
        return false;
    }
    const std::string name = std::move(mElementStack.back());
    mElementStack.pop_back();
    const bool written = mTagOpen ? Write("/>\n")
                                  : Write(std::string(mElementStack.size(), '\t')) && Write("</") && Write(name) && Write(">\n");
    mTagOpen = false;
    return written && WriteWarnings();
}

bool XMLWriter::CloseFile() {
    while (!mElementStack.empty() && StopElement()) {}
    if (!mFile) {
        Fail("File not Open");
        return false;
    }
    if (!mHasFailed) {
        const bool committed = Platform::CommitTempSibling(mFile, mTempPath, mDiskPath);
        mFile = nullptr;
        mTempPath.clear();
        if (committed) return true;
        Fail("Unable to write file " + mFileName);
        return false;
    }
    DiscardOutput();
    return false;
}

} // namespace Kivo
