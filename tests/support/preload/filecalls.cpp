// A library that tests preload into the suite's programs to see what a slow disk does to them. It counts the file
// calls that a program's window thread makes under the user's folders (the home and the XDG configuration, data and
// cache folders, which a slow or network disk holds; not the runtime folder, which lies in memory), and can make each
// of them wait, as such a disk does.
//
//   ZDROVANE_FILE_CALLS        a file of at least one page that the first program started with this library claims;
//                              it counts its calls there (see FileCallCounter)
//   ZDROVANE_SLOW_DISK_MS      how long each such call waits, on every program's window thread; the counter's page
//                              can say so too, from a moment on
//   ZDROVANE_FILE_CALLS_LOG    a file to which the counting program adds a line for each call it counts
//   ZDROVANE_FILE_CALLS_MARK   a part of a path, such as "/registry.json", or two parted by '|': the calls on paths
//                              that hold one, and on descriptors opened so, are counted apart as well, each part's
//                              on its own
//
// Calls that name a path count when the path lies under one of those folders; calls on a descriptor, when the
// descriptor was opened so by this program.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The page that the test reads: the claiming program's id, then its count.
struct FileCallCounter
{
    std::atomic<std::int64_t> pid;
    std::atomic<std::int64_t> calls;
    std::atomic<std::int64_t> markedCalls;
    // How long each call waits from now on, besides ZDROVANE_SLOW_DISK_MS, in every program that maps the page.
    std::atomic<std::int64_t> waitMs;
    // The calls on paths that held the second part of the mark.
    std::atomic<std::int64_t> secondMarkedCalls;
};

constexpr int MostFolders = 4;
constexpr int MostDescriptors = 65536;

struct State
{
    char folders[MostFolders][4096] = {};
    size_t lengths[MostFolders] = {};
    int folderCount = 0;
    FileCallCounter *counter = nullptr;
    bool counting = false;
    long waitMs = 0;
    int log = -1;
    char mark[256] = {};
    char secondMark[256] = {};
    // Of each descriptor: whether it was opened under the folders, and which part of the mark its path held.
    enum Kind : unsigned char { Elsewhere, Under, Marked, SecondMarked };
    std::atomic<unsigned char> kinds[MostDescriptors] = {};
    bool ready = false;
};

State state;

bool onWindowThread()
{
    return ::syscall(SYS_gettid) == ::getpid();
}

void addFolder(const char *variable, const char *below = nullptr)
{
    const char *value = ::getenv(variable);
    if (!value || !*value || state.folderCount == MostFolders)
        return;
    char *folder = state.folders[state.folderCount];
    std::snprintf(folder, sizeof state.folders[0], "%s%s", value, below ? below : "");
    size_t length = std::strlen(folder);
    while (length > 1 && folder[length - 1] == '/')
        folder[--length] = '\0';
    state.lengths[state.folderCount++] = length;
}

__attribute__((constructor)) void start()
{
    addFolder("HOME");
    addFolder("XDG_CONFIG_HOME");
    addFolder("XDG_DATA_HOME");
    addFolder("XDG_CACHE_HOME");
    if (const char *wait = ::getenv("ZDROVANE_SLOW_DISK_MS"))
        state.waitMs = std::atol(wait);
    if (const char *mark = ::getenv("ZDROVANE_FILE_CALLS_MARK")) {
        std::snprintf(state.mark, sizeof state.mark, "%s", mark);
        if (char *parting = std::strchr(state.mark, '|')) {
            *parting = '\0';
            std::snprintf(state.secondMark, sizeof state.secondMark, "%s", parting + 1);
        }
    }
    if (const char *path = ::getenv("ZDROVANE_FILE_CALLS_LOG"))
        state.log = int(::syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (const char *path = ::getenv("ZDROVANE_FILE_CALLS")) {
        const int file = int(::syscall(SYS_openat, AT_FDCWD, path, O_RDWR | O_CLOEXEC));
        if (file >= 0) {
            void *page = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
            ::syscall(SYS_close, file);
            if (page != MAP_FAILED) {
                state.counter = static_cast<FileCallCounter *>(page);
                std::int64_t none = 0;
                state.counting = state.counter->pid.compare_exchange_strong(none, ::getpid());
            }
        }
    }
    state.ready = true;
}

bool isUnderFolders(const char *path)
{
    if (!state.ready || !path)
        return false;
    for (int index = 0; index < state.folderCount; ++index) {
        const size_t length = state.lengths[index];
        if (std::strncmp(path, state.folders[index], length) == 0 && (path[length] == '/' || path[length] == '\0'))
            return true;
    }
    return false;
}

// A relative path is taken as under the folders when the working folder is: the suite's programs start in the home.
bool isUnderFolders(int folder, const char *path)
{
    if (!path)
        return false;
    if (path[0] == '/')
        return isUnderFolders(path);
    if (folder == AT_FDCWD) {
        char here[4096];
        const long length = ::syscall(SYS_getcwd, here, sizeof here);
        return length > 0 && isUnderFolders(here);
    }
    return folder >= 0 && folder < MostDescriptors
           && state.kinds[folder].load(std::memory_order_relaxed) != State::Elsewhere;
}

// Which part of the mark the path holds.
State::Kind markOf(const char *path)
{
    if (!path)
        return State::Under;
    if (state.mark[0] && std::strstr(path, state.mark))
        return State::Marked;
    if (state.secondMark[0] && std::strstr(path, state.secondMark))
        return State::SecondMarked;
    return State::Under;
}

void note(const char *call, const char *what, State::Kind kind)
{
    if (!onWindowThread())
        return;
    if (state.counting) {
        state.counter->calls.fetch_add(1, std::memory_order_relaxed);
        if (kind == State::Marked)
            state.counter->markedCalls.fetch_add(1, std::memory_order_relaxed);
        if (kind == State::SecondMarked)
            state.counter->secondMarkedCalls.fetch_add(1, std::memory_order_relaxed);
        if (state.log >= 0) {
            char line[4200];
            const int length = std::snprintf(line, sizeof line, "%s %s\n", call, what);
            ::syscall(SYS_write, state.log, line, size_t(std::min(length, int(sizeof line) - 1)));
        }
    }
    const long waitMs = std::max(state.waitMs, state.counter ? long(state.counter->waitMs.load()) : 0L);
    if (waitMs > 0) {
        const timespec wait{waitMs / 1000, (waitMs % 1000) * 1'000'000};
        ::nanosleep(&wait, nullptr);
    }
}

void notePath(const char *call, int folder, const char *path)
{
    if (isUnderFolders(folder, path))
        note(call, path, markOf(path));
}

void noteDescriptor(const char *call, int descriptor)
{
    if (descriptor < 0 || descriptor >= MostDescriptors)
        return;
    const unsigned char kind = state.kinds[descriptor].load(std::memory_order_relaxed);
    if (kind != State::Elsewhere)
        note(call, kind == State::Under ? "(descriptor)" : "(descriptor, marked)", State::Kind(kind));
}

int opened(int descriptor, int folder, const char *path)
{
    if (descriptor >= 0 && descriptor < MostDescriptors)
        state.kinds[descriptor].store(isUnderFolders(folder, path) ? markOf(path) : State::Elsewhere,
                                      std::memory_order_relaxed);
    return descriptor;
}

template <typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

#define FORWARD(name, Type) static const auto real = next<Type>(name)

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    FORWARD("open", int (*)(const char *, int, ...));
    notePath(__func__, AT_FDCWD, path);
    return opened(real(path, flags, mode), AT_FDCWD, path);
}

int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    FORWARD("open64", int (*)(const char *, int, ...));
    notePath(__func__, AT_FDCWD, path);
    return opened(real(path, flags, mode), AT_FDCWD, path);
}

int openat(int folder, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    FORWARD("openat", int (*)(int, const char *, int, ...));
    notePath(__func__, folder, path);
    return opened(real(folder, path, flags, mode), folder, path);
}

int openat64(int folder, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    FORWARD("openat64", int (*)(int, const char *, int, ...));
    notePath(__func__, folder, path);
    return opened(real(folder, path, flags, mode), folder, path);
}

int __open_2(const char *path, int flags)
{
    FORWARD("__open_2", int (*)(const char *, int));
    notePath(__func__, AT_FDCWD, path);
    return opened(real(path, flags), AT_FDCWD, path);
}

int __open64_2(const char *path, int flags)
{
    FORWARD("__open64_2", int (*)(const char *, int));
    notePath(__func__, AT_FDCWD, path);
    return opened(real(path, flags), AT_FDCWD, path);
}

int __openat_2(int folder, const char *path, int flags)
{
    FORWARD("__openat_2", int (*)(int, const char *, int));
    notePath(__func__, folder, path);
    return opened(real(folder, path, flags), folder, path);
}

int __openat64_2(int folder, const char *path, int flags)
{
    FORWARD("__openat64_2", int (*)(int, const char *, int));
    notePath(__func__, folder, path);
    return opened(real(folder, path, flags), folder, path);
}

FILE *fopen(const char *path, const char *mode)
{
    FORWARD("fopen", FILE * (*)(const char *, const char *));
    notePath(__func__, AT_FDCWD, path);
    FILE *file = real(path, mode);
    if (file)
        opened(fileno(file), AT_FDCWD, path);
    return file;
}

FILE *fopen64(const char *path, const char *mode)
{
    FORWARD("fopen64", FILE * (*)(const char *, const char *));
    notePath(__func__, AT_FDCWD, path);
    FILE *file = real(path, mode);
    if (file)
        opened(fileno(file), AT_FDCWD, path);
    return file;
}

DIR *opendir(const char *path)
{
    FORWARD("opendir", DIR * (*)(const char *));
    notePath(__func__, AT_FDCWD, path);
    DIR *folder = real(path);
    if (folder)
        opened(dirfd(folder), AT_FDCWD, path);
    return folder;
}

int close(int descriptor)
{
    FORWARD("close", int (*)(int));
    if (descriptor >= 0 && descriptor < MostDescriptors)
        state.kinds[descriptor].store(State::Elsewhere, std::memory_order_relaxed);
    return real(descriptor);
}

#define PATH_CALL(name, Result, ...)                                                                                   \
    FORWARD(#name, Result (*)(__VA_ARGS__));                                                                           \
    notePath(__func__, AT_FDCWD, path)

int stat(const char *path, struct stat *info)
{
    PATH_CALL(stat, int, const char *, struct stat *);
    return real(path, info);
}

int stat64(const char *path, struct stat64 *info)
{
    PATH_CALL(stat64, int, const char *, struct stat64 *);
    return real(path, info);
}

int lstat(const char *path, struct stat *info)
{
    PATH_CALL(lstat, int, const char *, struct stat *);
    return real(path, info);
}

int lstat64(const char *path, struct stat64 *info)
{
    PATH_CALL(lstat64, int, const char *, struct stat64 *);
    return real(path, info);
}

int fstatat(int folder, const char *path, struct stat *info, int flags)
{
    FORWARD("fstatat", int (*)(int, const char *, struct stat *, int));
    if (*path)
        notePath(__func__, folder, path);
    else
        noteDescriptor(__func__, folder);
    return real(folder, path, info, flags);
}

int fstatat64(int folder, const char *path, struct stat64 *info, int flags)
{
    FORWARD("fstatat64", int (*)(int, const char *, struct stat64 *, int));
    if (*path)
        notePath(__func__, folder, path);
    else
        noteDescriptor(__func__, folder);
    return real(folder, path, info, flags);
}

int statx(int folder, const char *path, int flags, unsigned int mask, struct statx *info)
{
    FORWARD("statx", int (*)(int, const char *, int, unsigned int, struct statx *));
    if (*path)
        notePath(__func__, folder, path);
    else
        noteDescriptor(__func__, folder);
    return real(folder, path, flags, mask, info);
}

int access(const char *path, int mode)
{
    PATH_CALL(access, int, const char *, int);
    return real(path, mode);
}

int faccessat(int folder, const char *path, int mode, int flags)
{
    FORWARD("faccessat", int (*)(int, const char *, int, int));
    notePath(__func__, folder, path);
    return real(folder, path, mode, flags);
}

ssize_t readlink(const char *path, char *buffer, size_t size)
{
    PATH_CALL(readlink, ssize_t, const char *, char *, size_t);
    return real(path, buffer, size);
}

int rename(const char *path, const char *to)
{
    PATH_CALL(rename, int, const char *, const char *);
    return real(path, to);
}

int renameat(int folder, const char *path, int toFolder, const char *to)
{
    FORWARD("renameat", int (*)(int, const char *, int, const char *));
    notePath(__func__, folder, path);
    return real(folder, path, toFolder, to);
}

int renameat2(int folder, const char *path, int toFolder, const char *to, unsigned int flags)
{
    FORWARD("renameat2", int (*)(int, const char *, int, const char *, unsigned int));
    notePath(__func__, folder, path);
    return real(folder, path, toFolder, to, flags);
}

int unlink(const char *path)
{
    PATH_CALL(unlink, int, const char *);
    return real(path);
}

int unlinkat(int folder, const char *path, int flags)
{
    FORWARD("unlinkat", int (*)(int, const char *, int));
    notePath(__func__, folder, path);
    return real(folder, path, flags);
}

int mkdir(const char *path, mode_t mode)
{
    PATH_CALL(mkdir, int, const char *, mode_t);
    return real(path, mode);
}

int chmod(const char *path, mode_t mode)
{
    PATH_CALL(chmod, int, const char *, mode_t);
    return real(path, mode);
}

int fstat(int descriptor, struct stat *info)
{
    FORWARD("fstat", int (*)(int, struct stat *));
    noteDescriptor(__func__, descriptor);
    return real(descriptor, info);
}

int fstat64(int descriptor, struct stat64 *info)
{
    FORWARD("fstat64", int (*)(int, struct stat64 *));
    noteDescriptor(__func__, descriptor);
    return real(descriptor, info);
}

ssize_t read(int descriptor, void *buffer, size_t size)
{
    FORWARD("read", ssize_t(*)(int, void *, size_t));
    noteDescriptor(__func__, descriptor);
    return real(descriptor, buffer, size);
}

ssize_t write(int descriptor, const void *buffer, size_t size)
{
    FORWARD("write", ssize_t(*)(int, const void *, size_t));
    noteDescriptor(__func__, descriptor);
    return real(descriptor, buffer, size);
}

int flock(int descriptor, int operation)
{
    FORWARD("flock", int (*)(int, int));
    noteDescriptor(__func__, descriptor);
    return real(descriptor, operation);
}

int fsync(int descriptor)
{
    FORWARD("fsync", int (*)(int));
    noteDescriptor(__func__, descriptor);
    return real(descriptor);
}

int fdatasync(int descriptor)
{
    FORWARD("fdatasync", int (*)(int));
    noteDescriptor(__func__, descriptor);
    return real(descriptor);
}

int ftruncate(int descriptor, off_t size)
{
    FORWARD("ftruncate", int (*)(int, off_t));
    noteDescriptor(__func__, descriptor);
    return real(descriptor, size);
}

} // extern "C"
