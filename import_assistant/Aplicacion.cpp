// The engine host: Aplicacion opens the assistant's databases under aliases ("IPLP", "IPLD", "PARAM",
// "ICN", "IMPORT"), closes them, shows the engine's errors and answers its questions for folders;
// WzCallBack carries the counters the engine fills while it imports and writes them, with elapsed and
// remaining time, onto the import page.

#include "import_assistant/Aplicacion.h"

#include "import_assistant/Stores.h"
#include "platform/folders/Folders.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTime>

#include <cmath>

// Keeps the import assistant's databases open under aliases and reports the progress of an import.
// Paths are derived from the program folder fixed at construction. A failed open is recorded in
// oErr and shown at once in a message box; the opening methods return nothing, so a caller learns
// the outcome from oErr or isOpen. For progress, the engine fills WzCallBack's public counters:
// Inicio must run first, because it zeroes them and starts the clock that Avance measures from,
// and Termino writes the closing figures.
Aplicacion::Aplicacion(const QString& programFolder)
    : programFolder_(programFolder.isEmpty() ? vt::folders::programFolder() : programFolder)
{}

// cleanPath resolves the ".." in the text itself: "/opt/app/bin" gives "/opt/app".
QString Aplicacion::rootFolder() const { return QDir::cleanPath(programFolder_ + QStringLiteral("/..")); }
QString Aplicacion::parFolder() const { return rootFolder() + QStringLiteral("/PAR"); }

QString Aplicacion::taxpayerFolder(const QString& rutContr) const
{
    // Text after the eighth character is dropped, so "12345678-9" and "12345678" lead to the same
    // folder.
    return QDir::cleanPath(vt::folders::taxpayerFolder(rutContr.left(8), programFolder_));
}

void Aplicacion::InitBDPermanente()
{
    oErr.clear();
    const std::pair<const char*, const char*> permanentes[] = {
        {"IPLP", vt::ia::kDefinitionsFile}, {"IPLD", vt::ia::kTemplatesFile}, {"PARAM", vt::ia::kParametersFile}};
    for (const auto& [alias, file] : permanentes) {
        vt::db::Error err;
        const QString nombre = QLatin1String(alias);
        if (oDBs_.openAlias(parFolder() + QLatin1Char('/') + QLatin1String(file), nombre, err))
            continue;
        // A later success in the loop does not clear this, so after several failures oErr
        // describes the last one.
        oErr = ErrorMotor{err.number, err.text, QStringLiteral("AddDB"), parFolder() + QLatin1Char('/') + file};
        DisplayError(oErr, QStringLiteral("Fallo en retorno de AddDB para la base de datos ") + nombre);
    }
}

void Aplicacion::TermBDPermanente()
{
    oErr.clear();
    // Receives the close's error but is not read: oErr stays cleared whatever the close reports.
    vt::db::Error err;
    for (const char* alias : {"IPLP", "IPLD"})
        if (oDBs_.isOpen(QLatin1String(alias)))
            oDBs_.closeAlias(QLatin1String(alias), err);
}

void Aplicacion::InitBDDinamica(const QString& cPathBase, const QString& cAlias)
{
    oErr.clear();
    vt::db::Error err;
    if (oDBs_.openAlias(cPathBase, cAlias, err))
        return;
    oErr = ErrorMotor{err.number, err.text, QStringLiteral("AddDB"), cPathBase};
    DisplayError(oErr, QStringLiteral("Fallo en retorno de AddDB para la base de datos ") + cAlias);
}

void Aplicacion::TermBDDinamica(const QString& cAlias)
{
    oErr.clear();
    vt::db::Error err;
    if (oDBs_.isOpen(cAlias))
        oDBs_.closeAlias(cAlias, err);
}

void Aplicacion::DisplayError(const ErrorMotor& error, const QString& cMensaje)
{
    // Only the source, as title, and cMensaje reach the user; number, description and detail are
    // left for code that reads the error.
    vt::msg::MsgBox(cMensaje, vt::msg::Buttons::Ok, vt::msg::Icon::None, error.source);
}

QString Aplicacion::Param(const QString& cNombre) const
{
    // The names compared below must therefore be written in upper case.
    const QString nombre = cNombre.toUpper();
    if (nombre == QLatin1String("PATHPAR"))
        return parFolder();
    if (nombre == QLatin1String("PATHAPP"))
        return rootFolder();
    return QString();
}

float relojSegundos() { return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f; }

QString textoDuracion(double segundos)
{
    double d = segundos;
    long h = 0;
    long m = 0;
    // Each unit is taken out before the next is computed: 3725.8 s gives h = 1 leaving 125.8, m =
    // 2 leaving 5.8, then 5 seconds.
    if (d > 3600) {
        h = static_cast<long>(std::floor(d / 3600));
        d -= static_cast<double>(h) * 3600;
    }
    if (d > 60) {
        m = static_cast<long>(std::floor(d / 60));
        d -= static_cast<double>(m) * 60;
    }
    // The fraction is dropped, so a duration under one second yields an empty text.
    const long s = static_cast<long>(std::floor(d));
    QString texto;
    if (h > 0)
        texto += QString::number(h) + QStringLiteral(" hr. ");
    if (m > 0)
        texto += QString::number(m) + QStringLiteral(" min. ");
    if (s > 0)
        texto += QString::number(s) + QStringLiteral(" seg. ");
    return texto;
}

// The estimate assumes a constant speed: 250 of 1000 bytes in 30 s projects 120 s in total, so 90
// s remain, "1 min. 30 seg. ".
std::pair<QString, QString> MuestraTiempos(double total, double avance, float inicio, float ahora)
{
    const double transcurrido = static_cast<double>(ahora - inicio);
    // Nothing processed yet: no estimate can be made.
    const QString restante = avance > 0 ? textoDuracion(transcurrido * total / avance - transcurrido) : QString();
    return {textoDuracion(transcurrido), restante};
}

void WzCallBack::show(int index, const QString& text)
{
    // The view is optional and not owned; it must outlive its use here or be unset through
    // setVista.
    if (vista_)
        vista_->setAvance(index, text);
}

void WzCallBack::Inicio()
{
    dByteTotal = 0;
    dByteAvance = 0;
    lRegMalos = 0;
    lRegBuenos = 0;
    bCancelar = false;
    lPasos = 10;
    // nPasoAviso is not reset here, so it has to be set before the run starts.
    if (nPasoAviso == 1) {
        for (int i = 1; i <= 4; ++i)
            show(i, QStringLiteral("0"));
        show(5, QStringLiteral("0 seg."));
        show(6, QStringLiteral("0 seg."));
    }
    QCoreApplication::processEvents();
    // Read last, so time spent on the pending events above does not count as elapsed.
    inicio_ = relojSegundos();
}

void WzCallBack::Avance()
{
    if (nPasoAviso == 1) {
        show(1, vt::locale::Format(dByteTotal, QStringLiteral("##,##0")));
        show(2, vt::locale::Format(dByteAvance, QStringLiteral("##,###0")));
        show(3, vt::locale::Format(static_cast<double>(lRegBuenos), QStringLiteral("##,###0")));
        show(4, vt::locale::Format(static_cast<double>(lRegMalos), QStringLiteral("##,###0")));
        const auto [transcurrido, restante] = MuestraTiempos(dByteTotal, dByteAvance, inicio_, relojSegundos());
        show(5, transcurrido);
        show(6, restante);
    }
    // The stop button acts through these pending events while the engine works.
    QCoreApplication::processEvents();
}

void WzCallBack::Termino()
{
    if (nPasoAviso == 1) {
        show(1, vt::locale::Format(dByteTotal, QStringLiteral("##,##0")));
        // Uses the total, not dByteAvance, so the page ends with both byte figures equal. Label 5
        // is not written and keeps its last elapsed time.
        show(2, vt::locale::Format(dByteTotal, QStringLiteral("##,###0")));
        show(3, QString::number(lRegBuenos));
        show(4, QString::number(lRegMalos));
        show(6, QStringLiteral("0 seg."));
    }
    QCoreApplication::processEvents();
}
