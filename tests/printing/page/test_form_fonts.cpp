// The form fonts dialog: the fonts it offers, the entries it writes into both settings files and
// that the prints read back, its refusals, and a settings file that cannot be written.
#include "platform/ini/Ini.h"
#include "platform/msg/ScriptedMessages.h"
#include "printing/page/FormFonts.h"
#include "printing/page/PrinterSettings.h"
#include "printing/ui/RegisterPrinting.h"
#include "printing/ui/prtFnt16.h"
#include "printing/ui/prtImpre.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/Snapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace vt::test {
namespace {

// Order is kept and only exact repeats are dropped, so the two spellings that differ in case both
// stay. The Chinese name is left out as one that cannot be stored.
TEST(FormFontRules, FontListKeepsEachStorableNameOnce)
{
    QStringList familias{QStringLiteral("Liberation Serif"), QStringLiteral("Roman 10cpi"),
                         QStringLiteral("Liberation Serif"), QStringLiteral("liberation serif"),
                         QStringLiteral("文泉驿正黑"),       QStringLiteral("Courier New")};
    EXPECT_EQ(vt::printing::formFontNames(familias),
              (QStringList{"Liberation Serif", "Roman 10cpi", "liberation serif", "Courier New"}));
    for (int i = 0; i < 300; ++i)
        familias << QStringLiteral("Fuente %1").arg(i);
    const QStringList muchas = vt::printing::formFontNames(familias);
    EXPECT_EQ(muchas.size(), 250);
    // The list stops at 250 names. Four of the first six survive, which leaves 246 places, filled
    // by Fuente 0 to Fuente 245.
    EXPECT_EQ(muchas.last(), "Fuente 245");
}

// Both helpers that read settings depend on the printer name set here: entry() looks in the HP
// section directly, while leida() passes no printer and relies on the global.
class FormFontsWindow : public PrintFixture {
protected:
    FormFontsWindow() { gPaginaImpresion.NombreImpresora = QStringLiteral("HP"); }
    static QStringList familias()
    {
        // The repeated family makes the dialog remove duplicates, and the 10cpi name stands for a
        // font with a fixed pitch.
        return {QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"),
                QStringLiteral("Liberation Serif"), QStringLiteral("Roman 10cpi")};
    }
    static QString entry(const QString& archivo, const char* clave)
    {
        return vt::ini::readString(archivo, QStringLiteral("HP"), QString::fromLatin1(clave));
    }
    static FuenteFormulario leida(const char* clave)
    {
        FuenteFormulario f;
        // Uses the reader that the prints use, so a test sees what a print would get, including
        // the Arial 9 default when there is no entry.
        LeeFuenteImpresora(f, QString::fromLatin1(clave));
        return f;
    }
    QStringList boxes() { return install.messages().boxTexts(); }
};

TEST_F(FormFontsWindow, ChosenFontIsWrittenForTheTickedFormsAndReadBack)
{
    // Seeded before the dialog is built, so its labels can show one stored font beside one
    // default.
    ASSERT_TRUE(vt::ini::writeString(vt::printing::kArchivoFuentes, QStringLiteral("HP"),
                                     QStringLiteral("Declaraciones Juradas"), QStringLiteral("Courier New, 12")));
    prtFnt16 w(nullptr, familias());
    w.show();
    EXPECT_EQ(w.CmbFont->count(), 3); // the printer's duplicate listed once
    EXPECT_EQ(w.lblF29->text(), "Arial, 9");
    EXPECT_EQ(w.lblDecJur->text(), "Courier New, 12");
    w.CHKF29->click();
    w.CHKF22->click();
    w.CmbFont->setCurrentText(QStringLiteral("Liberation Mono"));
    w.CmbSize->setCurrentText(QStringLiteral("10"));
    snapshot(w, QStringLiteral("prtFnt16"));
    w.CmdFont->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes().isEmpty());
    // The two files must agree, and a form left unticked must not gain a key in either.
    for (const QString& archivo : {vt::printing::kArchivoCalibracion, vt::printing::kArchivoFuentes}) {
        SCOPED_TRACE(archivo.toStdString());
        EXPECT_EQ(entry(archivo, "Formulario 22"), "Liberation Mono, 10");
        EXPECT_EQ(entry(archivo, "Formulario 29"), "Liberation Mono, 10");
        EXPECT_FALSE(vt::ini::hasKey(archivo, QStringLiteral("HP"), QStringLiteral("Formulario 2514")));
    }
    // What the sworn statement print and the dialog's own display read.
    EXPECT_EQ(leida("Formulario 29").Nombre, "Liberation Mono");
    EXPECT_EQ(leida("Formulario 29").Tamano, 10);
    EXPECT_EQ(leida("Declaraciones Juradas").Nombre, "Courier New");
    // A second dialog has no state from the first, so its label proves that the choice came from
    // the settings.
    prtFnt16 otra(nullptr, familias());
    EXPECT_EQ(otra.lblF22->text(), "Liberation Mono, 10");
}

TEST_F(FormFontsWindow, PrinterFontWithItsOwnPitchTakesNoSize)
{
    prtFnt16 w(nullptr, familias());
    w.CmbFont->setCurrentText(QStringLiteral("Roman 10cpi"));
    // The pitch is part of such a font's name, so no size can be chosen and the entry is written
    // without a comma or number.
    EXPECT_FALSE(w.CmbSize->isEnabled());
    w.CHK2514->click();
    w.CmdFont->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(entry(vt::printing::kArchivoFuentes, "Formulario 2514"), "Roman 10cpi");
    // No size was stored; the reader itself supplies 5 for a name of this kind.
    EXPECT_EQ(leida("Formulario 2514").Tamano, 5);
    EXPECT_EQ(prtFnt16(nullptr, familias()).lblF2514->text(), "Roman 10cpi");
    // Going back to a scalable font must enable the size list again.
    w.CmbFont->setCurrentText(QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(w.CmbSize->isEnabled());
}

TEST_F(FormFontsWindow, MissingChoicesAreRefusedWithNothingWritten)
{
    struct Case {
        bool marca;
        const char* fuente; // empty: none selected
        const char* mensaje;
    };
    // The rows fix the order of the checks: forms, then font, then size. The first row also lacks
    // a size and the second lacks one too, yet each is told only of the earlier gap.
    for (const Case& c :
         {Case{false, "Liberation Serif", "Debe indicar que Formularios se verán afectados por el cambio de Fuente."},
          Case{true, "", "Debe indicar la Fuente que desea setear para los Formularios seleccionados."},
          Case{true, "Liberation Serif",
               "Debe indicar el tamaño de la Fuente que desea setear para los Formularios seleccionados."}}) {
        SCOPED_TRACE(c.mensaje);
        // Clears the boxes of the previous row, so that the count of one below belongs to this
        // row.
        install.messages().clear();
        prtFnt16 w(nullptr, familias());
        w.CHKF29->setChecked(c.marca);
        if (*c.fuente)
            w.CmbFont->setCurrentText(QString::fromLatin1(c.fuente));
        w.CmdFont->click();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().first(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
    // Checked after all three rows: a refusal must not leave even an empty section in either file.
    EXPECT_TRUE(vt::ini::sectionNames(vt::printing::kArchivoFuentes).isEmpty());
    EXPECT_TRUE(vt::ini::sectionNames(vt::printing::kArchivoCalibracion).isEmpty());
}

TEST_F(FormFontsWindow, RefusedWriteIsSaidAndNothingPassesForStored)
{
    // Either file made a folder: the prints' file never holds the new entry.
    for (const QString& bloqueado : {vt::printing::kArchivoCalibracion, vt::printing::kArchivoFuentes}) {
        SCOPED_TRACE(bloqueado.toStdString());
        install.messages().clear();
        // A folder under the file's own name makes writing to it fail, while the other file stays
        // writable.
        const QString ruta = install.windowsFolder() + QLatin1Char('/') + bloqueado;
        ASSERT_TRUE(QDir().mkpath(ruta));
        prtFnt16 w(nullptr, familias());
        w.CHKF29->click();
        w.CmbFont->setCurrentText(QStringLiteral("Liberation Serif"));
        w.CmbSize->setCurrentText(QStringLiteral("11"));
        w.CmdFont->click();
        ASSERT_EQ(boxes().size(), 1);
        // The message must name the file that failed, which differs between the two rounds.
        EXPECT_TRUE(boxes().first().startsWith(QStringLiteral("No se pudo grabar la fuente de los formularios en ")
                                               + bloqueado));
        EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
        EXPECT_NE(w.result(), QDialog::Accepted);
        // Holds in both rounds: when only the calibration file is blocked, the prints' file could
        // have been written, but the prints must still get the default.
        EXPECT_EQ(leida("Formulario 29").Nombre, "Arial");
        EXPECT_EQ(w.lblF29->text(), "Arial, 9");
        // Unblocks this file, so that the next round has just one failing.
        ASSERT_TRUE(QDir(ruta).removeRecursively());
    }
}

TEST_F(FormFontsWindow, OpenedFromThePrintDialogForItsChosenPrinter)
{
    // A second printer, so that the entry can be shown to follow the dialog's choice and not the
    // HP set by the fixture.
    printers->add(QStringLiteral("Oficina"));
    // Registration fills a shared table of routines, which is why the test empties it again at its
    // end.
    vt::printing::registerPrinting();
    vt::session::routines().windows.erase(QStringLiteral("PrtMsgCng"));
    gTipoImpresion = 3;
    prtImpre dialogo;
    dialogo.CmbImpresora->setCurrentText(QStringLiteral("Oficina"));
    // Qt sends activated() only for a user's choice, not for setCurrentText(), so the signal is
    // emitted by hand.
    emit dialogo.CmbImpresora->activated(dialogo.CmbImpresora->currentIndex());
    int abiertas = 0;
    // Installed before the click, because the fonts dialog is modal and this handler has to
    // operate it while it is open. An ASSERT in here leaves only the lambda, so the count of
    // openings is checked afterwards.
    install.messages().onModal([&](QDialog& d) {
        auto* fuentes = qobject_cast<prtFnt16*>(&d);
        ASSERT_NE(fuentes, nullptr);
        ++abiertas;
        EXPECT_EQ(install.messages().busyDepth(), 0); // the pointer is back while the user chooses
        EXPECT_GT(fuentes->CmbFont->count(), 0);      // the font database's families
        fuentes->CHKDECJUR->click();
        fuentes->CmbFont->setCurrentIndex(0);
        fuentes->CmbSize->setCurrentText(QStringLiteral("8"));
        fuentes->CmdFont->click();
    });
    dialogo.CmdFont->click();
    EXPECT_EQ(abiertas, 1);
    // Together with the zero depth seen inside the dialog, this shows that the busy pointer was
    // set while opening and released before the user could choose.
    EXPECT_EQ(install.messages().busyMaxDepth(), 1);
    // The first family depends on the machine's installed fonts, so only the size at the end of
    // the entry is compared.
    EXPECT_TRUE(vt::ini::readString(vt::printing::kArchivoFuentes, QStringLiteral("Oficina"),
                                    QStringLiteral("Declaraciones Juradas"))
                    .endsWith(QStringLiteral(", 8")));
    vt::session::routines() = {};
}

} // namespace
} // namespace vt::test
