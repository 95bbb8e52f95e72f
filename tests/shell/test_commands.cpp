// Commands of the main window that need no open period: the upload file filed for submission and
// the notice switches stored per taxpayer.

#include "admin/AdminDb.h"
#include "admin/SessionStart.h"
#include "books/store/BooksTemplates.h"
#include "form29/output/SubmissionFolders.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "platform/process/ScriptedProcess.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "shell/WebPages.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SmallWindows.h"
#include "tests/printing/ScopedFormPrinter.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using vt::test::ShellInstall;

namespace {

// Runs shell commands and small windows on temporary installs and checks what they leave behind:
// files, stored settings, message boxes and started programs. Much of the context, such as the
// taxpayer, month and year, travels through session globals, so a test sets them before it calls
// the command. The install records the boxes and can answer them from a queue or hand modal
// dialogs to a callback. Scripted processes record each program or document the shell asks to
// open, and the tests compare those records with the expected text and arguments.
TEST(UploadCommand, FilesTheUploadFileUnderTheTaxpayerKeyInLowerCase)
{
    struct Case {
        const char* what;
        const char* rut;
        const char* key; // the taxpayer folder and the copy's name
        bool writesFile;
        bool earlierCopy;
        bool filed;
        bool warned;
    };
    // The key is the RUT without dots and check digit, filled with zeros to eight places:
    // 12.345.678-5 gives 12345678 and 9.876.543-2 gives 09876543. The contents "nuevo" and
    // "anterior" tell a newly filed copy from the one that was there before.
    const Case cases[] = {
        {"filed over an earlier copy", "12.345.678-5", "12345678", true, true, true, false},
        {"filed into folders not made yet", "12.345.678-5", "12345678", true, false, true, false},
        {"no upload file: the earlier copy kept", "12.345.678-5", "12345678", false, true, false, true},
        {"a RUT below ten million, its leading zero left out", "9.876.543-2", "09876543", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vt::test::TempInstall install;
        gRutContribuyenteFmt = QLatin1String(c.rut);
        gMesTrabajo = 3;
        gAnoTrabajo = 2021;
        const QString clave = QLatin1String(c.key);
        install.taxpayerFolder(clave);
        const QString upload = install.path(QStringLiteral("RUTS/%1/FILESEND.TXT").arg(clave));
        const QString copy = install.path(QStringLiteral("ENVIOSII/bvform29/2021/03/%1.txt").arg(clave));
        if (c.writesFile)
            install.writeFile(QStringLiteral("RUTS/%1/FILESEND.TXT").arg(clave), "nuevo");
        if (c.earlierCopy)
            install.writeFile(QStringLiteral("ENVIOSII/bvform29/2021/03/%1.txt").arg(clave), "anterior");
        EXPECT_EQ(vt::output::fileUploadForSubmission(), c.filed);
        QFile f(vt::fs::findFile(copy));
        // The copy can be opened if it was filed now or was there already. When neither holds, the
        // open fails and readAll gives the empty array expected below.
        ASSERT_EQ(f.open(QIODevice::ReadOnly), c.filed || c.earlierCopy);
        EXPECT_EQ(f.readAll(), c.filed ? QByteArray("nuevo") : c.earlierCopy ? QByteArray("anterior") : QByteArray());
        // Filing takes the upload file away from the taxpayer folder, so it remains only if it was
        // written and not filed. In the third case it never existed, so it must be absent there
        // too.
        EXPECT_EQ(QFile::exists(upload), c.writesFile && !c.filed);
        EXPECT_EQ(
            install.messages().boxTexts().contains(QStringLiteral("Error en el proceso de Generación de Archivos.")),
            c.warned);
    }
}

// A switch with nothing stored reads as 99 and shows as checked. The first click therefore turns
// it off and stores 0, and later clicks alternate between 1 and 0.
TEST(NoticeSwitches, FirstClickStoresZeroThenAlternates)
{
    ShellInstall install;
    // LeeConstanteContribProd receives just the name of the setting; product and taxpayer come
    // from these globals, so they are set before the window is built and before a value is read.
    gIdProducto = install.programProductId();
    gIdContribuyente = install.scalar(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB")).toInt();
    MdiMain main;
    QAction* msg1 = main.command(QStringLiteral("menMsg1"));
    EXPECT_TRUE(msg1->isChecked());
    const struct {
        int16_t stored;
        bool checked;
    } expected[] = {{0, false}, {1, true}, {0, false}};
    // Each round starts from the state the previous click left, so the order of these rows
    // matters.
    for (const auto& e : expected) {
        msg1->trigger();
        EXPECT_EQ(LeeConstanteContribProd(QStringLiteral("Msg1")), e.stored);
        EXPECT_EQ(msg1->isChecked(), e.checked);
    }
    // The other switch is a setting of its own.
    EXPECT_EQ(LeeConstanteContribProd(QStringLiteral("Msg2")), 99);
}

} // namespace

namespace {

// The window marks the button of the stored notation when it is built. Command1_Click then asks
// for confirmation and writes the selected notation only on Yes.
TEST(RegionalSettings, StoresTheNotationOnlyWhenConfirmed)
{
    struct Case {
        const char* what;
        QString stored;
        int choose; // -1 keeps the selection
        vt::msg::Answer answer;
        int shown;
        QString after;
    };
    // The shown column is the button marked on opening, before any choice. In the second case
    // button 0 is marked first, button 1 is chosen, and Yes stores ENG. In the third, ENG marks
    // button 1 and button 0 is chosen, but No leaves ENG in place.
    const Case cases[] = {
        {"no key shows the local notation; confirmed it stays empty", QString(), -1, vt::msg::Answer::Yes, 0,
         QString()},
        {"English chosen and confirmed", QString(), 1, vt::msg::Answer::Yes, 0, QStringLiteral("ENG")},
        {"stored English, answer No writes nothing", QStringLiteral("ENG"), 0, vt::msg::Answer::No, 1,
         QStringLiteral("ENG")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vt::test::AdminInstall install;
        if (!c.stored.isEmpty())
            install.setConfig(QStringLiteral("CFGREG"), QStringLiteral("CFG"), c.stored);
        CFGREG w;
        EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("RBCFGREG(%1)").arg(c.shown))->isChecked());
        if (c.choose >= 0)
            w.findChild<QRadioButton*>(QStringLiteral("RBCFGREG(%1)").arg(c.choose))->setChecked(true);
        // The confirmation is asked inside Command1_Click, so its answer has to be waiting before
        // the call.
        install.messages().queueAnswer(c.answer);
        w.Command1_Click();
        EXPECT_EQ(LeeConfigRegional(), c.after);
    }
}

} // namespace

namespace {

// Both the page and the mail depend on an associated browser being found. Without one the user
// gets a message and nothing is opened, even for mail, which would not need the browser itself.
TEST(WebPages, BrowserCheckThenPageOrMail)
{
    struct Case {
        const char* what;
        QString browser;
        bool mail;
        QString message; // empty: none
        QString opened;  // the document opened, or the page handed to the browser
    };
    const Case cases[] = {
        {"page in the associated browser", QStringLiteral("/usr/bin/navegador"), false, QString(),
         QStringLiteral("https://www.vantorel.cl")},
        {"mail without a blank after the colon", QStringLiteral("/usr/bin/navegador"), true, QString(),
         QStringLiteral("mailto:soporte@vantorel.cl")},
        {"no browser refuses the mail too", QString(), true, QStringLiteral("Could not find associated Browser"),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vt::test::TempInstall install;
        vt::proc::ScopedScriptedProcesses processes;
        processes->setAssociatedProgram(c.browser);
        if (c.mail)
            vt::shell::writeToSupport();
        else
            vt::shell::openWebPage(vt::shell::makerDetails().web);
        // An address can reach the system as an opened document or as the first argument of a
        // started program. Both are accepted, and if several calls match, the last one counts.
        // With no matching call the string stays empty, as the refused case expects.
        QString opened;
        for (const auto& call : processes->calls()) {
            if (call.kind == vt::proc::ScriptedProcesses::Call::OpenDocument)
                opened = call.text;
            if (call.kind == vt::proc::ScriptedProcesses::Call::Start)
                opened = call.request.arguments.value(0);
        }
        EXPECT_EQ(opened, c.opened);
        // value(0) gives an empty string when there are no boxes, so an empty expected message
        // means that no text was shown.
        EXPECT_EQ(install.messages().boxTexts().value(0), c.message);
        // The file name must be free again afterwards, whether or not a browser was found.
        EXPECT_FALSE(QFile::exists(install.path(QStringLiteral("temphtm.HTM"))));
    }
}

} // namespace

namespace {

// "Ayuda › Contenido" with no help installed says where it looked; with the page there (the Form 29
// help pages under the program folder), opens it.
TEST(HelpContents, AMissingPageNamesTheFolderItWasLookedFor)
{
    vt::test::ShellInstall install;
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start());
    // Start-up may leave boxes of its own. They are dropped so that the exact list compared below
    // holds just what the help command says.
    install.messages().clear();
    main.command(QStringLiteral("menHelpTolmar"))->trigger();
    // The message is compared letter by letter, so the expected folder is built on the path
    // findFile returns for IVA and not on the spelling used here.
    const QString carpeta = vt::fs::findFile(install.path(QStringLiteral("IVA"))) + QStringLiteral("/AyudaF29");
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("No se encontró la página de ayuda \"index.htm\" en la carpeta ") + carpeta
                          + QLatin1Char('.')});
    EXPECT_TRUE(install.processes->openedDocuments().isEmpty());
    // An empty index.htm is enough, because the command depends on the page being there and not on
    // its content.
    QDir().mkpath(carpeta);
    QFile pagina(carpeta + QStringLiteral("/index.htm"));
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.close();
    install.messages().clear();
    main.command(QStringLiteral("menHelpTolmar"))->trigger();
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
    ASSERT_EQ(install.processes->openedDocuments().size(), 1);
    EXPECT_TRUE(install.processes->openedDocuments().first().endsWith(QStringLiteral("/IVA/AyudaF29/index.htm")))
        << install.processes->openedDocuments().first().toStdString();
    main.Unload();
}

// The copy looked for carries the RUT digits, F29, the month in two digits and the year, so March
// 2021 is 12345678.F29.03.2021.htm. A missing copy and a missing browser give different messages,
// and in both cases no program is started.
TEST(HtmlView, OpensTheMonthsCopyOrSaysItWasNotMade)
{
    struct Case {
        const char* what;
        const char* file; // in RUTS/12345678/F29_HTML, or nullptr
        QString browser;
        QString message; // start of the box, empty: none
        bool started;
    };
    // The February file shows that a copy of another month is not accepted in its place. The
    // lower-case f29 in the third case shows that letter case in the name does not matter.
    const Case cases[] = {
        {"no folder", nullptr, QStringLiteral("/usr/bin/nav"),
         QStringLiteral("Usted no ha generado el archivo HTML del Form 29 para el Mes/Año : Marzo/2021\n"), false},
        {"another month only", "12345678.F29.02.2021.htm", QStringLiteral("/usr/bin/nav"),
         QStringLiteral("Usted no ha generado el archivo HTML del Form 29 para el Mes/Año : Marzo/2021\n"), false},
        {"the month's copy", "12345678.f29.03.2021.htm", QStringLiteral("/usr/bin/nav"), QString(), true},
        {"no browser", "12345678.F29.03.2021.htm", QString(),
         QStringLiteral("El Form 29 en formato HTML, no se ha podido abrir con el browser asociado."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vt::test::TempInstall install;
        vt::proc::ScopedScriptedProcesses processes;
        processes->setAssociatedProgram(c.browser);
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        gMesTrabajo = 3;
        gAnoTrabajo = 2021;
        gRegimen14Bis = 0;
        if (c.file)
            install.writeFile(QStringLiteral("Ruts/12345678/F29_HTML/") + QLatin1String(c.file), "<html/>");
        vt::shell::showMonthHtml();
        EXPECT_TRUE(install.messages().boxTexts().value(0).startsWith(c.message));
        EXPECT_EQ(processes->started().size(), c.started ? 1u : 0u);
        // Looking for a browser leaves the regime alone.
        EXPECT_EQ(gRegimen14Bis, 0);
    }
}

} // namespace

namespace {

// Covers two commands that depend on something outside the window: the updater needs its program
// in BIN, and the package exchange needs its switch on and the definitions open.
TEST(UpdaterAndExchange, UpdaterCommandLineAndExchangeGuard)
{
    vt::test::TempInstall install;
    vt::proc::ScopedScriptedProcesses processes;
    install.writeFile(QStringLiteral("Vantorel Avanzado_2021/vantorel"), "");
    vt::folders::setProgramFolder(install.path(QStringLiteral("Vantorel Avanzado_2021")));
    MdiMain main;
    // BIN holds no updater yet, so the command must end without starting a program.
    main.command(QStringLiteral("menGetVersion"))->trigger();
    EXPECT_TRUE(processes->started().empty());

    install.writeFile(QStringLiteral("BIN/Actualizaciones Brelvant.exe"), "");
    // The toolbar button is the second way to the updater. The program now exists, so exactly one
    // start is expected, with its arguments in this fixed order.
    main.command(QStringLiteral("tlbMenuIva:Version"))->trigger();
    ASSERT_EQ(processes->started().size(), 1u);
    const auto started = processes->started().front();
    EXPECT_EQ(started.program, install.path(QStringLiteral("BIN/Actualizaciones Brelvant.exe")));
    EXPECT_EQ(started.arguments, (QStringList{"IVA", "2021", "1.4", "Vantorel"}));
    EXPECT_EQ(started.show, vt::proc::ShowStyle::MinimizedFocus);

    // Without the exchange switch on, the package commands stop at their notice.
    int loads = 0;
    // Dialogs are counted by object name, so other modal windows add nothing. The callback stays
    // in place for both exchange calls: the count is 0 after the refused one and 1 after the one
    // that loads.
    install.messages().onModal([&](QDialog& d) { loads += d.objectName() == QLatin1String("frmDirectorio"); });
    main.exchangeCommand(QStringLiteral("menRecep"));
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(install.messages().boxTexts().value(0).startsWith(
        QStringLiteral("Usted dispone de la aplicación BV-NOL Cliente")));
    // The internet switch writes "SI" on its first click of a session; with definitions open the
    // load runs and the menus come back.
    main.command(QStringLiteral("menConInt"))->setEnabled(true);
    main.command(QStringLiteral("menConInt"))->trigger();
    gSesionLibros.sRutaDefinicion = install.path(QStringLiteral("DefL2021.mdb"));
    // The load works on a definitions database, so a real one is created at the session path
    // before the flag says that it is open.
    ASSERT_TRUE(vt::books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
    gSesionLibros.bDefinicionAbierta = -1;
    EXPECT_TRUE(main.command(QStringLiteral("menConInt"))->isChecked());
    main.exchangeCommand(QStringLiteral("menRecep"));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(main.command(QStringLiteral("menAbrir"))->isEnabled());
}

} // namespace

namespace {

// The windows keep their ticks in different places: one in the taxpayer's settings, the others in
// two INI files. Each is read back from its own store.
TEST(NoticeWindows, TicksAreStoredOnlyWhenTicked)
{
    ShellInstall install;
    gIdProducto = install.programProductId();
    gIdContribuyente = install.scalar(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB")).toInt();
    // The name read from Config.ini further down ends with the taxpayer's RUT, so the taxpayer
    // folder has to be set before that window is confirmed.
    gCarpetaRut = vt::test::kSampleRut;
    // Every call builds a new window and destroys it on return, so no tick carries over from one
    // press to the next. A window without a check box is confirmed as it is.
    const auto press = [](const char* name, bool tick) {
        NoticeWindow w(QString::fromLatin1(name));
        if (auto* box = w.findChild<QCheckBox*>())
            box->setChecked(tick);
        w.YES_Click();
    };
    // The Msg3 window keeps its tick under the name Msg1. Confirmed without a tick it writes
    // nothing, so the setting still reads 99; with the tick it becomes 1.
    press("Msg3", false);
    EXPECT_EQ(LeeConstanteContribProd(QStringLiteral("Msg1")), 99);
    press("Msg3", true);
    EXPECT_EQ(LeeConstanteContribProd(QStringLiteral("Msg1")), 1);
    // A tick here is stored as "NO" in an INI file of the Windows folder and not in the taxpayer's
    // settings.
    press("frmMsg14", true);
    EXPECT_EQ(vt::ini::readString(install.windowsFolder() + QStringLiteral("/BRELVANT.INI"),
                                  QStringLiteral("IVA14BISRETIROS"), QStringLiteral("IVA14BIS")),
              "NO");
    press("Msg1", true);
    EXPECT_EQ(vt::ini::readString(install.path(QStringLiteral("CONFIG/Config.ini")),
                                  QStringLiteral("TOLMARCODACT") + vt::test::kSampleRut, QStringLiteral("INFO")),
              "NO");
    {
        // gMsg2Abierto follows the lifetime of the window: set once it is built, cleared when it
        // is destroyed. The inner block ends that lifetime before the last check.
        NoticeWindow msg2(QStringLiteral("Msg2"));
        EXPECT_TRUE(gMsg2Abierto);
        EXPECT_EQ(msg2.findChild<QCheckBox*>(), nullptr);
    }
    EXPECT_FALSE(gMsg2Abierto);
}

} // namespace

namespace {

// Two message windows are covered. The error window has a detail part that opens and closes, and
// the notice window enables its print button only when both a print dialog and a printer for its
// form are registered.
TEST(MessageWindows, TheErrorWindowOpensAndClosesItsDetailAndTheWarningPrintsOnlyWithThePrintDialog)
{
    vt::test::TempInstall install;
    {
        frmMsg32 w;
        w.muestra("No se pudo grabar", "Origen: Vantorel\nNúmero: 3022", 16);
        EXPECT_TRUE(gMsgErrorAbierto);
        EXPECT_EQ(w.findChild<QLabel*>("txtDescrip")->text(), "Error: No se pudo grabar");
        // isHidden tells the state of the label itself, while isVisible would also depend on its
        // parent windows being on screen.
        EXPECT_FALSE(w.findChild<QLabel*>("imgIcon(0)")->isHidden());
        EXPECT_TRUE(w.findChild<QLabel*>("imgIcon(1)")->isHidden());
        auto* detalle = w.findChild<QPushButton*>("cmdAdv");
        EXPECT_FALSE(w.detalleAbierto());
        // One button opens and closes the detail, and its caption has to change with the state:
        // "<<&Detalle" while open, "&Detalle>>" while closed.
        detalle->click();
        EXPECT_TRUE(w.detalleAbierto());
        EXPECT_EQ(detalle->text(), "<<&Detalle");
        detalle->click();
        EXPECT_FALSE(w.detalleAbierto());
        EXPECT_EQ(detalle->text(), "&Detalle>>");
    }
    EXPECT_FALSE(gMsgErrorAbierto);

    {
        // Nothing is registered yet, so the notice can be read but not printed.
        frmMsgRet sinImpresion("Anticipo de retenciones");
        EXPECT_EQ(sinImpresion.findChild<QLabel*>("LblMsg")->text(), "Anticipo de retenciones");
        EXPECT_FALSE(sinImpresion.findChild<QPushButton*>("cmdImprimir")->isEnabled());
    }
    int impresiones = 0;
    // The routine stands for the print dialog and counts its openings. It also checks that the
    // print type is already 3 at that moment, so the type must be set before the dialog is called.
    vt::session::routines().windows[QStringLiteral("prtImpre")] = [&] {
        ++impresiones;
        EXPECT_EQ(gTipoImpresion, 3);
    };
    {
        // The dialog alone would hand the job to no printer.
        frmMsgRet sinImpresora("Anticipo de retenciones");
        EXPECT_FALSE(sinImpresora.findChild<QPushButton*>("cmdImprimir")->isEnabled());
    }
    // This adds the second half, a printer for the withholding advance. It is registered before
    // the window is built and stays in scope until after the click.
    const vt::test::ScopedFormPrinter anticipo(vt::printing::FormPrint::WithholdingAdvance, [](bool) {});
    frmMsgRet conImpresion("Anticipo de retenciones");
    auto* imprimir = conImpresion.findChild<QPushButton*>("cmdImprimir");
    ASSERT_TRUE(imprimir->isEnabled());
    imprimir->click();
    EXPECT_EQ(impresiones, 1);
}

} // namespace
