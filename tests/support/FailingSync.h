#pragma once
// Syncs that fail, in a real process: a test runs some of its own program's tests again as a child
// into which a stand-in for fsync and fdatasync is preloaded (FailingSync.cpp), and the child says
// whose syncs fail. What the child's tests assert is the parent's result.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace vt::test::failingsync {

// Whether this process is such a child; a child-only test skips otherwise.
inline bool inChild() { return qEnvironmentVariableIsSet("VT_FAILING_SYNC_CHILD"); }

// From now on the sync of every file whose path holds text fails with EIO; empty: none does. A file
// QSaveFile writes has no name until it is put in place: its path is its folder's, then "#".
inline void failSyncsOf(const QString& text) { qputenv("VT_FAIL_SYNC_OF", text.toLocal8Bit()); }

// Runs the tests of this program that filter names in the child and expects them to pass (not all
// skipped, none failed); their output is shown when they do not.
inline void expectChildPasses(const QString& filter)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString preloaded = env.value(QStringLiteral("LD_PRELOAD"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VT_FAILING_SYNC_LIBRARY)
                                                 + (preloaded.isEmpty() ? QString() : QLatin1Char(':') + preloaded));
    env.insert(QStringLiteral("VT_FAILING_SYNC_CHILD"), QStringLiteral("1"));
    env.remove(QStringLiteral("VT_FAIL_SYNC_OF"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(child.waitForFinished(300000)) << filter.toStdString();
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData(); // 77 when it skipped them all
}

} // namespace vt::test::failingsync
