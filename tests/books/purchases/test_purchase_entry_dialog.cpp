// The purchase entry dialog offscreen: its transaction, its checks around the save and the
// amount rules of its fields, with scripted answers.

#include "books/purchases/ComprasStore.h"
#include "books/purchases/ui/LibComDet.h"
#include "books/store/BooksTemplates.h"
#include "books/store/DefinitionsDb.h"
#include "common/ui/InputControls.h"
#include "tests/books/purchases/PurchasesFixture.h"
#include "tests/support/Wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

class PurchaseEntryDialog : public PurchasesFixture {
protected:
    std::unique_ptr<LibComDet> dlg;

    void SetUp() override
    {
        PurchasesFixture::SetUp();
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.nTipoIngreso = 0;
        gTasaIva = 19;
        const QString path = folder + QStringLiteral("/DefL2021.mdb");
        ASSERT_TRUE(books::layout::createDefinitionsDatabase(path, books::layout::Generation::Current));
        vt::db::Error err;
        ASSERT_TRUE(books::booksAliasManager().openAlias(path, QStringLiteral("DefL"), err, true));
        CrearSucursalDef(books::aliasDatabase(QStringLiteral("DefL")), 1, 1);
        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Proveedor Uno')"));
    }

    LibComDet& open(int16_t tab, int32_t item = 0)
    {
        gIdRegistro = item;
        dlg = std::make_unique<LibComDet>(tab);
        EXPECT_TRUE(dlg->Cargar());
        dlg->show();
        return *dlg;
    }

    void selectType(int16_t tipo) { dlg->cmbTipDoc->setCurrentIndex(dlg->cmbTipDoc->findData(tipo)); }

    // A national document typed in: type, number, supplier.
    void typeHeader(int16_t tipo, const QString& numero)
    {
        selectType(tipo);
        dlg->TnoNumDoc->setText(numero);
        dlg->TrtRutProv->setValue(QStringLiteral("111111111"));
        dlg->tglRazSoc->setText(QStringLiteral("Proveedor Uno"));
    }

    // Leaves an amount field after typing into it, as the user does.
    void leave(int index, double value)
    {
        TextNumero* f = dlg->TnoMonTotal[static_cast<size_t>(index)];
        f->setValue(value);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f, &out);
        QCoreApplication::processEvents();
    }

    void setDate(const QDate& d)
    {
        dlg->cmbAno->setCurrentIndex(dlg->cmbAno->findData(d.year()));
        dlg->cmbMes->setCurrentIndex(dlg->cmbMes->findData(d.month()));
        dlg->cmbDia->setEditText(QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')));
    }

    std::string snapshot() { return contentsOf(nol()); }
    QStringList messages() const { return const_cast<PurchaseEntryDialog*>(this)->install.messages().boxTexts(); }
    bool shown(const QString& start) const
    {
        for (const QString& m : messages())
            if (m.startsWith(start))
                return true;
        return false;
    }
};

TEST_F(PurchaseEntryDialog, CancelOnANewDocumentUndoesWhatWasWrittenMeanwhile)
{
    const std::string before = snapshot();
    open(30);
    typeHeader(0, QStringLiteral("321"));
    // Opening an amount detail saves the new document first.
    emit dlg->TnoMonTotal[0]->Navegar();
    ASSERT_NE(dlg->documento().nlNumItem, 0);
    RegComDetalle line{dlg->documento().nlNumItem, -1, 0, 3, 500};
    gBARegCom_UpdateDetalle(line);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(shown(QStringLiteral("¿Está seguro que desea cancelar")));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PurchaseEntryDialog, APostSaveCheckKeepsTheDialogOpenAndTheCloseBoxUndoesTheSave)
{
    const std::string before = snapshot();
    open(30);
    typeHeader(0, QStringLiteral("322"));
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(shown(QStringLiteral("Total del Documento ingresado debe ser distinto de Cero.")));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt(), 1);
    dlg->close();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PurchaseEntryDialog, OkAfterASaveCommits)
{
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nCodMonto = 63"));
    open(30);
    ASSERT_NE(dlg->cmbTipDoc->findData(8), -1) << "the stamp-tax credit is offered once its code is enabled";
    selectType(8);
    dlg->TnoNumDoc->setText(QStringLiteral("9"));
    dlg->TnoMonTotal[2]->setValue(500);
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible()) << messages().join(QLatin1Char('|')).toStdString();
    dlg.reset();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndTotDocumen FROM FacturaCompras")).toDouble(), 500);
    EXPECT_EQ(books::booksAliasManager().transactionDepth(), 0);
}

TEST_F(PurchaseEntryDialog, ADuplicateOfThisYearIsRefused)
{
    RegCom doc = invoice(QStringLiteral("77"));
    doc.nMesWrk = 2;
    store(doc);
    open(30);
    typeHeader(0, QStringLiteral("77"));
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(shown(QStringLiteral("Error : Ya se encuentra registrado el mismo tipo de documento")));
    EXPECT_TRUE(shown(QStringLiteral("Debe ingresar número al Documento seleccionado")));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt(), 1);
}

TEST_F(PurchaseEntryDialog, TheDateWindow)
{
    struct Case {
        const char* name;
        int16_t tab;
        int year, month;
        QDate fecha;
        bool warned, stored;
    };
    const Case cases[] = {
        {"national three months back: warned, stored", 30, 2021, 10, QDate(2021, 7, 1), true, true},
        {"import of last month before March 2020: refused", 31, 2019, 6, QDate(2019, 5, 1), true, false},
        {"import of last month in February: refused", 31, 2021, 2, QDate(2021, 1, 1), true, false},
        {"import of last month from March 2020: accepted", 31, 2021, 5, QDate(2021, 4, 1), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        install.messages().clear();
        setPeriod(c.year, c.month);
        open(c.tab);
        if (c.tab == 30) {
            typeHeader(0, QStringLiteral("5"));
        } else {
            dlg->TnoNumDoc->setText(QStringLiteral("5"));
            dlg->TglRefExp->setText(QStringLiteral("REF1"));
            dlg->tglRazSoc->setText(QStringLiteral("Aduana"));
        }
        setDate(c.fecha);
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        const bool warned = shown(QStringLiteral("De acuerdo a lo dispuesto en el Artículo 24º"))
                            || shown(QStringLiteral("En el caso de las importaciones"));
        EXPECT_EQ(warned, c.warned) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt() == 1, c.stored);
        dlg->close();
    }
}

} // namespace
} // namespace vt::test
