/*
 * Extends the feed fixture so that a test can enter export invoices, then read or overwrite the
 * form record and count the rows of the form's tables. SetUp runs the base set-up first and then
 * CreaTablaIVAExport, so both have run before a test body starts. Invoices go in through exec,
 * while the record is reached through the global gRsF29, which the helpers requery to stay in step
 * with the database.
 */
#pragma once
// The taxpayer of the feed's fixture with the sworn statement's tables: the month's shipments,
// the credit detail table, and export invoices typed straight into the books.

#include "form29/Form29Steps.h"
#include "session/F29State.h"
#include "tests/form29/feed/FeedFixture.h"

namespace vt::test {

class ExchangeFixture : public FeedFixture {
protected:
    void SetUp() override
    {
        FeedFixture::SetUp();
        double numErr = 0;
        int estado = 0;
        CreaTablaIVAExport(numErr, estado);
    }
    // An export invoice of March.
    void factura(const char* conocimiento, double tipo, double usd, double pesos, int tipoDoc = 0, bool nula = false,
                 const char* declaracion = "DUS-1")
    {
        // Branch, month and document number are fixed, so invoices differ only by the arguments. A
        // void invoice is stored as -1, not 1.
        exec(QStringLiteral("INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, bNula, "
                            "sNumConocExp, dtConocExp, sNumDeclaExp, dtDeclaExp, ndTipoCambio, ndMontoMonExt, "
                            "ndMontoPesos) VALUES (1, 3, ?, 1, ?, ?, '2021-03-05 00:00:00', ?, "
                            "'2021-03-06 00:00:00', ?, ?, ?)"),
             {tipoDoc, nula ? -1 : 0, QString::fromUtf8(conocimiento), QString::fromUtf8(declaracion), tipo, usd,
              pesos});
    }
    QVariant record(const char* columna)
    {
        gRsF29.requery();
        gRsF29.moveFirst();
        return gRsF29.value(QString::fromLatin1(columna));
    }
    void setRecord(std::initializer_list<std::pair<const char*, QVariant>> valores)
    {
        QStringList sets;
        QVariantList p;
        for (const auto& [c, v] : valores) {
            sets << QString::fromLatin1(c) + QStringLiteral(" = ?");
            p << v;
        }
        // There is no WHERE, so the update reaches every row of F29_03. Names and values were
        // gathered in one pass, which keeps each mark beside its value.
        execF29(QStringLiteral("UPDATE F29_03 SET ") + sets.join(QStringLiteral(", ")), p);
        gRsF29.requery();
    }
    int count(const QString& tabla)
    {
        vt::db::Error err;
        auto rs = vt::f29::f29Database().openRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + tabla, err);
        // COUNT(*) gives a row even for an empty table, so 0 means empty and -1 means that the
        // query returned nothing.
        return rs.eof() ? -1 : rs.value(0).toInt();
    }
};

} // namespace vt::test
