#include "engine/platform/CrashSignals.h"

#include <windows.h>
#include <dbghelp.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>

namespace Kivo::Platform {

namespace {

// Ends a hook that hangs (a lock held by the faulting code): the report still starts.
constexpr DWORD kWatchdogMilliseconds = 30000;
// Room the system keeps for the handler when a thread's stack runs out.
constexpr ULONG kStackGuarantee = 64 * 1024;

CrashCallback gCallback = nullptr;
std::atomic<int> gInHandler{0};
bool gInstalled = false;
LPTOP_LEVEL_EXCEPTION_FILTER gPreviousFilter = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;
bool gSymbolsReady = false;
char gExecutablePath[1024];
// Given to the demangler, which may grow it; allocated before any fault.
char* gDemangleBuffer = nullptr;
size_t gDemangleSize = 0;
// Command lines and wide names are built here, not on the heap.
wchar_t gWideBuffer[2][32768];

void CopyText(char* to, size_t size, const char* from) {
    if (size == 0) return;
    size_t i = 0;
    for (; from && from[i] && i + 1 < size; ++i) to[i] = from[i];
    to[i] = 0;
}

// UTF-8 into a fixed wide buffer; false when it does not fit.
bool WidenInto(const char* text, wchar_t* out, int capacity) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, out, capacity);
    return length > 0;
}

void NarrowInto(const wchar_t* text, char* out, size_t size) {
    if (size == 0) return;
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, out, static_cast<int>(size), nullptr, nullptr);
    if (length <= 0) out[0] = 0;
    out[size - 1] = 0;
    for (char* p = out; *p; ++p)
        if (*p == '\\') *p = '/'; // the engine's separator
}

const char* ExecutablePath() {
    if (!gExecutablePath[0]) {
        wchar_t path[1024];
        const DWORD length = GetModuleFileNameW(nullptr, path, 1024);
        if (length > 0 && length < 1024) NarrowInto(path, gExecutablePath, sizeof gExecutablePath);
    }
    return gExecutablePath;
}

[[noreturn]] void EndWith(DWORD code) {
    // No exit handlers: after heap damage they might never return.
    TerminateProcess(GetCurrentProcess(), code);
    std::_Exit(3);
}

void FillRegisters(const CONTEXT& c, CrashRegisters& r) {
    r.rax = c.Rax, r.rbx = c.Rbx, r.rcx = c.Rcx, r.rdx = c.Rdx, r.rsi = c.Rsi, r.rdi = c.Rdi;
    r.rbp = c.Rbp, r.rsp = c.Rsp, r.r8 = c.R8, r.r9 = c.R9, r.r10 = c.R10, r.r11 = c.R11;
    r.r12 = c.R12, r.r13 = c.R13, r.r14 = c.R14, r.r15 = c.R15, r.rip = c.Rip, r.flags = c.EFlags;
    r.cs = c.SegCs, r.ss = c.SegSs, r.fs = c.SegFs, r.gs = c.SegGs;
}

CrashFault Classify(DWORD code, int* signalNumber) {
    *signalNumber = SIGSEGV;
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return CrashFault::AccessViolation;
    case EXCEPTION_STACK_OVERFLOW: return CrashFault::StackOverflow;
    case EXCEPTION_DATATYPE_MISALIGNMENT: return CrashFault::Misaligned;
    case EXCEPTION_IN_PAGE_ERROR: return CrashFault::InPageError;
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return CrashFault::AccessViolation;
    default: break;
    }
    *signalNumber = SIGFPE;
    switch (code) {
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return CrashFault::IntegerDivide;
    case EXCEPTION_INT_OVERFLOW: return CrashFault::IntegerOverflow;
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return CrashFault::FloatDivide;
    case EXCEPTION_FLT_OVERFLOW: return CrashFault::FloatOverflow;
    case EXCEPTION_FLT_UNDERFLOW: return CrashFault::FloatUnderflow;
    case EXCEPTION_FLT_INEXACT_RESULT: return CrashFault::FloatInexact;
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_STACK_CHECK: return CrashFault::FloatInvalid;
    default: break;
    }
    *signalNumber = SIGILL;
    if (code == EXCEPTION_ILLEGAL_INSTRUCTION) return CrashFault::IllegalInstruction;
    if (code == EXCEPTION_PRIV_INSTRUCTION) return CrashFault::PrivilegedInstruction;
    *signalNumber = SIGABRT;
    return CrashFault::Abort;
}

LONG WINAPI ExceptionFilter(EXCEPTION_POINTERS* pointers) {
    const DWORD code = pointers && pointers->ExceptionRecord ? pointers->ExceptionRecord->ExceptionCode : 0;
    if (gInHandler.exchange(1)) EndWith(code); // a fault inside the report
    CrashContext context;
    context.kind = CrashKind::Signal;
    context.fault = Classify(code, &context.signalNumber);
    context.signalCode = static_cast<int>(code);
    context.threadId = GetCurrentThreadId();
    if (pointers && pointers->ExceptionRecord) {
        const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
        // The data address of an access fault is its second parameter.
        if ((code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_IN_PAGE_ERROR) && record.NumberParameters >= 2)
            context.faultAddress = static_cast<uintptr_t>(record.ExceptionInformation[1]);
        context.programCounter = reinterpret_cast<uintptr_t>(record.ExceptionAddress);
    }
    if (pointers && pointers->ContextRecord) {
        FillRegisters(*pointers->ContextRecord, context.registers);
        context.programCounter = static_cast<uintptr_t>(context.registers.rip);
    }
    if (gCallback) gCallback(context);
    EndWith(code);
}

[[noreturn]] void TerminateHandler() {
    if (gInHandler.exchange(1)) EndWith(3);
    CrashContext context;
    context.kind = CrashKind::UncaughtException;
    context.fault = CrashFault::UncaughtException;
    context.signalNumber = SIGABRT;
    context.threadId = GetCurrentThreadId();
    CONTEXT registers{};
    RtlCaptureContext(&registers);
    FillRegisters(registers, context.registers);
    context.programCounter = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    context.registers.rip = context.programCounter;
    if (gCallback) gCallback(context);
    EndWith(3); // the status abort() gives here
}

void Demangle(const char* name, char* out, size_t size) {
    int status = -1;
    char* demangled = gDemangleBuffer ? abi::__cxa_demangle(name, gDemangleBuffer, &gDemangleSize, &status) : nullptr;
    if (status == 0 && demangled) {
        gDemangleBuffer = demangled; // it may have grown
        name = demangled;
    }
    CopyText(out, size, name);
}

DWORD WINAPI RunHook(void* hook) {
    reinterpret_cast<void (*)()>(hook)();
    return 0;
}

// Appends one argument, quoted as CommandLineToArgvW reads it back; false when full.
bool AppendArgument(wchar_t* line, size_t capacity, size_t& used, const wchar_t* argument) {
    auto put = [&](wchar_t c) {
        if (used + 1 >= capacity) return false;
        line[used++] = c;
        return true;
    };
    if (used > 0 && !put(L' ')) return false;
    if (!put(L'"')) return false;
    size_t backslashes = 0;
    for (const wchar_t* p = argument; *p; ++p) {
        if (*p == L'\\') {
            ++backslashes;
            continue;
        }
        const size_t doubled = *p == L'"' ? backslashes * 2 + 1 : backslashes;
        for (size_t i = 0; i < doubled; ++i)
            if (!put(L'\\')) return false;
        backslashes = 0;
        if (!put(*p)) return false;
    }
    for (size_t i = 0; i < backslashes * 2; ++i)
        if (!put(L'\\')) return false;
    if (!put(L'"')) return false;
    line[used] = 0;
    return true;
}

} // namespace

bool InstallCrashHandlers(CrashCallback callback) {
    gCallback = callback;
    if (gInstalled) return true;
    ExecutablePath();
    gDemangleSize = 4096;
    gDemangleBuffer = static_cast<char*>(std::malloc(gDemangleSize));
    // Symbols are loaded now, not inside a fault.
    SymSetOptions(SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS | SYMOPT_LOAD_LINES);
    gSymbolsReady = SymInitialize(GetCurrentProcess(), nullptr, TRUE) != FALSE;
    CrashFrame warm[4];
    WalkCrashStack(0, warm, 4);
    ULONG guarantee = kStackGuarantee;
    SetThreadStackGuarantee(&guarantee);
    gPreviousFilter = SetUnhandledExceptionFilter(ExceptionFilter);
    gPreviousTerminate = std::set_terminate(TerminateHandler);
    gInstalled = true;
    return true;
}

void RestoreCrashHandlers() {
    if (!gInstalled) return;
    SetUnhandledExceptionFilter(gPreviousFilter);
    std::set_terminate(gPreviousTerminate);
    gInstalled = false;
    gCallback = nullptr;
}

// The filter runs on the faulting thread's own stack; the system keeps room for
// it there when that stack has run out.
ThreadCrashStack::ThreadCrashStack() {
    ULONG guarantee = kStackGuarantee;
    mInstalled = SetThreadStackGuarantee(&guarantee) != FALSE;
}

ThreadCrashStack::~ThreadCrashStack() = default;

int WalkCrashStack(uintptr_t startPc, CrashFrame* frames, int maxFrames) {
    if (maxFrames <= 0) return 0;
    for (int pass = 0; pass < 2; ++pass) {
        CONTEXT context{};
        RtlCaptureContext(&context);
        bool started = false;
        int skip = 0; // the captured context is this walker's own frame
        int count = 0;
        while (context.Rip && count < maxFrames) {
            const uintptr_t pc = static_cast<uintptr_t>(context.Rip);
            DWORD64 imageBase = 0;
            RUNTIME_FUNCTION* function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
            if (function) {
                void* handlerData = nullptr;
                DWORD64 establisher = 0;
                RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData,
                                 &establisher, nullptr);
            } else {
                // A leaf function: its return address is on top of the stack.
                context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
                context.Rsp += 8;
            }
            if (!started) {
                if (startPc ? pc != startPc : skip-- > 0) continue;
                started = true;
            }
            // The caller's stack pointer once this frame has returned: the frame's canonical address.
            frames[count++] = {static_cast<uintptr_t>(context.Rsp), pc};
        }
        if (count > 0 || !startPc) return count;
        startPc = 0; // the starting frame was not met: everything but this walk
    }
    return 0;
}

bool DescribeCrashAddress(uintptr_t address, CrashAddressInfo& info) {
    info.modulePath[0] = 0;
    info.segment = 0;
    info.segmentOffset = 0;
    info.symbol[0] = 0;
    info.symbolOffset = 0;
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(address), &module))
        return false;
    wchar_t path[1024];
    const DWORD length = GetModuleFileNameW(module, path, 1024);
    if (length > 0 && length < 1024) NarrowInto(path, info.modulePath, sizeof info.modulePath);
    // The section holding the address, counted from 1, as the loader laid it out.
    const auto base = reinterpret_cast<const uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    const uintptr_t rva = address - reinterpret_cast<uintptr_t>(base);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
        const uintptr_t start = section[i].VirtualAddress;
        const uintptr_t size = section[i].Misc.VirtualSize ? section[i].Misc.VirtualSize : section[i].SizeOfRawData;
        if (rva >= start && rva < start + size) {
            info.segment = i + 1;
            info.segmentOffset = rva - start;
            break;
        }
    }
    if (gSymbolsReady) {
        alignas(SYMBOL_INFO) char storage[sizeof(SYMBOL_INFO) + 512];
        auto* symbol = reinterpret_cast<SYMBOL_INFO*>(storage);
        std::memset(storage, 0, sizeof storage);
        symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
        symbol->MaxNameLen = 511;
        DWORD64 displacement = 0;
        if (SymFromAddr(GetCurrentProcess(), address, &displacement, symbol) && symbol->Name[0]) {
            Demangle(symbol->Name, info.symbol, sizeof info.symbol);
            info.symbolOffset = static_cast<uintptr_t>(displacement);
        }
    }
    return true;
}

bool ReadCrashMemory(uintptr_t address, void* out, size_t size) {
    SIZE_T read = 0;
    return ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(address), out, size, &read) &&
           read == size;
}

void GetCrashCurrentFolder(char* buffer, size_t size) {
    wchar_t folder[1024];
    const DWORD length = GetCurrentDirectoryW(1024, folder);
    if (size < 2 || length == 0 || length >= 1024) {
        CopyText(buffer, size, "./");
        return;
    }
    NarrowInto(folder, buffer, size - 1);
    const size_t used = std::strlen(buffer);
    if (used == 0 || buffer[used - 1] != '/') {
        buffer[used] = '/';
        buffer[used + 1] = 0;
    }
}

void GetCrashSystemText(char* buffer, size_t size) {
    // The version the system reports to programs without a manifest is capped; ntdll's is not.
    using GetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto getVersion = ntdll ? reinterpret_cast<GetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                            : nullptr;
    if (!getVersion || getVersion(&version) != 0) {
        CopyText(buffer, size, "Windows");
        return;
    }
    std::snprintf(buffer, size, "Windows %lu.%lu.%lu x86_64", version.dwMajorVersion, version.dwMinorVersion,
                  version.dwBuildNumber);
}

bool WriteCrashFile(const char* path, const char* data, size_t length) {
    if (!WidenInto(path, gWideBuffer[0], 32768)) return false;
    HANDLE file = CreateFileW(gWideBuffer[0], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    while (length > 0 && ok) {
        DWORD written = 0;
        const DWORD piece = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
        ok = WriteFile(file, data, piece, &written, nullptr) && written > 0;
        data += written;
        length -= written;
    }
    return CloseHandle(file) && ok;
}

bool RunCrashReporter(const char* program, const char* const* arguments, void (*childHook)()) {
    if (childHook) {
        // No copy of the process can be made here: the hook runs on a thread of its
        // own, and one that hangs on a lock the fault held is left behind.
        HANDLE thread = CreateThread(nullptr, 0, RunHook, reinterpret_cast<void*>(childHook), 0, nullptr);
        if (thread) {
            WaitForSingleObject(thread, kWatchdogMilliseconds);
            CloseHandle(thread);
        }
    }
    wchar_t* line = gWideBuffer[1];
    size_t used = 0;
    line[0] = 0;
    for (const char* const* argument = arguments; argument && *argument; ++argument) {
        if (!WidenInto(*argument, gWideBuffer[0], 32768) || !AppendArgument(line, 32768, used, gWideBuffer[0]))
            return false;
    }
    if (!WidenInto(program, gWideBuffer[0], 32768)) return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(gWideBuffer[0], line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    // The window stays until the player closes it.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    return true;
}

void GetExecutableFolder(char* buffer, size_t size) {
    CopyText(buffer, size, ExecutablePath());
    char* slash = std::strrchr(buffer, '/');
    if (slash) slash[1] = 0;
}

} // namespace Kivo::Platform
