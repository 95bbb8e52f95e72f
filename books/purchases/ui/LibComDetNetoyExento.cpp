// LibComDetNetoyExento: the net, exempt, VAT and irrecoverable VAT of a purchase document by purchase kind,
// exchanged with the entry dialog through gDocCompra. Its rules are in books/purchases/ComprasStore.h and
// ComprasColumnas.h.

#include "books/purchases/ui/LibComDetNetoyExento.h"

#include "books/purchases/ComprasColumnas.h"
#include "books/purchases/ComprasStore.h"
#include "books/purchases/ui/LibComMonCtas.h"
#include "books/store/BooksSession.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// Edits a purchase document's amounts as a grid of four purchase kinds by net, exempt, VAT and
// irrecoverable VAT, with a fifth row of totals; the totalizado mode adds document counts and
// hides the reason lists. Cargar sets limits and enabled fields, then copies gDocCompra into the
// grid. Leaving a field goes through eventFilter and alSalir to ValidarRecargoIva, which compares
// it with the amounts of the last check kept in netoAnt_, ivaAnt_ and irreAnt_. Accepting repeats
// that check for the focused field, writes the detail lines without account and then stores the
// grid in gDocCompra.
constexpr double kMax15 = 999999999999999.0;
constexpr double kMax12 = 999999999999.0;

// The four kinds' amounts of a document, in row order (Realizable, Activo Fijo, Gastos, Otros).
std::array<double*, 4> netos(RegCom& d)
{
    // These arrays point into d, so the same helper serves for reading in frmDisplay and for
    // writing in GuardarMontos. Their order must match the grid rows, because index k is used for
    // both.
    return {&d.ndNetoRealizable, &d.ndNetoActFijo, &d.ndNetoGastos, &d.ndNetoOtros};
}
std::array<double*, 4> exentos(RegCom& d)
{
    return {&d.ndExenRealizable, &d.ndExenActFijo, &d.ndExenGastos, &d.ndExenOtros};
}
std::array<double*, 4> ivas(RegCom& d) { return {&d.ndIvaRealizable, &d.ndIvaActFijo, &d.ndIvaGastos, &d.ndIvaOtros}; }
std::array<double*, 4> irres(RegCom& d)
{
    return {&d.ndIvaIrreRealizable, &d.ndIvaIrreActFijo, &d.ndIvaIrreGastos, &d.ndIvaIrreOtros};
}
// The reason codes follow the same row order, so tiposIrre(d)[k] belongs to the amount in
// irres(d)[k].
std::array<int16_t*, 4> tiposIrre(RegCom& d)
{
    return {&d.ndIvairreTipoRealizable, &d.ndIvairreTipoActFijo, &d.ndIvairreTipoGastos, &d.ndIvairreTipoOtros};
}

QString formatoMonto(double v) { return vt::locale::formatAmount(v); }

} // namespace

LibComDetNetoyExento::LibComDetNetoyExento(bool totalizado, QWidget* parent) : QDialog(parent), totalizado_(totalizado)
{
    setObjectName(totalizado ? QStringLiteral("LibComDetNetoyExentoTot") : QStringLiteral("LibComDetNetoyExento"));
    setWindowTitle(totalizado ? QStringLiteral("Clasificación de las Compras Totalizado")
                              : QStringLiteral("Clasificación de las Compras"));
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Columns: kind, [count], net, [count], exempt, VAT, irrecoverable VAT, [reason].
    const int cNeto = totalizado ? 2 : 1;
    const int cExen = totalizado ? 4 : 2;
    // With the count columns VAT falls in column 5 and irrecoverable VAT in 6; without them they
    // are 3 and 4, and the reason list takes 5.
    const int cIva = cExen + 1;
    const int cIrre = cExen + 2;
    g->addWidget(new QLabel(QStringLiteral("Tipo de Cargo "), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Neto Afecto"), this), 0, cNeto);
    g->addWidget(new QLabel(QStringLiteral("Ex. y/o no Grav."), this), 0, cExen);
    g->addWidget(new QLabel(QStringLiteral("IVA"), this), 0, cIva);
    g->addWidget(new QLabel(QStringLiteral("IVA Irrecuperable"), this), 0, cIrre);
    if (totalizado) {
        g->addWidget(new QLabel(QStringLiteral("Cantidad Doctos.Afecto"), this), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Cantidad Doctos.Exento"), this), 0, 3);
    } else {
        g->addWidget(new QLabel(QStringLiteral("Tipo IVA Irrec."), this), 0, cIrre + 1);
    }
    const char* filas[] = {"  Realizable", "  Activo Fijo", "  Gastos", "  Otros", "Totales  "};
    // Builds one cell for whichever column asks. Row 4 is created disabled because
    // CalcularTotalesMontos fills it; FrmSetConfig later changes the state of rows 0 to 3 only.
    const auto campo = [this](const QString& nombre, int i) {
        auto* f = new TextNumero(this);
        f->setObjectName(nombre + QStringLiteral("(%1)").arg(i));
        f->setDecimales(0);
        f->setMinimo(0);
        f->setMaximo(kMax15);
        f->setMinimumWidth(130);
        f->setEnabled(i < 4);
        f->installEventFilter(this);
        // A refused text ends as 0, so the sums and checks that follow read a number. In the
        // totals row this happens without a beep or a box.
        connect(f, &TextNumero::Error, this, [f, i](int32_t codigo) {
            QString mensaje;
            if (!MsgErrorTextNumero(codigo, f->minimo(), f->maximo(), f->decimales(), mensaje)) {
                if (i != 4) {
                    vt::msg::beep();
                    MsgBox(mensaje, Buttons::Ok, Icon::Information);
                }
                f->setText(QStringLiteral("0"));
            }
        });
        return f;
    };
    for (int i = 0; i < 5; ++i) {
        const size_t k = static_cast<size_t>(i);
        g->addWidget(new QLabel(QString::fromUtf8(filas[i]), this), i + 1, 0);
        TnoMonNeto[k] = campo(QStringLiteral("TnoMonNeto"), i);
        TnoMonExen[k] = campo(QStringLiteral("TnoMonExen"), i);
        TnoMonIva[k] = campo(QStringLiteral("TnoMonIva"), i);
        TnoMonIvaIrre[k] = campo(QStringLiteral("TnoMonIvaIrre"), i);
        g->addWidget(TnoMonNeto[k], i + 1, cNeto);
        g->addWidget(TnoMonExen[k], i + 1, cExen);
        g->addWidget(TnoMonIva[k], i + 1, cIva);
        g->addWidget(TnoMonIvaIrre[k], i + 1, cIrre);
        if (totalizado) {
            TnoMonCantidad[k] = campo(QStringLiteral("TnoMonCantidad"), i);
            TnoMonCantidadExen[k] = campo(QStringLiteral("TnoMonCantidadExen"), i);
            // The counts have no rule on leaving, so they are taken out of the filter that campo
            // installed.
            TnoMonCantidad[k]->removeEventFilter(this);
            TnoMonCantidadExen[k]->removeEventFilter(this);
            TnoMonCantidad[k]->setMinimumWidth(90);
            TnoMonCantidadExen[k]->setMinimumWidth(90);
            g->addWidget(TnoMonCantidad[k], i + 1, 1);
            g->addWidget(TnoMonCantidadExen[k], i + 1, 3);
            // Tab follows the columns as shown: count, net, exempt count, exempt amount. The
            // fields are created in another order, which would otherwise decide the path.
            setTabOrder(TnoMonCantidad[k], TnoMonNeto[k]);
            setTabOrder(TnoMonNeto[k], TnoMonCantidadExen[k]);
            setTabOrder(TnoMonCantidadExen[k], TnoMonExen[k]);
        }
        if (i < 4) {
            // The list is created in both modes, so that Cargar can fill the whole array without
            // testing for null. It stays disabled until its row has a reason code or an
            // irrecoverable amount.
            auto* lista = new QComboBox(this);
            lista->setObjectName(QStringLiteral("cmbTipoIvaIrrecuperable(%1)").arg(i));
            lista->setEnabled(false);
            lista->setMaximumWidth(260);
            cmbTipoIvaIrrecuperable[k] = lista;
            if (totalizado)
                lista->hide();
            else
                g->addWidget(lista, i + 1, cIrre + 1);
            // The second argument tells abrirCuentas which amount to open: 0 for net, 1 for
            // exempt.
            connect(TnoMonNeto[k], &TextNumero::Navegar, this, [this, i] { abrirCuentas(i, 0); });
            connect(TnoMonExen[k], &TextNumero::Navegar, this, [this, i] { abrirCuentas(i, 1); });
        }
    }
    root->addLayout(g);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    // A click leaves the focus in the field: its check then runs in the click, not as a box shown
    // during the press that swallows the click.
    cmdAceptar->setFocusPolicy(Qt::TabFocus);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdAceptar);
    root->addLayout(b);
    connect(cmdAceptar, &QPushButton::clicked, this, &LibComDetNetoyExento::cmdAceptar_Click);
}

// Kind 31 changes the wording of the messages and adds a reminder when the net changes; the
// arithmetic in ValidarRecargoIva is the same.
bool LibComDetNetoyExento::importado() const { return gDocCompra.nbTipoCompra == 31; }

void LibComDetNetoyExento::Cargar()
{
    // Limits and enabled states come before the values, and the lists are filled before
    // frmDisplay, which looks up each stored reason in them.
    FrmSetConfig();
    // Allows the question about a missing net once more for this load.
    preguntado_ = false;
    const std::pair<const char*, int16_t> tipos[] = {
        {"Seleccionar", 0},
        {"Compras destinadas a IVA a generar operaciones no gravadas o exentas.", 1},
        {"Facturas de proveedores registradas fuera de plazo.", 2},
        {"Gastos rechazados.", 3},
        {"Entrega gratuita (premios, bonificaciones etc? Recibidas.", 4},
        {"Otros.", 9}};
    // Clearing first keeps a second Cargar from doubling the entries. The code travels as item
    // data because it isn't the position: code 9 sits at index 5. Code 0 means that no reason has
    // been chosen.
    for (QComboBox* lista : cmbTipoIvaIrrecuperable) {
        lista->clear();
        for (const auto& [texto, codigo] : tipos)
            lista->addItem(QString::fromUtf8(texto), codigo);
        lista->setCurrentIndex(0);
    }
    frmDisplay();
    // Here the exempt amounts come first: Tab goes down the four of them, then to the accept
    // button, and only then to the net amounts.
    if (mTipoAfeExe == 1 && !totalizado_) {
        for (int i = 0; i < 3; ++i)
            setTabOrder(TnoMonExen[static_cast<size_t>(i)], TnoMonExen[static_cast<size_t>(i + 1)]);
        setTabOrder(TnoMonExen[3], cmdAceptar);
        setTabOrder(cmdAceptar, TnoMonNeto[0]);
        for (int i = 0; i < 3; ++i)
            setTabOrder(TnoMonNeto[static_cast<size_t>(i)], TnoMonNeto[static_cast<size_t>(i + 1)]);
        TnoMonExen[0]->setFocus();
    } else {
        TnoMonNeto[0]->setFocus();
    }
}

void LibComDetNetoyExento::FrmSetConfig()
{
    TnoMonNeto[4]->setMaximo(kMax15);
    TnoMonExen[4]->setMaximo(kMax15);
    TnoMonIva[4]->setMaximo(kMax12);
    TnoMonIvaIrre[4]->setMaximo(kMax12);
    // The count fields exist only in this mode; otherwise the pointer is null.
    if (totalizado_)
        TnoMonCantidad[4]->setMaximo(kMax12);
    const int16_t t = gDocCompra.nbTipoDoc;
    for (int i = 0; i < 4; ++i) {
        const size_t k = static_cast<size_t>(i);
        // For these document types net and VAT keep the state they were built with, and the column
        // settings are not read for them. Type 5 leaves just the exempt amount open to entry.
        if (!totalizado_ && (t == 3 || t == 6 || t == 7 || t == 9)) {
            TnoMonIvaIrre[k]->setEnabled(false);
        } else if (t == 5) {
            TnoMonNeto[k]->setEnabled(false);
            TnoMonIva[k]->setEnabled(false);
            TnoMonIvaIrre[k]->setEnabled(false);
        } else {
            // Net settings sit at positions 1 to 4 and exempt ones at 6 to 9, so Gastos, with k
            // equal to 2, reads 3 and 8.
            const ColumnaCompra& slot = gColumnasCompra[k + 1];
            const bool on = slot.nHabilitado == 1;
            // TnoMonCantidad[k] is null outside the totalizado mode, hence the test inside the
            // loop.
            for (TextNumero* f : {TnoMonNeto[k], TnoMonIva[k], TnoMonIvaIrre[k], TnoMonCantidad[k]}) {
                if (!f)
                    continue;
                f->setEnabled(on);
                // A column whose nCuentas is -1 is limited to twelve digits; one with accounts
                // takes up to fifteen.
                f->setMaximo(slot.nCuentas == -1 ? kMax12 : kMax15);
            }
            TnoMonNeto[k]->setNavegar(slot.nCuentas != -1);
        }
        const ColumnaCompra& exento = gColumnasCompra[k + 6];
        // Type 9 accepts an exempt amount only in the totalizado mode, even when the column is
        // enabled.
        TnoMonExen[k]->setEnabled(exento.nHabilitado == 1 && (t != 9 || totalizado_));
        TnoMonExen[k]->setNavegar(exento.nCuentas != -1);
        TnoMonExen[k]->setMaximo(exento.nCuentas == -1 ? kMax12 : kMax15);
        if (totalizado_) {
            TnoMonCantidadExen[k]->setEnabled(exento.nHabilitado == 1);
            TnoMonCantidadExen[k]->setNavegar(exento.nCuentas != -1);
        }
        // Books of another origin are closed to typing where there are no accounts. An amount with
        // accounts stays enabled, so that its accounts window can still be opened.
        if (gSesionLibros.nLibroOtroOrigen == 1) {
            if (TnoMonNeto[k]->isEnabled() && !TnoMonNeto[k]->navegar())
                for (TextNumero* f : {TnoMonNeto[k], TnoMonIva[k], TnoMonIvaIrre[k]})
                    f->setEnabled(false);
            if (TnoMonExen[k]->isEnabled() && !TnoMonExen[k]->navegar())
                TnoMonExen[k]->setEnabled(false);
        }
    }
}

void LibComDetNetoyExento::frmDisplay()
{
    RegCom& d = gDocCompra;
    const auto n = netos(d);
    const auto e = exentos(d);
    const auto v = ivas(d);
    const auto r = irres(d);
    const auto tipos = tiposIrre(d);
    for (size_t k = 0; k < 4; ++k) {
        TnoMonNeto[k]->setValue(*n[k]);
        TnoMonExen[k]->setValue(*e[k]);
        TnoMonIva[k]->setValue(*v[k]);
        TnoMonIvaIrre[k]->setValue(*r[k]);
        // A stored reason opens its list even before the amount is touched. A code that isn't in
        // the list leaves "Seleccionar" chosen, which ValidaDatos refuses while the row has an
        // irrecoverable amount.
        if (*tipos[k] != 0) {
            cmbTipoIvaIrrecuperable[k]->setEnabled(true);
            const int idx = cmbTipoIvaIrrecuperable[k]->findData(*tipos[k]);
            if (idx >= 0)
                cmbTipoIvaIrrecuperable[k]->setCurrentIndex(idx);
        }
        // The loaded amounts count as already checked, so leaving a net or VAT amount untouched
        // doesn't recalculate or question it.
        netoAnt_[k] = *n[k];
        ivaAnt_[k] = *v[k];
        irreAnt_[k] = *r[k];
    }
    if (totalizado_) {
        const double* cuentasNeto[] = {&d.ndCantNetoRealizable, &d.ndCantNetoActFijo, &d.ndCantNetoGastos,
                                       &d.ndCantNetoOtros};
        const double* cuentasExen[] = {&d.ndCantExenRealizable, &d.ndCantExenActFijo, &d.ndCantExenGastos,
                                       &d.ndCantExenOtros};
        for (size_t k = 0; k < 4; ++k) {
            TnoMonCantidad[k]->setValue(*cuentasNeto[k]);
            TnoMonCantidadExen[k]->setValue(*cuentasExen[k]);
        }
    }
    // ValidarRecargoIva chooses its rules by this copy of the document type.
    nbTipoDoc_ = d.nbTipoDoc;
    CalcularTotalesMontos();
}

void LibComDetNetoyExento::CalcularTotalesMontos()
{
    for (auto* columna : {&TnoMonNeto, &TnoMonExen, &TnoMonIva, &TnoMonIvaIrre, &TnoMonCantidad, &TnoMonCantidadExen}) {
        // Both count columns are null outside the totalizado mode, and testing row 4 is enough
        // because campo fills a column's five rows together.
        if (!(*columna)[4])
            continue;
        double suma = 0;
        for (size_t k = 0; k < 4; ++k)
            suma += (*columna)[k]->value();
        (*columna)[4]->setValue(suma);
    }
}

bool LibComDetNetoyExento::eventFilter(QObject* watched, QEvent* event)
{
    // A window going away (closed, Escape) writes nothing: its fields' leave has nothing to propose.
    const bool seVa = isHidden() && testAttribute(Qt::WA_WState_Visible);
    // revisando_ holds the field that cmdAceptar_Click is checking. A box opened by that check
    // takes the focus from it, and without this test the same rule would start again inside
    // itself.
    if (event->type() == QEvent::FocusOut && watched != revisando_ && !aceptado_ && !seVa) {
        // A refused text is told first and the field set to 0, as its own leave does; the amount's rule then
        // works on that 0, never on the refused text read as one.
        if (auto* campo = qobject_cast<TextNumero*>(watched))
            campo->checkForCommand();
        alSalir(watched);
    }
    return QDialog::eventFilter(watched, event);
}

void LibComDetNetoyExento::alSalir(QObject* watched)
{
    // Exempt amounts carry no VAT, so leaving one just refreshes the totals. The branch with the
    // reason list compares periods as text: "201707" enters it and "201706" doesn't.
    for (int i = 0; i < 4; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (watched == TnoMonNeto[k])
            ValidarRecargoIva(QStringLiteral("NET"), i);
        else if (watched == TnoMonIva[k])
            ValidarRecargoIva(QStringLiteral("IVA"), i);
        else if (watched == TnoMonExen[k])
            CalcularTotalesMontos();
        else if (watched == TnoMonIvaIrre[k] && totalizado_)
            ValidarRecargoIva(QStringLiteral("IRR"), i);
        else if (watched == TnoMonIvaIrre[k] && PeriodoActual() > QStringLiteral("201706")) {
            // An amount sends the user on to its reason. Back at 0, the reason is cleared and the
            // list closed, so ValidaDatos no longer asks for it and GuardarMontos stores code 0.
            if (TnoMonIvaIrre[k]->value() != 0) {
                cmbTipoIvaIrrecuperable[k]->setEnabled(true);
                cmbTipoIvaIrrecuperable[k]->setFocus();
            } else {
                cmbTipoIvaIrrecuperable[k]->setCurrentIndex(0);
                cmbTipoIvaIrrecuperable[k]->setEnabled(false);
            }
            ValidarRecargoIva(QStringLiteral("IRR"), i);
        }
    }
}

void LibComDetNetoyExento::ValidarRecargoIva(const QString& tipo, int fila)
{
    const size_t k = static_cast<size_t>(fila);
    double n = TnoMonNeto[k]->value();
    double v = TnoMonIva[k]->value();
    double r = TnoMonIvaIrre[k]->value();
    // CalculaIVA works on a copy, so n keeps the amount typed; c receives the VAT that corresponds
    // to it and is the yardstick for the checks below.
    double neto = n;
    double c = 0;
    CalculaIVA(neto, c);
    const bool imp = importado();
    const QString sobre = imp ? QStringLiteral("la base imponible") : QStringLiteral("el Monto Afecto");
    // Makes the current grid the reference for the next check and refreshes the totals. The only
    // way out that skips it is answering Yes to entering the missing net.
    const auto final = [&] {
        for (size_t j = 0; j < 4; ++j) {
            netoAnt_[j] = TnoMonNeto[j]->value();
            ivaAnt_[j] = TnoMonIva[j]->value();
            irreAnt_[j] = TnoMonIvaIrre[j]->value();
        }
        CalcularTotalesMontos();
    };
    if (tipo == QStringLiteral("NET")) {
        if (n != netoAnt_[k]) {
            if (imp)
                MsgBox(QStringLiteral("Recuerde hacer el ajuste que proceda, si la Base Imponible de IVA es diferente "
                                      "al Costo Real."),
                       Buttons::Ok, Icon::Information);
            if (v != 0 || r != 0) {
                MsgBox(nbTipoDoc_ == 2
                           ? QStringLiteral("El monto Afecto ha sido modificado por lo tanto se recalculara "
                                            "los montos de IVA e IVA Irrecuperable.")
                           : QStringLiteral("El monto Afecto ha sido modificado por lo tanto se recalculara "
                                            "el monto de IVA."),
                       Buttons::Ok, Icon::Information);
                // The new VAT goes where the old one was. If the net goes from 10000 to 20000 at a
                // rate of 19, a VAT of 1900 becomes 3800 and an irrecoverable part beside it
                // becomes 0; if there was only irrecoverable VAT, that one becomes 3800.
                if (v > 0) {
                    TnoMonIva[k]->setValue(c);
                    if (r > 0)
                        TnoMonIvaIrre[k]->setValue(0);
                } else {
                    TnoMonIvaIrre[k]->setValue(c);
                }
            } else if (ivaAnt_[k] == 0) {
                // With no VAT now and none at the last check, the calculated VAT is proposed as
                // recoverable.
                TnoMonIva[k]->setValue(c);
                TnoMonIvaIrre[k]->setValue(0);
            }
        }
        return final();
    }
    const bool esIva = tipo == QStringLiteral("IVA");
    if (n == 0 && !preguntado_) {
        // Set before the box opens, so the question can't come up a second time, whether through a
        // focus change or a later field.
        preguntado_ = true;
        if (v + r > 0) {
            // The net can be asked for when its field accepts entry. If VAT was typed while the
            // net is disabled, both VAT amounts are cleared instead.
            if (!esIva || TnoMonNeto[k]->isEnabled()) {
                const QString texto = (imp ? QStringLiteral("Ud. no ha ingresado Base Imponible para este documento.")
                                           : QStringLiteral("Ud. no ha ingresado Monto Afecto para este documento."))
                                      + QStringLiteral("\r\n¿Desea ingresar dicho monto?");
                if (MsgBox(texto, Buttons::YesNo, Icon::Question) == Answer::Yes) {
                    TnoMonIva[k]->setValue(0);
                    TnoMonIvaIrre[k]->setValue(0);
                    (totalizado_ && esIva ? TnoMonCantidad : TnoMonNeto)[k]->setFocus();
                    // Both VAT amounts were just cleared and the focus sent to the missing entry,
                    // so there is nothing left to compare.
                    return;
                }
                // For type 1 a VAT without net may stand: with 500 typed, n and c both become 500
                // and the first comparison below finds no excess; the second doesn't apply to this
                // type.
                if (esIva && nbTipoDoc_ == 1) {
                    n = v + r;
                    c = v + r;
                }
            } else {
                MsgBox((imp ? QStringLiteral("Ud. no tiene habilitado Base imponible para este documento.")
                            : QStringLiteral("Ud. no tiene habilitado Monto Afecto para este documento."))
                           + QStringLiteral("\r\n Por lo tanto no puede registrar monto por Iva ó Iva Irrecuperable."),
                       Buttons::Ok, Icon::Information);
                TnoMonIva[k]->setValue(0);
                TnoMonIvaIrre[k]->setValue(0);
                v = r = c = 0;
            }
        }
    }
    // An unchanged VAT isn't questioned again, so an excess the user chose to keep doesn't bring
    // the box back on each leave.
    if (esIva && v == ivaAnt_[k])
        return final();
    if (!esIva && totalizado_ && r == 0)
        return final();
    const double x = esIva ? v : r; // the amount just left
    const double y = esIva ? r : v; // the other VAT amount
    // The other amount keeps its value and the one just left takes the rest. With a net of 10000
    // and c of 1900, a VAT of 2000 alone is offered 1900; beside 500 irrecoverable, a VAT of 1600
    // is offered 1400. The offer doesn't go below 0, and answering No changes nothing here. An
    // amount above the net itself skips this question.
    if (v + r > c && x <= n) {
        const double a = y == 0 ? c : std::max(0.0, c - y);
        QString cabeza = y == 0 ? (esIva ? QStringLiteral("El Monto por recargo de IVA es superior ")
                                         : QStringLiteral("El Monto por recargo de IVA Irrecuperable es superior "))
                                : QStringLiteral("El Monto por recargo de IVA más IVA Irrecuperable es superior ");
        const QString cola =
            imp ? (esIva ? QStringLiteral("% sobre la base imponible.") : QStringLiteral("% sobre la Base Imponible."))
                : QStringLiteral("% sobre el Monto Afecto.");
        if (MsgBox(cabeza + QStringLiteral("al ") + QString::number(gTasaIva) + cola
                       + QStringLiteral("\r\nPara este caso el valor equivale a ") + formatoMonto(a)
                       + QStringLiteral(".\r\n¿Desea ajustar el valor ingresado a dicho monto?"),
                   Buttons::YesNo, Icon::Question)
            == Answer::Yes) {
            (esIva ? TnoMonIva : TnoMonIvaIrre)[k]->setValue(a);
            if (!esIva && !totalizado_)
                cmbTipoIvaIrrecuperable[k]->setEnabled(false);
        }
    }
    // Outside types 1, 2 and 8 the two VAT amounts together may not exceed the net, and the user
    // isn't given a choice. With a net of 1000 and 300 irrecoverable, a VAT of 1200 becomes 700;
    // without the 300 it becomes 1000.
    if (nbTipoDoc_ != 1 && nbTipoDoc_ != 2 && nbTipoDoc_ != 8 && v + r > n) {
        double a = 0;
        QString texto;
        if (y == 0) {
            a = n;
            texto = QStringLiteral("El Monto por Recargo de ")
                    + (esIva ? QStringLiteral("IVA") : QStringLiteral("IVA Irrecuperable"))
                    + QStringLiteral(" no debe superar ") + sobre
                    + QStringLiteral(". Se ajustará su valor al máximo permitido.");
        } else {
            a = std::max(0.0, n - y);
            texto = QStringLiteral("El Monto por Recargo de IVA más IVA Irrecuperable no debe superar ") + sobre
                    + QStringLiteral(". Se ajustará su valor al máximo permitido.");
        }
        MsgBox(texto, Buttons::Ok, Icon::Information);
        (esIva ? TnoMonIva : TnoMonIvaIrre)[k]->setValue(a);
    }
    final();
}

void LibComDetNetoyExento::abrirCuentas(int fila, int16_t tipoMonto)
{
    LibComMonCtas cuentas(this);
    cuentas.mnTipoMonto = tipoMonto;
    cuentas.mnOrigen = gDocCompra.nbTipoCompra == 30 ? 1 : 2;
    // Kinds are numbered from 1 here, as in the detail lines of cmdAceptar_Click, while grid rows
    // start at 0.
    cuentas.mnTipoCargo = static_cast<int16_t>(fila + 1);
    cuentas.Cargar();
    vt::msg::runModal(cuentas);
    // The amount is read back from gDocCompra however the window was closed. netoAnt_ isn't
    // touched, so the next leave of the net field sees the change and recalculates the VAT.
    const size_t k = static_cast<size_t>(fila);
    (tipoMonto == 0 ? TnoMonNeto : TnoMonExen)[k]->setValue(*(tipoMonto == 0 ? netos : exentos)(gDocCompra)[k]);
    CalcularTotalesMontos();
}

// Asks for a reason only where the list is enabled and the irrecoverable amount isn't 0; the first
// row that lacks one stops the acceptance.
bool LibComDetNetoyExento::ValidaDatos()
{
    for (size_t k = 0; k < 4; ++k)
        if (cmbTipoIvaIrrecuperable[k]->isEnabled() && TnoMonIvaIrre[k]->value() != 0
            && cmbTipoIvaIrrecuperable[k]->currentData().toInt() == 0) {
            MsgBox(QStringLiteral("Falta definir el Tipo de IVA Irrecuperable"));
            return false;
        }
    return true;
}

void LibComDetNetoyExento::cmdAceptar_Click()
{
    // Enter, the shortcut and a click leave the focus in the amount typed last: it gets the check
    // that leaving it gives, or a new net would be stored beside the VAT of the old one. A check
    // that sends the focus to another amount asks for it, and the dialog stays open.
    if (QWidget* campo = focusWidget()) {
        revisando_ = campo;
        alSalir(campo);
        revisando_ = nullptr;
        // When the check moves the focus to a reason list, which is no TextNumero, acceptance goes
        // on and ValidaDatos decides whether the reason is missing.
        if (focusWidget() != campo && qobject_cast<TextNumero*>(focusWidget()))
            return;
    }
    if (!totalizado_ && !ValidaDatos())
        return;
    // A net amount needs the number of documents behind it. This is settled before the first
    // detail line is written.
    if (totalizado_)
        for (size_t k = 0; k < 4; ++k)
            if (TnoMonNeto[k]->value() > 0 && TnoMonCantidad[k]->value() == 0) {
                MsgBox(QStringLiteral("Debe ingresar la cantidad de documentos para el ítem con valores en neto o "
                                      "afecto"),
                       Buttons::Ok, Icon::Information);
                TnoMonCantidad[k]->setFocus();
                return;
            }
    // The lines without account first: when one cannot be written the document is left as it
    // was and the dialog stays open.
    gMensaje.clear();
    for (int16_t tipoMonto : {0, 1}) {
        const auto& campos = tipoMonto == 0 ? TnoMonNeto : TnoMonExen;
        for (size_t k = 0; k < 4; ++k) {
            // Disabled amounts are left out, and so are those with accounts, which are entered
            // through the accounts window.
            if (!campos[k]->isEnabled() || campos[k]->navegar())
                continue;
            // The line carries -1 in place of an account, then the amount type and the kind: an
            // exempt amount of Gastos goes out as type 1, kind 3.
            RegComDetalle line{gDocCompra.nlNumItem, -1, static_cast<uint8_t>(tipoMonto), static_cast<uint8_t>(k + 1),
                               campos[k]->value()};
            gBARegCom_UpdateDetalle(line);
            // A failure shows up as text in gMensaje, which is why it is emptied before the loop:
            // a message left from earlier would be taken for a failure of the first line.
            if (!gMensaje.isEmpty()) {
                MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
                return;
            }
        }
    }
    GuardarMontos();
    // Leaving the dialog takes the focus from its field: its check ran above.
    aceptado_ = true;
    accept();
}

void LibComDetNetoyExento::GuardarMontos()
{
    RegCom& d = gDocCompra;
    const auto n = netos(d);
    const auto e = exentos(d);
    const auto v = ivas(d);
    const auto r = irres(d);
    const auto tipos = tiposIrre(d);
    for (size_t k = 0; k < 4; ++k) {
        *n[k] = TnoMonNeto[k]->value();
        *e[k] = TnoMonExen[k]->value();
        *v[k] = TnoMonIva[k]->value();
        *r[k] = TnoMonIvaIrre[k]->value();
    }
    // The totals are summed again from the rows just stored, so the document's totals agree with
    // its detail even if a field's leave didn't refresh them.
    CalcularTotalesMontos();
    d.ndTotNeto = TnoMonNeto[4]->value();
    d.ndTotExento = TnoMonExen[4]->value();
    // LibComDetIvaRet::Cargar later adds this total and the irrecoverable one into the ceiling for
    // the withheld VAT.
    d.ndIVA = TnoMonIva[4]->value();
    d.ndIVAIrrecuperable = TnoMonIvaIrre[4]->value();
    if (totalizado_) {
        double* cuentasNeto[] = {&d.ndCantNetoRealizable, &d.ndCantNetoActFijo, &d.ndCantNetoGastos,
                                 &d.ndCantNetoOtros};
        double* cuentasExen[] = {&d.ndCantExenRealizable, &d.ndCantExenActFijo, &d.ndCantExenGastos,
                                 &d.ndCantExenOtros};
        for (size_t k = 0; k < 4; ++k) {
            *cuentasNeto[k] = TnoMonCantidad[k]->value();
            *cuentasExen[k] = TnoMonCantidadExen[k]->value();
        }
        // The reason lists are hidden in this mode, so the codes already in the document are left
        // alone.
        return;
    }
    // A row left at "Seleccionar" stores 0, which frmDisplay reads as no reason and so leaves the
    // list as FrmSetConfig and Cargar had it.
    for (size_t k = 0; k < 4; ++k)
        *tipos[k] = static_cast<int16_t>(cmbTipoIvaIrrecuperable[k]->currentData().toInt());
}
