// The rules of the book print dialog (FrmImpresion) kept apart from the window: which parts a choice
// offers, the order lists, whether a book has rows or is totalized, and the print confirmation setting kept
// in step between BVPRTIMP.ini and the taxpayer's monthly value.

#include "printing/books/BookPrintRules.h"

#include "books/purchases/LibroCompras.h"
#include "books/remunerations/RemListas.h"
#include "books/sales/TotalesVentas.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/store/ValoresMensuales.h"
#include "books/withholdings/TotalesRet.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"
#include "printing/books/BookEstablishments.h"
#include "session/PrintState.h"
#include "session/Routines.h"

namespace {

// Answers the book print dialog's questions about a book and carries its confirmation setting
// between two stores. Two numberings are in use and must not be mixed: cuentaLibro and
// LibroTieneDatos take books 1 to 4, while partsFor, orderEntries and bookTotalized take options 0
// to 3, and bookOptionOf turns the first into the second. bookTotalized reads month and
// establishment from gSesionLibros, so the session has to be set before it is called.
const QString kCampoConfirmacion = QStringLiteral("MsgCnfImp");
const QString kSeccionConfirmacion = QStringLiteral("ConfigMsgImpre32");

double cuentaLibro(int16_t libro, int16_t mes, int32_t sucursal)
{
    double total = 0;
    // A counter that returns false adds nothing and the others still count. Sales need four
    // counters: 2 national rows and 1 export row give 3.
    auto suma = [&](bool (*contar)(double&, int16_t, int32_t)) {
        double c = 0;
        if (contar(c, mes, sucursal))
            total += c;
    };
    switch (libro) {
    case 1: suma(ContarRemun); break;
    case 2: suma(ContarReten); break;
    case 3: suma(ContarComprasMes); break;
    case 4:
        suma(ContarVtaNac);
        suma(ContarVtaExp);
        suma(ContarVtaBol);
        suma(ContarVtaDev);
        break;
    default: break;
    }
    return total;
}

} // namespace

bool AbreTodasSucursales(vt::db::Recordset& rs)
{
    vt::db::Error err;
    rs =
        vt::books::aliasDatabase(QStringLiteral("DefL")).openRecordset(QStringLiteral("SELECT * FROM Sucursales"), err);
    if (err.ok())
        return true;
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
    return false;
}

bool LibroTieneDatos(int16_t libro, int16_t mes, bool todas, int32_t sucursal)
{
    double total = 0;
    // With `todas` the argument `sucursal` is ignored, and rows in a single establishment are
    // enough for true.
    if (todas) {
        vt::db::Recordset rs;
        if (!AbrirSucursalesMes(rs, mes))
            return false;
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            total += cuentaLibro(libro, mes, vt::printing::establishmentNumber(rs));
    } else {
        total = cuentaLibro(libro, mes, sucursal);
    }
    return total > 0;
}

void CopiaConfirmacionImpresion(int16_t sentido)
{
    const QString ini = vt::printing::printSettingsFile();
    const QString clave = gSeccionImpresora;
    if (sentido == 1) {
        double valor = 0;
        const bool hay = TieneValorMensual(0, 0, 0, kCampoConfirmacion);
        if (hay)
            LeeValorMensual(0, 0, 0, kCampoConfirmacion, valor);
        // 2 stands for NO. A missing value or another number becomes SI, so confirmation stays on
        // by default.
        vt::ini::writeString(ini, kSeccionConfirmacion, clave,
                             hay && valor == 2 ? QStringLiteral("NO") : QStringLiteral("SI"));
    } else if (sentido == 2) {
        const QString texto = vt::ini::readString(ini, kSeccionConfirmacion, clave, QStringLiteral("SI"), 3);
        // The match is exact and case-sensitive: "NO" stores 2, while "SI" or a lower-case "no"
        // stores 1.
        GrabaValorMensual(0, 0, 0, kCampoConfirmacion, texto == QLatin1String("NO") ? 2 : 1);
    }
}

namespace vt::printing {

BookParts partsFor(bool oficial, int16_t libro)
{
    if (!oficial)
        return {true, true, true, true, true, true};
    const bool comVen = libro == 2 || libro == 3;
    // The values follow the field order of BookParts, three ticked states and then three enabled
    // ones. An official print of option 0 thus gets the book alone, and option 2 the book and the
    // summary.
    return {true, comVen, false, true, comVen, false};
}

QVector<std::pair<QString, int16_t>> orderEntries(int16_t libro)
{
    QVector<std::pair<QString, int16_t>> e;
    if (libro == 0 || libro == 1)
        e = {{QStringLiteral("INGRESO"), 0}, {QStringLiteral("RUT"), 1}, {QStringLiteral("NOMBRE"), 2}};
    if (libro == 1)
        e.push_back({QStringLiteral("DIA"), 3});
    return e;
}

bool bookTotalized(int16_t libro)
{
    auto totalizado = [](int16_t codigo) {
        // Options 0 to 2 ask for income type code option + 1, so option 2 asks for code 3. Sales
        // has three codes of its own, and one that is not totalized makes the answer false.
        return TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, codigo) == 1;
    };
    if (libro >= 0 && libro <= 2)
        return totalizado(int16_t(libro + 1));
    if (libro == 3)
        return totalizado(40) && totalizado(41) && totalizado(42);
    return false;
}

int16_t bookOptionOf(int16_t libroEnTrabajo)
{
    // Book 4 gives option 3 and book 2 gives option 1; book 1 and values out of range fall back to
    // 0.
    return libroEnTrabajo >= 2 && libroEnTrabajo <= 4 ? int16_t(libroEnTrabajo - 1) : int16_t(0);
}

QString printSettingsFile() { return vt::folders::windowsFolder() + QStringLiteral("/BVPRTIMP.ini"); }

} // namespace vt::printing
