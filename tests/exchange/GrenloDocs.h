/*
 * Builds one accounting document as a map from column name to value, in the shape of a query row.
 * Defaults for the descriptive columns come first, then a zero for each amount, and the caller's
 * values go in last so that they win. A test therefore names only the columns that matter to its
 * case, and the rest are present with neutral values.
 */
#pragma once
// Documents of the accounting product as its staging database's queries give them: every
// column a book's summing reads, at 0 or "N", with the values a case sets.

#include "exchange/transfers/internal/GrenloSlots.h"

#include <QVariantMap>

namespace vt::test {

// The book number goes in as TipoLib, yet valores may replace even that, since it is applied after
// the defaults. For example, grenloDoc(2, {{"Iva", 190.0}}) gives TipoLib 2, TipoDoc 1, Iva 190
// and every other amount 0.
inline QVariantMap grenloDoc(int libro, const QVariantMap& valores)
{
    // TipoDoc and TipoRetencion start at 1 rather than 0. Descrip and NumDocHasta start as an
    // invalid QVariant, which reads as null, so a case that needs a text or a final number has to
    // set it.
    QVariantMap m{{QStringLiteral("TipoLib"), libro},
                  {QStringLiteral("TipoDoc"), 1},
                  {QStringLiteral("DTE"), QStringLiteral("N")},
                  {QStringLiteral("Giro"), QStringLiteral("N")},
                  {QStringLiteral("EsDeSuper"), QStringLiteral("N")},
                  {QStringLiteral("IVAInmueble"), QStringLiteral("N")},
                  {QStringLiteral("Descrip"), QVariant()},
                  {QStringLiteral("NumDocHasta"), QVariant()},
                  {QStringLiteral("CantBoletas"), 0},
                  {QStringLiteral("TipoRetencion"), 1}};
    // Amounts are inserted as doubles. Many names differ by only a few letters, such as
    // CImptoIvaParTrigo, CIvaRetParTrigo and CIvaRetTotTrigo, and each is an entry of its own. A
    // new amount column belongs in this list if documents that do not set it are to carry it at 0.
    for (const char* c : {"Afecto",
                          "Iva",
                          "Exento",
                          "OtroImp",
                          "Total",
                          "CBruto",
                          "CImpuesto",
                          "CExento",
                          "CIvaIrrecup",
                          "CActivoFijo",
                          "CRetParcial",
                          "CRetTotal",
                          "CImptoPisLic",
                          "CImptoVinCham",
                          "CImptoCerveza",
                          "CImptoBebAnalc",
                          "CImptoHarina",
                          "CImptoCarne",
                          "CImptoDiesel",
                          "CImptoDieTransp",
                          "CImptoIvarrecOex",
                          "CImptoIvarrecPfP",
                          "CImptoIvarrecGR",
                          "CImptoIvarrecEG",
                          "CImptoIvarrecOtr",
                          "CImptoIvaParTrigo",
                          "CImptoIvaParMadera",
                          "CImptoIvaParGanado",
                          "CImptoIvaParLegumbres",
                          "CImptoIvaParArroz",
                          "CImptoIvaSilvestre",
                          "CImptoIvaParHidrobiol",
                          "CImptoIvaParFramb",
                          "CImptoIvaParSupl",
                          "CImptoIvaTotChatarra",
                          "CImptoIvaTotPPA",
                          "CImptoIvaTotConstr",
                          "CImptoIvaTotCartones",
                          "CImptoIvaTotOro",
                          "CImptoBebAnalcAltoAzucar",
                          "CImptoIvarrecTotal",
                          "CRebaja65",
                          "CRetMargCom",
                          "CImptoAdicAlfom",
                          "CImptoAdicPirot",
                          "CIvaAntCarne",
                          "CILABebAnalc",
                          "CImpJoyas",
                          "CIvaRetParLegumbres",
                          "CIvaRetParGanado",
                          "CIvaRetParMadera",
                          "CIvaRetParTrigo",
                          "CIvaRetParArroz",
                          "CIVARetParBerries",
                          "CImptoIvaTotHidrobiol",
                          "CIvaRetTotLegumbres",
                          "CIvaRetTotSilvestres",
                          "CIvaRetTotGanado",
                          "CIvaRetTotMadera",
                          "CIvaRetTotTrigo",
                          "CIvaRetTotArroz",
                          "CIvaRetTotPPa",
                          "CIVARetTotCartones",
                          "CIVARetTotBerries",
                          "CIVARetFacturaInicio"})
        m.insert(QString::fromLatin1(c), 0.0);
    // Inserting under an existing key replaces its value, and an unknown key is added. Keys are
    // case-sensitive: "IVA" would add a second entry and leave "Iva" at 0.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

} // namespace vt::test
