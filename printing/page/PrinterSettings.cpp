// The printer settings files: per printer the calibration and form fonts in BVPRTIMP.ini and the fonts read
// for printing in BVREEL.ini (both in the Windows folder), and the Form 29 font of BVPRTini08.ini in the
// program folder.

#include "printing/page/PrinterSettings.h"

#include "platform/folders/Folders.h"
#include "platform/ini/Ini.h"
#include "platform/locale/Locale.h"
#include "printing/page/PrtWin.h"

namespace {

// The classic callers read into a 256-character buffer passing 255: at most 254 come back.
constexpr int kBuffer = 255;

QString lee(const QString& archivo, const QString& seccion, const QString& clave)
{
    return vt::ini::readString(archivo, seccion, clave, QString(), kBuffer);
}

} // namespace

QString vt::printing::formFontFile() { return vt::folders::programFolder() + QStringLiteral("/BVPRTini08.ini"); }

FuenteFormulario vt::printing::parseFontEntry(const QString& entrada)
{
    if (entrada.isEmpty())
        return {QStringLiteral("Arial"), 9};
    const qsizetype coma = entrada.indexOf(QLatin1Char(','));
    if (coma < 0)
        return {entrada.trimmed(), 5};
    const double tamano = vt::locale::Val(entrada.mid(coma + 1).trimmed());
    return {entrada.left(coma).trimmed(), int16_t(vt::locale::roundHalfEven(tamano))};
}

void LeeFuenteImpresora(FuenteFormulario& fuente, const QString& clave)
{
    fuente = vt::printing::parseFontEntry(lee(vt::printing::kArchivoFuentes, gPaginaImpresion.NombreImpresora, clave));
}

void LeeFuenteImpresion(FuenteFormulario& fuente, const QString& clave)
{
    fuente = vt::printing::parseFontEntry(lee(vt::printing::formFontFile(), QStringLiteral("PRINTER"), clave));
}

void LeeCalibracion(const QString& impresora, CalibracionImpresora& calibracion)
{
    const auto valor = [&](const char* clave) {
        const QString t = lee(vt::printing::kArchivoCalibracion, impresora, QString::fromLatin1(clave));
        return t.isEmpty() ? 0.0f : float(vt::locale::Val(t) / 10.0);
    };
    calibracion.DeltaX = valor("DeltaX32");
    calibracion.DeltaY = valor("DeltaY32");
    calibracion.DeltaXHor = valor("DeltaXHor32");
    calibracion.DeltaYHor = valor("DeltaYHor32");
    calibracion.Largo = valor("Largo32");
    calibracion.Ancho = valor("Ancho32");
}

bool vt::printing::writePrinterSettings(const QString& archivo, const QString& impresora,
                                        const std::vector<std::pair<QString, QString>>& entradas)
{
    if (vt::ini::writeKeys(archivo, impresora, entradas) == 0)
        return false;
    for (const auto& [clave, valor] : entradas) {
        if (vt::ini::readString(archivo, impresora, clave, QString()) != valor)
            return false;
    }
    return true;
}
