// The transfer of the income year's wages and fee withholdings of the open taxpayer into the certificates
// product's database.

#include "exchange/transfers/CertificatesTransfer.h"

#include "admin/Contribuyente.h"
#include "admin/Producto.h"
#include "admin/SessionStart.h"
#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "common/Rut.h"
#include "exchange/transfers/CertificatesDb.h"
#include "exchange/transfers/internal/CertificateRows.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/CertificatesState.h"
#include "session/UserSession.h"

#include <QFile>

namespace {

// The libro argument passed through this code takes one of these two values. HayDatosTraspaso
// answers False for any other, while traspasaLibro handles whatever is not kLibroSueldos as fees,
// so a third book needs a branch in both.
constexpr int16_t kLibroSueldos = 4;
constexpr int16_t kLibroHonorarios = 5;

QString aliasTraspaso() { return QString::fromLatin1(vt::exchange::kAliasLibrosTraspaso); }

// Looks the database up by alias on each call. The pointer is null while the alias is closed, and
// one taken earlier must not be used after CierraLibrosTraspaso.
vt::db::Database* librosTraspaso() { return vt::books::booksAliasManager().database(aliasTraspaso()); }

// The withholding types transferred: participations only for the classes that have them.
QString filtroTipos()
{
    // Depends on gClaseConParticipaciones, which hayRetenciones sets, so the count has to run
    // before the transfer. The count, the numbering and the row query share this filter and
    // therefore select the same types.
    return gClaseConParticipaciones ? QStringLiteral("R.nbTipo IN (1, 2, 4)") : QStringLiteral("R.nbTipo = 1");
}

// Zero can mean no rows or a failure, and only err tells them apart. A closed books alias is
// reported as NotOpen instead of dereferencing a null pointer.
int64_t cuenta(const QString& sql, vt::db::Error& err)
{
    vt::db::Database* db = librosTraspaso();
    if (!db) {
        err.number = vt::db::jet::NotOpen;
        err.text = QStringLiteral("Objeto no establecido");
        return 0;
    }
    return db->scalar(sql, err).toLongLong();
}

// Wages are counted with their person: rows no person names would empty the certificates'
// wages and write nothing.
bool hayRemuneraciones(vt::db::Error& err)
{
    return cuenta(QStringLiteral("SELECT COUNT(*) AS NumReg FROM Remuneraciones R INNER JOIN mPersonas P ON "
                                 "P.sRut = R.sRut WHERE R.sRut <> 'TTTTTTTTT'"),
                  err)
           > 0;
}

// Besides counting, this loads the taxpayer's record and derives from its class the flag that
// filtroTipos reads. The flag must be set before the SQL text is built.
bool hayRetenciones(vt::db::Error& err)
{
    CargaFichaContribuyente();
    const QString clase = ClaseTipoContribuyente(gFichaContribuyente.TipoContrib);
    gClaseConParticipaciones = clase == QLatin1String("A") || clase == QLatin1String("C");
    return cuenta(QStringLiteral("SELECT COUNT(*) AS NumReg FROM Retenciones R WHERE R.sRut <> 'TTTTTTTTT' AND ")
                      + filtroTipos(),
                  err)
           > 0;
}

// The client row, the certificate number and the data rows all get their RUT through here, so the
// same person carries the same key in each of them.
QString rutCertificado(const QVariant& rut) { return FormatoRut(rut.toString().trimmed(), 0); }

// Trims first and cuts afterwards, so leading blanks do not use up the six characters: " ABC1234 "
// gives "ABC123". Null gives an empty text.
QString datoUsuario(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed().left(6); }

// For columns where a Null simply counts as nothing; those that must have a value go through
// requerido.
double nz(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

// A summed column the rows must hold: a Null is the error it would have raised.
double requerido(const vt::db::Recordset& rs, const char* columna, vt::db::Error& err)
{
    // An earlier error is kept, not overwritten. A Null still returns 0, so the caller must test
    // err before it uses the row.
    const QVariant v = rs.value(QString::fromLatin1(columna));
    if (v.isNull() && err.ok()) {
        err.number = 94;
        err.text = QStringLiteral("Uso no válido de Null");
    }
    return v.toDouble();
}

// One client row and certificate number per person, in RUT order. A column outside the group
// takes the value of a row of the group, as the first would.
void numeraPersonas(vt::db::Database& libros, const QString& sql, int16_t tipo, vt::db::Error& err)
{
    // The statement must name its columns cRut and cNombre and sort by RUT itself, as the numbers
    // follow the order in which rows arrive.
    auto rs = libros.openRecordset(sql, err);
    int32_t numero = 0;
    for (; err.ok() && !rs.eof(); rs.moveNext()) {
        const QString rut = rutCertificado(rs.value(QStringLiteral("cRut")));
        // Numbering starts at 1 for each call, so three persons get 1, 2 and 3. The number is thus
        // never negative, the one case NumeraCertificado refuses, and its answer need not be
        // tested.
        ++numero;
        GrabaCliente(*gDbCert, rut, rs.value(QStringLiteral("cNombre")).toString().trimmed(), QStringLiteral(" "), err);
        if (err.ok())
            NumeraCertificado(*gDbCert, rut, numero, tipo, err);
    }
}

void traspasaSueldos(vt::db::Database& libros, vt::db::Error& err)
{
    // The kind's old rows go first, so running the transfer again replaces the earlier data
    // instead of adding to it. This relies on the transaction opened by traspasaLibro: a later
    // failure also undoes the deletion.
    BorraDatosCertificado(*gDbCert, 0, err);
    if (err.ok())
        MarcaTraspaso(*gDbCert, 1, err);
    if (!err.ok())
        return;
    // A shared FROM and WHERE clause, not an SQL UNION; the underscore is there because union is a
    // C++ keyword. Using it in both statements keeps numbered persons and written rows the same.
    // The trailing blank separates it from GROUP BY.
    const QString union_ = QStringLiteral(" FROM Remuneraciones R INNER JOIN mPersonas P ON P.sRut = R.sRut WHERE "
                                          "R.sRut <> 'TTTTTTTTT' ");
    numeraPersonas(libros,
                   QStringLiteral("SELECT R.sRut AS cRut, P.sNombre AS cNombre") + union_
                       + QStringLiteral("GROUP BY R.sRut ORDER BY R.sRut"),
                   0, err);
    if (!err.ok())
        return;
    // Gives one row per person and month, adding up repeated entries: two March rows with taxable
    // pay of 100 and 200 become a single row with Bruto 300.
    auto rs = libros.openRecordset(
        QStringLiteral("SELECT R.nMesWrk AS nMes, R.sRut AS cRut, P.sNombre AS cNombre, "
                       "R.sCodDatoUsuario AS DatoUsuario, Sum(R.ndTotalHaberTrib) AS ndBruto, "
                       "Sum(R.ndTotalHaberNoTrib) AS ndBrutoExen, Sum(R.ndImponiblePrev) AS ndImponible, "
                       "Sum(R.ndCotizSalud) AS ndCotizSal, Sum(R.ndCotizPension) AS ndCotizPrev, "
                       "Sum(R.ndDepositoAPV) AS ndDepoVol, Sum(R.ndCotizacVol) AS ndCotiVol, "
                       "Sum(R.ndSeguroDesPer) AS ndSeguro, Sum(R.ndImptoUnico) AS ndImpto, "
                       "Sum(R.ndMayRetSolicitada) AS ndImpAdic, Sum(R.ndImptoUnico) AS ndRenta_Acc, "
                       "Sum(R.ndGratificacionZF) AS ndZona")
            + union_ + QStringLiteral("GROUP BY R.sRut, R.nMesWrk ORDER BY R.sRut, R.nMesWrk"),
        err);
    for (; err.ok() && !rs.eof(); rs.moveNext()) {
        RegSueldoCertT s;
        s.RUT = rutCertificado(rs.value(QStringLiteral("cRut")));
        s.MES = static_cast<uint8_t>(rs.value(QStringLiteral("nMes")).toInt());
        s.Bruto = requerido(rs, "ndBruto", err);
        s.Imponible = requerido(rs, "ndImponible", err);
        s.CotizSal = requerido(rs, "ndCotizSal", err);
        s.Impto = requerido(rs, "ndImpto", err);
        s.ImpAdic = requerido(rs, "ndImpAdic", err);
        s.Renta_Acc = requerido(rs, "ndRenta_Acc", err);
        s.Zona = requerido(rs, "ndZona", err);
        s.ExNoGrav = nz(rs.value(QStringLiteral("ndBrutoExen")));
        // Only the pension contribution is required; the other three parts may be Null. With 100,
        // 20, Null and 5 the result is 125.
        s.CotizPrev = requerido(rs, "ndCotizPrev", err) + nz(rs.value(QStringLiteral("ndDepoVol")))
                      + nz(rs.value(QStringLiteral("ndCotiVol"))) + nz(rs.value(QStringLiteral("ndSeguro")));
        s.DATO_USUARIO = datoUsuario(rs.value(QStringLiteral("DatoUsuario")));
        // One test covers all the requerido calls above, so a row with a missing amount never
        // reaches the shared record.
        if (!err.ok())
            return;
        // GrabaSueldoCert receives only err, so the row travels in this global, which must be
        // filled just before the call.
        RegSueldoCert = s;
        GrabaSueldoCert(err);
    }
}

// The zone allowance must be switched on in the certificates product to appear there.
void recuerdaAsignacionZona(vt::db::Database& libros, vt::db::Error& err)
{
    // A sum over no rows is Null, which converts to 0 and shows no message.
    const double zona =
        libros
            .scalar(QStringLiteral("SELECT Sum(R.ndGratificacionZF) FROM Remuneraciones R INNER JOIN mPersonas P ON "
                                   "P.sRut = R.sRut WHERE R.sRut <> 'TTTTTTTTT'"),
                    err)
            .toDouble();
    if (err.ok() && zona > 0)
        vt::msg::MsgBox(QStringLiteral("Recuerde que debe habilitar la utilización de la Asignación de Zona D.L.889/75 "
                                       "en BV-Certificados, opción Certificado de Sueldos."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information);
}

// Participations: a tax of ten per cent of the gross is type 2; above it, type 3. Any other
// than exactly ten per cent asks the user to check the rate.
uint8_t recodificaParticipacion(double bruto, double impuesto, bool& recordar)
{
    // The tax is compared with a rounded tenth. For a gross of 1000, a tax of 100 gives type 2
    // without a reminder, 80 gives type 2 with one, and 150 gives type 3 with one.
    const double x = Redondear(bruto * 0.1, 0);
    if (x != impuesto)
        recordar = true;
    return x >= impuesto ? 2 : 3;
}

void traspasaHonorarios(vt::db::Database& libros, vt::db::Error& err, bool& recordar)
{
    BorraDatosCertificado(*gDbCert, 1, err);
    if (!err.ok())
        return;
    numeraPersonas(libros,
                   QStringLiteral("SELECT R.sRut AS cRut, P.sNombre AS cNombre FROM Retenciones R "
                                  "INNER JOIN mPersonas P ON P.sRut = R.sRut WHERE R.sRut <> 'TTTTTTTTT' AND ")
                       + filtroTipos() + QStringLiteral(" GROUP BY R.sRut ORDER BY R.sRut"),
                   1, err);
    if (!err.ok())
        return;
    // Unlike wages, withholdings are not added up: each source row becomes its own certificate
    // row, so several may share a person and month.
    auto rs = libros.openRecordset(QStringLiteral("SELECT R.nMesWrk AS nMes, R.sRut AS cRut, R.nbTipo AS nTipo, "
                                                  "R.ndBruto, R.ndImpto, R.sCodDatoUsuario AS DatoUsuario FROM "
                                                  "Retenciones R WHERE R.sRut <> 'TTTTTTTTT' AND ")
                                       + filtroTipos() + QStringLiteral(" ORDER BY R.sRut, R.nMesWrk, R.nbTipo"),
                                   err);
    for (; err.ok() && !rs.eof(); rs.moveNext()) {
        RegHonorarioCertT h;
        h.RUT = rutCertificado(rs.value(QStringLiteral("cRut")));
        h.MES = static_cast<uint8_t>(rs.value(QStringLiteral("nMes")).toInt());
        h.TIPO = static_cast<uint8_t>(rs.value(QStringLiteral("nTipo")).toInt());
        h.Bruto = requerido(rs, "ndBruto", err);
        h.Impto = requerido(rs, "ndImpto", err);
        h.DATO_USUARIO = datoUsuario(rs.value(QStringLiteral("DatoUsuario")));
        if (!err.ok())
            return;
        // Type 1 passes unchanged; the others are recoded from their amounts, whatever type the
        // books gave them.
        if (h.TIPO != 1)
            h.TIPO = recodificaParticipacion(h.Bruto, h.Impto, recordar);
        RegHonorarioCert = h;
        GrabaHonorarioCert(err);
    }
}

// One book into the certificates database as a whole: its deletions, numbers and rows commit
// together or not at all. False with err filled on a failure.
bool traspasaLibro(int16_t libro, vt::db::Error& err)
{
    if (!AbreLibrosTraspaso())
        return true;
    vt::db::Database& libros = *librosTraspaso();
    // Gathered over all rows, so the user sees at most one reminder however many rows differ.
    bool recordar = false;
    {
        // The inner block ends the transaction before any message box appears, so none waits for
        // the user with it still open. Without the commit below, nothing of this book remains.
        vt::db::Transaction tx(*vt::session::certificates.gGestorCert, err);
        if (err.ok()) {
            if (libro == kLibroSueldos)
                traspasaSueldos(libros, err);
            else
                traspasaHonorarios(libros, err, recordar);
        }
        if (err.ok())
            tx.commit(err);
    }
    // Queries the books again, so it has to come before CierraLibrosTraspaso.
    if (err.ok() && libro == kLibroSueldos)
        recuerdaAsignacionZona(libros, err);
    if (err.ok() && recordar)
        vt::msg::MsgBox(QStringLiteral("Verifique en BV-Certificados si el(los) monto(s) por concepto de "
                                       "'Participaciones' corresponde(n) a la(s) respectiva(s) tasa(s) de retención. "
                                       "En caso de inconsistencia, modifique directamente en BV-Certificados."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information);
    CierraLibrosTraspaso();
    return err.ok();
}

} // namespace

bool ContribTomadoEnCertificados()
{
    const int32_t producto = ListProducto().ProductoPorCodigo(4, 2021);
    // With no product in session the answer is False after a beep, and False lets
    // ExportaACertificados go on.
    if (gIdProducto == 0) {
        vt::msg::beep();
        return false;
    }
    if (producto == 0)
        return false;
    int32_t quien = 0;
    return Contribuyente().TomadoXUsrProd(producto, vt::admin::ReservedUserId, gIdContribuyente, quien);
}

bool AbreLibrosTraspaso()
{
    // Closing first makes repeated calls valid and drops whatever file the alias held. After a
    // False the alias is closed.
    CierraLibrosTraspaso();
    // The books database of that year is written "Nol" + year + ".mdb": found in any letter case.
    const QString ruta =
        vt::fs::findFile(vt::session::taxpayerFolder() + QStringLiteral("NOL")
                         + QString::number(vt::exchange::kAnioRentaCertificados) + QStringLiteral(".mdb"));
    vt::db::Error err;
    if (ruta.isEmpty() || !vt::books::booksAliasManager().openAlias(ruta, aliasTraspaso(), err, true)) {
        CierraLibrosTraspaso();
        return false;
    }
    return true;
}

void CierraLibrosTraspaso()
{
    auto& gestor = vt::books::booksAliasManager();
    vt::db::Error ignorado;
    // Does nothing when the alias is already closed, so any exit path may call it.
    if (gestor.isOpen(aliasTraspaso()))
        gestor.closeAlias(aliasTraspaso(), ignorado);
}

bool HayDatosTraspaso(int16_t origen, int16_t libro)
{
    // On success the books stay open after the count; the next opening or the caller's
    // CierraLibrosTraspaso closes them.
    if (origen != 2 || !AbreLibrosTraspaso())
        return false;
    vt::db::Error err;
    bool hay = false;
    if (libro == kLibroSueldos)
        hay = hayRemuneraciones(err);
    else if (libro == kLibroHonorarios)
        hay = hayRetenciones(err);
    return hay && err.ok();
}

void TraspasaACertificados(QString& texto)
{
    static const QString kError =
        QStringLiteral("Ha ocurrido algún error y no pudo hacerse el traspaso correctamente. Intentelo nuevamente.");
    vt::msg::BusyCursor espera;
    // An opening that failed has shown why; nothing is written.
    if (!AbreBaseCertificados()) {
        CierraLibrosTraspaso();
        texto = kError;
        return;
    }
    vt::db::Error err;
    bool traspasado = false;
    // Each book has its own transaction. Once one fails the rest are skipped, but a book already
    // committed stays: if fees fail after wages, the wages remain and the text reports an error.
    for (const int16_t libro : {kLibroSueldos, kLibroHonorarios}) {
        if (!err.ok() || !HayDatosTraspaso(2, libro))
            continue;
        if (traspasaLibro(libro, err))
            traspasado = true;
    }
    CierraBaseCertificados();
    CierraLibrosTraspaso();
    if (!err.ok())
        texto = kError;
    else if (traspasado)
        texto = QStringLiteral("El traspaso terminó exitosamente.\n");
    else
        texto = QStringLiteral("No existen datos para traspasar a BV-Certificados");
}

void ExportaACertificados()
{
    if (ContribTomadoEnCertificados())
        return;
    QString texto;
    // The text is returned and shown here, after both databases are closed and the busy cursor
    // object is gone.
    TraspasaACertificados(texto);
    vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::Information);
}
