#pragma once
// The book print fixture with the purchases and sales report templates registered, the heading of
// the taxpayer loaded, a draft print of March of every part, and helpers that read the parameter
// fields a report control was given and insert the month's rows directly.

#include "form29/F29Base.h"
#include "platform/db/Recordset.h"
#include "printing/reports/BookReportControls.h"
#include "printing/reports/PurchasesSalesReports.h"
#include "printing/reports/ReportControl.h"
#include "printing/reports/ReportParameters.h"
#include "printing/reports/ReportWorkTables.h"
#include "session/PrintState.h"
#include "session/SalesState.h"
#include "tests/printing/BookPrintFixture.h"

#include <map>

namespace vt::test {

class BookReportFixture : public BookPrintFixture {
protected:
    void SetUp() override
    {
        BookPrintFixture::SetUp();
        gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
        vt::printing::registerBookReports();
        gTipoImpresion = 1;
        pedido.official = false;
        pedido.bookPart = pedido.summaryPart = pedido.centralisationPart = true;
        pedido.allEstablishments = false;
        gReporteHorizontal = 1;
        ASSERT_TRUE(CargaEncabezadoReporte());
        gTextoSucursal = QStringLiteral("Establecimiento : Casa Matriz");
        gTasaIva = 19; // as the period's opening loads it
        for (auto* c : {&Cryst(), &Cryst1(), &Cryst2(), &Cryst4()})
            c->Reset();
    }

    // The print the reports are given: a draft of every part of one establishment.
    vt::printing::BookPrintRequest pedido;

    // The parameter fields of a control by index, the last value given to each.
    static std::map<int, QString> fields(const vt::report::ReportControl& c)
    {
        std::map<int, QString> r;
        for (const auto& a : c.settings())
            if (a.name == QLatin1String("ParameterFields"))
                r[a.index] = a.value;
        return r;
    }
    static QStringList settings(const vt::report::ReportControl& c, const char* name)
    {
        QStringList r;
        for (const auto& a : c.settings())
            if (a.name == QLatin1String(name))
                r << a.value;
        return r;
    }
    // The index of the field that starts with `prefix`; -1 when none.
    static int indexOf(const vt::report::ReportControl& c, const QString& prefix)
    {
        for (const auto& [i, v] : fields(c))
            if (v.startsWith(prefix))
                return i;
        return -1;
    }

    void purchase(int mes, int sucursal, double neto, const QString& numero = QStringLiteral("10"), int tipo = 0)
    {
        exec(nol(),
             QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                            "nlNumDocTxt, dtFechaDoc, bNula, ndTotNeto, ndNetoGastos, ndIVA, ndTotDocumen) VALUES "
                            "(?, ?, 30, ?, '111111111', ?, '2021-03-05 00:00:00', 0, ?, ?, ?, ?)"),
             {sucursal, mes, tipo, numero, neto, neto, neto * 0.19, neto * 1.19});
    }
    void receipt(int mes, int sucursal, double total, double iva)
    {
        exec(nol(),
             QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk, dtFechaDoc, nbTipoVta, bNula, "
                            "nlBoletaIni, nlBoletaFin, niCantidad, ndTotNeto, ndTotExento, ndIVA) VALUES (?, ?, "
                            "'2021-03-09 00:00:00', 0, 0, 1, 20, 20, ?, 0, ?)"),
             {sucursal, mes, total, iva});
    }
    // Establishments 2..n active in month `mes` beside the head office.
    void establishments(int n, int mes)
    {
        exec(defl(), QStringLiteral("DELETE FROM SucDetalles WHERE nMesWrk = ?"), {mes});
        for (int id = 1; id <= n; ++id) {
            if (id > 1)
                exec(defl(),
                     QStringLiteral("INSERT OR IGNORE INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) "
                                    "VALUES (?, ?, ?, 'Calle')"),
                     {id, QStringLiteral("S%1").arg(id), QStringLiteral("Sucursal %1").arg(id)});
            exec(defl(), QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (?, ?, 1)"),
                 {id, mes});
        }
    }
    void storeCode(int mes, const char* codigo, double valor)
    {
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::f29Database().execute(
            QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES (?, ?, ?)"),
            {QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), QString::fromLatin1(codigo), valor}, err))
            << err.text.toStdString();
    }
    QVariant cell(const QString& sql, const QVariantList& params = {}) { return scalar(nol(), sql, params); }
};

} // namespace vt::test
