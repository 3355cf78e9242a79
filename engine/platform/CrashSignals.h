#pragma once

// Fatal signals and uncaught C++ exceptions, caught on an alternate stack, with
// what a crash report needs: the registers, a stack walk with symbol names, the
// module and segment of an address, a file written without the heap, and a
// separate process started for the report window. The callback runs inside
// the fault: it must stay with the functions of this header and plain buffers.

#include <cstddef>
#include <cstdint>

namespace Kivo::Platform {

enum class CrashKind {
    Signal,            // a fatal signal: segmentation fault, bus error, floating point, illegal instruction, abort
    UncaughtException, // std::terminate, from an exception nothing caught (or a direct call)
};

// What went wrong, from the signal and its code.
enum class CrashFault {
    AccessViolation,
    StackOverflow, // a memory fault next to the stack pointer
    Misaligned,
    InPageError,   // a bus error on mapped memory
    IntegerDivide,
    IntegerOverflow,
    FloatDivide,
    FloatOverflow,
    FloatUnderflow,
    FloatInexact,
    FloatInvalid,
    FloatSubscript,
    IllegalInstruction,
    PrivilegedInstruction,
    Abort,
    UncaughtException,
};

struct CrashRegisters {
    uint64_t rax, rbx, rcx, rdx, rsi, rdi, rbp, rsp;
    uint64_t r8, r9, r10, r11, r12, r13, r14, r15;
    uint64_t rip, flags;
    uint16_t cs, ss, fs, gs;
};

struct CrashContext {
    CrashKind kind = CrashKind::Signal;
    int signalNumber = 0; // the signal the process ends with
    int signalCode = 0;   // si_code
    CrashFault fault = CrashFault::Abort;
    uintptr_t faultAddress = 0; // the data address of a memory fault
    uintptr_t programCounter = 0;
    uint64_t threadId = 0;
    CrashRegisters registers{};
};

using CrashCallback = void (*)(const CrashContext& context);

// Installs the handlers (replacing any earlier ones of ours); the callback runs
// once per process, guarded against a second fault inside it. After it the
// process ends with the original signal (SIGABRT for an uncaught exception).
bool InstallCrashHandlers(CrashCallback callback);
// Puts back the handlers in place before the installation.
void RestoreCrashHandlers();

// An alternate signal stack of its own for the calling thread, so that a stack
// overflow there is reported too (the installation covers only the thread that
// made it). The stack that was in place comes back, and this one is freed, when
// the object goes; it must go on the thread that made it. Platform::Thread gives
// every thread it starts one.
class ThreadCrashStack {
public:
    ThreadCrashStack();
    ~ThreadCrashStack();
    ThreadCrashStack(const ThreadCrashStack&) = delete;
    ThreadCrashStack& operator=(const ThreadCrashStack&) = delete;

    // False when the stack could not be made or installed (the thread then runs without).
    bool IsInstalled() const { return mInstalled; }

private:
    void* mMapping = nullptr;
    size_t mMappingSize = 0;
    bool mInstalled = false;
    void* mPreviousBase = nullptr;
    size_t mPreviousSize = 0;
    int mPreviousFlags = 0;
};

// One frame of a stack walk: the canonical frame address and the program counter.
struct CrashFrame {
    uintptr_t frameAddress;
    uintptr_t programCounter;
};
// Walks the stack of the calling thread and returns the frames from the one
// holding startPc (all frames after the walker's own when startPc is 0 or not met).
int WalkCrashStack(uintptr_t startPc, CrashFrame* frames, int maxFrames);

// What the loader knows of an address: its module, the module's loaded segment
// (counted from 1) and the offset in it, and the nearest exported symbol.
struct CrashAddressInfo {
    char modulePath[1024];
    unsigned segment;
    uintptr_t segmentOffset;
    char symbol[512]; // demangled; empty when none
    uintptr_t symbolOffset;
};
bool DescribeCrashAddress(uintptr_t address, CrashAddressInfo& info);

// Reads size bytes at address when the memory is mapped; false otherwise.
bool ReadCrashMemory(uintptr_t address, void* out, size_t size);

// The current folder, ending in '/'.
void GetCrashCurrentFolder(char* buffer, size_t size);

// "Linux <release> <machine>" into the buffer.
void GetCrashSystemText(char* buffer, size_t size);

// Creates or truncates the file and writes the bytes, without the C library's streams.
bool WriteCrashFile(const char* path, const char* data, size_t length);

// Safe inside a fault. When a hook is given it runs first in a copy of the
// process (with a time limit), and is waited for. Then the program (a path)
// starts with the arguments (null-terminated, program name first) and the
// environment the process had when the handlers were installed, through a
// vfork-like clone and execve only. Waits for the program to end; false when it could
// not start.
bool RunCrashReporter(const char* program, const char* const* arguments, void (*childHook)());

// The folder of the running executable, ending in '/'.
void GetExecutableFolder(char* buffer, size_t size);

} // namespace Kivo::Platform
