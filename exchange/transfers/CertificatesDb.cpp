// The taxpayer's database of the certificates product (Kovr2016.mdb in the taxpayer's folder): its copy
// from the template, its opening on a manager of its own with the product's settings and the layout
// upgrade, and the row services the transfer to that product uses.

#include "exchange/transfers/CertificatesDb.h"

#include "exchange/transfers/internal/CertificateRows.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/CertificatesState.h"
#include "session/UserSession.h"

#include <QFile>

namespace {

using vt::exchange::kAliasCertificados;

// Links a certificate type to the table with its data and the table with its certificate numbers.
// borraNumeracion tells whether deleting the data empties the numbers too.
struct TipoCertificado {
    int16_t tipo;
    const char* datos;
    const char* numeracion;
    bool borraNumeracion;
};
// Type 12 has no entry and is treated like any unknown type. Several types share a numbering
// table: 1 and 2 use HonoPart_cert, 3 and 4 GasRet_cert, 5 and 6 Divide_Cert.
constexpr TipoCertificado kTipos[] = {
    {0, "Sueldo", "Sueldo_cert", true},
    {1, "Honorario", "HonoPart_cert", true},
    {2, "Participacion", "HonoPart_cert", true},
    {3, "Retiros", "GasRet_cert", true},
    {4, "Gastos", "GasRet_cert", true},
    {5, "Div_detalle", "Divide_Cert", true},
    {6, "art_57", "Divide_Cert", true},
    {7, "f1811_art73", "f1811_art73_Cert", true},
    {8, "f1811_art74n4", "f1811_art74n4_Cert", true},
    {9, "f1811_art74n6", "f1811_art74n6_Cert", true},
    {10, "f1824", "f1824_Cert", false},
    {11, "f1825", "f1825_Cert", false},
    {13, "f1821", "f1821_Cert", false},
    {14, "f1822", "f1822_Cert", true},
    {15, "Reinversion", "Reinversion_Cert", true},
};

// Gives null for a type that is not listed; callers turn that into an empty table name or into
// doing nothing.
const TipoCertificado* tipoCertificado(int16_t tipo)
{
    for (const TipoCertificado& t : kTipos)
        if (t.tipo == tipo)
            return &t;
    return nullptr;
}

// Statements of the upgrade whose failure (a column or table already there) changes nothing.
void ejecutaSinError(vt::db::Database& db, std::initializer_list<const char*> sentencias)
{
    for (const char* s : sentencias) {
        // A fresh error for each statement, so that one failure does not affect the next.
        vt::db::Error ignorado;
        db.execute(QString::fromLatin1(s), ignorado);
    }
}

constexpr const char* kCreaF1897 =
    "CREATE TABLE F1897 (RUT_PROPIETARIO TEXT (12), NOMBRE TEXT (30), ROL TEXT (10), CODCOM INTEGER, "
    "COMUNA TEXT (25), DERECHO TEXT (1), NUMERO TEXT (6), MES INTEGER, AGNO TEXT (4), PORCIENTO DOUBLE, "
    "ID COUNTER)";
// Besides holding numbers, this table marks that the changes to F1822 were made: the upgrade
// attempts them only while it is missing.
constexpr const char* kCreaF1822Cert = "CREATE TABLE F1822_CERT (RUT TEXT (27), NUMERO INTEGER, HISTORIA INTEGER)";
// Used when the table is missing. An existing F1850 gets NOMBRE, FECHARES, CODF50 and RENTA
// through separate ALTER statements, so a new column has to be added in both places.
constexpr const char* kCreaF1850 =
    "CREATE TABLE F1850 (NOMBRE TEXT (30), TAX_ID TEXT (15), nIdxPAIS INTEGER, PAIS TEXT (2), TIPO TEXT (2), "
    "CONCEPTO TEXT (3), NDBASE DOUBLE, NDIMPTO DOUBLE, NDLIQUIDO DOUBLE, FECHA TEXT (10), FECHARES TEXT (10), "
    "CODF50 DOUBLE, RENTA DOUBLE, ID COUNTER)";
// Applied only when the table does not exist. An existing F1865 gets no new columns from the
// upgrade, so a column added here reaches new tables alone; the same holds for F1860 and F1854
// below.
constexpr const char* kCreaF1865 =
    "CREATE TABLE F1865 (FECHAOP TEXT (10), NOMBRE TEXT (30), DOMICILIO TEXT (30), CIUDADEST TEXT (20), "
    "PAIS TEXT (2), TAX_ID TEXT (15), MONTOME DOUBLE, TIPOMONEDA TEXT (6), MONTOMC DOUBLE, TIPOMC TEXT (6), "
    "FECHA TEXT (10), CTACONTABLE TEXT (10), TIPDOC DOUBLE, NUMDOC DOUBLE, FECHADOC TEXT (10), "
    "FECHACON TEXT (10), TIPOSERV DOUBLE, ID COUNTER)";
constexpr const char* kCreaF1860 =
    "CREATE TABLE F1860 (cIDCredito TEXT (15), NOMBRE TEXT (30), cTax_ID TEXT (15), cPais TEXT (2), "
    "cTipoRel TEXT (2), nAnioF INTEGER, ndCapitalIng DOUBLE, ndCapitalPag DOUBLE, ndInteres DOUBLE, "
    "ndComision DOUBLE, ndSeguro DOUBLE, ndHonorario DOUBLE, ndOtros DOUBLE, ndCapIntGto DOUBLE, "
    "cCodMoneda TEXT (3), ndTipoCambio DOUBLE, ID COUNTER)";
constexpr const char* kCreaF1854 =
    "CREATE TABLE F1854 (NOMBRE TEXT (30), cTax_ID TEXT (15), cPais TEXT (2), cTipoRel_D TEXT (2), "
    "cTipoRel_P TEXT (2), cTipoServic TEXT (2), nTipoExen INTEGER, ndMontoBruto DOUBLE, cFechaAbono TEXT (10), "
    "ndCodArancel DOUBLE, cPre_Nombre TEXT (30), cPre_TaxID TEXT (15), cPre_Pais TEXT (2), cPre_TipoRel TEXT (2), "
    "ID COUNTER)";

// The trap of the opening: the message of the error's number, the database closed, False.
bool trampaApertura(const vt::db::Error& err)
{
    namespace jet = vt::db::jet;
    // The number just chooses the message. Every case then goes on to close the database, so no
    // failure leaves it half open.
    switch (err.number) {
    case 3000:
    case jet::FileInUse:
        MensajeErrorCert(QStringLiteral("El contribuyente está siendo utilizado por otro usuario"));
        break;
    case 3041: MensajeErrorCert(QStringLiteral("La Base de Datos es incompatible con el producto")); break;
    case jet::Corrupt:
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("La base de datos se encuentra corrupta por lo que usted no tendrá acceso a los "
                                       "datos hasta que sea reparada. ¿Desea reparar la base de datos inmediatamente?"),
                        vt::msg::Buttons::OkCancel, vt::msg::Icon::Exclamation);
        break;
    case 76:
        MensajeErrorCert(QStringLiteral("No se ha encontrado la ruta para el contribuyente actual.\n\nSalga de "
                                        "certificados y ejecute nuevamente el administrador, chequee que los datos "
                                        "para el contribuyente actual están correctos y ejecute nuevamente "
                                        "certificados."));
        break;
    default:
        vt::msg::MsgBox(QStringLiteral("Se ha producido un grave error. Reinicie su equipo y ejecute nuevamente la "
                                       "aplicación"));
    }
    // Drops the pointer and the path that AbreBaseCertificados had already set; its caller gets
    // the false of this function as the result of the opening.
    CierraBaseCertificados();
    return false;
}

// A setting read as a whole number; the empty text gives the default, any other text that is no
// number is the conversion error.
int32_t parametroEntero(const QString& nombre, int32_t defecto, vt::db::Error& err)
{
    if (!err.ok())
        return defecto;
    // A setting without a row also reads as empty text, and so takes the default.
    const QString v = LeeParametroCert(nombre, err).trimmed();
    if (!err.ok() || v.isEmpty())
        return defecto;
    bool ok = false;
    // The conversion expects a decimal point, whatever the system's settings: "2.5" is accepted
    // and rounds to 3, while "2,5" gives the type mismatch error.
    const double d = v.toDouble(&ok);
    if (!ok) {
        err.number = 13;
        err.text = QStringLiteral("No coinciden los tipos");
        return defecto;
    }
    return static_cast<int32_t>(std::lround(d));
}

void cargaParametros(vt::db::Error& err)
{
    // Values are gathered in a local copy. If one of the numeric settings fails, the shared
    // parameters keep what they had.
    ParametrosCertificadosT p;
    // The four reads share err: after the first failure the others return their default without
    // touching the database, so one check at the end is enough.
    p.CERTIFICADO = parametroEntero(QStringLiteral("CERTIFICADO"), 0, err);
    p.DATOS = parametroEntero(QStringLiteral("DATOS"), 1, err);
    p.ORDEN = parametroEntero(QStringLiteral("ORDEN"), 0, err);
    p.MES = parametroEntero(QStringLiteral("MES"), 0, err);
    if (!err.ok())
        return;
    p.RUT = LeeParametroCert(QStringLiteral("RUT"), err);
    QString formateado;
    // A stored RUT that does not pass the certificates rule is replaced by an empty one and the
    // opening goes on. The check may show its own message.
    if (err.ok() && ValidaRutCert(p.RUT, formateado) != true)
        p.RUT.clear();
    p.RENTA = LeeParametroCert(QStringLiteral("RENTA"), err);
    ParametrosCertificados = p;
}

// Adds or edits the named row of the parameters table.
void grabaParametro(vt::db::Database& db, const QString& nombre, const QString& valor, const QString* descripcion,
                    vt::db::Error& err)
{
    auto rs = db.openEditable(QStringLiteral("SELECT * FROM Parametros WHERE Nombre = ?"), {nombre}, err);
    if (!err.ok())
        return;
    // The chain stops at the first step that fails, so update runs only when every value was
    // accepted. A null descripcion skips its column and keeps the stored description.
    const bool ok =
        (rs.eof() ? rs.addNew() : rs.edit()) && rs.setValue(QStringLiteral("Nombre"), nombre)
        && rs.setValue(QStringLiteral("Valor"), valor)
        && (!descripcion
            || rs.setValue(QStringLiteral("Descripcion"),
                           descripcion->trimmed().size() > 50 ? descripcion->trimmed().left(50) : *descripcion))
        && rs.update();
    if (!ok)
        err = rs.lastError();
    rs.close();
}

} // namespace

void MensajeErrorCert(const QString& texto)
{
    vt::msg::beep();
    vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

// Copies the template from the NEW folder beside the program folder. carpeta must end in a
// separator, since the file name is joined to it directly.
bool CopiaBaseCertificados(const QString& carpeta)
{
    const QString plantilla =
        vt::fs::findFile(vt::folders::programFolder() + QStringLiteral("/../NEW/") + vt::exchange::kBaseCertificados);
    if (plantilla.isEmpty() || !QFile::exists(plantilla))
        return false;
    const QString destino = carpeta + QString::fromLatin1(vt::exchange::kBaseCertificados);
    return bool(vt::fs::copyFile(plantilla, destino, false));
}

// Opens the taxpayer's database and leaves it in gDbCert, with its path in gRutaBaseCert and its
// settings in ParametrosCertificados. A missing file is first copied from the template. On failure
// a message has been shown and both the pointer and the path are cleared.
bool AbreBaseCertificados()
{
    auto& estado = vt::session::certificates;
    const QString carpeta = vt::session::taxpayerFolder();
    gRutaBaseCert = carpeta + QString::fromLatin1(vt::exchange::kBaseCertificados);
    // Noted before the copy, because afterwards the file exists in both cases and a new database
    // could not be told from an old one.
    const bool existia = QFile::exists(gRutaBaseCert);
    if (!existia && !CopiaBaseCertificados(carpeta)) {
        vt::msg::MsgBox(QStringLiteral("No fué posible copiar la base de datos de Certificados al RUT actual.\n\n"
                                       "Reinstale nuevamente certificados e intente nuevamente utilizar el "
                                       "contribuyente actual"),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        gRutaBaseCert.clear();
        return false;
    }
    // The manager is created once and kept: CierraBaseCertificados closes the alias but leaves the
    // manager for the next opening.
    if (!estado.gGestorCert)
        estado.gGestorCert = std::make_unique<vt::db::AliasManager>();
    vt::db::Error err;
    // A failure here has a message of its own and does not go through trampaApertura, which deals
    // with the errors of the steps after the opening.
    if (!estado.gGestorCert->openAlias(gRutaBaseCert, QString::fromLatin1(kAliasCertificados), err, true)
        || err.number != 0) {
        vt::msg::MsgBox(QStringLiteral("No fue posible abrir la Base de Datos del Contribuyente de Certificados. Es "
                                       "posible que la este Contribuyente se encuentre abierto."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        gRutaBaseCert.clear();
        return false;
    }
    // Must be set before the settings are loaded, because LeeParametroCert reads through gDbCert.
    gDbCert = estado.gGestorCert->database(QString::fromLatin1(kAliasCertificados));
    // A newly copied database gets its RENTA setting before cargaParametros runs, so that the
    // first load already finds it.
    if (!existia)
        GrabaParametroCert(*gDbCert, QStringLiteral("RENTA"), QStringLiteral("No"),
                           QStringLiteral("Indica que NO ha declarado Rentas Accesorias"), err);
    if (err.ok())
        cargaParametros(err);
    // Runs at every opening, not just after a copy, so a database from an earlier release is
    // brought up to date the first time it is used.
    if (err.ok())
        ActualizaBaseCertificados(*gDbCert, err);
    if (!err.ok())
        return trampaApertura(err);
    // The stored month is read but not carried into the session: each opening starts with month 0.
    ParametrosCertificados.MES = 0;
    return true;
}

// Can be called with nothing open. A failure to close is ignored, and the shared pointer and path
// are cleared regardless, so that later calls find no open database.
void CierraBaseCertificados()
{
    auto& estado = vt::session::certificates;
    if (estado.gGestorCert) {
        vt::db::Error ignorado;
        estado.gGestorCert->closeAlias(QString::fromLatin1(kAliasCertificados), ignorado);
    }
    gDbCert = nullptr;
    gRutaBaseCert.clear();
}

// Brings the database to version 3. The changes to tables run at every call, whatever the stored
// version, and count on repeated ones failing harmlessly; the version governs just the steps after
// them. The structural failures are ignored, whereas an unreadable version is reported in err.
void ActualizaBaseCertificados(vt::db::Database& db, vt::db::Error& err)
{
    if (!ExisteTablaF1897(db))
        ejecutaSinError(db, {kCreaF1897});
    // The absence of F1822_CERT stands for an F1822 of the earlier layout, so the new columns and
    // the removal of its primary key go together with the creation.
    if (!ExisteTablaF1822Cert(db))
        ejecutaSinError(
            db, {kCreaF1822Cert, "ALTER TABLE F1822 ADD COLUMN DESTINO_R TEXT (1)",
                 "ALTER TABLE F1822 ADD COLUMN FECHA_A TEXT (10)", "ALTER TABLE F1822 ADD COLUMN RUTY TEXT (12)",
                 "ALTER TABLE F1822 ADD COLUMN NOMBREY TEXT (60)", "ALTER TABLE F1822 DROP CONSTRAINT PRIMARYKEY"});
    if (ExisteTabla(db, QStringLiteral("F1850"))) {
        ejecutaSinError(
            db, {"ALTER TABLE F1850 ADD COLUMN NOMBRE TEXT (30)", "ALTER TABLE F1850 ADD COLUMN FECHARES TEXT (10)",
                 "ALTER TABLE F1850 ADD COLUMN CODF50 DOUBLE", "ALTER TABLE F1850 ADD COLUMN RENTA DOUBLE"});
        PermiteLargoCero(db, QStringLiteral("F1850"), QStringLiteral("TAX_ID"));
        PermiteLargoCero(db, QStringLiteral("F1850"), QStringLiteral("FECHARES"));
    } else
        ejecutaSinError(db, {kCreaF1850});
    // No test comes first: on a database already upgraded these statements fail, the columns being
    // there and the constraints gone, and the failures are discarded.
    ejecutaSinError(
        db, {"ALTER TABLE F1821 DROP CONSTRAINT PRIMARYKEY", "ALTER TABLE F1821 ADD COLUMN MODALIDAD TEXT (1)",
             "ALTER TABLE F1821 ADD COLUMN CONCEPTO TEXT (1)", "ALTER TABLE F1821 ADD COLUMN DIA INTEGER",
             "ALTER TABLE F1886 ADD COLUMN DIARET INTEGER", "ALTER TABLE RETIROS DROP CONSTRAINT PRIMARYKEY",
             "ALTER TABLE RETIROS ADD COLUMN DIARET INTEGER", "ALTER TABLE REINVERSION DROP CONSTRAINT PRIMARYKEY",
             "ALTER TABLE REINVERSION ADD COLUMN DIARET INTEGER"});
    // These include columns GrabaSueldoCert writes, and ndCotizTot, which the version step below
    // fills from COTIZ. They must exist before either happens.
    if (ExisteTabla(db, QStringLiteral("SUELDO")))
        ejecutaSinError(
            db,
            {"ALTER TABLE SUELDO ADD COLUMN ndCotizTot DOUBLE", "ALTER TABLE SUELDO ADD COLUMN ndCotizPrev DOUBLE",
             "ALTER TABLE SUELDO ADD COLUMN cRutPrev TEXT(12)", "ALTER TABLE SUELDO ADD COLUMN ndCotizSalud DOUBLE",
             "ALTER TABLE SUELDO ADD COLUMN cRutSalud TEXT(12)", "ALTER TABLE SUELDO ADD COLUMN cCapacitado TEXT(1)",
             "ALTER TABLE SUELDO ADD COLUMN cRelContractual TEXT(1)",
             "ALTER TABLE SUELDO ADD COLUMN ndExNoGrav DOUBLE"});
    if (!ExisteTabla(db, QStringLiteral("F1865")))
        ejecutaSinError(db, {kCreaF1865});
    PermiteLargoCero(db, QStringLiteral("F1865"), QStringLiteral("TAX_ID"));
    if (!ExisteTabla(db, QStringLiteral("F1860")))
        ejecutaSinError(db, {kCreaF1860});
    PermiteLargoCero(db, QStringLiteral("F1860"), QStringLiteral("cTax_ID"));
    if (!ExisteTabla(db, QStringLiteral("F1854")))
        ejecutaSinError(db, {kCreaF1854});
    PermiteLargoCero(db, QStringLiteral("F1854"), QStringLiteral("cTax_ID"));
    PermiteLargoCero(db, QStringLiteral("F1854"), QStringLiteral("cPre_TaxID"));

    // False asks for no default: a missing db_version reads as empty text, fails the conversion
    // below and ends in error 13.
    bool porDefecto = false;
    QString version = LeeParametroCertDb(db, QStringLiteral("db_version"), porDefecto, err);
    if (!err.ok() || version == QLatin1String("3"))
        return;
    // The steps chain: a version 1 database gains the F1817 column, counts as version 2 from then
    // on and goes through the next step in the same call.
    if (version == QLatin1String("1")) {
        ejecutaSinError(db, {"ALTER TABLE F1817 ADD COLUMN cTIPOFONDO TEXT (1)"});
        version = QStringLiteral("2");
    }
    bool ok = false;
    const double numero = version.trimmed().toDouble(&ok);
    if (!ok) {
        err.number = 13;
        err.text = QStringLiteral("No coinciden los tipos");
        return;
    }
    // Copies the total contributions to the new column once. After the version becomes 3 the early
    // return prevents a second pass, which would overwrite later values.
    if (numero == 2)
        ejecutaSinError(db, {"UPDATE SUELDO SET ndCotizTot = COTIZ"});
    // Written last. Its failure is not reported: the old version would stay stored, and the next
    // opening would repeat the steps.
    GrabaParametroCertDb(db, QStringLiteral("db_version"), QStringLiteral("3"), QString());
}

// porDefecto works both ways. Passed as true, it asks for "0" when the setting is missing or null,
// and it comes back true only if that default was used. A read error gives an empty text with err
// set.
QString LeeParametroCertDb(vt::db::Database& db, const QString& nombre, bool& porDefecto, vt::db::Error& err)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT valor FROM parametros WHERE nombre = ?"), {nombre}, err);
    if (err.ok() && v.isNull() && porDefecto)
        return QStringLiteral("0");
    porDefecto = false;
    return err.ok() ? v.toString() : QString();
}

// Reads from the open taxpayer database. A missing setting and a failed read both return empty
// text, so err is what tells them apart.
QString LeeParametroCert(const QString& nombre, vt::db::Error& err)
{
    if (!gDbCert) {
        err.number = vt::db::jet::NotOpen;
        err.text = QStringLiteral("Objeto no establecido");
        return QString();
    }
    const QVariant v = gDbCert->scalar(QStringLiteral("SELECT Valor FROM Parametros WHERE Nombre = ?"), {nombre}, err);
    return err.ok() ? v.toString() : QString();
}

// For callers to whom a failed write does not matter: the error is dropped. Use GrabaParametroCert
// when it has to be known.
void GrabaParametroCertDb(vt::db::Database& db, const QString& nombre, const QString& valor, const QString& descripcion)
{
    vt::db::Error ignorado;
    grabaParametro(db, nombre, valor, &descripcion, ignorado);
}

void GrabaParametroCert(vt::db::Database& db, const QString& nombre, const QString& valor, const QString& descripcion,
                        vt::db::Error& err)
{
    grabaParametro(db, nombre, valor, &descripcion, err);
}

// Passes no description, so an existing row keeps the one it has.
void MarcaTraspaso(vt::db::Database& db, int32_t valor, vt::db::Error& err)
{
    grabaParametro(db, QStringLiteral("traspaso"), QString::number(valor), nullptr, err);
}

// The comparison distinguishes capitals, so names must be written as the database lists them: a
// search for "Sueldo" does not find SUELDO. A failed listing counts as the table not being there
// if it returns no names.
bool ExisteTabla(vt::db::Database& db, const QString& tabla)
{
    vt::db::Error err;
    return db.tables(err).contains(tabla, Qt::CaseSensitive);
}

bool ExisteTablaF1897(vt::db::Database& db) { return ExisteTabla(db, QStringLiteral("F1897")); }
bool ExisteTablaF1822Cert(vt::db::Database& db) { return ExisteTabla(db, QStringLiteral("F1822_CERT")); }

void PermiteLargoCero(vt::db::Database&, const QString&, const QString&) {}

// Failures are ignored, so asking for an index that already exists does no harm.
void CreaIndice(vt::db::Database& db, const QString& indice, const QString& tabla, const QStringList& campos,
                int16_t cuantos, bool unico, bool primario)
{
    vt::db::Error ignorado;
    db.execute(vt::exchange::sentenciaIndice(indice, tabla, campos, cuantos, unico, primario), ignorado);
}

QString TablaDatosCert(int16_t tipo)
{
    const TipoCertificado* t = tipoCertificado(tipo);
    return t ? QString::fromLatin1(t->datos) : QString();
}

QString TablaNumeracionCert(int16_t tipo)
{
    const TipoCertificado* t = tipoCertificado(tipo);
    return t ? QString::fromLatin1(t->numeracion) : QString();
}

// An unknown type does nothing and leaves err as it was. The numbers are deleted only after the
// data went without error, and types 10, 11 and 13 keep theirs. Where types share a numbering
// table, deleting either one's data clears the numbers of both.
void BorraDatosCertificado(vt::db::Database& db, int16_t tipo, vt::db::Error& err)
{
    const TipoCertificado* t = tipoCertificado(tipo);
    if (!t)
        return;
    if (db.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t->datos), err) && t->borraNumeracion)
        db.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t->numeracion), err);
}

// Stores the certificate number of a RUT, adding its row if there is none. A negative number or an
// unknown type returns false with err untouched, so callers need the result as well as the error.
bool NumeraCertificado(vt::db::Database& db, const QString& rut, int32_t numero, int16_t tipo, vt::db::Error& err)
{
    if (numero < 0 || TablaNumeracionCert(tipo).isEmpty())
        return false;
    auto rs = db.openEditable(
        QStringLiteral("SELECT * FROM ") + TablaNumeracionCert(tipo) + QStringLiteral(" WHERE Rut = ?"), {rut}, err);
    if (!err.ok())
        return false;
    bool ok = true;
    if (rs.eof()) {
        ok = rs.addNew() && rs.setValue(QStringLiteral("Rut"), rut);
        // Types 3 and 4 share GasRet_cert, and a new row there also gets its Numerar mark; -1 is
        // the true value of a Jet yes/no column. An existing row keeps its mark.
        if (tipo == 3 || tipo == 4)
            ok = ok && rs.setValue(QStringLiteral("Numerar"), -1);
    } else
        ok = rs.edit();
    // Historia receives the same number as numero, so renumbering replaces both and the earlier
    // number is not kept in the row.
    ok = ok && rs.setValue(QStringLiteral("numero"), numero) && rs.setValue(QStringLiteral("Historia"), numero)
         && rs.update();
    if (!ok)
        err = rs.lastError();
    rs.close();
    return ok;
}

// Adds the client or updates the one with the same RUT. An update replaces the name, but a blank
// contribuyente leaves the stored one, so a caller without that datum does not erase it.
void GrabaCliente(vt::db::Database& db, const QString& rut, const QString& nombre, const QString& contribuyente,
                  vt::db::Error& err)
{
    auto rs = db.openEditable(QStringLiteral("SELECT * FROM Cliente WHERE Rut = ?"), {rut}, err);
    if (!err.ok())
        return;
    bool ok = true;
    if (rs.eof())
        ok = rs.addNew() && rs.setValue(QStringLiteral("Rut"), rut) && rs.setValue(QStringLiteral("Nombre"), nombre)
             && rs.setValue(QStringLiteral("Contribuyente"), contribuyente);
    else
        ok = rs.edit() && rs.setValue(QStringLiteral("Nombre"), nombre)
             && (contribuyente.trimmed().isEmpty() || rs.setValue(QStringLiteral("Contribuyente"), contribuyente));
    if (!(ok && rs.update()))
        err = rs.lastError();
    rs.close();
}

namespace vt::exchange {

// Fields are counted from 1 and element 0 of campos is skipped. With {"x", "RUT", "MES"} and
// cuantos 2 the list is (RUT, MES); a larger cuantos stops at the end of the list.
QString sentenciaIndice(const QString& indice, const QString& tabla, const QStringList& campos, int16_t cuantos,
                        bool unico, bool primario)
{
    QStringList lista;
    for (int i = 1; i <= cuantos && i < campos.size(); ++i)
        lista << campos.at(i);
    return (unico ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ")) + indice
           + QStringLiteral(" ON ") + tabla + QStringLiteral(" (") + lista.join(QStringLiteral(", ")) + QLatin1Char(')')
           + (primario ? QStringLiteral(" WITH PRIMARY") : QString());
}

// Creates a certificates database of the given version at path. If a step fails it returns false
// with the error, and the file may remain partly built.
bool creaBaseCertificados(const QString& path, const QString& version, vt::db::Error& err)
{
    if (!vt::db::Database::createFile(path, err))
        return false;
    vt::db::Database db;
    if (!db.open(path, err))
        return false;
    // For version 3 the tables are made as in version 1 and then taken through the upgrade, so the
    // current layout is defined in a single place.
    const bool actual = version == QLatin1String("3");
    // The layout of the releases before the upgrade; the current one is that layout upgraded.
    QStringList tablas{
        QStringLiteral("CREATE TABLE Parametros (Nombre TEXT(50), Valor TEXT(255), Descripcion TEXT(50))"),
        QStringLiteral("CREATE TABLE Cliente (Rut TEXT(12), Nombre TEXT(60), Contribuyente TEXT(60))"),
        QStringLiteral("CREATE TABLE SUELDO (RUT TEXT(12), MES BYTE, Bruto DOUBLE, Imponible DOUBLE, IMPTOSUG DOUBLE, "
                       "Cotiz DOUBLE, Impto DOUBLE, ImpAdic DOUBLE, Renta_Acc DOUBLE, Zona DOUBLE, "
                       "DATO_USUARIO TEXT(6))"),
        QStringLiteral("CREATE TABLE F1817 (RUT TEXT(12), MONTO DOUBLE")
            + (version == QLatin1String("2") ? QStringLiteral(", cTIPOFONDO TEXT (1))") : QStringLiteral(")")),
        QStringLiteral("CREATE TABLE F1886 (RUT TEXT(12), MONTO DOUBLE)"),
    };
    for (const char* t : {"Honorario", "Participacion", "Gastos", "Div_detalle", "art_57", "f1811_art73",
                          "f1811_art74n4", "f1811_art74n6", "f1824", "f1825"})
        tablas << QStringLiteral("CREATE TABLE ") + QString::fromLatin1(t)
                      + QStringLiteral(" (RUT TEXT(12), MES BYTE, TIPO BYTE, Bruto DOUBLE, Impto DOUBLE, "
                                       "DATO_USUARIO TEXT(6))");
    // The constraint carries the name PRIMARYKEY because the upgrade drops it by that name.
    for (const char* t : {"RETIROS", "REINVERSION", "F1821", "F1822"})
        tablas << QStringLiteral("CREATE TABLE ") + QString::fromLatin1(t)
                      + QStringLiteral(" (RUT TEXT(12), MES BYTE, MONTO DOUBLE, "
                                       "CONSTRAINT PRIMARYKEY PRIMARY KEY (RUT, MES))");
    // F1822_Cert is left out on purpose of this layout: if it existed, the upgrade would take
    // F1822 as already changed and skip its columns.
    for (const char* t :
         {"Sueldo_cert", "HonoPart_cert", "GasRet_cert", "Divide_Cert", "f1811_art73_Cert", "f1811_art74n4_Cert",
          "f1811_art74n6_Cert", "f1824_Cert", "f1825_Cert", "f1821_Cert", "Reinversion_Cert"})
        tablas << QStringLiteral("CREATE TABLE ") + QString::fromLatin1(t)
                      + QStringLiteral(" (Rut TEXT(27), numero LONG, Historia LONG, Numerar YESNO)");
    for (const QString& t : tablas)
        if (!db.execute(t, err))
            return false;
    // The stored version has to match the layout just made. For the current one it is 1, which
    // sends the upgrade through both version steps up to 3.
    if (!db.execute(QStringLiteral("INSERT INTO Parametros (Nombre, Valor, Descripcion) VALUES ('db_version', ?, "
                                   "'Version de la base de datos')"),
                    {actual ? QStringLiteral("1") : version}, err))
        return false;
    if (actual)
        ActualizaBaseCertificados(db, err);
    return err.ok();
}

} // namespace vt::exchange
