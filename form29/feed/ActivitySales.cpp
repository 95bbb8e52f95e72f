// The national sales figures the printed Form 29 front and the non-business lines dialog show: per document
// type (0 invoice, 1 debit note, 2 credit note) the count, the taxed net and the VAT of the working month,
// into gVentasActividadF29.

#include "form29/feed/ActivitySales.h"

#include "books/store/BasesLibros.h"
#include "form29/feed/internal/FeedDb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/BooksState.h"
#include "session/PrintState.h"

#include <array>

using vt::feed::num;
using vt::feed::sqlInt;

namespace {

// Indexed by class 0 to 3, and kTipo below by document type 0 to 2. The position is the index, so
// a changed order would ask tbValoresMensuales for another class's or type's values.
const char* const kClase[] = {"CP", "SP", "TA", "AM"};
const char* const kTipo[] = {"Fac", "NDe", "NCr"};

// Type 1 and class 2 give "ndNumDocNDeTA": 8 + 3 + 2 = 13 characters, the exact length
// SumaValoresMensualesPrefijo compares. Neither index is checked here, so the caller must keep
// them in range.
QString nombreCantidad(int16_t tipoDoc, int16_t clase)
{
    return QStringLiteral("ndNumDoc") + QLatin1String(kTipo[tipoDoc]) + QLatin1String(kClase[clase]);
}

} // namespace

// `suma` is set to 0 before anything can fail, so after a failed read the caller holds 0 and not
// an old sum. The error is shown here; nothing is returned to tell of it.
void SumaValoresMensualesPrefijo(int16_t interruptor, int16_t libro, int16_t mes, int32_t sucursal,
                                 const QString& campo, double& suma)
{
    suma = 0;
    // The prefix compared as text: in a LIKE pattern "_" would match any character.
    const QString prefijo = campo.left(13);
    QString sql = QStringLiteral("SELECT SUM(ndValor) AS TotValor FROM tbValoresMensuales WHERE nbLibro = ")
                  + sqlInt(libro) + QStringLiteral(" AND nMesWrk = ") + sqlInt(mes)
                  + QStringLiteral(" AND substr(sCampo, 1, ?) = ?");
    // Only 1 narrows the sum to `sucursal`; with 0 the values of all establishments are added.
    if (interruptor == 1)
        sql += QStringLiteral(" AND nlNumItemSuc = ") + sqlInt(sucursal);
    vt::db::Error err;
    vt::db::Recordset rs = vt::books::booksDatabase().openRecordset(sql, {prefijo.size(), prefijo}, err);
    if (vt::books::dbCallFailed(err)) {
        vt::feed::showCriticalError(err);
        return;
    }
    if (!rs.eof())
        suma = num(rs.value(QStringLiteral("TotValor")));
}

// Two sources make the count: rows of VentasFacturaNac, then values typed under a name built by
// nombreCantidad. A failure in the first leaves `cantidad` at 0 and skips the second.
void ContarDocumentosVentaNac(int16_t interruptor, int16_t mes, int32_t sucursal, int16_t clase, int16_t tipoDoc,
                              double& cantidad)
{
    cantidad = 0;
    double documentos = 0;
    {
        // The block ends the life of the view and its recordset before the typed counts are read;
        // the query over VentasFacturaNac has to run while `vista` still exists.
        vt::db::Error err;
        vt::feed::DetailsView vista(mes, err);
        if (!vista.ok()) {
            vt::feed::showInfoError(err);
            return;
        }
        const QString V = QStringLiteral("VentasFacturaNac.");
        QString sql = QStringLiteral("SELECT COUNT(*) AS nCantidad FROM VentasFacturaNac INNER JOIN TbDetSucVta ON ")
                      + V + QStringLiteral("nlNumItemSuc = TbDetSucVta.nlNumItemSuc WHERE ") + V
                      + QStringLiteral("nMesWrk = ") + sqlInt(mes) + QStringLiteral(" AND ") + V
                      + QStringLiteral("bNula = 0 AND TbDetSucVta.nIngVenNac = ") + sqlInt(interruptor)
                      + QStringLiteral(" AND ") + V + QStringLiteral("nbTipoDoc = ") + sqlInt(tipoDoc);
        // Debit and credit notes count only when they carry VAT; invoices count whatever their
        // VAT.
        if (tipoDoc == 1 || tipoDoc == 2)
            sql += QStringLiteral(" AND ") + V + QStringLiteral("ndIva > 0");
        sql += QStringLiteral(" AND ") + V + QStringLiteral("nEstadoFact = 2");
        if (interruptor == 1)
            sql += QStringLiteral(" AND ") + V + QStringLiteral("nlNumItemSuc = ") + sqlInt(sucursal);
        sql += QStringLiteral(" AND ") + V + QStringLiteral("nbActiv = ") + sqlInt(clase);
        vt::db::Recordset rs;
        if (!vt::feed::openBooks(rs, sql, err)) {
            vt::feed::showInfoError(err);
            return;
        }
        if (!rs.eof())
            documentos = num(rs.value(QStringLiteral("nCantidad")));
    }
    double tecleados = 0;
    SumaValoresMensualesPrefijo(interruptor, 4, mes, sucursal, nombreCantidad(tipoDoc, clase), tecleados);
    // With 12 documents entered one by one and 30 typed, interruptor 0 gives 42 and interruptor 1
    // gives 30.
    cantidad = interruptor == 0 ? documentos + tecleados : tecleados;
}

// The count comes from one call per class, the net and VAT from one query grouped by class. The
// row of gVentasActividadF29 is written only at the end, so a failed grouped query leaves it
// untouched.
void VentasAfectasPorActividad(int16_t interruptor, int16_t mes, int32_t sucursal, int16_t tipoDoc)
{
    // `tipoDoc` indexes both kTipo and gVentasActividadF29, hence the check before either is used.
    if (tipoDoc < 0 || tipoDoc > 2)
        return;
    std::array<double, 4> cantidades{};
    for (int16_t clase = 0; clase < 4; ++clase)
        ContarDocumentosVentaNac(interruptor, mes, sucursal, clase, tipoDoc, cantidades[size_t(clase)]);

    QString sql = QStringLiteral("SELECT nbActiv, SUM(ndTotNeto) AS ndAfe, SUM(ndIva) AS ndMonIva FROM "
                                 "VentasFacturaNac WHERE nMesWrk = ")
                  + sqlInt(mes) + QStringLiteral(" AND bNula = 0 AND nEstadoFact = 2 AND nbTipoDoc = ")
                  + sqlInt(tipoDoc);
    if (interruptor != 0)
        sql += QStringLiteral(" AND nlNumItemSuc = ") + sqlInt(sucursal);
    // A class whose VAT does not add up to more than 0 drops out whole: with a net of 500 and VAT
    // 0, it adds nothing to the net either. The counts above do not depend on this.
    sql += QStringLiteral(" GROUP BY nbActiv HAVING SUM(ndIva) > 0");
    vt::db::Error err;
    vt::db::Recordset rs;
    if (!vt::feed::openBooks(rs, sql, err)) {
        vt::feed::showInfoError(err);
        return;
    }
    double neto = 0, iva = 0;
    for (; !rs.eof(); rs.moveNext()) {
        bool ok = false;
        const int clase = rs.value(QStringLiteral("nbActiv")).toInt(&ok);
        // A class that does not read as a whole number from 0 to 3 is left out of both sums.
        if (!ok || clase < 0 || clase > 3)
            continue;
        neto += num(rs.value(QStringLiteral("ndAfe")));
        iva += num(rs.value(QStringLiteral("ndMonIva")));
    }
    auto& fila = gVentasActividadF29[size_t(tipoDoc)];
    fila[0] = cantidades[0] + cantidades[1] + cantidades[2] + cantidades[3];
    fila[1] = neto;
    fila[2] = iva;
}

namespace vt::feed {

// Each type replaces its own row, so one that fails does not keep the others from being refreshed.
void refreshActivitySales()
{
    for (int16_t tipo = 0; tipo < 3; ++tipo)
        VentasAfectasPorActividad(gSesionLibros.nTipoIngreso, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, tipo);
}

} // namespace vt::feed
