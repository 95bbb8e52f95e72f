// What the wizard does with a template and an imported file besides the run: the new template saved from
// the pages, a template copied back into the pages and its associations replayed, the check of the imported
// file that decides the registry state, the environment of a pending process prepared again, and the
// conversion lists handed to an import-file object.

#include "import_assistant/ImportedFile.h"

#include "import_assistant/Aplicacion.h"
#include "import_assistant/SourceText.h"
#include "import_assistant/TemplateImport.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace vt::ia {

namespace {

const QString kTitulo = QStringLiteral("Asistente de Importación.");

// Only reports: the description goes on the first line of the box and the procedure name on the
// second. Callers still have to return their own failure result afterwards.
void fallo(const QString& descripcion, const QString& procedimiento)
{
    vt::msg::MsgBox(descripcion + QStringLiteral("\r\n") + procedimiento, vt::msg::Buttons::Ok, vt::msg::Icon::None,
                    kTitulo);
}

// The header lines the leading-line count holds: the header box's count while it is ticked.
int32_t lineasCabecera(bool conCabecera, const QString& txtHeader)
{
    // An unticked box counts as 0 even when its text holds a number. A fractional entry is
    // rounded, to the even neighbour on a tie in the default rounding mode, so "2.5" gives 2.
    return conCabecera ? static_cast<int32_t>(std::nearbyint(valorDe(txtHeader))) : 0;
}

bool tieneColumna(const std::vector<vt::db::ColumnInfo>& columnas, const QString& nombre)
{
    // Case is ignored because the names come from the book definitions and the database
    // separately, and the two may be written differently: "nTipoDoc" matches a column NTIPODOC.
    return std::any_of(columnas.begin(), columnas.end(),
                       [&](const vt::db::ColumnInfo& c) { return c.name.compare(nombre, Qt::CaseInsensitive) == 0; });
}

// Records without a value the book requires (a file imported before the field was required, or
// by a template that left it out) are refused here as the import refuses them, with an error row
// per field: the hand-over would stop at them.
bool marcaObligatoriosVacios(Aplicacion& app, vt::db::Database& icn, const QString& tabla, const QString& canonico,
                             int idLibro, vt::db::Error& err)
{
    Documento libro;
    libro.lId = idLibro;
    // A separate error object keeps a failed load of the book out of err, so the caller sees
    // success and the validation goes on.
    vt::db::Error lectura;
    if (!libro.Load(app, lectura) || libro.registros.empty())
        return true; // a book the definitions do not hold has nothing required of it here
    const std::vector<vt::db::ColumnInfo> columnas = icn.columns(tabla, err);
    if (!err.ok())
        return false;
    // A field absent from the table is skipped below, since naming a missing column in the SQL
    // would make the statement fail and stop the whole check.
    const auto existe = [&](const QString& nombre) { return tieneColumna(columnas, nombre); };
    const QString errores = canonico + QStringLiteral("_ERR");
    // Only the book's first record type is examined, and within it only the fields whose cObliga
    // is "O".
    for (const CampoDocumento& c : libro.registros.front().oCampos) {
        if (c.cObliga != QLatin1String("O") || !existe(c.cNombre))
            continue;
        const QString columna = QLatin1Char('[') + c.cNombre + QLatin1Char(']');
        // Counting first spares the two writes for fields with nothing missing. Only NULL counts
        // as missing here; a zero or an empty text passes.
        const QVariant vacios =
            icn.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2 IS NULL").arg(tabla, columna), err);
        if (!err.ok())
            return false;
        if (vacios.toLongLong() == 0)
            continue;
        // The NOT IN condition makes the check repeatable: a record that already has an error row
        // for this field gets no second one. The update touches only records with nErrType = 0, so
        // a code set earlier is kept. A record lacking two required fields therefore gets two
        // error rows but is marked once, at the first of them.
        if (!icn.execute(QStringLiteral("INSERT INTO [%1] (lRegID, lRegNum, cNomCampo, cData, nErrType) SELECT ?, "
                                        "lRegNum, ?, '', ? FROM [%2] WHERE %3 IS NULL AND lRegNum NOT IN (SELECT "
                                        "lRegNum FROM [%1] WHERE cNomCampo = ?)")
                             .arg(errores, tabla, columna),
                         {libro.registros.front().lId, c.cNombre, kErrObligatorio, c.cNombre}, err)
            || !icn.execute(QStringLiteral("UPDATE [%1] SET cRegState = 'x', nErrType = ? WHERE %2 IS NULL AND "
                                           "nErrType = 0")
                                .arg(tabla, columna),
                            {kErrObligatorio}, err))
            return false;
    }
    return true;
}

// Records of a table imported before the VAT rule, whose VAT comes without its net, are refused as
// the import refuses them now, with an error row on the first VAT that carries an amount.
bool marcaIvaSinNeto(vt::db::Database& icn, const QString& tabla, const QString& canonico, int idLibro,
                     vt::db::Error& err)
{
    // A book for which no VAT columns are defined has nothing to compare and passes at once.
    const ColumnasIva iva = columnasIva(idLibro);
    if (iva.ivas.empty())
        return true;
    const std::vector<vt::db::ColumnInfo> columnas = icn.columns(tabla, err);
    if (!err.ok())
        return false;
    const auto existe = [&](const QString& nombre) { return tieneColumna(columnas, nombre); };
    // Only columns present in the table take part. Nz turns a missing net into 0, as a single NULL
    // would otherwise make the whole sum NULL. The order of ivas matters, because positions in it
    // are used again to read the recordset.
    QStringList netos, ivas;
    for (const QString& c : iva.netos)
        if (existe(c))
            netos << QStringLiteral("Nz([%1], 0)").arg(c);
    for (const QString& c : iva.ivas)
        if (existe(c))
            ivas << c;
    // The rule depends on the document type, so without that column, or without a VAT column in
    // the table, there is nothing to check.
    if (!existe(QStringLiteral("nTipoDoc")) || ivas.isEmpty())
        return true;
    // The loop below reads by position: 0 is the record number, 1 the document type, 2 the sum of
    // the nets, and the VAT amounts start at 3. With no net column the literal 0 holds position 2,
    // so the VAT positions do not shift.
    QStringList seleccion{QStringLiteral("lRegNum"), QStringLiteral("nTipoDoc"),
                          netos.isEmpty() ? QStringLiteral("0") : netos.join(QStringLiteral(" + "))};
    for (const QString& c : ivas)
        seleccion << QStringLiteral("Nz([%1], 0)").arg(c);
    struct Refusal {
        qlonglong num;
        QString campo;
        QString dato;
    };
    // Refusals are gathered first and written once the reading has ended, so the updates do not
    // change nErrType while the query that filters on it is being read.
    std::vector<Refusal> refusals;
    // Reading only records with nErrType = 0 leaves out those already refused, whether by the
    // required-field check or by an earlier pass, so they get no second row from this rule.
    vt::db::Recordset rs = icn.openRecordset(
        QStringLiteral("SELECT %1 FROM [%2] WHERE nErrType = 0").arg(seleccion.join(QStringLiteral(", ")), tabla), err);
    for (; err.ok() && !rs.eof(); rs.moveNext()) {
        std::vector<double> montos;
        for (int i = 0; i < ivas.size(); ++i)
            montos.push_back(rs.value(3 + i).toDouble());
        // The result is an index into montos, or negative when the record passes. The same index
        // names the column and finds its value: with two VAT columns and a result of 1, the field
        // is ivas[1] and the amount is at position 4.
        if (const int i = ivaSinNeto(idLibro, rs.value(1).toString(), rs.value(2).toDouble(), montos); i >= 0)
            refusals.push_back({rs.value(0).toLongLong(), ivas.at(i), rs.value(3 + i).toString()});
    }
    if (!err.ok())
        return false;
    if (refusals.empty())
        return true;
    // Each record's error row and mark stand or fall together with the others'.
    vt::db::Transaction tx(icn, err);
    if (!err.ok())
        return false;
    const QString errores = canonico + QStringLiteral("_ERR");
    for (const Refusal& r : refusals)
        if (!icn.execute(QStringLiteral("INSERT INTO [%1] (lRegID, lRegNum, cNomCampo, cData, nErrType) VALUES (?, ?, "
                                        "?, ?, ?)")
                             .arg(errores),
                         {idLibro, r.num, r.campo, r.dato, kErrIvaSinNeto}, err)
            || !icn.execute(
                QStringLiteral("UPDATE [%1] SET cRegState = 'x', nErrType = ? WHERE lRegNum = ?").arg(tabla),
                {kErrIvaSinNeto, r.num}, err))
            return false;
    // Nothing is kept until this commit; the earlier returns inside the loop leave the transaction
    // uncommitted.
    return tx.commit(err);
}

} // namespace

bool GrabaPlantilla(Aplicacion& app, const PaginasPlantilla& pg, const Asociacion& asociacion, int32_t lIdGrabado,
                    Plantilla& p, vt::db::Error& err)
{
    p.lId = lIdGrabado;
    p.lIdDoc = pg.lIdDoc;
    p.cNombre = pg.txtNombrePlantilla;
    // An empty description is stored as one space, so the saved text is never empty.
    p.cDesc = pg.txtDescripcionPlantilla.isEmpty() ? QStringLiteral(" ") : pg.txtDescripcionPlantilla;
    p.cTipoArch = pg.fijo ? QStringLiteral("FIJO") : QStringLiteral("CSV");
    p.cSepCampo = pg.fijo ? QStringLiteral(" ") : pg.cSeparador;
    p.cCodigoChar = pg.msDos ? QStringLiteral("DOS") : QStringLiteral("WIN");
    p.bHeader = pg.chkHeadRegistro;
    p.cDelimTexto = pg.chkDelimitadorTexto ? pg.txtDelimitadorTexto : QString();
    p.cSepDec = pg.decimalComa ? QStringLiteral(",") : QStringLiteral(".");
    // The count is the number entered: a template saved again in the same process keeps it. A
    // line-by-line import skips that many leading lines and no more, so the header counts among
    // them: without it the header would be imported as a record. Continuous records count
    // characters after the header line, which the import drops by itself; the box's tick holds
    // whatever the count, as the file would otherwise be read line by line.
    const int32_t nulos = std::max(0, static_cast<int32_t>(std::nearbyint(valorDe(pg.txtNulos))));
    p.bContinuos = pg.chkRegistrosContinuos;
    // With 2 blank lines and a header of 1, a line-by-line template stores 3 and a continuous one
    // stores 2. CargaPlantillaClone undoes this sum, so the two must change together.
    p.nSaltar = p.bContinuos ? nulos : nulos + lineasCabecera(pg.chkHeadRegistro, pg.txtHeader);
    p.bFiltro = pg.chkFiltro;
    if (pg.chkFiltro)
        p.filtro = pg.filtro;
    // The list is rebuilt from nothing; without the clear, a second save through the same object
    // would append every record type again.
    p.registros.clear();
    for (const RegistroDocumento& reg : pg.registrosArchivo) {
        RegistroPlantilla r{reg.lId, {}};
        for (const CampoDocumento& c : reg.oCampos) {
            CampoPlantilla f{c.lId, c.cNomUser, 0, 0, 0};
            // The order is the file column counted from 1, with 0 for a field that has no column.
            // Position and length stay 0 unless the template is fixed-width.
            const int o = asociacion.OrdenCampoAsociado(c.cNomUser);
            f.lCmpOrd = o;
            // The order is turned into a zero-based index after both bounds are checked: order 3
            // of 5 columns reads colCamposFijos[2], while order 6 is skipped and leaves position
            // and length at 0.
            if (pg.fijo && o > 0 && o <= static_cast<int>(pg.colCamposFijos.size())) {
                f.lCmpPos = pg.colCamposFijos[static_cast<size_t>(o - 1)].first;
                f.lCmpLen = pg.colCamposFijos[static_cast<size_t>(o - 1)].second;
            }
            r.oCampos.push_back(f);
        }
        p.registros.push_back(std::move(r));
    }
    p.bMultiReg = p.registros.size() >= 2;
    p.cPathWork = app.taxpayerFolder(pg.cRutContrib) + QStringLiteral("/IMPORT/") + pg.cCarpetaLibro;
    p.dFechaCreacion = pg.hoy;
    return p.Save(app, err);
}

// The reverse of GrabaPlantilla for the page controls. It gives back only the ids of the record
// types; the field associations are replayed separately by AsociarCamposClone.
PaginasCopiadas CargaPlantillaClone(const Plantilla& p, const QString& txtHeader)
{
    PaginasCopiadas r;
    r.fijo = p.cTipoArch == QLatin1String("FIJO");
    // Any code other than "WIN" selects DOS.
    r.msDos = p.cCodigoChar != QLatin1String("WIN");
    r.chkHeadRegistro = p.bHeader;
    r.chkDelimitadorTexto = !p.cDelimTexto.isEmpty();
    r.txtDelimitadorTexto = p.cDelimTexto;
    // The blank-lines box holds the blank lines only: the header lines the save added to a
    // line-by-line count are the header box's. A continuous count is of characters alone, and the
    // continuous tick is the template's whatever its count.
    const int32_t cabecera = p.bContinuos ? 0 : lineasCabecera(p.bHeader, txtHeader);
    // A stored 3 with a ticked header of 1 shows 2 blank lines. If the header box now holds more
    // than was stored, say 5 against 3, the result is held at 0 rather than -2.
    r.txtNulos = QString::number(std::max(0, p.nSaltar - cabecera));
    r.chkRegistrosContinuos = p.bContinuos;
    r.chkFiltro = p.bFiltro;
    if (p.bFiltro)
        r.celdasFiltro = grillaDeFiltro(p.filtro);
    for (const RegistroPlantilla& reg : p.registros)
        r.registros.push_back(reg.lIdReg);
    return r;
}

// Turns the saved column orders of the template's first record type into pairs of field row and
// zero-based column. The caller gives the number of field rows and of file columns now on the
// page.
Reasociacion AsociarCamposClone(const Plantilla& p, int filas, int columnas)
{
    Reasociacion r;
    const std::vector<CampoPlantilla> vacio;
    const std::vector<CampoPlantilla>& campos = p.registros.empty() ? vacio : p.registros.front().oCampos;
    for (int fila = 0; fila < filas; ++fila) {
        // More rows than saved fields means the template does not cover the page: completo becomes
        // false, and the pairs found so far are still returned.
        if (fila >= static_cast<int>(campos.size())) {
            r.completo = false;
            return r;
        }
        const int o = campos[static_cast<size_t>(fila)].lCmpOrd;
        // With 3 columns, order 2 becomes column 1; orders 0 and 4 give no pair, and neither of
        // them clears completo.
        if (o != 0 && o <= columnas)
            r.asignaciones.emplace_back(fila, o - 1);
    }
    return r;
}

// Runs its checks in sequence and stops at the first that fails. A validation failure fills texto
// and the label; a technical failure shows a box, leaves texto alone and returns v as initialised.
// valido becomes true only after the last check.
Validacion ValidaArchivoImportado(Aplicacion& app, ImpArchivo& imp, const QString& cBDCanonica, int idLibro,
                                  AvisoDfl& aviso, QString& texto)
{
    Validacion v;
    vt::msg::BusyCursor reloj;
    QCoreApplication::processEvents();
    const auto inesperado = [&](const QString& descripcion) {
        fallo(descripcion, QStringLiteral("ValidaArchivoImportado"));
        return v;
    };
    // The alias is closed and opened again so that the checks read this process's database, not
    // one left open under "ICN" by earlier work.
    app.TermBDDinamica(QStringLiteral("ICN"));
    app.InitBDDinamica(cBDCanonica, QStringLiteral("ICN"));
    const QStringList tablas = imp.tablas();
    if (tablas.isEmpty())
        return inesperado(QStringLiteral("El archivo importado no tiene tablas."));
    const QString t = tablas.first();
    vt::db::Database& icn = app.db(QStringLiteral("ICN"));
    vt::db::Error err;
    // Both markings come before the count, so that records refused now are included in it.
    // Required fields go first, as the VAT check then passes over the records they marked.
    if (!marcaObligatoriosVacios(app, icn, t, imp.nombreCanonico(), idLibro, err)
        || !marcaIvaSinNeto(icn, t, imp.nombreCanonico(), idLibro, err))
        return inesperado(err.text);
    vt::db::Recordset cuenta = icn.openRecordset(QStringLiteral("SELECT COUNT(nErrType) AS CONTADOR FROM ") + t
                                                     + QStringLiteral(" WHERE nErrType <>  0 ;"),
                                                 err);
    if (!err.ok() || cuenta.eof())
        return inesperado(err.ok() ? QStringLiteral("No se pudo contar los registros.") : err.text);
    const QVariant contador = cuenta.value(QStringLiteral("contador"));
    // The late-credit notice is informative and does not alter the verdict. It is shown even when
    // records have errors, and the flag and count are cleared so that a second validation does not
    // repeat it.
    if (aviso.MensajeDfl) {
        vt::msg::MsgBox(QStringLiteral("En el archivo a importar existen ") + QString::number(aviso.ContMensajeDfl)
                            + QStringLiteral(" documentos que exceden el plazo que señala el artículo 24º, del D.L. Nº "
                                             "825, de 1974, para poder utilizar el crédito fiscal."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information, QStringLiteral("Asistente para Importación"));
        aviso.MensajeDfl = false;
        aviso.ContMensajeDfl = 0;
    }
    if (contador.isNull())
        return inesperado(QStringLiteral("Uso no válido de Null"));
    const auto falla = [&](const QString& razon) {
        texto = razon;
        v.etiqueta = EtiquetaArchivo::ConProblemas;
        return v;
    };
    if (contador.toLongLong() != 0)
        return falla(QStringLiteral("Registros con Errores de Validación."));
    // In these two books a cRut may appear only once per month. Two rows with the same cRut and
    // nMes 3 form a group with nVeces 2, and the first such group is reported; the same cRut in
    // months 3 and 4 passes.
    if (idLibro == 1 || idLibro == 7) {
        vt::db::Recordset rs = icn.openRecordset(
            QStringLiteral(" SELECT * FROM ") + QStringLiteral(" (SELECT Count(nMes) as nVeces, cRut, nMes ")
                + QStringLiteral("   FROM ") + t + QStringLiteral("   GROUP BY cRut, nMes )")
                + QStringLiteral(" WHERE nVeces > 1; "),
            err);
        if (!err.ok())
            return inesperado(err.text);
        for (; !rs.eof(); rs.moveNext())
            if (rs.value(QStringLiteral("nveces")).toLongLong() > 1)
                return falla(QStringLiteral("Registros con Rut Duplicados en el mismo Mes.\r\nRut : ")
                             + rs.value(QStringLiteral("cRut")).toString() + QStringLiteral("\r\nMes : ")
                             + rs.value(QStringLiteral("nMes")).toString());
    }
    // The import object's own review runs last, on a table already without marked records or
    // duplicates. Its code is looked up in tblError, and when the lookup fails or finds no row,
    // the bare number is shown instead.
    const ImpArchivo::ErrorRevision e = imp.RevisaImportado();
    if (e.bError) {
        vt::db::Recordset rs =
            app.db(QStringLiteral("IPLP"))
                .openRecordset(QStringLiteral("SELECT * FROM tblError WHERE nCodError = ") + QString::number(e.lError),
                               err);
        if (!err.ok() || rs.eof())
            return falla(QStringLiteral("Error de Validacion de Archivo : ") + QString::number(e.lError)
                         + QStringLiteral("\r\nSin descrpcion en Tabla de Errores."));
        return falla(rs.value(QStringLiteral("cDesc")).toString());
    }
    v.valido = true;
    v.etiqueta = EtiquetaArchivo::SinErrores;
    return v;
}

// The extension is first replaced by an underscore and one trailing underscore is then removed:
// "ABC12.MDB" becomes "ABC12_" and then "ABC12". For "ABC_.mdb" only the added underscore goes,
// leaving "ABC_".
QString nombreDestino(const QString& cBDCanonica)
{
    QString n = QFileInfo(cBDCanonica).fileName();
    n.replace(QStringLiteral(".mdb"), QStringLiteral("_"), Qt::CaseInsensitive);
    if (n.endsWith(QLatin1Char('_')))
        n.chop(1);
    return n;
}

// Rebuilds in a what a registered process needs: template, document, import object and the two
// dynamic databases. Each step depends on the ones before it. On false, a may be partly filled and
// is not to be used.
bool PreparaAmbienteImport(Aplicacion& app, const ProcesoRegistrado& fila, const QString& cBDParametros,
                           WzCallBack& callBack, Ambiente& a)
{
    vt::msg::BusyCursor reloj;
    QCoreApplication::processEvents();
    a.plantilla = Plantilla{};
    vt::db::Error err;
    // The registry row read again: the process may have been deleted meanwhile.
    vt::db::Recordset rs = app.db(QStringLiteral("IPLD"))
                               .openRecordset(QStringLiteral("SELECT * FROM tblArch WHERE cRut = ? AND cConvenio = ? "
                                                             "AND IdProceso = ? AND cNombre = ? AND cPath = ? AND "
                                                             "nMesProceso = ? AND nAnoProceso = ?"),
                                              {fila.id.cRut, fila.id.cConvenio, fila.id.IdProceso, fila.id.cNombre,
                                               fila.id.cPath, fila.id.nMesProceso, fila.id.nAnoProceso},
                                              err);
    if (!err.ok() || rs.eof()) {
        fallo(err.ok() ? QStringLiteral("No existe el registro del proceso.") : err.text,
              QStringLiteral("PreparaAmbienteImport"));
        return false;
    }
    const QString canonica = rs.value(QStringLiteral("cCanonica")).toString();
    // Checked before the aliases are touched, so a missing database leaves the current "ICN"
    // connection as it was.
    if (vt::fs::findFile(canonica).isEmpty()) {
        vt::msg::MsgBox(QStringLiteral("La Base de Datos Canonica a la cual se referencia, no Existe.\r\n") + canonica,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical, QStringLiteral("Atención."));
        return false;
    }
    // The registry row names the template, and the loaded template in turn names the document, so
    // the two loads cannot be swapped.
    a.plantilla.lId = static_cast<int32_t>(rs.value(QStringLiteral("lIdPlt")).toLongLong());
    if (!a.plantilla.Load(app, err)) {
        fallo(err.text, QStringLiteral("PreparaAmbienteImport"));
        return false;
    }
    a.documento = Documento{};
    a.documento.lId = a.plantilla.lIdDoc;
    if (!a.documento.Load(app, err)) {
        fallo(err.text, QStringLiteral("PreparaAmbienteImport"));
        return false;
    }
    a.imp = std::make_unique<ImpArchivoPlantilla>();
    // Template, application and source path are set before Prepara is called further down, as is
    // the callback.
    a.imp->setPlantilla(a.plantilla);
    a.imp->setAplicacion(app);
    a.imp->setArchivo(rs.value(QStringLiteral("cPath")).toString() + QLatin1Char('/')
                      + rs.value(QStringLiteral("cNombre")).toString());
    a.archivo = a.imp->archivo();
    a.cBDCanonica = canonica;
    app.TermBDDinamica(QStringLiteral("ICN"));
    app.InitBDDinamica(a.cBDCanonica, QStringLiteral("ICN"));
    // CargaConversiones reads its tables through this alias, so it must be connected before that
    // call.
    app.TermBDDinamica(QStringLiteral("PARAM"));
    app.InitBDDinamica(cBDParametros, QStringLiteral("PARAM"));
    callBack.nPasoAviso = 0;
    a.imp->setCallBack(callBack);
    if (!a.imp->Prepara(err)) {
        fallo(err.text, QStringLiteral("PreparaAmbienteImport"));
        return false;
    }
    // The destination name is taken from the existing canonical database, so the pending process
    // goes on with its own name instead of a new one.
    a.imp->NombraDestino(nombreDestino(a.cBDCanonica));
    return true;
}

// Loads each conversion table as two parallel lists, where the same index joins an external code
// to its system code. A table that cannot be read ends the loading: earlier tables stay in imp,
// while that one and the later ones are not assigned.
void CargaConversiones(Aplicacion& app, ImpArchivo& imp)
{
    struct Tabla {
        const char* nombre;
        const char* externo;
        const char* sistema;
    };
    // The last table uses one column for both sides, so its values map to themselves.
    static constexpr std::array<Tabla, 6> kTablas{{{"TBLAFPS", "CodExt", "Codigo"},
                                                   {"TBLISAPRES", "CodExt", "Codigo"},
                                                   {"TBLMOV", "CodExt", "Codigo"},
                                                   {"TBLSEXO", "CodExt", "Codigo"},
                                                   {"TBLTRAMOS", "CodExt", "Codigo"},
                                                   {"TBLCOTLEY19404", "ndTasa", "ndTasa"}}};
    for (const Tabla& t : kTablas) {
        vt::db::Error err;
        const QString nombre = QLatin1String(t.nombre);
        vt::db::Recordset rs =
            app.db(QStringLiteral("PARAM")).openRecordset(QStringLiteral("SELECT * FROM ") + nombre, err);
        QVariantList externos;
        QVariantList sistema;
        for (; err.ok() && !rs.eof(); rs.moveNext()) {
            externos << rs.value(QLatin1String(t.externo));
            sistema << rs.value(QLatin1String(t.sistema));
        }
        if (!err.ok()) {
            fallo(err.text, QStringLiteral("CargaConversiones"));
            return;
        }
        // A blank pair closes both lists, keeping their lengths equal: 3 rows give 4 entries, and
        // an empty table still gives one.
        externos << QString();
        sistema << QString();
        // Assigned only after the table has been read to its end, so imp never receives a
        // half-read list.
        imp.colCodigosExternos[nombre] = externos;
        imp.colCodigosSistema[nombre] = sistema;
    }
}

} // namespace vt::ia
