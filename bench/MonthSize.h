#pragma once
// The number of documents of the benchmark's month: the first argument left after the benchmark
// library's own flags, 50,000 when none.

#include <cstdlib>

namespace bench {

inline int monthSize(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 0;
    return n > 0 ? n : 50000;
}

} // namespace bench
