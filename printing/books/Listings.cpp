// The supporting listings of the taxpayer's master data printed directly: the credit and charge accounts
// with the month's amounts, the other discounts of the remunerations, the export and import references and
// the persons of the register by role, as framed tables under a page header and the company block.

#include "printing/books/Listings.h"

#include "books/purchases/LibroCompras.h"
#include "books/sales/TotalesCuentas.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/Personas.h"
#include "books/store/Referencias.h"
#include "common/MonthArray.h"
#include "common/Rut.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "printing/books/BookTable.h"
#include "printing/page/PrtWin.h"
#include "session/PrintState.h"

#include <functional>
#include <vector>

namespace {

using vt::printing::FontRecord;

// A listing column: caption, width and the alignment of its data cells. tabla centres the captions
// whatever alineacion says, and decodes them from UTF-8 so that the accents survive.
struct Columna {
    const char* titulo;
    float ancho;
    int16_t alineacion;
};

// Tells the user there is nothing to print. The listings call it before inicia, so an empty
// listing starts no page.
void informa(const QString& texto)
{
    vt::msg::MsgBox(texto + QLatin1Char('\n'), vt::msg::Buttons::Ok, vt::msg::Icon::Information,
                    vt::msg::programTitle());
}

// Shows a database error by number and text. The two Abre functions of this file return only a
// flag, so their callers rebuild the error from gNumErrBD and gDesErrBD.
void muestraError(const vt::db::Error& err)
{
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
}

// One heading row of centred captions, at the left margin, framed.
void tabla(const std::vector<Columna>& columnas)
{
    // The table takes both fonts now, bold for the heading and plain for the rows, because filas
    // later prints its rows into this same gTablaImpresion.
    FontRecord encabezado, fila;
    DefineFuente(encabezado, QStringLiteral("Arial"), 8, -1);
    DefineFuente(fila, QStringLiteral("Arial"), 8);
    IniciaTabla(gTablaImpresion, 1, int16_t(columnas.size()), 1, -1, encabezado, fila);
    // The table counts its columns from 1 and the vector from 0, hence c + 1.
    for (size_t c = 0; c < columnas.size(); ++c)
        DefineColumnaTabla(gTablaImpresion, 1, int16_t(c + 1), QString::fromUtf8(columnas[c].titulo), columnas[c].ancho,
                           3, 0);
    ImprimeEncabezadoTabla(gTablaImpresion);
}

// One table row per record; the last row carries the rule under its cells. No cells for a record
// end the rows there.
void filas(vt::db::Recordset& rs, const std::vector<Columna>& columnas,
           const std::function<QStringList(vt::db::Recordset&)>& celdas)
{
    // The row buffer is shared with other tables; without this reset, cells left by a wider one
    // would stay in the row.
    gFilaTabla = {};
    // Taken before the loop so that the last record can be recognised: with 3 records, n == 3 gets
    // rule -1 and the first two get 0. A recordset that is not open skips the loop altogether.
    const int total = rs.isOpen() ? rs.recordCount() : 0;
    for (int n = 1; rs.isOpen() && !rs.eof(); ++n, rs.moveNext()) {
        const QStringList textos = celdas(rs);
        if (textos.isEmpty())
            break;
        const int16_t regla = n == total ? -1 : 0;
        // Both bounds are needed: the callback may return fewer texts than there are columns, and
        // any extra ones are dropped instead of indexing past columnas.
        for (int c = 0; c < textos.size() && c < int(columnas.size()); ++c) {
            QString t = textos[c];
            AsignaCelda(gFilaTabla, int16_t(c + 1), t, columnas[size_t(c)].alineacion, regla);
        }
        ImprimeFilaTabla(gTablaImpresion, gFilaTabla);
    }
    // Reached after the last record, after an early stop and for an unopened recordset alike, so a
    // caller that got as far as filas closes neither the recordset nor the table.
    rs.close();
    CierraTabla(gTablaImpresion);
}

// Starts the page with one title, the other two slots staying empty. It has to run before tabla,
// which prints its heading on the page begun here.
void inicia(const QString& titulo)
{
    EncabezadoListado(titulo, 3, QString(), 1, QString(), 1);
    gPaginaIniciada = true;
}

// Only a stored 1 gives SI. The references listing tests its flags against -1 with a helper of its
// own, so the two cannot be swapped.
QString siNo(const QVariant& v) { return v.toInt() == 1 ? QStringLiteral("SI") : QStringLiteral("NO"); }
// Whole amounts in groups of thousands; the closing 0 of the pattern makes a zero amount print as
// 0 and not as an empty cell.
QString montoListado(double v) { return vt::locale::Format(v, QStringLiteral("###,###,##0")).trimmed(); }
QString texto(vt::db::Recordset& rs, const char* campo) { return rs.value(QLatin1String(campo)).toString().trimmed(); }

} // namespace

// The page header takes arrays indexed 1 to 3, one entry per title, so the arguments are copied
// slot by slot. Every slot gets a font, also when its title is empty.
void EncabezadoListado(const QString& titulo1, int16_t alineacion1, const QString& titulo2, int16_t alineacion2,
                       const QString& titulo3, int16_t alineacion3)
{
    vt::IndexedArray<QString, 1, 3> titulos;
    vt::IndexedArray<FontRecord, 1, 3> fuentes;
    vt::IndexedArray<int16_t, 1, 3> alineaciones;
    titulos[1] = titulo1;
    titulos[2] = titulo2;
    titulos[3] = titulo3;
    alineaciones[1] = alineacion1;
    alineaciones[2] = alineacion2;
    alineaciones[3] = alineacion3;
    for (int i = 1; i <= 3; ++i)
        DefineFuente(fuentes[i], QStringLiteral("Courier"), 12, -1);
    FontRecord numero;
    DefineFuente(numero, QStringLiteral("Courier"), 8);
    DefineEncabezadoPagina(titulos, fuentes, alineaciones, true, QStringLiteral("Página N°:"), numero, 2, 0, QString());
    SaltaLineas(2);
    // The company block of every listing, which covers the whole company.
    ImprimeDatosEmpresa();
}

// The sales sums get 0 as filter and as establishment, the same arguments the sales centralisation
// uses for its consolidated book. origen matters only for the sales; libro 1 does not look at it.
std::optional<double> MontoCuentaMes(int16_t libro, int32_t cuenta, int16_t origen, int16_t mes)
{
    // The books' own sums by account, which show their errors: the listing prints what the books give.
    double monto = 0, exento = 0;
    // Stays false when libro is not 1 and origen lies outside 1 to 3, so such a call returns empty
    // without reading anything.
    bool leido = false;
    if (libro == 1)
        leido = SumarMontoCuentaCompras(mes, cuenta, monto);
    else if (origen == 1)
        leido = TotalCuentaNac(0, mes, 0, 0, cuenta, monto, exento);
    else if (origen == 2)
        leido = TotalCuentaExp(0, mes, 0, 0, cuenta, monto);
    else if (origen == 3)
        // Receipts less returns, net of VAT, as the account carries them in the sales window and the
        // centralisation.
        leido = TotalCuentaBolDev(0, mes, 0, 0, cuenta, monto, exento);
    if (!leido)
        return std::nullopt;
    // Taxed and exempt parts are added: 100 and 20 give 120. The purchases and the exports fill
    // only monto, and exento keeps its 0.
    return monto + exento;
}

void ImprimeListadoCuentas(int16_t tipo, int16_t mes)
{
    if (tipo != 0 && tipo != 1)
        return;
    const QString clase = tipo == 0 ? QStringLiteral("Abono") : QStringLiteral("Cargo");
    // The stored account type differs from tipo: credit accounts (tipo 0) are type 2, charge
    // accounts (tipo 1) type 1. Both the check and the query need the converted value.
    const int16_t tipoCuenta = tipo == 0 ? 2 : 1;
    if (HayCuentasTipo(tipoCuenta, 0, 0) != 1) {
        informa(QStringLiteral("La Empresa no tiene información de Cuentas de ") + clase
                + QStringLiteral(" para imprimir."));
        return;
    }
    inicia(QStringLiteral("DETALLE CUENTAS DE ") + clase.toUpper());
    // The columns stand in the order in which the callback below appends its texts. A column added
    // here needs its text at the same position there, or the later values move under the wrong
    // captions.
    static const std::vector<Columna> kCargo = {{"Cuenta de Cargo", 2.7f, 2}, {"Descripción", 7.0f, 1},
                                                {"Tipo de Cuenta", 3.5f, 3},  {"Nacional", 2.0f, 3},
                                                {"Importado", 2.0f, 3},       {"Monto", 3.0f, 3}};
    static const std::vector<Columna> kAbono = {
        {"Cuenta de Abono", 2.7f, 2}, {"Descripción", 7.0f, 1}, {"Nacional", 2.0f, 3}, {"Monto", 3.0f, 3},
        {"Exportación", 2.0f, 3},     {"Monto", 3.0f, 3},       {"Boletas", 2.0f, 3},  {"Monto", 3.0f, 3}};
    const auto& columnas = tipo == 0 ? kAbono : kCargo;
    tabla(columnas);
    vt::db::Recordset rs;
    QString error;
    if (!AbrirCuentas(rs, tipoCuenta, 0, 0, error))
        return;
    // An amount that could not be read is never printed as a figure: its error was shown and the
    // listing ends there, what was printed standing.
    filas(rs, columnas, [tipo, mes](vt::db::Recordset& r) {
        // The sums look the account up by this item number, not by the sNumero that is printed.
        const int32_t cuenta = r.value(QStringLiteral("nlNumItem")).toInt();
        QStringList c{texto(r, "sNumero"), texto(r, "sNombre")};
        // Appends the amount only if it was read and reports whether it was; on false the callback
        // returns the empty list that ends the rows in filas.
        const auto monto = [&](int16_t libro, int16_t origen, QStringList& celdas) {
            const std::optional<double> m = MontoCuentaMes(libro, cuenta, origen, mes);
            if (m)
                celdas << montoListado(*m);
            return m.has_value();
        };
        if (tipo == 1) {
            static const char* const kCargos[] = {"", "Realizable", "ActivoFijo", "Gastos", "Otros"};
            // Entry 0 only lines the codes 1 to 4 up with their names. Any other code prints an
            // empty cell and never indexes outside the array.
            const int cargo = r.value(QStringLiteral("nTipoCargo")).toInt();
            c << QString::fromLatin1(cargo >= 1 && cargo <= 4 ? kCargos[cargo] : "")
              << siNo(r.value(QStringLiteral("bNacional"))) << siNo(r.value(QStringLiteral("bImportado")));
            // Charge accounts show the purchases, where the origin passed has no effect. The row
            // ends with 2 + 3 + 1 = 6 cells, as kCargo has columns.
            if (!monto(1, 1, c))
                return QStringList();
        } else {
            // Each round adds a flag and the month's amount of its origin: 2 + 3 x 2 = 8 cells, as
            // in kAbono. The amount is looked up whatever the flag says, so a NO can stand beside
            // a figure.
            for (const auto& [marca, origen] : {std::pair{"bNacional", 1}, {"bImportado", 2}, {"bBoletasDev", 3}}) {
                c << siNo(r.value(QLatin1String(marca)));
                if (!monto(2, int16_t(origen), c))
                    return QStringList();
            }
        }
        return c;
    });
}

void ImprimeListadoOtrosDescuentos()
{
    if (!HayDescuentos()) {
        informa(QStringLiteral("La Empresa no tiene información de Otros Descuentos para Remuneraciones, para "
                               "imprimir."));
        return;
    }
    inicia(QStringLiteral("DETALLE OTROS DESCUENTOS PARA REMUNERACIONES"));
    static const std::vector<Columna> kColumnas = {{"Código", 3.0f, 1}, {"Descripción", 10.0f, 1}};
    tabla(kColumnas);
    vt::db::Recordset rs;
    AbrirDescuentos(rs);
    filas(rs, kColumnas, [](vt::db::Recordset& r) {
        return QStringList{texto(r, "nlCodigo"), texto(r, "sDescripcion")};
    });
}

bool AbreReferenciasExp(vt::db::Recordset& rs)
{
    vt::db::Error err;
    rs = vt::books::aliasDatabase(QStringLiteral("Nol"))
             .openRecordset(QStringLiteral("SELECT * FROM ReferenciaExp ORDER BY nlNumItem"), err);
    // Recorded before returning because the result is only a flag; after a failure the caller
    // takes the number and text from the recorded error.
    vt::books::recordBooksError(err);
    return !err.ok();
}

bool AbrePersonasRol(vt::db::Recordset& rs, const QString& rol)
{
    vt::db::Error err;
    // The role is one of the register's four columns, never outside text.
    static const QStringList kRoles = {QStringLiteral("bRemunerac"), QStringLiteral("bProveedor"),
                                       QStringLiteral("bCliente"), QStringLiteral("bRetenciones")};
    // A column name cannot be bound as a query parameter, so rol becomes part of the SQL text.
    // This check limits it to the four names, in upper or lower case; a new role must be added to
    // the list first.
    if (!kRoles.contains(rol, Qt::CaseInsensitive)) {
        // An unknown role ends like a failed query, with an error recorded and true returned, and
        // leaves rs untouched.
        err = {-1, QStringLiteral("Rol desconocido: ") + rol};
        vt::books::recordBooksError(err);
        return true;
    }
    rs = vt::books::aliasDatabase(QStringLiteral("Nol"))
             .openRecordset(
                 QStringLiteral("SELECT sRut, sNombre, sDireccion FROM mPersonas WHERE %1 = -1 ORDER BY sRut").arg(rol),
                 err);
    vt::books::recordBooksError(err);
    return !err.ok();
}

void ImprimeListadoReferencias()
{
    if (!HayReferenciasExp()) {
        informa(QStringLiteral("La Empresa no tiene información de Referencias Exportación e Importación, para "
                               "imprimir."));
        return;
    }
    inicia(QStringLiteral("LISTADO REFERENCIAS EXPORTACIONES E IMPORTACIONES"));
    static const std::vector<Columna> kColumnas = {
        {"Referencia", 3.0f, 1}, {"Nombre o Razón Social", 10.0f, 1}, {"Proveedor", 2.7f, 3}, {"Cliente", 2.7f, 3}};
    tabla(kColumnas);
    vt::db::Recordset rs;
    if (AbreReferenciasExp(rs)) {
        // The heading is already on the page, and filas, which otherwise closes the table, is not
        // reached; so it is closed here.
        muestraError({int(gNumErrBD), gDesErrBD});
        CierraTabla(gTablaImpresion);
        return;
    }
    filas(rs, kColumnas, [](vt::db::Recordset& r) {
        // A flag of -1 prints SI and any other value an empty cell, not NO.
        auto si = [&](const char* campo) {
            return r.value(QLatin1String(campo)).toInt() == -1 ? QStringLiteral("SI") : QString();
        };
        return QStringList{texto(r, "sNumRef"), texto(r, "sNombre"), si("bLibroCompra"), si("bLibroVenta")};
    });
}

void ImprimeListadoPersonas(const QString& rol, const QString& titulo)
{
    if (!HayPersonasRol(rol)) {
        informa(QStringLiteral("La Empresa no tiene información de ") + titulo + QStringLiteral(", para imprimir."));
        return;
    }
    inicia(titulo);
    // Only the withholdings role shows addresses. The other roles keep the third column with no
    // caption and width 0, so one callback returning three texts serves them all. The comparison
    // ignores case, as the role check in AbrePersonasRol does.
    const bool conDireccion = rol.compare(QLatin1String("bRetenciones"), Qt::CaseInsensitive) == 0;
    const std::vector<Columna> columnas = {
        {"Rut", 3.0f, 3}, {"Nombre", 10.0f, 1}, {conDireccion ? "Dirección" : "", conDireccion ? 6.0f : 0.0f, 1}};
    tabla(columnas);
    vt::db::Recordset rs;
    if (AbrePersonasRol(rs, rol)) {
        muestraError({int(gNumErrBD), gDesErrBD});
        CierraTabla(gTablaImpresion);
        return;
    }
    filas(rs, columnas, [](vt::db::Recordset& r) {
        return QStringList{vt::rutPrinted(r.value(QStringLiteral("sRut")).toString()),
                           r.value(QStringLiteral("sNombre")).toString(),
                           r.value(QStringLiteral("sDireccion")).toString()};
    });
}
