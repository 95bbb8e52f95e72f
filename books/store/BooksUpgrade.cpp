// Upgrades of the books database of the year (alias "Nol" of gGestorBD): the column routines, the upgrade
// by version run at every period open, and the books steps of the period open.

#include "books/store/BooksUpgrade.h"

#include "books/store/BooksLayout.h"

#include "admin/Constante_CP.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/RutKeys.h"
#include "common/Conversions.h"
#include "platform/db/AliasManager.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QStringList>
#include <cmath>
#include <functional>

using vt::books::aliasDatabase;
using vt::books::booksAliasManager;
using vt::books::recordBooksError;

namespace {

const QString kNol = QStringLiteral("Nol");

vt::db::Database& nol() { return aliasDatabase(kNol); }

// Runs one statement on the books database; the outcome lands in gNumErrBD / gDesErrBD.
bool ejecuta(const QString& sql, const QVariantList& params = {})
{
    vt::db::Error err;
    nol().execute(sql, params, err);
    recordBooksError(err);
    return err.ok();
}

// Runs one statement whose outcome only the caller sees (steps that keep the shared pair).
bool ejecutaSilencioso(const QString& sql)
{
    vt::db::Error err;
    return nol().execute(sql, err);
}

// The holds met by the upgrade running now; none outside it.
const vt::db::HeldFileWatch* retenidosEnLaActualizacion = nullptr;

// Another program's hold refused a statement of the upgrade running now, and the work that ran it tells
// that hold once, naming the file: what fails after it in the upgrade is that hold's.
bool holdToldByCaller()
{
    return vt::books::heldFilesToldByCaller() && retenidosEnLaActualizacion && retenidosEnLaActualizacion->met();
}

void aviso(const QString& texto, vt::msg::Icon icono = vt::msg::Icon::None)
{
    if (holdToldByCaller())
        return;
    vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, icono);
}

QString numero(double n) { return QString::number(n, 'f', 0); }

// Another program's hold on the books, which the work that ran the step tells once, naming the file.
bool heldToldByCaller(const vt::db::Error& err)
{
    return (vt::books::heldFilesToldByCaller() && vt::db::heldByAnotherProgram(err)) || holdToldByCaller();
}

// Adds a column when it is missing (AgregarCampo); true when the column was missing.
bool agregaSiFalta(const QString& tabla, const QString& campo, long tipo, int tamano = 0)
{
    if (ExisteCampo(kNol, tabla, campo))
        return false;
    AgregarCampo(kNol, tabla, campo, tipo, tamano);
    return true;
}

// Adds the missing ones of a list of columns without telling anyone (the steps whose refused
// statements are silent); returns the columns added.
QStringList agregaFaltantesSilencioso(const QString& tabla, const QStringList& definiciones)
{
    QStringList agregadas;
    for (const QString& def : definiciones) {
        const QString campo = def.section(QLatin1Char(' '), 0, 0);
        if (nol().columnExists(tabla, campo))
            continue;
        if (ejecutaSilencioso(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN ") + def))
            agregadas << campo;
    }
    return agregadas;
}

QString asignaCero(const QStringList& campos, const QString& separador = QStringLiteral(", "))
{
    QStringList partes;
    for (const QString& c : campos)
        partes << c + QStringLiteral(" = 0");
    return partes.join(separador);
}

const QString kActCorr = QStringLiteral("ACTCORR2021");

} // namespace

namespace vt::books {

QString minorRevisionVersion()
{
    const QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    const QString menor = partes.size() > 1 ? partes.at(1) : QStringLiteral("0");
    const QString revision = partes.size() > 2 ? partes.at(2) : QStringLiteral("0");
    return menor + QLatin1Char('.') + revision;
}

} // namespace vt::books

// === column routines =========================================================================

bool ExisteCampo(const QString& alias, const QString& tabla, const QString& campo)
{
    // The connection's cached columns answer the usual case; a missing column is probed, so its
    // error is recorded as before.
    auto& db = aliasDatabase(alias);
    if (db.isOpen() && db.columnExists(tabla.trimmed(), campo.trimmed()))
        return true;
    vt::db::Error err;
    // Only whether the statement compiles matters: reading no rows keeps it instant on a full book.
    auto rs = aliasDatabase(alias).openRecordset(QStringLiteral("SELECT ") + campo.trimmed() + QStringLiteral(" FROM ")
                                                     + tabla.trimmed() + QStringLiteral(" WHERE 0 = 1"),
                                                 err);
    recordBooksError(err);
    rs.close();
    if (err.number == vt::db::jet::NotOpen) {
        aviso(QStringLiteral("Fallo inesperado. ") + numero(err.number) + QLatin1Char(' ') + err.text);
        return false;
    }
    return err.ok();
}

namespace {

QString textoTipo(long tipo, int tamano)
{
    switch (tipo) {
    case 0: return QStringLiteral(" DOUBLE");
    case 1: return QStringLiteral(" DATE");
    case 2:
        if (tamano >= 1 && tamano <= 255)
            return QStringLiteral(" STRING(") + QString::number(tamano) + QLatin1Char(')');
        return QStringLiteral(" STRING(255)");
    case 3: return QStringLiteral(" BIT");
    default: return QString();
    }
}

} // namespace

void AgregarCampo(const QString& alias, const QString& tabla, const QString& campo, long tipo, int tamano)
{
    if (ExisteCampo(alias, tabla, campo))
        return;
    vt::db::Error err;
    aliasDatabase(alias).execute(
        QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN ") + campo + textoTipo(tipo, tamano), err);
    recordBooksError(err);
    if (!err.ok() && !heldToldByCaller(err))
        aviso(QStringLiteral("Fallo inesperado en la creación de campo ") + campo + QStringLiteral(" en tabla ") + tabla
              + QStringLiteral(". Error: ") + numero(gNumErrBD) + QLatin1Char(' ') + gDesErrBD);
}

void EliminarCampo(const QString& alias, const QString& tabla, const QString& campo)
{
    if (!ExisteCampo(alias, tabla, campo))
        return;
    vt::db::Error err;
    aliasDatabase(alias).execute(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" DROP COLUMN ") + campo, err);
    recordBooksError(err);
    if (!err.ok() && !heldToldByCaller(err))
        aviso(QStringLiteral("Fallo inesperado en la eliminación del campo ") + campo + QStringLiteral(" en tabla ")
              + tabla + QStringLiteral(". Error: ") + numero(gNumErrBD) + QLatin1Char(' ') + gDesErrBD);
}

// === upgrade by version ======================================================================

void ActualizarEstructuraLibros()
{
    const vt::db::HeldFileWatch retenidos;
    const QScopedValueRollback<const vt::db::HeldFileWatch*> enCurso(retenidosEnLaActualizacion, &retenidos);
    const std::function<void()> pasos[] = {
        AgregarColRemuneraciones,
        AgregarColIvaRetenidoVentas,
        AgregarColOtrosImptosBoletas,
        ActualizarRetenciones23,
        AgregarColDocE,
        ActualizarAT2008,
        [] { ModificaTableVentasFacturaNac_AT2008(); },
        [] { AgregarColImpUnicoRemuneraciones(); },
        [] { AgregarColReciboCompras(); },
        [] { AgregarCampo(kNol, QStringLiteral("ReferenciaExp"), QStringLiteral("sDireccion"), 2, 0); },
        [] { CrearIndiceReferenciaExp(nol()); },
        [] { CrearIndicesNumeroDocumento(nol()); },
        AgregarColRetenciones2021,
        [] { ModificaTableVentasFacturaNac_AT2015(); },
        [] {
            if (PeriodoActual() > QStringLiteral("201706")) {
                AgregarColIvaIrreTipo();
                AgregarColDocEExportacion();
            }
        },
        [] {
            // Keys imported before in another form than the entry windows' would be other persons, and
            // their documents would escape the duplicate checks. A failure leaves them as they were.
            vt::db::Error err;
            if (!vt::books::normalizeRutKeys(nol(), err)) {
                recordBooksError(err);
                vt::books::rutKeysNotRewritten(nol(), err);
            }
        },
    };
    for (const auto& paso : pasos) {
        paso();
        // Every step stands whole or is left for the next opening, which runs them all again; the
        // rest would only be refused by the same hold.
        if (retenidos.met())
            return;
    }
}

// --- remunerations, withholdings, persons ----------------------------------------------------

void AgregarColRemuneraciones()
{
    agregaSiFalta(QStringLiteral("mPersonas"), QStringLiteral("bAcogido"), 3);
    const QString rem = QStringLiteral("Remuneraciones");
    agregaSiFalta(rem, QStringLiteral("bAcogido"), 3);
    for (const char* campo : {"ndDepositoAPV", "ndCotizacVol", "ndSeguroDesPer", "ndSeguroDesEmp"})
        agregaSiFalta(rem, QString::fromLatin1(campo), 0);
    if (!ExisteCampo(kNol, rem, QStringLiteral("ndvariable751"))) {
        // The column and its first value stand together, so a failed fill is tried again.
        vt::db::Error errT;
        vt::db::Transaction t(booksAliasManager(), errT);
        AgregarCampo(kNol, rem, QStringLiteral("ndvariable751"), 0, 0);
        if (gNumErrBD == 0 && !ejecuta(QStringLiteral("UPDATE Remuneraciones SET ndvariable751=0"))) {
            t.rollback(errT);
            aviso(QStringLiteral("Error en el proceso de Actualización Libro Remuneraciones Cod 751 ")
                  + vt::books::minorRevisionVersion());
        } else {
            t.commit(errT);
        }
    }
    agregaSiFalta(rem, QStringLiteral("ndChkPrestamo"), 0);
    agregaSiFalta(rem, QStringLiteral("ndPrestamo"), 0);
}

namespace {

void avisoRetenciones23()
{
    aviso(QStringLiteral("Error en el proceso de actualización 2.3. ") + gDesErrBD, vt::msg::Icon::Information);
}

// Finds the foreign reference by its key or adds it, marks it as used by the withholdings book
// and gives back its item number; 0 on failure.
qlonglong registraReferenciaRetencion(const QString& clave, const QString& nombre)
{
    vt::db::Error err;
    const QVariant item = nol().scalar(
        QStringLiteral("SELECT nlNumItem FROM ReferenciaExp WHERE Left(sNumRef, 16) = Left(?, 16)"), {clave}, err);
    recordBooksError(err);
    if (!err.ok())
        return 0;
    // The address column comes with a later step of the same upgrade; older books lack it here.
    const bool conDireccion = nol().columnExists(QStringLiteral("ReferenciaExp"), QStringLiteral("sDireccion"));
    if (!item.isNull()) {
        if (!ejecuta(QStringLiteral("UPDATE ReferenciaExp SET sNombre = ?, bLibroReten = -1")
                         + (conDireccion ? QStringLiteral(", sDireccion = ''") : QString())
                         + QStringLiteral(" WHERE nlNumItem = ?"),
                     {nombre, item}))
            return 0;
        return item.toLongLong();
    }
    if (!ejecuta(QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre, bLibroCompra, bLibroVenta, bLibroReten")
                     + (conDireccion ? QStringLiteral(", sDireccion) VALUES (?, ?, 0, 0, -1, '')")
                                     : QStringLiteral(") VALUES (?, ?, 0, 0, -1)")),
                 {clave, nombre}))
        return 0;
    return nol().lastInsertId();
}

// The move of the foreign payees into ReferenciaExp; false at the first failed statement.
bool mueveBeneficiariosExtranjeros()
{
    if (!ejecuta(QStringLiteral("UPDATE Retenciones SET nlNumItemRefExp=0")))
        return false;
    vt::db::Error err;
    // Editable: every row is read when it opens, so the updates below do not disturb the walk.
    auto rs = nol().openEditable(QStringLiteral("SELECT mPersonas.sNombre, Retenciones.*")
                                     + QStringLiteral(" FROM mPersonas INNER JOIN Retenciones ON mPersonas.sRut = "
                                                      "Retenciones.sRUT")
                                     + QStringLiteral(" Where Retenciones.nbTipo >= 50 AND "
                                                      "Retenciones.nlNumItemRefExp = 0"),
                                 err);
    recordBooksError(err);
    if (!err.ok())
        return false;
    while (!rs.eof()) {
        const QVariant nlNumItem = rs.value(QStringLiteral("nlNumItem"));
        const QString rut = rs.value(QStringLiteral("sRut")).toString().trimmed();
        const QString nombre = rs.value(QStringLiteral("sNombre")).toString().trimmed();
        const qlonglong ref = registraReferenciaRetencion(rut, nombre);
        if (ref == 0)
            return false;
        if (!ejecuta(QStringLiteral("UPDATE Retenciones SET nlNumItemRefExp=?, sRut = ' ' WHERE nlNumItem =?"),
                     {ref, nlNumItem}))
            return false;
        rs.moveNext();
    }
    return true;
}

} // namespace

void ActualizarRetenciones23()
{
    AgregarCampo(kNol, QStringLiteral("ReferenciaExp"), QStringLiteral("bLibroReten"), 3, 0);

    const QString ret = QStringLiteral("Retenciones");
    if (!ExisteCampo(kNol, ret, QStringLiteral("nlNumItemRefExp"))) {
        // Column, first value and move stand together: a move cut short is done again in full.
        vt::db::Error errT;
        vt::db::Transaction t(booksAliasManager(), errT);
        AgregarCampo(kNol, ret, QStringLiteral("nlNumItemRefExp"), 0, 0);
        if (gNumErrBD == 0) {
            if (mueveBeneficiariosExtranjeros()) {
                t.commit(errT);
            } else {
                const QString texto = gDesErrBD;
                t.rollback(errT);
                gDesErrBD = texto;
                avisoRetenciones23();
            }
        }
    }

    if (!ExisteCampo(kNol, ret, QStringLiteral("ndTasa"))) {
        vt::db::Error errT;
        vt::db::Transaction t(booksAliasManager(), errT);
        AgregarCampo(kNol, ret, QStringLiteral("ndTasa"), 0, 0);
        if (gNumErrBD == 0) {
            // Rows without gross and increment have no rate; they keep it empty.
            if (ejecuta(QStringLiteral("UPDATE Retenciones SET ndTasa=(ndImpto/(ndBruto+ndIncremento))*100 "
                                       "WHERE (ndBruto+ndIncremento) <> 0"))) {
                t.commit(errT);
            } else {
                const QString texto = gDesErrBD;
                t.rollback(errT);
                gDesErrBD = texto;
                avisoRetenciones23();
            }
        }
    }
}

bool AgregarColImpUnicoRemuneraciones()
{
    const QStringList agregadas = agregaFaltantesSilencioso(
        QStringLiteral("Remuneraciones"), {QStringLiteral("IMPUNI_CRED DOUBLE"), QStringLiteral("IMPUNI_BASE DOUBLE")});
    return agregadas.size() != 2;
}

void AgregarColRetenciones2021()
{
    const QString ret = QStringLiteral("Retenciones");
    if (PeriodoActual() >= QStringLiteral("202109"))
        agregaFaltantesSilencioso(ret, {QStringLiteral("ndPrestamo DOUBLE"), QStringLiteral("ndChkPrestamo DOUBLE")});
    agregaFaltantesSilencioso(
        ret, {QStringLiteral("OECD DOUBLE"), QStringLiteral("TaxID String"), QStringLiteral("CODPAIS String(2)"),
              QStringLiteral("TipoRel DOUBLE"), QStringLiteral("PAISCONV DOUBLE"), QStringLiteral("FECCERT DATE"),
              QStringLiteral("MONTODON DOUBLE"), QStringLiteral("CRED1 DOUBLE"), QStringLiteral("CRED2 DOUBLE"),
              QStringLiteral("CRED3 DOUBLE"), QStringLiteral("FUT DOUBLE"), QStringLiteral("OBRA DOUBLE")});
}

// --- purchase and sales additions ------------------------------------------------------------

void AgregarColIvaRetenidoVentas()
{
    AgregarCampo(kNol, QStringLiteral("VentasFacturaNac"), QStringLiteral("ndIVARetenido"), 0, 0);
}

namespace {

const char kMensajeEORO[] = "EORORRORORORORRORORORORORORORORORORO";

// Adds the missing columns of a group and sets them to 0 in every row, all in one transaction.
// Returns false when the fill failed (the columns are then rolled back and the message shown).
bool agregaConCero(const QString& tabla, const QStringList& campos, long tipo, const QString& mensaje)
{
    QStringList faltan;
    for (const QString& c : campos)
        if (!ExisteCampo(kNol, tabla, c))
            faltan << c;
    if (faltan.isEmpty())
        return true;
    vt::db::Error errT;
    vt::db::Transaction t(booksAliasManager(), errT);
    QStringList agregadas;
    for (const QString& c : faltan) {
        AgregarCampo(kNol, tabla, c, tipo, 0);
        if (gNumErrBD == 0)
            agregadas << c;
    }
    if (agregadas.isEmpty()) {
        t.commit(errT);
        return true;
    }
    if (!ejecuta(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + asignaCero(agregadas))) {
        t.rollback(errT);
        aviso(mensaje);
        return false;
    }
    t.commit(errT);
    return true;
}

} // namespace

void AgregarColOtrosImptosBoletas()
{
    const QStringList campos = {QStringLiteral("ndTotOtrosImpto"), QStringLiteral("ndL13C113"),
                                QStringLiteral("ndL14C148"),       QStringLiteral("ndL15C45"),
                                QStringLiteral("ndL16C32"),        QStringLiteral("ndL17C150"),
                                QStringLiteral("ndL18C146"),       QStringLiteral("ndL19C31")};
    for (const QString& tabla : {QStringLiteral("VentasBoletas"), QStringLiteral("VentasDevolucion")})
        agregaConCero(tabla, campos, 0, QString::fromLatin1(kMensajeEORO));
}

void AgregarColDocE()
{
    for (const QString& tabla : {QStringLiteral("FacturaCompras"), QStringLiteral("VentasFacturaNac"),
                                 QStringLiteral("VentasBoletas"), QStringLiteral("VentasDevolucion")})
        agregaConCero(tabla, {QStringLiteral("bDocE")}, 3, QString::fromLatin1(kMensajeEORO));
}

bool AgregarColReciboCompras()
{
    return !ejecutaSilencioso(QStringLiteral("ALTER TABLE FacturaCompras ADD COLUMN ARECIBO INT"));
}

void CrearIndicesNumeroDocumento(vt::db::Database& db)
{
    for (const char* nombre : {"FacturaCompras", "VentasFacturaNac", "VentasFacturaExp"}) {
        const QString tabla = QString::fromLatin1(nombre);
        for (const vt::books::layout::Index& i : vt::books::layout::indicesNumeroDocumento(tabla)) {
            // Refused once it exists, or while the number column is missing (the next opening
            // tries again); nobody is told.
            vt::db::Error ignorado;
            db.execute(QStringLiteral("CREATE INDEX ") + i.name + QStringLiteral(" ON ") + tabla + QStringLiteral(" (")
                           + i.columns.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       ignorado);
        }
    }
}

void QuitaIndiceNumeroDocumento(vt::db::Database& db, const QString& tabla)
{
    // Absent in a database made before it: nothing to drop.
    vt::db::Error ignorado;
    db.execute(QStringLiteral("DROP INDEX ") + vt::books::layout::numeroDocumento(tabla).name + QStringLiteral(" ON ")
                   + tabla,
               ignorado);
}

void CrearIndiceReferenciaExp(vt::db::Database& db)
{
    // Refused once the index exists, or while two references share a key; nobody is told.
    vt::db::Error ignorado;
    db.execute(QStringLiteral("CREATE UNIQUE INDEX sNumRef ON ReferenciaExp (sNumRef)"), ignorado);
}

void AgregarColIvaIrreTipo()
{
    agregaConCero(QStringLiteral("FacturaCompras"),
                  {QStringLiteral("ndIvairreTipoOtros"), QStringLiteral("ndIvairreTipoActFijo"),
                   QStringLiteral("ndIvairreTipoRealizable"), QStringLiteral("ndIvairreTipoGastos")},
                  0, QStringLiteral("Error en el proceso de Actualización ") + vt::books::minorRevisionVersion());
    agregaSiFalta(QStringLiteral("FacturaCompras"), QStringLiteral("bBienRaiz"), 3);
}

void AgregarColDocEExportacion()
{
    agregaConCero(QStringLiteral("VentasFacturaExp"), {QStringLiteral("bDocE")}, 3,
                  QStringLiteral("Error en el proceso de Actualización ") + vt::books::minorRevisionVersion());
}

// --- national sales columns and document-number tests ----------------------------------------

void Actualiza_DELGIRO_AT2015(const QString& sColumna)
{
    // Read first: once filled, an opening writes nothing.
    vt::db::Error err;
    const QVariant vacio = nol().scalar(
        QStringLiteral("SELECT 1 FROM VentasFacturaNac WHERE ") + sColumna + QStringLiteral(" IS NULL LIMIT 1"), err);
    if (err.ok() && vacio.isNull())
        return;
    ejecuta(QStringLiteral("update VentasFacturaNac set ") + sColumna + QStringLiteral(" = 0 where ") + sColumna
            + QStringLiteral(" is null"));
}

bool ModificaTableVentasFacturaNac_AT2008()
{
    const bool fallo = !ejecuta(QStringLiteral("ALTER TABLE VentasFacturaNac ADD COLUMN DELGIRO BYTE"));
    Actualiza_DELGIRO_AT2015(QStringLiteral("DELGIRO"));
    return fallo;
}

bool ModificaTableVentasFacturaNac_AT2015()
{
    int agregadas = 0;
    for (const QString& campo : {QStringLiteral("ndIVARetPar"), QStringLiteral("ndIVARetTotal")}) {
        if (!nol().columnExists(QStringLiteral("VentasFacturaNac"), campo)
            && ejecuta(QStringLiteral("ALTER TABLE VentasFacturaNac ADD COLUMN ") + campo + QStringLiteral(" DOUBLE")))
            ++agregadas;
        if (nol().columnExists(QStringLiteral("VentasFacturaNac"), campo))
            Actualiza_DELGIRO_AT2015(campo);
    }
    return agregadas != 2;
}

namespace {

bool numDocEsUltimo(const QString& tabla)
{
    vt::db::Error err;
    const auto columnas = nol().columns(tabla, err);
    if (!err.ok() || columnas.empty())
        return false;
    return columnas.back().name == QStringLiteral("nlNumDocTxt");
}

} // namespace

bool txtNumDoc_Ultimo_VENTAS() { return numDocEsUltimo(QStringLiteral("VentasFacturaNac")); }

bool txtNumDoc_Ultimo_COMPRAS() { return numDocEsUltimo(QStringLiteral("FacturaCompras")); }

bool txtNumDoc_Ultimo_Retencion() { return numDocEsUltimo(QStringLiteral("Retenciones")); }

// --- tax-year 2008 conversion and the March 2011 repair --------------------------------------

namespace {

void avisoAT2008()
{
    aviso(QStringLiteral("Error en el proceso de Actualización A.T. 2008.") + vt::books::minorRevisionVersion());
}

// Adds the missing columns of a list; true when one of them was missing (the conversion mark),
// also when its addition failed.
bool agregaMarcando(const QString& tabla, const QStringList& campos)
{
    bool marca = false;
    for (const QString& c : campos)
        if (agregaSiFalta(tabla, c, 0))
            marca = true;
    return marca;
}

// Runs the conversion statement of a table when its mark is set; the columns added with it are
// rolled back when it fails, so the next opening converts again.
// True when the table's work stands committed.
bool convierte(vt::db::Transaction& t, bool marca, const QString& sql)
{
    vt::db::Error err;
    if (marca && !ejecuta(sql)) {
        t.rollback(err);
        avisoAT2008();
        return false;
    }
    return t.commit(err);
}

// The repair check; true when the repair ran well and is to be recorded once the purchases
// work around it is committed.
bool revisaReparacionMarzo2011()
{
    // The period first: other openings need not reach the administration database.
    const QString periodo =
        QString::number(gAnoTrabajo).trimmed() + QStringLiteral("%1").arg(gMesTrabajo, 2, 10, QLatin1Char('0'));
    if (periodo.toLongLong() != 201103)
        return false;
    if (LeerActCorr() != 99)
        return false;
    int mes = gMesTrabajo;
    return RecalcularIvaComprasMes(mes);
}

} // namespace

void ActualizarAT2008()
{
    const QString periodo = PeriodoActual();
    const bool desde201410 = periodo >= QStringLiteral("201410");

    // 1. Monthly values.
    if (!ExisteCampo(kNol, QStringLiteral("tbValoresMensuales"), QStringLiteral("nTipoDoc"))) {
        vt::db::Error errT;
        vt::db::Transaction t(booksAliasManager(), errT);
        AgregarCampo(kNol, QStringLiteral("tbValoresMensuales"), QStringLiteral("nTipoDoc"), 0, 0);
        convierte(t, gNumErrBD == 0, QStringLiteral("UPDATE tbValoresMensuales SET nTipoDoc=0"));
    }

    // 2 to 6. Purchases.
    {
        const QString fc = QStringLiteral("FacturaCompras");
        vt::db::Error errT;
        vt::db::Transaction t(booksAliasManager(), errT);
        const bool marca =
            agregaMarcando(fc, {QStringLiteral("ndIvaRealizable"),     QStringLiteral("ndIvaActFijo"),
                                QStringLiteral("ndIvaGastos"),         QStringLiteral("ndIvaOtros"),
                                QStringLiteral("ndIvaIrreRealizable"), QStringLiteral("ndIvaIrreActFijo"),
                                QStringLiteral("ndIvaIrreGastos"),     QStringLiteral("ndIvaIrreOtros"),
                                QStringLiteral("ndImpto_c28"),         QStringLiteral("ndImpto_c575"),
                                QStringLiteral("ndImpto_c576"),        QStringLiteral("ndImpto_c574"),
                                QStringLiteral("ndImpto_c33"),         QStringLiteral("ndImpto_c580"),
                                QStringLiteral("ndImpto_c149"),        QStringLiteral("ndImpto_c582"),
                                QStringLiteral("ndImpto_c85"),         QStringLiteral("ndImpto_c127"),
                                QStringLiteral("ndImpto_c544"),        QStringLiteral("ndIvaRetTot"),
                                QStringLiteral("ndIvaRetPar")});
        for (const char* c : {"ndBase742", "ndvariable743", "ndBase744", "ndvariable753", "ndvariable754"})
            agregaSiFalta(fc, QString::fromLatin1(c), 0);
        for (const char* c : {"ndCantidadRealizable", "ndCantidadActFijo", "ndCantidadGastos", "ndCantidadOtros",
                              "ndCantidadRealizableExen", "ndCantidadActFijoExen", "ndCantidadGastosExen",
                              "ndCantidadOtrosExen", "ndCantidadRealizableIrre", "ndCantidadActFijoIrre",
                              "ndCantidadGastosIrre", "ndCantidadOtrosIrre", "ndCantIvaRetTot", "ndCantIVARetPar"})
            EliminarCampo(kNol, fc, QString::fromLatin1(c));
        for (const char* c : {"ndCantidad", "ndCantidadExe", "ndCantIvaRetPar", "ndCantIVARetTotal"})
            EliminarCampo(kNol, QStringLiteral("VentasFacturaNac"), QString::fromLatin1(c));
        agregaSiFalta(fc, QStringLiteral("bDocSuper"), 3);
        agregaSiFalta(fc, QStringLiteral("bINMUEBLE"), 3);
        bool reparado = false;
        if (!agregaSiFalta(fc, QStringLiteral("ndvariable745"), 0))
            reparado = revisaReparacionMarzo2011();
        QString sql = QStringLiteral(
            "UPDATE FacturaCompras SET ndIvaRealizable = 0, ndIvaActFijo = 0, ndIvaGastos = 0, ndIvaOtros = 0, "
            "ndIvaIrreRealizable = 0, ndIvaIrreActFijo = 0, ndIvaIrreGastos = 0, ndIvaIrreOtros = 0, "
            "ndImpto_c28 = ndL13C28, ndImpto_c575 = 0, ndImpto_c576 = ndL14C147 + ndL15C27 + ndL19C87, "
            "ndImpto_c574 = 0, ndImpto_c33 = ndL16C33, ndImpto_c580 = 0, ndImpto_c149 = ndL17C149, "
            "ndImpto_c582 = 0, ndImpto_c85 = ndL18C85, ndImpto_c127 = ndL20C127, ndImpto_c544 = 0, "
            "ndIvaRetTot = ndL24C39, ndIvaRetPar = ndL25C42");
        if (desde201410)
            sql += QStringLiteral(", ndvariable753 = 0, ndvariable754 = 0");
        if (convierte(t, marca, sql) && reparado)
            Constante_CP().Actualizar(gIdContribuyente, gIdProducto, kActCorr, QStringLiteral("1"),
                                      QStringLiteral("INTEGER"));
    }

    const QStringList imptoVentas = {QStringLiteral("ndImpto_c113"), QStringLiteral("ndImpto_c577"),
                                     QStringLiteral("ndImpto_c32"), QStringLiteral("ndImpto_c150"),
                                     QStringLiteral("ndImpto_c146")};
    const QString asignaVentas = QStringLiteral(
        "ndImpto_c113 = ndL13C113, ndImpto_c577 = ndL14C148 + ndL15C45 + ndL19C31, ndImpto_c32 = ndL16C32, "
        "ndImpto_c150 = ndL17C150, ndImpto_c146 = ndL18C146");

    // 7, 8. National sales.
    {
        const QString vn = QStringLiteral("VentasFacturaNac");
        vt::db::Error errT;
        vt::db::Transaction t(booksAliasManager(), errT);
        const bool marca = agregaMarcando(vn, QStringList{QStringLiteral("ndBase_c522"), QStringLiteral("ndImpto_c522"),
                                                          QStringLiteral("ndBase_c526"), QStringLiteral("ndImpto_c526")}
                                                  + imptoVentas);
        agregaSiFalta(vn, QStringLiteral("ndvariable752"), 0);
        agregaSiFalta(vn, QStringLiteral("bINMUEBLE"), 3);
        QString sql = QStringLiteral("UPDATE VentasFacturaNac SET ndBase_c522 = 0, ndImpto_c522 = 0, ndBase_c526 = 0, "
                                     "ndImpto_c526 = 0, ")
                      + asignaVentas;
        if (desde201410)
            sql += QStringLiteral(", ndvariable752 = 0");
        convierte(t, marca, sql);
    }

    // 9, 10. Receipts.
    {
        const QString vb = QStringLiteral("VentasBoletas");
        vt::db::Error errT;
        vt::db::Transaction t(booksAliasManager(), errT);
        const bool marca = agregaMarcando(vb, imptoVentas);
        if (desde201410)
            agregaSiFalta(vb, QStringLiteral("ndvariable752"), 0);
        agregaSiFalta(vb, QStringLiteral("sMaqVCPME"), 2, 30);
        agregaSiFalta(vb, QStringLiteral("ndCantVCPME"), 0);
        QString sql = QStringLiteral("UPDATE VentasBoletas SET ") + asignaVentas;
        if (desde201410)
            sql += QStringLiteral(", ndvariable752 = 0");
        if (periodo >= QStringLiteral("201502"))
            sql += QStringLiteral(", ndCantVCPME = 0, sMaqVCPME = ''");
        convierte(t, marca, sql);
    }

    // 11, 12. Receipt returns.
    {
        const QString vd = QStringLiteral("VentasDevolucion");
        vt::db::Error errT;
        vt::db::Transaction t(booksAliasManager(), errT);
        const bool marca = agregaMarcando(vd, imptoVentas);
        if (desde201410)
            agregaSiFalta(vd, QStringLiteral("ndvariable752"), 0);
        QString sql = QStringLiteral("UPDATE VentasDevolucion SET ") + asignaVentas;
        if (desde201410)
            sql += QStringLiteral(", ndvariable752 = 0");
        convierte(t, marca, sql);
    }
}

int LeerActCorr()
{
    ListConstante_CP ajustes;
    const bool leidos = ajustes.Constantes_Contrib_Prod(gIdContribuyente, gIdProducto);
    for (const auto& ajuste : ajustes)
        if (ajuste->CONST_CP_NOMBRE == kActCorr)
            // A value that is no number still means the setting exists: the repair is not run.
            return vt::locale::CInt(ajuste->ComoTipo()).value_or(0);
    // Unread, the setting may exist and its run could not be recorded either.
    return leidos ? 99 : -1;
}

bool RecalcularIvaComprasMes(int& mes)
{
    vt::db::Error err;
    auto rs =
        nol().openEditable(QStringLiteral("SELECT nlNumItem, ndNetoGastos, ndIvaGastos, ndIvaIrreGastos, ndNetoOtros, "
                                          "ndIvaOtros, ndIvaIrreOtros, ndNetoActFijo, ndIvaActFijo, ndIvaIrreActFijo, "
                                          "ndNetoRealizable, ndIvaRealizable, ndIvaIrreRealizable FROM FacturaCompras "
                                          "where nMesWrK =")
                               + QString::number(mes),
                           err);
    recordBooksError(err);
    if (!err.ok())
        return false;

    struct Clase {
        const char* neto;
        const char* iva;
        const char* irre;
        const char* sql;
    };
    static const Clase clases[] = {
        {"ndNetoGastos", "ndIvaGastos", "ndIvaIrreGastos", " update FacturaCompras set ndIvaGastos = "},
        {"ndNetoOtros", "ndIvaOtros", "ndIvaIrreOtros", " update FacturaCompras set ndIvaOtros = "},
        {"ndNetoActFijo", "ndIvaActFijo", "ndIvaIrreActFijo", " update FacturaCompras set ndIvaActFijo = "},
        {"ndNetoRealizable", "ndIvaRealizable", "ndIvaIrreRealizable", "Update FacturaCompras set ndIvaRealizable = "},
    };

    vt::db::Error errT;
    vt::db::Transaction t(booksAliasManager(), errT);
    bool todoBien = t.active();
    while (todoBien && !rs.eof()) {
        const QVariant item = rs.value(QStringLiteral("nlNumItem"));
        for (const Clase& c : clases) {
            // An empty amount counts as 0.
            double neto = rs.value(QString::fromLatin1(c.neto)).toDouble();
            const double iva = rs.value(QString::fromLatin1(c.iva)).toDouble();
            const double irre = rs.value(QString::fromLatin1(c.irre)).toDouble();
            if (neto > 0 && iva == 0 && irre == 0) {
                double calculado = 0;
                CalculaIVA(neto, calculado);
                // A damaged amount cannot become a whole number: leave that row as it is.
                if (!std::isfinite(calculado) || std::abs(calculado) >= 9.0e18)
                    continue;
                if (!ejecuta(QString::fromLatin1(c.sql) + QStringLiteral("? where nlNumItem  = ? and nMesWrK = ?"),
                             {qlonglong(calculado), item, mes})) {
                    todoBien = false;
                    break;
                }
            }
        }
        rs.moveNext();
    }
    if (!todoBien)
        return false;
    return t.commit(errT);
}

// === books steps of the period open ==========================================================

namespace {

// The transactional step: every statement or none.
int pasoTransaccional(double& numErr, const QStringList& sentencias)
{
    vt::db::Error err;
    vt::db::Transaction tx(booksAliasManager(), err);
    if (!err.ok()) {
        numErr = err.number;
        return -1;
    }
    for (QString sql : sentencias) {
        // Jet takes a closing semicolon; the statements keep it in their text.
        sql = sql.trimmed();
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        nol().execute(sql, err);
        numErr = err.number;
        if (!err.ok()) {
            gDesErrBD = err.text;
            vt::db::Error errRb;
            return tx.rollback(errRb) ? 2 : -1;
        }
    }
    if (!tx.commit(err)) {
        numErr = err.number;
        return -1;
    }
    return 3;
}

int numDocTxt(double& numErr, const QString& tabla)
{
    return pasoTransaccional(
        numErr, {QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN nlNumDocTxt CHAR(20);"),
                 QStringLiteral("Update ") + tabla + QStringLiteral(" set nlNumDocTxt = ltrim(rtrim(str(nlNumDoc)))")});
}

} // namespace

void Existen_GuiaDespacho(bool& existe)
{
    vt::db::Error err;
    auto rs = nol().openRecordset(QStringLiteral("SELECT * FROM VENTASGUIADESPACHO"), err);
    recordBooksError(err);
    existe = err.ok();
    rs.close();
}

void CreaGuiaDespacho()
{
    if (!ejecuta(QStringLiteral("CREATE TABLE VENTASGUIADESPACHO (nlNumItem autoincrement, nMesWrk INTEGER, sRUT "
                                "STRING(9), nlNumItemSuc INTEGER, nbTipoDoc BYTE,nlNumDoc LONG,dtFechaDoc DATE,bNula "
                                "BIT,ndTotNeto DOUBLE, ndIVA DOUBLE,bDocE BIT,nlNumDocTxt String(20),sCodDatoUsuario "
                                "String(6))")))
        aviso(QStringLiteral("Problema al crear tabla Guia de Despacho ") + QLatin1Char('\n') + numero(gNumErrBD)
                  + QLatin1Char(' ') + gDesErrBD,
              vt::msg::Icon::Exclamation);
}

void dbcUpdateNUMDOCTXT_FC(double& numErr, int& estado)
{
    estado = numDocTxt(numErr, QStringLiteral("FacturaCompras"));
}

void dbcUpdateNUMDOCTXT_RETENCION(double& numErr, int& estado)
{
    estado = numDocTxt(numErr, QStringLiteral("Retenciones"));
}

void dbcUpdateNUMDOCTXT_VentasNac(double& numErr, int& estado)
{
    estado = numDocTxt(numErr, QStringLiteral("VentasFacturaNac"));
}

void dbcUpdateNUMDOCTXT_VentasExp(double& numErr, int& estado)
{
    estado = numDocTxt(numErr, QStringLiteral("VentasFacturaExp"));
}

void dbcUpdateTblComData_txtNumDocAux(double& numErr, int& estado)
{
    struct Tabla {
        const char* nombre;
        bool (*ultimo)();
    };
    static const Tabla tablas[] = {{"VentasFacturaNac", txtNumDoc_Ultimo_VENTAS},
                                   {"FacturaCompras", txtNumDoc_Ultimo_COMPRAS},
                                   {"Retenciones", txtNumDoc_Ultimo_Retencion}};
    QStringList sentencias;
    for (const Tabla& t : tablas) {
        if (t.ultimo())
            continue;
        const QString n = QString::fromLatin1(t.nombre);
        // The number's index would refuse the column's drop; it is made again below.
        QuitaIndiceNumeroDocumento(nol(), n);
        // The number is copied as the text it is: leading zeros and letters survive.
        sentencias << QStringLiteral("ALTER TABLE ") + n + QStringLiteral(" ADD COLUMN NumDoc_AUX CHAR (20) ")
                   << QStringLiteral("Update ") + n + QStringLiteral(" set NumDoc_AUX = rtrim(ltrim(nlNumDocTxt))")
                   << QStringLiteral("ALTER TABLE ") + n + QStringLiteral(" DROP COLUMN nlNumDocTxt ")
                   << QStringLiteral("ALTER TABLE ") + n + QStringLiteral(" ADD COLUMN nlNumDocTxt CHAR (20) ")
                   << QStringLiteral("Update ") + n + QStringLiteral(" set nlNumDocTxt = ltrim(rtrim(NumDoc_AUX))")
                   << QStringLiteral("ALTER TABLE ") + n + QStringLiteral(" DROP COLUMN NumDoc_AUX ");
    }
    estado = pasoTransaccional(numErr, sentencias);
    CrearIndicesNumeroDocumento(nol());
}

void dbcUpdateTblComData_CITEAux(double& numErr, int& estado)
{
    const QString donde = QStringLiteral(" where nbtipodoc = 8 and ndTotNeto > 0");
    // Run at every opening: a book with no such document is read, not written.
    vt::db::Error err;
    const bool ninguno = nol()
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM FacturaCompras") + donde
                                         + QStringLiteral(" LIMIT 1)"),
                                     {}, err)
                             .toInt()
                         == 0;
    if (err.ok() && ninguno) {
        numErr = 0;
        estado = 3;
        return;
    }
    estado = pasoTransaccional(
        numErr,
        {QStringLiteral("update FacturaCompras set ndIVA = ndTotNeto, ndTotNeto = 0, ndNetoOtros = 0") + donde});
}

void AgregaCampoTipoServ(double& numErr, int& estado)
{
    estado = pasoTransaccional(numErr, {QStringLiteral("ALTER TABLE ") + QStringLiteral("Remuneraciones")
                                        + QStringLiteral(" ADD COLUMN TipoServ CHAR(1) ;")});
}

void dbcUpdateBolVCPME(int sinUso, bool& agregado)
{
    (void)sinUso;
    const bool a = agregaSiFalta(QStringLiteral("VentasBoletas"), QStringLiteral("sMaqVCPME"), 2, 30);
    const bool b = agregaSiFalta(QStringLiteral("VentasBoletas"), QStringLiteral("ndCantVCPME"), 0);
    agregado = a || b;
}
