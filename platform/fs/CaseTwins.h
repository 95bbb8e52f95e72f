#pragma once
// Names that differ only by letter case in one folder: Windows folders cannot hold them, but a
// file made here under another spelling, or a copy from elsewhere, can stand beside the original.

#include <QString>
#include <QStringList>

namespace vt::fs {

// The existing files named as path's last component when letter case is not regarded, in the
// folder findFile finds for the rest: two or more where names differ only by case. The spelling of
// path first, then as listed. Empty when there is none.
QStringList caseTwins(const QString& path);

} // namespace vt::fs
