#pragma once
// A temporary installation for one test: the installation root with its folders, a system
// folder holding the locator INI that points at the root, a Windows folder, the program folder
// inside the root, a scripted message service and a recording shell, over a session reset to
// its start. Everything is put back on destruction, the session reset again.

#include "platform/msg/ScriptedMessages.h"
#include "tests/support/RecordingShell.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vt::test {

class TempInstall {
public:
    // rootName: the root folder's name inside the temporary folder.
    explicit TempInstall(const QString& rootName = QStringLiteral("BV"));
    ~TempInstall();
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;

    // The installation root, without a trailing separator.
    QString root() const { return root_; }
    // root() + "/" + relative.
    QString path(const QString& relative) const;
    QString systemFolder() const { return base_ + QStringLiteral("/system"); }
    QString windowsFolder() const { return base_ + QStringLiteral("/windows"); }
    QString programFolder() const { return root_ + QStringLiteral("/IVA"); }

    // The taxpayer folder RUTS/<eight digits>, created.
    QString taxpayerFolder(const QString& eightDigits) const;

    // Writes a whole file (relative to the root), creating its folders.
    void writeFile(const QString& relative, const QByteArray& content) const;

    msg::ScriptedMessages& messages() { return *messages_; }
    RecordingShell& shell() { return shell_; }

private:
    QTemporaryDir dir_;
    QString base_;
    QString root_;
    msg::ScopedScriptedMessages messages_;
    RecordingShell shell_;
};

} // namespace vt::test
