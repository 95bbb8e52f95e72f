// The Form 29 database and PPM work database of the open period (their state is in session/F29State.h), the
// page field the calculator pastes into and the figures a PPM window hands to its detail view.

#include "form29/F29Base.h"
#include "form29/YearFiles.h"

#include "books/store/BasesLibros.h"
#include "platform/db/AliasManager.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/UserSession.h"

QPointer<QObject> gCajaNumeroActiva;
DetalleTasaPPM gDetalleTasaPPM;

namespace vt::f29 {

vt::db::AliasManager& f29AliasManager()
{
    if (!gGestorBDF29)
        gGestorBDF29 = std::make_unique<vt::db::AliasManager>();
    return *gGestorBDF29;
}

vt::db::AliasManager& ppmAliasManager()
{
    if (!gGestorBDPPM)
        gGestorBDPPM = std::make_unique<vt::db::AliasManager>();
    return *gGestorBDPPM;
}

vt::db::Database& f29Database() { return *f29AliasManager().database(gAliasF29); }
vt::db::Database& ppmDatabase() { return *ppmAliasManager().database(QString::fromLatin1(kPpmAlias)); }

QString twoDigitMonth(int mes) { return (QStringLiteral("00") + QString::number(mes)).right(2); }

QString workingMonthTwoDigits() { return twoDigitMonth(gMesTrabajo); }

QString openMonthKey() { return f29Database().path() + QLatin1Char('|') + PeriodoActual(); }

QString twoDigitYear(int anio) { return (QStringLiteral("00") + QString::number(anio)).right(2); }

QString f29DatabasePath(int anio, const QString& extension)
{
    // The file is found whatever the letter case of its name, and never as an empty twin of it.
    const QString nombre = vt::session::taxpayerFolder() + gPrefijoBDF29 + twoDigitYear(anio) + extension;
    const QString existente = existingYearFile(nombre);
    return existente.isEmpty() ? nombre : existente;
}

void showF29Notice(const QString& texto) { vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::None); }

bool showF29Failure(const QString& texto, const vt::db::Error& err)
{
    if (!vt::db::heldByAnotherProgram(err)) {
        showF29Notice(texto);
        return false;
    }
    if (!vt::books::heldFilesToldByCaller()) {
        vt::msg::beep();
        vt::msg::MsgBox(vt::db::writeFailureText(f29Database().path(), err), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation, vt::msg::programTitle());
    }
    return true;
}

} // namespace vt::f29
