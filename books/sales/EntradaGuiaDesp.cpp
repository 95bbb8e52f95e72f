// Rules of the dispatch-guide entry dialog that need no window: the number proposed for a guide, the
// duplicate check of a changed guide, the check of a typed day and the checks that OK makes after the save.

#include "books/sales/EntradaGuiaDesp.h"

#include "session/BooksState.h"

namespace vt::books::sales {

double numeroSugeridoGuia(int32_t nlNumItemSuc, int16_t nbTipoDoc, bool bDocE, bool anioAnterior)
{
    double mayor = 0;
    MaxNumDocGuiaDesp(nlNumItemSuc, nbTipoDoc, mayor, bDocE);
    if (mayor == 0 && anioAnterior)
        MaxNumDocGuiaDespAnterior(nlNumItemSuc, nbTipoDoc, mayor, bDocE);
    return mayor + 1;
}

double numeroTrasDuplicadoGuia(int32_t nlNumItemSuc, int16_t nbTipoDoc, bool bDocE, const QString& rechazado)
{
    const double n = numeroSugeridoGuia(nlNumItemSuc, nbTipoDoc, bDocE, false);
    return QString::number(n, 'f', 0) == rechazado.trimmed() ? NumeroLibreGuiaDesp(nbTipoDoc, bDocE) : n;
}

RevisionNumeroGuia revisarNumeroGuia(const RegVtaGuiaDesp& reg, int16_t nbTipoDoc, const QString& numero, bool bDocE,
                                     const QString& rut)
{
    const bool cambio =
        reg.nbTipoDoc != nbTipoDoc || numero.trimmed() != reg.nlNumDoctxt.trimmed() || reg.bDocE != bDocE;
    if (!cambio)
        return RevisionNumeroGuia::Sigue;
    gNumErrBD = 0;
    if (ExisteDocGuiaDesp(nbTipoDoc, numero.trimmed(), bDocE, rut))
        return RevisionNumeroGuia::Duplicado;
    // A look-up that failed says nothing about duplicates: the save must not go on on it.
    return gNumErrBD != 0 ? RevisionNumeroGuia::Fallo : RevisionNumeroGuia::Sigue;
}

QString revisarDiaGuia(const QString& texto, int diasListados, bool& numerico)
{
    numerico = false;
    const QString t = texto.trimmed();
    const QString invalido = QStringLiteral("El día ingresado no es válido.");
    if (t.isEmpty() || t.size() >= 3)
        return invalido;
    bool ok = false;
    const int dia = t.toInt(&ok);
    if (!ok) {
        numerico = true;
        return QStringLiteral("El ingreso debe ser numérico");
    }
    return dia < 1 || dia > diasListados ? invalido : QString();
}

bool rutGuiaIncorrecto(const QString& rut)
{
    const QString r = rut.trimmed();
    return r == QLatin1String("00.000.000-0") || r == QLatin1String("0") || r == QLatin1String("000000000");
}

QString revisarGuiaAceptada(double numero, const QString& rut, double monto, int& campo)
{
    if (numero == 0) {
        campo = 0;
        return QStringLiteral("El Numero de Documento debe ser distinto de Cero.");
    }
    if (rutGuiaIncorrecto(rut)) {
        campo = 1;
        return QStringLiteral("El Rut es incorrecto.");
    }
    if (monto < 0) {
        campo = 2;
        return QStringLiteral("El monto ingresado debe mayo o igual a Cero.");
    }
    return {};
}

} // namespace vt::books::sales
