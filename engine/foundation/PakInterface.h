#pragma once

// The engine's file layer: every engine read goes through these functions,
// which answer from the added archives first and fall back to the disk.
// (The archive classes are declared below the wrappers.)

#include "engine/platform/MappedFile.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kivo {

struct PakFileHandle;

PakFileHandle* PakFileOpen(const std::string& fileName, const char* mode);
int PakFileClose(PakFileHandle* handle);
// origin: 0 set, 1 current, 2 end
int PakFileSeek(PakFileHandle* handle, long offset, int origin);
int PakFileTell(PakFileHandle* handle);
size_t PakFileRead(void* buffer, int elementSize, int count, PakFileHandle* handle);
int PakFileGetc(PakFileHandle* handle);
int PakFileUngetc(int byte, PakFileHandle* handle);
int PakFileEof(PakFileHandle* handle);
// The stamp of the disk file a handle reads (see Platform::GetSettledFileStamp): equal
// stamps, the same bytes. Archive records have none.
bool PakFileStamp(PakFileHandle* handle, std::string* stamp);

// Whether PATH, relative to the current folder, names a place outside it: a ".." that
// climbs above where it starts ("data/../data/x" stays inside, "../x" and "data/../../x"
// do not). Absolute paths are not relative, so none of them leaves.
bool RelativePathLeaves(const std::string& path);
// When on, every disk open of a relative path that leaves the current folder fails:
// the game's data paths are relative to its folder, and a data file naming
// "../elsewhere" must not reach outside it. Off by default (tools take paths from
// their command line); the application turns it on once it stands in its folder.
void SetRelativePathsConfined(bool confined);
bool AreRelativePathsConfined();
// Whether PATH names its place from a root ("/x", "\\x", "C:x").
bool IsAbsolutePath(const std::string& path);
// Whether a path read from a data file is refused: while relative paths are confined, one
// that is absolute or climbs out of the game folder. The program's own absolute paths (the
// player's folder, files named on a command line) are not read from data files; only the
// readers that take paths from data ask this.
bool DataPathRefused(const std::string& path);

class PakInterface;
// The interface in use, or null (then the wrappers use the C library's streams).
PakInterface* GetPakInterface();
// Puts another interface in use and returns the previous one (tests, tools).
PakInterface* SetPakInterface(PakInterface* pakInterface);

// Archive format constants; docs/formats/pak.md describes the layout.
inline constexpr uint32_t kPakSignature = 0xBAC04AC0;
inline constexpr uint32_t kPakVersion = 0;
inline constexpr uint8_t kPakScrambleByte = 0xF7; // every stored byte is plain ^ this
inline constexpr uint8_t kPakEndFlag = 0x80;

inline constexpr uint32_t kFileAttributeDirectory = 0x10;

// A Windows FILETIME: 100 ns ticks since 1601-01-01 UTC.
struct FileTime {
    uint32_t low = 0;
    uint32_t high = 0;

    static FileTime FromUnixNanos(int64_t nanos);
    uint64_t Ticks() const { return (static_cast<uint64_t>(high) << 32) | low; }
};

// What a search reports of one entry.
struct PakFindData {
    uint32_t attributes = 0; // kFileAttributeDirectory for a folder
    FileTime creationTime;
    FileTime lastAccessTime;
    FileTime lastWriteTime;
    uint32_t sizeHigh = 0;
    uint32_t sizeLow = 0;
    std::string fileName; // the name within its folder
};

// One added archive: a read-only view of the whole file, unmapped on destruction.
class PakCollection {
    std::unique_ptr<Platform::MappedFile> mapping; // first, so that data and size can be taken from it

public:
    explicit PakCollection(std::unique_ptr<Platform::MappedFile> file)
        : mapping(std::move(file)), data(mapping->Data()), size(mapping->Size()) {}
    PakCollection(const PakCollection&) = delete;
    PakCollection& operator=(const PakCollection&) = delete;

    const uint8_t* data;
    size_t size;
};

// One file inside an archive.
struct PakRecord {
    const PakCollection* collection = nullptr;
    std::string name; // as stored in the directory
    FileTime time;
    uint64_t start = 0; // offset of its bytes within the archive file
    uint64_t size = 0;
};

// An open file of this layer: an archive record, or a disk stream.
struct PakFileHandle {
    PakRecord record;        // its collection is null for a disk file
    int64_t position = 0;
    FILE* file = nullptr;
    bool textMode = false;   // "r"/"rt": carriage returns are dropped by FGetC and FGetS
};

// A running search: the archive's matching entries first, then the disk's.
struct PakFindHandle {
    std::string folder;      // the pattern's folder as a key prefix, e.g. "DATA\IMAGES\"
    std::string namePattern; // the pattern's last component, upper case
    std::string diskPattern; // the pattern as given, for the disk search
    std::string lastKey;     // key of the record returned last
    bool archiveStarted = false;
    bool archiveDone = false;
    bool diskListed = false;
    std::set<std::string> listed; // upper-case names returned so far
    std::vector<PakFindData> diskEntries;
    size_t nextDiskEntry = 0;
};

class PakInterfaceBase {
public:
    virtual PakFileHandle* OpenStub(const char* name, const char* mode);
    virtual PakFileHandle* FOpen(const std::string& name, const char* mode) = 0;
    virtual int FClose(PakFileHandle* handle) = 0;
    virtual int FSeek(PakFileHandle* handle, long offset, int origin) = 0;
    virtual int FTell(PakFileHandle* handle) = 0;
    virtual int FRead(void* buffer, int elementSize, int count, PakFileHandle* handle) = 0;
    virtual int FGetC(PakFileHandle* handle) = 0;
    virtual int UnGetC(int byte, PakFileHandle* handle) = 0;
    virtual char16_t* ReadLineStub(char16_t* buffer, int length, PakFileHandle* handle);
    virtual char* FGetS(char* buffer, int length, PakFileHandle* handle) = 0;
    virtual int FEof(PakFileHandle* handle) = 0;
    virtual PakFindHandle* FindFirstFile(const std::string& pattern, PakFindData* findData) = 0;
    virtual bool FindNextFile(PakFindHandle* findHandle, PakFindData* findData) = 0;
    virtual bool FindClose(PakFindHandle* findHandle) = 0;

protected:
    PakInterfaceBase() = default;
    ~PakInterfaceBase() = default; // never deleted through the base
};

// FindFirstFile's answer when nothing matches.
inline PakFindHandle* const kInvalidFindHandle = nullptr;

class PakInterface final : public PakInterfaceBase {
public:
    PakInterface();  // puts itself in use when no interface is
    ~PakInterface(); // and out of use again
    PakInterface(const PakInterface&) = delete;
    PakInterface& operator=(const PakInterface&) = delete;

    // Adds an archive; its records win over those added before. False, with
    // nothing of it kept, when it cannot be read or is not a whole archive.
    bool AddPakFile(const std::string& path);
    // What was wrong with the archive the last AddPakFile refused ("is empty",
    // "is not an archive (its signature is wrong)", ...); empty after one it took.
    const std::string& GetAddError() const { return mAddError; }
    // The lookup key of a name: separators become one '\', "." and ".." are
    // applied, letters upper case, the current folder's prefix is dropped.
    std::string FixFileName(const std::string& name) const;
    const std::map<std::string, PakRecord>& GetRecords() const { return records; }
    // The record a read of this name would deliver, or null.
    const PakRecord* FindRecord(const std::string& name) const;

    PakFileHandle* FOpen(const std::string& name, const char* mode) override;
    int FClose(PakFileHandle* handle) override;
    int FSeek(PakFileHandle* handle, long offset, int origin) override;
    int FTell(PakFileHandle* handle) override;
    int FRead(void* buffer, int elementSize, int count, PakFileHandle* handle) override;
    int FGetC(PakFileHandle* handle) override;
    int UnGetC(int byte, PakFileHandle* handle) override;
    char* FGetS(char* buffer, int length, PakFileHandle* handle) override;
    int FEof(PakFileHandle* handle) override;
    PakFindHandle* FindFirstFile(const std::string& pattern, PakFindData* findData) override;
    bool FindNextFile(PakFindHandle* findHandle, PakFindData* findData) override;
    bool FindClose(PakFindHandle* findHandle) override;

    // The next archive entry of a search: a file of the pattern's folder, or
    // one folder entry per subfolder; false when the archive has no more.
    bool MatchRecords(PakFindHandle* findHandle, PakFindData* findData);

private:
    bool NextDiskEntry(PakFindHandle* findHandle, PakFindData* findData);

    std::vector<std::unique_ptr<PakCollection>> collections;
    std::map<std::string, PakRecord> records;
    std::string mAddError;
};

} // namespace Kivo
