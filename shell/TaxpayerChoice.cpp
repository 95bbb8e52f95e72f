// The rules of the taxpayer, year and month choice: the folder name of a listed row, the periods the
// program refuses or asks about, and the last choice of each taxpayer kept in the shared annex table
// AnxNCon of PAR.

#include "shell/TaxpayerChoice.h"

#include "admin/DbfHelpers.h"
#include "platform/dbf/Dbf.h"

namespace vt::shell {

QString rutOfRow(const QString& fila) { return fila.mid(30, 12); }

QString folderNameOfRow(const QString& fila)
{
    QString rut = rutOfRow(fila);
    rut.remove(QLatin1Char('.'));
    rut.remove(QLatin1Char('-'));
    return rut.trimmed().left(8);
}

PeriodCheck periodCheck(int mes, int anio)
{
    if (anio < 2004 || (anio == 2004 && mes < 9))
        return PeriodCheck::Before2004;
    if (anio == 2017 && mes >= 8 && mes <= 12)
        return PeriodCheck::Ask2017;
    return PeriodCheck::Accepted;
}

QString annexInUseText()
{
    return QStringLiteral("No se pudo abrir la base de datos de Contribuyentes, probablemente está en uso por el "
                          "administrador u otro usuario. Consulte con su Administrador de Red antes de continuar.");
}

namespace {

// Opens AnxNCon with its index; the area is current. False when the table could not be opened.
bool openAnnex()
{
    if (AbrirDbfPar(QStringLiteral("AnxNCon"), vt::dbf::kModeExclusive) < 1)
        return false;
    return AbrirIndicePar(QStringLiteral("AnxNC_01")) >= 1;
}

} // namespace

bool readAnnexChoice(const QString& carpeta, AnnexChoice& choice)
{
    choice = {};
    if (!openAnnex())
        return false;
    auto& e = vt::dbf::engine();
    if (e.seek(carpeta)) {
        if (e.getInteger(QStringLiteral("INT8")) == 0) {
            e.put(QStringLiteral("INT7"), e.getInteger(QStringLiteral("INT2")));
            e.put(QStringLiteral("INT2"), 0);
            e.put(QStringLiteral("INT8"), 1);
            e.commit();
        }
        choice.found = true;
        choice.monthIndex = e.getInteger(QStringLiteral("INT1"));
        choice.year = e.getInteger(QStringLiteral("INT7"));
    }
    e.close();
    return true;
}

bool writeAnnexChoice(const QString& carpeta, int monthIndex, const QString& yearText)
{
    if (!openAnnex())
        return false;
    auto& e = vt::dbf::engine();
    const int anio = yearText.trimmed().toInt();
    const bool existe = e.seek(carpeta);
    // The taxpayer's row already holding this choice stays as it is: nothing to write or index.
    if (existe && e.getInteger(QStringLiteral("INT1")) == monthIndex && e.getInteger(QStringLiteral("INT7")) == anio) {
        e.close();
        return true;
    }
    if (!existe) {
        e.appendBlank();
        e.put(QStringLiteral("RutContr"), carpeta);
        // A new row holds its year in INT7 from the start.
        e.put(QStringLiteral("INT8"), 1);
    }
    e.put(QStringLiteral("INT1"), monthIndex);
    e.put(QStringLiteral("INT7"), anio);
    e.commit();
    e.reindex();
    e.close();
    return true;
}

} // namespace vt::shell
