// The hooks the injection of imported books calls around each file: the file's title in the injection
// window, and its progress bar and percentage, one step per percent of the file.

#include "exchange/loading/internal/ImportHooks.h"

#include "platform/locale/Locale.h"
#include "session/ImportProgress.h"
#include "session/Shell.h"

#include <QCoreApplication>

namespace {

// Lets the injection window repaint while the load runs.
void dejaPasarMensajes() { QCoreApplication::processEvents(); }

} // namespace

QString TituloLibroImportacion(int16_t tipo)
{
    struct Titulo {
        int16_t tipo;
        const char* texto;
    };
    static constexpr Titulo kTitulos[] = {{9, "LIBRO VENTAS FACTURA NACIONAL"}, {10, "LIBRO DE REMUNERACIONES"},
                                          {11, "LIBRO DE RETENCIONES"},         {12, "LIBRO DE COMPRAS"},
                                          {13, "LIBRO VENTAS CON BOLETA"},      {15, "DEVOLUCIONES VENTAS CON BOLETA"},
                                          {16, "LIBRO VENTAS DE EXPORTACION"},  {17, "MAESTRO DE PERSONAS"},
                                          {18, "MAESTRO DE SUCURSALES"},        {19, "MAESTRO DATOS USUARIO"},
                                          {20, "MAESTRO REFER.  IMPORT-EXPORT"}};
    for (const Titulo& t : kTitulos)
        if (t.tipo == tipo)
            return QString::fromLatin1(t.texto);
    return QString();
}

void MuestraArchivoImportacion(int16_t, int16_t tipo, const QString& archivo, int16_t&)
{
    if (auto* v = vt::session::shell().importProgress())
        v->setFileCaption(TituloLibroImportacion(tipo) + QLatin1Char(' ') + archivo);
    dejaPasarMensajes();
}

void IniciaAvanceImportacion(int32_t, int32_t)
{
    if (auto* v = vt::session::shell().importProgress()) {
        v->setValue(0);
        v->setPercentCaption(QStringLiteral("0%"));
    }
    dejaPasarMensajes();
}

void AvanzaImportacion(int16_t)
{
    auto* v = vt::session::shell().importProgress();
    if (!v || v->value() + 1 > v->maximum())
        return;
    v->setValue(v->value() + 1);
    const int porciento = int(vt::locale::Val(v->percentCaption())) + 1;
    v->setPercentCaption(QString::number(porciento) + QLatin1Char('%'));
    dejaPasarMensajes();
}

void FinArchivoImportacion(int16_t, int16_t, const QString&, int16_t&) {}
