#pragma once
// A current books database open under "Nol" with purchase documents written through the store.

#include "books/purchases/ComprasStore.h"
#include "tests/books/BooksFixture.h"
#include "tests/support/admin/AdminFixture.h"

namespace vt::test {

// Over an administration database: some purchase routines keep taxpayer settings there.
class PurchasesFixture : public BooksFixtureIn<AdminInstall> {
protected:
    void SetUp() override
    {
        BooksFixtureIn<AdminInstall>::SetUp();
        openBooks(books::layout::Generation::Current);
    }

    // A national invoice of establishment 1, month 10, with net 1,000 in Gastos.
    static RegCom invoice(const QString& numero = QStringLiteral("100"))
    {
        RegCom doc;
        doc.nlNumItemSuc = 1;
        doc.nMesWrk = 10;
        doc.nbTipoCompra = 30;
        doc.sRut = QStringLiteral("111111111");
        doc.nbTipoDoc = 0;
        doc.nlNumDocTXT = numero;
        doc.dtFechaDoc = QDate(2021, 10, 5);
        doc.ndNetoGastos = 1000;
        doc.ndIvaGastos = 190;
        doc.ndIVA = 190;
        doc.ndTotDocumen = 1190;
        return doc;
    }

    int32_t store(RegCom doc)
    {
        EXPECT_TRUE(gBARegCom_Update(doc)) << gMensaje.toStdString();
        return doc.nlNumItem;
    }

    QVariant column(int32_t item, const QString& name)
    {
        return scalar(nol(),
                      QStringLiteral("SELECT ") + name + QStringLiteral(" FROM FacturaCompras WHERE nlNumItem = ?"),
                      {item});
    }

    // The document's lines as "account/type/kind=amount", in key order.
    QStringList lines(int32_t item)
    {
        QStringList out;
        vt::db::Error err;
        auto rs = nol().openRecordset(QStringLiteral("SELECT nlNumItemCta, nbTipoMonto, nbTipoCta, ndMonto FROM "
                                                     "FacCompraDetalle WHERE nlNumItemFacCom = ? ORDER BY "
                                                     "nlNumItemCta, nbTipoMonto, nbTipoCta"),
                                      {item}, err);
        for (; err.ok() && !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2/%3=%4")
                       .arg(rs.value(0).toInt())
                       .arg(rs.value(1).toInt())
                       .arg(rs.value(2).toInt())
                       .arg(rs.value(3).toDouble());
        return out;
    }
};

} // namespace vt::test
