#pragma once
// The memory the process holds at this moment (its resident set), for the
// load benchmarks' `rest_mb`: what a load leaves held once it has ended.
// The peak of a load is read from outside, as the process's largest
// resident set (`/usr/bin/time -v`), with the benchmark run alone.

#include <cstdio>

#include <unistd.h>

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

}  // namespace benchsupport
