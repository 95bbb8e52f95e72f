// The processed declarations of a year: which months of a taxpayer's Form 29 database are marked processed
// (ESTADO 2: printed or turned into the upload file), and the work table IMP_DECLARACIONES of every
// taxpayer of the product that the all-taxpayers report reads.

#include "shell/ProcessedDeclarations.h"

#include "admin/ListContribuyente.h"
#include "admin/Producto.h"
#include "form29/F29Base.h"
#include "form29/YearFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "printing/reports/ReportControl.h"
#include "printing/reports/ReportTemplates.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/UserSession.h"

namespace vt::shell {

QString taxpayerF29Path(const QString& carpeta, int anio)
{
    const QString nombre = vt::folders::taxpayerFolder(carpeta, vt::folders::programFolder().trimmed())
                           + QLatin1Char('/') + gPrefijoBDF29 + vt::f29::twoDigitYear(anio) + QStringLiteral(".mdb");
    const QString existente = vt::f29::existingYearFile(nombre);
    return existente.isEmpty() ? nombre : existente;
}

int16_t EstadoMesF29(vt::db::Database& db, int mes)
{
    vt::db::Error err;
    const QVariant v =
        db.scalar(QStringLiteral("SELECT ESTADO FROM F29_") + vt::f29::twoDigitMonth(mes), QVariantList{}, err);
    if (!err.ok())
        return -1;
    bool ok = false;
    const int e = v.toInt(&ok);
    return static_cast<int16_t>(v.isNull() || !ok ? 0 : e);
}

QStringList processedMonths(const QString& ruta)
{
    QStringList marcas;
    for (int m = 0; m < 12; ++m)
        marcas << QStringLiteral(" ");
    const QString archivo = vt::fs::findFile(ruta);
    vt::db::Database db;
    vt::db::Error err;
    if (archivo.isEmpty() || !db.open(archivo, err))
        return marcas;
    for (int m = 1; m <= 12; ++m)
        if (EstadoMesF29(db, m) == 2)
            marcas[m - 1] = QStringLiteral("X");
    return marcas;
}

bool CREA_Declaraciones(vt::db::Database& db, vt::db::Error& err)
{
    const QStringList tablas = db.tables(err);
    if (!err.ok())
        return false;
    if (tablas.contains(QStringLiteral("IMP_DECLARACIONES"), Qt::CaseInsensitive)
        && !db.execute(QStringLiteral("DROP TABLE IMP_DECLARACIONES"), err))
        return false;
    return db.execute(QStringLiteral("CREATE TABLE IMP_DECLARACIONES (AGNO INTEGER, RUT TEXT(12), NOMBRE TEXT(20), "
                                     "ENE TEXT(1), FEB TEXT(1), MAR TEXT(1), ABR TEXT(1), MAY TEXT(1), JUN TEXT(1), "
                                     "JUL TEXT(1), AGO TEXT(1), SEP TEXT(1), OCT TEXT(1), NOV TEXT(1), DIC TEXT(1))"),
                      err);
}

DeclarationsOutcome fillProcessedDeclarations(int anio, QString& error)
{
    const auto a = static_cast<int16_t>(anio);
    ListContribuyente lista;
    lista.ContribuyenteProd(ListProducto().ProductoPorCodigo(gCodigoProducto, a), a, 1);
    const QString propia = vt::fs::findFile(taxpayerF29Path(gCarpetaRut, anio));
    if (lista.Count() == 0 || propia.isEmpty())
        return DeclarationsOutcome::NoData;
    vt::db::Database db;
    vt::db::Error err;
    auto falla = [&] {
        error = QStringLiteral("Error %1: %2").arg(err.number).arg(err.text);
        return DeclarationsOutcome::Failed;
    };
    if (!db.open(propia, err))
        return falla();
    // The report must not read a table left half filled: it is made and filled as one.
    vt::db::Transaction tx(db, err);
    if (!err.ok() || !CREA_Declaraciones(db, err))
        return falla();
    for (const auto& c : lista) {
        const QString rut = c->NC_RUT.trimmed().remove(QLatin1Char('-')).trimmed();
        QVariantList fila{anio, rut, c->NC_NOMCORTO};
        for (const QString& marca : processedMonths(taxpayerF29Path(rut.left(8), anio)))
            fila << marca;
        if (!db.execute(QStringLiteral("INSERT INTO IMP_DECLARACIONES VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), fila,
                        err))
            return falla();
    }
    if (!tx.commit(err))
        return falla();
    return DeclarationsOutcome::Done;
}

void registerDeclarationsTemplate()
{
    // Letter portrait: the year, the taxpayer and a column per month of the work table.
    constexpr int kIzq = 500, kDer = 11740, kMes0 = 5300, kAnchoMes = 520;
    vt::report::ReportTemplate t;
    t.file = kDeclaracionesTodos;
    t.pageWidth = 12240;
    t.pageHeight = 15840;
    t.fields = {{vt::report::kReportTitleField, kIzq, 500, kDer - kIzq, 3}};
    t.texts = {{kIzq, 1080, QStringLiteral("Año")},
               {1100, 1080, QStringLiteral("RUT")},
               {2500, 1080, QStringLiteral("Nombre")}};
    t.lines = {{kIzq, 1000, kDer, 1000}, {kIzq, 1340, kDer, 1340}};
    vt::report::TemplateRows filas;
    filas.table = QStringLiteral("IMP_DECLARACIONES");
    filas.orderBy = QStringLiteral("RUT, NOMBRE");
    filas.top = 1440;
    filas.lineHeight = 260;
    filas.bottom = t.pageHeight - 900;
    filas.columns = {{QStringLiteral("AGNO"), kIzq, 500, 1},
                     {QStringLiteral("RUT"), 1100, 1300, 1},
                     {QStringLiteral("NOMBRE"), 2500, 2700, 1}};
    static constexpr const char* kMeses[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                             "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
    for (int m = 0; m < 12; ++m) {
        const QString mes = QString::fromLatin1(kMeses[m]);
        const int izq = kMes0 + m * kAnchoMes;
        filas.columns.push_back({mes, izq, kAnchoMes, 3});
        t.texts.push_back({izq + 110, 1080, mes.left(1) + mes.mid(1).toLower()});
    }
    t.rows = filas;
    vt::report::registerTemplate(t);
}

DeclarationsOutcome printAllProcessedDeclarations(vt::report::ReportControl& cryst, int anio, QString& error)
{
    // Every job setting of this print, so that none is left from the print before.
    gSubtipoImpresion = 10;
    gPapelCarta = true;
    gOmiteOrientacion = true;
    gAnoDeclaracionesProcesadas = static_cast<int16_t>(anio);
    gNumDeclaracionesProcesadas = 0;
    const DeclarationsOutcome hecho = fillProcessedDeclarations(anio, error);
    if (hecho != DeclarationsOutcome::Done)
        return hecho;
    cryst.Reset();
    cryst.setReportFileName(vt::folders::programFolder().trimmed() + QStringLiteral("/../PAR/") + kDeclaracionesTodos);
    cryst.setDataFiles(0, vt::fs::findFile(taxpayerF29Path(gCarpetaRut, anio)));
    cryst.setWindowState(2);
    cryst.setReportTitle(QStringLiteral("DECLARACIONES PROCESADAS DE TODOS LOS CONTRIBUYENTES - BRELVANT ")
                         + QString::number(vt::session::kReleaseYear));
    if (cryst.setAction(1) != 0) {
        error = QStringLiteral("Error %1: %2").arg(cryst.LastErrorNumber).arg(cryst.LastErrorString);
        return DeclarationsOutcome::Failed;
    }
    return DeclarationsOutcome::Done;
}

} // namespace vt::shell
