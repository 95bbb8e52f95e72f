// The purchase and credit detail dialogs of the credit page: documents with right to credit in their three
// editions (Dbx47_2, Dbx47_1, Dbx47), withholding-agent purchases (Dbx48), electronic documents (Dbx42) and
// documents without right to credit (Dbx43).

#include "form29/dialogs/CreditDetailDialogs.h"
#include "form29/dialogs/DialogParts.h"

#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/feed/FeedSteps.h"
#include "form29/recalc/SalesDetails.h"
#include "form29/ui/WindowHelpers.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::dialogs {

namespace {

// Builds the credit page's detail dialogs in code and moves their figures between number fields
// and the vt::f29 load and store routines. Session window table entries create a dialog, whose
// constructor lays out the fields and loads them, and then run it modally if loading succeeded.
// While it is open, leaving a field may recompute totals or raise a warning, and a field's Navegar
// signal can open the purchase book or Dbx48 and reload the figures. The button captioned Cerrar
// is what stores: it runs the dialog's check, if it has one, and closes after a successful store.
// CreditDocumentsDialog configures Dbx48 through session dialog properties, so these must be set
// before that window is opened.
constexpr double kMax = 999999999999999.0;

// Shows a warning with an Ok button and gives the caller no answer, so a caller that must stop has
// to return by itself. Pass pita as false to leave out the beep.
void aviso(const QString& texto, bool pita = true)
{
    if (pita)
        vt::msg::beep();
    vt::msg::MsgBox(texto, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
}

// The result tells the caller whether to reload its figures: the navigation handlers here reload
// on true and leave the fields alone on false.
bool abreLibroCompras() { return AbreVentanaLibro(3); }

// The caption says close, but each dialog connects this button's Click to its own accept handler,
// which stores the figures before closing.
BtnTR* botonCerrar(QWidget* padre, const char* nombre)
{
    BtnTR* b = pictureButton(padre, QLatin1String(nombre), QStringLiteral("Cerrar"));
    b->setTipoBtn(1);
    return b;
}

// The hidden delete button these dialogs carry.
void botonEliminarOculto(QWidget* padre, const char* nombre)
{
    // The button is hidden at once and no Click handler is connected to it here; it exists as a
    // child of the dialog under the given object name.
    pictureButton(padre, QLatin1String(nombre), QStringLiteral("Eliminar"))->hide();
}

} // namespace

// --- Dbx47_2, Dbx47_1, Dbx47 --------------------------------------------------------------------

CreditDocumentsDialog::CreditDocumentsDialog(vt::f29::CreditEdition edition, const QVariantMap& members,
                                             QWidget* parent)
    : QDialog(parent), edition_(edition), bValida_(members.value(QStringLiteral("bValida"), true).toBool())
{
    using vt::f29::CreditEdition;
    // The object name depends on the edition and is the same name under which the window table
    // registers this edition.
    setObjectName(vt::f29::creditDialog(edition));
    setWindowTitle(QStringLiteral("Documentos con Derecho a Crédito"));
    auto* raiz = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz);
    botonEliminarOculto(this, "cmdDel");

    auto* g = new QGridLayout;
    g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(4)"), QString()), 0, 0);
    g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(5)"), QStringLiteral("Cantidad Docs.")), 0, 1,
                 Qt::AlignCenter);
    g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(2)"), QStringLiteral("Base Imponible")), 0, 2,
                 Qt::AlignCenter);
    g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(3)"), QStringLiteral("IVA C.F.")), 0, 3, Qt::AlignCenter);
    // One grid row: the LblDetalle number, its caption, and the indexes of its three cells in
    // tnoMonto_. These indexes, not the position on screen, are what loading, checking and storing
    // work with.
    struct Fila {
        int label;
        const char* caption;
        int count, base, vat;
    };
    // In the seven rows common to all editions the three cells lie 7 apart: row 0 uses 0, 7 and
    // 14, row 1 uses 1, 8 and 15, and so on up to 6, 13 and 20. The later additions use 21 to 26
    // and do not follow that pattern.
    std::vector<Fila> filas{{0, " Facturas recibidas del giro", 0, 7, 14}, {1, " Factura de compras", 1, 8, 15}};
    // The negative label marks the total row for the loop below. Its place in the vector is its
    // place on screen, directly after the first two rows.
    filas.push_back({-1, nullptr, -1, -1, -1}); // the line total
    // Early has cells 0 to 20, E2015 adds 21 to 23 and E2016 adds 24 to 26 as well. Pointers of
    // rows that are not built stay null, so creditCells(edition) must never exceed 21, 24 or 27
    // respectively.
    if (edition != CreditEdition::Early)
        filas.push_back({11, "Facturas Supermercados y comercios  similares", 23, 21, 22});
    if (edition == CreditEdition::E2016)
        filas.push_back({12, "Facturas Adquisición Construcción Bienes Inmuebles", 26, 24, 25});
    for (const Fila& f : std::initializer_list<Fila>{{7, " Facturas activo fijo", 2, 9, 16},
                                                     {8, " Notas de Crédito recibidas", 3, 10, 17},
                                                     {6, " Notas de Débito recibidas", 4, 11, 18},
                                                     {9, " Form. importaciones del giro", 5, 12, 19},
                                                     {10, " Form. importaciones Activo Fijo", 6, 13, 20}})
        filas.push_back(f);
    int r = 1;
    for (const Fila& f : filas) {
        // The totals are created here but stay outside tnoMonto_, so cells() does not pass them to
        // the check or the store.
        if (f.label < 0) {
            g->addWidget(namedLabel(this, QStringLiteral("Label(2)"), vt::f29::creditTotalCaption(edition)), r, 0);
            tnoTotCant = amountField(this, QStringLiteral("tnoTotCant"), 0, kMax);
            tnoTotBase = amountField(this, QStringLiteral("tnoTotBase"), 0, kMax);
            tnoTotImp = amountField(this, QStringLiteral("tnoTotImp"), 0, kMax);
            int c = 1;
            for (TextNumero* t : {tnoTotCant, tnoTotBase, tnoTotImp}) {
                // Disabled because the totals are derived; CalculaTotalLinea fills them from code.
                t->setEnabled(false);
                g->addWidget(t, r, c++);
            }
        } else {
            g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(%1)").arg(f.label), QString::fromUtf8(f.caption)),
                         r, 0);
            int c = 1;
            for (int i : {f.count, f.base, f.vat}) {
                // Cells 8 and 15, the base and VAT of the purchase invoice row, may go negative.
                // The count of that row, cell 1, keeps the minimum of 0 like the rest.
                const double minimo = i == 8 || i == 15 ? -kMax : 0;
                tnoMonto_[size_t(i)] = amountField(this, QStringLiteral("tnoMonto(%1)").arg(i), minimo, kMax);
                g->addWidget(tnoMonto_[size_t(i)], r, c++);
            }
        }
        ++r;
    }
    g->setColumnStretch(0, 1);
    raiz->addLayout(g);
    cmdAceptar = botonCerrar(this, "cmdAceptar");
    raiz->addLayout(closingRow(this, cmdAceptar, HelpKey::Key, BookGuide::Choosing));
    // Ties the window to the layout's size hint, so each edition is as tall as its rows need and
    // the user cannot resize it.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    for (int i = 0; i < vt::f29::creditCells(edition); ++i) {
        TextNumero* t = tnoMonto(i);
        t->setNavegar(true);
        connect(t, &TextNumero::LostFocus, this, [this, i] {
            // The warning does not hold the user in the field: the totals are recomputed whether
            // or not a text was shown. The VAT rate is read when the field is left, not when the
            // dialog is built.
            const QString texto = vt::f29::creditVatWarning(cells(), i, gTasaIvaF29);
            if (!texto.isEmpty())
                aviso(texto);
            CalculaTotalLinea();
        });
        connect(t, &TextNumero::Navegar, this, [this, i] { navegar(i); });
    }
    connect(cmdAceptar, &BtnTR::Click, this, &CreditDocumentsDialog::cmdAceptar_Click);
    showCodeHeading(heading_);
    // Loading needs the cells and total fields to exist already, so it comes after the grid is
    // built.
    CargaDocumentos();
    AsignarContextoAyuda(this);
}

vt::f29::CreditCells CreditDocumentsDialog::cells() const
{
    // Starts from zeros, so the cells an edition does not have reach the check and the store as 0.
    vt::f29::CreditCells c{};
    for (int i = 0; i < vt::f29::creditCells(edition_); ++i)
        c[size_t(i)] = tnoMonto_[size_t(i)]->value();
    return c;
}

// Reads into a local copy first, so after a failed read the fields and totals keep what they
// showed. Also called after navigation, where it replaces everything typed with the stored
// figures.
void CreditDocumentsDialog::CargaDocumentos()
{
    vt::f29::CreditCells c{};
    vt::db::Error err;
    if (!vt::f29::CargaDocumentos(edition_, c, err))
        return figuresNotRead(this, err);
    for (int i = 0; i < vt::f29::creditCells(edition_); ++i)
        tnoMonto_[size_t(i)]->setValue(c[size_t(i)]);
    // The totals are recomputed explicitly here, as the other trigger for them is leaving a field.
    CalculaTotalLinea();
}

void CreditDocumentsDialog::CalculaTotalLinea()
{
    const vt::f29::CreditLineTotal t = vt::f29::CalculaTotalLinea(cells());
    tnoTotCant->setValue(t.cant);
    tnoTotBase->setValue(t.base);
    tnoTotImp->setValue(t.imp);
}

// Stores the cells under the current period and reports a failure itself, so callers need only
// stop on false. It does not run creditCheck; that belongs to cmdAceptar_Click.
bool CreditDocumentsDialog::graba()
{
    vt::db::Error err;
    if (vt::f29::GrabaDocumentos(edition_, cells(), PeriodoActual(), err))
        return true;
    showStoreFailure(err);
    return false;
}

void CreditDocumentsDialog::cmdAceptar_Click()
{
    // With bValida false in the member map the check is skipped and the figures go straight to the
    // store; without that member the check runs.
    if (bValida_) {
        const QString texto = vt::f29::creditCheck(edition_, cells());
        if (!texto.isEmpty()) {
            aviso(texto, false);
            return;
        }
    }
    // A failed store leaves the dialog open with the typed figures still in it.
    if (graba())
        accept();
}

void CreditDocumentsDialog::navegar(int i)
{
    // Stored first because both branches may reload from the store, which would otherwise throw
    // away what was typed. If storing fails, no other window is opened.
    if (!graba())
        return;
    // These three cells are the purchase invoice row, which is detailed in Dbx48; the other cells
    // lead to the purchase book.
    if (i == 1 || i == 8 || i == 15) {
        QVariantMap& p = vt::session::dialogProperties(QStringLiteral("Dbx48"));
        // The three names tell Dbx48 which fields receive its count, net amount and tax. Its
        // constructor looks them up under exactly these keys, so a key changed here must be
        // changed there too.
        p[QStringLiteral("cCampoCantidadDoc")] = QStringLiteral("ndFco_Cant");
        p[QStringLiteral("cCampoMontoNeto")] = QStringLiteral("ndFco_Base");
        p[QStringLiteral("cCampoImpuesto")] = QStringLiteral("ndFco_Impto");
        p[QStringLiteral("bValida")] = true;
        const auto& ventanas = vt::session::routines().windows;
        if (const auto it = ventanas.find(QStringLiteral("Dbx48")); it != ventanas.end() && it->second) {
            // The opener is copied before the call, so it stays alive even if its table entry is
            // replaced while the window is open.
            const auto abre = it->second;
            abre();
        }
        // Runs however Dbx48 was closed, and also when no opener was found, whereas the book
        // branch reloads only on true.
        CargaDocumentos();
    } else if (abreLibroCompras())
        CargaDocumentos();
}

// --- Dbx48 --------------------------------------------------------------------------------------

namespace {
// Rows are addressed by the numbers 1, 3, 4 and 5, with no row 2, while campos_ has four slots.
// Row 5 therefore sits in slot 3, and row 2 gives -1. A further row needs an entry here and a
// wider campos_.
constexpr int kAgentRows[4] = {1, 3, 4, 5};
int agentRowSlot(int fila)
{
    for (int s = 0; s < 4; ++s)
        if (kAgentRows[s] == fila)
            return s;
    return -1;
}
} // namespace

// The member map is read once, at construction: the check flag, then the target names in the order
// count, net amount, tax.
Dbx48::Dbx48(const QVariantMap& members, QWidget* parent)
    : QDialog(parent), bValida_(members.value(QStringLiteral("bValida"), true).toBool())
{
    targets_ = {members.value(QStringLiteral("cCampoCantidadDoc")).toString(),
                members.value(QStringLiteral("cCampoMontoNeto")).toString(),
                members.value(QStringLiteral("cCampoImpuesto")).toString()};
    setObjectName(QStringLiteral("Dbx48"));
    setWindowTitle(QStringLiteral("Detalle de Compras Agente Retenedor"));
    auto* raiz = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz);
    botonEliminarOculto(this, "BtElim");
    static const char* const kColumnas[6] = {"tnoDoc",       "tnoVtaMon", "tnoIva",
                                             "tnoImpRetTot", "tnoImpRet", "tnoImpNRet"};
    static const char* const kCabezas[6] = {
        "N° Docs. emitidos",   "Monto", "IVA", "Impuesto Retenido Total", "Impuesto Retenido Parcial",
        "Impuesto NO Retenido"};
    auto* g = new QGridLayout;
    // Runs through all labels in creation order: Label(0) is the corner, 1 to 6 the column heads
    // and 7 to 10 the row names.
    int n = 0;
    g->addWidget(namedLabel(this, QStringLiteral("Label(%1)").arg(n++), QString()), 0, 0);
    for (int c = 0; c < 6; ++c) {
        auto* l = namedLabel(this, QStringLiteral("Label(%1)").arg(n++), QString::fromUtf8(kCabezas[c]));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        g->addWidget(l, 0, c + 1);
    }
    // The order on screen differs from the row numbers: debit notes (5) stand above credit notes
    // (3). The number goes into the object name and the slot, while r counts the grid row.
    const std::pair<int, const char*> filas[4] = {
        {1, "Facturas de Compra"}, {5, "Nota Deb. Fact. Comp"}, {3, "Nota Cred. Fact. Comp"}, {4, "Totales "}};
    int r = 1;
    for (const auto& [fila, texto] : filas) {
        g->addWidget(namedLabel(this, QStringLiteral("Label(%1)").arg(n++), QString::fromUtf8(texto)), r, 0);
        for (int c = 0; c < 6; ++c) {
            // Column 0 is a document count and cannot be negative; the amount columns accept both
            // signs.
            auto* t = amountField(this, QStringLiteral("%1(%2)").arg(QLatin1String(kColumnas[c])).arg(fila),
                                  c == 0 ? 0 : -999999999999.0, c == 0 ? 99999999 : 999999999999.0);
            campos_[size_t(c)][size_t(agentRowSlot(fila))] = t;
            g->addWidget(t, r, c + 1);
            // The totals row has no navigation. This class does not add up the rows: row 4 shows
            // what was loaded, and figures() returns whatever the field holds.
            if (fila != 4) {
                t->setNavegar(true);
                connect(t, &TextNumero::Navegar, this, [this, c] { navegar(c); });
            }
        }
        ++r;
    }
    g->setColumnStretch(0, 1);
    raiz->addLayout(g);
    Aceptar = botonCerrar(this, "Aceptar");
    raiz->addLayout(closingRow(this, Aceptar, HelpKey::Key, BookGuide::Choosing));
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    connect(Aceptar, &BtnTR::Click, this, &Dbx48::Aceptar_Click);
    showCodeHeading(heading_);
    Carga();
    AsignarContextoAyuda(this);
}

// An unknown row such as 2 gives null, but the column is not checked and must lie between 0 and 5.
TextNumero* Dbx48::campo(int columna, int fila) const
{
    const int s = agentRowSlot(fila);
    return s < 0 ? nullptr : campos_[size_t(columna)][size_t(s)];
}

void Dbx48::Carga()
{
    const vt::f29::AgentPurchases a = vt::f29::loadAgentPurchases();
    for (int c = 0; c < 6; ++c) {
        // The rows are matched by number, not by screen order, and figures() must keep the same
        // pairing: 1 invoices, 3 credit notes, 4 totals, 5 debit notes.
        campo(c, 1)->setValue(a.facturas[size_t(c)]);
        campo(c, 3)->setValue(a.notasCredito[size_t(c)]);
        campo(c, 4)->setValue(a.totales[size_t(c)]);
        campo(c, 5)->setValue(a.notasDebito[size_t(c)]);
    }
}

vt::f29::AgentPurchases Dbx48::figures() const
{
    vt::f29::AgentPurchases a;
    for (int c = 0; c < 6; ++c) {
        a.facturas[size_t(c)] = campo(c, 1)->value();
        a.notasCredito[size_t(c)] = campo(c, 3)->value();
        a.totales[size_t(c)] = campo(c, 4)->value();
        a.notasDebito[size_t(c)] = campo(c, 5)->value();
    }
    return a;
}

void Dbx48::Aceptar_Click()
{
    // A refused check or a failed store returns before accept(), so the window stays open with its
    // figures.
    if (bValida_) {
        const QString texto = vt::f29::agentCheck(figures());
        if (!texto.isEmpty()) {
            aviso(texto);
            return;
        }
    }
    vt::db::Error err;
    if (!vt::f29::storeAgentPurchases(targets_, figures(), err)) {
        showStoreFailure(err);
        return;
    }
    accept();
}

void Dbx48::navegar(int columna)
{
    // Navigation is decided per column, so the same answer holds for all rows above. A column
    // whose book total reads NONE does not open the book.
    if (vt::f29::bookTotalsValue(vt::f29::kAgentColumnKeys[size_t(columna)]) == QLatin1String("NONE"))
        return;
    if (abreLibroCompras())
        Carga();
}

// --- Dbx42 --------------------------------------------------------------------------------------

Dbx42::Dbx42(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx42"));
    setWindowTitle(QStringLiteral("Detalle de Documentos Electrónicos"));
    auto* raiz = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz);
    botonEliminarOculto(this, "cmdDel");
    auto* g = new QGridLayout;
    static const char* const kCabezas[4] = {"Cantidad Docs.", "Base Imponible", "IVA", "IVA Irrecuperable"};
    g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(0)"), QString()), 0, 0);
    g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(1)"), QStringLiteral(" Documentos Electrónicos")), 1, 0);
    for (int i = 0; i < 4; ++i) {
        g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(%1)").arg(i + 2), QString::fromUtf8(kCabezas[i])), 0,
                     i + 1, Qt::AlignCenter);
        tnoMonto_[size_t(i)] = amountField(this, QStringLiteral("tnoMonto(%1)").arg(i), 0, kMax);
        g->addWidget(tnoMonto_[size_t(i)], 1, i + 1);
        tnoMonto_[size_t(i)]->setNavegar(true);
        // All four fields report their leave to sale(), which reacts to the VAT field (2) and the
        // non-recoverable VAT field (3) and ignores the other two.
        connect(tnoMonto_[size_t(i)], &TextNumero::LostFocus, this, [this, i] { sale(i); });
        connect(tnoMonto_[size_t(i)], &TextNumero::Navegar, this, [this] {
            if (abreLibroCompras())
                Carga();
        });
    }
    g->setColumnStretch(0, 1);
    raiz->addLayout(g);
    cmdAceptar = botonCerrar(this, "cmdAceptar");
    raiz->addLayout(closingRow(this, cmdAceptar, HelpKey::Key, BookGuide::Choosing));
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdAceptar, &BtnTR::Click, this, &Dbx42::cmdAceptar_Click);
    showCodeHeading(heading_);
    Carga();
    AsignarContextoAyuda(this);
}

vt::f29::ElectronicDocs Dbx42::figures() const
{
    vt::f29::ElectronicDocs d;
    for (size_t i = 0; i < 4; ++i)
        d.v[i] = tnoMonto_[i]->value();
    return d;
}

void Dbx42::Carga()
{
    vt::f29::ElectronicDocs d;
    vt::db::Error err;
    // After a failed read the fields, the remembered base and the loaded state all stay as they
    // were.
    if (!vt::f29::loadElectronicDocs(d, err))
        return figuresNotRead(this, err);
    for (size_t i = 0; i < 4; ++i)
        tnoMonto_[i]->setValue(d.v[i]);
    // The loaded base counts as already handled, so merely passing through the VAT field does not
    // overwrite the loaded non-recoverable amount.
    baseRecordada_ = d.v[1];
    // Taken after the fields have their loaded values, because cmdAceptar_Click later asks this
    // state whether there is anything to store.
    cargado_.take(this);
}

void Dbx42::sale(int i)
{
    const vt::f29::ElectronicDocs d = figures();
    // Derives the non-recoverable VAT once per change of base, on leaving the VAT field, when both
    // inputs are available. With 1000 loaded and 2000 typed, leaving VAT fills field 3 and
    // remembers 2000; leaving VAT again changes nothing, so an amount typed over the derived one
    // survives. A change of VAT alone does not trigger it.
    if (i == 2 && d.v[1] != baseRecordada_) {
        tnoMonto_[3]->setValue(vt::f29::derivedNonRecoverable(d.v[1], d.v[2], gTasaIvaF29));
        baseRecordada_ = d.v[1];
    } else if (i == 3) {
        // A warning only: the amount stays as typed and can still be stored.
        const QString texto = vt::f29::electronicDocsWarning(d, gTasaIvaF29);
        if (!texto.isEmpty())
            aviso(texto);
    }
}

void Dbx42::cmdAceptar_Click()
{
    // Closes without calling the store when the loaded fields were empty and have not been
    // touched.
    if (cargado_.untouchedEmpty(this)) {
        accept();
        return;
    }
    vt::db::Error err;
    if (!vt::f29::storeElectronicDocs(figures(), err)) {
        showStoreFailure(err);
        return;
    }
    accept();
}

// --- Dbx43 --------------------------------------------------------------------------------------

Dbx43::Dbx43(const QVariantMap& members, QWidget* parent)
    : QDialog(parent), bValida_(members.value(QStringLiteral("bValida"), true).toBool())
{
    setObjectName(QStringLiteral("Dbx43"));
    setWindowTitle(QStringLiteral("Documentos sin derecho a C.F. [manuales y electrónicos]"));
    auto* raiz = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz);
    botonEliminarOculto(this, "cmdDel");
    auto* g = new QGridLayout;
    g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(0)"), QString()), 0, 0);
    g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(1)"), QStringLiteral("Cantidad Docs.")), 0, 1,
                 Qt::AlignCenter);
    g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(2)"), QStringLiteral("Base Imponible")), 0, 2,
                 Qt::AlignCenter);
    static const char* const kFilas[3] = {" Compras Internas Afectas", " Importaciones",
                                          " Compras internas o no gravadas"};
    for (int f = 0; f < 3; ++f) {
        g->addWidget(namedLabel(this, QStringLiteral("LblDetalle(%1)").arg(f + 3), QString::fromUtf8(kFilas[f])), f + 1,
                     0);
        // Row f holds its count in cell f and its base in cell f + 3: the second row uses cells 1
        // and 4. Indexes below 3 go to the count column, the others to the base column.
        for (int i : {f, f + 3}) {
            tnoMonto_[size_t(i)] = amountField(this, QStringLiteral("tnoMonto(%1)").arg(i), 0, kMax);
            g->addWidget(tnoMonto_[size_t(i)], f + 1, i < 3 ? 1 : 2);
        }
    }
    g->addWidget(namedLabel(this, QStringLiteral("lblTotal"), QStringLiteral(" Total ")), 4, 0);
    tnoTotCant = amountField(this, QStringLiteral("tnoTotCant"), 0, kMax);
    tnoTotBase = amountField(this, QStringLiteral("tnoTotBase"), 0, kMax);
    tnoTotCant->setEnabled(false);
    tnoTotBase->setEnabled(false);
    g->addWidget(tnoTotCant, 4, 1);
    g->addWidget(tnoTotBase, 4, 2);
    g->setColumnStretch(0, 1);
    raiz->addLayout(g);
    cmdAceptar = botonCerrar(this, "cmdAceptar");
    raiz->addLayout(closingRow(this, cmdAceptar, HelpKey::Key, BookGuide::Choosing));
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < 6; ++i) {
        tnoMonto_[size_t(i)]->setNavegar(true);
        // Any of the six cells being left recomputes both totals.
        connect(tnoMonto_[size_t(i)], &TextNumero::LostFocus, this, &Dbx43::totaliza);
        connect(tnoMonto_[size_t(i)], &TextNumero::Navegar, this, [this, i] { navegar(i); });
    }
    connect(cmdAceptar, &BtnTR::Click, this, &Dbx43::cmdAceptar_Click);
    showCodeHeading(heading_);
    Carga();
    AsignarContextoAyuda(this);
}

vt::f29::NoCreditDocs Dbx43::figures() const
{
    vt::f29::NoCreditDocs d{};
    for (size_t i = 0; i < 6; ++i)
        d[i] = tnoMonto_[i]->value();
    return d;
}

void Dbx43::Carga()
{
    const vt::f29::NoCreditDocs d = vt::f29::loadNoCreditDocs();
    for (size_t i = 0; i < 6; ++i)
        tnoMonto_[i]->setValue(d[i]);
    // Setting the fields from code is followed by an explicit total, as in the first dialog.
    totaliza();
}

// Cells 0 to 2 are counts and 3 to 5 bases. The sums are for display; figures() leaves them out of
// the store.
void Dbx43::totaliza()
{
    const vt::f29::NoCreditDocs d = figures();
    tnoTotCant->setValue(d[0] + d[1] + d[2]);
    tnoTotBase->setValue(d[3] + d[4] + d[5]);
}

void Dbx43::navegar(int i)
{
    // Here the key belongs to the single cell, so the count and base of one row can differ in
    // whether they open the book.
    if (vt::f29::bookTotalsValue(vt::f29::noCreditKey(i)) == QLatin1String("NONE"))
        return;
    if (abreLibroCompras())
        Carga();
}

void Dbx43::cmdAceptar_Click()
{
    // Checks before anything is written; a refused check leaves the dialog open and the store
    // untouched.
    if (bValida_) {
        const QString texto = vt::f29::noCreditCheck(figures());
        if (!texto.isEmpty()) {
            vt::msg::MsgBox(texto, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
            return;
        }
    }
    vt::db::Error err;
    if (!vt::f29::storeNoCreditDocs(figures(), err)) {
        showStoreFailure(err);
        return;
    }
    accept();
}

// --- registration ------------------------------------------------------------------------------

void registerCreditDetailDialogs()
{
    using vt::f29::CreditEdition;
    // Must run before CreditDocumentsDialog can reach Dbx48, since navegar() looks it up in this
    // table and opens nothing when the entry is absent.
    auto& w = vt::session::routines().windows;
    for (CreditEdition e : {CreditEdition::E2016, CreditEdition::E2015, CreditEdition::Early}) {
        const QString nombre = vt::f29::creditDialog(e);
        // The edition and name are captured by value because the opener outlives this loop.
        w[nombre] = [e, nombre] {
            // Created before the dialog because the figures are loaded inside the dialog's
            // constructor. The modal loop starts only if loaded() then says the load went through.
            // The dialog is local to the opener, so each opening builds and loads a new one.
            LoadWatch carga;
            CreditDocumentsDialog d(e, vt::f29::takeMembers(nombre));
            if (carga.loaded())
                vt::msg::runModal(d);
        };
    }
    w[QStringLiteral("Dbx48")] = [] {
        LoadWatch carga;
        Dbx48 d(vt::f29::takeMembers(QStringLiteral("Dbx48")));
        if (carga.loaded())
            vt::msg::runModal(d);
    };
    w[QStringLiteral("Dbx42")] = [] {
        // Dbx42 accepts no members, so the result is not used.
        vt::f29::takeMembers(QStringLiteral("Dbx42"));
        LoadWatch carga;
        Dbx42 d;
        if (carga.loaded())
            vt::msg::runModal(d);
    };
    w[QStringLiteral("Dbx43")] = [] {
        LoadWatch carga;
        Dbx43 d(vt::f29::takeMembers(QStringLiteral("Dbx43")));
        if (carga.loaded())
            vt::msg::runModal(d);
    };
}

} // namespace vt::dialogs
