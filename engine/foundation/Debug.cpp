#include "engine/foundation/Debug.h"

#include "engine/foundation/Common.h"
#include "engine/platform/DebugOutput.h"

#include <cstdio>
#include <ctime>

namespace Kivo {

void DebugPrint(const char* format, ...) {
    if (!Platform::IsDebugOutputEnabled()) return; // nothing would be shown: no text is made
    va_list args;
    va_start(args, format);
    std::string text = VFormatToString(format, args);
    va_end(args);
    // Each line ends, so that what is printed next starts a line of its own.
    if (text.empty() || text.back() != '\n') text += '\n';
    Platform::DebugOutput(text.c_str());
}

AllocationTracker::~AllocationTracker() {
    if (mReportOnExit) WriteReport("mem_leaks.txt");
}

void AllocationTracker::Add(const void* address, size_t size, const char* file, int line) {
    ScopedLock lock(mLock);
    mAllocations[address] = Record{size, file ? file : "", line};
}

void AllocationTracker::Remove(const void* address) {
    ScopedLock lock(mLock);
    mAllocations.erase(address);
}

size_t AllocationTracker::GetLiveCount() {
    ScopedLock lock(mLock);
    return mAllocations.size();
}

bool AllocationTracker::WriteReport(const std::string& fileName) {
    ScopedLock lock(mLock);
    std::FILE* file = std::fopen(fileName.c_str(), "w");
    if (!file) return false;
    const auto emit = [file](const std::string& line) {
        std::fputs(line.c_str(), file);
        Platform::DebugOutput(line.c_str());
    };

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[64] = "";
    if (localtime_r(&now, &local)) asctime_r(&local, stamp);
    emit(FormatToString("Memory Leak Report for %s\n", stamp));

    size_t total = 0;
    for (const auto& [address, record] : mAllocations) {
        emit(FormatToString("%s(%d) : Leak %d byte%s\n", record.file.c_str(), record.line, int(record.size),
                            record.size >= 2 ? "s" : ""));
        total += record.size;
    }
    emit(std::string(59, '-') + "\n");
    emit(FormatToString("Total Unfreed: %d bytes (%dKB)\n\n", int(total), int(total / 1024)));
    std::fclose(file);
    return true;
}

namespace {

// Lives in storage that needs no construction, so its state is right even for
// static objects built before or destroyed after the tracker.
bool gTrackerAlive = false;

struct GlobalTracker : AllocationTracker {
    GlobalTracker() { gTrackerAlive = true; }
    ~GlobalTracker() override { gTrackerAlive = false; }
};

GlobalTracker gAllocationTracker;

} // namespace

AllocationTracker* GetAllocationTracker() { return gTrackerAlive ? &gAllocationTracker : nullptr; }

void WriteLeakReport() {
    if (AllocationTracker* tracker = GetAllocationTracker()) tracker->WriteReport("mem_leaks.txt");
}

} // namespace Kivo
