#pragma once
// A folder's files as a test compares them before and after: each by its path below the folder,
// with a digest of its bytes.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <functional>
#include <map>

namespace vt::test {

// Every file below root; those `byNameOnly` names keep an empty digest (their bytes change while
// they live).
inline std::map<QString, QByteArray> folderDigests(const QString& root,
                                                   const std::function<bool(const QString& path)>& byNameOnly = {})
{
    std::map<QString, QByteArray> all;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QByteArray digest;
        if (!(byNameOnly && byNameOnly(path)) && f.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        all[QDir(root).relativeFilePath(path)] = digest;
    }
    return all;
}

} // namespace vt::test
