#pragma once
// A marker of a file's contents, to tell later whether the file still holds what it held.

#include <QByteArray>
#include <QString>

namespace vt::fs {

// What tells the contents of a file apart from any other contents it had or will have, without
// reading a large file whole: a small file (up to 64 KiB) by its contents; a larger one by its
// device, node, birth, change and modification times, size and first 100 bytes (a SQLite file's
// header, whose change counter moves with every commit). "-" for no file.
QByteArray contentsMarker(const QString& path);

} // namespace vt::fs
