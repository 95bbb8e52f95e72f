// The purchase summary row of the month (COMDATA_mm) and the month-close carry of code 724.

#include "form29/MonthExtras.h"

#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/MonthRecord.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/Files.h"
#include "session/Period.h"

namespace {

const char* const kCerosComdata[] = {
    "ndFac_Cant",  "ndFco_Cant",  "ndFaa_Cant",  "ndNCr_Cant",   "ndNDe_Cant",   "ndFig_Cant",    "ndFia_Cant",
    "ndFac_Base",  "ndFco_Base",  "ndFaa_Base",  "ndNCr_Base",   "ndNDe_Base",   "ndFig_Base",    "ndFia_Base",
    "ndFac_Impto", "ndFco_Impto", "ndFaa_Impto", "ndNCr_Impto",  "ndNDe_Impto",  "ndFig_Impto",   "ndFia_Impto",
    "DocTotAfe",   "DocParAfe",   "MonTotAfe",   "MonParAfe",    "IreTotAfe",    "IreParAfe",     "ndc511_Cant",
    "ndc514_Cant", "ndc511_Base", "ndc514_Base", "ndc511_Impto", "ndc514_Impto", "ndc511_INORec", "ndc514_INORec"};

QString tablaComdata() { return QStringLiteral("SELECT * FROM COMDATA_") + vt::f29::workingMonthTwoDigits(); }

// Sum of two columns, Null when either is Null.
QVariant suma(const vt::db::Recordset& rs, const char* a, const char* b)
{
    const QVariant x = rs.value(QString::fromLatin1(a));
    const QVariant y = rs.value(QString::fromLatin1(b));
    if (x.isNull() || y.isNull())
        return {};
    return x.toDouble() + y.toDouble();
}

// A failure always carries a number: the period opening treats it by that number.
bool fallo(vt::db::Error& err)
{
    if (err.ok())
        err.set(3078, QStringLiteral("No se pudo leer la tabla ") + tablaComdata().mid(14));
    return false;
}

} // namespace

bool CreaFilaComdataMes(vt::db::Error& err)
{
    err.clear();
    auto rs = vt::f29::f29Database().openEditable(tablaComdata(), err);
    if (!err.ok() || !rs.isOpen())
        return fallo(err);
    if (!rs.eof())
        return true;
    rs.addNew();
    for (const char* c : kCerosComdata)
        rs.setValue(QString::fromLatin1(c), 0.0);
    if (PeriodoActual() >= QLatin1String("201507"))
        for (const char* c : {"C_CANT_SUPER", "C_BASE_SUPER", "C_IMP_SUPER"})
            rs.setValue(QString::fromLatin1(c), 0.0);
    rs.setValue(QStringLiteral("INRPARAFE"), 0.0);
    if (rs.update())
        return true;
    err = rs.lastError();
    return fallo(err);
}

bool ResumenRetencionComdata(vt::db::Error& err)
{
    err.clear();
    auto rs = vt::f29::f29Database().openEditable(tablaComdata(), err);
    if (!err.ok() || !rs.isOpen())
        return fallo(err);
    if (rs.eof())
        return true;
    rs.moveFirst();
    rs.edit();
    rs.setValue(QStringLiteral("DOCRET_B"), suma(rs, "DOCTOTAFE", "DOCPARAFE"));
    rs.setValue(QStringLiteral("MONRET_B"), suma(rs, "MONTOTAFE", "MONPARAFE"));
    rs.setValue(QStringLiteral("IVARET_B"), suma(rs, "IREPARAFE", "INRPARAFE"));
    rs.setValue(QStringLiteral("IMPTOTRET_B"), rs.value(QStringLiteral("IRETOTAFE")));
    rs.setValue(QStringLiteral("IMPPARRET_B"), rs.value(QStringLiteral("IREPARAFE")));
    rs.setValue(QStringLiteral("IMPNORET_B"), rs.value(QStringLiteral("INRPARAFE")));
    if (rs.update())
        return true;
    err = rs.lastError();
    return fallo(err);
}

double LeeCod724Anterior(int16_t mes)
{
    if (gAnoTrabajo != 2021 || mes == 12)
        return 0;
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openEditable(
        QStringLiteral("SELECT ndc724_ANT FROM F29_") + vt::f29::twoDigitMonth(mes + 1), err);
    double v = 0;
    if (err.ok() && !rs.eof()) {
        const QVariant x = rs.value(QStringLiteral("ndc724_ANT"));
        v = x.isNull() ? 0 : x.toDouble();
    }
    rs.close();
    return v != 0 ? Redondear(v, 0) : 0;
}

bool AgregaColumnas724(int16_t mes)
{
    const QString t = QStringLiteral("F29_") + vt::f29::twoDigitMonth(mes);
    vt::db::Error err;
    for (const char* c : {"ndc724_ANT", "ndc721", "ndc722", "ndc724", "ndc723"})
        if (!vt::f29::f29Database().execute(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ADD COLUMN ")
                                                + QLatin1String(c) + QStringLiteral(" DOUBLE"),
                                            err))
            return true;
    auto rs = vt::f29::f29Database().openEditable(QStringLiteral("SELECT * FROM ") + t, err);
    if (err.ok() && !rs.eof()) {
        rs.moveFirst();
        rs.edit();
        for (const char* c : {"ndc721", "ndc722", "ndc724", "ndc723"})
            rs.setValue(QString::fromLatin1(c), 0.0);
        rs.update();
    }
    rs.close();
    return false;
}

void GrabaCod724Anterior(double valor, int16_t mes)
{
    if (mes == 12 && gAnoTrabajo >= 2021)
        return;
    vt::db::Database siguiente; // the next year's database of a December close, on its own
    vt::db::Database* db = &vt::f29::f29Database();
    vt::db::Error err;
    vt::db::Recordset rs;
    if (mes == 12) {
        const QString ruta = vt::f29::f29DatabasePath(gAnoTrabajo + 1, QStringLiteral(".MDB"));
        if (!vt::fs::isFile(ruta) || !siguiente.open(vt::fs::findFile(ruta), err))
            return;
        db = &siguiente;
        rs = db->openEditable(QStringLiteral("SELECT * FROM F29_12"), err);
    } else {
        rs = db->openEditable(QStringLiteral("SELECT ndc724_ANT,ndc722 FROM F29_") + vt::f29::twoDigitMonth(mes + 1),
                              err);
    }
    if (!err.ok() || rs.eof()) {
        rs.close();
        if (valor > 0 && mes < 12) {
            const int16_t siguienteMes = static_cast<int16_t>(mes + 1);
            AgregaColumnas724(siguienteMes);
            vt::db::Error e2;
            auto nuevo = vt::f29::f29Database().openEditable(
                QStringLiteral("SELECT * FROM F29_") + vt::f29::twoDigitMonth(siguienteMes), e2);
            if (e2.ok()) {
                nuevo.addNew();
                // The next month's whole blank record, with the carry in it: its opening finds a
                // row and lays no other.
                vt::f29::layBlankMonthRecord(nuevo, siguienteMes);
                nuevo.setValue(QStringLiteral("ndc724_ANT"), valor);
                nuevo.setValue(QStringLiteral("ndc722"), 0.0);
                nuevo.update();
            }
        }
        return;
    }
    rs.moveFirst();
    rs.edit();
    rs.setValue(QStringLiteral("ndc724_ANT"), valor);
    rs.setValue(QStringLiteral("ndc722"), 0.0);
    rs.update();
    rs.close();
}
