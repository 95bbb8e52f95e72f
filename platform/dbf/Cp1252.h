#pragma once
// Windows-1252 text of the DBF tables (Qt 6.4 has no codec for it). The five bytes that
// Windows-1252 leaves undefined map to the C1 code points of the same value, so any byte
// sequence reads and writes back unchanged.

#include <QByteArray>
#include <QString>

namespace vt::dbf {

QString fromCp1252(const char* data, qsizetype size);
inline QString fromCp1252(const QByteArray& bytes) { return fromCp1252(bytes.constData(), bytes.size()); }
// Characters outside Windows-1252 become '?'.
QByteArray toCp1252(const QString& text);

} // namespace vt::dbf
