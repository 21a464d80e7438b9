// Takes the place of the tracing library and prints the calls that it gets.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#define RECORD(function)                                                                                               \
    extern "C" void ardo_##function()                                                                                  \
    {                                                                                                                  \
        std::puts(#function);                                                                                          \
    }
#define RECORD_TEXT(function)                                                                                          \
    extern "C" void ardo_trace_##function(const char *text)                                                            \
    {                                                                                                                  \
        std::printf(#function " %s\n", text);                                                                          \
    }
#define RECORD_PAIR(function)                                                                                          \
    extern "C" void ardo_trace_##function(const char *first, const char *second)                                       \
    {                                                                                                                  \
        std::printf(#function " %s %s\n", first, second);                                                              \
    }

RECORD(uploader_start)
RECORD(uploader_stop)
RECORD(trace_shutdown)
RECORD_TEXT(init)
RECORD_TEXT(set_upload_url)
RECORD_TEXT(set_cdn_url)
RECORD_TEXT(set_sampling_config)
RECORD_PAIR(set_resource_attr)
RECORD_PAIR(set_security_config)

extern "C" unsigned long long ardo_create_span(const char *name, std::int32_t, bool)
{
    if (std::strcmp(name, "throw") == 0)
        throw std::runtime_error(name);
    std::printf("span %s\n", name);
    return 1;
}

extern "C" void ardo_end_span(unsigned long long)
{
    std::puts("end");
}
