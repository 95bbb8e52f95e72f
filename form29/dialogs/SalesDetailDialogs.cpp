// The sales concept detail dialogs of the debit page and of the sales affected to PPM: exports (Dbx44),
// marketing margin (Dbx38), credit notes outside the line of business (Dbx39), internal exempt sales
// (Dbx45), the sales concepts (Dbx40) and the sales with withheld VAT (Dbx46).

#include "form29/dialogs/SalesDetailDialogs.h"
#include "form29/dialogs/DialogParts.h"

#include "admin/SessionStart.h"
#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/feed/FeedSteps.h"
#include "form29/recalc/OlderLayout.h"
#include "form29/recalc/Recalculation.h"
#include "form29/ui/CodeLineLabel.h"
#include "form29/ui/WindowHelpers.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::dialogs {

namespace {

// Four cells at the cell limit add up to 3,999,999,999,996, far inside the total limit, so a sum
// of valid cells fits its total field. Negated, both constants also serve as lower bounds where
// negative amounts are accepted.
constexpr double kMaxCelda = 999999999999.0;
constexpr double kMaxTotal = 999999999999999.0;

// A refused acceptance: the beep and the warning, the program's title.
void rechaza(const QString& texto)
{
    vt::msg::beep();
    vt::msg::MsgBox(texto, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
}

// After a completed store: the sales-side check of the month record.
void validaCantidades()
{
    // A failed check only shows the message. The figures are already stored at this point and stay
    // stored, and acepta goes on to close the dialog.
    if (!ValidaCantidadesF29())
        vt::msg::MsgBox(QStringLiteral("Corrija antes de Generar el archivo"), Buttons::Ok, Icon::Information);
}

using Store = std::function<bool(vt::db::Error& err)>;

// "Cerrar" of a concept detail: a refusal shows and keeps the dialog; otherwise the store, the
// quantity check of the month record, `antesDeCerrar` and the close. A failed store shows and
// keeps it open.
void acepta(QDialog& dialogo, const QString& rechazo, const Store& graba,
            const std::function<void()>& antesDeCerrar = {})
{
    // An empty text means accepted. The callers pass an empty one when the concept's bValida is
    // off, so the same path then stores without checking.
    if (!rechazo.isEmpty()) {
        rechaza(rechazo);
        return;
    }
    vt::db::Error err;
    // On failure neither the quantity check nor the closing step runs, and the fields keep what
    // the user typed, so the acceptance can be tried again.
    if (!graba(err)) {
        showStoreFailure(err);
        return;
    }
    // This must follow the store, since it checks the month record and not the fields on screen.
    validaCantidades();
    if (antesDeCerrar)
        antesDeCerrar();
    // Ends the modal run of the dialog. Anything in `antesDeCerrar` has finished by now, so a
    // window opened there appears over this one.
    dialogo.accept();
}

// Declared ahead because resumen calls it before its definition.
void abreVentana(const char* nombre);

// "Resumen...": the store without checks, then the summary of the sales affected to PPM.
void resumen(const Store& graba)
{
    // Figures that "Cerrar" would refuse are still stored here, because no rule of the concept is
    // consulted. The dialog stays open afterwards and its fields are not reloaded.
    vt::db::Error err;
    if (graba(err))
        abreVentana("Dbx53");
    else
        showStoreFailure(err);
}

// Opens a window by its name in the session's table. A name that is not registered, or is
// registered with an empty function, is passed over silently.
void abreVentana(const char* nombre)
{
    const auto& ventanas = vt::session::routines().windows;
    if (const auto it = ventanas.find(QLatin1String(nombre)); it != ventanas.end() && it->second) {
        // The call runs on a copy, so replacing or removing the table entry while the window is
        // open cannot destroy the function being run.
        const auto abre = it->second;
        abre();
    }
}

// The sales book from a field, on its tab and activity (-1 every activity); true when it was shown.
bool abreLibroVentas(int tab, int actividad)
{
    // The callers pass tabs 0, 2, 40 and 41 and activities from -1 to 8, so narrowing to 16 bits
    // loses nothing.
    return AbreVentanaLibro(4, {static_cast<int16_t>(tab), static_cast<int16_t>(actividad)});
}

// A numeric field of a grid; `total` ones are display only.
TextNumero* celda(QWidget* padre, const QString& nombre, double minimo, double maximo, bool total = false)
{
    TextNumero* t = amountField(padre, nombre, minimo, maximo);
    // A disabled field takes no focus, so Tab skips it and the user cannot type in it, while
    // setValue from the totalling code still works.
    if (total)
        t->setEnabled(false);
    return t;
}

// The grid of the four activity classes: headings, a row per class (fields made by the columns'
// factories in row order, so Tab runs row by row), and the totals row.
struct Column {
    QString heading;
    // Called once for each row, 0 to 4. Besides returning the field it must keep the pointer in
    // the dialog's own members, because the loading, totalling and signal connections reach the
    // fields only through those.
    std::function<TextNumero*(int fila)> make; // fila 4: the total
};
// `etiquetas` is passed by reference and keeps counting, so a dialog that builds two grids with
// one counter does not repeat label names between them. `rotuloTotal` is made by the caller and
// only placed here.
void classGrid(QWidget* padre, QGridLayout* g, int& etiquetas, const QString& esquina, const std::vector<Column>& cols,
               QLabel* rotuloTotal)
{
    auto texto = [&](const QString& t) { return namedLabel(padre, QStringLiteral("Label(%1)").arg(etiquetas++), t); };
    // An empty QGridLayout already reports one row, so the headings go to row 1, the classes to
    // rows 2 to 5 and the totals to row 6. A caption the caller put in row 0 is left alone.
    const int r0 = g->rowCount();
    g->addWidget(texto(esquina), r0, 0);
    for (size_t c = 0; c < cols.size(); ++c)
        g->addWidget(texto(cols[c].heading), r0, int(c) + 1, Qt::AlignCenter);
    for (int fila = 0; fila < 5; ++fila) {
        const int r = r0 + 1 + fila;
        if (fila < 4)
            g->addWidget(texto(vt::f29::activityCaption(fila)), r, 0);
        else
            g->addWidget(rotuloTotal, r, 0);
        for (size_t c = 0; c < cols.size(); ++c)
            g->addWidget(cols[c].make(fila), r, int(c) + 1);
        // The sign column stands to the right of the last figure column: "+" beside the four
        // classes and "=" beside the totals.
        g->addWidget(texto(fila < 4 ? QStringLiteral("+") : QStringLiteral("=")), r, int(cols.size()) + 1);
    }
    g->setColumnStretch(0, 1);
}

// The top row: the buttons given, at the right.
QHBoxLayout* filaBotones(std::initializer_list<BtnTR*> botones)
{
    auto* f = new QHBoxLayout;
    f->addStretch();
    for (BtnTR* b : botones)
        f->addWidget(b);
    return f;
}

// The caption is read as UTF-8 and may carry accents. The name is read as Latin-1, so keep it
// plain ASCII.
BtnTR* boton(QWidget* padre, const char* nombre, const char* texto)
{
    BtnTR* b = pictureButton(padre, QLatin1String(nombre), QString::fromUtf8(texto));
    b->setTipoBtn(1);
    return b;
}

} // namespace

// --- Dbx44, Dbx38 -------------------------------------------------------------------------------

ClassAmountsDialog::ClassAmountsDialog(Kind kind, const QVariantMap& members, QWidget* parent)
    : QDialog(parent), kind_(kind), m_(vt::f29::conceptMembers(members))
{
    // One class serves two dialogs. The kind decides the object name, the concept, the amount
    // range, the help and book guides, the link to the sales book and whether "Eliminar" is
    // visible.
    const bool exportaciones = kind == Kind::Exports;
    setObjectName(exportaciones ? QStringLiteral("Dbx44") : QStringLiteral("Dbx38"));
    // The margin dialog works on this one concept, whatever concept the members brought.
    if (!exportaciones)
        m_.cConcepto = QStringLiteral("VTARMC");
    setWindowTitle(m_.cDescripcion);
    auto* raiz = new QVBoxLayout(this);
    Resumen = boton(this, "Resumen", "Resumen...");
    BtElim = boton(this, "BtElim", "Eliminar");
    raiz->addLayout(filaBotones({BtElim, Resumen}));
    heading_ = addCodeHeading(this, raiz);

    lblNombreTotal = namedLabel(this, QStringLiteral("lblNombreTotal"), m_.cNombreTotal + QStringLiteral(" :"));
    auto* g = new QGridLayout;
    int etiquetas = 0;
    // Exports may be negative, down to -999,999,999,999, while a margin starts at 0. Document
    // counts start at 0 in both.
    const double minimo = exportaciones ? -kMaxCelda : 0;
    // The column lambdas capture locals by reference. That holds because classGrid calls them all
    // before it returns; they must not be kept for later.
    classGrid(this, g, etiquetas, QStringLiteral("Tipo de Actividad"),
              {{QStringLiteral("Nro.Docs."),
                [&](int k) {
                    if (k == 4)
                        return tnoTotalDoc = celda(this, QStringLiteral("tnoTotalDoc"), 0, 999999999, true);
                    return tnoDoc_[size_t(k)] = celda(this, QStringLiteral("tnoDoc(%1)").arg(k), 0, 99999999);
                }},
               {QStringLiteral("Monto"),
                [&](int k) {
                    if (k == 4)
                        return tnoTotal = celda(this, QStringLiteral("tnoTotal"), -kMaxTotal, kMaxTotal, true);
                    return tnoVta_[size_t(k)] = celda(this, QStringLiteral("tnoVta(%1)").arg(k), minimo, kMaxCelda);
                }}},
              lblNombreTotal);
    raiz->addLayout(g);
    Aceptar = boton(this, "Aceptar", "Cerrar");
    raiz->addLayout(closingRow(this, Aceptar, exportaciones ? HelpKey::Key : HelpKey::Page,
                               exportaciones ? BookGuide::Choosing : BookGuide::BookOnly));
    // The window always takes the size its layout asks for and the user cannot resize it.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    for (int k = 0; k < 4; ++k)
        for (TextNumero* t : {tnoDoc_[size_t(k)], tnoVta_[size_t(k)]}) {
            connect(t, &TextNumero::LostFocus, this, &ClassAmountsDialog::Totaliza);
            // Only the exports fields lead to the sales book, each with its own class row. Margin
            // fields just update the totals when left.
            if (exportaciones) {
                t->setNavegar(true);
                connect(t, &TextNumero::Navegar, this, [this, k] { navegar(k); });
            }
        }
    connect(Aceptar, &BtnTR::Click, this, &ClassAmountsDialog::Aceptar_Click);
    connect(Resumen, &BtnTR::Click, this,
            [this] { resumen([this](vt::db::Error& err) { return grabaFiguras(err); }); });
    connect(BtElim, &BtnTR::Click, this, &ClassAmountsDialog::eliminar);
    if (exportaciones) {
        BtElim->hide();
    }
    showCodeHeading(heading_);
    // Loading comes after the grid is built, because Carga writes to every cell and to both totals
    // through the member pointers.
    Carga();
    AsignarContextoAyuda(this);
}

// Also runs after a visit to the sales book, so entries typed but not yet stored are replaced by
// the loaded figures.
void ClassAmountsDialog::Carga()
{
    const vt::f29::ClassAmounts g = vt::f29::loadClassAmounts(m_.cConcepto);
    for (size_t k = 0; k < 4; ++k) {
        tnoDoc_[k]->setValue(g.docs[k]);
        tnoVta_[k]->setValue(g.amounts[k]);
    }
    Totaliza();
    // Taken last, once cells and totals hold the loaded values, so that filling the fields is not
    // mistaken for a change by the user. grabaFiguras asks this snapshot whether there is anything
    // to store.
    cargado_.take(this);
}

vt::f29::ClassAmounts ClassAmountsDialog::figures() const
{
    vt::f29::ClassAmounts g;
    for (size_t k = 0; k < 4; ++k) {
        g.docs[k] = tnoDoc_[k]->value();
        g.amounts[k] = tnoVta_[k]->value();
    }
    return g;
}

// Totals are always recomputed from the eight cells and not adjusted by differences, so it can be
// called at any time and repeated without effect.
void ClassAmountsDialog::Totaliza()
{
    const vt::f29::ClassAmounts g = figures();
    tnoTotal->setValue(g.totalAmount());
    tnoTotalDoc->setValue(g.totalDocs());
}

bool ClassAmountsDialog::grabaFiguras(vt::db::Error& err) const
{
    // A dialog opened empty and left untouched counts as stored without calling the store, so
    // merely looking at it writes nothing. Success is returned so that the caller closes normally.
    if (cargado_.untouchedEmpty(this))
        return true;
    // The margin writes to two set fields of the month record, ndc731 for documents and ndc732 for
    // the amount. Exports use the field names that came with the members.
    const bool margen = kind_ == Kind::Margin;
    return vt::f29::GrabaVentasExportacion(m_.cConcepto, figures(),
                                           margen ? QStringLiteral("ndc731") : m_.cCampoCantidadDoc,
                                           margen ? QStringLiteral("ndc732") : m_.cCampoMontoNeto, err);
}

void ClassAmountsDialog::Aceptar_Click()
{
    // The margin has its own path: its row check runs whatever bValida says, and neither the
    // quantity check nor the exporters' reminder follows the store.
    if (kind_ == Kind::Margin) {
        // A negative result means every row passed. Otherwise it is the class row at fault, 0 to
        // 3, and the focus goes to the amount of that row so the user can correct it.
        const int k = vt::f29::marginRowCheck(figures());
        if (k >= 0) {
            vt::msg::MsgBox(QString::fromUtf8(vt::f29::kMarginRowMessage), Buttons::Ok, Icon::None,
                            vt::msg::programTitle());
            tnoVta_[size_t(k)]->setFocus();
            return;
        }
        vt::db::Error err;
        if (grabaFiguras(err))
            accept();
        else
            showStoreFailure(err);
        return;
    }
    // The user's choice is read before storing and copied into the closing step. Only the value 0
    // brings up the reminder.
    const int16_t aviso = LeeConstanteContribProd(QStringLiteral("Msg1"));
    // The exporters' reminder after an accepted save, over the dialog still open, until the user
    // declines it.
    acepta(
        *this, m_.bValida ? vt::f29::exportsCheck(tnoTotalDoc->value(), tnoTotal->value()) : QString(),
        [this](vt::db::Error& err) { return grabaFiguras(err); },
        [aviso] {
            if (aviso == 0) {
                vt::msg::beep();
                abreVentana("Msg3");
            }
        });
}

// Clears the fields on screen only. The stored figures change when "Cerrar" or "Resumen..." next
// stores them.
void ClassAmountsDialog::eliminar()
{
    const vt::f29::ClassAmounts g = figures();
    // With all eight cells at zero there is nothing to delete, so it beeps and asks nothing.
    if (g.docs == std::array<double, 4>{} && g.amounts == std::array<double, 4>{}) {
        vt::msg::beep();
        return;
    }
    if (vt::msg::MsgBox(QStringLiteral("¿Está seguro que desea eliminar el ") + m_.cDescripcion + QLatin1Char('?'),
                        Buttons::YesNo, Icon::Question, vt::msg::programTitle(), 2)
        == vt::msg::Answer::Yes)
        for (size_t k = 0; k < 4; ++k) {
            tnoVta_[k]->setValue(0);
            tnoDoc_[k]->setValue(0);
        }
    // Runs after a "no" as well, where it gives the same totals again.
    Totaliza();
}

// The class row doubles as the activity the book opens on. The reload happens only when the book
// was really shown.
void ClassAmountsDialog::navegar(int k)
{
    // The sales book opened from here starts on its exports tab.
    if (abreLibroVentas(41, k))
        Carga();
}

// --- Dbx39 --------------------------------------------------------------------------------------

vt::f29::NonBusinessNotes nonBusinessFigures(const NonBusinessNoteFields& f)
{
    // The twelve fields are three runs of four classes: amounts at 0 to 3, documents at 4 to 7 and
    // taxes at 8 to 11. Class 2, for instance, is read from slots 2, 6 and 10. Carga and the
    // column factories of Dbx39 rely on the same layout.
    vt::f29::NonBusinessNotes n;
    for (size_t k = 0; k < 4; ++k) {
        n.amounts[k] = f[k]->value();
        n.docs[k] = f[4 + k]->value();
        n.taxes[k] = f[8 + k]->value();
    }
    return n;
}

// The total fields are expected in the order amount, documents, tax, which is not the order of the
// columns on screen. Swapping two of them would compile without complaint.
void showNonBusinessTotals(const NonBusinessNoteFields& f, TextNumero* monto, TextNumero* documentos,
                           TextNumero* impuesto)
{
    const vt::f29::NonBusinessNotes n = nonBusinessFigures(f);
    double a = 0, d = 0, t = 0;
    for (size_t k = 0; k < 4; ++k) {
        a += n.amounts[k];
        d += n.docs[k];
        t += n.taxes[k];
    }
    monto->setValue(a);
    documentos->setValue(d);
    impuesto->setValue(t);
}

// `i` is the control number, 12 to 23, not the slot. Only the tax controls, 20 to 23, are checked;
// the others return at once.
void warnNonBusinessVat(const NonBusinessNoteFields& f, int i)
{
    if (i < 20)
        return;
    // Control 21 gives class 1, so the amount in slot 1 is compared with the tax in slot 9. A
    // difference only warns: the tax stays as typed and the focus is not moved.
    const int k = i - 20;
    if (vt::f29::vatOf(f[size_t(k)]->value(), gTasaIvaF29) != f[size_t(8 + k)]->value()) {
        vt::msg::beep();
        vt::msg::MsgBox(vt::f29::classVatWarning(k, gTasaIvaF29), Buttons::Ok, Icon::Exclamation,
                        vt::msg::programTitle());
    }
}

namespace {

// A function-local static: zeroed on the first call and alive until the program ends, so it
// outlasts each dialog. Dbx39 starts `anterior_` from it.
std::array<double, 4>& importesVistosDbx39()
{
    static std::array<double, 4> vistos{};
    return vistos;
}

} // namespace

Dbx39::Dbx39(const QVariantMap& members, QWidget* parent)
    : QDialog(parent), m_(vt::f29::conceptMembers(members)), anterior_(importesVistosDbx39())
{
    setObjectName(QStringLiteral("Dbx39"));
    setWindowTitle(m_.cDescripcion);
    auto* raiz = new QVBoxLayout(this);
    Resumen = boton(this, "Resumen", "Resumen...");
    auto* elim = boton(this, "BtElimNG", "Eliminar");
    elim->hide();
    raiz->addLayout(filaBotones({elim, Resumen}));
    heading_ = addCodeHeading(this, raiz);
    auto* g = new QGridLayout;
    int etiquetas = 20;
    g->addWidget(namedLabel(this, QStringLiteral("Label(28)"), QStringLiteral("No son del Giro ")), 0, 0);
    // `base` is the first control number of the column, and the slot is that number less 12.
    // Documents of class 2 have base 16, so the control is tnoVta(18) and the pointer goes to slot
    // 6. `total` refers to the dialog's own member, so it remains valid after this lambda returns.
    auto columna = [&](const char* titulo, int base, TextNumero*& total, const char* nombreTotal, double minimo,
                       double maximo) {
        return Column{QString::fromUtf8(titulo), [=, this, &total](int k) {
                          // The total accepts ten times the cell limit, enough for the four
                          // classes: 4 x 999,999,999 documents is 3,999,999,996, under
                          // 9,999,999,990.
                          if (k == 4)
                              return total = celda(this, QLatin1String(nombreTotal), minimo, maximo * 10, true);
                          return tnoVta_[size_t(base - 12 + k)] =
                                     celda(this, QStringLiteral("tnoVta(%1)").arg(base + k), minimo, maximo);
                      }};
    };
    classGrid(this, g, etiquetas, QStringLiteral("Tipo de Actividad"),
              {columna("No. Doctos. emitidos", 16, tnoTotalDoc_NG, "tnoTotalDoc_NG", 0, 999999999),
               columna("Monto", 12, tnoTotal_NG, "tnoTotal_NG", -kMaxTotal, kMaxCelda),
               columna("Impuesto", 20, tnoTotalImp_NG, "tnoTotalImp_NG", -kMaxTotal, kMaxCelda)},
              namedLabel(this, QStringLiteral("lblNombreTotal"), m_.cNombreTotal + QStringLiteral(" :")));
    raiz->addLayout(g);
    Aceptar = boton(this, "Aceptar", "Cerrar");
    raiz->addLayout(closingRow(this, Aceptar, HelpKey::Key, BookGuide::Choosing));
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    // The loop runs over control numbers, as sale() and tnoVta() expect them. Every cell opens the
    // book on the same tab for all activities, unlike the exports dialog.
    for (int i = 12; i < 24; ++i) {
        TextNumero* t = tnoVta(i);
        t->setNavegar(true);
        connect(t, &TextNumero::LostFocus, this, [this, i] { sale(i); });
        connect(t, &TextNumero::Navegar, this, [this] {
            if (abreLibroVentas(40, -1))
                Carga();
        });
    }
    connect(Aceptar, &BtnTR::Click, this, &Dbx39::Aceptar_Click);
    // This goes straight to the store, without the untouched-and-empty test that "Cerrar" makes,
    // so asking for the summary stores even an empty detail.
    connect(Resumen, &BtnTR::Click, this, [this] {
        resumen([this](vt::db::Error& err) { return vt::f29::GrabaNotasCreditoNoGiro(m_, figures(), err); });
    });
    showCodeHeading(heading_);
    Carga();
    AsignarContextoAyuda(this);
}

void Dbx39::Carga()
{
    // Set by the loader to tell whether the month has a row. It decides below whether the loaded
    // amounts become the reference for proposing the tax.
    bool existe = false;
    const vt::f29::NonBusinessNotes n = vt::f29::loadNonBusinessNotes(m_.cConcepto, existe);
    for (size_t k = 0; k < 4; ++k) {
        tnoVta_[k]->setValue(n.amounts[k]);
        tnoVta_[4 + k]->setValue(n.docs[k]);
        tnoVta_[8 + k]->setValue(n.taxes[k]);
    }
    // A month without its row keeps the amounts last seen.
    if (existe)
        anterior_ = n.amounts;
    totaliza();
    cargado_.take(this);
}

vt::f29::NonBusinessNotes Dbx39::figures() const { return nonBusinessFigures(tnoVta_); }

void Dbx39::totaliza() { showNonBusinessTotals(tnoVta_, tnoTotal_NG, tnoTotalDoc_NG, tnoTotalImp_NG); }

// Runs when a cell loses the focus, with its control number. The VAT warning comes first, so it
// judges the tax as the user left it and not one proposed further down.
void Dbx39::sale(int i)
{
    warnNonBusinessVat(tnoVta_, i);
    totaliza();
    // The tax is proposed from the page's cells of the line, or with the detail lock on.
    if ((gCodigoF29 == 733 || gCodigoF29 == 734 || gBloqueoDetalleF29 != 0) && i >= 12 && i <= 15) {
        const size_t k = size_t(i - 12);
        const double a = tnoVta(i)->value();
        // The tax is proposed only when the amount differs from the last one seen. Tabbing through
        // an unchanged amount therefore keeps a tax the user corrected by hand.
        if (a != anterior_[k]) {
            // The rate is a percentage: with a rate of 19, an amount of 1,000 proposes a tax of
            // 190.
            tnoVta_[8 + k]->setValue(Redondear(gTasaIvaF29 * a / 100, 0));
            anterior_[k] = a;
        }
    }
}

void Dbx39::Aceptar_Click()
{
    // sale() writes a proposed tax after its own totalling, so the totals are redone here before
    // the figures are checked.
    totaliza();
    // One reading serves both the check and the store, so what is written is exactly what was
    // checked. The lambda may hold it by reference because acepta finishes before this method
    // returns.
    const auto n = figures();
    acepta(*this, m_.bValida ? vt::f29::nonBusinessNotesCheck(n) : QString(), [&](vt::db::Error& err) {
        return cargado_.untouchedEmpty(this) || vt::f29::GrabaNotasCreditoNoGiro(m_, n, err);
    });
}

// --- Dbx45 --------------------------------------------------------------------------------------

Dbx45::Dbx45(const QVariantMap& members, QWidget* parent) : QDialog(parent), m_(vt::f29::conceptMembers(members))
{
    setObjectName(QStringLiteral("Dbx45"));
    setWindowTitle(m_.cDescripcion);
    auto* raiz = new QVBoxLayout(this);
    Resumen = boton(this, "Resumen", "Resumen...");
    raiz->addLayout(filaBotones({Resumen}));
    heading_ = addCodeHeading(this, raiz);
    int etiquetas = 0;
    // Builds one of the two blocks. Each array has ten slots: the first block uses 0 to 4 and the
    // second 5 to 9, normally with the total in the last slot of the five.
    auto bloque = [&](const char* titulo, int base, QLabel* rotulo, const char* elimina) {
        auto* b = boton(this, elimina, "Eliminar");
        b->hide();
        auto* caja = new QGroupBox(QString::fromUtf8(titulo), this);
        auto* g = new QGridLayout(caja);
        auto columna = [&](const char* cabeza, std::array<TextNumero*, 10>& arr, const char* nombre, bool docs,
                           bool receipts) {
            return Column{QString::fromUtf8(cabeza), [=, this, &arr](int k) {
                              // The second block's receipt fields stand at 5, 6, 9, 7 and total 8.
                              static const int kRecibos[5] = {5, 6, 9, 7, 8};
                              // Rows are mapped to slots here. In the second block the receipts of
                              // row 2 go to slot 9 and their total to slot 8, whereas invoices
                              // keep 7 for row 2 and 9 for the total. Code that treats slot 9 as a
                              // total is therefore right only for the invoice arrays.
                              const int i = receipts && base == 5 ? kRecibos[k] : base + k;
                              const bool total = k == 4;
                              TextNumero* t =
                                  celda(caja, QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i),
                                        docs ? 0 : (total ? -kMaxTotal : -kMaxCelda),
                                        docs ? (total ? 999999999 : 99999999) : (total ? kMaxTotal : kMaxCelda), total);
                              // Receipts in the second block are display only: Carga sets them to
                              // zero and figures() does not read them, so nothing typed there
                              // could be stored.
                              if (receipts && base == 5)
                                  t->setEnabled(false);
                              return arr[size_t(i)] = t;
                          }};
        };
        classGrid(caja, g, etiquetas, QStringLiteral("DetalleTipo de Actividad"),
                  {columna("N° Docs. emitidos\nVentas c/Facturas", tnoDocF_, "tnoDocF", true, false),
                   columna("Monto\nVentas c/Facturas", tnoVtaMonF_, "tnoVtaMonF", false, false),
                   columna("N° Docs. emitidos\nVentas c/Boletas", tnoDocB_, "tnoDocB", true, true),
                   columna("Monto\nVentas c/Boletas", tnoVtaMonB_, "tnoVtaMonB", false, true)},
                  rotulo);
        raiz->addWidget(caja);
    };
    bloque("Del Giro ", 0, namedLabel(this, QStringLiteral("lblNombreTotal"), m_.cNombreTotal + QStringLiteral(" :")),
           "BtElim");
    bloque("No son del Giro ", 5,
           namedLabel(this, QStringLiteral("lblNombreTotal_NG"), QStringLiteral("Totales Ventas Exentas :  ")),
           "BtElimNo");
    Aceptar = boton(this, "Aceptar", "Cerrar");
    raiz->addLayout(closingRow(this, Aceptar, HelpKey::Key, BookGuide::Choosing));
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    for (int i = 0; i < 10; ++i) {
        // Slots 4 and 9 are skipped as the totals of the invoice arrays; the receipt slots of the
        // second block are disabled anyway.
        if (i == 4 || i == 9)
            continue;
        const bool primero = i < 4;
        // Each field is paired with the tab of the sales book it opens: 0 for invoices and 2 for
        // receipts.
        for (auto [t, tab] : {std::pair{tnoDocF_[size_t(i)], 0}, std::pair{tnoVtaMonF_[size_t(i)], 0},
                              std::pair{tnoDocB_[size_t(i)], 2}, std::pair{tnoVtaMonB_[size_t(i)], 2}}) {
            connect(t, &TextNumero::LostFocus, this, &Dbx45::totaliza);
            // In the second block only the invoice fields open the book, as its receipt fields
            // take no input.
            if (primero || tab == 0) {
                t->setNavegar(true);
                connect(t, &TextNumero::Navegar, this, [this, i, tab] { navegar(i, tab); });
            }
        }
    }
    connect(Aceptar, &BtnTR::Click, this, &Dbx45::Aceptar_Click);
    connect(Resumen, &BtnTR::Click, this,
            [this] { resumen([this](vt::db::Error& err) { return vt::f29::xGrDbx45(m_, figures(), err); }); });
    showCodeHeading(heading_);
    Carga();
    AsignarContextoAyuda(this);
}

void Dbx45::Carga()
{
    const vt::f29::InternalSales s = vt::f29::xTVDbx45(m_.cConcepto);
    // Everything is cleared first because the loader has no figures for the receipts of the second
    // block, which would otherwise keep whatever they showed.
    for (auto* a : {&tnoDocF_, &tnoDocB_, &tnoVtaMonF_, &tnoVtaMonB_})
        for (TextNumero* t : *a)
            t->setValue(0);
    for (size_t k = 0; k < 4; ++k) {
        tnoDocF_[k]->setValue(s.docF[k]);
        tnoDocB_[k]->setValue(s.docB[k]);
        tnoVtaMonF_[k]->setValue(s.monF[k]);
        tnoVtaMonB_[k]->setValue(s.monB[k]);
        // The figures outside the line of business go to the invoice arrays, five slots after the
        // class they belong to: class 3 lands in slot 8.
        tnoDocF_[5 + k]->setValue(s.docNG[k]);
        tnoVtaMonF_[5 + k]->setValue(s.monNG[k]);
    }
    totaliza();
    cargado_.take(this);
}

// The reverse of Carga with the same offsets; a change to the slots in one must be made in the
// other.
vt::f29::InternalSales Dbx45::figures() const
{
    vt::f29::InternalSales s;
    for (size_t k = 0; k < 4; ++k) {
        s.docF[k] = tnoDocF_[k]->value();
        s.docB[k] = tnoDocB_[k]->value();
        s.monF[k] = tnoVtaMonF_[k]->value();
        s.monB[k] = tnoVtaMonB_[k]->value();
        s.docNG[k] = tnoDocF_[5 + k]->value();
        s.monNG[k] = tnoVtaMonF_[5 + k]->value();
    }
    return s;
}

void Dbx45::totaliza()
{
    auto suma = [](const std::array<TextNumero*, 10>& a, size_t desde) {
        return a[desde]->value() + a[desde + 1]->value() + a[desde + 2]->value() + a[desde + 3]->value();
    };
    // Slot 4 is the first block's total in all four arrays. The second block is totalled for
    // invoices alone, since slot 9 of the receipt arrays is a class row and writing a sum there
    // would overwrite it.
    for (auto* a : {&tnoDocF_, &tnoDocB_, &tnoVtaMonF_, &tnoVtaMonB_})
        (*a)[4]->setValue(suma(*a, 0));
    tnoVtaMonF_[9]->setValue(suma(tnoVtaMonF_, 5));
    tnoDocF_[9]->setValue(suma(tnoDocF_, 5));
}

// `index` is the array slot and goes to the book as the activity, so the second block passes 5 to
// 8. The book takes the tab first, the reverse of this method's order.
void Dbx45::navegar(int index, int tab)
{
    if (abreLibroVentas(tab, index))
        Carga();
}

void Dbx45::Aceptar_Click()
{
    const auto s = figures();
    acepta(*this, m_.bValida ? vt::f29::internalSalesCheck(s) : QString(),
           [&](vt::db::Error& err) { return cargado_.untouchedEmpty(this) || vt::f29::xGrDbx45(m_, s, err); });
}

// --- Dbx40 --------------------------------------------------------------------------------------

Dbx40::Dbx40(const QVariantMap& members, QWidget* parent) : QDialog(parent), m_(vt::f29::conceptMembers(members))
{
    setObjectName(QStringLiteral("Dbx40"));
    setWindowTitle(m_.cDescripcion);
    auto* raiz = new QVBoxLayout(this);
    Resumen = boton(this, "Resumen", "Resumen...");
    auto* elim = boton(this, "BtElim", "Eliminar");
    elim->hide();
    raiz->addLayout(filaBotones({elim, Resumen}));
    heading_ = addCodeHeading(this, raiz);

    int etiquetas = 0;
    // Each block takes twelve consecutive cells from `base`: amounts at +0, documents at +4, taxes
    // at +8. The tax of class 1 in the second block is cell 12 + 8 + 1 = 21. `totales` is ordered
    // amount, documents, tax, though the documents column is shown first.
    auto bloque = [&](QWidget* caja, QGridLayout* g, int base, QLabel* rotulo, std::array<TextNumero**, 3> totales,
                      const char* sufijo) {
        // `total` is the address of a dialog member, so the pointer copied into the factory stays
        // valid and the new field is stored in that member.
        auto columna = [&](const char* cabeza, int desplaza, TextNumero** total, const char* nombreTotal, bool docs) {
            return Column{QString::fromUtf8(cabeza), [=, this](int k) {
                              if (k == 4)
                                  return *total =
                                             celda(caja, QLatin1String(nombreTotal) + QLatin1String(sufijo),
                                                   docs ? 0 : -kMaxTotal, docs ? 9999999999.0 : 9999999999999.0, true);
                              const int i = base + desplaza + k;
                              return tnoVta_[size_t(i)] = celda(caja, QStringLiteral("tnoVta(%1)").arg(i),
                                                                docs ? 0 : -kMaxTotal, docs ? 999999999 : kMaxCelda);
                          }};
        };
        classGrid(caja, g, etiquetas, QStringLiteral("Tipo de Actividad"),
                  {columna("No. Doctos. emitidos", 4, totales[1], "tnoTotalDoc", true),
                   columna("Monto", 0, totales[0], "tnoTotal", false),
                   columna("Impuesto", 8, totales[2], "tnoTotalImp", false)},
                  rotulo);
    };
    auto* giro = new QGroupBox(QStringLiteral("Del Giro "), this);
    auto* g0 = new QGridLayout(giro);
    bloque(giro, g0, 0, namedLabel(this, QStringLiteral("lblNombreTotal"), m_.cNombreTotal + QStringLiteral(" :")),
           {&tnoTotal, &tnoTotalDoc, &tnoTotalImp}, "");
    raiz->addWidget(giro);
    // Kept as a member because CargaDetalle shows or hides the whole block according to the
    // concept.
    Frame1 = new QGroupBox(QStringLiteral("No son del Giro "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(Frame1);
    auto* elimNG = boton(Frame1, "BtElimNG", "Eliminar");
    elimNG->hide();
    bloque(Frame1, g1, 12,
           namedLabel(Frame1, QStringLiteral("Label1"), QStringLiteral("Totales Ventas con Facturas :")),
           {&tnoTotal_NG, &tnoTotalDoc_NG, &tnoTotalImp_NG}, "_NG");
    raiz->addWidget(Frame1);
    Aceptar = boton(this, "Aceptar", "Cerrar");
    raiz->addLayout(closingRow(this, Aceptar, HelpKey::Key, BookGuide::Choosing));
    // With this constraint the window also shrinks or grows by itself when CargaDetalle hides or
    // shows Frame1.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    for (int i = 0; i < vt::f29::kDbx40Cells; ++i) {
        TextNumero* t = tnoVta(i);
        t->setNavegar(true);
        connect(t, &TextNumero::LostFocus, this, [this, i] { sale(i); });
        connect(t, &TextNumero::Navegar, this, [this] {
            if (abreLibroVentas(40, -1))
                CargaDetalle();
        });
    }
    connect(Aceptar, &BtnTR::Click, this, &Dbx40::Aceptar_Click);
    connect(Resumen, &BtnTR::Click, this,
            [this] { resumen([this](vt::db::Error& err) { return vt::f29::xGrDbx40(m_, cells(), err); }); });
    AsignarContextoAyuda(this);
    showCodeHeading(heading_);
    CargaDetalle();
}

vt::f29::Dbx40Cells Dbx40::cells() const
{
    vt::f29::Dbx40Cells c{};
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = tnoVta_[i]->value();
    return c;
}

void Dbx40::CargaDetalle()
{
    // Filled by the loader: whether the concept has a row. Without one the visibility of Frame1 is
    // left as it is.
    bool filaConcepto = false;
    const vt::f29::Dbx40Cells c = vt::f29::xTVDbx40(m_, &filaConcepto);
    // The frame follows the concept only once it has a row: until then the window keeps its
    // design layout, the frame included.
    if (filaConcepto)
        Frame1->setVisible(vt::f29::dbx40ShowsNonBusiness(m_.cDescripcion));
    for (size_t i = 0; i < c.size(); ++i)
        tnoVta_[i]->setValue(c[i]);
    CalculaTotales();
    // Remembers the loaded amounts as the reference for the automatic tax. The eight entries are
    // cells 0 to 3, then cells 12 to 15 of the second block, so entry 5 stands for cell 13.
    for (size_t k = 0; k < 4; ++k) {
        anterior_[k] = c[k];
        anterior_[4 + k] = c[12 + k];
    }
    cargado_.take(this);
}

void Dbx40::CalculaTotales()
{
    const auto t = vt::f29::dbx40Totals(cells());
    // The order must match the result of dbx40Totals: amount, documents and tax of the first
    // block, then the same three of the second.
    TextNumero* campos[6] = {tnoTotal, tnoTotalDoc, tnoTotalImp, tnoTotal_NG, tnoTotalDoc_NG, tnoTotalImp_NG};
    for (size_t b = 0; b < 6; ++b)
        campos[b]->setValue(t[b]);
}

void Dbx40::sale(int i)
{
    // A working copy: the automatic tax is put into it first, and only the one changed cell is
    // written back to the screen.
    vt::f29::Dbx40Cells c = cells();
    const QString aviso = vt::f29::dbx40VatWarning(c, i, gTasaIvaF29);
    if (!aviso.isEmpty()) {
        vt::msg::beep();
        vt::msg::MsgBox(aviso, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
    }
    CalculaTotales();
    // True when a tax was worked out for the amount cell `i`. Its tax stands eight cells further
    // on, so amount cell 13 fills cell 21; no other cell is touched.
    if (vt::f29::dbx40AutoTax(gCodigoF29, i, c, anterior_, gTasaIvaF29))
        tnoVta(i + 8)->setValue(c[size_t(i + 8)]);
}

void Dbx40::Aceptar_Click()
{
    // As in Dbx39, a tax proposed by sale() arrives after that method's totalling, so the totals
    // shown are brought up to date before storing.
    CalculaTotales();
    const auto c = cells();
    acepta(*this, m_.bValida ? vt::f29::dbx40Check(c) : QString(),
           [&](vt::db::Error& err) { return cargado_.untouchedEmpty(this) || vt::f29::xGrDbx40(m_, c, err); });
}

// --- Dbx46 --------------------------------------------------------------------------------------

Dbx46::Dbx46(const QVariantMap& members, QWidget* parent) : QDialog(parent), m_(vt::f29::conceptMembers(members))
{
    using namespace vt::f29;
    setObjectName(QStringLiteral("Dbx46"));
    setWindowTitle(m_.cDescripcion);
    auto* raiz = new QVBoxLayout(this);
    Resumen = boton(this, "Resumen", "Resumen...");
    auto* elim = boton(this, "BtElim", "Eliminar");
    elim->hide();
    raiz->addLayout(filaBotones({elim, Resumen}));
    heading_ = addCodeHeading(this, raiz);
    // Indexed by Dbx46Column, so the names must stay in the order of that enumeration or the
    // fields would get each other's names.
    static const char* const kNombres[kDbx46Columns] = {"tnoDocT",    "tnoVtaMonT", "tnoImpRetT", "tnoDocP",
                                                        "tnoVtaMonP", "tnoImpRetP", "tnoImpNReP"};
    int etiquetas = 0;
    // Builds one group from the columns listed. The fields go to `campos_` by column and row, with
    // the column's total in row 4, which lets later loops treat both groups alike.
    auto panel = [&](const char* titulo, std::initializer_list<std::pair<Dbx46Column, const char*>> cols,
                     QLabel* rotulo) {
        auto* caja = new QGroupBox(QString::fromUtf8(titulo), this);
        auto* g = new QGridLayout(caja);
        std::vector<Column> columnas;
        for (const auto& [col, cabeza] : cols) {
            const bool docs = col == DocT || col == DocP;
            columnas.push_back(
                {QString::fromUtf8(cabeza), [=, this](int k) {
                     const bool total = k == 4;
                     return campos_[size_t(col)][size_t(k)] =
                                celda(caja, QStringLiteral("%1(%2)").arg(QLatin1String(kNombres[col])).arg(k),
                                      docs ? 0 : (total ? -kMaxTotal : -kMaxCelda),
                                      docs ? (total ? 999999999 : 99999999) : (total ? kMaxTotal : kMaxCelda), total);
                 }});
        }
        classGrid(caja, g, etiquetas, QStringLiteral("DetalleTipo de Actividad"), columnas, rotulo);
        raiz->addWidget(caja);
    };
    panel("Retención Total", {{DocT, "N° Docs. emitidos"}, {VtaMonT, "Monto"}, {ImpRetT, "Impuesto Retenido"}},
          namedLabel(this, QStringLiteral("lblNombreTotal"), m_.cNombreTotal + QStringLiteral(" :")));
    panel("Retención Parcial",
          {{DocP, "N° Docs. emitidos"},
           {VtaMonP, "Monto"},
           {ImpRetP, "Impuesto Retenido"},
           {ImpNReP, "Impuesto NO Retenido"}},
          namedLabel(this, QStringLiteral("lblNombreTotal2"), m_.cNombreTotal2 + QStringLiteral(" :")));
    Aceptar = boton(this, "Aceptar", "Cerrar");
    raiz->addLayout(closingRow(this, Aceptar, HelpKey::Key, BookGuide::Choosing));
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    for (int col = 0; col < kDbx46Columns; ++col)
        for (int k = 0; k < 4; ++k) {
            TextNumero* t = campos_[size_t(col)][size_t(k)];
            t->setNavegar(true);
            // The whole grid is read again on each exit, since the warning for one cell may depend
            // on others of its row. The warning does not undo the entry, and the totals are
            // refreshed either way.
            connect(t, &TextNumero::LostFocus, this, [this, col, k] {
                const QString aviso = dbx46Warning(cells(), Dbx46Column(col), k, gTasaIvaF29);
                if (!aviso.isEmpty()) {
                    vt::msg::beep();
                    vt::msg::MsgBox(aviso, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
                }
                Totaliza();
            });
            // The book opens on the activity of the row the user is in, whereas Dbx39 and Dbx40
            // ask for all activities.
            connect(t, &TextNumero::Navegar, this, [this, k] {
                if (abreLibroVentas(40, k))
                    Carga();
            });
        }
    connect(Aceptar, &BtnTR::Click, this, &Dbx46::Aceptar_Click);
    connect(Resumen, &BtnTR::Click, this,
            [this] { resumen([this](vt::db::Error& err) { return xGrDbx46(m_, cells(), err); }); });
    showCodeHeading(heading_);
    Carga();
    AsignarContextoAyuda(this);
}

vt::f29::Dbx46Cells Dbx46::cells() const
{
    vt::f29::Dbx46Cells c{};
    for (size_t col = 0; col < c.size(); ++col)
        for (size_t k = 0; k < 4; ++k)
            c[col][k] = campos_[col][k]->value();
    return c;
}

// Only the four class rows are loaded. Row 4 comes from Totaliza, which therefore has to run
// before the snapshot is taken.
void Dbx46::Carga()
{
    const vt::f29::Dbx46Cells c = vt::f29::xTVDbx46(m_);
    for (size_t col = 0; col < c.size(); ++col)
        for (size_t k = 0; k < 4; ++k)
            campos_[col][k]->setValue(c[col][k]);
    Totaliza();
    cargado_.take(this);
}

void Dbx46::Totaliza()
{
    const vt::f29::Dbx46Cells c = cells();
    // Rows 0 to 3 are the input and row 4 the result, so the total never feeds back into its own
    // sum.
    for (size_t col = 0; col < c.size(); ++col)
        campos_[col][4]->setValue(vt::f29::dbx46Total(c, vt::f29::Dbx46Column(col)));
}

void Dbx46::Aceptar_Click()
{
    // Read once, then checked and stored from the same copy. An empty dialog the user did not
    // touch counts as stored without calling xGrDbx46.
    const auto c = cells();
    acepta(*this, m_.bValida ? vt::f29::dbx46Check(c) : QString(),
           [&](vt::db::Error& err) { return cargado_.untouchedEmpty(this) || vt::f29::xGrDbx46(m_, c, err); });
}

// --- registration ------------------------------------------------------------------------------

namespace {

// Enters a dialog in the session's window table under its name. The extra arguments are taken by
// value and copied into the entry, because it is called long after this function has returned.
template <class Dialog, class... Args>
void registra(const char* nombre, Args... args)
{
    const QString n = QLatin1String(nombre);
    vt::session::routines().windows[n] = [n, args...] {
        // Created before the dialog, so that it is already in place while the constructor loads
        // the figures. If loaded() is then false the dialog is destroyed without having been
        // shown.
        LoadWatch carga;
        // A new dialog is built on each opening, so no field contents carry over from the last
        // one. The members are taken under the window's own name and go last, after the kind where
        // there is one.
        Dialog d(args..., vt::f29::takeMembers(n));
        if (carga.loaded())
            vt::msg::runModal(d);
    };
}

} // namespace

// Has to run before any of these windows is asked for by name, since opening an unregistered name
// does nothing. Running it again simply replaces the entries.
void registerSalesDetailDialogs()
{
    // Both names share one class; the kind copied into the entry is what makes the window the
    // exports or the margin dialog.
    registra<ClassAmountsDialog>("Dbx44", ClassAmountsDialog::Kind::Exports);
    registra<ClassAmountsDialog>("Dbx38", ClassAmountsDialog::Kind::Margin);
    registra<Dbx39>("Dbx39");
    registra<Dbx45>("Dbx45");
    registra<Dbx40>("Dbx40");
    registra<Dbx46>("Dbx46");
}

} // namespace vt::dialogs
