// Pieces the four book windows and their entry dialogs share: the sort-order, establishment, activity,
// receipt-kind and return-term combos, the day check and window centring (their rules are in
// books/store/BookWindowRules.h). Its rules are in books/store/BookWindowRules.h.

#include "books/store/ui/AyudasLibro.h"

#include "books/store/BookWindowRules.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CodigosMonto.h"
#include "books/store/Establecimientos.h"
#include "common/Conversions.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

// Fills the combos of the book windows, checks the typed day, centres a window and builds the
// frames at its top. The sort and establishment fillers find their combos in the window by object
// name, so the names given in createBookWindowHeader must match the ones searched here. Each item
// carries its code as item data, which is what callers should read, since positions vary with the
// book and the flags. Sort order and establishment are also written to the shared gSesionLibros,
// and the establishments are read for the month held there, so nMes must be set first.
void LlenaComboOrden(QWidget& ventana, int16_t libro, QComboBox& segundo)
{
    auto* orden = ventana.findChild<QComboBox*>(QStringLiteral("cmbOrden"));
    if (!orden) {
        vt::books::showDbError(91, QStringLiteral("Variable de tipo Object o de bloque With no establecida"));
        return;
    }
    orden->clear();
    orden->addItem(QStringLiteral("<Ingreso>"), 0);
    segundo.addItem(QStringLiteral("<Ingreso>"), 0);
    switch (libro) {
    case 1:
        orden->addItem(QStringLiteral("RUT"), 1);
        orden->addItem(QStringLiteral("Dato Usuario"), 3);
        orden->addItem(QStringLiteral("RUT y Dato Usuario"), 4);
        orden->addItem(QStringLiteral("Dato Usuario y Rut"), 5);
        break;
    case 2:
        orden->addItem(QStringLiteral("RUT"), 1);
        // Codes do not follow positions: here index 2 carries code 6, while in book 1 index 2
        // carries code 3.
        orden->addItem(QStringLiteral("Tipo Retención"), 6);
        orden->addItem(QStringLiteral("Dato Usuario"), 3);
        orden->addItem(QStringLiteral("RUT y Dato Usuario"), 4);
        orden->addItem(QStringLiteral("Dato Usuario y Rut"), 5);
        break;
    // Purchases and sales land here, and only they give the second combo a choice besides the
    // entry order.
    default:
        orden->addItem(QStringLiteral("RUT"), 1);
        orden->addItem(QStringLiteral("Dato Usuario"), 3);
        segundo.addItem(QStringLiteral("Dato Usuario"), 3);
        orden->addItem(QStringLiteral("RUT y Dato Usuario"), 4);
        orden->addItem(QStringLiteral("Dato Usuario y RUT"), 5);
        break;
    }
    // Only books 1 and 2 reset the session order, to code 0 for both fields; for the others the
    // order in the session stays as it was.
    if (libro == 1 || libro == 2) {
        orden->setCurrentIndex(0);
        gSesionLibros.nOrden = static_cast<int16_t>(orden->itemData(0).toInt());
        gSesionLibros.nOrdenExp = gSesionLibros.nOrden;
    }
}

void LlenaComboSucursales(QWidget& ventana)
{
    auto* combo = ventana.findChild<QComboBox*>(QStringLiteral("cmbCodSuc"));
    if (!combo) {
        vt::books::showDbError(91, QStringLiteral("Variable de tipo Object o de bloque With no establecida"));
        return;
    }
    combo->clear();
    // Set before the combo is filled, because Qt reports a current-index change when the first
    // item enters an empty combo, and a slot that reads the session then finds a usable number.
    gSesionLibros.nlNumItemSuc = 9;
    vt::db::Recordset rs;
    const bool abierto = AbrirSucursalesMes(rs, gSesionLibros.nMes);
    if (abierto && !rs.eof()) {
        gSesionLibros.nlNumItemSuc = static_cast<int32_t>(rs.value(QStringLiteral("nlNumItemSuc")).toLongLong());
        for (; !rs.eof(); rs.moveNext())
            combo->addItem(rs.value(QStringLiteral("sCodSuc")).toString(),
                           static_cast<int>(rs.value(QStringLiteral("nlNumItemSuc")).toLongLong()));
    } else {
        vt::msg::MsgBox(QStringLiteral("No se encuentran definidas Sucursales para el Libro Seleccionado."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        combo->addItem(QStringLiteral("NO DEF."), 9);
    }
    rs.close();
    gSesionLibros.nlNumItemSuc = combo->itemData(0).toInt();
}

namespace {

// The sales window shows its export tab.
bool ventasEnExportaciones()
{
    // The sales window is looked up among the application's widgets, so this works without a
    // pointer to it; a hidden one does not count, and with none visible the answer is false.
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != QLatin1String("LibVta") || !w->isVisible())
            continue;
        if (auto* tab = w->findChild<QTabWidget*>(QStringLiteral("tabVentas")))
            return tab->currentIndex() == 1;
    }
    return false;
}

} // namespace

// Without an open recordset or without rows, four fixed activities with codes 0 to 3 are offered,
// so the combo is not left empty. Otherwise the table decides, and actividadActual only matters
// for disabled rows.
void LlenaComboActividades(QComboBox& combo, int32_t sucursal, int16_t actividadActual)
{
    combo.clear();
    vt::db::Recordset rs;
    AbrirActividades(rs, sucursal);
    if (!rs.isOpen() || rs.eof()) {
        combo.addItem(QStringLiteral("Afecta a IVA Con PPM"), 0);
        combo.addItem(QStringLiteral("Afecta a IVA Sin PPM"), 1);
        combo.addItem(QStringLiteral("Talleres Artesanales"), 2);
        combo.addItem(QStringLiteral("Actividades Mineras"), 3);
        return;
    }
    const bool exportacion = ventasEnExportaciones();
    for (; !rs.eof(); rs.moveNext()) {
        const int codigo = rs.value(QStringLiteral("nCodActividad")).toInt();
        QString texto = rs.value(QStringLiteral("cDescDespliegue")).toString();
        if (rs.value(QStringLiteral("nHabilitado")).toInt() == 1) {
            // On the export tab only the shown text is shortened, "Afecta a IVA Con PPM" to "Con
            // PPM"; the code stays the same. The match is on the exact text, so a reworded
            // description is shown in full.
            if (exportacion && texto == QLatin1String("Afecta a IVA Con PPM"))
                texto = QStringLiteral("Con PPM");
            else if (exportacion && texto == QLatin1String("Afecta a IVA Sin PPM"))
                texto = QStringLiteral("Sin PPM");
            combo.addItem(texto, codigo);
        } else if (codigo == actividadActual) {
            combo.addItem(texto, codigo);
        }
    }
    rs.close();
}

namespace {

// The kinds offered for the affected and exempt flags; `ultimo` is the kind after the first
// two (3 for receipts from 201502, none for the return terms).
void llenaTipos(QComboBox& combo, const QStringList& textos, bool afecto, bool exento, int tipoActual, int ultimo)
{
    combo.clear();
    // The kind is both the index into textos and the item data, so textos needs an entry for each
    // kind offered, `ultimo` included.
    auto agrega = [&](int tipo) { combo.addItem(textos.at(tipo), tipo); };
    if (!afecto && !exento) {
        agrega(0);
        agrega(1);
        agrega(2);
        if (ultimo >= 0)
            agrega(ultimo);
    } else if (afecto) {
        agrega(0);
        agrega(1);
        if (ultimo >= 0)
            agrega(ultimo);
        // An affected-only establishment still gets the exempt kind when the document already has
        // it, so that opening the document does not lose its kind.
        if (exento || tipoActual == 2)
            agrega(2);
    } else {
        // Exempt only: a stored affected kind stays available. With tipoActual 1 and ultimo 3 the
        // list is 1, 3, 2; with tipoActual 2 it is just 2.
        if (tipoActual == 0 || tipoActual == 1) {
            agrega(tipoActual);
            if (ultimo >= 0)
                agrega(ultimo);
        }
        agrega(2);
    }
}

} // namespace

void LlenaComboTipoBoleta(QComboBox& combo, bool afecto, bool exento, int16_t tipoActual)
{
    const QStringList textos{QStringLiteral("Ventas con Boletas"), QStringLiteral("Ventas Menores"),
                             QStringLiteral("Ventas Exentas"),
                             QStringLiteral("Vales comprobantes pago medios electrónicos(VCPME)")};
    // Comparing as text works because year and month have a fixed width: "201501" sorts before
    // "201502" and gives -1, which leaves the fourth text out.
    const int vales = PeriodoActual() >= QLatin1String("201502") ? 3 : -1;
    llenaTipos(combo, textos, afecto, exento, tipoActual, vales);
}

void LlenaComboPlazoDevolucionBol(QComboBox& combo, bool afecto, bool exento, int16_t tipoActual)
{
    const QStringList textos{QStringLiteral("Igual o Inferior a 3 meses"), QStringLiteral("Superior a 3 meses"),
                             QStringLiteral("Dev. Boletas Exentas")};
    llenaTipos(combo, textos, afecto, exento, tipoActual, -1);
}

void LlenaComboPlazoDevolucion(QComboBox& combo)
{
    combo.clear();
    combo.addItem(QStringLiteral("Igual o Inferior a 3 meses"), 0);
    combo.addItem(QStringLiteral("Superior a tres meses"), 1);
}

bool ValidaDiaTexto(QComboBox& dia, int16_t mes, int16_t anio)
{
    const auto valor = vt::locale::CDbl(dia.currentText().trimmed());
    // Text that is not a number fails like a day out of range; "31" in a month of 30 days is
    // refused and "30" accepted.
    if (valor && *valor >= 1 && *valor <= DiasMes(mes, anio))
        return true;
    vt::msg::MsgBox(QStringLiteral("El día ingresado no es válido."), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    if (dia.isEditable())
        dia.setEditText(QStringLiteral("01"));
    else
        dia.setCurrentIndex(dia.findText(QStringLiteral("01")));
    // Focus goes back to the day so the user can correct the "01" just put there.
    dia.setFocus();
    return false;
}

void CentrarForm(QWidget& ventana)
{
    QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QRect zona = pantalla->geometry();
    int x = 0;
    int y = 0;
    // The frame size is used, so title bar and borders count. The result is relative to the screen
    // and its origin is added afterwards: on a screen starting at x 1920, an offset of 400 gives
    // 2320.
    vt::books::centeredPosition(zona.width(), zona.height(), ventana.frameGeometry().width(),
                                ventana.frameGeometry().height(), x, y);
    ventana.move(zona.x() + x, zona.y() + y);
}

namespace vt::books {

// The frames become children of `parent`, which owns them, but are not added to a layout of it:
// the caller places them. The returned struct only holds pointers.
BookWindowHeader createBookWindowHeader(QWidget* parent, const QString& segundoOrden)
{
    BookWindowHeader h;
    h.fraSucursales = new QGroupBox(QStringLiteral("Establecimiento : "), parent);
    h.fraSucursales->setObjectName(QStringLiteral("fraSucursales"));
    auto* sucursales = new QHBoxLayout(h.fraSucursales);
    h.cmbCodSuc = new QComboBox(h.fraSucursales);
    h.cmbCodSuc->setObjectName(QStringLiteral("cmbCodSuc"));
    h.cmbCodSuc->setMinimumContentsLength(16);
    h.LblSinSuc = new QLabel(QStringLiteral("Sin Sucursales"), h.fraSucursales);
    h.LblSinSuc->setObjectName(QStringLiteral("LblSinSuc"));
    h.LblSinSuc->hide();
    sucursales->addWidget(h.cmbCodSuc);
    sucursales->addWidget(h.LblSinSuc);
    h.fraOrden = new QGroupBox(QStringLiteral("Ordenar por:"), parent);
    h.fraOrden->setObjectName(QStringLiteral("fraOrden"));
    auto* orden = new QHBoxLayout(h.fraOrden);
    h.cmbOrden = new QComboBox(h.fraOrden);
    h.cmbOrden->setObjectName(QStringLiteral("cmbOrden"));
    h.cmbOrden->setMinimumContentsLength(18);
    h.segundoOrden = new QComboBox(h.fraOrden);
    h.segundoOrden->setObjectName(segundoOrden);
    h.segundoOrden->setMinimumContentsLength(18);
    orden->addWidget(h.cmbOrden);
    // The hidden combo stays out of the layout but still exists, so code that fills the second
    // combo needs no null check.
    if (segundoOrden == QLatin1String("cmbAux"))
        h.segundoOrden->hide();
    else
        orden->addWidget(h.segundoOrden);
    h.fraTipoIng = new QGroupBox(QStringLiteral("Tipo de Ingreso"), parent);
    h.fraTipoIng->setObjectName(QStringLiteral("fraTipoIng"));
    auto* tipo = new QHBoxLayout(h.fraTipoIng);
    h.lblTipoIng = new QLabel(h.fraTipoIng);
    h.lblTipoIng->setObjectName(QStringLiteral("lblTipoIng"));
    h.lblTipoIng->setMinimumWidth(110);
    tipo->addWidget(h.lblTipoIng);
    return h;
}

// Call it while the sort lists are still shown, since the height is taken from the size hint of
// the frame at that moment. The header must come filled, as its pointers are used without a check.
void keepHeaderRoom(const BookWindowHeader& header)
{
    for (QWidget* f : {static_cast<QWidget*>(header.fraTipoIng), static_cast<QWidget*>(header.fraOrden)}) {
        QSizePolicy p = f->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        f->setSizePolicy(p);
    }
    // The sort frame keeps its height when both of its lists are hidden.
    header.fraOrden->setMinimumHeight(header.fraOrden->sizeHint().height());
}

} // namespace vt::books
