// The upload dialog offscreen: the 14 bis withdrawals check by period, cancel, a generation
// through to the file, and a refused file that leaves the declaration's state alone.
#include "form29/output/UploadFile.h"
#include "form29/output/ui/IntVav.h"
#include "platform/sii/UploadCheck.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Shell.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/form29/output/OutputFixture.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

namespace {

// Keeps each index passed to menestado_Click instead of changing a declaration's state, so a test
// can tell from marks whether closing the dialog marked the state and with which value.
class StateShell : public vt::session::Shell {
public:
    QList<int> marks;
    void menestado_Click(int16_t index) override { marks << index; }
};

// Answers 3 for whatever file it is handed. The dialog takes that as a refusal, so a test can
// reach the refused path without having to write a bad file.
class Refusing : public vt::sii::UploadChecker {
public:
    int16_t nuc_sii(const QString&) override { return 3; }
};

// Puts the recording shell in place for each test and takes it out again. The shell is a member
// passed by address, so TearDown clears the pointer before the object dies; install(nullptr) also
// drops a Refusing checker so that it can't reach the next test.
class IntVavWindow : public vt::test::DeclarationFixture {
protected:
    StateShell shell;

    void SetUp() override
    {
        DeclarationFixture::SetUp();
        vt::session::setShell(&shell);
    }
    void TearDown() override
    {
        vt::session::setShell(nullptr);
        vt::sii::install(nullptr);
        DeclarationFixture::TearDown();
    }
    // Looks a control up by its object name and type, and gives null when either does not match.
    // Elements of a control array carry their index in the name, as in "optSiNo(0)".
    template <typename T>
    static T* child(QWidget& w, const char* name)
    {
        return w.findChild<T*>(QLatin1String(name));
    }
};

TEST_F(IntVavWindow, WithdrawalsOfThe14BisRegimeByPeriod)
{
    // The line quoted in the message depends on the year: a June 2014 declaration is asked about
    // Línea 52, a June 2005 one about Línea 42, and a June 2019 one gets no question about
    // withdrawals at all.
    struct Case {
        int year, month;
        const char* firstMessage; // nullptr: only the final one
    };
    const Case cases[] = {
        {2019, 6, nullptr},
        {2014, 6, "Por favor ingrese el Total de Retiros asociado al cálculo de la Línea 52 Código 62."},
        {2005, 6, "Por favor ingrese el Total de Retiros asociado al cálculo de la Línea 42 Código 62."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // The recordset still stands on the previous case's period, so it is closed before the
        // period changes and openF29Period opens it again.
        gRsF29.close();
        setPeriod(c.year, c.month);
        ASSERT_TRUE(vt::f29::copyTaxpayerTemplates(c.year));
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
        // The update goes to the table, not to the open recordset: without the requery and
        // moveFirst the check would read the old TotRetiros. The value is -1 because zero is a
        // legitimate total, which the message asks the user to confirm.
        execF29(QStringLiteral("UPDATE F29_06 SET TotRetiros = -1"));
        ASSERT_TRUE(gRsF29.requery());
        gRsF29.moveFirst();
        gRegimen14Bis = -1;
        install.messages().clear();
        IntVav w;
        EXPECT_FALSE(w.ValidaGeneracionArchivoF29());
        // The boxes are compared as a whole list, so order counts: 2014 and 2005 give the question
        // and then the closing message, 2019 the closing message alone.
        QStringList expected;
        if (c.firstMessage)
            expected << QString::fromUtf8(c.firstMessage)
                            + "\nSi el valor es cero, confírmelo pinchando el botón Aceptar en dicha pantalla.";
        expected << "Corrija antes de generar el archivo de envío por Internet.";
        EXPECT_EQ(boxes(), expected);
        // Two beeps are expected in each case, also for 2019 with its single box, so the number of
        // beeps does not follow the number of boxes.
        int beeps = 0;
        for (const auto& call : install.messages().calls())
            beeps += call.kind == vt::msg::ScriptedMessages::Call::BeepSound ? 1 : 0;
        EXPECT_EQ(beeps, 2);
    }
}

TEST_F(IntVavWindow, CancelAnswersTwo)
{
    IntVav w;
    // The dialog leaves its answer in a global as well as in its result: 1 while it is open, 2
    // once cancelled.
    EXPECT_EQ(gEstadoGeneraF29, 1);
    w.cmdCancelar_Click();
    EXPECT_EQ(gEstadoGeneraF29, 2);
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(IntVavWindow, GenerationWritesTheFileAndMarksTheState)
{
    // With ESTADO '1' the state frame is offered; the refused-file test uses '2' and finds it
    // hidden.
    execF29(QStringLiteral("UPDATE F29_03 SET ESTADO = '1'"));
    ASSERT_TRUE(gRsF29.requery());
    gRsF29.moveFirst();
    IntVav w;
    // The dialog is never shown here, so isVisible would be false for every control. isVisibleTo
    // tells whether the control would appear if its window did.
    ASSERT_TRUE(child<QWidget>(w, "fraEstado")->isVisibleTo(&w));
    w.cmdInitProcess_Click();
    ASSERT_FALSE(boxes().isEmpty());
    // The message names where the file is: filed there already, while the dialog is still open.
    EXPECT_EQ(boxes().last(), QStringLiteral("Se generó el archivo para el S.I.I. en:\n")
                                  + QDir::cleanPath(vt::output::submissionCopyPath()));
    QFile copia(vt::output::submissionCopyPath());
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly)) << boxes().join('|').toStdString();
    EXPECT_TRUE(copia.readAll().contains("0015 202103"));
    // The file ends up in the submission folder only; nothing stays at the path where it was first
    // written.
    EXPECT_FALSE(QFile::exists(vt::output::uploadFilePath()));
    EXPECT_FALSE(child<QWidget>(w, "cmdInitProcess")->isVisibleTo(&w));
    EXPECT_TRUE(child<QWidget>(w, "cmdCerrar")->isVisibleTo(&w));
    EXPECT_TRUE(child<QRadioButton>(w, "optSiNo(0)")->isChecked());
    w.cmdCerrar_Click();
    // The first option was checked, and Cerrar hands the shell a 2, exactly once.
    EXPECT_EQ(shell.marks, QList<int>{2});
    EXPECT_EQ(gEstadoGeneraF29, 1);
}

TEST_F(IntVavWindow, ARefusedFileLeavesTheStateUnmarked)
{
    vt::sii::install(std::make_unique<Refusing>());
    execF29(QStringLiteral("UPDATE F29_03 SET ESTADO = '2'"));
    ASSERT_TRUE(gRsF29.requery());
    gRsF29.moveFirst();
    IntVav w;
    EXPECT_FALSE(child<QWidget>(w, "fraEstado")->isVisibleTo(&w));
    w.cmdInitProcess_Click();
    EXPECT_FALSE(QFile::exists(vt::output::uploadFilePath()));
    EXPECT_FALSE(QFile::exists(vt::output::submissionCopyPath()));
    EXPECT_TRUE(boxes().filter(QStringLiteral("Se generó el archivo")).isEmpty());
    // A refusal leaves the same 2 as a cancel, and Cerrar must not turn it back into 1.
    EXPECT_EQ(gEstadoGeneraF29, 2);
    w.cmdCerrar_Click();
    EXPECT_TRUE(shell.marks.isEmpty());
    EXPECT_EQ(gEstadoGeneraF29, 2);
}

// The submission folder refuses the copy: the box is shown, the upload file is kept where it was
// written, and "Cerrar" leaves the declaration's state as it was.
TEST_F(IntVavWindow, AFilingRefusedLeavesTheStateUnmarked)
{
    struct Case {
        const char* what;
        bool folderForTheCopy; // a folder where the copy goes; else a file where the month's folder goes
    };
    for (const Case& c : {Case{"the copy's name taken by a folder", true}, Case{"the month's folder a file", false}}) {
        SCOPED_TRACE(c.what);
        install.messages().clear();
        shell.marks.clear();
        const QFileInfo copia(vt::output::submissionCopyPath());
        // Making the path and then removing its last folder leaves the parents in place and the
        // month's name free, which the second case needs to create a file under that name.
        QDir().mkpath(copia.absolutePath());
        QDir(copia.absolutePath()).removeRecursively();
        if (c.folderForTheCopy) {
            // The subfolder keeps the obstacle from being empty, so it can't be cleared by a plain
            // removal of an empty folder.
            ASSERT_TRUE(QDir().mkpath(copia.absoluteFilePath() + QStringLiteral("/ocupado")));
        } else {
            QFile archivo(copia.absolutePath());
            ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        }
        // This is the state in which a successful generation marks 2, so the empty marks below
        // come from the failed filing and not from a hidden frame.
        execF29(QStringLiteral("UPDATE F29_03 SET ESTADO = '1'"));
        ASSERT_TRUE(gRsF29.requery());
        gRsF29.moveFirst();
        IntVav w;
        w.cmdInitProcess_Click();
        EXPECT_EQ(boxes().filter(QStringLiteral("Error en el proceso de Generación de Archivos.")).size(), 1)
            << boxes().join('|').toStdString();
        EXPECT_TRUE(boxes().filter(QStringLiteral("Se generó el archivo")).isEmpty());
        EXPECT_TRUE(QFile::exists(vt::output::uploadFilePath()));
        // isFile and not exists, because in the first case the path does exist, as a folder.
        EXPECT_FALSE(QFileInfo(vt::output::submissionCopyPath()).isFile());
        w.cmdCerrar_Click();
        EXPECT_TRUE(shell.marks.isEmpty());
        if (c.folderForTheCopy)
            QDir(copia.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(copia.absolutePath());
        // Removed so that the next case finds only an upload file that its own run wrote.
        QFile::remove(vt::output::uploadFilePath());
    }
}

} // namespace

namespace {

// What the dialog shows: the submission folder as it is on disk, and the note of the declaration
// type below its frame's title rather than across it.
TEST_F(IntVavWindow, ShowsTheFolderAsOnDiskAndItsNoteClearOfTheTitle)
{
    const QString carpeta = install.path(QStringLiteral("ENVIOSII/BVFORM29/2021/03"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    IntVav w;
    // Label and frame geometry is settled only once the window has been shown and its events
    // handled, so this comes before any measuring.
    w.show();
    QApplication::processEvents();
    vt::test::snapshot(w, QStringLiteral("IntVav"));
    EXPECT_EQ(child<QLabel>(w, "panPathFile")->text().toStdString(),
              (QLatin1Char(' ') + QDir::cleanPath(carpeta) + QStringLiteral("/12345678.txt")).toStdString());
    auto* marco = child<QGroupBox>(w, "Frame3D1");
    auto* nota = child<QLabel>(w, "Label1");
    // contentsRect leaves out the band of the group box's title. It is in the frame's own
    // coordinates and the label's geometry in its parent's, so the comparison needs the label to
    // be a direct child of the frame.
    EXPECT_GE(nota->geometry().top(), marco->contentsRect().top());
    EXPECT_LE(nota->geometry().bottom(), marco->contentsRect().bottom());
    // Its text fits the room it is given.
    EXPECT_LE(nota->heightForWidth(nota->width()), nota->height());
}

// The folder line and the help name the file as the copy the command files: the eight-digit key of
// the taxpayer folder, however the RUT below ten million was written.
TEST_F(IntVavWindow, NamesTheFileAsTheCopyItFiles)
{
    const QString carpeta = install.path(QStringLiteral("ENVIOSII/BVFORM29/2021/03"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    struct Case {
        const char* rut;
        const char* key;
    };
    // The key drops the dots and the check digit and is filled with zeros to eight digits:
    // 9.876.543-2 gives 9876543 and then 09876543, the same as when the RUT is written with its
    // leading zero.
    const Case cases[] = {{"9.876.543-2", "09876543"}, {"09.876.543-2", "09876543"}, {"12.345.678-5", "12345678"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rut);
        // Set before the path is asked for and the dialog is built, since both take the file name
        // from it.
        gRutContribuyenteFmt = QLatin1String(c.rut);
        const QString copia =
            QDir::cleanPath(carpeta) + QLatin1Char('/') + QLatin1String(c.key) + QStringLiteral(".txt");
        EXPECT_EQ(vt::output::submissionCopyPath().toStdString(), copia.toStdString());
        IntVav w;
        EXPECT_EQ(child<QLabel>(w, "panPathFile")->text().toStdString(), (QLatin1Char(' ') + copia).toStdString());
        // Cleared so that box 0 is the help text; value(0) gives an empty string if no box came
        // up, which fails the check without reading past the list.
        install.messages().clear();
        w.cmdAyuda_Click();
        EXPECT_TRUE(install.messages().boxTexts().value(0).contains(QStringLiteral("Nombre del archivo : ")
                                                                    + QLatin1String(c.key) + QStringLiteral(".txt\n")))
            << install.messages().boxTexts().value(0).toStdString();
        if (QLatin1String(c.rut) == QLatin1String("9.876.543-2")) {
            w.show();
            QApplication::processEvents();
            vt::test::snapshot(w, QStringLiteral("IntVav-rut-bajo-diez-millones"));
        }
    }
}

} // namespace
