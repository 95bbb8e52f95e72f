#pragma once
// The tax authority's check of a Form 29 upload file. Its own library does not run here; the
// stand-in installed by default checks what the file format fixes: 82-byte records (81
// characters and a line feed), a header with the form number, the record count, the RUT and
// its constant tail, and detail records of four 20-character fields of the known shapes. A
// replacement (the authority's checker once available, or a test's) is installed with install().
//
// The answer is the library's: 0 accepted, anything else refused.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace vt::sii {

class UploadChecker {
public:
    virtual ~UploadChecker() = default;
    // argument: the file's full path followed by one blank, as the library takes it.
    virtual int16_t nuc_sii(const QString& argument) = 0;
};

UploadChecker& checker();
// Installs a checker and returns the one in force; nullptr restores the stand-in.
std::unique_ptr<UploadChecker> install(std::unique_ptr<UploadChecker> replacement);

// The stand-in's rules over the file's bytes: 0 when they hold, otherwise the 1-based record
// that breaks them (1 the header).
int16_t checkUploadBytes(const QByteArray& bytes);

} // namespace vt::sii
