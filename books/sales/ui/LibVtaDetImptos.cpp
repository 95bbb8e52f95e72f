// LibVtaDetImptos ("Detalle Otros Impuestos Ventas"): the other taxes of a national, receipt or return
// document by tax, with their total. Its rules are in books/sales/OtrosImptosVenta.h.

#include "books/sales/ui/LibVtaDetImptos.h"

#include "books/sales/ui/internal/SalesEntryFields.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vt::books::sales;
using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// Each row of the dialog: its field, the index of its caption and the caption before and from
// 201410 (base fields share the caption of their tax).
struct Fila {
    // Index into TnoMonImpto. Fields 1 and 3 have no row of their own: the constructor puts them
    // beside 0 and 2, as the tax next to its base.
    int campo;
    // Index into LblDescripc, which does not follow the order of the rows: field 9 uses caption 0,
    // and caption 9 belongs to the total. Indexes without a row, such as 2 and 6, stay null, so
    // check before walking the whole array.
    int etiqueta;
    const char* antes;
    // Read for the kArt37 rows alone; kArt42 leaves it null because its captions do not change
    // with the period.
    const char* desde;
};
constexpr Fila kArt37[] = {
    {0, 7, " L69. letras e), h), i), l) (tasa 15%)", "L69. Letras e), h), i), l) (tasa 15%)"},
    {2, 8, " L70. letra j) (tasa 50%) ", "L70. Letra j) (tasa 50%)"},
    {4, 10, " L71. letra a), b) y c) (tasa 15%) ", "L71. Art. 37 Letras a), b) y c) y Art. 40 D.L.825 (tasa 15%)"},
};
constexpr Fila kArt42[] = {
    {5, 1, " Pisco, Licores, Whisky y Aguardiente", nullptr},
    {6, 3, " Vinos, Champaña, Chichas", nullptr},
    {7, 4, " Cervezas", nullptr},
    {8, 5, " Bebidas analcohólicas", nullptr},
    {9, 0, " Bebidas analcohólicas alto contenido azúcar", nullptr},
};

} // namespace

// Builds the fields before the frames, because marco takes them from TnoMonImpto by index. No
// amounts are shown until Cargar() runs.
LibVtaDetImptos::LibVtaDetImptos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVtaDetImptos"));
    setWindowTitle(QStringLiteral("Detalle Otros Impuestos Ventas"));
    auto* raiz = new QVBoxLayout(this);
    for (int i = 0; i < kCamposImpto; ++i) {
        auto* f = campoMonto(this, QStringLiteral("TnoMonImpto(%1)").arg(i),
                             i == kCampoTotalImpto ? 999999999999999.0 : kMaxMontoImpto);
        f->installEventFilter(this);
        atenderErrorNumero(f, i != kCampoTotalImpto);
        TnoMonImpto[static_cast<size_t>(i)] = f;
    }
    // Stays disabled for good, since HabilitarCamposImptos stops before this index; its value
    // comes from SumarOtrosImptos.
    TnoMonImpto[kCampoTotalImpto]->setEnabled(false);

    const auto etiqueta = [this](int indice, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(QStringLiteral("LblDescripc(%1)").arg(indice));
        LblDescripc[static_cast<size_t>(indice)] = l;
        return l;
    };
    // Takes the rows as a generic parameter because the two tables differ in length (three and
    // five rows).
    const auto marco = [&](const char* titulo, const auto& filas) {
        auto* fra = new QGroupBox(QString::fromUtf8(titulo), this);
        auto* g = new QGridLayout(fra);
        g->setColumnStretch(0, 1);
        int r = 0;
        for (const Fila& fila : filas) {
            g->addWidget(etiqueta(fila.etiqueta, fila.antes), r, 0);
            // Base and tax rows fill columns 1 and 2; a row with a single amount uses column 2, so
            // the taxes line up under each other and above the total.
            if (fila.campo == 0 || fila.campo == 2) {
                g->addWidget(TnoMonImpto[static_cast<size_t>(fila.campo)], r, 1);
                g->addWidget(TnoMonImpto[static_cast<size_t>(fila.campo + 1)], r, 2);
            } else {
                g->addWidget(TnoMonImpto[static_cast<size_t>(fila.campo)], r, 2);
            }
            ++r;
        }
        raiz->addWidget(fra);
        return fra;
    };
    marco("Impuesto Adicional Art.37 (Artículos Suntuarios)", kArt37);
    marco("Impuesto Adicional Art.42", kArt42);
    auto* fraTotal = new QGroupBox(this);
    auto* gt = new QGridLayout(fraTotal);
    gt->setColumnStretch(0, 1);
    gt->addWidget(etiqueta(9, "Total Otros Impuestos : "), 0, 0, Qt::AlignRight);
    gt->addWidget(TnoMonImpto[kCampoTotalImpto], 0, 2);
    raiz->addWidget(fraTotal);

    botonesCierre(this, raiz, cmdAceptar, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), cmdCancelar,
                  QStringLiteral("cmdCancelar"));
    // The amounts go to gOtrosImptosVenta before the dialog closes, so the caller finds them there
    // once runModal returns. Cancelling skips this step.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        GuardarMontosImptos();
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Tab order: top to bottom, base before tax, then the buttons.
    QWidget* anterior = nullptr;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        if (anterior)
            setTabOrder(anterior, TnoMonImpto[static_cast<size_t>(i)]);
        anterior = TnoMonImpto[static_cast<size_t>(i)];
    }
    setTabOrder(anterior, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);
}

// The copy and the period flag must be set first: both enabling and showing the fields depend on
// them.
void LibVtaDetImptos::Cargar()
{
    pasados_ = gOtrosImptosVenta;
    // This compares text, which follows time only while the period is six digits with the year
    // first: "201409" sorts below "201410".
    desde201410_ = PeriodoActual() >= QLatin1String("201410");
    HabilitarCamposImptos();
    MostrarMontosImptos();
}

void LibVtaDetImptos::HabilitarCamposImptos()
{
    for (int i = 0; i < kCampoTotalImpto; ++i)
        TnoMonImpto[static_cast<size_t>(i)]->setEnabled(
            campoImptoHabilitado(i, pasados_.nLibro, desde201410_, gColumnasVenta));
}

void LibVtaDetImptos::MostrarMontosImptos()
{
    if (desde201410_) {
        for (const Fila& f : kArt37)
            LblDescripc[static_cast<size_t>(f.etiqueta)]->setText(QString::fromUtf8(f.desde));
    }
    // Caption 0 and field 9 are the same row, so they are shown or hidden together.
    LblDescripc[0]->setVisible(desde201410_);
    TnoMonImpto[9]->setVisible(desde201410_);
    // A field that does not belong to this book and period shows 0 whatever amount was passed,
    // which keeps it out of the total on screen.
    for (int i = 0; i < kCampoTotalImpto; ++i)
        TnoMonImpto[static_cast<size_t>(i)]->setValue(
            campoImptoDeLlamada(i, pasados_.nLibro, desde201410_) ? pasados_.ndMonto[static_cast<size_t>(i)] : 0);
    SumarOtrosImptos();
}

CamposImpto LibVtaDetImptos::campos() const
{
    CamposImpto v{};
    for (int i = 0; i < kCamposImpto; ++i)
        v[static_cast<size_t>(i)] = TnoMonImpto[static_cast<size_t>(i)]->value();
    return v;
}

void LibVtaDetImptos::SumarOtrosImptos() { TnoMonImpto[kCampoTotalImpto]->setValue(sumarOtrosImptos(campos())); }

// Skips the fields that do not belong to the call, so their passed amounts survive: a 500 passed
// in such a field is shown as 0 but is still 500 afterwards. The total is summed again first, so
// ndTotal matches the fields as they stand.
void LibVtaDetImptos::GuardarMontosImptos()
{
    for (int i = 0; i < kCampoTotalImpto; ++i)
        if (campoImptoDeLlamada(i, pasados_.nLibro, desde201410_))
            gOtrosImptosVenta.ndMonto[static_cast<size_t>(i)] = TnoMonImpto[static_cast<size_t>(i)]->value();
    SumarOtrosImptos();
    gOtrosImptosVenta.ndTotal = TnoMonImpto[kCampoTotalImpto]->value();
}

// Runs the leaving rules for the amount fields and then hands the event on, so the field still
// processes its own loss of focus.
bool LibVtaDetImptos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < kCampoTotalImpto; ++i)
            if (watched == TnoMonImpto[static_cast<size_t>(i)]) {
                // The field's own check (and its message) comes first, as the control validates
                // before the window hears the focus leave.
                TnoMonImpto[static_cast<size_t>(i)]->Validate();
                salirCampo(i);
            }
    return QDialog::eventFilter(watched, event);
}

// Works on a copy of the fields: salirCampoImpto may change amounts in v, and the result reaches
// the screen only after the notice has been shown.
void LibVtaDetImptos::salirCampo(int campo)
{
    CamposImpto v = campos();
    const SalidaImpto s = salirCampoImpto(campo, v, pasados_);
    if (!s.aviso.isEmpty())
        MsgBox(s.aviso, Buttons::Ok, Icon::Information);
    // Writes back just the amounts the rule changed, leaving the other fields untouched.
    for (int i = 0; i < kCampoTotalImpto; ++i)
        if (TnoMonImpto[static_cast<size_t>(i)]->value() != v[static_cast<size_t>(i)])
            TnoMonImpto[static_cast<size_t>(i)]->setValue(v[static_cast<size_t>(i)]);
    // Comes after the write-back so that a Yes has the last word on the field being left; any
    // other answer keeps the amount from v. The total is summed last because both steps can alter
    // it.
    if (!s.pregunta.isEmpty() && MsgBox(s.pregunta, Buttons::YesNo, Icon::Question) == Answer::Yes)
        TnoMonImpto[static_cast<size_t>(campo)]->setValue(s.valorSiSi);
    SumarOtrosImptos();
}
