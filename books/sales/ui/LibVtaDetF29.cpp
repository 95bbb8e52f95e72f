// LibVtaDetF29: one Form 29 sales line of the working month by activity class, in one or two panels; where
// a book is entered totalized the user types the number of documents, which "&Cerrar" stores as monthly
// values of book 4 (only when the dialog is editable). Its rules are in books/sales/LineasVentasF29.h.

#include "books/sales/ui/LibVtaDetF29.h"

#include "books/sales/LibroVentas.h"
#include "books/sales/TotalesVentas.h"
#include "books/sales/ui/LibVta.h"
#include "books/sales/ui/LibVtaDetBolImptos.h"
#include "books/sales/ui/LibVtaDetExpMonCtas.h"
#include "books/sales/ui/LibVtaDetNacMonCtas.h"
#include "books/sales/ui/LibVtaF29Det.h"
#include "books/sales/ui/LibVtaTotCentra.h"
#include "books/store/Establecimientos.h"
#include "books/store/ValoresMensuales.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>

namespace {

// Design positions are in twips; 15 twips to a pixel.
int px(double twips) { return static_cast<int>(twips / 15.0 + 0.5); }
// Each measure is rounded on its own, half a pixel upwards: 3863 twips are 257.53 pixels and
// become 258. The values are expected to be zero or more, since the cast cuts towards zero.
QRect tw(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// The position in this list is the column number used throughout the dialog: the first index of
// celdas_ and of kLeft and kWidth. The names also form the object names, such as "tnoVtaMon(5)".
constexpr const char* kNombres[] = {"tnoVtaDoc", "tnoVtaMon", "tnoVtaImpto", "tnoVtaImptoNo"};
// Each left edge is the one before plus its width, so that the columns touch: 2865 + 915 = 3780,
// 3780 + 1605 = 5385. A changed width moves every column to its right.
constexpr double kLeft[] = {2865, 3780, 5385, 6990};
constexpr double kWidth[] = {915, 1605, 1605, 1605};
constexpr double kSignLeft = 8610;
// Four class rows and the totals row. The step of 330 equals the cell height, so the rows touch as
// well.
constexpr double kRowTop[] = {960, 1290, 1620, 1950, 2280};
const char* const kClases[] = {" Afecta a PPM (Art 84 letra a, LIR)", " No Afecta a PPM (Art 84 letra a, LIR)",
                               " Taller Artesanal (Art 84 letra c, LIR)", " Minera (Art 84 letra d, LIR)"};
// Heading labels of the two panels: class, documents, amount, third, fourth, sign, groups.
struct Encabezados {
    // Each member is an index into lblfrm, not a label, so one piece of layout code can serve both
    // panels.
    int clase, doc, mon, tercero, cuarto, signo, grupoFacturas, grupoBoletas;
};
// With the class captions (1 to 4 here, 15 to 18 in the second panel) the two sets use each of the
// 24 slots of lblfrm exactly once. A repeated index would overwrite one label's pointer and leave
// another slot null.
constexpr Encabezados kPanel1{0, 5, 6, 7, 8, 9, 10, 11};
constexpr Encabezados kPanel2{19, 22, 20, 21, 14, 23, 13, 12};

const QString kMensajeCantidad =
    QStringLiteral("No Cantidad de documentos no puede ser mayor que cero, si el Monto es igual a cero");

} // namespace

// Builds both panels in full with every cell disabled and no figures. What the line really shows
// is decided later by cargar, which hides, moves and enables these same widgets.
LibVtaDetF29::LibVtaDetF29(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVtaDetF29"));
    setWindowTitle(QStringLiteral("Detalle"));
    setFixedSize(px(9180), px(6465));
    // The design's 8-point face: the class captions fit their 2775 twips on one line.
    QFont letra = font();
    letra.setPointSizeF(8);
    setFont(letra);

    Frame1 = new QGroupBox(QStringLiteral("Del Giro"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(tw(90, 90, 9015, 2775));
    Frame2 = new QGroupBox(QStringLiteral("No es del Giro"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(tw(60, 3630, 9015, 2775));

    // The index names the label and also picks its slot in lblfrm, which is how FormatoCodigo
    // finds the headings again.
    auto label = [&](int indice, QWidget* panel, const QString& texto, const QRect& r, Qt::Alignment a) {
        auto* l = new QLabel(texto, panel);
        l->setObjectName(QStringLiteral("lblfrm(%1)").arg(indice));
        l->setGeometry(r);
        l->setAlignment(a | Qt::AlignVCenter);
        l->setWordWrap(true);
        lblfrm[indice] = l;
    };
    for (int panel = 0; panel < 2; ++panel) {
        QGroupBox* marco = panel == 0 ? Frame1 : Frame2;
        const Encabezados& e = panel == 0 ? kPanel1 : kPanel2;
        // The second panel's contents sit 30 twips (2 pixels) further right. FormatoCodigo applies
        // the same shift when it moves columns, so the two values must stay equal.
        const double dx = panel == 0 ? 0 : 30;
        const Qt::Alignment centro = Qt::AlignHCenter;
        label(e.clase, marco, QStringLiteral("Tipo de Actividad"), tw(90 + dx, 450, 2775, 510), centro);
        label(e.doc, marco, QStringLiteral("No. Doctos. emitidos"), tw(kLeft[0] + dx, 450, kWidth[0], 510), centro);
        label(e.mon, marco, QStringLiteral("Monto"), tw(kLeft[1] + dx, 450, kWidth[1], 510), centro);
        label(e.tercero, marco, QStringLiteral("Impuesto Retenido"), tw(kLeft[2] + dx, 450, kWidth[2], 510), centro);
        label(e.cuarto, marco, QStringLiteral("Impuesto No Retenido"), tw(kLeft[3] + dx, 450, kWidth[3], 510), centro);
        label(e.signo, marco, QString(), tw(kSignLeft + dx, 450, 195, 510), centro);
        // The group headings span a count column and an amount column, 915 + 1605 = 2520, and end
        // at 450, where the column headings start. FormatoCodigo hides them except in format 2.
        label(e.grupoFacturas, marco, QStringLiteral("Ventas con Facturas"), tw(2865 + dx, 180, 2520, 270), centro);
        label(e.grupoBoletas, marco, QStringLiteral("Ventas con Boletas"), tw(5385 + dx, 180, 2520, 270), centro);
        for (int k = 0; k < 4; ++k) {
            const int indice = panel == 0 ? 1 + k : 15 + k;
            label(indice, marco, QString::fromUtf8(kClases[k]), tw(90 + dx, kRowTop[k], 2775, 330), Qt::AlignLeft);
            // One line each, as the grid's rows are one line high.
            lblfrm[indice]->setWordWrap(false);
            QFont chica = letra;
            chica.setPointSizeF(7.5);
            lblfrm[indice]->setFont(chica);
        }
        auto* totales = new QLabel(QStringLiteral("Totales "), marco);
        totales->setObjectName(panel == 0 ? QStringLiteral("lblfrmLinea") : QStringLiteral("Label1"));
        totales->setGeometry(tw(90 + dx, kRowTop[4], 2775, 330));
        totales->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (int r = 0; r < 5; ++r) {
            // Rows are numbered through both panels: 0 to 4 in the first and 5 to 9 in the second,
            // which makes 4 and 9 the totals rows that the other methods test for.
            const int fila = panel * 5 + r;
            const bool total = r == 4;
            for (int c = 0; c < 4; ++c) {
                auto* t = new TextNumero(marco);
                t->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(kNombres[c])).arg(fila));
                t->setGeometry(tw(kLeft[c] + dx, kRowTop[r], kWidth[c], 330));
                t->setDecimales(0);
                // Counts cannot be negative, amounts can. The totals row accepts one digit more
                // than a class row, so that four full rows still fit: 4 x 999999999 = 3999999996,
                // under the limit of 9999999999.
                if (c == 0) {
                    t->setMinimo(0);
                    t->setMaximo(total ? 9999999999.0 : 999999999.0);
                } else {
                    t->setMinimo(-999999999999999.0);
                    t->setMaximo(total ? 9999999999999.0 : 999999999999.0);
                }
                // Disabled is the starting state of every cell; FormatoCodigo opens only those
                // that take input for the line.
                t->setEnabled(false);
                t->installEventFilter(this);
                celdas_[c][fila] = t;
            }
            auto* s = new QLabel(total ? QStringLiteral("=") : QStringLiteral("+"), marco);
            s->setObjectName(QStringLiteral("lblSigno(%1)").arg(fila));
            s->setGeometry(tw(kSignLeft + dx, kRowTop[r], 195, 330));
            s->setAlignment(Qt::AlignCenter);
            lblSigno[fila] = s;
        }
    }

    cmdCerrar = new BtnTR(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->loadStoredProperties(QStringLiteral("&Cerrar"), true, 1);
    cmdCerrar->setGeometry(tw(3863, 3000, 1455, 540));
    // The counts are read from the cells and stored before the dialog is accepted. In view mode
    // the storing step returns at once and the dialog just closes.
    connect(cmdCerrar, &BtnTR::Click, this, [this] {
        GrabaCantidadDoctos();
        accept();
    });
    // Escape is "Cerrar", its only button: the counts typed are stored, a refused one holds it.
    vt::ui::escapePresses(this, {cmdCerrar});
}

// The order matters: FormatoCodigo fills ingreso_, which the calculation needs, and enables the
// input cells. The figures follow, and the cells the calculation marks in apagado are disabled
// last, so that this mark wins over the enabling.
void LibVtaDetF29::cargar(const FigurasF29Ventas& figuras)
{
    FormatoCodigo();
    // The calculation starts from what the cells hold now, and escribeCeldas puts back only what
    // it marked as written, plus the totals.
    CeldasLineaVentas c = leeCeldas();
    CargaValoresCodigo(gCodigoF29Ventas, figuras, ingreso_.nacional, c);
    escribeCeldas(c);
    for (int col = 0; col < 4; ++col)
        for (int fila = 0; fila < 10; ++fila)
            if (c.apagado[col][fila])
                celda(col, fila)->setEnabled(false);
}

// Arranges the dialog for the line named by gCodigoF29Ventas and gLineaF29Ventas, which must be
// set beforehand. It expects the layout the constructor left, since format 4 moves nothing;
// showLibVtaDetF29 builds a new dialog for each showing.
void LibVtaDetF29::FormatoCodigo()
{
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    const int16_t mes = gSesionLibros.nMes;
    // The entry types of books 40, 41 and 42 go in by position, so their order must follow the
    // fields of IngresoLibrosVenta.
    ingreso_ = {TipoIngresoLibro(suc, mes, 40), TipoIngresoLibro(suc, mes, 41), TipoIngresoLibro(suc, mes, 42)};
    setWindowTitle(gTituloF29Ventas);
    // The leading :: is required: without it the name finds this method, which takes no arguments.
    formato_ = ::FormatoCodigo(gCodigoF29Ventas, gLineaF29Ventas);
    const FormatoLineaVentas& f = formato_;

    for (const Encabezados& e : {kPanel1, kPanel2}) {
        lblfrm[e.grupoFacturas]->hide();
        lblfrm[e.grupoBoletas]->hide();
    }
    Frame1->setTitle(f.tituloPanel1);
    Frame2->setTitle(f.tituloPanel2);
    // An empty title keeps the caption given by the constructor. In format 2 the switch below
    // writes its own caption over either one.
    if (!f.tercerTitulo.isEmpty())
        lblfrm[kPanel1.tercero]->setText(f.tercerTitulo);

    // Column arrangement of each visible panel.
    for (int panel = 0; panel < 2; ++panel) {
        const Encabezados& e = panel == 0 ? kPanel1 : kPanel2;
        const double dx = panel == 0 ? 0 : 30;
        // Moves or hides a whole column, its heading with its five cells. It serves columns 2 and
        // 3 only, as any other number would pick the fourth heading.
        auto place = [&](int columna, double left, double width, bool visible) {
            QLabel* h = lblfrm[columna == 2 ? e.tercero : e.cuarto];
            h->setGeometry(tw(left + dx, 450, width, 510));
            h->setVisible(visible);
            for (int r = 0; r < 5; ++r) {
                TextNumero* t = celda(columna, panel * 5 + r);
                t->setGeometry(tw(left + dx, kRowTop[r], width, 330));
                t->setVisible(visible);
            }
        };
        // Puts the "+" and "=" signs and their heading at a given left edge, which the cases below
        // choose just after the last visible column.
        auto signs = [&](double left) {
            lblfrm[e.signo]->move(px(left + dx), px(450));
            for (int r = 0; r < 5; ++r)
                lblSigno[panel * 5 + r]->move(px(left + dx), px(kRowTop[r]));
        };
        switch (f.formato) {
        // Two columns remain, count and amount, and the signs take the place where the third would
        // start, 5385.
        case 1:
        case 3:
            place(2, kLeft[2], kWidth[2], false);
            place(3, kLeft[3], kWidth[3], false);
            signs(kLeft[2]);
            break;
        // Two pairs of count and amount under the group headings. The third column shrinks to the
        // count width, so the fourth starts at 5385 + 915 = 6300 and the signs at 6300 + 1605 =
        // 7905.
        case 2:
            lblfrm[e.grupoFacturas]->show();
            lblfrm[e.grupoBoletas]->show();
            lblfrm[e.tercero]->setText(QStringLiteral("No. Doctos. emitidos"));
            lblfrm[e.cuarto]->setText(QStringLiteral("Monto"));
            place(2, kLeft[2], kWidth[0], true);
            place(3, kLeft[2] + kWidth[0], kWidth[3], true);
            signs(kLeft[2] + kWidth[0] + kWidth[3]);
            break;
        // All four columns show, just where the constructor put them.
        case 4: break;
        // Three columns: the third keeps its place from the constructor, the fourth is hidden and
        // the signs move to its left edge, 6990.
        default:
            place(3, kLeft[3], kWidth[3], false);
            signs(kLeft[3]);
            break;
        }
    }

    setFixedSize(px(f.anchoTwips), px(f.altoTwips));
    // The second panel moves up to 3060, 195 twips under the first, which ends at 90 + 2775 =
    // 2865. The button takes that place when there is one panel; with two it goes to 6030, again
    // 195 below the end at 5835.
    Frame2->setVisible(f.dosPaneles);
    if (f.dosPaneles)
        Frame2->move(px(60), px(3060));
    cmdCerrar->move(px(f.anchoTwips / 2 - 1455 / 2.0), px(f.dosPaneles ? 6030 : 3060));
    CentrarForm(*this);

    // Each entry is a pair of column and row. The mode takes part in the choice, so nMode must be
    // set before cargar runs.
    for (const CeldaVentas& c : CeldasConEntrada(f, gCodigoF29Ventas, gLineaF29Ventas, nMode, ingreso_))
        celda(c.first, c.second)->setEnabled(true);
}

// Takes a copy of the twenty cells of each panel's rows and columns. Only the values are filled
// in; the written and switched-off marks stay as the structure creates them.
CeldasLineaVentas LibVtaDetF29::leeCeldas() const
{
    CeldasLineaVentas c;
    for (int col = 0; col < 4; ++col)
        for (int fila = 0; fila < 10; ++fila)
            c.valor[col][fila] = celda(col, fila)->value();
    return c;
}

void LibVtaDetF29::escribeCeldas(const CeldasLineaVentas& c)
{
    // Class cells without the written mark keep what they show. The totals rows 4 and 9 are copied
    // regardless of it.
    for (int col = 0; col < 4; ++col)
        for (int fila = 0; fila < 10; ++fila)
            if (c.escrito[col][fila] || fila == 4 || fila == 9)
                celda(col, fila)->setValue(c.valor[col][fila]);
}

// ValidaCantidades corrects the copy and tells whether it changed something; only then are cells
// touched and the message shown, once for however many rows were reset.
void LibVtaDetF29::ValidadCantidad()
{
    CeldasLineaVentas c = leeCeldas();
    if (!ValidaCantidades(c))
        return;
    // The cells are set to 0 before the message. The box takes the focus, which can send a cell's
    // FocusOut back through this check, and by then the counts must already be corrected.
    for (int fila = 0; fila <= 8; ++fila)
        if (c.valor[0][fila] == 0 && celda(0, fila)->value() != 0)
            celda(0, fila)->setValue(0);
    vt::msg::MsgBox(kMensajeCantidad, vt::msg::Buttons::Ok, vt::msg::Icon::Information);
}

void LibVtaDetF29::TotalizaColumnas()
{
    // The check comes first and the cells are read after it, so a count that was just reset does
    // not enter the totals.
    ValidadCantidad();
    CeldasLineaVentas c = leeCeldas();
    // The second panel is totalled from April 2008 on: March 2008 gives false, April 2008 true,
    // and January 2009 is true through the last condition although its month is below 4. Before
    // that, row 9 is left as it stands.
    const bool segundo = (gAnoTrabajo >= 2008 && gMesTrabajo >= 4) || gAnoTrabajo > 2008;
    TotalizaCeldas(c, segundo);
    for (int col = 0; col < 4; ++col) {
        celda(col, 4)->setValue(c.valor[col][4]);
        if (segundo)
            celda(col, 9)->setValue(c.valor[col][9]);
    }
}

void LibVtaDetF29::GrabaCantidadDoctos()
{
    if (nMode != 1)
        return;
    // Each entry pairs the name of a monthly value with the cell that holds it. The cell's value
    // is stored as it is, a zero included, for the working month and establishment.
    for (const auto& [nombre, c] : ValoresMensualesLinea(gCodigoF29Ventas, ingreso_))
        GrabaValorMensual(4, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, nombre, celda(c.first, c.second)->value());
}

bool LibVtaDetF29::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a cell re-totals; the field then checks and formats its own text.
    if (event->type() == QEvent::FocusOut && qobject_cast<TextNumero*>(watched))
        TotalizaColumnas();
    // The event goes on after the totals are made; if it were swallowed here, the field would miss
    // its own FocusOut handling.
    return QDialog::eventFilter(watched, event);
}

namespace vt::books {

// The figures are loaded anew for each showing. nMode goes in before cargar, because cargar uses
// it to decide which cells open.
void showLibVtaDetF29(int16_t nMode)
{
    FigurasF29Ventas figuras;
    CargaFigurasF29Ventas(figuras);
    LibVtaDetF29 dialogo;
    dialogo.nMode = nMode;
    dialogo.cargar(figuras);
    vt::msg::runModal(dialogo);
}

// Fills the map from window name to launcher. Each launcher builds its window on the stack, so it
// is gone when the launcher returns; whatever an opener passes in or expects back travels through
// the dialog properties under the window's name.
void registerSalesWindows()
{
    // An opener may ask for another mode and caption; they hold for that opening only.
    vt::session::routines().windows[QStringLiteral("LibVtaDetF29")] = [] {
        QVariantMap& p = vt::session::dialogProperties(QStringLiteral("LibVtaDetF29"));
        // take removes the entry from the stored map, so the next opening does not find it.
        // Without a mode the value is invalid and the dialog opens editable, as mode 1.
        const QVariant nMode = p.take(QStringLiteral("nMode"));
        const QVariant titulo = p.take(QStringLiteral("Caption"));
        if (titulo.isValid())
            gTituloF29Ventas = titulo.toString();
        showLibVtaDetF29(nMode.isValid() ? static_cast<int16_t>(nMode.toInt()) : int16_t{1});
    };
    vt::session::routines().windows[QStringLiteral("LibVta")] = [] {
        // The start values an opener left (a sales-affected dialog sets the activity type 2), used once.
        QVariantMap& p = vt::session::dialogProperties(QStringLiteral("LibVta"));
        // Without values from an opener the window gets tab 40 and activity -1. Both are read
        // before the map is cleared.
        const auto tab = static_cast<int16_t>(p.value(QStringLiteral("nIdTabIni"), 40).toInt());
        const auto actividad = static_cast<int16_t>(p.value(QStringLiteral("nTipoActividad"), -1).toInt());
        p.clear();
        showLibVta(tab, actividad);
    };
    vt::session::routines().windows[QStringLiteral("LibVtaTotCentra")] = [] {
        LibVtaTotCentra ventana;
        vt::msg::runModal(ventana);
    };
    vt::session::routines().windows[QStringLiteral("LibVtaF29Det")] = [] {
        LibVtaF29Det ventana;
        vt::msg::runModal(ventana);
        // The total is copied out while the window still exists, and on every way of closing it.
        vt::session::dialogProperties(QStringLiteral("LibVtaF29Det"))[QStringLiteral("ndTotal")] = ventana.ndTotal;
    };
    vt::session::routines().windows[QStringLiteral("LibVtaDetBolImptos")] = [] {
        LibVtaDetBolImptos ventana(vt::session::dialogProperties(QStringLiteral("LibVtaDetBolImptos")));
        vt::msg::runModal(ventana);
    };
    // The document is gIdRegistro, as the opener left it; for receipts and returns the opener also
    // leaves the property gTipoLibroBolDev (1 receipts, 2 returns).
    vt::session::routines().windows[QStringLiteral("LibVtaDetNacMonCtas")] = [] {
        LibVtaDetNacMonCtas ventana;
        ventana.Cargar();
        vt::msg::runModal(ventana);
    };
    vt::session::routines().windows[QStringLiteral("LibVtaDetExpMonCtas")] = [] {
        // The window keeps a reference to this stored map, not a copy, so the totals it writes on
        // closing are already where the opener reads them.
        LibVtaDetExpMonCtas ventana(vt::session::dialogProperties(QStringLiteral("LibVtaDetExpMonCtas")));
        ventana.Cargar();
        vt::msg::runModal(ventana);
    };
    vt::session::routines().windows[QStringLiteral("LibVtaDetBolDevMonCtas")] = [] {
        const QVariantMap& p = vt::session::dialogProperties(QStringLiteral("LibVtaDetBolDevMonCtas"));
        // A missing property becomes 0, which is neither of the two book types. The value is read
        // here without being removed.
        LibVtaDetBolDevMonCtas ventana(static_cast<int16_t>(p.value(QStringLiteral("gTipoLibroBolDev")).toInt()));
        ventana.Cargar();
        vt::msg::runModal(ventana);
    };
}

} // namespace vt::books
