// The document counts of a totalized purchases month, line by line of the Form 29 purchases summary; one
// dialog for the three form versions (rows by period). Its rules are in books/store/ValoresMensuales.h.

#include "books/purchases/ui/LibComIngTot.h"

#include "books/store/ValoresMensuales.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/FeedState.h"
#include "session/Routines.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a grid from a constant table in which each row ties a line of the form to a key of the
// monthly values and to members of gF29Compras. The constructor picks the rows that the period
// allows and keeps rows_ and cantidades_ in step, so one position serves both. Amounts travel from
// gF29Compras to the boxes, which are found again by object name and row index. The VAT box of
// some rows opens another dialog that may change gF29Compras, after which everything is shown
// again. Aceptar stores only the counts, and only while the book is editable.
struct LibComIngTot::Row {
    // Identifies the row in the box names, in the period filter and in kProporcionales; it is not
    // the position on screen.
    int indice;
    const char* glosa;
    const char* clave;
    // Pointers to members keep the table constant while the figures are read from gF29Compras at
    // the moment of showing.
    double F29Compras::*cantidad;
    double F29Compras::*base; // null: not filled
    double F29Compras::*iva;
    double F29Compras::*retTot; // the first block: the VAT without right to credit
    double F29Compras::*retPar;
    int bloque; // 1, 2 or 3
};

namespace {

using F = F29Compras;
using Row = LibComIngTot::Row;

// The array order is the order on screen, which is why 12, 13 and 14 come before 7. Rows of one
// block must stay together, because the constructor writes a heading at each change of block.
const Row kRows[] = {
    {0, " Documentos Electrónicos", "ndNumDocElec", &F::ndDocElec, &F::ndMonElec, &F::ndc511, &F::ndc514, nullptr, 1},
    {1, " Internas afectas", "ndNumDocAfeSin", &F::ndc564, &F::ndc521, nullptr, nullptr, nullptr, 2},
    {2, " Importaciones", "ndNumDocImpSin", &F::ndc566, &F::ndc560, nullptr, nullptr, nullptr, 2},
    {3, " Internas exentas, o no grav.", "ndNumDocExeSin", &F::ndc584, &F::ndc562, nullptr, nullptr, nullptr, 2},
    {4, " Facturas recibidas del giro", "ndNumDocFacEsp", &F::ndFac_Cant, &F::ndFac_Base, &F::ndFac_Impto, nullptr,
     nullptr, 3},
    {5, " Fac. Compra ", "ndNumDocFcc", &F::ndFco_Cant, &F::ndFco_Base, &F::ndFco_Impto, &F::ImptoRetTot,
     &F::ImptoRetPar, 3},
    {6, " Nota Débito Fac. Compra ", "ndNumDocNDFcc", &F::ndNDFC_Cant, &F::ndNDFC_Base, &F::ndNDFC_Impto,
     &F::ndNDFC_RetTot, &F::ndNDFC_RetPar, 3},
    {12, " Nota Crédito Fac. Compra ", "ndNumDocNCFcc", &F::ndNCFC_Cant, &F::ndNCFC_Base, &F::ndNCFC_Impto,
     &F::ndNCFC_RetTot, &F::ndNCFC_RetPar, 3},
    {13, "Facturas Supermercado o comercios similares", "ndNumDocFcSuper", &F::ndc761, nullptr, &F::ndc762, nullptr,
     nullptr, 3},
    {14, "Facturas Adqui./Constr. Bienes Inmuebles", "ndNumDocFcINMUEBLE", &F::ndc765, nullptr, &F::ndc766, nullptr,
     nullptr, 3},
    {7, " Facturas activo fijo", "ndNumDocFacAct", &F::ndFaa_Cant, &F::ndFaa_Base, &F::ndFaa_Impto, nullptr, nullptr,
     3},
    {8, " Notas de Crédito recibidas", "ndNumDocNCrTot", &F::ndNCr_Cant, &F::ndNCr_Base, &F::ndNCr_Impto, nullptr,
     nullptr, 3},
    {9, " Notas de Débito recibidas", "ndNumDocNDeTot", &F::ndNDe_Cant, &F::ndNDe_Base, &F::ndNDe_Impto, nullptr,
     nullptr, 3},
    {10, " Form. importaciones del giro", "ndNumDocImpEsp", &F::ndFig_Cant, &F::ndFig_Base, &F::ndFig_Impto, nullptr,
     nullptr, 3},
    {11, " Form. importaciones Act.Fijo", "ndNumDocImpAct", &F::ndFia_Cant, &F::ndFia_Base, &F::ndFia_Impto, nullptr,
     nullptr, 3},
};

// The rows whose VAT credit opens the proportional non-recoverable VAT dialog: the kind's name,
// the monthly value that holds its amount and its VAT before the deduction.
struct Proporcional {
    // Must equal the indice of the matching entry in kRows, since the lookup goes by this number.
    int indice;
    const char* concepto;
    const char* campo;
    double F29Compras::*ivaInicial;
};
// Rows 6, 12, 13 and 14 have no entry, so their VAT boxes do not open the dialog.
const Proporcional kProporcionales[] = {
    {4, "Factura recibidas del giro", "IPFACREC", &F::ndFac_ImptoIni},
    {5, "Fac. Compra", "IPFACCOM", &F::ndFco_ImptoIni},
    {7, "Facturas activo fijo", "IPFACACT", &F::ndFaa_ImptoIni},
    {8, "Notas de Crédito recibidas", "IPNTACRE", &F::ndNCr_ImptoIni},
    {9, "Notas de Débito recibidas", "IPNTADEB", &F::ndNDe_ImptoIni},
    {10, "Form. importaciones del giro", "IPIMPGIR", &F::ndFig_ImptoIni},
    {11, "Form. importaciones Act.Fijo", "IPIMPACT", &F::ndFia_ImptoIni},
};

// The null result is also the test for whether a row has the proportional dialog: the constructor
// uses it to decide if the VAT box gets navigation.
const Proporcional* proporcional(int indice)
{
    for (const Proporcional& p : kProporcionales)
        if (p.indice == indice)
            return &p;
    return nullptr;
}

TextNumero* box(QWidget* padre, const QString& nombre, int indice, bool enabled)
{
    auto* n = new TextNumero(padre);
    // Gives names such as tnoNumDoc(6). MostrarTotales builds the same text to find the box, so a
    // change of format must be made in both places.
    n->setObjectName(nombre + QLatin1Char('(') + QString::number(indice) + QLatin1Char(')'));
    n->setDecimales(0);
    n->setMinimo(0);
    n->setMaximo(999999999999999.0);
    n->setMinimumWidth(110);
    n->setEnabled(enabled);
    return n;
}

} // namespace

// Periods are compared as text, which follows the calendar as long as they are written as year and
// two-digit month. The latest limit is tested first: "201512" fails "201601", passes "201507" and
// gives LibComIngTot201507.
QString LibComIngTot::versionName(const QString& periodo)
{
    if (periodo >= QLatin1String("201601"))
        return QStringLiteral("LibComIngTot201601");
    if (periodo >= QLatin1String("201507"))
        return QStringLiteral("LibComIngTot201507");
    return QStringLiteral("LibComIngTot");
}

LibComIngTot::LibComIngTot(const QString& periodo, int nMode, QWidget* parent) : QDialog(parent), nMode_(nMode)
{
    setObjectName(versionName(periodo));
    setWindowTitle(QStringLiteral("Registro Ingreso Totalizado Compras y/o Servicios Utilizados"));
    // The highest row index the period shows, with the same limits as versionName: "201506" stops
    // at 12, "201512" adds row 13 and "201601" adds row 14.
    const int ultimo = periodo >= QLatin1String("201601") ? 14 : periodo >= QLatin1String("201507") ? 13 : 12;
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    int fila = 0;
    int bloque = 0;
    // Read once while building, so the boxes do not follow later changes of the session;
    // GrabarCantidades asks again.
    const bool puede = editable();
    for (const Row& r : kRows) {
        if (r.indice > ultimo)
            continue;
        // bloque starts at 0, which no row uses, so the first row shown also gets its heading.
        // Block 2 keeps just the two common columns.
        if (r.bloque != bloque) {
            bloque = r.bloque;
            QStringList cab = {QStringLiteral("Cantidad Docs."), QStringLiteral("Base Imponible")};
            if (bloque == 1)
                cab << QString::fromUtf8("Con Derecho a Créd.") << QString::fromUtf8("Sin Derecho a Créd.");
            if (bloque == 3)
                cab << QStringLiteral("IVA C.F.") << QStringLiteral("IVA Ret.Total")
                    << QStringLiteral("IVA Ret.Parcial");
            // Column 0 belongs to the row captions, hence the shift by one.
            for (int c = 0; c < cab.size(); ++c)
                g->addWidget(new QLabel(cab[c], this), fila, c + 1, Qt::AlignRight);
            ++fila;
        }
        // The address stays good because kRows lives as long as the program; the navigation
        // handler below relies on the same thing.
        rows_.push_back(&r);
        g->addWidget(new QLabel(QString::fromUtf8(r.glosa), this), fila, 0);
        // The debit notes on purchase invoices keep their count open in every state.
        auto* cant = box(this, QStringLiteral("tnoNumDoc"), r.indice, puede || r.indice == 6);
        // The box is captured by value, since the local pointer is gone by the time the signal
        // arrives. A code that is not in the list is ignored: no sound, no message and no reset.
        connect(cant, &TextNumero::Error, this, [cant](int32_t codigo) {
            static const std::pair<int32_t, const char*> kTextos[] = {
                {-2147141502, "El ingreso debe ser numérico."},
                {-2147141501, "El ingreso debe ser número entero."},
                {-2147141500, "El ingreso supera el máximo permitido."},
                {-2147141499, "El Monto debe ser Positivo."}};
            for (const auto& [c, texto] : kTextos)
                if (c == codigo) {
                    vt::msg::beep();
                    vt::msg::MsgBox(QString::fromUtf8(texto), vt::msg::Buttons::Ok, vt::msg::Icon::Information);
                    cant->setValue(0);
                }
        });
        cantidades_.push_back(cant);
        g->addWidget(cant, fila, 1);
        g->addWidget(box(this, QStringLiteral("tnoMonBase"), r.indice, false), fila, 2);
        if (bloque == 1) {
            g->addWidget(box(this, QStringLiteral("tnoMonCon"), r.indice, false), fila, 3);
            g->addWidget(box(this, QStringLiteral("tnoMonSin"), r.indice, false), fila, 4);
        } else if (bloque == 3) {
            // Enabled in every state, unlike the other amounts, so navigation does not depend on
            // the book being editable. Nothing in this class reads an amount typed here.
            auto* iva = box(this, QStringLiteral("tnoMonIVA"), r.indice, true);
            if (proporcional(r.indice)) {
                iva->setNavegar(true);
                connect(iva, &TextNumero::Navegar, this, [this, &r] { TnoMonIva_Navegar(r); });
            }
            g->addWidget(iva, fila, 3);
            // Rows 13 and 14 have no withholding members but still get both boxes, which
            // MostrarTotales then leaves unset. Rows such as 4 or 7 get neither.
            if (r.retTot || r.indice >= 13) {
                g->addWidget(box(this, QStringLiteral("tnoRetTot"), r.indice, false), fila, 4);
                g->addWidget(box(this, QStringLiteral("tnoRetPar"), r.indice, false), fila, 5);
            }
        }
        ++fila;
    }
    auto* cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    raiz->addWidget(cmdAceptar, 0, Qt::AlignRight);
    // The dialog closes as accepted even when the book is locked; GrabarCantidades then stores
    // nothing.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        GrabarCantidades();
        accept();
    });
    // Last, because the amounts are put into boxes that must already exist.
    MostrarTotales();
}

// All three conditions must hold: mode 1, totalized entry (nTipoIngreso 1) and nLibroOtroOrigen at
// 0.
bool LibComIngTot::editable() const
{
    return nMode_ == 1 && gSesionLibros.nTipoIngreso == 1 && gSesionLibros.nLibroOtroOrigen == 0;
}

// Follows rows_, so the keys come in screen order and those of rows the period leaves out are
// missing.
QStringList LibComIngTot::keys() const
{
    QStringList k;
    for (const Row* r : rows_)
        k << QLatin1String(r->clave);
    return k;
}

void LibComIngTot::MostrarTotales()
{
    const F29Compras& f = gF29Compras;
    auto put = [this](const QString& nombre, int indice, double F29Compras::*campo, const F29Compras& f) {
        // A null member means that the row has no such figure. A box that is not found is passed
        // over as well, so callers need not know which columns a row has.
        if (!campo)
            return;
        if (auto* n = findChild<TextNumero*>(nombre + QLatin1Char('(') + QString::number(indice) + QLatin1Char(')')))
            n->setValue(f.*campo);
    };
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = *rows_[i];
        cantidades_[i]->setValue(f.*(r.cantidad));
        put(QStringLiteral("tnoMonBase"), r.indice, r.base, f);
        // Block 1 uses the same two members for other columns: iva is the VAT with right to credit
        // and retTot the VAT without it. Block 2 goes through the other branch, where its three
        // null members write nothing.
        if (r.bloque == 1) {
            put(QStringLiteral("tnoMonCon"), r.indice, r.iva, f);
            put(QStringLiteral("tnoMonSin"), r.indice, r.retTot, f);
        } else {
            put(QStringLiteral("tnoMonIVA"), r.indice, r.iva, f);
            put(QStringLiteral("tnoRetTot"), r.indice, r.retTot, f);
            put(QStringLiteral("tnoRetPar"), r.indice, r.retPar, f);
        }
    }
}

// Works through shared properties: they are filled before the window runs and dValueFin is read
// when it returns, so the window must have finished by then. If it leaves dValueFin alone, the VAT
// comes back unchanged.
void LibComIngTot::TnoMonIva_Navegar(const Row& r)
{
    const Proporcional* p = proporcional(r.indice);
    const auto& ventanas = vt::session::routines().windows;
    const auto it = ventanas.find(QStringLiteral("frmIvaProIrre"));
    // A row without an entry or a window that is not registered skips the exchange, and the
    // figures are simply shown again.
    if (p && it != ventanas.end() && it->second) {
        QVariantMap& props = vt::session::dialogProperties(QStringLiteral("frmIvaProIrre"));
        props[QStringLiteral("cConcepto")] = QString::fromUtf8(p->concepto);
        props[QStringLiteral("dValueFin")] = gF29Compras.*(r.iva);
        props[QStringLiteral("dValueIni")] = gF29Compras.*(p->ivaInicial);
        props[QStringLiteral("cCampoBueno")] = QString::fromLatin1(p->campo);
        it->second();
        // The result goes to gF29Compras and not to the box, because MostrarTotales refills the
        // boxes from there.
        gF29Compras.*(r.iva) = props.value(QStringLiteral("dValueFin")).toDouble();
    }
    MostrarTotales();
}

// Checks the state itself and does not rely on locked boxes, since the count of row 6 is open even
// when the others are not.
void LibComIngTot::GrabarCantidades()
{
    if (!editable())
        return;
    // Goes over the rows shown, zeros included; for a period before "201507" the keys of rows 13
    // and 14 are therefore not written.
    for (size_t i = 0; i < rows_.size(); ++i)
        GrabaValorMensual(3, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, QLatin1String(rows_[i]->clave),
                          cantidades_[i]->value());
}
