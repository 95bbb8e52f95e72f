// Steps of the period open that widen the taxpayer's Form 29 database of the year: tables created when
// missing and columns added to the month tables of the working month.

#include "form29/Form29Steps.h"

#include "form29/F29Base.h"
#include "form29/PpmTables.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

// The base that useF29StepsDatabase sets, held in one static object made on first use. Everything
// below asks it on each call, so a change of base takes effect at the next step.
vt::f29::F29StepsDatabase& base()
{
    static vt::f29::F29StepsDatabase b;
    return b;
}

// Without a base given, the period's own: gGestorBDF29 with gAliasF29 and the working month.
vt::db::AliasManager& gestor() { return base().manager ? *base().manager : vt::f29::f29AliasManager(); }

// The alias must already be open in the manager, because the pointer it gives is dereferenced
// here. gAliasF29 applies only when no manager was given; otherwise the base's own alias does.
vt::db::Database& f29() { return *gestor().database(base().manager ? base().alias : gAliasF29); }

// A month of 0 or less in the base means the working month. This is tested apart from the manager,
// so a base may give a month alone.
int mesBase() { return base().month > 0 ? base().month : gMesTrabajo; }

// A routine given with the base comes first. A base with a manager but no routine answers 0 and
// does not run fncModTablaPPM, which belongs to the period's own database.
int modTablaPPM()
{
    if (base().ppmTableRoutine)
        return base().ppmTableRoutine();
    return base().manager ? 0 : fncModTablaPPM();
}

// Month 3 gives "003" and then "03", and month 11 gives "0011" and then "11", so the prefix "F29_"
// makes F29_03 or F29_11. An empty prefix gives the two digits alone.
QString tablaMes(const QString& prefijo)
{
    return prefijo + (QStringLiteral("00") + QString::number(mesBase())).right(2);
}

// The pointers are kept without a copy, so they must point to string literals or to text that
// outlives the list.
struct Columna {
    const char* nombre;
    const char* tipo;
};

// Runs statements in one transaction of the Form 29 manager; the step status. A failure is kept for
// the opening (vt::f29::layoutFailure).
int enTransaccion(double& numErr, const QStringList& sentencias)
{
    // The status is 3 when everything was committed, 2 when a statement failed and was rolled
    // back, and -1 when the transaction could not be started, rolled back or committed. Callers
    // rely on 2 meaning that the table is as it was before.
    vt::db::Error err;
    vt::db::Transaction tx(gestor(), err);
    if (!err.ok()) {
        numErr = err.number;
        vt::f29::noteLayoutFailure(err);
        return -1;
    }
    for (const QString& sql : sentencias) {
        f29().execute(sql, err);
        numErr = err.number;
        if (!err.ok()) {
            vt::f29::noteLayoutFailure(err);
            // The rollback gets an error of its own, so that numErr and the failure kept stay
            // those of the statement that caused it.
            vt::db::Error rb;
            return tx.rollback(rb) ? 2 : -1;
        }
    }
    if (!tx.commit(err)) {
        numErr = err.number;
        vt::f29::noteLayoutFailure(err);
        return -1;
    }
    return 3;
}

// The missing columns of a group, added together.
int agregaColumnas(double& numErr, const QString& tabla, const std::vector<Columna>& columnas, bool reintento = false)
{
    QStringList sentencias;
    for (const Columna& c : columnas)
        if (!f29().columnExists(tabla, QString::fromLatin1(c.nombre)))
            sentencias << QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN ")
                              + QString::fromLatin1(c.nombre) + QLatin1Char(' ') + QString::fromLatin1(c.tipo);
    if (sentencias.isEmpty()) {
        // As the engine would refuse the first column of a group already there.
        numErr = f29().tableExists(tabla) ? vt::db::jet::FieldExists : vt::db::jet::TableNotFound;
        // The same status as a statement refused and rolled back, so a caller tells "already
        // there" from a real failure by numErr and not by the status.
        return 2;
    }
    const int estado = enTransaccion(numErr, sentencias);
    // A column a refused look-up took for missing was there: the group is asked again, once.
    if (estado == 2 && numErr == vt::db::jet::FieldExists && !reintento)
        return agregaColumnas(numErr, tabla, columnas, true);
    // Unlike ensancha, this puts no 0 in the new columns: they are Null in the rows already there.
    return estado;
}

// A table already there is answered as the engine answers its creation, without the statement: under
// another program's write lock that statement would be refused whether or not the table is missing.
int creaTabla(double& numErr, const QString& sql)
{
    // The name is read out of the statement itself, so the test and the creation cannot speak of
    // different tables.
    if (f29().tableExists(vt::f29::createdTableName(sql))) {
        numErr = vt::db::jet::TableExists;
        return 2;
    }
    return enTransaccion(numErr, {sql});
}

// The statement that sets columns to 0 in the first row of a table, when it has one. On the first
// row's key: a recordset opened right after the columns were added may not list them yet.
QString ceroSql(const QString& tabla, const QStringList& columnas)
{
    // For F29_03 with TM_ING and TM_SUG this gives "UPDATE F29_03 SET TM_ING = 0, TM_SUG = 0 WHERE
    // rowid = (SELECT MIN(rowid) FROM F29_03)". In an empty table the minimum is Null and no row
    // matches, so nothing changes. The list must hold at least one column.
    QStringList sets;
    for (const QString& c : columnas)
        sets << c + QStringLiteral(" = 0");
    return QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
           + QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) FROM ") + tabla + QStringLiteral(")");
}

// What the opening is told of the steps: the first real failure and the file it happened in, next
// to the count of live objects that take over the messages.
struct FallaDiseno {
    vt::db::Error error;
    QString archivo;
    int contadas = 0; // LayoutFailuresToldByCaller alive
};

FallaDiseno& fallaDiseno()
{
    static FallaDiseno f;
    return f;
}

// What a step answers when its work is done already, or when its table is not the period's.
bool nadaQueHacer(const vt::db::Error& err)
{
    // A missing table counts as nothing to do because the steps are also run on databases whose
    // layout does not have it.
    return err.ok() || err.number == vt::db::jet::TableExists || err.number == vt::db::jet::FieldExists
           || err.number == vt::db::jet::TableNotFound;
}

// A widening step: adds the missing columns of the step and sets the new ones of its zero list to 0
// in the first row, all in one transaction: a step cut short leaves the table as it was, and the
// next opening adds the columns with their 0. True when nothing was added or a
// statement failed; a failure is kept for the opening (vt::f29::layoutFailure).
bool ensancha(const QString& tabla, const std::vector<Columna>& columnas, const QStringList& ceros,
              bool reintento = false)
{
    QStringList agregadas, sentencias;
    for (const Columna& c : columnas) {
        const QString nombre = QString::fromLatin1(c.nombre);
        if (f29().columnExists(tabla, nombre))
            continue;
        agregadas << nombre;
        sentencias << QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN ") + nombre
                          + QLatin1Char(' ') + QString::fromLatin1(c.tipo);
    }
    if (agregadas.isEmpty())
        return true;
    // Only columns added just now get the 0; one that was there keeps its figure. If IngUsrMin
    // exists and TM_ING and TM_SUG do not, just the last two are set.
    QStringList aCero;
    for (const QString& c : ceros)
        if (agregadas.contains(c, Qt::CaseInsensitive))
            aCero << c;
    // The 0 goes last in the list, as the columns it names exist only after the statements before
    // it.
    if (!aCero.isEmpty())
        sentencias << ceroSql(tabla, aCero);
    vt::db::Error err;
    {
        // After the first failure the remaining statements and the commit are skipped. The block
        // closes this transaction before a second attempt opens its own.
        vt::db::Transaction tx(gestor(), err);
        for (const QString& sql : sentencias)
            if (err.ok())
                f29().execute(sql, err);
        if (err.ok())
            tx.commit(err);
    }
    // A column a refused look-up took for missing was there: the step is asked again, once.
    if (err.number == vt::db::jet::FieldExists && !reintento)
        return ensancha(tabla, columnas, ceros, true);
    if (!err.ok())
        vt::f29::noteLayoutFailure(err);
    // False is the answer when columns were added, the reverse of what the name of a step may
    // suggest. A caller cannot tell "nothing to add" from a failure by it; layoutFailure tells the
    // two apart.
    return !err.ok();
}

bool ensanchaF29(const std::vector<Columna>& columnas, const QStringList& ceros)
{
    return ensancha(tablaMes(QStringLiteral("F29_")), columnas, ceros);
}

// Gives the zero list of the steps in which every new column starts at 0.
QStringList nombres(const std::vector<Columna>& columnas)
{
    QStringList out;
    for (const Columna& c : columnas)
        out << QString::fromLatin1(c.nombre);
    return out;
}

// Only the pointers are copied out of the list, which works because the callers pass string
// literals.
std::vector<Columna> dobles(std::initializer_list<const char*> lista)
{
    std::vector<Columna> out;
    for (const char* n : lista)
        out.push_back({n, "DOUBLE"});
    return out;
}

} // namespace

namespace vt::f29 {

// Replaces the whole base at once. One without a manager brings back the period's own database,
// and one without a positive month brings back the working month.
void useF29StepsDatabase(F29StepsDatabase b) { base() = std::move(b); }

void clearLayoutFailure()
{
    // The count of live objects is left alone: each of them will still take 1 off when it ends,
    // and a reset here would send the count below 0.
    fallaDiseno().error.clear();
    fallaDiseno().archivo.clear();
}

void noteLayoutFailure(const vt::db::Error& err, const QString& path)
{
    // The first failure stays until clearLayoutFailure, as later ones are often its consequence.
    // Answers such as "table exists" or "field exists" are not kept.
    if (!fallaDiseno().error.ok() || nadaQueHacer(err))
        return;
    fallaDiseno().error = err;
    // The leading :: is needed: inside this namespace a plain f29 names the namespace vt::f29 and
    // not the function above. Without a path the file is that of the steps' current database,
    // which must then be open.
    fallaDiseno().archivo = path.isEmpty() ? ::f29().path() : path;
}

vt::db::Error layoutFailure() { return fallaDiseno().error; }

QString layoutFailureFile() { return fallaDiseno().archivo; }

// A count and not a flag, so that these objects can be nested: when an inner one ends, the outer
// one still keeps the messages back.
LayoutFailuresToldByCaller::LayoutFailuresToldByCaller() { ++fallaDiseno().contadas; }

LayoutFailuresToldByCaller::~LayoutFailuresToldByCaller() { --fallaDiseno().contadas; }

bool layoutFailuresToldByCaller() { return fallaDiseno().contadas > 0; }

void showLayoutFailure(const QString& texto, const vt::db::Error& err)
{
    // The failure is kept in both cases; only the message depends on whether a caller has
    // undertaken to tell it.
    noteLayoutFailure(err);
    if (!layoutFailuresToldByCaller())
        showF29Failure(texto, err);
}

QString createdTableName(const QString& sqlCreate)
{
    // The name ends at the first character that is not a letter, digit or underscore, so "Create
    // Table IEPD(MES DOUBLE" gives "IEPD" without the bracket. Text that is not a CREATE TABLE
    // gives an empty name.
    static const QRegularExpression nombre(QStringLiteral("^\\s*create\\s+table\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return nombre.match(sqlCreate).captured(1);
}

} // namespace vt::f29

// --- transactional steps ---------------------------------------------------------------------

void CreaTablaIEPD(double& numErr, int& estado)
{
    // One table for the whole year, with the month in its MES column and not in its name. It is
    // created without BASEPOR and VARIABLEPOR, which dbcAgregaCamposIEPD adds, so that step has to
    // run after this one.
    estado = creaTabla(
        numErr,
        QStringLiteral(
            "Create Table IEPD(MES DOUBLE, Imp127 DOUBLE, Imp127_LT DOUBLE, AJPOS DOUBLE, AJPOS_LT DOUBLE, AJNEG "
            "DOUBLE, "
            "AJNEG_LT DOUBLE, IMP544 DOUBLE, IMP544_LT DOUBLE, IMP544A DOUBLE, IMP544A_LT DOUBLE, IMP127A DOUBLE, "
            "IMP127A_LT DOUBLE, BASE1 DOUBLE, VARIABLE1 DOUBLE, BASE2 DOUBLE, VARIABLE2 DOUBLE,BASE3 DOUBLE, VARIABLE3 "
            "DOUBLE,BASE4 DOUBLE, VARIABLE4 DOUBLE)"));
}

void CreaTablaIVAExport(double& numErr, int& estado)
{
    estado = creaTabla(numErr, QStringLiteral("Create Table IVAExport(DETALLE1 CHAR(35), AJUSTE1 DOUBLE,DETALLE2 "
                                              "CHAR(35), AJUSTE2 DOUBLE,DETALLE3 CHAR(35), "
                                              "AJUSTE3 DOUBLE,DETALLE4 CHAR(35), AJUSTE4 DOUBLE,MES INTEGER)"));
}

void AgregaCamposRetencionComdata(double& numErr, int& estado)
{
    estado = agregaColumnas(numErr, tablaMes(QStringLiteral("COMDATA_")),
                            dobles({"DOCRET_B", "MONRET_B", "IVARET_B", "IMPTOTRET_B", "IMPPARRET_B", "IMPNORET_B"}));
}

void dbcUpdateTblComData_NCFC(double& numErr, int& estado)
{
    // The first three columns are also those of AgregaCamposFcoComdata. Either step may run first:
    // this one then adds only the other six, while the other finds all of its own there and
    // answers 2 with FieldExists.
    estado = agregaColumnas(numErr, tablaMes(QStringLiteral("COMDATA_")),
                            dobles({"ndFCO_NORET", "ndFCO_RETPAR", "ndFCO_RETTOT", "ndNCFC_NORET", "ndNCFC_RETPAR",
                                    "ndNCFC_RETTOT", "ndNCFC_IMPTO", "ndNCFC_BASE", "ndNCFC_CANT"}));
}

void dbcUpdateTblComData_NDFC(double& numErr, int& estado)
{
    estado = agregaColumnas(
        numErr, tablaMes(QStringLiteral("COMDATA_")),
        dobles({"ndNDFC_NORET", "ndNDFC_RETPAR", "ndNDFC_RETTOT", "ndNDFC_IMPTO", "ndNDFC_BASE", "ndNDFC_CANT"}));
}

void AgregaCamposFcoComdata(double& numErr, int& estado)
{
    estado = agregaColumnas(numErr, tablaMes(QStringLiteral("COMDATA_")),
                            dobles({"ndFCO_RETTOT", "ndFCO_RETPAR", "ndFCO_NORET"}));
}

void CreaTablaDETc511Mes(double& numErr, int& estado)
{
    // An empty prefix makes tablaMes give just the two digits, so March gives DETc511_03.
    estado =
        creaTabla(numErr, QStringLiteral("Create Table DETc511_") + tablaMes(QString())
                              + QStringLiteral(" (COR AUTOINCREMENT, ROL TEXT(15), NOMBRE TEXT(40), FECHA TEXT(10), "
                                               "MONTO DOUBLE)"));
}

void CreaTablaTOLMARMes(double& numErr, int& estado)
{
    QStringList columnas;
    for (const char* c :
         {"L7C108COM",  "L12C109VTA",  "L12C109COM", "L13C28COM",  "L13C28VTA",   "L13C113COM",  "L13C113VTA",
          "L14C147COM", "L14C147VTA",  "L14C148COM", "L14C148VTA", "L15C27COM",   "L15C27VTA",   "L15C45COM",
          "L15C45VTA",  "L16C33COM",   "L16C33VTA",  "L16C32COM",  "L16C32VTA",   "L17C149COM",  "L17C149VTA",
          "L17C150COM", "L17C150VTA",  "L18C85COM",  "L18C85VTA",  "L18C146COM",  "L18C146VTA",  "L19C87COM",
          "L19C87VTA",  "L19C31COM",   "L19C31VTA",  "L7AJUSTEL8", "L7AJUSTEL9",  "L7AJUSTEL12", "L8AJUSTEL7",
          "L8AJUSTEL9", "L8AJUSTEL12", "L9AJUSTEL7", "L9AJUSTEL8", "L9AJUSTEL12", "L25COM",      "L25VTA",
          "L25C42COM",  "L25C42VTA"})
        columnas << QString::fromLatin1(c) + QStringLiteral(" DOUBLE");
    // These are the 44 line columns alone, while monthWorkTables describes the table with 20 more
    // after them. As creaTabla leaves an existing table untouched, whichever creates it first
    // decides its columns.
    estado = creaTabla(numErr, QStringLiteral("Create Table ") + tablaMes(QStringLiteral("TOLMAR_"))
                                   + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

void CreaTablaAjustesMes(double& numErr, int& estado)
{
    // oTotAfe is part of the table from the start here; dbcAgregaOtrosTotalAfectos_old adds it to
    // tables that were made without it, and finds nothing to do on one made by this step.
    estado =
        creaTabla(numErr, QStringLiteral("Create Table ") + tablaMes(QStringLiteral("AJUSTES_"))
                              + QStringLiteral(" (TIDU108 DOUBLE, TIDU02_8 DOUBLE, TIDU04_8 DOUBLE, TIDU12_8 DOUBLE, "
                                               "TIDU13_8 DOUBLE, TIDU14_8 DOUBLE, TIDU15_8 DOUBLE, TIDU16_8 DOUBLE, "
                                               "TIDU17_8 DOUBLE, BOLMON_8 DOUBLE, FACMON_8 DOUBLE, oTotAfe DOUBLE)"));
}

void dbcAgregaOtrosTotalAfectos_old(double& numErr, int& estado)
{
    estado = agregaColumnas(numErr, tablaMes(QStringLiteral("AJUSTES_")), dobles({"oTotAfe"}));
}

void CreaTablaSinPPMMes(double& numErr, int& estado)
{
    estado =
        creaTabla(numErr, QStringLiteral("Create Table ") + tablaMes(QStringLiteral("SINPPM_"))
                              + QStringLiteral(" (TIDU02_7 DOUBLE, TIDU04_7 DOUBLE, TIDU12_7 DOUBLE, TIDU13_7 DOUBLE, "
                                               "TIDU14_7 DOUBLE, TIDU15_7 DOUBLE, TIDU16_7 DOUBLE, TIDU17_7 DOUBLE, "
                                               "BOLMON_7 DOUBLE, FACMON_7 DOUBLE)"));
}

void AgregaCamposTiduForm29(double& numErr, int& estado)
{
    // FORM29_mm belongs to the older generation of yearly databases. Where the engine answers that
    // the table does not exist, the failure is not kept for the opening.
    estado = agregaColumnas(numErr, tablaMes(QStringLiteral("FORM29_")),
                            dobles({"TIDU02_6", "TIDU04_6", "TIDU12_6", "TIDU13_6", "TIDU14_6", "TIDU15_6", "TIDU16_6",
                                    "TIDU17_6", "FACMON_6", "BOLMON_6"}));
}

void AgregaCamposDetTotF29(double& numErr, int& estado)
{
    estado =
        agregaColumnas(numErr, tablaMes(QStringLiteral("F29_")), {{"DetTotc68", "FLOAT"}, {"DetTotc122", "FLOAT"}});
}

void dbcAlteraCampoDeta09_old(double& numErr, int& estado)
{
    // Must come before Parche_EmbExtra_Old, whose statement names EmbExtra and fails while the
    // column is missing.
    estado = agregaColumnas(numErr, tablaMes(QStringLiteral("DETA9_")), {{"EmbExtra", "CHAR(20)"}});
}

// Works on the open month record in gRsF29 and not through the steps' base, so it must run once
// that recordset is open.
void DeleteRetenciones_old()
{
    struct Linea {
        const char* campos[2]; // the second may be null
        const char* texto;
    };
    static const Linea lineas[] = {
        {{"TIDU54", "TIDU55"},
         "Se ha detectado que la línea 29 tiene valores distintos de CERO. Actualmente estos valores debe ser "
         "ingresados "
         "en el formulario 50 (línea 50)."},
        {{"TIDU68", "TIDU70"},
         "Se ha detectado que la línea 37 tiene valores distintos de CERO. Actualmente estos valores debe ser "
         "ingresados "
         "en el formulario 50 (líneas 1 a 5 según corresponda)."},
        {{"TIDU72", "TIDU73"},
         "Se ha detectado que la línea 38 tiene valores distintos de CERO. Actualmente estos valores debe ser "
         "ingresados "
         "en el formulario 50 (líneas 6 a 34 según corresponda)."},
        {{"TIDU74", nullptr},
         "Se ha detectado que la línea 39 tiene valores distintos de CERO. Actualmente estos valores debe ser "
         "ingresados "
         "en el formulario 50 (línea 46)."},
        {{"TIDU89", "TIDU90"},
         "Se ha detectado que la línea 51 tiene valores distintos de CERO. Actualmente estos valores debe ser "
         "ingresados "
         "en el formulario 50 (línea 51)."},
    };
    // With no record, or with one that cannot be edited, it ends before any message, so the user
    // is not told of a reset that does not happen.
    if (!gRsF29.moveFirst() || !gRsF29.edit())
        return;
    for (const Linea& l : lineas) {
        bool conValor = false;
        for (const char* c : l.campos)
            if (c && gRsF29.value(QString::fromLatin1(c)).toDouble() != 0)
                conValor = true;
        // One message per form line, even when both of its fields hold a value. A Null reads as 0
        // and gives none.
        if (conValor) {
            vt::msg::beep();
            vt::msg::MsgBox(QString::fromUtf8(l.texto) + QLatin1Char('\n')
                            + QStringLiteral("Los valores actuales serán inicializados en CERO."));
        }
        // The fields are set to 0 whether or not there was a message, so a Null becomes 0 as well.
        for (const char* c : l.campos)
            if (c)
                gRsF29.setValue(QString::fromLatin1(c), 0.0);
    }
    // All the lines are written by this single update; until then the zeros are only in the edit
    // buffer.
    gRsF29.update();
}

void Parche_EmbExtra_Old()
{
    const QString tabla = tablaMes(QStringLiteral("DETA9_"));
    vt::db::Error err;
    // Only rows with a Null EmbExtra and a non-blank Emb are filled, so a value already in
    // EmbExtra stays and a second run leaves the filled rows alone.
    f29().execute(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET EmbExtra = Emb WHERE EmbExtra IS NULL AND ")
                      + QStringLiteral("Emb IS NOT NULL AND Trim(Emb) <> ''"),
                  err);
}

// Here the status is the return value and not an out parameter: 3 when columns were added, 2 when
// they were all there or the statement was rolled back, -1 when the transaction itself failed.
int dbcAgregaComprasSuper(double& numErr)
{
    return agregaColumnas(numErr, tablaMes(QStringLiteral("COMDATA_")),
                          dobles({"C_CANT_SUPER", "C_BASE_SUPER", "C_IMP_SUPER"}));
}

int dbcAgregaComprasInmueble(double& numErr)
{
    return agregaColumnas(numErr, tablaMes(QStringLiteral("COMDATA_")),
                          dobles({"C_CANT_INMUEBLE", "C_BASE_INMUEBLE", "C_IMP_INMUEBLE"}));
}

// --- month record widening -------------------------------------------------------------------

bool dbcAgregaCamposTasaMin()
{
    // Like the other steps of this group, it can be run at each opening: once the columns exist it
    // writes nothing, so figures entered since are kept.
    const std::vector<Columna> c = {{"IngUsrMin", "INTEGER"}, {"TM_ING", "DOUBLE"}, {"TM_SUG", "DOUBLE"}};
    return ensanchaF29(c, nombres(c));
}

bool dbcAgregaCamposCod127()
{
    const auto c = dobles({"ndc127A", "AJPOSndc127", "AJNEGndc127", "ndc544A"});
    return ensanchaF29(c, nombres(c));
}

bool dbcAgregaCamposCod127_LT()
{
    const auto c = dobles({"ndc127A_LT", "AJPOSndc127_LT", "AJNEGndc127_LT", "ndc544A_LT", "ndc544_LT"});
    return ensanchaF29(c, nombres(c));
}

bool dbcAgregaCodigos700a711()
{
    const auto c = dobles({"ndc708", "ndc709", "ndc700", "ndc701", "ndc702", "ndc711", "ndDetTotc711", "ndc703",
                           "ndc710", "ndc704", "ndc705", "ndc705tr", "ndc706", "ndc707"});
    return ensanchaF29(c, nombres(c));
}

bool dbcAgregaCodigos712a720()
{
    const auto c = dobles({"ndc714", "ndc715", "ndc720", "ndc716", "ndc717", "ndc713", "ndc718", "ndc712"});
    return ensanchaF29(c, nombres(c));
}

bool dbcAgregaCodigos721a724()
{
    // ndc724_ANT is missing from the zero list on purpose of the second argument: it is added but
    // stays Null in the month's record, while the other four start at 0.
    return ensanchaF29(
        dobles({"ndc724_ANT", "ndc721", "ndc722", "ndc724", "ndc723"}),
        {QStringLiteral("ndc721"), QStringLiteral("ndc722"), QStringLiteral("ndc724"), QStringLiteral("ndc723")});
}

// Only A20351 starts at 0; A20326 stays Null until something writes it.
bool dbcAgregaCamposA20326() { return ensanchaF29(dobles({"A20326", "A20351"}), {QStringLiteral("A20351")}); }

// The empty zero list means that no UPDATE is run, and both columns stay Null.
bool dbcAgregaCodigos729y730() { return ensanchaF29(dobles({"ndc729", "ndc730"}), {}); }

bool dbcAgregaCodigos725a737()
{
    const auto c = dobles({"ndc737TR", "ndc731", "ndc732", "ndc733", "ndc734", "ndc735", "ndc736", "ndc725", "ndc737",
                           "ndc727", "ndc728"});
    return ensanchaF29(c, nombres(c));
}

bool dbcAgregaCodigos738a745()
{
    const auto c = dobles({"ndc738", "ndc739", "ndc740", "ndc741", "ndc742", "ndc743", "ndc744", "ndc745"});
    return ensanchaF29(c, nombres(c));
}

bool dbcAgregaCampoB750() { return ensanchaF29({{"b750", "byte"}}, {QStringLiteral("b750")}); }

bool dbcNulosACeroCamposF29()
{
    const QString tabla = tablaMes(QStringLiteral("F29_"));
    QStringList nulos, ceros;
    for (const char* c : {"AJPOSndc127", "AJNEGndc127", "ndc127A", "ndc544A", "IngUsrMin", "TM_ING", "TM_SUG",
                          "AJPOSndc127_LT", "AJNEGndc127_LT", "ndc127A_LT", "ndc544_LT", "ndc544A_LT"}) {
        const QString col = QString::fromLatin1(c);
        // Columns the month does not have yet are left out, as naming one of them would make the
        // whole statement fail.
        if (!f29().columnExists(tabla, col))
            continue;
        nulos << col + QStringLiteral(" IS NULL");
        // Nz keeps a figure that is there and replaces only a Null: with TM_ING Null and TM_SUG
        // 1.5, the row ends with 0 and 1.5.
        ceros << col + QStringLiteral(" = Nz(") + col + QStringLiteral(", 0)");
    }
    if (nulos.isEmpty())
        return false;
    // The month's row is read first: written once, when it still holds an empty field.
    const QString fila = QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) FROM ") + tabla + QStringLiteral(") AND (")
                         + nulos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // Run at every opening on figures a later work may leave Null: not a step of the layout, and its
    // write refused leaves them as they were (read as 0).
    vt::db::Error err;
    // No value back means that the first row has no Null among these columns, or that the table is
    // empty. The write is then skipped, so an ordinary opening takes no write lock for it.
    if (f29().scalar(QStringLiteral("SELECT 1 FROM ") + tabla + fila, err).isNull())
        return false;
    f29().execute(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + ceros.join(QStringLiteral(", ")) + fila,
                  err);
    return false;
}

// --- side tables -----------------------------------------------------------------------------

bool dbcAgregaCamposIEPD()
{
    const auto c = dobles({"BASEPOR", "VARIABLEPOR"});
    // The 0 goes into the first row of IEPD only, as ceroSql does for any table; the new columns
    // stay Null in the other rows.
    return ensancha(QStringLiteral("IEPD"), c, nombres(c));
}

bool dbcAgregaCamposPPM()
{
    const QString tabla = tablaMes(QStringLiteral("PPM_"));
    const std::vector<Columna> c = {{"CalcTasaPPM", "DOUBLE"}, {"INGUSR", "INTEGER"}, {"ppmAjuste", "DOUBLE"}};
    QStringList sentencias;
    for (const Columna& col : c)
        if (!f29().columnExists(tabla, QString::fromLatin1(col.nombre)))
            sentencias << QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN ")
                              + QString::fromLatin1(col.nombre) + QLatin1Char(' ') + QString::fromLatin1(col.tipo);
    // The last column comes with the 0 of the four, in the same transaction as the others: a step cut
    // short is done whole by the next opening.
    const bool ultima = !f29().columnExists(tabla, QStringLiteral("ppmIngreA"));
    // ppmIngreA marks the step as done. While it is missing, all four columns are set to 0 in the
    // first row, even one that was already there; this differs from ensancha, which spares
    // existing columns. If INGUSR exists with a 1 and ppmIngreA does not, INGUSR goes back to 0.
    if (ultima)
        sentencias << QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN ppmIngreA INTEGER")
                   << ceroSql(tabla, {QStringLiteral("CalcTasaPPM"), QStringLiteral("INGUSR"),
                                      QStringLiteral("ppmAjuste"), QStringLiteral("ppmIngreA")});
    double numErr = 0;
    // The PPM routine runs only after ppmIngreA has been added and committed, which is status 3.
    // Nothing to add, a failure, or only the first three columns added all answer true without
    // running it, and later openings find the column and do not run it again.
    if (sentencias.isEmpty() || enTransaccion(numErr, sentencias) != 3 || !ultima)
        return true;
    // Here the answer depends on the routine: false when it gives 0, true otherwise.
    return modTablaPPM() != 0;
}

bool dbcAgregaDelGiroVtaData()
{
    // Widens the sales work table of the month, VTADATA_mm, so that table has to be created before
    // this step for the column to be added.
    return ensancha(tablaMes(QStringLiteral("VTADATA_")), {{"DELGIRO", "BYTE"}}, {QStringLiteral("DELGIRO")});
}
