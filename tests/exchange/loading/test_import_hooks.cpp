// The injection hooks on a progress display of the test's own: the file line, the start and the
// steps of the percentage, the bar's maximum.

#include "exchange/loading/internal/ImportHooks.h"
#include "session/ImportProgress.h"
#include "session/Shell.h"

#include <gtest/gtest.h>

namespace {

class Progress : public vt::session::ImportProgress {
public:
    QString archivo, porciento;
    int valor = 0, maximo = 100;
    void setFileCaption(const QString& c) override { archivo = c; }
    int value() const override { return valor; }
    int maximum() const override { return maximo; }
    void setValue(int v) override { valor = v; }
    QString percentCaption() const override { return porciento; }
    void setPercentCaption(const QString& c) override { porciento = c; }
};

class WithProgress : public vt::session::Shell {
public:
    Progress progress;
    vt::session::ImportProgress* importProgress() override { return &progress; }
};

class ImportHooks : public ::testing::Test {
protected:
    WithProgress shell;
    ImportHooks() { vt::session::setShell(&shell); }
    ~ImportHooks() override { vt::session::setShell(nullptr); }
    Progress& p() { return shell.progress; }
};

TEST_F(ImportHooks, FileLineByKind)
{
    const struct {
        int16_t tipo;
        const char* linea;
    } casos[] = {
        {12, "LIBRO DE COMPRAS compras.txt"}, {20, "MAESTRO REFER.  IMPORT-EXPORT compras.txt"}, {14, " compras.txt"}};
    for (const auto& c : casos) {
        int16_t cancelar = 7;
        MuestraArchivoImportacion(0, c.tipo, QStringLiteral("compras.txt"), cancelar);
        EXPECT_EQ(p().archivo, QString::fromLatin1(c.linea));
        EXPECT_EQ(cancelar, 7);
    }
}

TEST_F(ImportHooks, PercentSteps)
{
    p().valor = 40;
    p().porciento = QStringLiteral("abc");
    IniciaAvanceImportacion(1000, 10);
    EXPECT_EQ(p().valor, 0);
    EXPECT_EQ(p().porciento, QStringLiteral("0%"));
    for (int i = 0; i < 5; ++i)
        AvanzaImportacion(0);
    EXPECT_EQ(p().porciento, QStringLiteral("5%"));
    AvanzaImportacion(0);
    EXPECT_EQ(p().porciento, QStringLiteral("6%"));
    // A caption that does not start with a number starts over.
    p().porciento = QStringLiteral("abc");
    AvanzaImportacion(0);
    EXPECT_EQ(p().porciento, QStringLiteral("1%"));
    // At the maximum nothing changes.
    p().valor = 100;
    p().porciento = QStringLiteral("100%");
    AvanzaImportacion(0);
    EXPECT_EQ(p().valor, 100);
    EXPECT_EQ(p().porciento, QStringLiteral("100%"));
}

TEST(ImportHooksWithoutWindow, DoNothing)
{
    int16_t cancelar = 0;
    MuestraArchivoImportacion(0, 12, QStringLiteral("x"), cancelar);
    AvanzaImportacion(0);
    EXPECT_EQ(cancelar, 0);
}

} // namespace
