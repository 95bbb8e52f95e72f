#pragma once
// What the book print benchmarks share: a taxpayer whose March holds a month of purchase and sales
// documents (50,000 unless an argument says), the desktop printers writing "PDF" into a file the
// benchmark names, and the floor: the same rows laid out by a minimal QPdfWriter/QPainter job
// drawing one line of text per row on as many pages. Times are the process's CPU.

#include "admin/AdminSchema.h"
#include "bench/BooksTaxpayer.h"
#include "bench/MonthSize.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/print/ui/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

inline int& documents()
{
    static int n = 50000;
    return n;
}

inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

class PdfFilePrinters : public vt::print::QtPrinters {
public:
    QString file;

protected:
    QString choosePdfFile(const QString&) override { return file; }
};

inline bool execute(vt::db::Database& db, const QString& sql, const QVariantList& p = {})
{
    vt::db::Error err;
    return db.execute(sql, p, err);
}

// Whether the month holds national sales too, to 500 named customers, as many as its purchases.
inline bool& withSales()
{
    static bool with = false;
    return with;
}

// The month's purchases (every tenth a credit note), and the sales when asked.
inline bool fillBooks(vt::db::Database& db)
{
    vt::db::Error err;
    vt::db::Transaction tx(db, err);
    for (int i = 0; err.ok() && withSales() && i < 500; ++i)
        db.execute(
            QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES (?, ?)"),
            {QStringLiteral("%1").arg(10000000 + i, 9, 10, QLatin1Char('0')), QStringLiteral("Cliente %1").arg(i)},
            err);
    for (int i = 0; err.ok() && i < documents(); ++i) {
        const double neto = 1000 + i % 97;
        const QString rut = QStringLiteral("%1").arg(10000000 + i % 500, 9, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, "
                                  "sRut, nlNumDocTXT, dtFechaDoc, ndTotNeto, ndIVA, ndTotDocumen) "
                                  "VALUES (1, 3, 30, ?, 0, ?, ?, '2021-03-10 00:00:00', ?, ?, ?)"),
                   {i % 10 == 0 ? 2 : 0, rut, QString::number(i), neto, neto * 0.19, neto * 1.19}, err);
        if (withSales())
            db.execute(QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, sRut, "
                                      "dtFechaDoc, bNula, bDocE, DELGIRO, nEstadoFact, nlNumDocTxt, ndTotNeto, "
                                      "ndTotExento, ndIVA, ndIVARetenido, ndTotDocumen) VALUES (1, 3, ?, ?, ?, "
                                      "'2021-03-10 00:00:00', 0, -1, 0, 2, ?, ?, 0, ?, 0, ?)"),
                       {i % 10 == 0 ? 2 : 0, i % 4, rut, QString::number(i + 1), neto, neto * 0.19, neto * 1.19}, err);
    }
    return err.ok() && tx.commit(err);
}

// The root folder of the laid-out installation.
inline QString& root()
{
    static QString r;
    return r;
}

inline bool doLayOut()
{
    static QTemporaryDir dir;
    root() = dir.path() + QStringLiteral("/BV");
    const QString& raiz = root();
    for (const char* sub : {"IVA", "NEW", "PAR", "CONFIG", "SYS", "WIN", "RUTS/12345678"})
        QDir().mkpath(raiz + QLatin1Char('/') + QLatin1String(sub));
    vt::folders::setProgramFolder(raiz + QStringLiteral("/IVA"));
    vt::folders::setSystemFolder(raiz + QStringLiteral("/SYS"));
    vt::folders::setWindowsFolder(raiz + QStringLiteral("/WIN"));
    QFile locator(raiz + QStringLiteral("/SYS/Tolvane.ini"));
    if (!locator.open(QIODevice::WriteOnly))
        return false;
    locator.write("[Key]\r\nKey1=" + raiz.toLocal8Bit() + "\r\n");
    locator.close();
    const QString admin = raiz + QStringLiteral("/PAR/BD_BV_ADMIN.mdb");
    if (!vt::admin::createAdminDatabase(admin))
        return false;
    {
        vt::db::Database db;
        vt::db::Error err;
        if (!db.open(admin, err)
            || !execute(
                db, QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_CONTRIB, NC_RUT, NC_NOMCORTO, NC_ESTADO, NC_NOMBRE, "
                                   "NC_PATERNO, NC_MATERNO, NC_CALLE, NC_NRO, NC_DEPTO, ID_COMUNA, ID_TIPOCONTRIB, "
                                   "ID_ACTIV, ID_REGION, ID_REGION_POSTAL, ID_COMUNA_POSTAL) VALUES (41, "
                                   "'12345678-5', 'A', 1, 'ANA', 'SOTO', 'ROJAS', 'Prat', '120', '', 0, 0, 0, 0, 0, "
                                   "0)")))
            return false;
    }
    gIdContribuyente = 41;
    return layOutBooksTaxpayer(raiz, fillBooks);
}

inline bool layOut()
{
    static const bool ok = doLayOut();
    return ok;
}

// The floor: the month's rows, one drawn line each, `filasPorPagina` to a page of the same writer.
inline void printFloor(const QString& file, const QPageLayout& layout, int filasPorPagina)
{
    QPdfWriter writer(file);
    writer.setResolution(1200);
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    painter.scale(writer.logicalDpiX() / 1440.0, writer.logicalDpiY() / 1440.0);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(8 * 20);
    painter.setFont(font);
    for (int i = 0; i < documents(); ++i) {
        if (i > 0 && i % filasPorPagina == 0)
            writer.newPage();
        const double neto = 1000 + i % 97;
        const QString linea = QStringLiteral("%1  %2  %3  10/03/21  %4  PROVEEDOR  %5  %6  %7")
                                  .arg(i + 1)
                                  .arg(i % 10 == 0 ? QStringLiteral("N/C") : QStringLiteral("FAC"))
                                  .arg(i)
                                  .arg(10000000 + i % 500)
                                  .arg(neto)
                                  .arg(neto * 0.19)
                                  .arg(neto * 1.19);
        painter.drawText(QPointF(567, 1440 + (i % filasPorPagina + 1) * 400), linea);
    }
}

// The PDF's text as pdftotext -layout reads it.
inline QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForStarted())
        return {};
    QByteArray out;
    while (p.waitForReadyRead(-1))
        out += p.readAllStandardOutput();
    p.waitForFinished(-1);
    return QString::fromUtf8(out);
}

} // namespace bench
