// The installed printers: the list, the current one's data, the choice by name, its paper for the page
// set-up, and the printer codes with their messages and corrections.

#include "printing/page/Prtwin32.h"

#include "platform/msg/Messages.h"

namespace {

using vt::msg::Icon;

struct CodeMessage {
    int16_t code;
    Icon icon;
    const char* text;
};

constexpr CodeMessage kMensajes[] = {
    {-2, Icon::Exclamation, "No existe impresoras instaladas en su equipo. Instale una impresora y vuelva a imprimir."},
    {-3, Icon::Exclamation,
     "La impresora seleccionada no se encuentra instalada en su equipo. Si desea imprimir con esa impresora deberá "
     "instalarla en su equipo."},
    {-6, Icon::Exclamation,
     "No es posible obtener el tamaño del papel definido en su impresora. Verifique que la impresora esté bien "
     "instalada o intente cambiar el driver."},
    {-7, Icon::Information, "Recuerde que para imprimir, el tamaño debe ser tamaño CARTA (LETTER - 8,5' x 11')"},
    {-8, Icon::Information, "Recuerde que para imprimir, el tamaño debe ser tamaño OFICIO (LEGAL - 8,5' x 14')"},
    {-9, Icon::Information, "Debe cambiar la orientación de la página a VERTICAL"},
    {-11, Icon::Information, "Debe cambiar la orientación de la página a HORIZONTAL"},
};

// Answers null for 0 and for a code without an entry, so both callers test the pointer before they
// read the text or the icon.
const CodeMessage* mensaje(int16_t codigo)
{
    for (const CodeMessage& m : kMensajes)
        if (m.code == codigo)
            return &m;
    return nullptr;
}

vt::print::Service& printers() { return vt::print::service(); }

} // namespace

QString vt::printing::printerCodeMessage(int16_t codigo)
{
    const CodeMessage* m = mensaje(codigo);
    return m ? QString::fromUtf8(m->text) : QString();
}

// The resize leaves one element more than there are printers: with three installed the vector
// holds four and the names sit at 1 to 3. With none it holds the unused element 0 and cantidad is
// 0.
void ListaImpresoras(QVector<QString>& nombres, int16_t& cantidad)
{
    const QStringList lista = printers().printers();
    cantidad = 0;
    nombres.resize(lista.size() + 1);
    for (const QString& n : lista)
        nombres[++cantidad] = n;
}

// When it answers 0, datos keeps what the caller had in it.
int16_t LeeDatosImpresora(vt::print::PrinterInfo& datos)
{
    if (printers().printers().isEmpty() || printers().currentPrinter().isEmpty())
        return 0;
    datos = printers().info();
    return -1;
}

// Answers 0 when the printer is already the current one or could be selected, -2 when the list is
// empty and -3 when the name is missing or select() refuses it. The caller's name is not changed.
int16_t SeleccionaImpresora(QString& nombre)
{
    const QString buscado = nombre.trimmed();
    // A blank name does not count as the current printer, even when there is no current one.
    if (printers().currentPrinter().trimmed() == buscado && !buscado.isEmpty())
        return 0;
    const QStringList lista = printers().printers();
    if (lista.isEmpty())
        return -2;
    // Names are compared trimmed, but select() gets the name as the service lists it, blanks
    // included.
    for (const QString& n : lista)
        if (n.trimmed() == buscado)
            return printers().select(n) ? 0 : -3;
    return -3;
}

// On -6 the page state stays as it was.
int16_t LeePapelImpresora(vt::printing::PageState& papel)
{
    double ancho = 0, alto = 0;
    if (!printers().pageSize(ancho, alto))
        return -6;
    const int16_t orientacion = printers().info().orientation;
    // The length is the paper's long side in either orientation.
    papel.LargoPapel = TwipsACm(orientacion == 2 ? ancho : alto);
    // A sheet of 15840 by 12240 twips with orientation 2 gives a length of about 27.9 cm and a
    // width of about 21.6 cm.
    papel.AnchoPapel = TwipsACm(orientacion == 2 ? alto : ancho);
    papel.Orientacion = orientacion;
    return 0;
}

void MensajeEstadoImpresora(int16_t& codigo)
{
    if (const CodeMessage* m = mensaje(codigo))
        vt::msg::MsgBox(QString::fromUtf8(m->text), vt::msg::Buttons::Ok, m->icon);
}
