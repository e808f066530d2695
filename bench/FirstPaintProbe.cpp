// Preloaded into a Qt program under X (LD_PRELOAD) to time its start-up: at
// the first picture the program sends to a window, it waits until the X
// server has it, writes "<monotonic ns> <cpu ns> <peak rss kB> <call>" to the
// file named by FIRST_PAINT_PROBE_OUT and ends the process; with
// FIRST_PAINT_PROBE_SMAPS set it also copies /proc/self/smaps there, to see
// where the memory goes. Nothing but libc:
// the three X requests a Qt back end may paint with are declared here.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Cookie {
    unsigned int sequence;
};
struct Connection;

// The real function from the X library that is already loaded: Qt's X back end
// is a plugin opened with local symbols, out of reach of RTLD_NEXT.
template <typename F> F Real(const char* library, const char* name) {
    if (void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) {
        if (void* function = dlsym(handle, name)) {
            return reinterpret_cast<F>(function);
        }
    }
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void WaitForServer(Connection* c) {
    using Request = Cookie (*)(Connection*);
    using Reply = void* (*)(Connection*, Cookie, void**);
    static const auto request = Real<Request>("libxcb.so.1", "xcb_get_input_focus");
    static const auto reply = Real<Reply>("libxcb.so.1", "xcb_get_input_focus_reply");
    if (request != nullptr && reply != nullptr) {
        std::free(reply(c, request(c), nullptr)); // a round trip: all before it is done
    }
}

std::int64_t Nanoseconds(const timeval& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_usec * 1000;
}

[[noreturn]] void Report(Connection* c, const char* call) {
    WaitForServer(c);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (const char* path = std::getenv("FIRST_PAINT_PROBE_OUT")) {
        if (FILE* out = std::fopen(path, "w")) {
            std::fprintf(
                out, "%lld %lld %ld %s\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                static_cast<long long>(Nanoseconds(usage.ru_utime) + Nanoseconds(usage.ru_stime)),
                usage.ru_maxrss, call);
            std::fclose(out);
        }
    }
    if (const char* path = std::getenv("FIRST_PAINT_PROBE_SMAPS")) {
        FILE* in = std::fopen("/proc/self/smaps", "r");
        FILE* out = std::fopen(path, "w");
        char buffer[4096];
        for (std::size_t n; in && out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
            std::fwrite(buffer, 1, n, out);
        }
        if (in) {
            std::fclose(in);
        }
        if (out) {
            std::fclose(out);
        }
    }
    _exit(0);
}

} // namespace

extern "C" {

Cookie xcb_shm_put_image(Connection* c, std::uint32_t drawable, std::uint32_t gc,
                         std::uint16_t totalWidth, std::uint16_t totalHeight, std::uint16_t srcX,
                         std::uint16_t srcY, std::uint16_t srcWidth, std::uint16_t srcHeight,
                         std::int16_t dstX, std::int16_t dstY, std::uint8_t depth,
                         std::uint8_t format, std::uint8_t sendEvent, std::uint32_t shmseg,
                         std::uint32_t offset) {
    using F = Cookie (*)(Connection*, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
                         std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t,
                         std::int16_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t,
                         std::uint32_t);
    static const F next = Real<F>("libxcb-shm.so.0", "xcb_shm_put_image");
    next(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY,
         depth, format, sendEvent, shmseg, offset);
    Report(c, "shm_put_image");
}

Cookie xcb_put_image(Connection* c, std::uint8_t format, std::uint32_t drawable, std::uint32_t gc,
                     std::uint16_t width, std::uint16_t height, std::int16_t dstX,
                     std::int16_t dstY, std::uint8_t leftPad, std::uint8_t depth,
                     std::uint32_t length, const std::uint8_t* data) {
    using F = Cookie (*)(Connection*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint16_t,
                         std::uint16_t, std::int16_t, std::int16_t, std::uint8_t, std::uint8_t,
                         std::uint32_t, const std::uint8_t*);
    static const F next = Real<F>("libxcb.so.1", "xcb_put_image");
    next(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, length, data);
    Report(c, "put_image");
}

Cookie xcb_copy_area(Connection* c, std::uint32_t src, std::uint32_t dst, std::uint32_t gc,
                     std::int16_t srcX, std::int16_t srcY, std::int16_t dstX, std::int16_t dstY,
                     std::uint16_t width, std::uint16_t height) {
    using F = Cookie (*)(Connection*, std::uint32_t, std::uint32_t, std::uint32_t, std::int16_t,
                         std::int16_t, std::int16_t, std::int16_t, std::uint16_t, std::uint16_t);
    static const F next = Real<F>("libxcb.so.1", "xcb_copy_area");
    next(c, src, dst, gc, srcX, srcY, dstX, dstY, width, height);
    Report(c, "copy_area");
}
}
