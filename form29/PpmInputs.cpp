// PPM inputs from earlier declarations: the monthly PPM amounts and rates of the commercial year from the
// taxpayer's earlier Form 29 databases, and the first-category base and contributions from the Form 22
// table of the tax year (or its archive).

#include "form29/PpmInputs.h"

#include "admin/EconomicParameters.h"
#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/YearFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dbf/Dbf.h"
#include "platform/fs/Files.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/zip/Zip.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QDir>

// Gathers the figures of an earlier commercial year into two month tables, one for the PPM and one
// for its minimum variant. Both public fetches run the same routine: it clears the table, derives
// the year from the working period, reads the monthly rows from that year's database and then adds
// the Form 22 figures. Those yearly figures are kept in month 1 only. A missing source leaves
// zeros, so a caller cannot tell it from real zero amounts by the table alone.
vt::MonthArray<DatoMesPPM> gDatosPPM{};
vt::MonthArray<DatoMesPPM> gDatosPPMMin{};

namespace {

enum class Tipo { Ppm, PpmMin };

// A column the table lacks counts as 0, just like a null, so tables with differing columns can be
// read by the same code.
double nz(const vt::db::Recordset& rs, const char* campo)
{
    const QString nombre = QString::fromLatin1(campo);
    if (!rs.hasField(nombre))
        return 0;
    const QVariant v = rs.value(nombre);
    return v.isNull() ? 0 : v.toDouble();
}

// An earlier year's database, opened read-only; none when the file is missing or unreadable. The
// year's Form 29 database is named as it is written; the older files as they came.
bool abreAnterior(const QString& prefijo, const QString& yy, vt::db::Database& db)
{
    const QString extension = prefijo == gPrefijoBDF29 ? QStringLiteral(".mdb") : QStringLiteral(".MDB");
    const QString ruta = vt::f29::existingYearFile(vt::session::taxpayerFolder() + prefijo + yy + extension);
    if (ruta.isEmpty())
        return false;
    vt::db::Error err;
    return db.open(ruta, err, vt::db::OpenOptions{true, 5000});
}

// Reads months desde..hasta of a month table into the table of the fetch.
void leeMeses(vt::db::Database& db, bool antigua, Tipo tipo, int desde, int hasta, const FactoresIPC& factores,
              vt::MonthArray<DatoMesPPM>& datos)
{
    // The working period, not the year being read, chooses the PPM formula below.
    const bool desde201601 = PeriodoActual() >= QLatin1String("201601");
    for (int m = desde; m <= hasta; ++m) {
        vt::db::Error err;
        auto rs =
            db.openRecordset((antigua ? QStringLiteral("SELECT * FROM FORM29_") : QStringLiteral("SELECT * FROM F29_"))
                                 + vt::f29::twoDigitMonth(m),
                             err);
        auto& d = datos[m];
        // Set before the row is checked, so a month whose table is missing or empty still carries
        // its factor beside zero amounts.
        d.FactorIPC = factores[m];
        if (!err.ok() || !TieneRegistroActual(&rs))
            continue;
        if (antigua) {
            d.MontoPPM = nz(rs, tipo == Tipo::Ppm ? "TIDU78" : "TIDU88");
            d.TasaMes = nz(rs, tipo == Tipo::Ppm ? "TIDU75" : "TASAL44");
        } else if (tipo == Tipo::PpmMin) {
            d.MontoPPM = nz(rs, "ndc123");
            d.TasaMes = nz(rs, "TASAMIN");
        } else {
            d.TasaMes = nz(rs, "ndc115");
            // With a rate of 2.5 in ndc115, 1000000 in ndc563 and 100 in ndc68 the amount is 25000
            // + 100 = 25100; for working periods before 201601 the stored ndc62 is used instead of
            // the product.
            d.MontoPPM = desde201601
                             ? vt::locale::roundHalfEven(nz(rs, "ndc115") * nz(rs, "ndc563") / 100 + nz(rs, "ndc68"))
                             : nz(rs, "ndc62") + nz(rs, "ndc68");
        }
        rs.close();
    }
}

QString carpetaForm22(const QString& ty)
{
    // Only the last two digits of the tax year enter the name, so "2020" gives FORM2220; the text
    // must have four digits.
    return vt::session::taxpayerFolder() + QStringLiteral("FORM22") + ty.mid(2, 2);
}

// Copies the Form 22 base and contributions into the given month entry, leaving it untouched when
// neither the table nor a usable archive is found.
void leeForm22(Tipo tipo, const QString& ty, DatoMesPPM& mes1)
{
    const QString carpeta = carpetaForm22(ty);
    QString tabla = vt::fs::findFile(carpeta + QStringLiteral("/Form22.dbf"));
    bool desdeArchivo = false;
    if (tabla.isEmpty()) {
        // The folder may be kept packed: unpack it for the read and pack it back afterwards.
        const QString archivo = vt::fs::findFile(carpeta + QStringLiteral(".TAR"));
        if (archivo.isEmpty() || !DescomprimeForm22(ty))
            return;
        tabla = vt::fs::findFile(carpeta + QStringLiteral("/Form22.dbf"));
        desdeArchivo = true;
        if (tabla.isEmpty())
            return;
    }
    auto& e = vt::dbf::engine();
    // Opening the table changes the engine's current work area, which other code may be using; it
    // is selected again after the close. A value of 0 or less means there was none to restore.
    const int16_t previo = e.current();
    e.setErrorHook(true);
    const int16_t area = e.use(tabla, QStringLiteral("ALIASx22"), vt::dbf::kModeShared, vt::dbf::kDriverIdx);
    e.setErrorHook(false);
    if (area >= 1) {
        mes1.BaseF22 = e.getDouble(QStringLiteral("TIDU34"));
        mes1.ContribucionesF22 =
            e.getDouble(tipo == Tipo::Ppm ? QStringLiteral("contrib34") : QStringLiteral("TIDU35"));
        e.close();
        if (previo > 0)
            e.select(previo);
    }
    // Packed again only if this call unpacked it; a folder found already unpacked stays that way.
    if (desdeArchivo)
        ComprimeForm22(ty);
}

void obtiene(Tipo tipo, vt::MonthArray<DatoMesPPM>& datos)
{
    // The table is global and refilled on each fetch, so clearing it keeps figures of another year
    // from surviving where a source is missing.
    datos.fill(DatoMesPPM{});
    // For a working period of 202102 the commercial year is 2019, so the tax year is "2020" and
    // the database suffix "19".
    const int cy = vt::f29::commercialYear();
    const QString ty = QString::number(cy + 1);
    const QString yy = QString::number(cy).mid(2, 2);
    FactoresIPC f;
    FactoresActualizacionAnio(f, static_cast<int16_t>(cy));

    // The year 2004 is split over two databases: months 1 to 8 come from the older layout and 9 to
    // 12 from the newer one. If either does not open, its months stay at zero, factor included.
    if (cy == 2004) {
        vt::db::Database antigua;
        if (abreAnterior(QStringLiteral("TOLAF29"), yy, antigua))
            leeMeses(antigua, true, tipo, 1, 8, f, datos);
        vt::db::Database nueva;
        if (abreAnterior(QStringLiteral("TOLF29"), yy, nueva))
            leeMeses(nueva, false, tipo, 9, 12, f, datos);
    } else if (cy >= 2005) {
        vt::db::Database db;
        bool abierta = abreAnterior(QStringLiteral("TOLF29"), yy, db);
        // The second prefix is tried only for the PPM fetch and from 2015 on. The notice that no
        // data exists is likewise limited to the PPM fetch; the minimum one stays silent.
        if (!abierta && tipo == Tipo::Ppm && cy >= 2015)
            abierta = abreAnterior(QStringLiteral("SORF29"), yy, db);
        if (abierta)
            leeMeses(db, false, tipo, 1, 12, f, datos);
        else if (tipo == Tipo::Ppm)
            vt::msg::MsgBox(QStringLiteral("No extiste esta información para el año ") + QString::number(cy)
                                + QStringLiteral(" "),
                            vt::msg::Buttons::Ok, vt::msg::Icon::Information);
    }
    // Runs whatever happened to the monthly databases, so the yearly figures can be present
    // without any monthly ones.
    leeForm22(tipo, ty, datos[1]);
}

} // namespace

namespace vt::f29 {

int commercialYear() { return gMesTrabajo <= 3 ? gAnoTrabajo - 2 : gAnoTrabajo - 1; }

} // namespace vt::f29

void ObtenerDatosPPM() { obtiene(Tipo::Ppm, gDatosPPM); }

void ObtenerDatosPPMMin() { obtiene(Tipo::PpmMin, gDatosPPMMin); }

bool DescomprimeForm22(const QString& anioTributario)
{
    const QString carpeta = carpetaForm22(anioTributario);
    return vt::zip::unpackArchive(carpeta + QStringLiteral(".TAR"), carpeta) == 0;
}

bool ComprimeForm22(const QString& anioTributario)
{
    const QString carpeta = carpetaForm22(anioTributario);
    return vt::zip::packFolder(carpeta, carpeta + QStringLiteral(".TAR")) == 0;
}

// The tests run in this order so that a null pointer or a closed recordset is answered with false
// before eof is asked.
bool TieneRegistroActual(const vt::db::Recordset* rs) { return rs && rs->isOpen() && !rs->eof(); }
