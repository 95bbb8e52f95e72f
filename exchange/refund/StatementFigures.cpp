// The figures of the exporters' VAT refund sworn statement: the derived figures and the two limits of the
// details dialog, the suggested sales, credit and remainder of the month, and the legal representatives the
// taxpayer register holds.

#include "exchange/refund/StatementFigures.h"

#include "admin/ListRep_Legal.h"
#include "common/Conversions.h"
#include "exchange/refund/ExportCredit.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "session/F29State.h"
#include "session/Period.h"

namespace vt::exchange {

namespace {

const QString kAjuste = QStringLiteral("Se ajustará su valor.");

// A whole-term sum of record columns, none when one of them is Null.
std::optional<double> suma(const FuenteSugeridos& s, std::initializer_list<std::pair<const char*, int>> terminos)
{
    double total = 0;
    for (const auto& [columna, signo] : terminos) {
        const auto it = s.registro.find(QString::fromLatin1(columna));
        // A column that was not read and one that is Null end the sum alike, so the caller gets a
        // complete sum or none, never a partial one.
        if (it == s.registro.end() || !it->second)
            return std::nullopt;
        total += signo * *it->second;
    }
    return total;
}

// Unlike suma, reads a Null or absent column as 0, so one gap does not discard the other terms.
double valor(const FuenteSugeridos& s, const char* columna)
{
    const auto it = s.registro.find(QString::fromLatin1(columna));
    return it != s.registro.end() && it->second ? *it->second : 0;
}

// Terms of the month's credit with their signs; ndc528 is subtracted. Each name used here or in
// kRemanente must also stand in kColumnasRegistro: a column that is not read makes suma answer
// none, and the suggestion falls to 0.
constexpr std::initializer_list<std::pair<const char*, int>> kCredito = {{"ndc520", 1},  {"ndc525", 1}, {"ndc528", -1},
                                                                         {"ndc532", 1},  {"ndc535", 1}, {"ndc553", 1},
                                                                         {"ndc127A", 1}, {"ndc523", 1}};
constexpr std::initializer_list<std::pair<const char*, int>> kRemanente = {
    {"ndc504", 1}, {"ndc593", -1}, {"ndc594", -1}, {"ndc592", -1}, {"ndc539", -1}};

const char* const kColumnasRegistro[] = {"ndc142", "ndc587",  "ndc520",  "ndc525",  "ndc528",  "ndc532",  "ndc535",
                                         "ndc553", "ndc127A", "ndc523",  "ndc544A", "ndc504",  "ndc593",  "ndc594",
                                         "ndc592", "ndc539",  "AJUSTE1", "AJUSTE2", "AJUSTE3", "AJUSTE4", "ndc77"};

} // namespace

QString vatRateText(double tasa) { return RealATexto(tasa); }

bool storeStatementColumns(const std::map<QString, QVariant>& columnas, QString& error)
{
    vt::db::Error err;
    // Takes over the recordset's own error before the transaction ends, so that the message below
    // can tell the cause.
    const auto falla = [&] {
        err = gRsF29.lastError();
        return false;
    };
    const bool ok = vt::f29::writeInTransaction(err, [&] {
        if (!gRsF29.moveFirst() || !gRsF29.edit())
            return falla();
        for (const auto& [columna, valor] : columnas) {
            if (!gRsF29.setValue(columna, valor))
                return falla();
        }
        return gRsF29.update() || falla();
    });
    // A failure that carries no error text still has to give the caller something to show.
    if (!ok)
        error = err.text.isEmpty() ? QStringLiteral("No se pudo grabar el registro del mes.") : err.text;
    return ok;
}

// Works from the percentage already rounded to two decimals: with por 33.33 and a credit of
// 1,000,000 the refund is 333,300, not a third of the credit.
void CalculoDeclaracion::CalculaMontoDevolucion(Figuras& f) { f.decl[2] = Redondear(f.por * f.decl[0] / 100, 0); }

// Depends on decl[2], so it has to run after CalculaMontoDevolucion whenever both are due.
void CalculoDeclaracion::CalculaTotalDevolucion(Figuras& f) { f.totIng = f.ing + f.decl[2]; }

// Sets decl[3] to the smaller of the rate's share of the FOB and decl[1]. With a FOB of 1,000,000
// at 19 percent the limit is 190,000: a decl[1] of 150,000 gives 150,000, one of 200,000 gives
// 190,000.
void CalculoDeclaracion::AjustaRemanente(Figuras& f, const Limites& l, QStringList& avisos)
{
    const double limite = Redondear(f.fob * l.tasaIva / 100, 0);
    double v = limite;
    if (f.decl[1] < limite) {
        // Warns when the figure held so far differs from the one about to replace it; a later run
        // with the same inputs finds them equal and stays silent.
        if (f.decl[3] != f.decl[1]) {
            avisos << QStringLiteral("El remanente acumulado hasta ") + vatRateText(l.tasaIva)
                          + QStringLiteral("% del valor FOB no puede ser superior al remanente crédito fiscal "
                                           "acumulado ventas internas.\n\n")
                          + kAjuste;
        }
        v = f.decl[1];
    }
    f.decl[3] = v;
}

void CalculoDeclaracion::CalculaMontoSolicitado(Figuras& f, const Limites& l, QStringList& avisos)
{
    const double total = f.decl[3] + f.totIng;
    // With a total of 500 and a cap of 400, pesos becomes 400. The warning is given if pesos was
    // not 400 already, so repeated runs at the cap do not repeat it.
    if (total > l.ndc77) {
        if (f.pesos != l.ndc77) {
            avisos << QStringLiteral("El Monto Total devolución solicitada no puede ser superior al valor de la Línea "
                                     "33 Cód 77.\n\n")
                          + kAjuste;
        }
        f.pesos = l.ndc77;
    } else {
        f.pesos = total;
    }
    // A UTM of 0 (not yet known) gives no figure rather than a division by zero.
    f.utm = l.utmSiguiente != 0 ? Redondear(f.pesos / l.utmSiguiente, 2) : 0;
}

// Finds out which inputs moved by comparing them with foto_ and runs the steps that depend on
// them. A change of fob or libro alone renews total and por but leaves decl[2] and decl[3] as they
// are; recalculoSugerido is what brings those up to date.
Resultado CalculoDeclaracion::RecalculaValores(Figuras& f, const Limites& l)
{
    Resultado r;
    f.total = f.fob + f.libro;
    f.totIng = f.ing + f.decl[2];
    // A month without any sales has a total of 0 and gets 0 percent instead of a division by zero.
    // A FOB of 250 beside a libro of 750 gives 25.
    f.por = f.total != 0 ? Redondear(f.fob / f.total * 100, 2) : 0;
    // Keeps the stored decl figures and recalculates just the requested amount, so devsolutm is
    // the one flag raised.
    if (primera_) {
        foto_ = {f.decl[0], f.decl[1], f.decl[2], f.ing};
        primera_ = false;
        CalculaMontoSolicitado(f, l, r.avisos);
        r.devsolutm = true;
        return r;
    }
    if (f.decl[0] != foto_[0]) {
        CalculaMontoDevolucion(f);
        r.mondev = true;
        CalculaTotalDevolucion(f);
        foto_[0] = f.decl[0];
        // Records the refund just calculated, so that the comparison of decl[2] further down
        // reacts to a value entered by hand and not to this one.
        foto_[2] = f.decl[2];
    }
    if (f.decl[1] != foto_[1]) {
        AjustaRemanente(f, l, r.avisos);
        r.remacu = true;
        foto_[1] = f.decl[1];
    }
    if (f.ing != foto_[3]) {
        CalculaTotalDevolucion(f);
        foto_[3] = f.ing;
    }
    if (f.decl[2] != foto_[2]) {
        CalculaTotalDevolucion(f);
        foto_[2] = f.decl[2];
    }
    // Has to come last, since it adds decl[3] and totIng, which the steps above may have changed.
    CalculaMontoSolicitado(f, l, r.avisos);
    r.devsolutm = true;
    return r;
}

// Uses por as it stands, without renewing total or por, so RecalculaValores must have run on the
// current fob and libro first.
Resultado CalculoDeclaracion::recalculoSugerido(Figuras& f, const Limites& l)
{
    Resultado r;
    CalculaMontoDevolucion(f);
    CalculaTotalDevolucion(f);
    AjustaRemanente(f, l, r.avisos);
    CalculaMontoSolicitado(f, l, r.avisos);
    r.mondev = r.remacu = r.devsolutm = true;
    // Makes the results the new reference, so the next RecalculaValores does not take them for
    // edits.
    foto_ = {f.decl[0], f.decl[1], f.decl[2], f.ing};
    return r;
}

Sugeridos suggestedFigures(const FuenteSugeridos& s)
{
    Sugeridos r;
    double ventas = 0;
    for (const char* concepto : {"VTAFAC", "VTABOL", "VTADEB", "VTACRE", "LIQFAC", "VTARET"}) {
        const auto it = s.ventas.find(QString::fromLatin1(concepto));
        if (it == s.ventas.end())
            continue;
        // Credit notes reduce the sales: 1,000 in VTAFAC and 200 in VTACRE leave 800.
        const double signo = QLatin1String(concepto) == QLatin1String("VTACRE") ? -1 : 1;
        for (const double m : it->second)
            ventas += signo * m;
    }
    ventas += valor(s, "ndc142") + valor(s, "ndc587");
    // A month whose credit notes exceed its sales suggests 0, not a negative figure.
    r.libro = ventas >= 0 ? ventas : 0;

    const bool desde201708 = s.periodo >= 201708;
    const auto b1 = suma(s, kCredito);
    // From 201708 the adjustments come from the credit detail and the result may be negative.
    // Earlier periods take them from the month record, where a Null adjustment voids the whole
    // sum, and a negative credit becomes 0.
    if (desde201708) {
        r.credito = b1 ? *b1 + s.ajusteDetalle[1] - s.ajusteDetalle[2] : 0;
    } else {
        const auto c = suma(s, {{"AJUSTE1", 1}, {"AJUSTE2", -1}});
        const double v = b1 && c ? *b1 + *c : 0;
        r.credito = v > 0 ? v : 0;
    }
    const int mes = s.periodo % 100, anio = s.periodo / 100;
    if (mes >= 7 && anio >= 2009)
        r.credito += valor(s, "ndc544A");
    if (s.periodo >= 201507)
        r.credito += s.codigo762;

    const auto b2 = suma(s, kRemanente);
    // Same change of source as for the credit, but neither branch cuts a negative remainder to 0.
    if (desde201708) {
        r.remanente = b2 ? *b2 + s.ajusteDetalle[3] - s.ajusteDetalle[4] : 0;
    } else {
        const auto c = suma(s, {{"AJUSTE3", 1}, {"AJUSTE4", -1}});
        r.remanente = b2 && c ? *b2 + *c : 0;
    }
    return r;
}

// Index 1 is the remainder and any other value the credit. A Null column counts as 0 here, whereas
// suggestedFigures would drop the whole sum.
double creditLineAmount(int indice, const FuenteSugeridos& s)
{
    if (indice == 1) {
        double v = 0;
        for (const auto& [columna, signo] : kRemanente)
            v += signo * valor(s, columna);
        return v;
    }
    double v = 0;
    for (const auto& [columna, signo] : kCredito)
        v += signo * valor(s, columna);
    if (s.periodo >= 201507)
        v += s.codigo762;
    return v;
}

FuenteSugeridos readSuggestionSource()
{
    FuenteSugeridos s;
    // Year and month in one comparable number: August 2017 is 201708.
    s.periodo = gAnoTrabajo * 100 + gMesTrabajo;
    const QString tabla = QStringLiteral("VTADATA_") + vt::f29::twoDigitMonth(gMesTrabajo);
    for (const char* concepto : {"VTAFAC", "VTABOL", "VTADEB", "VTACRE", "LIQFAC", "VTARET"}) {
        vt::db::Error err;
        vt::db::Recordset rs = vt::f29::f29Database().openRecordset(QStringLiteral("SELECT * FROM ") + tabla
                                                                        + QStringLiteral(" WHERE CONCEPTO = ?"),
                                                                    {QString::fromLatin1(concepto)}, err);
        // A month without its table has no sales to add; a table that could not be read fails the source.
        if (!err.ok() && err.number != vt::db::jet::TableNotFound && s.fallo.isEmpty())
            s.fallo = vt::db::readFailureText(vt::f29::f29Database().path(), err);
        // A concept without a row is left out of ventas, and suggestedFigures passes over it.
        if (!err.ok() || rs.eof())
            continue;
        const QString prefijo =
            QLatin1String(concepto) == QLatin1String("VTARET") ? QStringLiteral("MONPAR") : QStringLiteral("MONTOT");
        std::array<double, 4> m{};
        int i = 0;
        for (const char* clase : {"AFE", "NOA", "TAR", "MIN"})
            m[size_t(i++)] = rs.value(prefijo + QLatin1String(clase)).toDouble();
        s.ventas[QString::fromLatin1(concepto)] = m;
    }
    // Without an open month record registro stays empty: suma then answers none and valor 0.
    if (gRsF29.isOpen() && gRsF29.moveFirst()) {
        for (const char* columna : kColumnasRegistro) {
            const QVariant v = gRsF29.value(QString::fromLatin1(columna));
            s.registro[QString::fromLatin1(columna)] = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
        }
    }
    vt::db::Error err;
    // The && order matters: code 762 is read from 201507 on, and if that read fails the
    // adjustments are not tried, so err still holds the first failure.
    const bool leido = (s.periodo < 201507 || TraerValorCodigoF29(QStringLiteral("762"), s.codigo762, err)) && [&] {
        for (int16_t n = 1; n <= 4; ++n)
            if (!TraeIVAEXPortacionAjuste(n, s.ajusteDetalle[size_t(n)], err))
                return false;
        return true;
    }();
    // An earlier failure of the sales table keeps its text, so fallo tells the first one.
    if (!leido && s.fallo.isEmpty())
        s.fallo = vt::db::readFailureText(vt::f29::f29Database().path(), err);
    return s;
}

int loadRepresentatives(int32_t idContribuyente, std::array<Representante, 3>& filas)
{
    // Clears rows left from another taxpayer, since fewer than three may be filled below.
    filas = {};
    ListRep_Legal lista;
    lista.Rep_LegalesContrib(idContribuyente);
    int cuenta = 0;
    for (const auto& r : lista) {
        if (cuenta < 3) {
            filas[size_t(cuenta)] = {QString(r->REP_RUT).remove(QLatin1Char('-')),
                                     r->REP_Nombre + QLatin1Char(' ') + r->REP_Paterno + QLatin1Char(' ')
                                         + r->REP_Materno};
        }
        // Counts past the third row too, so an answer above 3 tells the caller that some
        // representatives are not in filas.
        ++cuenta;
    }
    return cuenta;
}

} // namespace vt::exchange
