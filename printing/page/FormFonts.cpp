// The form fonts dialog's rules apart from its window: the families of pre-printed forms, the font list it
// offers, the entry it shows for a family's current font, and the store of a new entry in the chosen
// printer's sections of BVPRTIMP.ini and BVREEL.ini.

#include "printing/page/FormFonts.h"

#include "platform/text/Cp1252.h"
#include "printing/page/PrinterSettings.h"

#include <QSet>

namespace vt::printing {

QStringList formFontNames(const QStringList& familias)
{
    constexpr int kMaximo = 250;
    QStringList nombres;
    QSet<QString> vistos;
    for (const QString& f : familias) {
        if (nombres.size() >= kMaximo)
            break;
        if (f.isEmpty() || !vt::text::fitsCp1252(f) || vistos.contains(f))
            continue;
        vistos.insert(f);
        nombres << f;
    }
    return nombres;
}

bool fontTakesSize(const QString& nombre) { return !nombre.toUpper().contains(QLatin1String("CPI")); }

QString fontLabel(const FuenteFormulario& fuente)
{
    return fuente.Tamano < 8 ? fuente.Nombre : fuente.Nombre + QStringLiteral(", ") + QString::number(fuente.Tamano);
}

QString fontEntry(const QString& nombre, const QString& tamano, bool conTamano)
{
    return conTamano ? nombre + QStringLiteral(", ") + tamano : nombre;
}

QString storeFormFont(const QString& impresora, const QStringList& claves, const QString& valor)
{
    std::vector<std::pair<QString, QString>> entradas;
    for (const QString& c : claves)
        entradas.emplace_back(c, valor);
    for (const QString& archivo : {kArchivoCalibracion, kArchivoFuentes}) {
        if (!writePrinterSettings(archivo, impresora, entradas))
            return archivo;
    }
    return QString();
}

} // namespace vt::printing
