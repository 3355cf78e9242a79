// pak: writes, lists and reads the game's archives.
//   pak pack OUT.pak PATH...   archive the files under the relative paths
//   pak list FILE.pak          each record's name and size, tab separated
//   pak cat FILE.pak NAME      a record's bytes to stdout, NAME looked up as the engine does

#include "engine/foundation/PakInterface.h"
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "tools/support/ToolOptions.h"

using namespace Kivo;
namespace fs = std::filesystem;

namespace {

struct Failure {
    std::string message;
};

struct Input {
    std::string name;     // as recorded: relative, separated by backslashes
    std::string diskPath;
    uint64_t size = 0;
    FileTime time;
};

std::string UpperKey(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void PutLittle32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void ScrambleInPlace(char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(bytes[i] ^ kPakScrambleByte);
}

Input DescribeFile(const fs::path& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        throw Failure{"cannot read " + path.string() + ": " + Kivo::Platform::DescribeUnreadable(path.string())};
    if (static_cast<uint64_t>(info.st_size) > 0xFFFFFFFFu) throw Failure{path.string() + " is larger than 4 GiB"};
    std::string name;
    for (const fs::path& part : path.lexically_normal()) {
        if (part.empty() || part == ".") continue;
        // In an archive '\\' separates folders; inside a name it would split it.
        if (part.string().find('\\') != std::string::npos) throw Failure{"name holds a backslash: " + path.string()};
        if (!name.empty()) name += '\\';
        name += part.string();
    }
    if (name.size() > 255) throw Failure{"name longer than 255 bytes: " + name};
    Input input;
    input.name = name;
    input.diskPath = path.string();
    input.size = static_cast<uint64_t>(info.st_size);
    input.time = FileTime::FromUnixNanos(static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec);
    return input;
}

// The files under the given paths, sorted by name. Names must be relative and
// stay below the current folder, so the engine's lookup finds them.
std::vector<Input> CollectInputs(const std::vector<std::string>& paths, const fs::path& output) {
    std::vector<Input> inputs;
    for (const std::string& given : paths) {
        const fs::path path(given);
        if (given.empty() || path.is_absolute()) throw Failure{"not a relative path: " + given};
        for (const fs::path& part : path.lexically_normal())
            if (part == "..") throw Failure{"path leaves the current folder: " + given};
        std::error_code error;
        if (fs::is_directory(path, error)) {
            for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error))
                if (it->is_regular_file()) inputs.push_back(DescribeFile(it->path()));
            if (error) throw Failure{"cannot list " + given + ": " + error.message()};
        } else if (fs::is_regular_file(path, error)) {
            inputs.push_back(DescribeFile(path));
        } else {
            throw Failure{"no such file or folder: " + given};
        }
    }
    // The archive being written is never packed into itself.
    std::erase_if(inputs, [&](const Input& input) {
        std::error_code error;
        return fs::equivalent(input.diskPath, output, error);
    });
    std::sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) { return a.name < b.name; });
    inputs.erase(std::unique(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) { return a.name == b.name; }),
                 inputs.end());
    for (size_t i = 1; i < inputs.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (UpperKey(inputs[i].name) == UpperKey(inputs[j].name))
                throw Failure{inputs[j].name + " and " + inputs[i].name + " differ only in letter case"};
    return inputs;
}

void Pack(const std::string& outPath, const std::vector<std::string>& paths) {
    const std::vector<Input> inputs = CollectInputs(paths, outPath);
    std::string directory;
    PutLittle32(directory, kPakSignature);
    PutLittle32(directory, kPakVersion);
    for (const Input& input : inputs) {
        directory += '\0';
        directory += static_cast<char>(input.name.size());
        directory += input.name;
        PutLittle32(directory, static_cast<uint32_t>(input.size));
        PutLittle32(directory, input.time.low);
        PutLittle32(directory, input.time.high);
    }
    directory += static_cast<char>(kPakEndFlag);
    ScrambleInPlace(directory.data(), directory.size());

    // Written aside and moved into place, so a failure never leaves half an archive.
    const std::string temporary = outPath + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw Failure{"cannot write " + temporary};
    try {
        out.write(directory.data(), static_cast<std::streamsize>(directory.size()));
        std::vector<char> buffer(1 << 16);
        for (const Input& input : inputs) {
            std::ifstream in(input.diskPath, std::ios::binary);
            if (!in) {
                const std::string why = Kivo::Platform::DescribeUnreadable(input.diskPath);
                throw Failure{"cannot read " + input.diskPath + ": " + (why.empty() ? "it cannot be opened" : why)};
            }
            uint64_t copied = 0;
            while (in) {
                in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                const size_t count = static_cast<size_t>(in.gcount());
                ScrambleInPlace(buffer.data(), count);
                out.write(buffer.data(), static_cast<std::streamsize>(count));
                copied += count;
            }
            if (in.bad()) throw Failure{"cannot read " + input.diskPath + ": a read error"};
            if (copied != input.size) throw Failure{input.diskPath + " changed while it was packed"};
        }
        out.close();
        if (!out) throw Failure{"cannot write " + temporary};
        std::error_code error;
        fs::rename(temporary, outPath, error);
        if (error) throw Failure{"cannot write " + outPath + ": " + error.message()};
    } catch (...) {
        out.close();
        std::remove(temporary.c_str());
        throw;
    }
}

void Open(PakInterface& pak, const std::string& archive) {
    if (!pak.AddPakFile(archive)) throw Failure{archive + ": not a readable archive"};
}

// The archive's own record starts at 0; every file inside starts after the directory.
bool IsArchiveItself(const PakRecord& record) { return record.start == 0; }

void List(const std::string& archive) {
    PakInterface pak;
    Open(pak, archive);
    std::vector<const PakRecord*> records;
    for (const auto& [key, record] : pak.GetRecords())
        if (!IsArchiveItself(record)) records.push_back(&record);
    std::stable_sort(records.begin(), records.end(),
                     [](const PakRecord* a, const PakRecord* b) { return a->start < b->start; });
    for (const PakRecord* record : records) std::printf("%s\t%llu\n", record->name.c_str(), static_cast<unsigned long long>(record->size));
}

void Cat(const std::string& archive, const std::string& name) {
    PakInterface* pak = GetPakInterface();
    Open(*pak, archive);
    const PakRecord* record = pak->FindRecord(name);
    if (!record || IsArchiveItself(*record)) throw Failure{name + ": not in " + archive};
    PakFileHandle* handle = PakFileOpen(name, "rb");
    if (!handle) throw Failure{"cannot open " + name};
    char buffer[1 << 16];
    size_t count;
    while ((count = PakFileRead(buffer, 1, sizeof buffer, handle)) > 0) std::fwrite(buffer, 1, count, stdout);
    PakFileClose(handle);
    if (std::fflush(stdout) != 0) throw Failure{"cannot write to the output"};
}

int Usage() {
    std::fputs("usage: pak pack OUT.pak PATH...\n"
               "       pak list FILE.pak\n"
               "       pak cat FILE.pak NAME\n",
               stderr);
    return 1;
}

} // namespace

const ToolOptions::Spec kOptions{"pak",
                                 "usage: pak pack OUT.pak PATH...\n"
                                 "       pak list FILE.pak\n"
                                 "       pak cat FILE.pak NAME\n",
                                 {}, 0, INT_MAX};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 3 && args[0] == "pack")
            Pack(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
        else if (args.size() == 2 && args[0] == "list")
            List(args[1]);
        else if (args.size() == 3 && args[0] == "cat")
            Cat(args[1], args[2]);
        else
            return Usage();
    } catch (const Failure& failure) {
        std::fprintf(stderr, "pak: %s\n", failure.message.c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pak: %s\n", error.what());
        return 1;
    }
    return 0;
}
