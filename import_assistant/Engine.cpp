// The template-import engine's objects as the assistant uses them: the book definition (Documento) read
// from "IPLP", the template (Plantilla) kept in "IPLD" with its record types and field items, the template
// list of a book, and the import-file object that reads a source file into the canonical database open
// under "ICN".

#include "import_assistant/Engine.h"

#include "import_assistant/Aplicacion.h"
#include "import_assistant/Stores.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace {

// Moves book definitions and templates between the databases and plain structs. Documento::Load
// and Plantilla::Load work alike: the caller sets lId, a header row is read, then the record
// types, with a nested query for the fields of each. Plantilla::Save writes the template's rows
// back inside one transaction, and the two list functions fill selection lists. The caller's Error
// passes through the main queries and ends a loop once it is set, so results count only while it
// is ok.
QString text(const vt::db::Recordset& rs, const char* field) { return rs.value(QLatin1String(field)).toString(); }
// A Null converts to 0. The value is read as 64 bits and then narrowed, so stored identifiers and
// positions must fit in 32.
int32_t whole(const vt::db::Recordset& rs, const char* field)
{
    return static_cast<int32_t>(rs.value(QLatin1String(field)).toLongLong());
}
// Any nonzero number is true, so flags stored as 1 and as -1 read alike; Null is false.
bool flag(const vt::db::Recordset& rs, const char* field) { return rs.value(QLatin1String(field)).toLongLong() != 0; }

} // namespace

QString ImpArchivo::nombreCanonico() const
{
    const QStringList t = tablas();
    // first() may not be called on an empty list, so an import that wrote no tables yields an
    // empty name.
    if (t.isEmpty())
        return QString();
    QString base = t.first();
    // Removes the record type suffix, "Compras_R1" giving "Compras"; a name without it is returned
    // unchanged.
    if (base.endsWith(QLatin1String("_R1")))
        base.chop(3);
    return base;
}

// After a false return the object may be partly filled, since names and record types are stored as
// they are read.
bool Documento::Load(Aplicacion& app, vt::db::Error& err)
{
    vt::db::Database& db = app.db(QStringLiteral("IPLP"));
    vt::db::Recordset doc =
        db.openRecordset(QStringLiteral("SELECT cNombre, cCarpeta FROM tblDoc WHERE lId = ?"), {lId}, err);
    if (!err.ok())
        return false;
    // The query ran but found no row: an error is set here so the caller gets a reason, as it does
    // for a failed query.
    if (doc.eof()) {
        err.set(vt::db::jet::NoCurrentRecord,
                QStringLiteral("No existe la definición del libro ") + QString::number(lId));
        return false;
    }
    cNombre = text(doc, "cNombre");
    cCarpeta = text(doc, "cCarpeta");
    // Without this a second Load on the same object would append its record types to the old ones.
    registros.clear();
    vt::db::Recordset regs = db.openRecordset(
        QStringLiteral("SELECT lId, cNombre FROM tblDocReg WHERE lIdDoc = ? ORDER BY lId"), {lId}, err);
    // The error is tested before eof(), so a recordset whose query failed is not walked; the same
    // test ends this loop after a failure in the inner one.
    for (; err.ok() && !regs.eof(); regs.moveNext()) {
        RegistroDocumento reg{whole(regs, "lId"), text(regs, "cNombre"), {}};
        // nOrden fixes the order of oCampos, and RegistroMotor numbers its fields by that order.
        vt::db::Recordset campos = db.openRecordset(
            QStringLiteral("SELECT lId, cNombre, cNomDisplay, cNomUser, cObliga, cTipo FROM tblDocCampo "
                           "WHERE lIdReg = ? ORDER BY nOrden"),
            {reg.lId}, err);
        for (; err.ok() && !campos.eof(); campos.moveNext())
            reg.oCampos.push_back(CampoDocumento{whole(campos, "lId"), text(campos, "cNombre"),
                                                 text(campos, "cNomDisplay"), text(campos, "cNomUser"),
                                                 text(campos, "cObliga"), text(campos, "cTipo")});
        registros.push_back(std::move(reg));
    }
    return err.ok();
}

// The pointer leads into registros and is valid until the next Load or any other change to that
// vector.
const CampoDocumento* Documento::campo(const QString& nombre) const
{
    if (registros.empty())
        return nullptr;
    for (const CampoDocumento& c : registros.front().oCampos)
        if (c.cNombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// On failure the list is empty or cut short, so the caller has to look at err to tell that from a
// database without books.
std::vector<ItemLista> listaDocumentos(Aplicacion& app, vt::db::Error& err)
{
    std::vector<ItemLista> lista;
    vt::db::Recordset rs = app.db(QStringLiteral("IPLP"))
                               .openRecordset(QStringLiteral("SELECT lId, cNombre FROM tblDoc ORDER BY nOrden"), err);
    for (; err.ok() && !rs.eof(); rs.moveNext())
        lista.push_back(ItemLista{whole(rs, "lId"), text(rs, "cNombre")});
    return lista;
}

bool Plantilla::Load(Aplicacion& app, vt::db::Error& err)
{
    vt::db::Database& db = app.db(QStringLiteral("IPLD"));
    vt::db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM tblPlts WHERE lId = ?"), {lId}, err);
    if (!err.ok())
        return false;
    if (rs.eof()) {
        err.set(vt::db::jet::NoCurrentRecord, QStringLiteral("No existe la plantilla ") + QString::number(lId));
        return false;
    }
    cNombre = text(rs, "cNombre");
    cDesc = text(rs, "cDesc");
    lIdDoc = whole(rs, "lIdDoc");
    cTipoArch = text(rs, "cTipoArch");
    cSepCampo = text(rs, "cSepCampo");
    cCodigoChar = text(rs, "cCodigoChar");
    cSepDec = text(rs, "cSepDec");
    bHeader = flag(rs, "bHeader");
    cDelimTexto = text(rs, "cDelimTexto");
    nSaltar = whole(rs, "nSaltar");
    bContinuos = flag(rs, "bContinuos");
    bFiltro = flag(rs, "bFiltro");
    bMultiReg = flag(rs, "bMultiReg");
    cPathWork = text(rs, "cPathWork");
    // Keeps the date part of a stored date and time: "2015-03-07 00:00:00" is read as 2015-03-07.
    // Empty text gives an invalid date, which Save writes as Null.
    dFechaCreacion = QDate::fromString(text(rs, "dFechaCreacion").left(10), QStringLiteral("yyyy-MM-dd"));
    // The replacements lie in one column per character code, named by filterColumn(); kFilterCodes
    // must not exceed the 256 places of filtro.
    for (int code = 0; code < vt::ia::kFilterCodes; ++code)
        filtro[static_cast<size_t>(code)] = rs.value(vt::ia::filterColumn(code)).toString();

    registros.clear();
    vt::db::Recordset regs = db.openRecordset(
        QStringLiteral("SELECT lId, lIdReg FROM tblPltRegS WHERE lIdPlt = ? ORDER BY lId"), {lId}, err);
    for (; err.ok() && !regs.eof(); regs.moveNext()) {
        // Keeps the identifier of the book's record type; the row's own lId serves only to find
        // its fields below, and Save creates new rows.
        RegistroPlantilla reg{whole(regs, "lIdReg"), {}};
        vt::db::Recordset campos = db.openRecordset(
            QStringLiteral("SELECT lIdCampo, lCmpOrd, lCmpPos, lCmpLen FROM tblPltCamps WHERE lIdPltReg = ? "
                           "ORDER BY lId"),
            {whole(regs, "lId")}, err);
        for (; err.ok() && !campos.eof(); campos.moveNext()) {
            CampoPlantilla c{whole(campos, "lIdCampo"), QString(), whole(campos, "lCmpOrd"), whole(campos, "lCmpPos"),
                             whole(campos, "lCmpLen")};
            // A separate error object, so a failed lookup of the user name does not stop the load
            // or make it return false.
            vt::db::Error nameErr;
            // The names belong to the book definition under another alias, hence a query per field
            // instead of a join.
            c.cNomUser =
                app.db(QStringLiteral("IPLP"))
                    .scalar(QStringLiteral("SELECT cNomUser FROM tblDocCampo WHERE lId = ?"), {c.lIdCampo}, nameErr)
                    .toString();
            reg.oCampos.push_back(c);
        }
        registros.push_back(std::move(reg));
    }
    return err.ok();
}

// An existing template keeps its header row, which is updated, while its record types and fields
// are deleted and inserted anew.
bool Plantilla::Save(Aplicacion& app, vt::db::Error& err)
{
    vt::db::Database& db = app.db(QStringLiteral("IPLD"));
    // Opened before the first write, so header, record types and fields belong together; the early
    // returns below all leave before commit.
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    QStringList columns{QStringLiteral("cNombre"),   QStringLiteral("cDesc"),      QStringLiteral("lIdDoc"),
                        QStringLiteral("cTipoArch"), QStringLiteral("cSepCampo"),  QStringLiteral("cCodigoChar"),
                        QStringLiteral("cSepDec"),   QStringLiteral("bHeader"),    QStringLiteral("cDelimTexto"),
                        QStringLiteral("nSaltar"),   QStringLiteral("bContinuos"), QStringLiteral("bFiltro"),
                        QStringLiteral("bMultiReg"), QStringLiteral("cPathWork"),  QStringLiteral("dFechaCreacion")};
    // Must match columns position by position, because the statements bind by order; a new
    // property goes into both lists at the same place.
    QVariantList values{
        cNombre,     cDesc,   lIdDoc,    cTipoArch,   cSepCampo,
        cCodigoChar, cSepDec, bHeader,   cDelimTexto, nSaltar,
        bContinuos,  bFiltro, bMultiReg, cPathWork,   dFechaCreacion.isValid() ? QVariant(dFechaCreacion) : QVariant()};
    for (int code = 0; code < vt::ia::kFilterCodes; ++code) {
        columns << vt::ia::filterColumn(code);
        values << filtro[static_cast<size_t>(code)];
    }
    if (lId == 0) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!db.execute(QStringLiteral("INSERT INTO tblPlts (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                        values, err))
            return false;
        // Read right after the header's insert, before another insert replaces it; the record type
        // rows below need it as their lIdPlt.
        lId = static_cast<int32_t>(db.lastInsertId());
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        // The WHERE mark comes last in the UPDATE, after those of the columns, so the identifier
        // must be the last value.
        values << lId;
        // Fields go before record types, because the subquery finds them through tblPltRegS; in
        // reverse order it would match nothing and leave the field rows behind. The chain stops at
        // the first failure.
        if (!db.execute(QStringLiteral("UPDATE tblPlts SET %1 WHERE lId = ?").arg(sets.join(QStringLiteral(", "))),
                        values, err)
            || !db.execute(QStringLiteral("DELETE FROM tblPltCamps WHERE lIdPltReg IN "
                                          "(SELECT lId FROM tblPltRegS WHERE lIdPlt = ?)"),
                           {lId}, err)
            || !db.execute(QStringLiteral("DELETE FROM tblPltRegS WHERE lIdPlt = ?"), {lId}, err))
            return false;
    }
    for (const RegistroPlantilla& reg : registros) {
        if (!db.execute(QStringLiteral("INSERT INTO tblPltRegS (lIdPlt, lIdReg) VALUES (?, ?)"), {lId, reg.lIdReg},
                        err))
            return false;
        // Saved before the inner loop, whose own inserts change what lastInsertId() returns.
        const qlonglong idReg = db.lastInsertId();
        // cNomUser is not stored; Load looks it up again from lIdCampo.
        for (const CampoPlantilla& c : reg.oCampos)
            if (!db.execute(QStringLiteral("INSERT INTO tblPltCamps (lIdPltReg, lIdCampo, lCmpOrd, lCmpPos, lCmpLen) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {idReg, c.lIdCampo, c.lCmpOrd, c.lCmpPos, c.lCmpLen}, err))
                return false;
    }
    return tx.commit(err);
}

std::vector<PlantillaListada> listaPlantillas(Aplicacion& app, int32_t lIdDoc, const QString& rutSinDigito,
                                              const QString& convenio, vt::db::Error& err)
{
    std::vector<PlantillaListada> lista;
    // The subquery takes the newest path by dFecha for this RUT and agreement, so a template used
    // several times is listed once, and one never used still appears with an empty path. Its two
    // marks come first in the text, which is why lIdDoc is bound last.
    vt::db::Recordset rs = app.db(QStringLiteral("IPLD"))
                               .openRecordset(QStringLiteral("SELECT p.lId, p.cNombre, "
                                                             "(SELECT r.cPath FROM tblPltRel r WHERE r.lId = p.lId "
                                                             "AND r.cRut = ? AND r.cConvenio = ? "
                                                             "ORDER BY r.dFecha DESC LIMIT 1) AS cPath "
                                                             "FROM tblPlts p WHERE p.lIdDoc = ? ORDER BY p.cNombre"),
                                              {rutSinDigito, convenio, lIdDoc}, err);
    for (; err.ok() && !rs.eof(); rs.moveNext())
        lista.push_back(PlantillaListada{whole(rs, "lId"), text(rs, "cNombre"), text(rs, "cPath")});
    return lista;
}
