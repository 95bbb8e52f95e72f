// The older credit-note detail Dbx36 that no page opens: codes 733 and 734, the credit notes outside the
// line of business per activity class (rules in form29/recalc/OlderCreditNotes.h).

#include "form29/dialogs/Dbx36.h"
#include "form29/dialogs/DialogParts.h"

#include "form29/dialogs/SalesDetailDialogs.h"

#include "books/store/Establecimientos.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/recalc/OlderCreditNotes.h"
#include "form29/ui/WindowHelpers.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/Parameters.h"
#include "session/Routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::dialogs {

namespace {

// Shows four activity classes by three figures (documents, amount, VAT), with a row of totals, and
// writes them back on closing or before the summary opens. The constructor builds the fields,
// decides whether they can be typed in and ends with Carga(), so the object is filled as soon as
// it exists. Leaving a field runs sale(), which may derive the VAT and always refreshes the
// totals. Both buttons write through graba(), and a failed write keeps the dialog open.
constexpr double kCelda = 999999999999.0;
constexpr double kTotal = 999999999999999.0;

BtnTR* boton(QWidget* padre, const char* nombre, const char* texto)
{
    BtnTR* b = pictureButton(padre, QLatin1String(nombre), QString::fromUtf8(texto));
    b->setTipoBtn(1);
    return b;
}

// Looks a window up in the session table by name. A name that is not installed gives an empty
// function, which callers test before calling.
std::function<void()> ventana(const char* nombre)
{
    const auto& ventanas = vt::session::routines().windows;
    const auto it = ventanas.find(QLatin1String(nombre));
    return it == ventanas.end() ? std::function<void()>() : it->second;
}

} // namespace

Dbx36::Dbx36(const QVariantMap& properties, QWidget* parent) : QDialog(parent), m_(vt::f29::conceptMembers(properties))
{
    setObjectName(QStringLiteral("Dbx36"));
    // The concept is the key Carga() reads the stored notes by, so the default has to be in place
    // before the constructor reaches that call.
    if (m_.cConcepto.isEmpty())
        m_.cConcepto = QStringLiteral("VTACRE_NG");
    setWindowTitle(m_.cDescripcion.isEmpty() ? QStringLiteral("Detalle de Ventas con Facturas") : m_.cDescripcion);
    auto* raiz = new QVBoxLayout(this);
    BtElimNG = boton(this, "BtElimNG", "Eliminar");
    BtElimNG->hide();
    Resumen = boton(this, "Resumen", "Resumen...");
    auto* arriba = new QHBoxLayout;
    arriba->addStretch();
    arriba->addWidget(BtElimNG);
    arriba->addWidget(Resumen);
    raiz->addLayout(arriba);
    heading_ = addCodeHeading(this, raiz);

    auto* g = new QGridLayout;
    int etiquetas = 0;
    // Labels are numbered in the order they are created, so a text inserted between two others
    // shifts the object names of those after it.
    auto texto = [&](const QString& t) { return namedLabel(this, QStringLiteral("Label(%1)").arg(etiquetas++), t); };
    g->addWidget(texto(QStringLiteral("No son del Giro ")), 0, 0);
    g->addWidget(texto(QStringLiteral("Tipo de Actividad")), 1, 0);
    const char* encabezados[] = {"No. Doctos. emitidos", "Monto", "Impuesto"};
    for (int c = 0; c < 3; ++c)
        g->addWidget(texto(QString::fromLatin1(encabezados[c])), 1, c + 1, Qt::AlignCenter);
    // Tab runs along each row: documents, amount, VAT.
    constexpr int kBases[] = {16, 12, 20};
    // The field number is the column's base plus the row. In row 2 the documents are 16 + 2 = 18,
    // the amount 12 + 2 = 14 and the VAT 20 + 2 = 22; the array slot is that number less 12.
    for (int k = 0; k < 4; ++k) {
        g->addWidget(texto(vt::f29::activityCaption(k)), 2 + k, 0);
        for (int c = 0; c < 3; ++c) {
            const int i = kBases[c] + k;
            const bool docs = c == 0;
            TextNumero* t =
                amountField(this, QStringLiteral("tnoVta(%1)").arg(i), docs ? 0 : -kTotal, docs ? 999999999 : kCelda);
            tnoVta_[size_t(i - 12)] = t;
            g->addWidget(t, 2 + k, c + 1);
            // The field number is captured by value, so each connection keeps its own i after the
            // loop has moved on.
            connect(t, &TextNumero::LostFocus, this, [this, i] { sale(i); });
        }
    }
    lblNombreTotal = namedLabel(this, QStringLiteral("lblNombreTotal"), m_.cNombreTotal + QStringLiteral(" :"));
    g->addWidget(lblNombreTotal, 6, 0);
    auto total = [this](const char* nombre, double minimo, double maximo) {
        TextNumero* t = amountField(this, QLatin1String(nombre), minimo, maximo);
        t->setEnabled(false);
        return t;
    };
    g->addWidget(tnoTotalDoc_NG = total("tnoTotalDoc_NG", 0, 9999999999.0), 6, 1);
    g->addWidget(tnoTotal_NG = total("tnoTotal_NG", -kTotal, 9999999999999.0), 6, 2);
    g->addWidget(tnoTotalImp_NG = total("tnoTotalImp_NG", -kTotal, 9999999999999.0), 6, 3);
    g->setColumnStretch(0, 1);
    raiz->addLayout(g);

    Aceptar = boton(this, "Aceptar", "Cerrar");
    QHBoxLayout* cierre = closingRow(this, Aceptar, false);
    addOlderHelpButtons(this, cierre, 1, 112);
    raiz->addLayout(cierre);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    connect(Aceptar, &BtnTR::Click, this, &Dbx36::Aceptar_Click);
    connect(Resumen, &BtnTR::Click, this, &Dbx36::Resumen_Click);
    // The PPM summary comes from another dialog family: without it the button stays off.
    Resumen->setEnabled(static_cast<bool>(ventana("Dbx53")));

    showCodeHeading(heading_);
    // The entry mode is read before the fields are opened and kept in a member, because graba()
    // needs the same answer later. The fields open only in mode 1 and when the Navegable property
    // is not set.
    modoIngreso_ = TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 40);
    const bool abiertos = !properties.value(QStringLiteral("Navegable")).toBool() && modoIngreso_ == 1;
    for (TextNumero* t : tnoVta_) {
        t->setEnabled(abiertos);
        t->setNavegar(false);
    }
    Carga();
}

void Dbx36::Carga()
{
    // Fields and totals are put to zero first, so a concept with no stored notes still shows a
    // consistent grid after the early return.
    for (TextNumero* t : tnoVta_)
        t->setValue(0);
    totaliza();
    bool existe = false;
    const vt::f29::NonBusinessNotes n = vt::f29::loadStoredNotes(m_.cConcepto, existe);
    if (!existe)
        return;
    // The array runs amounts, documents, VAT, four slots each. Class 1 therefore goes to slots 1,
    // 5 and 9, which are fields 13, 17 and 21.
    for (size_t k = 0; k < 4; ++k) {
        tnoVta_[k]->setValue(n.amounts[k]);
        tnoVta_[4 + k]->setValue(n.docs[k]);
        tnoVta_[8 + k]->setValue(n.taxes[k]);
    }
    totaliza();
    // Remembering the loaded amounts lets sale() tell a real change from a mere visit: leaving an
    // untouched amount keeps the stored VAT, even if it was adjusted by hand.
    anterior_ = n.amounts;
}

vt::f29::NonBusinessNotes Dbx36::figures() const { return nonBusinessFigures(tnoVta_); }

void Dbx36::totaliza() { showNonBusinessTotals(tnoVta_, tnoTotal_NG, tnoTotalDoc_NG, tnoTotalImp_NG); }

void Dbx36::sale(int i)
{
    warnNonBusinessVat(tnoVta_, i);
    // Numbers below 16 are the amounts; documents and VAT only reach the check above and the
    // totals below. The session conditions decide whether the VAT follows the amount at all.
    if (i < 16 && (gBloqueoDetalleF29 != 0 || gCodigoF29 == 733 || gCodigoF29 == 734)) {
        const int k = i - 12;
        const double monto = tnoVta(i)->value();
        if (monto != anterior_[size_t(k)]) {
            // The VAT sits eight numbers after its amount, so a change in field 13 rewrites field
            // 21. The new amount is then remembered, and a VAT typed afterwards stays until the
            // amount changes again.
            tnoVta(i + 8)->setValue(vt::f29::vatOf(monto, gTasaIvaF29));
            anterior_[size_t(k)] = monto;
        }
    }
    totaliza();
}

bool Dbx36::graba()
{
    // This holds only when the books have no other origin and the entry mode read at construction
    // is 1. It is passed with the figures, so it must match the state the fields were opened in.
    const bool comoValores = gSesionLibros.nLibroOtroOrigen == 0 && modoIngreso_ == 1;
    vt::db::Error err;
    if (vt::f29::GrabaNotasCreditoDbx36(figures(), comoValores, err))
        return true;
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                    Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
    return false;
}

void Dbx36::Aceptar_Click()
{
    totaliza();
    // The check applies only when the concept asks for it. A refusal returns before graba(), so
    // nothing is written and the user goes on in the same window.
    if (m_.bValida) {
        const QString rechazo = vt::f29::nonBusinessNotesCheck(figures());
        if (!rechazo.isEmpty()) {
            vt::msg::beep();
            vt::msg::MsgBox(rechazo, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
            totaliza();
            return;
        }
    }
    if (graba())
        accept();
}

void Dbx36::Resumen_Click()
{
    // The figures are written before the summary opens, so it does not start from notes older than
    // those on screen. If the write fails, the message has been shown and the summary stays
    // closed.
    if (!graba())
        return;
    if (const auto abre = ventana("Dbx53"))
        abre();
}

void registerDbx36()
{
    // The properties are read at each opening, not at registration, so they are those the caller
    // has just set. The constructor already loads the figures, which leaves only the watch to test
    // before showing.
    vt::session::routines().windows[QStringLiteral("Dbx36")] = [] {
        LoadWatch carga;
        Dbx36 d(vt::session::dialogProperties(QStringLiteral("Dbx36")));
        CentrarForm(d);
        AsignarContextoAyuda(&d);
        if (carga.loaded())
            vt::msg::runModal(d);
    };
}

} // namespace vt::dialogs
