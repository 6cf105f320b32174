#pragma once
// The memory the process holds at this moment (its resident set), for the
// load benchmarks' `rest_mb`: what a load leaves held once it has ended;
// and the most a piece of work adds to it at its peak (`peak_mb`), from
// the process's peak reset just before the work.

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace benchsupport {

inline double ResidentMB() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0.0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6 : 0.0;
}

// A field of /proc/self/status in MB (Linux), -1 where there is none.
inline double StatusMB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return -1;
}

// The peak resident memory (MiB) a piece of work adds: free heap memory is handed
// back and the process's peak reset to what is resident (Linux) before it,
// the peak read after it.
class PeakMeter {
public:
    PeakMeter() {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        std::ofstream clear("/proc/self/clear_refs");
        ok_ = clear && (clear << "5" << std::flush);
        before_ = StatusMB("VmRSS");
    }
    // MB, -1 where the system keeps no such peak.
    double AddedMB() const {
        const double peak = StatusMB("VmHWM");
        return ok_ && before_ >= 0 && peak >= 0 ? peak - before_ : -1;
    }

private:
    bool ok_ = false;
    double before_ = -1;
};

}  // namespace benchsupport
