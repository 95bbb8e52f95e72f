// The book print dialog offscreen: its opening state, the parts each book and mode offer, the
// listings mode, the totalized books, the refusals of "Aceptar" and the print confirmation kept
// in step between BVPRTIMP.ini and the taxpayer's monthly value.

#include "books/remunerations/RemListas.h"
#include "books/store/ValoresMensuales.h"
#include "books/withholdings/TotalesRet.h"
#include "platform/ini/Ini.h"
#include "platform/msg/ScriptedMessages.h"
#include "platform/print/ScriptedPrinters.h"
#include "printing/books/BookPrintRules.h"
#include "printing/reports/BookReportControls.h"
#include "printing/reports/ReportControl.h"
#include "printing/ui/FrmImpresion.h"
#include "printing/ui/prtImpre.h"
#include "session/PrintState.h"
#include "tests/printing/BookPrintFixture.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

class BookPrintDialog : public BookPrintFixture {
protected:
    void SetUp() override
    {
        BookPrintFixture::SetUp();
        gSesionLibros.nLibroActual = 2;
        gTipoImpresion = 1;
        gSeccionImpresora = QStringLiteral("F29");
        exec(nol(), QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, nbTipo, ndBruto, ndImpto) "
                                   "VALUES ('111111111', 10, 1, 1, 1000, 115)"));
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // On the option's mark: a shown window stretches the option beyond its caption.
    static void clickMark(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2)); }
    static std::array<bool, 3> ticked(const FrmImpresion& w)
    {
        return {w.ChkImp[0]->isChecked(), w.ChkImp[1]->isChecked(), w.ChkImp[2]->isChecked()};
    }
    static std::array<bool, 3> enabled(const FrmImpresion& w)
    {
        return {w.ChkImp[0]->isEnabled(), w.ChkImp[1]->isEnabled(), w.ChkImp[2]->isEnabled()};
    }
    void setEntryMode(const char* columna, int modo)
    {
        exec(defl(),
             QStringLiteral("UPDATE SucDetalles SET %1 = ? WHERE nlNumItemSuc = 1 AND nMesWrk = 10")
                 .arg(QLatin1String(columna)),
             {modo});
    }
};

TEST_F(BookPrintDialog, OpensOnTheBookInWorkOfficial)
{
    FrmImpresion w;
    w.show();
    snapshot(w, QStringLiteral("FrmImpresion"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Impresión"));
    EXPECT_TRUE(w.OptOriOBor[0]->isChecked());
    EXPECT_TRUE(w.OptTipoImpresion[0]->isChecked());
    EXPECT_TRUE(w.OptLibroaImprimir[1]->isChecked()); // book in work 2: withholdings
    EXPECT_EQ(w.CmbMeses->currentText(), QStringLiteral("Octubre"));
    EXPECT_EQ(gMesImpresion, 10);
    EXPECT_EQ(w.LblAno->text(), QStringLiteral("2021"));
    EXPECT_TRUE(gImpresionOficial);
    EXPECT_EQ(ticked(w), (std::array<bool, 3>{true, false, false}));
    for (QRadioButton* b : w.OptRespaldoaimprimir)
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w.OptRespaldoaimprimir[3]->isVisibleTo(&w));
    // Withholdings order by day as well.
    EXPECT_EQ(w.cmbOrden->count(), 4);
    EXPECT_EQ(w.cmbOrden->itemText(3), QStringLiteral("DIA"));
    // Every establishment listed, the month's one chosen under the marked option.
    EXPECT_EQ(w.CmbSucursal->count(), 1);
    EXPECT_EQ(w.CmbSucursal->currentIndex(), 0);
    EXPECT_EQ(w.CmbSucursal->currentData().toInt(), 1);
    EXPECT_TRUE(w.OptSucursal[1]->isChecked());
    EXPECT_TRUE(w.cmdAceptar->isEnabled());
}

// Opened and accepted at once, the window prints the book of the establishment it proposes, without a
// word about choosing one.
TEST_F(BookPrintDialog, AcceptedAsItOpensItPrints)
{
    FrmImpresion w;
    w.show();
    click(w.cmdAceptar);
    EXPECT_TRUE(messages->boxTexts().isEmpty()) << messages->boxTexts().join('|').toStdString();
    EXPECT_FALSE(gTodasSucursales);
    EXPECT_EQ(gSucursalImpresion, 1);
    EXPECT_EQ(gLibroAImprimir, 1);
    EXPECT_FALSE(printers->jobs.empty());
}

// A click on the marked kind leaves it marked and the book chosen as it was; so does a click on the
// marked "Respaldos" and its listing.
TEST_F(BookPrintDialog, AMarkedKindStaysMarked)
{
    FrmImpresion w;
    w.show();
    const struct {
        size_t tipo;
        QRadioButton* opcion;
    } casos[] = {{0, w.OptLibroaImprimir[2]}, {1, w.OptRespaldoaimprimir[6]}};
    for (const auto& c : casos) {
        clickMark(w.OptTipoImpresion[c.tipo]);
        clickMark(c.opcion);
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(testing::Message() << c.opcion->text().toStdString() << ", click " << vez);
            clickMark(w.OptTipoImpresion[c.tipo]);
            EXPECT_TRUE(w.OptTipoImpresion[c.tipo]->isChecked());
            EXPECT_FALSE(w.OptTipoImpresion[1 - c.tipo]->isChecked());
            EXPECT_TRUE(c.opcion->isChecked());
        }
    }
    // "Aceptar" then has its kind to go by: the listing goes to the print dialog.
    bool dialogo = false;
    messages->onModal([&](QDialog& d) { dialogo = dialogo || qobject_cast<prtImpre*>(&d) != nullptr; });
    click(w.cmdAceptar);
    EXPECT_TRUE(dialogo);
    EXPECT_EQ(gLibroAImprimir, 6);
}

// Tab from "Cerrar" round the shown window, top to bottom and left to right, entering each set of
// options at its marked one: the kind, the official print, the establishment chosen at opening, the
// book in work; in "Respaldos", the marked kind and the listing clicked.
TEST_F(BookPrintDialog, TabStopsAtTheMarkedOptionsInScreenOrder)
{
    FrmImpresion w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto vuelta = [&w] {
        QStringList paradas;
        w.cmdCancelar->setFocus();
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            paradas << QApplication::focusWidget()->objectName();
            if (QApplication::focusWidget() == w.cmdCancelar)
                break;
        }
        return paradas.join(' ');
    };
    EXPECT_EQ(vuelta(), QStringLiteral("OptTipoImpresion_0 CmbMeses OptOriOBor_0 OptSucursal_1 CmbSucursal cmbOrden "
                                       "OptLibroaImprimir_1 ChkImp_0 cmdAceptar cmdCancelar"));
    clickMark(w.OptTipoImpresion[1]);
    clickMark(w.OptRespaldoaimprimir[2]);
    EXPECT_EQ(vuelta(), QStringLiteral("OptTipoImpresion_1 CmbMeses OptRespaldoaimprimir_2 cmdAceptar cmdCancelar"));
}

TEST_F(BookPrintDialog, PartsPerBookAndMode)
{
    FrmImpresion w;
    const struct {
        int libro;
        bool borrador;
        std::array<bool, 3> ticked, enabled;
        bool orden;
    } casos[] = {{0, false, {true, false, false}, {true, false, false}, true},
                 {1, false, {true, false, false}, {true, false, false}, true},
                 {2, false, {true, true, false}, {true, true, false}, false},
                 {3, false, {true, true, false}, {true, true, false}, false},
                 {0, true, {true, true, true}, {true, true, true}, true},
                 {2, true, {true, true, true}, {true, true, true}, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.libro * 10 + c.borrador);
        w.OptOriOBor[c.borrador ? 1 : 0]->setChecked(true);
        w.OptLibroaImprimir[size_t(c.libro)]->setChecked(true);
        EXPECT_EQ(ticked(w), c.ticked);
        EXPECT_EQ(enabled(w), c.enabled);
        EXPECT_EQ(w.fraOrden->isVisibleTo(&w), c.orden);
    }
}

TEST_F(BookPrintDialog, OfficialNeverTakesTheCentralisation)
{
    FrmImpresion w;
    w.OptOriOBor[1]->setChecked(true);
    w.OptOriOBor[0]->setChecked(true);
    w.ChkImp[2]->setEnabled(true);
    w.ChkImp[2]->setChecked(true);
    w.CmbSucursal->setCurrentIndex(0);
    click(w.cmdAceptar);
    EXPECT_TRUE(gImprimeParteLibro);
    EXPECT_FALSE(gImprimeParteCentraliza);
    EXPECT_EQ(gLibroAImprimir, 1);
    EXPECT_FALSE(gTodasSucursales);
    // The report ran, and the settings section is back as it was.
    EXPECT_EQ(Cryst().LastErrorNumber, 0);
    EXPECT_FALSE(printers->jobs.empty());
    EXPECT_EQ(gSeccionImpresora, QStringLiteral("F29"));
}

TEST_F(BookPrintDialog, ListingsFixTheCompany)
{
    FrmImpresion w;
    click(w.OptTipoImpresion[1]);
    EXPECT_TRUE(w.OptRespaldoaimprimir[0]->isChecked());
    EXPECT_EQ(w.CmbSucursal->count(), 1);
    EXPECT_EQ(w.CmbSucursal->currentText(), QStringLiteral("EMPRESA"));
    EXPECT_TRUE(w.OptSucursal[1]->isChecked());
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_FALSE(w.OptSucursal[0]->isEnabled());
    EXPECT_EQ(enabled(w), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(ticked(w), (std::array<bool, 3>{false, false, false}));
    for (QRadioButton* b : w.OptLibroaImprimir)
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w.OptOriOBor[1]->isEnabled());

    // "Aceptar" hands the listing to the print dialog, HTML off and its button set for the books.
    QString boton;
    messages->onModal([&](QDialog& d) {
        if (auto* p = qobject_cast<prtImpre*>(&d))
            boton = p->CmdConfig->text();
    });
    gHabilitaHTML = true;
    click(w.OptRespaldoaimprimir[6]);
    click(w.cmdAceptar);
    EXPECT_EQ(boton, QStringLiteral("&Configurar Impresión\n    Libros Auxiliares"));
    EXPECT_FALSE(gHabilitaHTML);
    EXPECT_FALSE(gImprimeLibrosAux);
    EXPECT_EQ(gLibroAImprimir, 6);

    // Back to the books: every book offered again, with its parts.
    click(w.OptTipoImpresion[0]);
    for (QRadioButton* b : w.OptLibroaImprimir)
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(w.ChkImp[0]->isChecked());
    EXPECT_TRUE(w.grpLibAux->isEnabled());
    EXPECT_FALSE(w.grpRespaldos->isEnabled());
}

TEST_F(BookPrintDialog, TotalizedBooksCannotBePrinted)
{
    const struct {
        std::vector<const char*> totalizados;
        int libro;
        bool acepta;
    } casos[] = {{{"nIngRet"}, 1, false},
                 {{"nIngVenNac", "nIngVenExp", "nIngVenBol"}, 3, false},
                 {{"nIngVenNac", "nIngVenExp"}, 3, true},
                 {{}, 1, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.totalizados.size());
        for (const char* col : {"nIngRet", "nIngVenNac", "nIngVenExp", "nIngVenBol"})
            setEntryMode(col, 0);
        for (const char* col : c.totalizados)
            setEntryMode(col, 1);
        FrmImpresion w;
        w.OptLibroaImprimir[size_t(c.libro)]->setChecked(true);
        w.ConfigTotalizado();
        EXPECT_EQ(w.cmdAceptar->isEnabled(), c.acepta);
    }
}

TEST_F(BookPrintDialog, AcceptRefusals)
{
    FrmImpresion w;
    // No part ticked.
    w.ChkImp[0]->setChecked(false);
    click(w.cmdAceptar);
    EXPECT_EQ(messages->boxTexts().last(), QStringLiteral("Debe seleccionar por lo menos un Detalle para imprimir."));
    EXPECT_EQ(messages->lastBox()->icon, vt::msg::Icon::Information);
    w.ChkImp[0]->setChecked(true);
    // An empty establishment list.
    w.CmbSucursal->clear();
    click(w.cmdAceptar);
    EXPECT_EQ(messages->boxTexts().last(),
              QStringLiteral("La información seleccionada no tiene Casa Matriz o Sucursales asociados para realizar el "
                             "proceso de impresión"));
    // One establishment chosen without a text.
    w.CmbSucursal->addItem(QString(), 1);
    w.CmbSucursal->setCurrentIndex(0);
    click(w.cmdAceptar);
    EXPECT_EQ(messages->boxTexts().last(), QStringLiteral("Debe seleccionar una Sucursal"));
    EXPECT_TRUE(printers->jobs.empty());
    // "Todas" is taken even with a single establishment; an empty month only warns.
    click(w.OptSucursal[0]);
    w.CmbMeses->setCurrentIndex(2);
    w.OptLibroaImprimir[1]->setChecked(true);
    w.OptSucursal[0]->setChecked(true);
    click(w.cmdAceptar);
    EXPECT_TRUE(gTodasSucursales);
    EXPECT_EQ(messages->boxTexts().last(),
              QStringLiteral("El Libro de Retenciones no tiene datos asociados para imprimir."));
}

TEST_F(BookPrintDialog, ConfirmationSettingRoundTrip)
{
    gSeccionImpresora = QStringLiteral("NOL");
    const QString ini = vt::printing::printSettingsFile();
    GrabaValorMensual(0, 0, 0, QStringLiteral("MsgCnfImp"), 2);
    CopiaConfirmacionImpresion(1);
    EXPECT_EQ(vt::ini::readString(ini, QStringLiteral("ConfigMsgImpre32"), QStringLiteral("NOL")),
              QStringLiteral("NO"));
    const struct {
        const char* ini;
        double valor;
    } casos[] = {{"SI", 1}, {"NO", 2}, {"XX", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini);
        vt::ini::writeString(ini, QStringLiteral("ConfigMsgImpre32"), QStringLiteral("NOL"),
                             QString::fromLatin1(c.ini));
        CopiaConfirmacionImpresion(2);
        double valor = 0;
        LeeValorMensual(0, 0, 0, QStringLiteral("MsgCnfImp"), valor);
        EXPECT_EQ(valor, c.valor);
    }
    // No value yet: "SI".
    BorraValorMensual(0, 0, 0, QStringLiteral("MsgCnfImp"));
    CopiaConfirmacionImpresion(1);
    EXPECT_EQ(vt::ini::readString(ini, QStringLiteral("ConfigMsgImpre32"), QStringLiteral("NOL")),
              QStringLiteral("SI"));
}

} // namespace
} // namespace vt::test
