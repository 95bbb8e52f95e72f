// The carry-in of the month-close record: the remainders, PPM rate, minimum rate and code 544 choice that
// the month close left for the period are copied into the month record at each period opening.

#include "form29/CierreMes.h"

#include "admin/SessionStart.h"
#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "form29/DbfRegistry.h"
#include "form29/F29Base.h"
#include "form29/F29Services.h"
#include "form29/FuelTax.h"
#include "form29/Iepd.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/dbf/Dbf.h"
#include "platform/fs/Files.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/msg/QuestionCount.h"
#include "session/Period.h"
#include "session/Shell.h"
#include "session/UserSession.h"

#include <cmath>

namespace {

struct Cierre {
    double v[16] = {};
};

QString f29Path() { return vt::f29::f29Database().path(); }

// The PPM row of the month gets the carried rate when it has none yet; fallo names the file when the
// row could not be read or written.
bool filaPPM(double r, QString& fallo)
{
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openEditable(
        QStringLiteral("SELECT * FROM PPM_") + vt::f29::workingMonthTwoDigits(), err);
    if (!err.ok()) {
        fallo = vt::db::readFailureText(f29Path(), err);
        return false;
    }
    bool ok = true;
    if (rs.eof()) {
        ok = rs.addNew() && rs.setValue(QStringLiteral("TasaPPM"), r) && rs.setValue(QStringLiteral("INGUSR"), 0)
             && rs.update();
        if (!ok)
            fallo = vt::f29::writeFailureText(f29Path(), rs.lastError());
    }
    rs.close();
    return ok;
}

} // namespace

namespace vt::f29 {

double januaryRateAdjustment(double r, double b, int anio)
{
    if (!(r > 0 && b > 0) || anio < 2011 || anio > 2013)
        return r;
    const double factor = anio == 2011 ? 1.176 : anio == 2012 ? 1.925 : 1.081;
    const double fuente = anio == 2011 ? (b == r ? b : r) : b;
    const double x = fuente * factor;
    if (r < 1)
        return vt::locale::roundHalfEven(x * 10000) / 10000;
    return Redondear(x, 1);
}

} // namespace vt::f29

bool TraspasaCierreMesAnterior()
{
    QString fallo;
    return TraspasaCierreMesAnterior(fallo);
}

bool TraspasaCierreMesAnterior(QString& fallo)
{
    fallo.clear();
    // The first failure names its file; what follows a failed read carries nothing on it.
    const auto falla = [&fallo](const QString& texto) {
        if (fallo.isEmpty())
            fallo = texto;
        return false;
    };
    bool ok = true;
    bool encontrado = false;
    int16_t n = 99;
    const quint64 avisos = vt::msg::questionsAsked();
    const bool abierta = vt::f29::openPeriodClose(encontrado);
    if (abierta && encontrado) {
        auto& e = vt::dbf::engine();
        Cierre c;
        for (int i = 1; i <= 15; ++i)
            c.v[i] = e.getDouble(QStringLiteral("Valor%1").arg(i));
        n = vt::locale::CInt(c.v[14]).value_or(99);
        const bool enero = gMesTrabajo == 1;
        double r = c.v[4];
        double m = c.v[6];
        if (enero)
            r = vt::f29::januaryRateAdjustment(r, c.v[5], gAnoTrabajo);
        else if (gSesionLibros.nAno == 2012 && gSesionLibros.nMes == 9) {
            if (gRegimen14Bis == -1)
                r = 20;
            else if (c.v[15] != 0) {
                if (r != 0)
                    r = Redondear(r * 1.081, 1);
                else
                    m = Redondear(c.v[15] * 1.081, 1);
            }
        }
        gRsF29.moveFirst();
        gRsF29.edit();
        auto pon = [](const char* campo, double valor) { gRsF29.setValue(QString::fromLatin1(campo), valor); };
        auto minimo = [&] {
            pon("TM_ING", m);
            pon("IngUsrMin", 0);
            pon("TasaMin", m);
        };
        if (enero) {
            pon("ndc504Tr", c.v[1]);
            pon("ndc540Tr", c.v[7]);
            pon("ndc508Tr", c.v[8]);
            pon("ndc557Tr", c.v[9]);
            pon("ndc115", r);
            pon("ndc737Tr", 0);
            pon("ndc737", 0);
            ok = filaPPM(r, fallo) && ok;
            minimo();
        } else {
            if (gMesTrabajo != 4) {
                ok = filaPPM(r, fallo) && ok;
                pon("ndc115", r);
                minimo();
            }
            pon("ndc504Tr", c.v[1]);
            pon("ndc540Tr", c.v[7]);
            pon("ndc508Tr", c.v[8]);
            pon("ndc557Tr", c.v[9]);
            pon("ndc705Tr", c.v[12]);
            pon("ndc161Tr", c.v[2]);
            pon("ndc128Tr", c.v[3]);
            pon("ndc568Tr", c.v[10]);
            pon("ndc737Tr", c.v[13]);
        }
        if (!gRsF29.update()) {
            ok = falla(vt::f29::writeFailureText(f29Path(), gRsF29.lastError()));
            gRsF29.cancelUpdate();
        }
    }
    if (abierta) {
        CerrarBaseDbf(1);
    } else {
        ok = false;
        // A missing table or index has told itself; a table the engine could not open has not.
        if (vt::msg::questionsAsked() == avisos) {
            const auto& e = vt::dbf::engine();
            falla(QStringLiteral("No se pudo leer ") + vt::f29::dbfTableName(1) + QStringLiteral(".dbf")
                  + (e.lastStatus() == vt::dbf::Status::Locked ? QStringLiteral(": otro programa lo tiene en uso.")
                                                               : QStringLiteral(": ") + e.lastError()));
        }
    }

    // The standard edition's table is retired only once it could be read: a table that another
    // program holds is kept, with its records, for a later opening.
    // The table goes first, its index with it; an index left by a retirement cut short between the
    // two goes at a later opening.
    const QString indiceEstandar = vt::session::taxpayerFolder() + QStringLiteral("StdCi_01.idx");
    if (abierta && vt::f29::dbfTableName(1) == QLatin1String("StdCier")) {
        if (vt::fs::deleteFile(vt::session::taxpayerFolder() + QStringLiteral("StdCier.dbf")))
            vt::fs::deleteFile(indiceEstandar);
        vt::f29::registerDbfTable(1, QStringLiteral("TolCier"));
        vt::f29::registerDbfIndex(103, QStringLiteral("Tolci_01"));
        CreaDefinicionesDesdePlantilla();
        AsignaDefinicionBasicaActual();
    } else if (vt::f29::dbfTableName(1) != QLatin1String("StdCier")) {
        vt::f29::registerDbfTable(1, QStringLiteral("TolCier"));
        vt::f29::registerDbfIndex(103, QStringLiteral("Tolci_01"));
        if (vt::fs::isFile(indiceEstandar)
            && !vt::fs::isFile(vt::session::taxpayerFolder() + QStringLiteral("StdCier.dbf")))
            vt::fs::deleteFile(indiceEstandar);
    }

    gRegimen14Bis = 1;
    if (LeeRegimen14Bis() == 3) {
        vt::msg::beep();
        vt::msg::MsgBox(
            QStringLiteral("Antes de realizar cualquier operación dentro de esta declaración, DEBE indicar si "
                           "el Contribuyente se encuentra o no acogido al Artículo 14 Bis."),
            vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        vt::session::shell().showTaxpayerData();
    }

    vt::session::f29.posicionCmbPor544 = n;
    // The month's own bracket first, else the carried position in the list of the period opened:
    // "80" from 2011-12 to 2022-12, "63" before and after.
    vt::db::Error err;
    double tramo = 0;
    if (!PorcentajeTramo544(tramo, err))
        return falla(vt::db::readFailureText(f29Path(), err));
    gPorcentajeCod544 = vt::f29::porcentaje544DelMes(tramo, gAnoTrabajo * 100 + gMesTrabajo, false, n).porcentaje;
    if (n == 99) {
        QString copia;
        if (gPorcentajeCod544 > 0 && !CopiaIEPDRegistroF29(gPorcentajeCod544, copia))
            ok = copia.isEmpty() ? false : falla(copia);
    }
    return ok;
}
