/*
 * Adds fee and salary rows to the certificates database and checks RUTs by their modulo-11 digit.
 * The two writers take their data from the global records RegHonorarioCert and RegSueldoCert,
 * which the caller must fill first. Both open a new row with nuevaFila and store it with guarda,
 * passing one `err` along that stops the work at the first failure. ValidaRutCert uses neither the
 * database nor those records; it rewrites its arguments and shows a message for some refusals.
 */
#include "exchange/CertificateRows.h"

#include "admin/ValorPeriodo.h"
#include "common/Conversions.h"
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
    if (!gDbCert) {
        err.number = vt::db::jet::NotOpen;
        err.text = QStringLiteral("Objeto no establecido");
        return {};
    }
    // The condition is false for every row, so the recordset gives the columns without loading
    // stored rows.
    auto rs = gDbCert->openEditable(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE 0 = 1"), err);
    if (err.ok() && !rs.addNew())
        err = rs.lastError();
    return rs;
}

// Writes the columns and stores the row; the first failure is the error.
void guarda(vt::db::Recordset& rs, std::initializer_list<std::pair<const char*, QVariant>> valores, vt::db::Error& err)
{
    if (!err.ok())
        return;
    for (const auto& [columna, valor] : valores)
        if (!rs.setValue(QString::fromLatin1(columna), valor)) {
            // Leaves before update(), so a row with a refused column is not stored.
            err = rs.lastError();
            return;
        }
    if (!rs.update())
        err = rs.lastError();
}

} // namespace

void GrabaHonorarioCert(vt::db::Error& err)
{
    const RegHonorarioCertT& h = RegHonorarioCert;
    auto rs = nuevaFila(QStringLiteral("Honorario"), err);
    // A record with zero tax is skipped without an error. The row is opened before this test, so a
    // missing database is reported even then.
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

void GrabaSueldoCert(vt::db::Error& err)
{
    const RegSueldoCertT& s = RegSueldoCert;
    auto rs = nuevaFila(QStringLiteral("Sueldo"), err);
    if (!err.ok())
        return;
    double uf = 0;
    // The cap below depends on the UF of the record's month. Without it nothing is stored, and the
    // error is taken over from the globals gNumErrBD and gDesErrBD.
    if (!UFPeriodo(vt::exchange::kAnioRentaCertificados, s.MES, uf)) {
        err.number = static_cast<int>(gNumErrBD);
        err.text = gDesErrBD;
        return;
    }
    // Health contributions count up to 4.2 UF. With a UF of 30000 the cap is 126000: contributions
    // of 150000 for health and 80000 for pension give 126000 and a total of 206000, while 100000
    // for health stays as it is and gives 180000. Redondear is applied only in the capped case.
    const double tope = uf * 4.2;
    const bool topado = s.CotizSal > tope;
    const double salud = topado ? Redondear(tope, 0) : s.CotizSal;
    const double cotizacion = topado ? Redondear(s.CotizPrev + tope, 0) : s.CotizSal + s.CotizPrev;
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

// `rut` is trimmed in place. `formateado` stays empty when the text is refused before formatting,
// but it is already filled when the all-zero number or a wrong check digit is refused, so the
// caller must go by the return value.
bool ValidaRutCert(QString& rut, QString& formateado)
{
    formateado.clear();
    rut = rut.trimmed();
    QString digitos;
    // Stops before the last character, which is the check digit and may be a K. The test for codes
    // below 128 keeps out digits of other scripts, which isDigit accepts.
    for (int i = 0; i + 1 < rut.size(); ++i) {
        const QChar c = rut.at(i);
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    }
    // Eight digits with leading zeros, dots after the second and the fifth, a closing "-".
    if (digitos.isEmpty() || digitos.toLongLong() > 99999999LL)
        return false;
    const QString ocho = QStringLiteral("%1").arg(digitos.toLongLong(), 8, 10, QLatin1Char('0'));
    const QString cuerpo =
        ocho.left(2) + QLatin1Char('.') + ocho.mid(2, 3) + QLatin1Char('.') + ocho.mid(5, 3) + QLatin1Char('-');
    // Only the body is compared, so these two numbers are refused whatever their check digit.
    if (cuerpo == QLatin1String("66.666.666-") || cuerpo == QLatin1String("55.555.555-")) {
        vt::msg::MsgBox(QStringLiteral("Para ingresar un Rut correspondiente a un Extranjero o Nacional sin Rut "
                                       "ingrese E ó N respectivamente para que la aplicación asigne automáticamente "
                                       "un Rut Ficticio. Este Rut Ficticio será oportunamente convertido al formato "
                                       "que especifica el SII."),
                        vt::msg::Buttons::OkCancel, vt::msg::Icon::Information);
        return false;
    }
    formateado = cuerpo + rut.right(1).toUpper();
    // This number would pass the modulo test below (sum 0, r 11, digit 0), so it has to be refused
    // by name.
    if (formateado == QLatin1String("00.000.000-0")) {
        vt::msg::MsgBox(QStringLiteral("Este rut no está permitido"), vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return false;
    }
    static const QString kPesos = QStringLiteral("32.765.432");
    int suma = 0;
    for (int i = 0; i < 10; ++i) {
        const QChar c = formateado.at(i);
        const QChar p = kPesos.at(i);
        // The weights are laid out like the formatted RUT, so the dots line up and add 0.
        // "1234567-4" becomes "01.234.567-4": the sum is 106, 106 % 11 is 7, and r is 4, which
        // matches.
        suma += (c.isDigit() ? c.digitValue() : 0) * (p.isDigit() ? p.digitValue() : 0);
    }
    // r runs from 1 to 11. The values 11 and 10 have no single digit and are written as 0 and K.
    const int r = 11 - suma % 11;
    const QString dv = formateado.right(1);
    if (dv == QLatin1String("0"))
        return r == 11;
    if (dv == QLatin1String("K"))
        return r == 10;
    bool ok = false;
    const int n = dv.toInt(&ok);
    return ok && n == r;
}
