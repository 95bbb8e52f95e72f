// The income-tax (global complementario) bracket tables of the parameter control: limits and rebates in
// UTA, rates as fractions.

#include "admin/TablaIGC.h"

#include "admin/ParamControlRules.h"
#include "common/Conversions.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"

#include <QDir>
#include <QLocale>

#include <cmath>

// Fills two process-wide bracket tables for a year and turns a table into row texts in pesos. From
// 2020 loadIgcTable copies the arrays below; earlier years, and the special table for 2017 to
// 2020, are read from GlobalComp.ini value by value. Index i means the same bracket in limits,
// rates and rebates. The last index n is 6 for 2017 to 2019 and 7 otherwise; the table does not
// store it, so igcTableTexts must be given the one that fits the loaded year.
TasasGlobal_t gTablaIGC;
TasasGlobal_t gTablaIGCEspecial;

namespace vt::param {
namespace {

// The single-tax brackets of every year from 2020 (limits and rebates in UTA).
constexpr double kRango2020[8] = {0, 13.5, 30, 50, 70, 90, 120, 310};
constexpr double kFactor2020[8] = {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.35, 0.40};
// Each rebate keeps the tax continuous at its limit: the previous rebate plus the limit times the
// rise in rate, as in 0.54 + 30 * (0.08 - 0.04) = 1.74. Changing a limit or rate alters this
// rebate and the later ones.
constexpr double kRebaja2020[8] = {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.32, 38.82};

enum class Campo { Rango, Factor, Rebaja };

QString textoError(Campo campo, int tramo)
{
    const char* nombre = campo == Campo::Rango ? "del rango" : campo == Campo::Factor ? "del factor" : "de la Rebaja";
    return QStringLiteral("Error al recuperar el valor %1 para el tramo del global complementario %2 desde 3l archivo "
                          "GlobalComp.ini")
        .arg(QString::fromLatin1(nombre))
        .arg(tramo);
}

// The file holds numbers in the invariant form ("13.5", "0.04"), whatever the workstation's.
void asigna(double& destino, const QString& texto, Campo campo, int tramo)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(texto.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) {
        vt::msg::MsgBox(textoError(campo, tramo), vt::msg::Buttons::Ok);
        return;
    }
    destino = Redondear(v, campo == Campo::Rango ? 2 : 3);
}

void cargaDesdeIni(TasasGlobal_t& tabla, int n, const QString& sufijo, const QString& sufijoEsp = QString())
{
    const QString ini = globalCompIniPath();
    // Sections are named like RANGOESP2017 or RANGO2018; years before 2013 have no suffix and read
    // plain RANGO.
    const QString rango = QStringLiteral("RANGO") + sufijoEsp + sufijo;
    const QString factor = QStringLiteral("FACTOR") + sufijoEsp + sufijo;
    const QString rebaja = QStringLiteral("REBAJA") + sufijoEsp + sufijo;
    for (int i = 0; i <= n; ++i)
        asigna(tabla.Rango[i], vt::ini::readString(ini, rango, QStringLiteral("R%1").arg(i), QString(), 100),
               Campo::Rango, i);
    for (int i = 0; i <= n; ++i)
        asigna(tabla.Factor[i], vt::ini::readString(ini, factor, QStringLiteral("F%1").arg(i), QString(), 100),
               Campo::Factor, i);
    for (int i = 0; i <= n; ++i)
        asigna(tabla.Rebaja[i], vt::ini::readString(ini, rebaja, QStringLiteral("RE%1").arg(i), QString(), 100),
               Campo::Rebaja, i);
}

} // namespace

QString globalCompIniPath()
{
    const QString path =
        QDir::cleanPath(vt::fs::nativePath(vt::folders::programFolder() + QStringLiteral("/../BIN/GlobalComp.ini")));
    const QString found = vt::fs::findFile(path);
    return found.isEmpty() ? path : found;
}

void loadIgcTable(int anio)
{
    const int n = (anio >= 2017 && anio <= 2019) ? 6 : 7;
    if (anio >= 2020) {
        for (int i = 0; i <= n; ++i) {
            gTablaIGC.Rango[i] = Redondear(kRango2020[i], 2);
            gTablaIGC.Factor[i] = Redondear(kFactor2020[i], 3);
            gTablaIGC.Rebaja[i] = Redondear(kRebaja2020[i], 3);
        }
        return;
    }
    cargaDesdeIni(gTablaIGC, n, anio >= 2013 ? QString::number(anio) : QString());
}

void loadSpecialIgcTable(int anio)
{
    if (anio < 2017 || anio > 2020)
        return;
    const int n = anio == 2020 ? 7 : 6;
    // Only 2017 uses the ESP sections; 2018 and 2019 read the same ones as loadIgcTable.
    if (anio == 2017)
        cargaDesdeIni(gTablaIGCEspecial, n, QStringLiteral("2017"), QStringLiteral("ESP"));
    else
        cargaDesdeIni(gTablaIGCEspecial, n, QString::number(anio));
}

vt::IndexedArray<IgcRowTexts, 0, 7> igcTableTexts(const TasasGlobal_t& tabla, int n, double uta, bool ingles)
{
    vt::IndexedArray<IgcRowTexts, 0, 7> filas;
    for (int i = 0; i <= n && i < 8; ++i) {
        IgcRowTexts& f = filas[i];
        // Rows after the first start one cent above the previous end: with a UTA of 600000, row 0
        // ends at 8100000.00 (13.5 UTA) and row 1 starts at 8100000.01.
        const double desde = Redondear(tabla.Rango[i] * uta, 2) + (i > 0 ? 0.01 : 0.0);
        f.from = formatNumber(desde, 2, true, ingles);
        f.to = i == n ? QStringLiteral("y más") : formatNumber(Redondear(tabla.Rango[i + 1] * uta, 2), 2, true, ingles);
        f.rate = formatNumber(Redondear(tabla.Factor[i] * 100, ingles ? 2 : 3), 3, false, ingles) + QLatin1Char('%');
        f.deduction = formatNumber(Redondear(tabla.Rebaja[i] * uta, 4), 2, true, ingles);
    }
    return filas;
}

} // namespace vt::param
