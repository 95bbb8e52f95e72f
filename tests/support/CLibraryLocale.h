#pragma once
// The C library's locale of the whole process switched for a test, and given back after it: the
// users' es_CL.UTF-8 writes decimals with a comma.

#include <QByteArray>
#include <clocale>

namespace vt::test {

inline constexpr const char* kChileanLocale = "es_CL.UTF-8";

class ScopedCLibraryLocale {
public:
    // ok() is false when the system lacks the locale (scripts/install-deps makes es_CL.UTF-8).
    explicit ScopedCLibraryLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr))
    {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedCLibraryLocale() { std::setlocale(LC_ALL, previous_.constData()); }
    ScopedCLibraryLocale(const ScopedCLibraryLocale&) = delete;
    ScopedCLibraryLocale& operator=(const ScopedCLibraryLocale&) = delete;

    bool ok() const { return ok_; }

private:
    QByteArray previous_; // a copy: the library's own text changes with the next call
    bool ok_ = false;
};

} // namespace vt::test
