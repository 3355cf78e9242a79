#include "engine/foundation/PakInterface.h"

#include "engine/platform/ExactFiles.h"
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace Kivo {

namespace {

// A plain process-wide pointer does the job of a per-process shared slot, as
// every part of the program lives in one executable.
constinit PakInterface* gPakInterface = nullptr;

// The program's one interface, in use from static initialisation on.
PakInterface gProgramPakInterface;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool StartsWithIgnoreCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char a = IsSeparator(text[i]) ? '/' : text[i];
        const char b = IsSeparator(prefix[i]) ? '/' : prefix[i];
        if (std::toupper(static_cast<unsigned char>(a)) != std::toupper(static_cast<unsigned char>(b)))
            return false;
    }
    return true;
}

bool IsReadMode(const char* mode) {
    const std::string upper = UpperCase(mode);
    return upper == "R" || upper == "RB" || upper == "RT";
}

bool IsTextMode(const char* mode) { return std::strchr(mode, 'b') == nullptr && std::strchr(mode, 'B') == nullptr; }

uint32_t ReadLittle32(const uint8_t* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// The name part of a search pattern: a key matches when it starts with the
// text before the '*' and ends with the text after it ("" and ".*" match any).
bool NameMatches(const std::string& name, const std::string& pattern) {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return false;
    const std::string prefix = pattern.substr(0, star);
    const std::string suffix = pattern.substr(star + 1);
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (suffix.empty() || suffix == ".*") return true;
    return name.size() >= prefix.size() + suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

PakFindData FindDataOf(const Platform::DirEntry& entry) {
    PakFindData data;
    data.attributes = entry.isDirectory ? kFileAttributeDirectory : 0;
    data.creationTime = data.lastAccessTime = data.lastWriteTime = FileTime::FromUnixNanos(entry.modifiedUnixNanos);
    data.sizeHigh = static_cast<uint32_t>(entry.size >> 32);
    data.sizeLow = static_cast<uint32_t>(entry.size);
    data.fileName = entry.name;
    return data;
}

bool IsArchiveHandle(const PakFileHandle* handle) { return handle->record.collection != nullptr; }

std::atomic<bool> gRelativePathsConfined{false};

// fopen on Linux opens a folder for reading too; here, as on Windows, a folder is no file.
FILE* OpenDiskFile(const std::string& name, const char* mode) {
    if (gRelativePathsConfined.load(std::memory_order_relaxed) && RelativePathLeaves(name)) {
        errno = EACCES;
        return nullptr;
    }
    FILE* file = std::fopen(Platform::ResolvePath(name).c_str(), mode);
    if (file && Platform::IsOpenFolder(file)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

} // namespace

bool IsAbsolutePath(const std::string& path) {
    return !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
}

bool DataPathRefused(const std::string& path) {
    return AreRelativePathsConfined() && (IsAbsolutePath(path) || RelativePathLeaves(path));
}

bool RelativePathLeaves(const std::string& path) {
    if (path.empty() || IsAbsolutePath(path)) return false;
    int depth = 0;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part == "..") {
            if (--depth < 0) return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}

void SetRelativePathsConfined(bool confined) { gRelativePathsConfined.store(confined, std::memory_order_relaxed); }

bool AreRelativePathsConfined() { return gRelativePathsConfined.load(std::memory_order_relaxed); }

PakInterface* GetPakInterface() { return gPakInterface; }

PakInterface* SetPakInterface(PakInterface* pakInterface) { return std::exchange(gPakInterface, pakInterface); }

FileTime FileTime::FromUnixNanos(int64_t nanos) {
    constexpr int64_t kTicksFrom1601To1970 = 116444736000000000;
    int64_t ticks = nanos / 100 + kTicksFrom1601To1970;
    if (ticks < 0) ticks = 0;
    FileTime time;
    time.low = static_cast<uint32_t>(ticks);
    time.high = static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32);
    return time;
}

// ---- The base's two operations that do nothing --------------------------------

PakFileHandle* PakInterfaceBase::OpenStub(const char*, const char*) { return nullptr; }

char16_t* PakInterfaceBase::ReadLineStub(char16_t* buffer, int, PakFileHandle*) { return buffer; }

// ---- Archives --------------------------------------------------------------------

PakInterface::PakInterface() {
    if (!gPakInterface) gPakInterface = this;
}

PakInterface::~PakInterface() {
    if (gPakInterface == this) gPakInterface = nullptr;
}

bool PakInterface::AddPakFile(const std::string& path) {
    mAddError.clear();
    auto fail = [&](const std::string& why) {
        mAddError = why;
        return false;
    };
    auto mapping = std::make_unique<Platform::MappedFile>();
    std::string why;
    if (!mapping->Open(Platform::ResolvePath(path), &why)) return fail(why);
    const size_t fileSize = mapping->Size();
    const int64_t modified = mapping->ModifiedUnixNanos();
    auto collection = std::make_unique<PakCollection>(std::move(mapping));

    // The archive is read through a record of its own, so the header and the
    // directory come out unscrambled. Nothing is entered until all of it has
    // been read and checked, so a rejected archive leaves no trace.
    PakRecord archive;
    archive.collection = collection.get();
    archive.name = path;
    archive.time = FileTime::FromUnixNanos(modified);
    archive.size = fileSize;
    PakFileHandle reader;
    reader.record = archive;
    auto read = [&](void* bytes, int count) { return FRead(bytes, 1, count, &reader) == count; };

    uint8_t header[8];
    if (!read(header, 8)) return fail("is cut short in its header");
    if (ReadLittle32(header) != kPakSignature) return fail("is not an archive (its signature is wrong)");
    if (ReadLittle32(header + 4) != kPakVersion) return fail("has version " + std::to_string(ReadLittle32(header + 4)) + ", not " + std::to_string(kPakVersion));

    std::vector<PakRecord> entries;
    uint64_t offset = 0;
    for (;;) {
        uint8_t flags;
        if (!read(&flags, 1)) return fail("is cut short: its directory never ends");
        if (flags & kPakEndFlag) break;
        uint8_t nameLength;
        if (!read(&nameLength, 1)) return fail("is cut short: its directory never ends");
        PakRecord entry;
        entry.collection = collection.get();
        entry.name.resize(nameLength);
        uint8_t sizeAndTime[12];
        if (!read(entry.name.data(), nameLength) || !read(sizeAndTime, 12)) return fail("is cut short: its directory never ends");
        entry.size = ReadLittle32(sizeAndTime);
        entry.time.low = ReadLittle32(sizeAndTime + 4);
        entry.time.high = ReadLittle32(sizeAndTime + 8);
        entry.start = offset;
        offset += entry.size;
        entries.push_back(std::move(entry));
    }
    const uint64_t dataStart = static_cast<uint64_t>(reader.position);
    for (PakRecord& entry : entries) {
        entry.start += dataStart;
        if (entry.start + entry.size > fileSize) // its bytes lie past the end
            return fail("is cut short or has a wrong size: \"" + entry.name + "\" (" + std::to_string(entry.size) +
                        " bytes) ends past the archive's " + std::to_string(fileSize) + " bytes");
    }

    records[FixFileName(path)] = archive;
    // Keys come from the same normalisation as lookups, so a stored name with
    // '/' or "." components is still found.
    for (PakRecord& entry : entries) records[FixFileName(entry.name)] = std::move(entry);
    collections.push_back(std::move(collection));
    return true;
}

std::string PakInterface::FixFileName(const std::string& name) const {
    std::string rest = name;
    // A full name (from the root, or from a drive letter's root as on Windows) inside the
    // current folder is keyed as the relative name it stands for.
    const bool driveRoot = rest.size() > 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':' &&
                           IsSeparator(rest[2]);
    if (!rest.empty() && (IsSeparator(rest[0]) || driveRoot)) {
        std::string current = Platform::GetCurrentDir();
        if (!current.empty() && !IsSeparator(current.back())) current += '/';
        if (current.size() > 2 && StartsWithIgnoreCase(rest, current)) {
            rest.erase(0, current.size());
            while (!rest.empty() && IsSeparator(rest[0])) rest.erase(0, 1);
        }
    }

    const bool absolute = !rest.empty() && IsSeparator(rest[0]);
    const bool folder = !rest.empty() && IsSeparator(rest.back());
    std::vector<std::string> components;
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        const std::string component = rest.substr(start, end - start);
        start = end + 1;
        if (component.empty()) continue; // repeated separators count once
        // ".." takes back the component before it, never past the start.
        if (component == ".." && !components.empty() && components.back() != "..")
            components.pop_back();
        else
            components.push_back(UpperCase(component));
    }

    std::string key = absolute ? "\\" : "";
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0) key += '\\';
        key += components[i];
    }
    if (folder && !components.empty()) key += '\\';
    return key;
}

const PakRecord* PakInterface::FindRecord(const std::string& name) const {
    if (records.empty()) return nullptr; // no archive: every file is on disk, no key to make
    const auto it = records.find(FixFileName(name));
    return it == records.end() ? nullptr : &it->second;
}

// ---- Files -----------------------------------------------------------------------

PakFileHandle* PakInterface::FOpen(const std::string& name, const char* mode) {
    if (!mode) return nullptr;
    if (IsReadMode(mode)) {
        if (const PakRecord* record = FindRecord(name)) {
            auto handle = std::make_unique<PakFileHandle>();
            handle->record = *record;
            handle->textMode = IsTextMode(mode);
            return handle.release();
        }
    }
    FILE* file = OpenDiskFile(name, mode);
    if (!file) return nullptr;
    auto handle = std::make_unique<PakFileHandle>();
    handle->file = file;
    handle->textMode = IsTextMode(mode);
    return handle.release();
}

int PakInterface::FClose(PakFileHandle* handle) {
    if (!handle) return -1;
    std::unique_ptr<PakFileHandle> owned(handle);
    return owned->file ? std::fclose(owned->file) : 0;
}

int PakInterface::FSeek(PakFileHandle* handle, long offset, int origin) {
    if (!handle) return -1;
    if (!IsArchiveHandle(handle)) return std::fseek(handle->file, offset, origin);
    const int64_t size = static_cast<int64_t>(handle->record.size);
    int64_t position;
    switch (origin) {
    case SEEK_SET: position = offset; break;
    case SEEK_CUR: position = handle->position + offset; break;
    case SEEK_END: position = size + offset; break;
    default: return -1;
    }
    handle->position = std::clamp<int64_t>(position, 0, size);
    return 0;
}

int PakInterface::FTell(PakFileHandle* handle) {
    if (!handle) return -1;
    if (!IsArchiveHandle(handle)) return static_cast<int>(std::ftell(handle->file));
    return static_cast<int>(handle->position);
}

int PakInterface::FRead(void* buffer, int elementSize, int count, PakFileHandle* handle) {
    if (!handle || !buffer || elementSize <= 0 || count <= 0) return 0;
    if (!IsArchiveHandle(handle))
        return static_cast<int>(std::fread(buffer, static_cast<size_t>(elementSize), static_cast<size_t>(count), handle->file));
    const PakRecord& record = handle->record;
    const uint64_t wanted = static_cast<uint64_t>(elementSize) * static_cast<uint64_t>(count);
    const uint64_t left = record.size - static_cast<uint64_t>(handle->position);
    const uint64_t n = std::min(wanted, left);
    const uint8_t* source = record.collection->data + record.start + handle->position;
    uint8_t* target = static_cast<uint8_t*>(buffer);
    for (uint64_t i = 0; i < n; ++i) target[i] = source[i] ^ kPakScrambleByte;
    handle->position += static_cast<int64_t>(n);
    return static_cast<int>(n / static_cast<uint64_t>(elementSize));
}

int PakInterface::FGetC(PakFileHandle* handle) {
    if (!handle) return -1;
    if (!IsArchiveHandle(handle)) {
        int byte = std::fgetc(handle->file);
        while (handle->textMode && byte == '\r') byte = std::fgetc(handle->file);
        return byte;
    }
    const PakRecord& record = handle->record;
    while (static_cast<uint64_t>(handle->position) < record.size) {
        const uint8_t byte = record.collection->data[record.start + handle->position] ^ kPakScrambleByte;
        ++handle->position;
        if (handle->textMode && byte == '\r') continue;
        return byte;
    }
    return -1;
}

int PakInterface::UnGetC(int byte, PakFileHandle* handle) {
    if (!handle) return -1;
    if (!IsArchiveHandle(handle)) return std::ungetc(byte, handle->file);
    // As with the C library, pushing back the end-of-file mark changes nothing;
    // stepping back then would deliver the last byte twice.
    if (byte == -1) return -1;
    if (handle->position > 0) --handle->position;
    return byte;
}

char* PakInterface::FGetS(char* buffer, int length, PakFileHandle* handle) {
    if (!handle || !buffer || length <= 0) return nullptr;
    if (!IsArchiveHandle(handle) && !handle->textMode) return std::fgets(buffer, length, handle->file);
    int stored = 0;
    bool atEnd = false;
    while (stored < length - 1) {
        const int byte = FGetC(handle);
        if (byte < 0) {
            atEnd = true;
            break;
        }
        buffer[stored++] = static_cast<char>(byte);
        if (byte == '\n') break;
    }
    buffer[stored] = '\0';
    return (atEnd && stored == 0) ? nullptr : buffer;
}

int PakInterface::FEof(PakFileHandle* handle) {
    if (!handle) return 1;
    if (!IsArchiveHandle(handle)) return std::feof(handle->file);
    return static_cast<uint64_t>(handle->position) >= handle->record.size ? 1 : 0;
}

// ---- Searches --------------------------------------------------------------------

PakFindHandle* PakInterface::FindFirstFile(const std::string& pattern, PakFindData* findData) {
    auto findHandle = std::make_unique<PakFindHandle>();
    const std::string key = FixFileName(pattern);
    const size_t separator = key.rfind('\\');
    findHandle->folder = separator == std::string::npos ? std::string() : key.substr(0, separator + 1);
    findHandle->namePattern = separator == std::string::npos ? key : key.substr(separator + 1);
    findHandle->diskPattern = pattern;
    if (!FindNextFile(findHandle.get(), findData)) return kInvalidFindHandle;
    return findHandle.release();
}

bool PakInterface::FindNextFile(PakFindHandle* findHandle, PakFindData* findData) {
    if (!findHandle || !findData) return false;
    return MatchRecords(findHandle, findData) || NextDiskEntry(findHandle, findData);
}

bool PakInterface::FindClose(PakFindHandle* findHandle) {
    delete findHandle;
    return true;
}

bool PakInterface::MatchRecords(PakFindHandle* findHandle, PakFindData* findData) {
    if (findHandle->archiveDone) return false;
    const std::string& folder = findHandle->folder;
    auto it = findHandle->archiveStarted ? records.upper_bound(findHandle->lastKey) : records.lower_bound(folder);
    findHandle->archiveStarted = true;
    if (folder.find('*') == std::string::npos) {
        for (; it != records.end() && it->first.compare(0, folder.size(), folder) == 0; ++it) {
            const std::string& key = it->first;
            const size_t separator = key.find('\\', folder.size());
            const bool isFolder = separator != std::string::npos;
            const std::string child = key.substr(folder.size(), isFolder ? separator - folder.size() : std::string::npos);
            if (child.empty() || !NameMatches(child, findHandle->namePattern)) continue;
            if (!findHandle->listed.insert(child).second) continue; // a subfolder already reported

            const PakRecord& record = it->second;
            // The stored spelling when it lines up with the key, else the key's.
            std::string stored = record.name;
            std::replace(stored.begin(), stored.end(), '/', '\\');
            const bool sameShape = UpperCase(stored) == key;

            *findData = PakFindData();
            findData->attributes = isFolder ? kFileAttributeDirectory : 0;
            findData->creationTime = findData->lastAccessTime = findData->lastWriteTime = record.time;
            if (!isFolder) {
                findData->sizeHigh = static_cast<uint32_t>(record.size >> 32);
                findData->sizeLow = static_cast<uint32_t>(record.size);
            }
            findData->fileName = sameShape ? stored.substr(folder.size(), child.size()) : child;
            findHandle->lastKey = key;
            return true;
        }
    }
    findHandle->archiveDone = true;
    return false;
}

bool PakInterface::NextDiskEntry(PakFindHandle* findHandle, PakFindData* findData) {
    if (!findHandle->diskListed) {
        findHandle->diskListed = true;
        for (const Platform::DirEntry& entry : Platform::ListDirectory(findHandle->diskPattern))
            if (!findHandle->listed.count(UpperCase(entry.name))) findHandle->diskEntries.push_back(FindDataOf(entry));
    }
    if (findHandle->nextDiskEntry >= findHandle->diskEntries.size()) return false;
    *findData = findHandle->diskEntries[findHandle->nextDiskEntry++];
    return true;
}

// ---- The wrappers ----------------------------------------------------------------

PakFileHandle* PakFileOpen(const std::string& fileName, const char* mode) {
    if (PakInterface* pak = GetPakInterface()) return pak->FOpen(fileName, mode);
    if (!mode) return nullptr;
    FILE* file = OpenDiskFile(fileName, mode);
    if (!file) return nullptr;
    auto handle = std::make_unique<PakFileHandle>();
    handle->file = file;
    return handle.release();
}

int PakFileClose(PakFileHandle* handle) {
    if (PakInterface* pak = GetPakInterface()) return pak->FClose(handle);
    if (!handle) return -1;
    std::unique_ptr<PakFileHandle> owned(handle);
    return owned->file ? std::fclose(owned->file) : 0;
}

int PakFileSeek(PakFileHandle* handle, long offset, int origin) {
    if (PakInterface* pak = GetPakInterface()) return pak->FSeek(handle, offset, origin);
    return handle ? std::fseek(handle->file, offset, origin) : -1;
}

int PakFileTell(PakFileHandle* handle) {
    if (PakInterface* pak = GetPakInterface()) return pak->FTell(handle);
    return handle ? static_cast<int>(std::ftell(handle->file)) : -1;
}

size_t PakFileRead(void* buffer, int elementSize, int count, PakFileHandle* handle) {
    if (PakInterface* pak = GetPakInterface()) return static_cast<size_t>(pak->FRead(buffer, elementSize, count, handle));
    if (!handle || !buffer || elementSize <= 0 || count <= 0) return 0;
    return std::fread(buffer, static_cast<size_t>(elementSize), static_cast<size_t>(count), handle->file);
}

int PakFileGetc(PakFileHandle* handle) {
    if (PakInterface* pak = GetPakInterface()) return pak->FGetC(handle);
    return handle ? std::fgetc(handle->file) : -1;
}

int PakFileUngetc(int byte, PakFileHandle* handle) {
    if (PakInterface* pak = GetPakInterface()) return pak->UnGetC(byte, handle);
    return handle ? std::ungetc(byte, handle->file) : -1;
}

int PakFileEof(PakFileHandle* handle) {
    if (PakInterface* pak = GetPakInterface()) return pak->FEof(handle);
    return handle ? std::feof(handle->file) : 1;
}

bool PakFileStamp(PakFileHandle* handle, std::string* stamp) {
    return handle && handle->file && !handle->record.collection && Platform::GetSettledFileStamp(handle->file, stamp);
}

} // namespace Kivo
