// The figures a declaration marked printed or generated was marked with, and the notice when its
// stored figures change.

#include "form29/GeneratedFigures.h"

#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <optional>

namespace vt::f29 {

namespace {

// The figures kept for the open month, by its key.
struct Kept {
    QString mes;
    std::map<QString, double> codigos;
    bool generada = false;
    bool dicho = false; // told already: the user knows the printed figures are behind
};

std::optional<Kept>& kept()
{
    static std::optional<Kept> k;
    return k;
}

double nullAsZero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

// A code without its row holds 0: a row of 0 made since (a page shown, a dialog left) changes no figure.
bool sameFigures(const std::map<QString, double>& a, const std::map<QString, double>& b)
{
    const auto cubre = [](const std::map<QString, double>& x, const std::map<QString, double>& y) {
        for (const auto& [codigo, valor] : x) {
            const auto otro = y.find(codigo);
            if ((otro == y.end() ? 0.0 : otro->second) != valor)
                return false;
        }
        return true;
    };
    return cubre(a, b) && cubre(b, a);
}

} // namespace

DeclarationFigures readDeclarationFigures(vt::db::Error& err, int mes)
{
    err.clear();
    DeclarationFigures d;
    auto& db = f29Database();
    const QString clave = mes == 0 ? workingMonthTwoDigits() : twoDigitMonth(mes);
    {
        // Read and let go: the code store is read on its own statement.
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM F29_") + clave, err);
        if (!err.ok() || rs.eof())
            return d;
        for (int c = 0; c < rs.fieldCount(); ++c)
            if (const QString campo = rs.fieldName(c); campo.startsWith(QLatin1String("ndc"), Qt::CaseInsensitive))
                d.codigos[campo.toLower()] = nullAsZero(rs.value(c));
        const QVariant estado = rs.value(QStringLiteral("ESTADO"));
        const double valor = estado.isNull() ? 0 : TextoAReal(estado.toString());
        d.generada = valor != 0 && valor != 1;
    }
    if (db.tableExists(QStringLiteral("F29_child_1"))) {
        auto hijos = db.openRecordset(QStringLiteral("SELECT f29Codigo, f29Valor FROM F29_child_1 WHERE f29Mes = ?"),
                                      {clave}, err);
        for (; err.ok() && !hijos.eof(); hijos.moveNext())
            d.codigos[QStringLiteral("child ") + hijos.value(0).toString().trimmed()] = nullAsZero(hijos.value(1));
        if (!err.ok())
            return {};
    }
    d.leida = true;
    return d;
}

void keepDeclarationFigures(const DeclarationFigures& figuras)
{
    // Only a printed or generated declaration answers for its figures.
    if (figuras.leida && figuras.generada)
        kept() = Kept{openMonthKey(), figuras.codigos, figuras.generada, false};
    else
        kept().reset();
}

void keepDeclarationFigures()
{
    vt::db::Error err;
    keepDeclarationFigures(readDeclarationFigures(err));
}

QString changedDeclarationText(int mes, int anio, const QString& como)
{
    return QStringLiteral("Las cifras de la declaración [") + twoDigitMonth(mes) + QLatin1Char('/')
           + QString::number(anio) + QStringLiteral("] cambiaron") + como
           + QStringLiteral(". Su estado es Impreso y/o Generado Upload: lo impreso o el archivo generado tienen las "
                            "cifras anteriores.");
}

void tellChangedDeclarationFigures(const QString& como)
{
    if (!kept() || kept()->mes != openMonthKey() || kept()->dicho)
        return;
    vt::db::Error err;
    const DeclarationFigures ahora = readDeclarationFigures(err);
    if (!ahora.leida) {
        // Unread, they may have changed: told once, and not again until they are read.
        if (!err.ok()) {
            const bool generada = kept()->generada;
            kept().reset();
            if (!generada)
                return;
            vt::msg::MsgBox(QStringLiteral("Las cifras de la declaración [") + twoDigitMonth(gMesTrabajo)
                                + QLatin1Char('/') + QString::number(gAnoTrabajo)
                                + QStringLiteral("] pueden haber cambiado") + como
                                + QStringLiteral(" y no se pudieron leer para compararlas. Su estado es Impreso y/o "
                                                 "Generado Upload: revise lo impreso o el archivo generado."),
                            vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, QStringLiteral("Vantorel"));
        }
        return;
    }
    const bool cambiaron = !sameFigures(ahora.codigos, kept()->codigos);
    kept()->codigos = ahora.codigos;
    kept()->generada = ahora.generada;
    if (!cambiaron || !ahora.generada)
        return;
    kept()->dicho = true;
    vt::msg::MsgBox(changedDeclarationText(gMesTrabajo, gAnoTrabajo, como), vt::msg::Buttons::Ok,
                    vt::msg::Icon::Exclamation, QStringLiteral("Vantorel"));
}

} // namespace vt::f29
