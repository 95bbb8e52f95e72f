// The older layout's sales dialogs split by activity class that no page opens: exports (Dbx20), internal
// exempt sales (Dbx21), sales with invoices (Dbx22) and with receipts (Dbx23), and sales below the minimum
// amount (Dbx24).

#include "form29/dialogs/ActivityDialogs.h"
#include "form29/dialogs/DialogParts.h"

#include "admin/SessionStart.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/feed/FeedSteps.h"
#include "form29/recalc/ActivityFigures.h"
#include "form29/recalc/SalesDetails.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/Parameters.h"
#include "session/Routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

using vt::f29::FigurePlace;
using vt::f29::FigureStore;
using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::dialogs {

namespace {

// Twelve nines for one entry and fifteen for the sums; kTotal, negated, is also the lower limit of
// some entries.
constexpr double kCelda = 999999999999.0;
constexpr double kTotal = 999999999999999.0;
// Indexed by the class number k, 0 to 3, as the grid rows are. The code fills the %1 of a TOLMAR
// column name: "Tidu02%1_F" for k = 2 gives "Tidu02T_F".
constexpr const char* kClassCodes[4] = {"CP", "SP", "T", "M"};

} // namespace

// A column of the class grid: the control array and its element of the first class, the limits,
// its totals field and where its figures are kept (a class prefix, or a TOLMAR column with %1 for
// the class code). Columns of a later tab group are tabbed through after the earlier group.
struct ActivityColumn {
    // The kind decides more than the look: the lower totals start from the Vat column, leaving a
    // field pairs Amount with Vat, and the accept check sorts the cells by it.
    enum Kind { Docs, Amount, Vat };
    Kind kind;
    QString heading, array;
    // Class k is element base + k. With array tnoVta and base 4, the four classes are tnoVta(4) to
    // tnoVta(7).
    int base;
    double minimo, maximo;
    QString total;
    double totalMinimo, totalMaximo;
    FigureStore store;
    QString stored;
    int group = 0;
};

// A row of the lower block: an entry (its element of tnoVta, kept in a TOLMAR column) or a total
// (its name and the elements it adds to the VAT total).
struct LowerRow {
    QString label;
    // -1 marks a total: it is worked out in Totaliza and neither loaded nor written. From 0 up it
    // is an entry, and column must then name where it is kept.
    int element = -1;
    double minimo = -kTotal, maximo = kCelda;
    QString column;
    // The entry opens the sales book through its Navegar signal.
    bool navegar = false;
    QString total;
    // Elements of tnoVta, not positions in the list of lower rows.
    std::vector<int> adds;
};

// The class figure that adds two columns of a class (the internal exempt sales' amount).
struct ClassSum {
    QString prefix;
    // Positions in the design's columns; the two cells of the same class are added when writing.
    int first, second;
};

// What makes one activity dialog: its name and caption, columns, lower rows and rules.
struct ActivityDesign {
    // Dbx20 and Dbx21 fill this struct by position, so a member added or moved here shifts their
    // values.
    QString name, caption, totalsLabel;
    std::vector<QString> groupHeadings; // over the columns of each tab group, when given
    std::vector<ActivityColumn> columns;
    std::vector<LowerRow> lower;
    std::vector<ClassSum> sums;
    // The first list decides whether there is anything to delete, the second what is set to 0.
    // They can differ: Dbx20 tests its amounts only but clears the documents too.
    std::vector<QString> deleteTests, deleteClears; // element names
    QString question;
    Icon questionIcon;
    // The sales book tab that navegar asks for; -1 leaves the book's own starting tab.
    int bookTab = -1;
    // vatRules ties each VAT cell to its amount on leaving a field, documentsCheck can refuse the
    // accept, and exportsNotice lets the reminder window open after it.
    bool vatRules = false, documentsCheck = false, exportsNotice = false;
};

namespace {

QString element(const QString& array, int i)
{
    // Gives names such as "tnoVta(4)", which are the keys of the dialog's fields; the lists in the
    // designs must be spelled the same way.
    return array + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

std::vector<QString> elements(const QString& array, int first, int last)
{
    // Both ends are included: 0 to 3 gives the four classes.
    std::vector<QString> v;
    for (int i = first; i <= last; ++i)
        v.push_back(element(array, i));
    return v;
}

std::vector<QString> operator+(std::vector<QString> a, const std::vector<QString>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const ActivityDesign& dbx20()
{
    // Documents are kept in one TOLMAR column per class, amounts under a prefix with the class
    // number. The documents' total takes tnoDoc(4), the element after the four classes, so the
    // entry lists must stop at 3.
    static const ActivityDesign s{
        QStringLiteral("Dbx20"),
        QStringLiteral("Detalle de Exportaciones"),
        QStringLiteral("Total Exportaciones :"),
        {},
        {{ActivityColumn::Docs, QStringLiteral("Nro.Docs."), QStringLiteral("tnoDoc"), 0, 0, 99999999,
          QStringLiteral("tnoDoc(4)"), 0, 999999999, FigureStore::Tolmar, QStringLiteral("Tidu02%1_F")},
         {ActivityColumn::Amount, QStringLiteral("Monto"), QStringLiteral("tnoVta"), 0, -kCelda, kCelda,
          QStringLiteral("tnoTotal"), -kTotal, kTotal, FigureStore::Class, QStringLiteral("Tidu02")}},
        {},
        {},
        elements(QStringLiteral("tnoVta"), 0, 3),
        elements(QStringLiteral("tnoVta"), 0, 3) + elements(QStringLiteral("tnoDoc"), 0, 3),
        QStringLiteral("¿Está seguro que desea eliminar el Detalle de Exportaciones?"),
        Icon::Exclamation,
        41,
        false,
        false,
        true};
    return s;
}

const ActivityDesign& dbx21()
{
    // Builds one column of Dbx21, where each array keeps its classes in elements 0 to 3 and its
    // total in 4. Document counts start at 0, while amounts may be negative.
    auto col = [](ActivityColumn::Kind kind, const char* array, const char* suffix, int group) {
        const bool docs = kind == ActivityColumn::Docs;
        return ActivityColumn{kind,
                              docs ? QStringLiteral("N° Docs. emitidos") : QStringLiteral("Monto"),
                              QLatin1String(array),
                              0,
                              docs ? 0 : -kCelda,
                              docs ? 99999999 : kCelda,
                              element(QLatin1String(array), 4),
                              docs ? 0 : -kTotal,
                              docs ? 999999999 : kTotal,
                              FigureStore::Tolmar,
                              QStringLiteral("Tidu04%1_") + QLatin1String(suffix),
                              group};
    };
    // Invoices are tab group 0 and receipts group 1. The class sum names columns 1 and 3, the two
    // amounts: a class with 100 by invoice and 50 by receipt is written as 150 under Tidu04,
    // beside the four separate figures.
    static const ActivityDesign s{
        QStringLiteral("Dbx21"),
        QStringLiteral("Detalle de Ventas Internas Extas. y/o No Gravadas"),
        QStringLiteral("Totales Ventas Exentas :  "),
        {QStringLiteral("Ventas c/Facturas"), QStringLiteral("Ventas c/Boletas")},
        {col(ActivityColumn::Docs, "tnoDocF", "NumF", 0), col(ActivityColumn::Amount, "tnoVtaMonF", "MonF", 0),
         col(ActivityColumn::Docs, "tnoDocB", "NumB", 1), col(ActivityColumn::Amount, "tnoVtaMonB", "MonB", 1)},
        {},
        {{QStringLiteral("Tidu04"), 1, 3}},
        elements(QStringLiteral("tnoVtaMonF"), 0, 3) + elements(QStringLiteral("tnoVtaMonB"), 0, 3),
        elements(QStringLiteral("tnoDocB"), 0, 3) + elements(QStringLiteral("tnoDocF"), 0, 3)
            + elements(QStringLiteral("tnoVtaMonF"), 0, 3) + elements(QStringLiteral("tnoVtaMonB"), 0, 3),
        QStringLiteral("¿Está seguro que desea eliminar el Detalle de Ventas Internas?"),
        Icon::Exclamation,
        40};
    return s;
}

// Dbx22 and Dbx23: documents, amount and VAT per class, then the line adjustments.
ActivityDesign salesDesign(bool facturas)
{
    // A single array serves the whole dialog: amounts in 0 to 3, documents in 4 to 7, VAT in 8 to
    // 11, and the adjustments from 12 on.
    const QString tnoVta = QStringLiteral("tnoVta");
    const double minimo = facturas ? -kTotal : -kCelda;
    ActivityDesign s;
    s.name = facturas ? QStringLiteral("Dbx22") : QStringLiteral("Dbx23");
    s.caption =
        facturas ? QStringLiteral("Detalle de Ventas con Facturas") : QStringLiteral("Detalle de Ventas con Boletas");
    s.totalsLabel =
        facturas ? QStringLiteral("Totales Ventas con Facturas :") : QStringLiteral("Totales Ventas con Boletas :");
    const QString monto = facturas ? QStringLiteral("FacMon") : QStringLiteral("BolMon");
    const QString docs = facturas ? QStringLiteral("Tidu12") : QStringLiteral("Tidu14");
    const QString iva = facturas ? QStringLiteral("Tidu13") : QStringLiteral("Tidu15");
    // The order here is that of the screen and of the tabbing; the bases 4, 0 and 8 keep each
    // column tied to its elements whatever its position.
    s.columns = {{ActivityColumn::Docs, QStringLiteral("No. Doctos. emitidos"), tnoVta, 4, 0, 999999999,
                  QStringLiteral("tnoTotalDoc"), 0, 9999999999.0, FigureStore::Class, docs},
                 {ActivityColumn::Amount, QStringLiteral("Monto"), tnoVta, 0, minimo, kCelda,
                  QStringLiteral("tnoTotal"), -kTotal, 9999999999999.0, FigureStore::Class, monto},
                 {ActivityColumn::Vat, QStringLiteral("Impuesto"), tnoVta, 8, minimo, kCelda,
                  QStringLiteral("tnoTotalImp"), -kTotal, 9999999999999.0, FigureStore::Class, iva}};
    if (facturas) {
        // Both totals also take in the VAT total, which is not listed in adds. With VAT 190 and
        // adjustments 10, -5 and 0, [A] is 195; with 20 in element 12 the last row gives 215.
        s.lower = {
            {QStringLiteral("Débito Fiscal Línea 8 :"), 13, minimo, kCelda, QStringLiteral("L7AJUSTEL8")},
            {QStringLiteral("Débito Fiscal Línea 9 :"), 14, minimo, kCelda, QStringLiteral("L7AJUSTEL9")},
            {QStringLiteral("Traspasa a Línea 12 Cód 109 :"), 15, minimo, kCelda, QStringLiteral("L7AJUSTEL12")},
            {QStringLiteral("Total :  [A]"),
             -1,
             -kTotal,
             9999999999999.0,
             {},
             false,
             QStringLiteral("tnoTotParcial"),
             {13, 14, 15}},
            {QStringLiteral("Crédito Fiscal Negativo [Compras] :  [B]"), 12, 0, kCelda, QStringLiteral("L7C108COM")},
            {QStringLiteral("Total Línea 7 Cód 108       [A]+[B]"),
             -1,
             -kTotal,
             9999999999999.0,
             {},
             false,
             QStringLiteral("tnoLinea"),
             {13, 14, 15, 12}}};
    } else {
        s.lower = {
            {QStringLiteral("Traspasa Débito Fiscal Línea 7 :"), 12, minimo, kCelda, QStringLiteral("L8AJUSTEL7"),
             true},
            {QStringLiteral("Débito Fiscal Línea 9 :"), 13, minimo, kCelda, QStringLiteral("L8AJUSTEL9"), true},
            {QStringLiteral("Traspasa a Línea 12 Cód 109 :"), 14, minimo, kCelda, QStringLiteral("L8AJUSTEL12"), true},
            {QStringLiteral("Total Línea 8 Cód 111 :"),
             -1,
             -kTotal,
             9999999999999.0,
             {},
             false,
             QStringLiteral("tnoLinea"),
             {12, 13, 14}}};
    }
    // With invoices the lists reach the adjustments and the credit, 12 to 15. With receipts they
    // end at 11, so deleting leaves the adjustments as they are.
    s.deleteTests = s.deleteClears = elements(tnoVta, 0, facturas ? 15 : 11);
    s.question = facturas ? QStringLiteral("¿Está seguro que desea eliminar el Detalle de Ventas con Facturas?")
                          : QStringLiteral("¿Está seguro que desea eliminar el Detalle de Ventas con Boletas?");
    s.questionIcon = Icon::Question;
    s.bookTab = facturas ? 40 : 42;
    s.vatRules = s.documentsCheck = true;
    return s;
}

const ActivityDesign& dbx22()
{
    // Built on the first call and kept until the program ends, so pointers and references to the
    // design stay valid.
    static const ActivityDesign s = salesDesign(true);
    return s;
}

const ActivityDesign& dbx23()
{
    static const ActivityDesign s = salesDesign(false);
    return s;
}

const ActivityDesign& dbx24()
{
    auto init = [] {
        const QString tnoVta = QStringLiteral("tnoVta");
        ActivityDesign s;
        s.name = QStringLiteral("Dbx24");
        s.caption = QStringLiteral("Detalle de Ventas Inferiores al Monto Mínimo");
        s.totalsLabel = QStringLiteral("Totales Vtas. Inf. al Monto Mín. :");
        // There is no documents column, so the VAT moves down to elements 4 to 7 and
        // documentsCheck stays off. Neither column accepts a negative figure.
        s.columns = {{ActivityColumn::Amount, QStringLiteral("Monto"), tnoVta, 0, 0, kCelda, QStringLiteral("tnoTotal"),
                      0, 9999999999999.0, FigureStore::Class, QStringLiteral("Tidu16")},
                     {ActivityColumn::Vat, QStringLiteral("Impuesto"), tnoVta, 4, 0, kCelda,
                      QStringLiteral("tnoTotalImp"), 0, 9999999999999.0, FigureStore::Class, QStringLiteral("Tidu17")}};
        s.lower = {
            {QStringLiteral("Traspasa Débito Fiscal Línea 7 :"), 8, -kTotal, kCelda, QStringLiteral("L9AJUSTEL7")},
            {QStringLiteral("Débito Fiscal Línea 8 :"), 9, -kTotal, kCelda, QStringLiteral("L9AJUSTEL8")},
            {QStringLiteral("Traspasa a Línea 12 Cód 109 :"), 10, -kTotal, kCelda, QStringLiteral("L9AJUSTEL12")},
            {QStringLiteral("Total Línea 9 Cód 112 :"),
             -1,
             -kTotal,
             9999999999999.0,
             {},
             false,
             QStringLiteral("tnoLinea"),
             {8, 9, 10}}};
        // Amounts and VAT only; the adjustments in 8 to 10 survive a deletion.
        s.deleteTests = s.deleteClears = elements(tnoVta, 0, 7);
        s.question = QStringLiteral("¿Está seguro que desea eliminar el Detalle de Ventas Inferiores al Monto Mínimo?");
        s.questionIcon = Icon::Question;
        s.vatRules = true;
        return s;
    };
    static const ActivityDesign s = init();
    return s;
}

BtnTR* boton(QWidget* padre, const char* nombre, const char* texto)
{
    BtnTR* b = pictureButton(padre, QLatin1String(nombre), QString::fromUtf8(texto));
    b->setTipoBtn(1);
    return b;
}

const ActivityColumn* columnOf(const ActivityDesign& s, ActivityColumn::Kind kind)
{
    // Gives the first column of the kind: for Dbx21, which has two amount columns, that of the
    // invoices. nullptr when the design has none, as with VAT in Dbx20, so callers must test it.
    for (const ActivityColumn& c : s.columns)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

void showWriteFailure(const vt::db::Error& err)
{
    // Serves failed reads as well as failed writes.
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                    Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
}

void abreVentana(const char* nombre)
{
    const auto& ventanas = vt::session::routines().windows;
    // A name that is not registered, or has no function, opens nothing and gives no message.
    if (const auto it = ventanas.find(QLatin1String(nombre)); it != ventanas.end() && it->second) {
        // Copied out of the table first, so that the function being run stays alive even if its
        // entry is replaced while the window is open.
        const auto abre = it->second;
        abre();
    }
}

} // namespace

// Builds the whole window from the design: class grid, totals, lower rows and buttons. It leaves
// the fields without figures, so load must follow before the dialog is shown.
ActivityDialog::ActivityDialog(const ActivityDesign& diseno, QWidget* parent) : QDialog(parent), diseno_(diseno)
{
    setObjectName(diseno.name);
    setWindowTitle(diseno.caption);
    auto* raiz = new QVBoxLayout(this);
    BtElim = boton(this, "BtElim", "Eliminar");
    Resumen = boton(this, "Resumen", "Resumen...");
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(BtElim);
    arriba->addStretch();
    arriba->addWidget(Resumen);
    raiz->addLayout(arriba);
    heading_ = addCodeHeading(this, raiz);

    auto* g = new QGridLayout;
    int etiquetas = 0;
    // Labels are numbered in the order they are made, so a label inserted between others renames
    // those after it.
    auto texto = [&](const QString& t) { return namedLabel(this, QStringLiteral("Label(%1)").arg(etiquetas++), t); };
    // Every field goes into fields_ under its element name, which is how the other methods reach
    // it. Totals are disabled here, and that state later tells them apart from the entries.
    auto campo = [&](const QString& nombre, double minimo, double maximo, bool total) {
        TextNumero* t = amountField(this, nombre, minimo, maximo);
        if (total)
            t->setEnabled(false);
        fields_.insert(nombre, t);
        return t;
    };
    int r = 0;
    if (!diseno.groupHeadings.empty()) {
        // A heading is placed where the group changes and spans two columns, so each headed group
        // must have two adjacent columns. In Dbx21 they start at grid columns 1 and 3.
        for (size_t c = 0; c < diseno.columns.size(); ++c)
            if (c == 0 || diseno.columns[c - 1].group != diseno.columns[c].group)
                g->addWidget(texto(diseno.groupHeadings[size_t(diseno.columns[c].group)]), r, int(c) + 1, 1, 2,
                             Qt::AlignCenter);
        ++r;
    }
    g->addWidget(texto(diseno.groupHeadings.empty() ? QStringLiteral("Tipo de Actividad")
                                                    : QStringLiteral("DetalleTipo de Actividad")),
                 r, 0);
    for (size_t c = 0; c < diseno.columns.size(); ++c)
        g->addWidget(texto(diseno.columns[c].heading), r, int(c) + 1, Qt::AlignCenter);
    // The classes take rows r0 to r0 + 3, the totals r0 + 4.
    const int r0 = r + 1;
    for (int k = 0; k < 4; ++k)
        g->addWidget(texto(vt::f29::activityCaption(k)), r0 + k, 0);
    g->addWidget(texto(diseno.totalsLabel), r0 + 4, 0);
    // The fields are made in their tab order: a group's columns row by row, then the next group.
    int grupos = 0;
    // Groups count from 0; the highest number found gives how many passes the next loop makes.
    for (const ActivityColumn& c : diseno.columns)
        grupos = std::max(grupos, c.group + 1);
    // Qt tabs through widgets in the order they are created. In Dbx21 this gives tnoDocF(0),
    // tnoVtaMonF(0), tnoDocF(1) and so on to tnoVtaMonF(3), and only then tnoDocB(0), although
    // both groups share the grid rows.
    for (int grupo = 0; grupo < grupos; ++grupo)
        for (int k = 0; k < 4; ++k)
            for (size_t c = 0; c < diseno.columns.size(); ++c) {
                const ActivityColumn& col = diseno.columns[c];
                if (col.group == grupo)
                    g->addWidget(campo(element(col.array, col.base + k), col.minimo, col.maximo, false), r0 + k,
                                 int(c) + 1);
            }
    for (size_t c = 0; c < diseno.columns.size(); ++c) {
        const ActivityColumn& col = diseno.columns[c];
        g->addWidget(campo(col.total, col.totalMinimo, col.totalMaximo, true), r0 + 4, int(c) + 1);
    }
    const int ultima = int(diseno.columns.size());
    // A plus beside each class and an equals sign beside the totals.
    for (int k = 0; k < 5; ++k)
        g->addWidget(texto(k < 4 ? QStringLiteral("+") : QStringLiteral("=")), r0 + k, ultima + 1);
    r = r0 + 5;
    int rotulos = 0;
    for (const LowerRow& f : diseno.lower) {
        QLabel* l = namedLabel(this, QStringLiteral("lblfrm(%1)").arg(rotulos++), f.label);
        g->addWidget(l, r, 0, 1, ultima, Qt::AlignRight);
        // Both kinds of row give one field: an entry is named by its tnoVta element, a total by
        // its own name and disabled.
        TextNumero* t = f.element >= 0 ? campo(element(QStringLiteral("tnoVta"), f.element), f.minimo, f.maximo, false)
                                       : campo(f.total, f.minimo, f.maximo, true);
        // Under the last class column, as the label spans the columns before it.
        g->addWidget(t, r, ultima);
        if (f.navegar) {
            t->setNavegar(true);
            connect(t, &TextNumero::Navegar, this, &ActivityDialog::navegar);
        }
        ++r;
    }
    g->setColumnStretch(0, 1);
    raiz->addLayout(g);

    Aceptar = boton(this, "Aceptar", "Cerrar");
    QHBoxLayout* cierre = closingRow(this, Aceptar, false);
    addOlderHelpButtons(this, cierre, gContextoAyudaF29, 112);
    raiz->addLayout(cierre);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // Totals are disabled and so get no handler. This must come after all the fields are made, and
    // before anything disables an entry.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        if (it.value()->isEnabled()) {
            // Copied for the handler, which runs long after the loop's iterator is gone.
            const QString nombre = it.key();
            connect(it.value(), &TextNumero::LostFocus, this, [this, nombre] { leave(nombre); });
        }
    connect(Aceptar, &BtnTR::Click, this, &ActivityDialog::Aceptar_Click);
    connect(Resumen, &BtnTR::Click, this, &ActivityDialog::Resumen_Click);
    connect(BtElim, &BtnTR::Click, this, &ActivityDialog::BtElim_Click);
    // Deleting belongs to the state in which VAT is worked out and documents are checked here; in
    // any other state the button is hidden and navegar opens the book instead.
    BtElim->setVisible(gBloqueoDetalleF29 == -1);
}

// Fills the fields from the stores, to be called once before showing the dialog. False means the
// read failed, the user has been told and the window must not be shown.
bool ActivityDialog::load()
{
    showCodeHeading(heading_);
    // Two lists in step: place i in the stores belongs to field name i.
    std::vector<FigurePlace> lugares;
    std::vector<QString> nombres;
    for (const ActivityColumn& c : diseno_.columns)
        for (int k = 0; k < 4; ++k) {
            // A class store takes the prefix as it stands and tells the classes apart by k; a
            // TOLMAR name carries the class in itself, so "Tidu02%1_F" becomes "Tidu02CP_F" for k
            // = 0.
            const QString nombre =
                c.store == FigureStore::Class ? c.stored : c.stored.arg(QLatin1String(kClassCodes[k]));
            lugares.push_back({c.store, nombre, k});
            nombres.push_back(element(c.array, c.base + k));
        }
    for (const LowerRow& f : diseno_.lower)
        if (f.element >= 0) {
            // -1 because an adjustment belongs to no class.
            lugares.push_back({FigureStore::Tolmar, f.column, -1});
            nombres.push_back(element(QStringLiteral("tnoVta"), f.element));
        }
    std::vector<double> valores;
    vt::db::Error err;
    if (!vt::f29::readActivityFigures(lugares, valores, err)) {
        showWriteFailure(err);
        return false;
    }
    // The values are taken in the order the places were asked for, so nothing may be inserted into
    // one list alone.
    for (size_t i = 0; i < nombres.size(); ++i)
        fields_.value(nombres[i])->setValue(valores[i]);
    // Remembers the amounts as loaded, so that passing through an unchanged amount does not
    // replace its stored VAT.
    if (const ActivityColumn* montos = columnOf(diseno_, ActivityColumn::Amount))
        for (int k = 0; k < 4; ++k)
            anterior_[size_t(k)] = value(element(montos->array, montos->base + k));
    // Totals are not read from the stores; they are summed from the entries just set.
    Totaliza();
    return true;
}

double ActivityDialog::value(const QString& name) const
{
    // A name without a field counts as 0 instead of failing, so a misspelled element goes
    // unnoticed.
    const TextNumero* t = fields_.value(name);
    return t ? t->value() : 0;
}

void ActivityDialog::Totaliza()
{
    // Stays 0 in designs without a VAT column. The columns are summed first because the lower
    // totals need it.
    double iva = 0;
    for (const ActivityColumn& c : diseno_.columns) {
        double suma = 0;
        for (int k = 0; k < 4; ++k)
            suma += value(element(c.array, c.base + k));
        fields_.value(c.total)->setValue(suma);
        if (c.kind == ActivityColumn::Vat)
            iva = suma;
    }
    for (const LowerRow& f : diseno_.lower) {
        if (f.element >= 0)
            continue;
        // Each total is built from the entries themselves, never from another total, so the order
        // of the lower rows does not affect the result.
        double suma = iva;
        for (int e : f.adds)
            suma += value(element(QStringLiteral("tnoVta"), e));
        fields_.value(f.total)->setValue(suma);
    }
}

void ActivityDialog::leave(const QString& name)
{
    // Runs whenever an entry loses the focus, with the element name of that entry.
    const ActivityColumn* montos = columnOf(diseno_, ActivityColumn::Amount);
    const ActivityColumn* impuestos = columnOf(diseno_, ActivityColumn::Vat);
    if (diseno_.vatRules && montos && impuestos)
        for (int k = 0; k < 4; ++k) {
            const QString monto = element(montos->array, montos->base + k);
            const QString impuesto = element(impuestos->array, impuestos->base + k);
            // Only warns: a VAT figure that differs from the one worked out from the amount stays
            // as typed.
            if (name == impuesto && vt::f29::vatOf(value(monto), gTasaIvaF29) != value(impuesto)) {
                vt::msg::beep();
                vt::msg::MsgBox(vt::f29::classVatWarning(k, gTasaIvaF29), Buttons::Ok, Icon::Exclamation,
                                vt::msg::programTitle());
            }
            // Works out the VAT only for an amount that has changed. If 1000 was loaded with a VAT
            // adjusted by hand, tabbing through keeps that VAT; changing the amount to 2000
            // replaces it, and 2000 becomes the figure to compare with next.
            if (name == monto && gBloqueoDetalleF29 == -1 && value(monto) != anterior_[size_t(k)]) {
                fields_.value(impuesto)->setValue(vt::f29::vatOf(value(monto), gTasaIvaF29));
                anterior_[size_t(k)] = value(monto);
            }
        }
    // Last, since the step above may have changed a VAT cell.
    Totaliza();
}

void ActivityDialog::BtElim_Click()
{
    // With every tested element at 0 there is nothing to delete: a beep, and no question.
    bool todoCero = true;
    for (const QString& n : diseno_.deleteTests)
        todoCero = todoCero && value(n) == 0;
    if (todoCero) {
        vt::msg::beep();
        return;
    }
    // A yes clears the fields only; the stores keep their figures until Aceptar or Resumen writes
    // them.
    if (vt::msg::MsgBox(diseno_.question, Buttons::YesNo, diseno_.questionIcon, vt::msg::programTitle(), 2)
        == vt::msg::Answer::Yes)
        for (const QString& n : diseno_.deleteClears)
            fields_.value(n)->setText(QStringLiteral("0"));
    Totaliza();
}

// The counterpart of load: places and names are formed the same way in both, so a change to one
// needs the same change in the other. False means the failure has already been shown.
bool ActivityDialog::write()
{
    std::vector<std::pair<FigurePlace, double>> cifras;
    for (const ActivityColumn& c : diseno_.columns)
        for (int k = 0; k < 4; ++k) {
            const QString nombre =
                c.store == FigureStore::Class ? c.stored : c.stored.arg(QLatin1String(kClassCodes[k]));
            cifras.push_back({{c.store, nombre, k}, value(element(c.array, c.base + k))});
        }
    // The sums are stored figures that load does not read back, as they follow from the two
    // columns.
    for (const ClassSum& s : diseno_.sums) {
        const ActivityColumn& a = diseno_.columns[size_t(s.first)];
        const ActivityColumn& b = diseno_.columns[size_t(s.second)];
        for (int k = 0; k < 4; ++k)
            cifras.push_back({{FigureStore::Class, s.prefix, k},
                              value(element(a.array, a.base + k)) + value(element(b.array, b.base + k))});
    }
    // Lower totals are left out, having no column of their own.
    for (const LowerRow& f : diseno_.lower)
        if (f.element >= 0)
            cifras.push_back(
                {{FigureStore::Tolmar, f.column, -1}, value(element(QStringLiteral("tnoVta"), f.element))});
    // Columns, sums and adjustments are handed over together in one call.
    vt::db::Error err;
    if (vt::f29::writeActivityFigures(cifras, err))
        return true;
    showWriteFailure(err);
    return false;
}

void ActivityDialog::Aceptar_Click()
{
    // The order matters: check, read the reminder setting, write, show the reminder, close. A
    // refusal or a failed write returns early and keeps the window open with what was typed.
    if (diseno_.documentsCheck && gBloqueoDetalleF29 == -1) {
        std::array<double, 4> montos{}, docs{}, iva{};
        for (const ActivityColumn& c : diseno_.columns)
            for (int k = 0; k < 4; ++k) {
                // Sorts each cell by its column's kind, so the check gets its three figures by
                // class whatever the column order.
                const double v = value(element(c.array, c.base + k));
                (c.kind == ActivityColumn::Docs     ? docs
                 : c.kind == ActivityColumn::Amount ? montos
                                                    : iva)[size_t(k)] = v;
            }
        const QString rechazo = vt::f29::activityDocumentsCheck(montos, docs, iva);
        // An empty text means accepted; otherwise it is the message to show, and nothing has been
        // written.
        if (!rechazo.isEmpty()) {
            vt::msg::beep();
            vt::msg::MsgBox(rechazo, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
            return;
        }
    }
    // The exporters' reminder is read before the write, as the first accept creates the setting.
    const int16_t aviso = diseno_.exportsNotice ? LeeConstanteContribProd(QStringLiteral("Msg1")) : 99;
    if (!write())
        return;
    // Opens only on a 0 read before the write; the 99 given to the other dialogs keeps them out.
    if (aviso == 0) {
        vt::msg::beep();
        abreVentana("Msg3");
    }
    accept();
}

void ActivityDialog::Resumen_Click()
{
    // Writes first, so the window opens with the entries already stored. A failed write opens
    // nothing, and this dialog stays open either way.
    if (write())
        abreVentana("Dbx18");
}

void ActivityDialog::navegar()
{
    // In this state the adjustments are typed here, so the book is not opened.
    if (gBloqueoDetalleF29 == -1)
        return;
    // These adjustments belong to no activity class; the book opens for each of them.
    vt::feed::SalesBookStart inicio;
    // For the receipts' adjustments this is tab 42; a negative bookTab leaves the default of
    // SalesBookStart.
    if (diseno_.bookTab >= 0)
        inicio.tab = static_cast<int16_t>(diseno_.bookTab);
    AbreVentanaLibro(4, inicio);
}

// Makes the dialogs available by name, so that abreVentana("Dbx22") would open the invoices one.
// Until this has run, those names open nothing from here.
void registerActivityDialogs()
{
    // Each function keeps a pointer to its design, which is valid because the designs are static
    // objects. All five are built during this call.
    for (const ActivityDesign* s : {&dbx20(), &dbx21(), &dbx22(), &dbx23(), &dbx24()})
        vt::session::routines().windows[s->name] = [s] {
            // Created before the dialog, so that it is in place while the dialog is built and
            // loaded. The window is shown only if the figures were read and loaded() agrees.
            LoadWatch carga;
            ActivityDialog d(*s);
            if (d.load() && carga.loaded())
                vt::msg::runModal(d);
        };
}

} // namespace vt::dialogs
