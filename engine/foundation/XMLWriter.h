#pragma once

// Writes an XML file of elements with attributes (no text content), indented
// with tabs, attribute values entity-encoded; the output reads back through
// XMLParser. Player profiles are written with it.
//
// The old file is never touched until the new one is complete: the output
// goes to a temporary file in the same folder, which CloseFile flushes to the
// disk and renames over the old one. A writer that failed replaces nothing.

#include <cstdio>
#include <string>
#include <vector>

namespace Kivo {

class XMLWriter {
public:
    XMLWriter();
    // Without CloseFile the unfinished output is thrown away.
    virtual ~XMLWriter();
    XMLWriter(const XMLWriter&) = delete;
    XMLWriter& operator=(const XMLWriter&) = delete;

    // The output goes to a temporary sibling (Platform::TempSiblingName), renamed over
    // the file by CloseFile. The file is found through the case-insensitive resolver,
    // unless exactName: then that very name is written, not an existing case twin.
    bool OpenFile(const std::string& fileName, bool exactName = false);
    bool StartElement(const std::string& name);
    bool WriteAttribute(const std::string& name, const std::string& value);
    bool WriteAttribute(const std::string& name, int value);   // "%d"
    bool WriteAttribute(const std::string& name, float value); // "%f"
    bool StopElement();
    // Ends the open elements and puts the file in place. False when no file
    // was open or the writer has failed (the old file is then left as it was).
    bool CloseFile();

    bool HasFailed() const { return mHasFailed; }
    std::string GetErrorText() const { return mErrorText; }
    std::string GetFileName() const { return mFileName; }

protected:
    void Fail(const std::string& text);
    void Warn(const std::string& text);
    // Digits, ASCII letters and '_' only; the empty name is valid.
    static bool ValidateName(const std::string& name);
    bool CheckFileOpen();

private:
    bool Write(const std::string& text);
    bool WriteWarnings();
    void DiscardOutput();

    std::string mFileName;
    std::string mDiskPath;  // where the file goes
    std::string mTempPath;  // where it is written until CloseFile
    FILE* mFile = nullptr;
    std::string mErrorText;
    bool mHasFailed = false;
    std::vector<std::string> mElementStack;
    std::vector<std::string> mWarnings;
    bool mTagOpen = false;
};

} // namespace Kivo
