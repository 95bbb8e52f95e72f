// The rows the transfer writes into the certificates database (wages and fees) and the RUT rule of the
// certificates product.

#include "exchange/transfers/internal/CertificateRows.h"

#include "admin/ValorPeriodo.h"
#include "common/Conversions.h"
#include "common/Rut.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/CertificatesState.h"

namespace {

// Opens the whole table to add one row, as the product's writers do; a missing database is the
// error of an unset object.
vt::db::Recordset nuevaFila(const QString& tabla, vt::db::Error& err)
{
    // The error is filled in here and an empty recordset returned, so callers must look at err
    // before using the result.
    if (!gDbCert) {
        err.number = vt::db::jet::NotOpen;
        err.text = QStringLiteral("Objeto no establecido");
        return {};
    }
    // The condition matches no row: the recordset brings the table's columns without its contents,
    // and serves just for adding.
    auto rs = gDbCert->openEditable(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE 0 = 1"), err);
    if (err.ok() && !rs.addNew())
        err = rs.lastError();
    return rs;
}

// Writes the columns and stores the row; the first failure is the error.
void guarda(vt::db::Recordset& rs, std::initializer_list<std::pair<const char*, QVariant>> valores, vt::db::Error& err)
{
    // An error from opening the row passes through untouched, so a caller may go straight from
    // nuevaFila to here.
    if (!err.ok())
        return;
    for (const auto& [columna, valor] : valores)
        if (!rs.setValue(QString::fromLatin1(columna), valor)) {
            // Leaving before update means that a row with a rejected column is not stored in part.
            err = rs.lastError();
            return;
        }
    if (!rs.update())
        err = rs.lastError();
}

} // namespace

// Takes the values from the shared RegHonorarioCert, which the caller fills first. A fee without
// tax stores no row and is not an error: err stays clear.
void GrabaHonorarioCert(vt::db::Error& err)
{
    const RegHonorarioCertT& h = RegHonorarioCert;
    auto rs = nuevaFila(QStringLiteral("Honorario"), err);
    if (!err.ok() || h.Impto == 0)
        return;
    guarda(rs,
           {{"RUT", h.RUT},
            {"MES", h.MES},
            {"TIPO", h.TIPO},
            {"Bruto", h.Bruto},
            {"Impto", h.Impto},
            {"DATO_USUARIO", h.DATO_USUARIO}},
           err);
}

// Stores the wage held in RegSueldoCert, with its health contribution limited to 4.2 UF of the
// month.
void GrabaSueldoCert(vt::db::Error& err)
{
    const RegSueldoCertT& s = RegSueldoCert;
    auto rs = nuevaFila(QStringLiteral("Sueldo"), err);
    if (!err.ok())
        return;
    double uf = 0;
    // The month's UF is needed for the limit. If it cannot be read, the error is taken from the
    // shared database error variables and nothing is stored.
    if (!UFPeriodo(vt::exchange::kAnioRentaCertificados, s.MES, uf)) {
        err.number = static_cast<int>(gNumErrBD);
        err.text = gDesErrBD;
        return;
    }
    // With a UF of 26,000 the limit is 109,200. A health contribution of 120,000 and a pension one
    // of 200,000 give 109,200 for health and 309,200 in total; a health contribution of 90,000 is
    // kept, with 290,000 in total. An amount equal to the limit is not cut.
    const double tope = uf * 4.2;
    const bool topado = s.CotizSal > tope;
    const double salud = topado ? Redondear(tope, 0) : s.CotizSal;
    const double cotizacion = topado ? Redondear(s.CotizPrev + tope, 0) : s.CotizSal + s.CotizPrev;
    // The tax goes to both IMPTOSUG and Impto. The columns ndCotizPrev, ndExNoGrav, ndCotizSalud,
    // cRutSalud and cRutPrev are added by ActualizaBaseCertificados, so the database must have
    // been through it.
    guarda(rs,
           {{"RUT", s.RUT},
            {"MES", s.MES},
            {"Bruto", s.Bruto},
            {"Imponible", s.Imponible},
            {"ndCotizPrev", s.CotizPrev},
            {"ndExNoGrav", s.ExNoGrav},
            {"IMPTOSUG", s.Impto},
            {"ndCotizSalud", salud},
            {"Cotiz", cotizacion},
            {"Impto", s.Impto},
            {"ImpAdic", s.ImpAdic},
            {"Renta_Acc", s.Renta_Acc},
            {"Zona", s.Zona},
            {"DATO_USUARIO", s.DATO_USUARIO},
            {"cRutSalud", QStringLiteral("61.603.000-0")},
            {"cRutPrev", QStringLiteral("61.533.000-0")}},
           err);
}

// Trims rut in place and leaves the formatted RUT in formateado. A false result does not imply an
// empty formateado: the all-zero RUT and one that fails the check still come back formatted.
bool ValidaRutCert(QString& rut, QString& formateado)
{
    rut = rut.trimmed();
    QString revisado;
    const bool valido = vt::validaRutOchoDigitos(rut, revisado);
    formateado.clear();
    if (revisado.isEmpty())
        return false;
    // The comparison includes the dots and the hyphen but not the check digit, so these two
    // numbers are turned away whatever digit follows. formateado is still empty at this point.
    if (revisado.startsWith(QLatin1String("66.666.666-")) || revisado.startsWith(QLatin1String("55.555.555-"))) {
        vt::msg::MsgBox(QStringLiteral("Para ingresar un Rut correspondiente a un Extranjero o Nacional sin Rut "
                                       "ingrese E ó N respectivamente para que la aplicación asigne automáticamente "
                                       "un Rut Ficticio. Este Rut Ficticio será oportunamente convertido al formato "
                                       "que especifica el SII."),
                        vt::msg::Buttons::OkCancel, vt::msg::Icon::Information);
        return false;
    }
    formateado = revisado;
    if (formateado == QLatin1String("00.000.000-0")) {
        vt::msg::MsgBox(QStringLiteral("Este rut no está permitido"), vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return false;
    }
    return valido;
}
