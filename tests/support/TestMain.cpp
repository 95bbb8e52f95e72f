// One QApplication for the whole test program, under the offscreen platform. No test may start a
// program of the desktop: the desktop's opener first on the PATH is one that only notes who called
// it, and a test program whose tests reached it fails, naming them.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

namespace {

class NamesTheTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& t) override
    {
        qputenv("VT_TEST_NAME", QByteArray(t.test_suite_name()) + '.' + t.name());
    }
    // Said even in brief output: what a machine without FUSE or root did not test (not the tests
    // that run only as another process).
    void OnTestPartResult(const ::testing::TestPartResult& r) override
    {
        if (r.skipped() && !std::string_view(r.message()).starts_with("only as the "))
            std::fprintf(stderr, "skipped: %s: %s\n", qgetenv("VT_TEST_NAME").constData(), r.message());
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir carpeta;
    const QString registro = carpeta.filePath(QStringLiteral("opened"));
    {
        QFile opener(carpeta.filePath(QStringLiteral("xdg-open")));
        if (!opener.open(QIODevice::WriteOnly)
            || opener.write("#!/bin/sh\necho \"$VT_TEST_NAME: $*\" >> \"$VT_DESKTOP_LOG\"\nexit 1\n") < 0)
            return 2;
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("VT_DESKTOP_LOG", QFile::encodeName(registro));
    qputenv("PATH", QFile::encodeName(carpeta.path()) + ':' + qgetenv("PATH"));
    // The application object takes the C library's locale from the environment, numbers included:
    // unlike the programs, the tests leave them so, so that code writing or reading a number
    // through that locale ("0,7" for "0.7" under es_CL) fails its tests.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NamesTheTest);
    int resultado = RUN_ALL_TESTS();
    // Nothing ran but skipped tests: the skip code, so that CTest does not count them as passed.
    if (const auto* u = ::testing::UnitTest::GetInstance();
        resultado == 0 && u->successful_test_count() == 0 && u->skipped_test_count() > 0)
        resultado = 77;
    QFile abiertos(registro);
    if (abiertos.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Tests started the desktop's opener:\n%s", abiertos.readAll().constData());
        resultado = 1;
    }
    return resultado;
}
