#include "engine/foundation/XMLWriter.h"

#include "engine/foundation/Common.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Kivo {

namespace {

// A fresh file beside the target, created with the permissions fopen would give.
FILE* CreateTempBeside(const std::string& path, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = Platform::TempSiblingName(path);
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            FILE* file = fdopen(fd, "w");
            if (!file) {
                close(fd);
                unlink(tempPath.c_str());
            }
            return file;
        }
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return nullptr;
}

void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename has happened; only its durability is in question
    fsync(fd);
    close(fd);
}

} // namespace

XMLWriter::XMLWriter() = default;

XMLWriter::~XMLWriter() { DiscardOutput(); }

void XMLWriter::DiscardOutput() {
    if (!mFile) return;
    fclose(mFile);
    mFile = nullptr;
    unlink(mTempPath.c_str());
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
    mFile = CreateTempBeside(mDiskPath, mTempPath);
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
    return Write(std::string(mElementStack.size() - 1, '\t') + "<" + name);
}

bool XMLWriter::WriteAttribute(const std::string& name, const std::string& value) {
    if (!CheckFileOpen() || mHasFailed) return false;
    if (!mTagOpen) {
        if (!mElementStack.empty()) Fail("Attributes Section already closed for " + mElementStack.back());
        else Fail("No Element Nodes Open for Writing Attributes.");
        return false;
    }
    if (!ValidateName(name)) Warn(name + " is an invalid Attribute Name.");
    return Write(" " + name + "=\"" + EncodeXmlEntities(value) + "\"");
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
    const bool written = mTagOpen ? Write("/>\n") : Write(std::string(mElementStack.size(), '\t') + "</" + name + ">\n");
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
        // Every byte must be on the disk before the new file takes the old one's name.
        const bool flushed = fflush(mFile) == 0 && !ferror(mFile) && fsync(fileno(mFile)) == 0;
        const bool closed = fclose(mFile) == 0;
        mFile = nullptr;
        if (flushed && closed && rename(mTempPath.c_str(), mDiskPath.c_str()) == 0) {
            SyncFolderOf(mDiskPath);
            mTempPath.clear();
            return true;
        }
        unlink(mTempPath.c_str());
        mTempPath.clear();
        Fail("Unable to write file " + mFileName);
        return false;
    }
    DiscardOutput();
    return false;
}

} // namespace Kivo
