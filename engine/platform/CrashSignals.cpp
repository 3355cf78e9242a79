#include "engine/platform/CrashSignals.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <link.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

namespace Kivo::Platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kNumSignals = int(sizeof(kSignals) / sizeof(kSignals[0]));
// Ends a report that hangs (a lock held by the faulting code): the process still dies.
constexpr unsigned kWatchdogSeconds = 30;

CrashCallback gCallback = nullptr;
std::atomic<int> gInHandler{0};
bool gInstalled = false;
struct sigaction gPrevious[kNumSignals];
std::terminate_handler gPreviousTerminate = nullptr;
stack_t gPreviousStack{};
// The report runs here, so a stack overflow still gets one. Large: the walk
// and the formatting need room.
constexpr size_t kAltStackSize = 256 * 1024;
alignas(16) char gAltStack[kAltStackSize];
char gExecutablePath[1024];
// Given to the demangler, which may grow it; allocated before any fault.
char* gDemangleBuffer = nullptr;
size_t gDemangleSize = 0;
// The reporter's environment, copied when the handlers are installed: the fault
// may neither allocate nor trust an environment another thread was changing.
constexpr size_t kEnvironmentBytes = 64 * 1024;
constexpr size_t kEnvironmentEntries = 1024;
char gEnvironmentText[kEnvironmentBytes];
char* gEnvironment[kEnvironmentEntries + 1];

// The reporter's start: a child sharing the crashed process's memory (as vfork
// does) runs on a stack of its own and only changes its signal mask and execs.
alignas(16) char gReporterStack[64 * 1024];
struct ReporterStart {
    const char* program;
    const char* const* arguments;
} gReporterStart;

int StartReporter(void*) {
    sigset_t none;
    sigemptyset(&none);
    // Straight to the kernel: no library wrapper runs in the shared memory.
    syscall(SYS_rt_sigprocmask, SIG_SETMASK, &none, nullptr, _NSIG / 8); // the reporter starts with no signal blocked
    syscall(SYS_execve, gReporterStart.program, gReporterStart.arguments, gEnvironment);
    return 127;
}

void CopyEnvironment() {
    size_t used = 0, count = 0;
    for (char** entry = environ; entry && *entry && count < kEnvironmentEntries; ++entry) {
        const size_t length = std::strlen(*entry) + 1;
        if (used + length > kEnvironmentBytes) break;
        std::memcpy(gEnvironmentText + used, *entry, length);
        gEnvironment[count++] = gEnvironmentText + used;
        used += length;
    }
    gEnvironment[count] = nullptr;
}

// Read once (readlink is safe inside a fault too).
const char* ExecutablePath() {
    if (!gExecutablePath[0]) {
        const ssize_t length = readlink("/proc/self/exe", gExecutablePath, sizeof(gExecutablePath) - 1);
        gExecutablePath[length > 0 ? length : 0] = 0;
    }
    return gExecutablePath;
}

[[noreturn]] void EndWithSignal(int signalNumber) {
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);
}

uint64_t CurrentThreadId() { return uint64_t(syscall(SYS_gettid)); }

void FillRegisters(const ucontext_t& uc, CrashRegisters& r) {
    const greg_t* g = uc.uc_mcontext.gregs;
    r.rax = uint64_t(g[REG_RAX]), r.rbx = uint64_t(g[REG_RBX]), r.rcx = uint64_t(g[REG_RCX]);
    r.rdx = uint64_t(g[REG_RDX]), r.rsi = uint64_t(g[REG_RSI]), r.rdi = uint64_t(g[REG_RDI]);
    r.rbp = uint64_t(g[REG_RBP]), r.rsp = uint64_t(g[REG_RSP]);
    r.r8 = uint64_t(g[REG_R8]), r.r9 = uint64_t(g[REG_R9]), r.r10 = uint64_t(g[REG_R10]);
    r.r11 = uint64_t(g[REG_R11]), r.r12 = uint64_t(g[REG_R12]), r.r13 = uint64_t(g[REG_R13]);
    r.r14 = uint64_t(g[REG_R14]), r.r15 = uint64_t(g[REG_R15]);
    r.rip = uint64_t(g[REG_RIP]), r.flags = uint64_t(g[REG_EFL]);
    const uint64_t segments = uint64_t(g[REG_CSGSFS]); // cs, gs, fs, then ss (newer kernels)
    r.cs = uint16_t(segments), r.gs = uint16_t(segments >> 16), r.fs = uint16_t(segments >> 32);
    r.ss = uint16_t(segments >> 48);
}

// A memory fault this close to the stack pointer is the stack running out.
constexpr uintptr_t kStackOverflowReach = 64 * 1024;

CrashFault ClassifySignal(int signalNumber, int code, uintptr_t faultAddress, uintptr_t sp) {
    switch (signalNumber) {
    case SIGSEGV: {
        const uintptr_t distance = faultAddress > sp ? faultAddress - sp : sp - faultAddress;
        const bool memoryFault = code == SEGV_MAPERR || code == SEGV_ACCERR;
        return memoryFault && distance < kStackOverflowReach ? CrashFault::StackOverflow : CrashFault::AccessViolation;
    }
    case SIGBUS:
        return code == BUS_ADRALN ? CrashFault::Misaligned : CrashFault::InPageError;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return CrashFault::IntegerDivide;
        case FPE_INTOVF: return CrashFault::IntegerOverflow;
        case FPE_FLTDIV: return CrashFault::FloatDivide;
        case FPE_FLTOVF: return CrashFault::FloatOverflow;
        case FPE_FLTUND: return CrashFault::FloatUnderflow;
        case FPE_FLTRES: return CrashFault::FloatInexact;
        case FPE_FLTSUB: return CrashFault::FloatSubscript;
        default: return CrashFault::FloatInvalid;
        }
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? CrashFault::PrivilegedInstruction
                                                        : CrashFault::IllegalInstruction;
    default:
        return CrashFault::Abort;
    }
}

void SignalHandler(int signalNumber, siginfo_t* info, void* userContext) {
    if (gInHandler.exchange(1)) EndWithSignal(signalNumber); // a fault inside the report
    alarm(kWatchdogSeconds);
    CrashContext context;
    context.kind = CrashKind::Signal;
    context.signalNumber = signalNumber;
    context.signalCode = info ? info->si_code : 0;
    context.faultAddress = info ? uintptr_t(info->si_addr) : 0;
    context.threadId = CurrentThreadId();
    if (userContext) FillRegisters(*static_cast<const ucontext_t*>(userContext), context.registers);
    context.programCounter = uintptr_t(context.registers.rip);
    context.fault = ClassifySignal(signalNumber, context.signalCode, context.faultAddress,
                                   uintptr_t(context.registers.rsp));
    if (gCallback) gCallback(context);
    EndWithSignal(signalNumber);
}

[[noreturn]] void TerminateHandler() {
    if (gInHandler.exchange(1)) EndWithSignal(SIGABRT);
    alarm(kWatchdogSeconds);
    CrashContext context;
    context.kind = CrashKind::UncaughtException;
    context.fault = CrashFault::UncaughtException;
    context.signalNumber = SIGABRT;
    context.threadId = CurrentThreadId();
    ucontext_t uc;
    getcontext(&uc);
    FillRegisters(uc, context.registers);
    context.programCounter = uintptr_t(__builtin_return_address(0));
    context.registers.rip = context.programCounter;
    if (gCallback) gCallback(context);
    EndWithSignal(SIGABRT);
}

struct WalkState {
    uintptr_t startPc;
    bool started;
    int skip;
    CrashFrame* frames;
    int maxFrames;
    int count;
};

_Unwind_Reason_Code WalkStep(_Unwind_Context* unwindContext, void* argument) {
    auto& state = *static_cast<WalkState*>(argument);
    int beforeInstruction = 0;
    const uintptr_t pc = _Unwind_GetIPInfo(unwindContext, &beforeInstruction);
    if (!state.started) {
        if (state.startPc ? pc != state.startPc : state.skip-- > 0) return _URC_NO_REASON;
        state.started = true;
    }
    if (pc == 0) return _URC_END_OF_STACK;
    state.frames[state.count++] = {uintptr_t(_Unwind_GetCFA(unwindContext)), pc};
    return state.count < state.maxFrames ? _URC_NO_REASON : _URC_END_OF_STACK;
}

struct SegmentSearch {
    uintptr_t address;
    bool found;
    unsigned segment;
    uintptr_t offset;
    const char* name;
    uintptr_t loadBias;
};

int FindSegment(dl_phdr_info* info, size_t, void* argument) {
    auto& search = *static_cast<SegmentSearch*>(argument);
    unsigned loadIndex = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) continue;
        ++loadIndex;
        const uintptr_t start = uintptr_t(info->dlpi_addr + header.p_vaddr);
        if (search.address >= start && search.address < start + header.p_memsz) {
            search.found = true;
            search.segment = loadIndex;
            search.offset = search.address - start;
            search.name = info->dlpi_name;
            search.loadBias = uintptr_t(info->dlpi_addr);
            return 1;
        }
    }
    return 0;
}

// The full symbol tables of the modules met so far, mapped from their files:
// the loader's own table names only exported functions, the file's names all.
struct MappedModule {
    char path[1024];
    const uint8_t* data; // null: the file has no usable table
    size_t size;
};
MappedModule gModules[16];
int gNumModules = 0;

const MappedModule* MapModule(const char* path) {
    for (int i = 0; i < gNumModules; ++i)
        if (std::strcmp(gModules[i].path, path) == 0) return &gModules[i];
    if (gNumModules == int(sizeof(gModules) / sizeof(gModules[0]))) return nullptr;
    MappedModule& module = gModules[gNumModules++];
    size_t length = 0;
    for (; path[length] && length + 1 < sizeof(module.path); ++length) module.path[length] = path[length];
    module.path[length] = 0;
    module.data = nullptr;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return &module;
    struct stat info{};
    if (fstat(fd, &info) == 0 && size_t(info.st_size) > sizeof(ElfW(Ehdr))) {
        void* data = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            module.data = static_cast<const uint8_t*>(data);
            module.size = size_t(info.st_size);
        }
    }
    close(fd);
    return &module;
}

// The function symbol of the file holding the address (a link-time address); null when none.
const char* FindFileSymbol(const MappedModule& module, uintptr_t fileAddress, uintptr_t* offset) {
    if (!module.data || std::memcmp(module.data, ELFMAG, SELFMAG) != 0) return nullptr;
    const auto& header = *reinterpret_cast<const ElfW(Ehdr)*>(module.data);
    if (header.e_shoff == 0 || header.e_shentsize != sizeof(ElfW(Shdr)) ||
        header.e_shoff + size_t(header.e_shnum) * sizeof(ElfW(Shdr)) > module.size)
        return nullptr;
    const auto* sections = reinterpret_cast<const ElfW(Shdr)*>(module.data + header.e_shoff);
    for (int i = 0; i < header.e_shnum; ++i) {
        const ElfW(Shdr)& table = sections[i];
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= header.e_shnum) continue;
        const ElfW(Shdr)& strings = sections[table.sh_link];
        if (table.sh_offset + table.sh_size > module.size || strings.sh_offset + strings.sh_size > module.size)
            return nullptr;
        const auto* symbols = reinterpret_cast<const ElfW(Sym)*>(module.data + table.sh_offset);
        const size_t count = table.sh_size / sizeof(ElfW(Sym));
        for (size_t k = 0; k < count; ++k) {
            const ElfW(Sym)& symbol = symbols[k];
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_value == 0) continue;
            if (fileAddress < symbol.st_value || fileAddress >= symbol.st_value + symbol.st_size) continue;
            if (symbol.st_name >= strings.sh_size) return nullptr;
            *offset = fileAddress - symbol.st_value;
            const char* name = reinterpret_cast<const char*>(module.data + strings.sh_offset + symbol.st_name);
            // The name must end inside the table.
            if (!std::memchr(name, 0, strings.sh_size - symbol.st_name)) return nullptr;
            return name;
        }
    }
    return nullptr;
}

void Demangle(const char* name, char* out, size_t size) {
    int status = -1;
    char* demangled =
        gDemangleBuffer ? abi::__cxa_demangle(name, gDemangleBuffer, &gDemangleSize, &status) : nullptr;
    if (status == 0 && demangled) {
        gDemangleBuffer = demangled; // it may have grown
        name = demangled;
    }
    size_t i = 0;
    for (; name[i] && i + 1 < size; ++i) out[i] = name[i];
    if (size) out[i] = 0;
}

void CopyText(char* to, size_t size, const char* from) {
    if (size == 0) return;
    size_t i = 0;
    for (; from && from[i] && i + 1 < size; ++i) to[i] = from[i];
    to[i] = 0;
}

} // namespace

bool InstallCrashHandlers(CrashCallback callback) {
    gCallback = callback;
    CopyEnvironment();
    if (gInstalled) return true;
    ExecutablePath();
    gDemangleSize = 4096;
    gDemangleBuffer = static_cast<char*>(std::malloc(gDemangleSize));
    // The first unwind loads what it needs; do it now rather than inside a fault.
    CrashFrame warm[4];
    WalkCrashStack(0, warm, 4);

    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof(gAltStack);
    sigaltstack(&stack, &gPreviousStack);
    struct sigaction action{};
    action.sa_sigaction = SignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    bool ok = true;
    for (int i = 0; i < kNumSignals; ++i) ok = sigaction(kSignals[i], &action, &gPrevious[i]) == 0 && ok;
    gPreviousTerminate = std::set_terminate(TerminateHandler);
    gInstalled = true;
    return ok;
}

void RestoreCrashHandlers() {
    if (!gInstalled) return;
    for (int i = 0; i < kNumSignals; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    std::set_terminate(gPreviousTerminate);
    sigaltstack(&gPreviousStack, nullptr);
    gInstalled = false;
    gCallback = nullptr;
}

ThreadCrashStack::ThreadCrashStack() {
    // A guard page below it: a report that overruns the stack faults instead of writing past it.
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t size = kAltStackSize + page;
    void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) return;
    mprotect(mapping, page, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(mapping) + page;
    stack.ss_size = kAltStackSize;
    stack_t previous{};
    if (sigaltstack(&stack, &previous) != 0) {
        munmap(mapping, size);
        return;
    }
    mMapping = mapping;
    mMappingSize = size;
    mInstalled = true;
    mPreviousBase = previous.ss_sp;
    mPreviousSize = previous.ss_size;
    mPreviousFlags = previous.ss_flags;
}

ThreadCrashStack::~ThreadCrashStack() {
    if (!mInstalled) return;
    // Whatever was there before (a sanitizer's own stack, or none) is put back first:
    // the kernel must never be left pointing at freed memory.
    stack_t previous{};
    previous.ss_sp = mPreviousBase;
    previous.ss_size = mPreviousSize;
    previous.ss_flags = mPreviousFlags & SS_DISABLE;
    if (sigaltstack(&previous, nullptr) != 0) {
        stack_t none{};
        none.ss_flags = SS_DISABLE;
        if (sigaltstack(&none, nullptr) != 0) return; // still in use: better kept than freed
    }
    munmap(mMapping, mMappingSize);
}

int WalkCrashStack(uintptr_t startPc, CrashFrame* frames, int maxFrames) {
    if (maxFrames <= 0) return 0;
    WalkState state{startPc, false, 1, frames, maxFrames, 0};
    _Unwind_Backtrace(WalkStep, &state);
    if (state.count == 0 && startPc) { // the starting frame was not met: everything but this walk
        state = WalkState{0, false, 1, frames, maxFrames, 0};
        _Unwind_Backtrace(WalkStep, &state);
    }
    return state.count;
}

bool DescribeCrashAddress(uintptr_t address, CrashAddressInfo& info) {
    info.modulePath[0] = 0;
    info.segment = 0;
    info.segmentOffset = 0;
    info.symbol[0] = 0;
    info.symbolOffset = 0;
    SegmentSearch search{address, false, 0, 0, nullptr, 0};
    dl_iterate_phdr(FindSegment, &search);
    if (!search.found) return false;
    info.segment = search.segment;
    info.segmentOffset = search.offset;
    // The main program's entry has no name.
    CopyText(info.modulePath, sizeof(info.modulePath),
             search.name && search.name[0] ? search.name : ExecutablePath());

    uintptr_t offset = 0;
    const MappedModule* module = MapModule(info.modulePath);
    if (const char* name = module ? FindFileSymbol(*module, address - search.loadBias, &offset) : nullptr) {
        Demangle(name, info.symbol, sizeof(info.symbol));
        info.symbolOffset = offset;
        return true;
    }
    Dl_info symbol{};
    if (dladdr(reinterpret_cast<void*>(address), &symbol) && symbol.dli_sname && symbol.dli_saddr) {
        Demangle(symbol.dli_sname, info.symbol, sizeof(info.symbol));
        info.symbolOffset = address - uintptr_t(symbol.dli_saddr);
    }
    return true;
}

bool ReadCrashMemory(uintptr_t address, void* out, size_t size) {
    iovec local{out, size};
    iovec remote{reinterpret_cast<void*>(address), size};
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == ssize_t(size);
}

void GetCrashCurrentFolder(char* buffer, size_t size) {
    if (size < 2 || !getcwd(buffer, size - 1)) {
        CopyText(buffer, size, "./");
        return;
    }
    const size_t length = std::strlen(buffer);
    if (length == 0 || buffer[length - 1] != '/') {
        buffer[length] = '/';
        buffer[length + 1] = 0;
    }
}

void GetCrashSystemText(char* buffer, size_t size) {
    utsname name{};
    if (uname(&name) != 0) {
        CopyText(buffer, size, "Linux");
        return;
    }
    std::snprintf(buffer, size, "%s %s %s", name.sysname, name.release, name.machine);
}

bool WriteCrashFile(const char* path, const char* data, size_t length) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        data += written;
        length -= size_t(written);
    }
    return close(fd) == 0 && ok;
}

bool RunCrashReporter(const char* program, const char* const* arguments, void (*childHook)()) {
    int status = 0;
    if (childHook) {
        // A copy of the crashed program runs the hook: whatever it finds broken cannot
        // harm the report already written. A raw clone, not fork: fork first runs the
        // C library's fork handlers, which take the allocator's lock, and after heap
        // damage that lock may never be free again.
        const long hookChild = syscall(SYS_clone, long(SIGCHLD), nullptr, nullptr, nullptr, nullptr);
        if (hookChild == 0) {
            RestoreCrashHandlers();
            alarm(kWatchdogSeconds); // a hook stuck on a lock ends; the reporter still starts
            childHook();
            _exit(0);
        }
        if (hookChild > 0)
            while (waitpid(pid_t(hookChild), &status, 0) < 0 && errno == EINTR) {
            }
    }
    // Only async-signal-safe calls from here on: clone as vfork, the signal mask, execve.
    gReporterStart = {program, arguments};
    const pid_t child =
        clone(StartReporter, gReporterStack + sizeof(gReporterStack), CLONE_VM | CLONE_VFORK | SIGCHLD, nullptr);
    if (child < 0) return false;
    alarm(0); // the window stays until the player closes it
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

void GetExecutableFolder(char* buffer, size_t size) {
    CopyText(buffer, size, ExecutablePath());
    char* slash = std::strrchr(buffer, '/');
    if (slash) slash[1] = 0;
}

} // namespace Kivo::Platform
