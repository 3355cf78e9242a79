#pragma once

// Debugger output and the allocation tracker behind the leak report.

#include "engine/foundation/CriticalSection.h"

#include <cstddef>
#include <map>
#include <string>

namespace Kivo {

// printf-style text to the debug output.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

class AllocationTracker {
public:
    struct Record {
        size_t size = 0;
        std::string file;
        int line = 0;
    };

    AllocationTracker() = default;
    // Writes the leak report first when asked to report on exit.
    virtual ~AllocationTracker();
    AllocationTracker(const AllocationTracker&) = delete;
    AllocationTracker& operator=(const AllocationTracker&) = delete;

    void Add(const void* address, size_t size, const char* file, int line);
    void Remove(const void* address);
    void SetReportOnExit(bool report) { mReportOnExit = report; }
    size_t GetLiveCount();

    // The report of every live allocation, in address order; false when the
    // file cannot be opened.
    bool WriteReport(const std::string& fileName);

private:
    CriticalSection mLock;
    std::map<const void*, Record> mAllocations;
    bool mReportOnExit = false;
};

// The one tracker; null once it has been destroyed at exit.
AllocationTracker* GetAllocationTracker();
// Writes "mem_leaks.txt" in the current folder.
void WriteLeakReport();

} // namespace Kivo
