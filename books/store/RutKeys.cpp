// The counterpart RUTs a books database stores as keys, brought to the nine-character key form.

#include "books/store/RutKeys.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "common/Rut.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Transaction.h"
#include "platform/msg/Messages.h"

#include <QFileInfo>
#include <QSet>

#include <map>

namespace {

struct ColumnaRut {
    const char* tabla;
    const char* columna;
};

// The document tables that name their counterpart by RUT.
constexpr ColumnaRut kDocumentos[] = {
    {"FacturaCompras", "sRut"}, {"VentasFacturaNac", "sRut"}, {"VentasGuiaDespacho", "sRUT"},
    {"Retenciones", "sRut"},    {"Remuneraciones", "sRut"},
};

constexpr const char* kRoles[] = {"bProveedor", "bCliente", "bRemunerac", "bRetenciones"};

// The stored keys of table.columna that are valid RUTs not in their key form, with that form.
bool clavesCortas(vt::db::Database& db, const QString& tabla, const QString& columna,
                  std::map<QString, QString>& claves, vt::db::Error& err)
{
    if (!db.tableExists(tabla))
        return true;
    // Every key form has nine characters; the forms to mend are the others.
    return db.forEachRow(
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE length(%1) <> 9").arg(columna, tabla), {},
        [&](const vt::db::Database::RowView& r) {
            const QString guardada = r.value(0).toString();
            const QString clave = vt::rutKey(guardada);
            QString formateado;
            if (clave != guardada && clave.size() == 9 && ValidaRut(clave, formateado))
                claves.emplace(guardada, clave);
        },
        err);
}

} // namespace

namespace vt::books {

bool normalizeRutKeys(vt::db::Database& db, vt::db::Error& err)
{
    std::map<QString, QString> claves;
    if (!clavesCortas(db, QStringLiteral("mPersonas"), QStringLiteral("sRut"), claves, err))
        return false;
    for (const ColumnaRut& d : kDocumentos)
        if (!clavesCortas(db, QLatin1String(d.tabla), QLatin1String(d.columna), claves, err))
            return false;
    if (claves.empty())
        return true;
    const bool conPersonas = db.tableExists(QStringLiteral("mPersonas"));
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    for (const auto& [guardada, clave] : claves) {
        for (const ColumnaRut& d : kDocumentos)
            if (db.tableExists(QLatin1String(d.tabla))
                && !db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                                   .arg(QLatin1String(d.tabla), QLatin1String(d.columna)),
                               {clave, guardada}, err))
                return false;
        if (!conPersonas)
            continue;
        const QVariant hay = db.scalar(QStringLiteral("SELECT Count(*) FROM mPersonas WHERE sRut = ?"), {clave}, err);
        if (!err.ok())
            return false;
        if (hay.toLongLong() == 0) {
            if (!db.execute(QStringLiteral("UPDATE mPersonas SET sRut = ? WHERE sRut = ?"), {clave, guardada}, err))
                return false;
            continue;
        }
        // Names and addresses may differ: which one is right is the office's to say.
        for (const char* rol : kRoles)
            if (!db.execute(QStringLiteral("UPDATE mPersonas SET %1 = -1 WHERE sRut = ? AND EXISTS (SELECT 1 FROM "
                                           "mPersonas AS o WHERE o.sRut = ? AND o.%1 <> 0)")
                                .arg(QLatin1String(rol)),
                            {clave, guardada}, err))
                return false;
    }
    return tx.commit(err);
}

void normalizeRutKeysOnce(vt::db::Database& db)
{
    static QSet<QString> hechos;
    const QString archivo = QFileInfo(db.path()).canonicalFilePath();
    if (hechos.contains(archivo))
        return;
    vt::db::Error err;
    if (normalizeRutKeys(db, err)) {
        hechos.insert(archivo);
    } else {
        recordBooksError(err);
        rutKeysNotRewritten(db, err);
    }
}

namespace {
// Until a file's rewrite fails, every key stored is in the key form: a look-up needs no other.
bool clavesCortasPendientes = false;
} // namespace

void rutKeysNotRewritten(vt::db::Database& db, const vt::db::Error& err)
{
    clavesCortasPendientes = true;
    // The work that ran the rewrite tells another program's hold once, naming the file.
    if (heldFilesToldByCaller() && vt::db::heldByAnotherProgram(err))
        return;
    static QSet<QString> dichos;
    const QFileInfo archivo(db.path());
    const QString clave = archivo.canonicalFilePath().isEmpty() ? db.path() : archivo.canonicalFilePath();
    if (dichos.contains(clave))
        return;
    dichos.insert(clave);
    vt::msg::MsgBox(QStringLiteral("No se pudo grabar ") + archivo.fileName()
                        + (vt::db::heldByAnotherProgram(err) ? QStringLiteral(": otro programa lo tiene en uso.")
                                                             : QStringLiteral(": ") + err.text),
                    vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
}

QString rutFormsIn(const QString& column, qsizetype count)
{
    // One form, the common case once the keys were rewritten: an index seek like any key.
    if (count <= 1)
        return column + QStringLiteral(" = ?");
    QString marcas = QStringLiteral("?");
    for (qsizetype i = 1; i < count; ++i)
        marcas += QStringLiteral(", ?");
    return column + QStringLiteral(" IN (") + marcas + QLatin1Char(')');
}

QString rutFormsIn(const QString& column, const QString& rut) { return rutFormsIn(column, rutFormsValues(rut).size()); }

QString rutFormsKeyFirst(const QString& column, const QString& rut)
{
    // A sort for a single row would only cost.
    return rutFormsValues(rut).size() > 1 ? QStringLiteral(" ORDER BY length(%1) DESC").arg(column) : QString();
}

QVariantList rutFormsValues(const QString& rut)
{
    QVariantList valores{rut};
    if (!clavesCortasPendientes)
        return valores;
    for (const QString& f : vt::rutStoredForms(rut))
        if (f != rut)
            valores << f;
    return valores;
}

QString rutKeySql(const QString& column)
{
    return QStringLiteral(
               "CASE WHEN length(%1) BETWEEN 2 AND 8 AND substr(%1, 1, length(%1) - 1) NOT GLOB '*[^0-9]*' "
               "AND upper(substr(%1, -1)) GLOB '[0-9K]' THEN substr('00000000' || upper(%1), -9) ELSE %1 END")
        .arg(column);
}

} // namespace vt::books
