// Services between the Form 29 database and the windows that work on it: the reload of the month's sales
// detail, the regime settings, the generic insert-or-update of rows, the definitions database of the books
// session and the texts of the amount to pay and of a code dialog's line.

#include "form29/F29Services.h"

#include "admin/Constante_CP.h"
#include "books/store/BooksSession.h"
#include "books/store/DefinitionsDb.h"
#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/LineCode.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/locale/Locale.h"
#include "session/Routines.h"
#include "session/Shell.h"
#include "session/UserSession.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Table and column names cannot be bound as parameters, so GrabarCombinacion splices them into its
// SQL text and tests each one here first. A name starts with an ASCII letter or an underscore and
// goes on with letters, digits and underscores: "F29_03" passes, while an empty name or one with a
// space or an accented letter does not.
bool esNombreSql(const QString& nombre)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nombre).hasMatch();
}

// The value as the statement would read it: a number when numeric, the text otherwise.
QVariant valorSql(const QString& valor)
{
    // A quote back from ComillaSiTexto means that CDbl cannot read the value as a number, so it is
    // bound as text, unchanged.
    if (!ComillaSiTexto(valor).isEmpty())
        return valor;
    bool ok = false;
    const double d = valor.trimmed().toDouble(&ok);
    const double n = ok ? d : vt::locale::CDbl(valor).value_or(0);
    // A whole number goes in as an integer, so that a text column keeps "28" and not "28.0".
    if (n == std::trunc(n) && std::abs(n) < 1e15)
        return QVariant(static_cast<qlonglong>(n));
    // Numbers with a fraction, and whole ones from 1e15 up, stay doubles. Below that limit a
    // double holds a whole number exactly, so the cast above loses nothing.
    return QVariant(n);
}

// The lists are indexed by field and then by row, and may differ in length. A cell beyond the end
// of its list reads as a null string, so a short list does not stop a row from being written.
QString valorEn(const std::vector<QStringList>& tabla, size_t campo, int fila)
{
    if (campo >= tabla.size() || fila < 0 || fila >= tabla[campo].size())
        return {};
    return tabla[campo][fila];
}

} // namespace

namespace vt::f29 {

// The table is built on the first call and kept for the life of the program, so the reference
// returned stays valid. The order of the entries matters, because a step with code 0 runs under
// the code left by the one before it.
const std::vector<SalesReloadStep>& salesReloadSteps()
{
    // Both the captions and some of the variable names, such as "cDescripción", hold accented
    // letters, so every literal goes through UTF-8.
    auto u = [](const char* t) { return QString::fromUtf8(t); };
    auto dbx40 = [&](int16_t codigo, const char* cantidad, const char* impuesto, const char* concepto,
                     const char* descripcion, const char* total) {
        return SalesReloadStep{QStringLiteral("Dbx40"),
                               codigo,
                               {{u("cCampoCantidadDoc"), u(cantidad)},
                                {u("cCampoImpuesto"), u(impuesto)},
                                {u("cConcepto"), u(concepto)},
                                {u("bValida"), true},
                                {u("cDescripción"), u(descripcion)},
                                {u("cNombreTotal"), u(total)}},
                               u("xTVDbx40"),
                               u("xGrDbx40")};
    };
    // The two Dbx45 steps share the same four field names, concept and total; only the code and
    // the description tell them apart.
    auto dbx45 = [&](int16_t codigo, const char* descripcion) {
        return SalesReloadStep{QStringLiteral("Dbx45"),
                               codigo,
                               {{u("cCampoCantidadDoc"), u("ndc586")},
                                {u("cCampoMontoNeto"), u("ndc142")},
                                {u("cCampoCantidadDoc_NG"), u("ndc714")},
                                {u("cCampoMontoNeto_NG"), u("ndc715")},
                                {u("cConcepto"), u("VTAINT")},
                                {u("bValida"), true},
                                {u("cDescripción"), u(descripcion)},
                                {u("cNombreTotal"), u("Total Ventas Internas y/o no Gravadas")}},
                               u("xTVDbx45"),
                               u("xGrDbx45")};
    };
    static const std::vector<SalesReloadStep> pasos = [&] {
        std::vector<SalesReloadStep> p;
        p.push_back({u("Dbx54"),
                     504,
                     {{u("cCaption"), u("Remanente Crédito Fiscal Mes Anterior")},
                      {u("cFieldTr"), u("ndc504Tr")},
                      {u("cFieldF29"), u("ndc504")}},
                     u("xTVDbx54"),
                     u("xGrDbx54")});
        SalesReloadStep facturas =
            dbx40(716, "ndc503", "ndc502", "VTAFAC", "Detalle de Ventas con Facturas", "Total Ventas con Facturas");
        // The invoice step alone has a second pair of fields, with the _NG suffix. They go in at
        // position 2, right after cCampoImpuesto and before cConcepto, as the variables are set in
        // list order.
        facturas.variables.insert(facturas.variables.begin() + 2,
                                  {{u("cCampoCantidadDoc_NG"), u("ndc716")}, {u("cCampoImpuesto_NG"), u("ndc717")}});
        p.push_back(facturas);
        p.push_back(
            dbx40(510, "ndc509", "ndc510", "VTACRE", "Detalle de Notas de Crédito", "Total de Notas de Crédito"));
        p.push_back(dbx40(111, "ndc110", "ndc111", "VTABOL", "Detalle de Ventas con Boletas (superiores e inferiores)",
                          "Total Ventas con Boletas"));
        p.push_back(
            dbx40(759, "ndc758", "ndc759", "VCPME",
                  "Detalle de Ventas con Comprobantes o Recibos de Pago pagadas a través de medios electrónicos",
                  "Total Ventas con VCPME"));
        p.push_back(dbx40(501, "ndc500", "ndc501", "LIQFAC", "Detalle de Liquidaciones de Facturas",
                          "Total de Liquidaciones de Facturas"));
        p.push_back(dbx45(715, "Detalle Ventas Exentoas o no Gravadas que no son del giro"));
        p.push_back(dbx45(586, "Detalle Ventas Internas y/o no Gravadas"));
        // Code 0 keeps the code of the step before, here 586. Moving this entry, or putting
        // another one in front of it, changes the code it runs under.
        p.push_back({u("Dbx46"),
                     0,
                     {{u("cCampoCantidadDoc"), u("ndc515")},
                      {u("cCampoMontoNeto"), u("ndc587")},
                      {u("cCampoMontoNetoPARCIAL"), u("ndc720")},
                      {u("cConcepto"), u("VTARET")},
                      {u("bValida"), true},
                      {u("cDescripción"), u("Detalle Ventas Contribuyentes Retenidos [Retención Total]")},
                      {u("cNombreTotal"), u("Total Ventas Retención Total")},
                      {u("cNombreTotal2"), u("Total Ventas Retención Parcial")},
                      {u("nLinea"), 3}},
                     u("xTVDbx46"),
                     u("xGrDbx46")});
        return p;
    }();
    return pasos;
}

QString amountToPayText(double monto)
{
    // An empty text tells MuestraMontoAPagar to leave the label alone. Zero is still shown, as "A
    // pagar: $0"; the bracketed half of the format is for negatives, which never get past this
    // test.
    if (monto < 0)
        return {};
    return QStringLiteral("A pagar: $") + vt::locale::Format(monto, QStringLiteral("#,##0;(#,##0)"));
}

QString codeLineCaption(int linea, int codigo)
{
    auto numero = [](int n) { return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n); };
    QString texto = QStringLiteral("Estamos en la línea") + numero(linea);
    if (codigo > 0)
        texto += QStringLiteral(", Cód.") + numero(codigo);
    return texto;
}

} // namespace vt::f29

// Only the value 1 turns the regime on; any other, 2 included, is stored as "0". The constant
// holds 1 or 0 while the global holds -1 or 0, so the two must not be compared directly.
void GrabaConst14Bis(uint8_t valor)
{
    Constante_CP c;
    c.Actualizar(gIdContribuyente, 0, QStringLiteral("14BIS"), valor == 1 ? QStringLiteral("1") : QStringLiteral("0"),
                 QStringLiteral("INTEGER"));
    gRegimen14Bis = valor == 1 ? -1 : 0;
}

// Only a capital "A" selects the first regime; any other text, "a" included, is stored as "2". It
// sets the same global as GrabaConst14Bis, so the later of the two calls decides gRegimen14Bis.
void GrabaConstRegimen(const QString& regimen)
{
    Constante_CP c;
    const bool a = regimen == QLatin1String("A");
    c.Actualizar(gIdContribuyente, 0, QStringLiteral("REGIMEN"), a ? QStringLiteral("1") : QStringLiteral("2"),
                 QStringLiteral("INTEGER"));
    gRegimen14Bis = a ? -1 : 0;
}

// Gives the quote a literal of this value would need: none when CDbl reads it as a number.
// valorSql uses it only to tell text from numbers, as the values themselves are bound.
QString ComillaSiTexto(const QString& valor)
{
    return vt::locale::CDbl(valor).has_value() ? QString() : QStringLiteral("'");
}

// The names are checked first, then one WHERE clause is built for all the rows, and graba looks
// each row up and inserts or updates it. No transaction is opened here: a row that fails neither
// stops the rows after it nor undoes those before it.
int16_t GrabarCombinacion(const QString& tabla, const QStringList& camposDatos,
                          const std::vector<QStringList>& valoresDatos, const QStringList& camposClave,
                          const std::vector<QStringList>& valoresClave, int16_t& filas)
{
    const QString aviso = QStringLiteral("No se puede grabar la combinación en tabla: ") + tabla;
    // At least one data field is required, while the list of key fields may be empty. A refusal
    // here comes before the database is touched and leaves filas as it was.
    bool nombresValidos = esNombreSql(tabla) && !camposDatos.isEmpty();
    for (const QString& c : camposDatos + camposClave)
        nombresValidos = nombresValidos && esNombreSql(c);
    if (!nombresValidos) {
        vt::f29::showF29Notice(aviso);
        return vt::db::jet::InvalidSyntax;
    }
    auto& db = vt::f29::f29Database();
    int16_t estado = 0;
    // Another program's hold names the file, once for all the rows it refuses; any other failure
    // names the table, row by row.
    bool retenidoDicho = false;
    auto anota = [&](const vt::db::Error& err) {
        if (err.ok())
            return;
        // The call stands to the left of the || so that it always runs. With the operands swapped,
        // once a hold had been told, the messages of later failures of another kind would be lost.
        if (!retenidoDicho || !vt::db::heldByAnotherProgram(err))
            retenidoDicho = vt::f29::showF29Failure(aviso, err) || retenidoDicho;
        // The first failure's number is the one returned; later ones only show their message.
        if (estado == 0)
            estado = static_cast<int16_t>(err.number);
    };
    QString condicion;
    for (const QString& k : camposClave)
        condicion += (condicion.isEmpty() ? QString() : QStringLiteral(" AND ")) + k + QStringLiteral(" = ?");
    // Without key fields there is no WHERE: the look-up then finds any row of the table, and an
    // update changes all of them.
    const QString donde = condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion;
    // The values follow the order of camposClave, which is also the order of the question marks in
    // condicion.
    auto claves = [&](int fila) {
        QVariantList p;
        for (size_t k = 0; k < static_cast<size_t>(camposClave.size()); ++k)
            p << valorSql(valorEn(valoresClave, k, fila));
        return p;
    };
    // Writes one row: the data fields [desde, hasta) of row fila, or the single value given.
    auto graba = [&](int fila, const QVariantList& valores, int primero) {
        vt::db::Error err;
        const QVariantList p = claves(fila);
        // This recordset only answers whether the row exists. It is closed before the write, which
        // goes through a statement of its own.
        auto rs = db.openEditable(QStringLiteral("SELECT * FROM ") + tabla + donde, p, err);
        if (!err.ok()) {
            anota(err);
            return;
        }
        const bool existe = !rs.eof();
        rs.close();
        if (!existe) {
            QStringList campos;
            QString marcas;
            // Only the data fields are inserted. A new row gets its key values only when the key
            // fields are also listed among the data fields; otherwise the next look-up by key will
            // not find it.
            for (int f = 0; f < valores.size(); ++f) {
                campos << camposDatos[f];
                marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            }
            db.execute(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + campos.join(QStringLiteral(", "))
                           + QStringLiteral(") VALUES (") + marcas + QStringLiteral(")"),
                       valores, err);
        } else {
            QStringList asignaciones;
            QVariantList q;
            for (int f = primero; f < valores.size(); ++f) {
                asignaciones << camposDatos[f] + QStringLiteral(" = ?");
                q << valores[f];
            }
            // With a single data field and primero 1 there is nothing left to set on an existing
            // row, and the statement would have an empty SET list.
            if (asignaciones.isEmpty())
                return;
            // The values of SET come before those of WHERE, matching the order of the question
            // marks in the text.
            db.execute(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ")
                           + asignaciones.join(QStringLiteral(", ")) + donde,
                       q + p, err);
        }
        anota(err);
    };

    if (filas != 0) {
        int ultima = 0;
        for (const QStringList& l : valoresDatos)
            ultima = std::max(ultima, static_cast<int>(l.size()) - 1);
        // The longest list decides: lists of 3 and 5 values give rows 0 to 4, and filas becomes 4.
        // A single row leaves filas at 0, so a caller that reuses the variable must set it again,
        // or its next call takes the other branch.
        filas = static_cast<int16_t>(ultima);
        for (int r = 0; r <= ultima; ++r) {
            QVariantList valores;
            for (size_t f = 0; f < static_cast<size_t>(camposDatos.size()); ++f)
                valores << valorSql(valorEn(valoresDatos, f, r));
            // An existing row keeps its first data field.
            graba(r, valores, 1);
        }
        return estado;
    }
    // Each value in turn goes to the row of key values 0. For a row already there, and a field
    // that is not one of its keys, the values 5, 6 and 7 leave 7.
    const QStringList unicos = valoresDatos.empty() ? QStringList() : valoresDatos.front();
    for (const QString& v : unicos)
        graba(0, {valorSql(v)}, 0);
    return estado;
}

void CreaDefinicionesDesdePlantilla()
{
    // The assistant's path is set even when the file is already there; only the copy below depends
    // on the file being missing.
    gRutaDefinicionAsistente = gSesionLibros.sRutaDefinicion;
    if (vt::fs::isFile(gRutaDefinicionAsistente))
        return;
    const QString plantilla = vt::fs::nativePath(vt::folders::programFolder() + QStringLiteral("/../New/DefL.mdb"));
    // No set-up backup beside it: one made here, with neither note nor generation, would pass for
    // an earlier program's, and the assistant's "Cancelar" would put it back over a package received
    // since. The assistant takes its own when it opens.
    vt::fs::copyFile(plantilla, gRutaDefinicionAsistente, false);
}

void AsignaDefinicionBasicaActual()
{
    // The call needs a database pointer to fill or read, but nothing here uses it afterwards; the
    // item and the month come from the books session.
    vt::db::Database* db = nullptr;
    AsignarDefinicionBasica(db, gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, true);
}

void MuestraMontoAPagar(double monto)
{
    const QString texto = vt::f29::amountToPayText(monto);
    // A negative amount leaves the label with the text it had.
    if (!texto.isEmpty())
        vt::session::shell().setAmountToPay(texto);
}
