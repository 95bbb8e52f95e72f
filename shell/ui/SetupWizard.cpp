// The set-up assistant: twenty steps over the taxpayer's definitions database of the year. Its rules are in
// shell/SetupAssistant.h.

#include "shell/ui/SetupWizard.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/DefinitionsDb.h"
#include "books/store/MesesLibros.h"
#include "books/store/ui/DefinitionsLists.h"
#include "common/SystemFiles.h"
#include "common/ui/GridModels.h"
#include "common/ui/PictureButtons.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/print/Printers.h"
#include "platform/process/Process.h"
#include "session/BooksState.h"
#include "shell/ShellState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
namespace setup = vt::shell::setup;

namespace {

// The window's height on every step but the two tax grids (5520 twips).
constexpr int kAlturaNormal = 520;

// The same alias name is used to open the database, to look it up and to close it, so abrirAlias
// and cerrarAlias must keep sharing this constant.
const QString kAlias = QStringLiteral("DefNol");
const QString kArchivoIntro = QStringLiteral("Wizards.ini");
// Stored under INTRO_IVA when "No mostrar esta ventana" is ticked. Despite its wording, finding
// this value makes cargar start at step 1 and skip the introduction.
const QString kMostrarIva = QStringLiteral("MOSTRAR_IVA");

// The texts of the book grids' value lists.
struct Texto {
    // The number goes to and comes from the database, while the text is what a grid cell holds.
    // textoDe and valorDe convert between the two.
    int valor;
    const char* texto;
};
// Wider than what the user can pick: the company grid offers the text of 0 and the branch grid
// those of 9 and 0. The other entries are here so that stored rows holding 1 or 2 can be shown and
// read back.
constexpr Texto kOrigenes[] = {
    {0, "Vantorel/Form 50 Avanzado"}, {1, "Libros Auxiliares"}, {2, "Facturación"}, {9, "No Asignado"}};
constexpr Texto kTiposCargo[] = {{1, "Realizable"}, {2, "Activo Fijo"}, {3, "Gastos"}, {4, "Otros"}};
constexpr Texto kIngresos[] = {{0, "Detallado"}, {1, "Totalizado"}};
// There is no entry for 3, so a row with that number would show the digit itself. The branch table
// below has the same numbers with slightly different labels for 2 and 7.
constexpr Texto kLibrosEmpresa[] = {{0, "Remuneraciones"},  {1, "Retenciones"},      {2, "Compras"},
                                    {4, "Vtas Nacionales"}, {5, "Vtas Exportación"}, {6, "Vtas con Boletas"},
                                    {7, "Guías Despacho"}};
constexpr Texto kLibrosSucursal[] = {{0, "Remuneraciones"},  {1, "Retenciones"},      {2, "Compra"},
                                     {4, "Vtas Nacionales"}, {5, "Vtas Exportación"}, {6, "Vtas con Boletas"},
                                     {7, "Guías de Desp."}};

// A number that is not in the table becomes its own digits, which valorDe turns back into the same
// number. For example 3 in kLibrosEmpresa gives "3" rather than an empty cell.
template <size_t N>
QString textoDe(const Texto (&tabla)[N], int valor)
{
    for (const Texto& t : tabla)
        if (t.valor == valor)
            return QString::fromUtf8(t.texto);
    return QString::number(valor);
}

// The reverse of textoDe. A text outside the table is read as a number, and one that is no number
// either, an empty cell included, gives 0, so 0 cannot be told apart from an unknown text.
template <size_t N>
int valorDe(const Texto (&tabla)[N], const QVariant& texto)
{
    for (const Texto& t : tabla)
        if (QString::fromUtf8(t.texto) == texto.toString())
            return t.valor;
    return texto.toInt();
}

// A cell chosen from a fixed list of texts; nothing else can be typed.
class ValueListDelegate : public QStyledItemDelegate {
public:
    ValueListDelegate(QStringList textos, QObject* parent) : QStyledItemDelegate(parent), textos_(std::move(textos)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->addItems(textos_);
        return combo;
    }
    // findText gives -1 for a text that is not offered, and max turns that into 0, so the editor
    // opens on the first entry. The order of the texts handed to the constructor therefore decides
    // the starting choice.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        combo->setCurrentIndex(std::max(0, combo->findText(index.data(Qt::EditRole).toString())));
    }
    // An editor closed on the text it was opened with sends nothing to the model, so looking at
    // the list without choosing does not count as a change.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString texto = static_cast<QComboBox*>(editor)->currentText();
        if (texto != index.data(Qt::EditRole).toString())
            model->setData(index, texto, Qt::EditRole);
    }

private:
    QStringList textos_;
};

// Moves the current cell after the running event has ended. The cell checks call this while the
// model is still deciding on a value, when moving the cell at once would interfere with the edit
// in progress.
void irA(QTableView* grid, int fila, int columna, bool editar)
{
    // The grid is the timer's context, so the call is dropped if the grid goes first. The index is
    // built when the timer fires, as the rows may have been replaced by then; one that no longer
    // exists is ignored.
    QTimer::singleShot(0, grid, [grid, fila, columna, editar] {
        const QModelIndex i = grid->model()->index(fila, columna);
        if (!i.isValid())
            return;
        grid->setCurrentIndex(i);
        if (editar)
            grid->edit(i);
    });
}

QTableView* nuevaGrilla(const QString& nombre, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(nombre);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    return grid;
}

} // namespace

frmWizard::frmWizard(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWizard"));
    // No close box: only "&Cancelar" and "Actuali&zar" end the work.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    // The pages are all built before the buttons, because the loop further down finds the grid
    // models as children of this window and tells each one about the Help and Cancelar buttons. It
    // also means that navegacion can read the option buttons of steps 1 and 2 from any step.
    pila_ = new QStackedWidget(this);
    for (int i = 0; i < setup::kPasos; ++i)
        pila_->addWidget(construyePaso(i));

    auto* picNav = new QWidget(this);
    picNav->setObjectName(QStringLiteral("picNav"));
    auto* barra = new QHBoxLayout(picNav);
    // The position is the index that cmdNav_Click switches on: 0 help, 1 cancel, 2 back, 3 next, 4
    // summary or finish. ActualizarBotones uses the same positions, so reordering the captions
    // means changing both.
    const char* captions[] = {"A&yuda", "&Cancelar", "< &Anterior", "&Siguiente >", "&Resumir"};
    for (int i = 0; i < 5; ++i) {
        cmdNav[size_t(i)] = new BtnTR(picNav);
        cmdNav[size_t(i)]->setObjectName(QStringLiteral("cmdNav(%1)").arg(i));
        cmdNav[size_t(i)]->loadStoredProperties(QString::fromUtf8(captions[i]), true, 0);
        cmdNav[size_t(i)]->setFixedSize(cmdNav[size_t(i)]->size());
        connect(cmdNav[size_t(i)], &BtnTR::Click, this, [this, i] { cmdNav_Click(i); });
        if (i == 1)
            barra->addStretch();
        barra->addWidget(cmdNav[size_t(i)]);
    }
    // Help and Cancelar take the focus from a grid without writing its row; the other buttons write it.
    for (auto* modelo : findChildren<vt::ui::EditableGridModel*>())
        for (int i : {0, 1})
            modelo->leaveRowUnwrittenFor(cmdNav[size_t(i)]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pila_, 1);
    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    layout->addWidget(linea);
    layout->addWidget(picNav);
    resize(720, kAlturaNormal);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this] { cmdNav_Click(0); });
}

frmWizard::~frmWizard()
{
    // A window torn down without its endings still lets the file go.
    cerrarAlias();
}

// Builds the page of one step and stores its widgets in the members that the loading, checking and
// writing methods use. Steps of the same kind share a case: 4 to 6 are the account grids, 3 and 7
// to 10 the code grids, 17 and 19 the book grids. The frame has no parent here; the stacked widget
// takes it over when the constructor adds it.
QWidget* frmWizard::construyePaso(int paso)
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("fraStep(%1)").arg(paso));
    fraStep[size_t(paso)] = frame;
    auto* layout = new QVBoxLayout(frame);
    auto* label = new QLabel(frame);
    label->setObjectName(QStringLiteral("lblStep(%1)").arg(paso));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    lblStep[size_t(paso)] = label;
    layout->addWidget(label);
    auto boton = [frame](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, frame);
        b->setObjectName(QString::fromLatin1(nombre));
        return b;
    };
    auto lista = [frame](const char* nombre) {
        auto* l = new QListWidget(frame);
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };

    switch (paso) {
    case 0:
        chkNoShowIntro = new QCheckBox(QStringLiteral("No mostrar esta ventana la próxima vez"), frame);
        chkNoShowIntro->setObjectName(QStringLiteral("chkNoShowIntro"));
        connect(chkNoShowIntro, &QCheckBox::clicked, this, &frmWizard::chkNoShowIntro_Click);
        layout->addStretch();
        layout->addWidget(chkNoShowIntro);
        break;
    case 1:
        rdbEmpresa = new QRadioButton(QStringLiteral("CARACTERIZACION DE LA EMPRESA"), frame);
        rdbEmpresa->setObjectName(QStringLiteral("rdbEmpresa"));
        rdbSucursal = new QRadioButton(QStringLiteral("SUCURSALES DE LA EMPRESA"), frame);
        rdbSucursal->setObjectName(QStringLiteral("rdbSucursal"));
        for (QRadioButton* r : {rdbEmpresa, rdbSucursal}) {
            // The filter lets a double click on an option act as choosing it and pressing
            // "Siguiente".
            r->installEventFilter(this);
            layout->addWidget(r);
        }
        layout->addStretch();
        break;
    case 2: {
        const char* opciones[] = {"ACTIVIDADES PARA VENTAS",
                                  "DESCUENTOS PARA REMUNERACIONES",
                                  "CUENTAS DE CARGO",
                                  "CUENTAS DE ABONO",
                                  "MONTOS E IMPUESTOS USADOS EN LAS COMPRAS",
                                  "MONTOS E IMPUESTOS USADOS EN LAS VENTAS",
                                  "LIBROS Y DOCUMENTOS"};
        for (int i = 0; i < 7; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(opciones[i]), frame);
            r->setObjectName(QStringLiteral("rdbCaracterizacion(%1)").arg(i));
            r->installEventFilter(this);
            rdbCaracterizacion[size_t(i)] = r;
            layout->addWidget(r);
        }
        layout->addStretch();
        cmdCargarDefecto = boton("cmdCargarDefecto", QStringLiteral("Cargar Valores Iniciales"));
        connect(cmdCargarDefecto, &QPushButton::clicked, this, &frmWizard::cmdCargarDefecto_Click);
        auto* fila = new QHBoxLayout;
        fila->addStretch();
        fila->addWidget(cmdCargarDefecto);
        layout->addLayout(fila);
        break;
    }
    case 11: {
        grdSucursal = nuevaGrilla(QStringLiteral("grdSucursal"), frame);
        // The other methods read these columns by position: 0 code, 1 name, 2 address, 3
        // available. Moving a column here means changing cargarSucursales, revisarCeldaSucursal,
        // escribirSucursal and actualizarSiguienteSucursal too.
        datSucursal = new vt::ui::EditableGridModel(
            {{QStringLiteral("Código"), QStringLiteral("sCodSuc"), vt::ui::CellFormat::Text, 0, 90, true},
             {QStringLiteral("Nombre"), QStringLiteral("sNomSuc"), vt::ui::CellFormat::Text, 0, 220, true},
             {QStringLiteral("Dirección"), QStringLiteral("sDireccion"), vt::ui::CellFormat::Text, 0, 240, true},
             {QStringLiteral("Disponible"), QStringLiteral("nEstado"), vt::ui::CellFormat::Check, 0, 80, true}},
            this);
        datSucursal->setObjectName(QStringLiteral("datSucursal"));
        datSucursal->attach(grdSucursal);
        // The address, the longest text of a branch, takes the room the grid has beyond the other columns.
        grdSucursal->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        datSucursal->setAllowAdd(true);
        datSucursal->checkCell = [this](int r, int c, const QVariant& v) { return revisarCeldaSucursal(r, c, v); };
        connect(datSucursal, &vt::ui::EditableGridModel::rowAccepted, this, &frmWizard::escribirSucursal);
        connect(datSucursal, &vt::ui::EditableGridModel::cellStored, this, [this](int r, int c) {
            // A new branch starts as not available.
            if (c == 0 && datSucursal->rows()[size_t(r)].key.isNull())
                datSucursal->setCell(r, 3, 0);
            actualizarSiguienteSucursal();
        });
        // A view gets a new selection model when a model is set on it, so this connection has to
        // come after attach. Moving to another row re-evaluates "Siguiente", as the current row is
        // the branch the next steps work on.
        connect(grdSucursal->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { actualizarSiguienteSucursal(); });
        grdSucursal->installEventFilter(this);
        layout->addWidget(grdSucursal, 1);
        cmdAgregarSucursal = boton("cmdAgregarSucursal", QStringLiteral("Agregar"));
        connect(cmdAgregarSucursal, &QPushButton::clicked, this, &frmWizard::cmdAgregarSucursal_Click);
        auto* fila = new QHBoxLayout;
        fila->addStretch();
        fila->addWidget(cmdAgregarSucursal);
        layout->addLayout(fila);
        break;
    }
    case 4:
    case 5:
    case 6: {
        // Index into grdCuentas_ and datCuentas_, and also the value cast to setup::GrillaCuentas,
        // so the order discounts, charge, credit must stay in step with that enumeration. Step 5
        // gives 1, the "Cargo" grid.
        const int g = paso - 4;
        static const char* const nombres[] = {"Descuento", "Cargo", "Abono"};
        using vt::ui::CellFormat;
        std::vector<vt::ui::GridColumn> columnas;
        if (g == 0)
            columnas = {{QStringLiteral("Código"), QStringLiteral("nlCodigo"), CellFormat::Text, 0, 90, true},
                        {QStringLiteral("Descripción"), QStringLiteral("sDescripcion"), CellFormat::Text, 0, 320, true},
                        {QStringLiteral("Disponible"), QStringLiteral("nEstado"), CellFormat::Check, 0, 80, true}};
        else if (g == 1)
            columnas = {
                {QStringLiteral("Número"), QStringLiteral("sNumero"), CellFormat::Text, 0, 90, true},
                {QStringLiteral("Nombre"), QStringLiteral("sNombre"), CellFormat::Text, 0, 240, true},
                {QStringLiteral("Tipo de Cuenta"), QStringLiteral("nTipoCargo"), CellFormat::Text, 0, 110, true},
                {QStringLiteral("Nac"), QStringLiteral("bNacional"), CellFormat::Check, 0, 50, true},
                {QStringLiteral("Imp"), QStringLiteral("bImportado"), CellFormat::Check, 0, 50, true},
                {QStringLiteral("Disponible"), QStringLiteral("nEstado"), CellFormat::Check, 0, 80, true}};
        else
            columnas = {{QStringLiteral("Número"), QStringLiteral("sNumero"), CellFormat::Text, 0, 90, true},
                        {QStringLiteral("Nombre"), QStringLiteral("sNombre"), CellFormat::Text, 0, 240, true},
                        {QStringLiteral("Nac"), QStringLiteral("bNacional"), CellFormat::Check, 0, 50, true},
                        {QStringLiteral("Exp"), QStringLiteral("bImportado"), CellFormat::Check, 0, 50, true},
                        {QStringLiteral("Bol"), QStringLiteral("bBoletasDev"), CellFormat::Check, 0, 50, true},
                        {QStringLiteral("Disponible"), QStringLiteral("nEstado"), CellFormat::Check, 0, 80, true}};
        auto* grid = nuevaGrilla(QStringLiteral("grd") + QString::fromLatin1(nombres[g]), frame);
        auto* modelo = new vt::ui::EditableGridModel(columnas, this);
        modelo->setObjectName(QStringLiteral("dat") + QString::fromLatin1(nombres[g]));
        modelo->attach(grid);
        modelo->setAllowAdd(true);
        // "Activo Fijo" comes first on purpose of the fallback in ValueListDelegate: a cell whose
        // text is not in the list opens on it, the same type a new row is given below.
        if (g == 1)
            grid->setItemDelegateForColumn(2, new ValueListDelegate({textoDe(kTiposCargo, 2), textoDe(kTiposCargo, 1),
                                                                     textoDe(kTiposCargo, 3), textoDe(kTiposCargo, 4)},
                                                                    grid));
        modelo->checkCell = [this, g](int r, int c, const QVariant& v) { return revisarCeldaCuenta(g, r, c, v); };
        connect(modelo, &vt::ui::EditableGridModel::rowAccepted, this,
                [this, g](int r, bool& ok) { escribirCuenta(g, r, ok); });
        connect(modelo, &vt::ui::EditableGridModel::cellStored, this, [modelo, g](int r, int c) {
            // Defaults are filled in just after the key of an unsaved row is typed. A row that has
            // a database key keeps its values when its number or code is changed.
            if (c != 0 || !modelo->rows()[size_t(r)].key.isNull())
                return;
            // The new row's defaults: no use, not available, a charge account of fixed assets.
            for (int i = 2; i < modelo->columnCount(); ++i)
                if (modelo->columns()[size_t(i)].format == vt::ui::CellFormat::Check)
                    modelo->setCell(r, i, 0);
            if (g == 1)
                modelo->setCell(r, 2, textoDe(kTiposCargo, 2));
        });
        grid->installEventFilter(this);
        layout->addWidget(grid, 1);
        auto* agregar = boton(g == 0   ? "cmdAgregarDescuento"
                              : g == 1 ? "cmdAgregarCargo"
                                       : "cmdAgregarAbono",
                              QStringLiteral("Agregar"));
        connect(agregar, &QPushButton::clicked, this, [this, g] { cmdAgregar_Click(g); });
        auto* fila = new QHBoxLayout;
        fila->addStretch();
        fila->addWidget(agregar);
        layout->addLayout(fila);
        grdCuentas_[size_t(g)] = grid;
        datCuentas_[size_t(g)] = modelo;
        break;
    }
    case 3:
    case 7:
    case 8:
    case 9:
    case 10: {
        static const char* const grillas[] = {"Actividad", "MontosCompra", "ImpuestosCompra", "MontosVenta",
                                              "ImpuestosVenta"};
        static const char* const columnas0[] = {"Actividad", "Tipos de Compras", "Impuestos", "Tipos de Ventas",
                                                "Impuestos"};
        // Maps the step to an index from 0 to 4, so step 8 gives 2, "ImpuestosCompra". The two
        // name tables above, grdCodigos_, datCodigos_ and setup::GrillaCodigos all follow that
        // order. Unlike the account grids, these do not call setAllowAdd.
        const int g = grillaDePaso(paso);
        auto* grid = nuevaGrilla(QStringLiteral("grd") + QString::fromLatin1(grillas[g]), frame);
        auto* modelo = new vt::ui::EditableGridModel(
            {{QString::fromUtf8(columnas0[g]), QStringLiteral("cDescTributaria"), vt::ui::CellFormat::Text, 0, 300,
              false},
             {QStringLiteral("Mostrar Como"), QStringLiteral("cDescDespliegue"), vt::ui::CellFormat::Text, 0, 250,
              true},
             {QStringLiteral("Disponible"), QStringLiteral("nHabilitado"), vt::ui::CellFormat::Check, 0, 80, true}},
            this);
        modelo->setObjectName(QStringLiteral("dat") + QString::fromLatin1(grillas[g]));
        modelo->attach(grid);
        modelo->checkCell = [this, g](int r, int c, const QVariant& v) { return revisarCeldaCodigo(g, r, c, v); };
        connect(modelo, &vt::ui::EditableGridModel::rowAccepted, this,
                [this, g](int r, bool& ok) { escribirCodigo(g, r, ok); });
        connect(modelo, &vt::ui::EditableGridModel::cellStored, this, [modelo](int r, int c) {
            // Availability is written at once, so the group and the other establishments follow.
            if (c == 2)
                modelo->acceptRow(r);
        });
        grid->installEventFilter(this);
        layout->addWidget(grid, 1);
        grdCodigos_[size_t(g)] = grid;
        datCodigos_[size_t(g)] = modelo;
        break;
    }
    case 12: lstActividad = lista("lstActividad"); break;
    case 13: lstMontosCompra = lista("lstMontosCompra"); break;
    case 14:
        lstImpuestosCompra = lista("lstImpuestosCompra");
        // itemChanged also fires when the program sets a check mark. lstImpuestos_ItemCheck
        // therefore does nothing while the list's "activa" flag is off, and the code that fills
        // the list switches the flag off around the filling.
        connect(lstImpuestosCompra, &QListWidget::itemChanged, this,
                [this](QListWidgetItem* item) { lstImpuestos_ItemCheck(true, item); });
        break;
    case 15: lstMontosVenta = lista("lstMontosVenta"); break;
    case 16:
        lstImpuestosVenta = lista("lstImpuestosVenta");
        connect(lstImpuestosVenta, &QListWidget::itemChanged, this,
                [this](QListWidgetItem* item) { lstImpuestos_ItemCheck(false, item); });
        break;
    case 17:
    case 19: {
        const bool empresa = paso == 19;
        auto* grid =
            nuevaGrilla(empresa ? QStringLiteral("grdLibroEmpresa") : QStringLiteral("grdTiposIngreso"), frame);
        std::vector<vt::ui::GridColumn> columnas = {
            {empresa ? QStringLiteral("Libros") : QStringLiteral("Libro"), QStringLiteral("nLibro"),
             vt::ui::CellFormat::Text, 0, 140, false},
            {QStringLiteral("Origen de Ingreso"), QStringLiteral("nOrigen"), vt::ui::CellFormat::Text, 0, 200, true},
            {QStringLiteral("Tipo de Ingreso"), QStringLiteral("nIngreso"), vt::ui::CellFormat::Text, 0, 120, true}};
        if (empresa)
            columnas.push_back({QStringLiteral("Asigna a Sucursales"), QStringLiteral("nSucursal"),
                                vt::ui::CellFormat::Check, 0, 140, true});
        auto* modelo = new vt::ui::EditableGridModel(columnas, this);
        modelo->setObjectName(empresa ? QStringLiteral("datLibroEmpresa") : QStringLiteral("datTiposIngreso"));
        modelo->attach(grid);
        // The company can pick a single origin, while a branch can also leave the book unassigned.
        // The first text is the one the editor falls back on, so "No Asignado" leads the branch
        // list.
        QStringList origenes;
        if (empresa)
            origenes << textoDe(kOrigenes, 0);
        else
            origenes << textoDe(kOrigenes, 9) << textoDe(kOrigenes, 0);
        grid->setItemDelegateForColumn(1, new ValueListDelegate(origenes, grid));
        grid->setItemDelegateForColumn(2, new ValueListDelegate({textoDe(kIngresos, 0), textoDe(kIngresos, 1)}, grid));
        modelo->checkCell = [this, empresa](int r, int c, const QVariant& v) {
            // revisarCeldaLibro takes its value by non-const reference, so it is given a copy of
            // the one the model passes as const.
            QVariant valor = v;
            return revisarCeldaLibro(empresa, r, c, valor);
        };
        connect(modelo, &vt::ui::EditableGridModel::rowAccepted, this,
                [this, empresa](int r, bool& ok) { escribirLibro(empresa, r, ok); });
        // Each stored cell raises the modified flag of its grid, and this flag is what makes
        // confirmarTiposIngreso ask and write when the step is left. Without it the changes would
        // stay in the work table and be dropped with it.
        connect(modelo, &vt::ui::EditableGridModel::cellStored, this, [this, modelo, empresa](int r, int c) {
            // National sales from billing are entered document by document.
            const auto& fila = modelo->rows()[size_t(r)];
            if (c == 1 && fila.key.toInt() == 4 && valorDe(kOrigenes, fila.values[1]) == 2)
                modelo->setCell(r, 2, textoDe(kIngresos, 0));
            (empresa ? bLibrosEmpresaModificados : bTiposIngresoModificados) = true;
        });
        grid->installEventFilter(this);
        layout->addWidget(grid, 1);
        (empresa ? grdLibroEmpresa : grdTiposIngreso) = grid;
        (empresa ? datLibroEmpresa : datTiposIngreso) = modelo;
        break;
    }
    case 18: {
        txtResumen = new QPlainTextEdit(frame);
        txtResumen->setObjectName(QStringLiteral("txtResumen"));
        txtResumen->setReadOnly(true);
        txtResumen->setLineWrapMode(QPlainTextEdit::NoWrap);
        txtResumen->setFont(QFont(QStringLiteral("Courier New"), 9));
        layout->addWidget(txtResumen, 1);
        cmdImprimir = boton("cmdImprimir", QStringLiteral("Imprimir"));
        connect(cmdImprimir, &QPushButton::clicked, this, &frmWizard::cmdImprimir_Click);
        auto* fila = new QHBoxLayout;
        fila->addStretch();
        fila->addWidget(cmdImprimir);
        layout->addLayout(fila);
        break;
    }
    default: layout->addStretch(); break;
    }
    // The cases for steps 12 to 16 just create their list; it is placed here, below the step's
    // text, and takes the remaining height.
    for (QListWidget* l : frame->findChildren<QListWidget*>())
        layout->addWidget(l, 1);
    return frame;
}

// --- opening and endings -------------------------------------------------------------------------

bool frmWizard::abrirAlias()
{
    // The manager is made once and kept for later openings: cerrarAlias closes the alias but
    // leaves the manager, since cancelling and loading the template close the file and may open it
    // again.
    if (!gGestorBDAsistente)
        gGestorBDAsistente = std::make_unique<vt::db::AliasManager>();
    vt::db::Error err;
    gGestorBDAsistente->openAlias(gRutaDefinicionAsistente, kAlias, err, false);
    // The error is left in the globals because the callers build their messages from them after
    // this returns false. The pointer is null after a failure, so gBDDefinicion also tells whether
    // the database is open.
    gNumErrDef = err.number;
    gDesErrDef = err.text;
    gBDDefinicion = err.ok() ? gGestorBDAsistente->database(kAlias) : nullptr;
    return gBDDefinicion != nullptr;
}

// Lets go of the definitions file so that it can be replaced or restored. The pointer is cleared
// first, so that nothing reaches a database being closed. This can run more than once, as the
// destructor calls it again after a normal ending; the error of the close is not reported.
void frmWizard::cerrarAlias()
{
    gBDDefinicion = nullptr;
    if (!gGestorBDAsistente)
        return;
    vt::db::Error err;
    gGestorBDAsistente->closeAlias(kAlias, err);
}

// Prepares the files, opens the definitions and shows the first step; false means the assistant
// must not be shown. The order matters: an unfinished ending is completed and the backup taken
// while the database is still closed, and the backup precedes the one-off updates, so cancelling
// goes back to the state before them.
bool frmWizard::cargar()
{
    if (vt::proc::service().anotherInstanceRunning(QStringLiteral("vantorel"))) {
        vt::msg::MsgBox(QStringLiteral("Existe una Instancia previa del programa"), Buttons::Ok, Icon::Critical);
        vt::msg::endProgram(0);
        return false;
    }
    // The definitions file, created from the template when missing, and its backup.
    archivos_ = setup::archivosDefinicion(gDatosAsistente);
    gRutaDefinicionAsistente = archivos_.base;
    // The initial values can be loaded only in a session that created the file. When the file was
    // already there the button is disabled, so existing definitions are not overwritten with the
    // template from here.
    if (QFileInfo::exists(archivos_.base)) {
        cmdCargarDefecto->setEnabled(false);
    } else if (const auto copia = vt::fs::copyFile(archivos_.plantilla, archivos_.base, false); !copia) {
        vt::msg::MsgBox(setup::textoError(copia.errorNumber(), copia.message), Buttons::Ok, Icon::Critical);
        return false;
    }
    // A finish killed after its version was committed is completed first.
    if (vt::db::Error err, aviso; !setup::recuperarFinalizacion(archivos_, err, aviso)) {
        vt::msg::MsgBox(setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical);
        return false;
    } else if (!aviso.ok()) {
        vt::msg::MsgBox(setup::textoAvisoResumen(aviso), Buttons::Ok, Icon::Exclamation);
    }
    // A backup still there was left by a session that never ended: it holds the definitions as
    // they were before it, and stays so that "Cancelar" can still go back to them, unless the
    // definitions changed by another road since; it would undo that change.
    if (QFileInfo::exists(archivos_.respaldo) && !setup::respaldoVigente(archivos_))
        setup::quitarRespaldo(archivos_);
    if (vt::db::Error err; !QFileInfo::exists(archivos_.respaldo) && !setup::tomarRespaldo(archivos_, err)) {
        vt::msg::MsgBox(setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical);
        return false;
    }
    sIntroIva = vt::ini::readString(kArchivoIntro, QStringLiteral("WizardIva"), QStringLiteral("INTRO_IVA"));

    if (!abrirAlias()) {
        vt::msg::MsgBox(QStringLiteral("Error: ") + QString::number(gNumErrDef, 'f', 0) + QLatin1Char('\n')
                            + QStringLiteral("Descripción: ") + gDesErrDef + QLatin1Char('\n')
                            + QStringLiteral("Módulo: Form_Load"),
                        Buttons::Ok, Icon::Critical);
        vt::msg::endProgram(0);
        return false;
    }
    int16_t version = 0;
    // The version is kept for the ending: FinalizarAsistente writes this number plus one, and puts
    // this number back if the ending fails.
    VersionDefinicion(*gBDDefinicion, version);
    gDatosAsistente.nVersionDefinicion = version;
    vt::books::runOneOffDefinitionUpdates(*gBDDefinicion);

    nPasoActual_ = 0;
    // Step 0 is entered forwards only when the preference is not set, which matches its unticked
    // box. When the work starts at step 1, MostrarPaso ticks the box if the user goes back to step
    // 0.
    MostrarPaso(sIntroIva == kMostrarIva ? 1 : 0, 2);
    return true;
}

// Puts the definitions back as the backup holds them. True tells cmdNav_Click to close the window;
// false, after a "No" or a failed restore, keeps the user on the current step.
bool frmWizard::CancelarAsistente()
{
    if (vt::msg::MsgBox(QStringLiteral("Si Cancela, perderá los datos ingresados en esta sección de trabajo.\n\n"
                                       "¿Desea realmente Cancelar?"),
                        Buttons::YesNo, Icon::Question)
        != Answer::Yes)
        return false;
    // The restore replaces the database file, so the alias has to be closed before it.
    cerrarAlias();
    vt::db::Error err;
    if (!setup::restaurarRespaldo(archivos_, err)) {
        vt::msg::MsgBox(setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical);
        // The window stays open after a failed restore, and its steps use gBDDefinicion directly,
        // so the database is opened again.
        abrirAlias();
        return false;
    }
    // Nothing the user agreed to delete goes: the changes that asked for it are undone, and so is
    // a finish of this session that stopped at its deletions.
    vt::fs::removeFile(setup::rutaFinalizacion(archivos_));
    cola_.vaciar();
    return true;
}

// Ends the work in three stages: the pending ending is written to disk, the new version is stored
// in the definitions, then the ending is carried out. False leaves the window open with the queue
// of deletions untouched, so the user can try again or cancel.
bool frmWizard::FinalizarAsistente()
{
    const int16_t anterior = gDatosAsistente.nVersionDefinicion;
    setup::Finalizacion fin;
    // With version 4 read at the opening, 5 is stored, and the name of the summary is built from 5
    // as well. After a failure gDatosAsistente still holds 4, so another try uses 5 again and does
    // not skip a number.
    fin.version = anterior + 1;
    fin.resumen = setup::nombreResumen(gDatosAsistente.nAnoAsistente, fin.version);
    // The text shown on the summary step, made by MostrarPaso. This method is reached only from
    // that step, so the text is the one the user has in view.
    fin.texto = resumen_;
    fin.borrados = cola_.pendientes();
    vt::db::Error err;
    // What follows the new version is written down first; the version is the point past which a
    // killed finish is completed rather than forgotten. The written finish stays until its
    // deletions are done: a finish stopped short is judged by the next opening on the version the
    // definitions hold.
    if (!setup::escribirFinalizacion(archivos_, fin, err)) {
        vt::msg::MsgBox(setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical);
        return false;
    }
    // GrabarVersionDefinicion reports a failure through this global. It is cleared first, because
    // a number left by an earlier call would look like a failure of this one.
    gNumErrDef = 0;
    GrabarVersionDefinicion(*gBDDefinicion, fin.version);
    if (gNumErrDef != 0) {
        vt::msg::MsgBox(setup::textoError(gNumErrDef, gDesErrDef), Buttons::Ok, Icon::Critical);
        return false;
    }
    vt::db::Error aviso;
    if (!setup::completarFinalizacion(archivos_, fin, err, aviso)) {
        // With the earlier version back in place, the ending that was written down no longer
        // matches the definitions, so the next opening does not take it as committed. A refused
        // deletion shows no message here, while other errors do.
        GrabarVersionDefinicion(*gBDDefinicion, anterior);
        if (err.number != setup::kBorradoRechazado)
            vt::msg::MsgBox(setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical);
        return false;
    }
    if (!aviso.ok())
        vt::msg::MsgBox(setup::textoAvisoResumen(aviso), Buttons::Ok, Icon::Exclamation);
    cola_.vaciar();
    cerrarAlias();
    // A backup that could not be removed is reported, but the result is still true: the new
    // version is stored and the work is over, so the window closes.
    if (QFileInfo::exists(archivos_.respaldo))
        vt::msg::MsgBox(setup::textoError(75, QStringLiteral("No se pudo eliminar ") + archivos_.respaldo), Buttons::Ok,
                        Icon::Critical);
    return true;
}

// Replaces everything entered in this session with the template. No grid is refilled here, because
// a step reads its data from the database each time it is entered forwards.
void frmWizard::cmdCargarDefecto_Click()
{
    if (vt::msg::MsgBox(QStringLiteral("Si carga los valores iniciales perderá TODO los datos ingresados en esta "
                                       "sección de trabajo.\n\n¿Desea realmente Cargar os Valores Iniciales?"),
                        Buttons::YesNo, Icon::Question)
        != Answer::Yes)
        return;
    // The file is closed while the template is copied over it.
    cerrarAlias();
    vt::db::Error err;
    if (!setup::cargarPlantilla(archivos_, err))
        vt::msg::MsgBox(setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical);
    else
        cola_.vaciar();
    // Opened again whether or not the template was loaded, as the following steps need the
    // database either way. The queue of deletions is emptied only after a successful load, since
    // otherwise the definitions that asked for them are still in use.
    if (!abrirAlias())
        vt::msg::MsgBox(setup::textoError(gNumErrDef, gDesErrDef), Buttons::Ok, Icon::Critical);
}

void frmWizard::chkNoShowIntro_Click()
{
    const QString valor = chkNoShowIntro->isChecked() ? kMostrarIva : QString();
    // A result of 0 means that nothing was saved. sIntroIva is then left alone, so returning to
    // step 0 shows the preference as it was last stored and not the failed click.
    if (vt::ini::writeString(kArchivoIntro, QStringLiteral("WizardIva"), QStringLiteral("INTRO_IVA"), valor) == 0) {
        vt::msg::MsgBox(QStringLiteral("75\nNo se pudo guardar la preferencia"), Buttons::Ok, Icon::Critical);
        return;
    }
    sIntroIva = valor;
}

// Prints the summary line by line with its own page breaks, in a fixed-width font so that the
// columns of the text stay aligned. Any failure of the print job ends in a single message.
void frmWizard::cmdImprimir_Click()
{
    auto& printers = vt::print::service();
    const QStringList lineas = txtResumen->toPlainText().split(QLatin1Char('\n'));
    const bool ok = printers.runJob({windowTitle(), {}}, [&] {
        auto& s = printers.surface();
        s.setFont({QStringLiteral("Courier New"), 10});
        double ancho = 0, alto = 0;
        printers.pageSize(ancho, alto);
        const double margen = 720;
        s.setCurrentY(margen);
        for (const QString& linea : lineas) {
            if (alto > 0 && s.currentY() + s.textHeight(linea) > alto - margen) {
                s.newPage();
                s.setCurrentY(margen);
            }
            s.setCurrentX(margen);
            // The position is kept before printing, so the next line starts exactly one text
            // height below this one, wherever print leaves the current position.
            const double y = s.currentY();
            s.print(linea);
            s.setCurrentY(y + s.textHeight(linea));
        }
        s.endDocument();
    });
    if (!ok)
        vt::msg::MsgBox(QStringLiteral("Ha ocurrido un error al intentar imprimir la información."), Buttons::Ok,
                        Icon::Critical);
}

void frmWizard::keyPressEvent(QKeyEvent* event)
{
    // Esc belongs to the grids; the window itself is left only through its two endings.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// terminado_ is set by cmdNav_Click just before accept(), once cancelling or finishing has
// succeeded. Until then every request that reaches reject is dropped, so the file and its backup
// are not left half way.
void frmWizard::reject()
{
    if (terminado_)
        QDialog::reject();
}

// The window manager can still ask for a close although the window has no close box. It is ignored
// under the same rule as reject.
void frmWizard::closeEvent(QCloseEvent* event)
{
    if (!terminado_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool frmWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QRadioButton*>(watched)) {
        // The option is checked first because cmdNav_Click reads the choice from the buttons.
        // Returning true afterwards keeps the button from handling the double click on a page that
        // may already have been left.
        static_cast<QRadioButton*>(watched)->setChecked(true);
        cmdNav_Click(3);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* grid = qobject_cast<QTableView*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (grid && key == Qt::Key_Escape) {
            // This sees Esc when the grid itself has the focus. The row is reloaded from the
            // database, and the event is consumed so that it goes no further.
            descartarFila(grid);
            return true;
        }
        if (grid == grdSucursal && key == Qt::Key_Space) {
            // The space bar switches "Disponible" without the months question.
            espacioEnGrilla_ = true;
            // The key is not consumed, so the grid still switches the cell. The flag must last
            // through that handling, where revisarCeldaSucursal reads it, and the zero timer
            // clears it once the event is done.
            QTimer::singleShot(0, this, [this] { espacioEnGrilla_ = false; });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- steps ---------------------------------------------------------------------------------------

setup::Navegacion frmWizard::navegacion()
{
    // Gathers what the route through the steps depends on. It is worked out anew at each call, as
    // the options and the database contents change while the user works. -1 stands for no option
    // chosen on step 1.
    setup::Navegacion nav;
    nav.opcionConfiguracion = rdbEmpresa->isChecked() ? 0 : rdbSucursal->isChecked() ? 1 : -1;
    for (int i = 0; i < 7; ++i)
        if (rdbCaracterizacion[size_t(i)]->isChecked())
            nav.caracterizacion = i;
    // Without an open database these answers keep the defaults of the structure, so asking for the
    // route does not need the file.
    if (gBDDefinicion) {
        nav.hayImptosCompra = HayImptosCompraPlantilla(*gBDDefinicion);
        nav.hayImptosVenta = HayImptosVentaPlantilla(*gBDDefinicion);
        nav.hayLibrosAsignados = HayLibrosAsignadosMes(*gBDDefinicion, gDatosAsistente.nMesAsistente);
    }
    return nav;
}

// The single entry point for the five buttons, F1 and the double click on an option. Help and
// Cancelar return before any check, so they work even when the current step holds invalid data.
// The other three must first pass ValidarSalidaPaso, which also saves the step.
void frmWizard::cmdNav_Click(int index)
{
    switch (index) {
    case 0:
        bAyudaAbierta = true;
        vt::showHelp(setup::contextoAyuda(nPasoActual_));
        return;
    case 1:
        if (CancelarAsistente()) {
            terminado_ = true;
            // Cancelling and finishing both close through accept(), so the dialog's result does
            // not tell which of them took place.
            accept();
        }
        return;
    default: break;
    }
    const vt::msg::BusyCursor ocupado;
    const setup::Navegacion nav = navegacion();
    // Checked before the step is saved: on a step where an option has to be chosen, "Siguiente"
    // without one shows the message and changes nothing.
    if (index == 3 && setup::pasoSiguiente(nPasoActual_, nav) == setup::kSinOpcion) {
        vt::msg::MsgBox(QStringLiteral("Seleccione la opción con la cual desea trabajar"), Buttons::Ok, Icon::Critical);
        return;
    }
    // Going back saves the step just like going forward, so a step with invalid data cannot be
    // left in either direction.
    if (ValidarSalidaPaso(nPasoActual_) != 0)
        return;
    if (index == 2) {
        const int destino = setup::pasoAnterior(nPasoActual_, nav);
        if (destino >= 0)
            MostrarPaso(destino, 1);
    } else if (index == 3) {
        // The route is asked for again because saving the step may have changed it: the
        // availability just written decides, for example, whether there are tax steps to visit.
        const int destino = setup::pasoSiguiente(nPasoActual_, navegacion());
        if (destino >= 0)
            MostrarPaso(destino, 2);
    } else if (index == 4) {
        // The same button has two uses. On any other step it jumps to the summary; on the summary
        // it finishes the work.
        if (nPasoActual_ != setup::kPasoResumen) {
            MostrarPaso(setup::kPasoResumen, 2);
        } else if (FinalizarAsistente()) {
            terminado_ = true;
            accept();
        }
    }
}

// Shows a step, with the direction deciding whether its data is read. 1 means going back: the page
// keeps what it held and just its flags are set. Any other value means going forward: the page is
// filled from the database. The database must be open, and nPasoActual_ still names the step being
// left until ActualizarBotones runs at the end.
void frmWizard::MostrarPaso(int nPaso, int nDireccion)
{
    auto& db = *gBDDefinicion;
    if (nDireccion == 1) {
        if (nPaso == 0)
            chkNoShowIntro->setChecked(sIntroIva == kMostrarIva);
        // ValidarSalidaPaso switched the list's handler off when the step was left. As going back
        // does not refill the list, it has to be switched on here.
        if (nPaso == 14)
            bListaImptosCompraActiva = true;
        if (nPaso == 16)
            bListaImptosVentaActiva = true;
        if (nPaso == 17)
            bTiposIngresoModificados = false;
        if (nPaso == 19)
            bLibrosEmpresaModificados = false;
    } else {
        // Code grids, account grids and lists are filled on the way forward, so a step shows what
        // the earlier ones have just written.
        if (grillaDePaso(nPaso) >= 0)
            cargarCodigos(grillaDePaso(nPaso));
        if (nPaso >= 4 && nPaso <= 6)
            cargarCuentas(nPaso - 4);
        switch (nPaso) {
        case 11: cargarSucursales(); break;
        case 12: {
            // The row selected on step 11 becomes the branch for the steps that follow. The row
            // may be the empty one for adding, which lies past the stored rows, so the index is
            // checked before use.
            const int fila = grdSucursal->currentIndex().row();
            gDatosAsistente.sCodSucursalAsistente = fila >= 0 && fila < int(datSucursal->rows().size())
                                                        ? datSucursal->rows()[size_t(fila)].values[0].toString()
                                                        : QString();
            // The branch is fixed here for steps 12 to 17. These save under this number and do not
            // look at the branch grid again.
            sucursalPasos_ = sucursalActual();
            wdbCargarActividadesSucursal(db, gDatosAsistente.sCodSucursalAsistente, lstActividad);
            break;
        }
        case 13: wdbCargarMontosCompraSucursal(db, gDatosAsistente.sCodSucursalAsistente, lstMontosCompra); break;
        case 14:
            // Filling the list sets check marks, each of which would call lstImpuestos_ItemCheck
            // and be taken for a click of the user. The flag comes back on when the list is
            // complete.
            bListaImptosCompraActiva = false;
            wdbCargarImptosCompraSucursal(db, gDatosAsistente.sCodSucursalAsistente, lstImpuestosCompra);
            bListaImptosCompraActiva = true;
            break;
        case 15: wdbCargarMontosVentaSucursal(db, gDatosAsistente.sCodSucursalAsistente, lstMontosVenta); break;
        case 16:
            bListaImptosVentaActiva = false;
            wdbCargarImptosVentaSucursal(db, gDatosAsistente.sCodSucursalAsistente, lstImpuestosVenta);
            bListaImptosVentaActiva = true;
            break;
        case 17: cargarLibros(false); break;
        case 19: cargarLibros(true); break;
        case setup::kPasoResumen:
            // When the branches are not complete the summary is not shown: returning here leaves
            // the page, the title, the buttons and nPasoActual_ on the step the user came from.
            if (!setup::ValidarSucursalesCompletas(db)) {
                // Still on the step just left, whose books work table was written back and
                // emptied: fill it again, so that leaving once more writes only new changes.
                if (nPasoActual_ == 17 || nPasoActual_ == 19)
                    cargarLibros(nPasoActual_ == 19);
                return;
            }
            // The text is kept in resumen_ as well as shown, because FinalizarAsistente stores it
            // with the ending.
            resumen_ = setup::GenerarResumen(db, gDatosAsistente, vt::locale::shortDate(QDate::currentDate()));
            txtResumen->setPlainText(resumen_);
            break;
        default: break;
        }
    }
    lblStep[size_t(nPaso)]->setText(setup::TextoPaso(nPaso, gDatosAsistente.sCodSucursalAsistente));
    for (int i = 0; i < setup::kPasos; ++i)
        fraStep[size_t(i)]->setEnabled(i == nPaso);
    // The purchase and sales tax grids (steps 8 and 10) get a taller window; any other step has
    // the usual height.
    const int extra = nPaso == 8 ? (7100 - 5520) / 15 : nPaso == 10 ? (7000 - 5520) / 15 : 0;
    // The division drops the remainder: step 8 adds 1580 / 15 = 105, giving a height of 625, and
    // step 10 adds 1480 / 15 = 98, giving 618. The other steps get 520, so the window also shrinks
    // back after a tax grid. The width the user chose is kept.
    resize(width(), kAlturaNormal + extra);
    pila_->setCurrentIndex(nPaso);
    ActualizarTitulo();
    ActualizarBotones(nPaso);
}

void frmWizard::ActualizarTitulo()
{
    setWindowTitle(vt::msg::programTitle() + QStringLiteral(" [") + vt::shell::programVersion() + QStringLiteral("] - ")
                   + setup::TextoPeriodo(gDatosAsistente.nMesAsistente, gDatosAsistente.nAnoAsistente));
}

// This is where the current step actually changes, so it has to come last in MostrarPaso. The
// summary step turns "Siguiente" off and renames the last button, which then finishes the work.
void frmWizard::ActualizarBotones(int nPaso)
{
    nPasoActual_ = nPaso;
    cmdNav[2]->Enabled(nPaso != 0);
    cmdNav[3]->Enabled(nPaso != setup::kPasoResumen);
    cmdNav[4]->setCaption(nPaso == setup::kPasoResumen ? QStringLiteral("Actuali&zar") : QStringLiteral("&Resumir"));
    cmdNav[0]->Enabled(true);
    cmdNav[1]->Enabled(true);
    cmdNav[4]->Enabled(true);
    // On step 11 the current row decides about "Siguiente", which overrides the general rule
    // above. The call made while the grid was loading had no effect, because nPasoActual_ was not
    // yet 11.
    if (nPaso == 11)
        actualizarSiguienteSucursal();
}

// Checks the step being left and writes what it holds: 0 lets the user go, 1 keeps the step, with
// the reason already shown. The lists of steps 12 to 16 are saved here, while the grids write row
// by row and need just their last row closed.
int frmWizard::ValidarSalidaPaso(int nPaso)
{
    auto& db = *gBDDefinicion;
    // True means nothing is ticked, in which case the message has already been shown. An empty
    // list counts as nothing ticked, so the step cannot be left then either.
    auto sinSeleccion = [](QListWidget* lista, const char* mensaje) {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked)
                return false;
        vt::msg::MsgBox(QString::fromUtf8(mensaje), Buttons::Ok, Icon::Critical);
        return true;
    };
    // The open editor and row have to be written before the checks below, because these look in
    // the database and not in the grid. A row that is refused keeps the user on the step.
    if (const int g = grillaDePaso(nPaso); g >= 0 && !datCodigos_[size_t(g)]->finishEditing())
        return 1;
    if (nPaso >= 4 && nPaso <= 6 && !datCuentas_[size_t(nPaso - 4)]->finishEditing())
        return 1;
    switch (nPaso) {
    case 3:
        if (!HayActividadesPlantilla(db)) {
            vt::msg::MsgBox(QStringLiteral("Al menos una Actividad debe estar Disponible"), Buttons::Ok,
                            Icon::Critical);
            return 1;
        }
        return 0;
    case 7:
    case 9:
        if (!(nPaso == 7 ? HayMontosCompraPlantilla(db) : HayMontosVentaPlantilla(db))) {
            vt::msg::MsgBox(QStringLiteral("Al menos un Monto debe estar Disponible"), Buttons::Ok, Icon::Critical);
            return 1;
        }
        // The flag handed over here is the one that revisarCeldaCodigo and lstImpuestos_ItemCheck
        // consult to refuse a tax when no taxable amount is available, so the amounts have to be
        // settled before the tax steps.
        if (nPaso == 7)
            wdbConfigurarMontosCompra(db, bSinMontoAfectoCompra);
        else
            wdbConfigurarMontosVenta(db, bSinMontoAfectoVenta);
        return 0;
    case 11: return datSucursal->finishEditing() ? 0 : 1;
    case 12:
        if (sinSeleccion(lstActividad, "Tiene que seleccionar al menos una Actividad"))
            return 1;
        // Saved under the branch fixed on entering step 12, not under the row now current in the
        // branch grid.
        GrabarActividadesSucursal(db, sucursalPasos_, lstActividad);
        return 0;
    case 13:
        if (sinSeleccion(lstMontosCompra, "Tiene que seleccionar al menos un Monto para Compras"))
            return 1;
        GrabarMontosCompraSucursal(db, sucursalPasos_, lstMontosCompra, bSinMontoAfectoCompra);
        return 0;
    case 14:
        // No tax at all is a valid choice, so there is no check for an empty selection. The
        // handler goes off here and is switched on again when the step is shown.
        bListaImptosCompraActiva = false;
        GrabarImptosCompraSucursal(db, sucursalPasos_, lstImpuestosCompra);
        return 0;
    case 15:
        if (sinSeleccion(lstMontosVenta, "Tiene que seleccionar al menos un Monto para Ventas"))
            return 1;
        GrabarMontosVentaSucursal(db, sucursalPasos_, lstMontosVenta, bSinMontoAfectoVenta);
        return 0;
    case 16:
        bListaImptosVentaActiva = false;
        GrabarImptosVentaSucursal(db, sucursalPasos_, lstImpuestosVenta);
        return 0;
    case 17:
    case 19: {
        const bool empresa = nPaso == 19;
        // The last row goes to the work table first, then the table is confirmed and written to
        // the month, and only then is it emptied. In another order the last change would be
        // missing or there would be nothing left to write.
        if (!(empresa ? datLibroEmpresa : datTiposIngreso)->finishEditing())
            return 1;
        if (!confirmarTiposIngreso(empresa))
            return 1;
        // The book changes are now stored, so the deletions they asked for stay in the queue and
        // Esc must no longer be able to take them out.
        borradosFila_.clear();
        EliminarTiposIngreso(db);
        (empresa ? bLibrosEmpresaModificados : bTiposIngresoModificados) = false;
        return 0;
    }
    default: return 0;
    }
}

// Writes the changed book settings to the month and, if the user wishes, to the later ones. False
// keeps the step open. When nothing was modified it returns true without asking or writing.
bool frmWizard::confirmarTiposIngreso(bool empresa)
{
    if (!(empresa ? bLibrosEmpresaModificados : bTiposIngresoModificados))
        return true;
    const QString primera =
        empresa ? QStringLiteral("¿Desea utilizar esta nueva combinación de Tipos de Ingreso para los Libros de la "
                                 "Sucursal para el resto de los meses?")
                : QStringLiteral("¿Desea utilizar esta nueva combinación de Origen y Tipos de Ingreso de los Libros "
                                 "para el resto de los meses?");
    // "No" does not stop the save, it limits it to the month at hand. With month 3, "Si" covers
    // March to December and "No" covers March alone.
    const bool diciembre =
        vt::msg::MsgBox(primera
                            + QStringLiteral("\n\nHaga Click en el botón 'Si' si desea utilizar esta nueva combinación "
                                             "de Tipos de Ingreso para los Libros desde este Mes hasta Diciembre\n\n"
                                             "Haga Click en el botón 'No' si desea utilizar esta nueva combinación de "
                                             "Tipos de Ingreso para los Libros sólo para este Mes"),
                        Buttons::YesNo, Icon::Question)
        == Answer::Yes;
    // The later months take the new settings too: a book of theirs that holds documents is asked
    // for, month by month, as the month at hand was.
    std::vector<vt::books::MesLibro> conservados;
    // With "No" this is skipped and the list of kept books stays empty. Company settings are
    // reviewed and saved under branch 1, those of a branch under the number fixed at step 12.
    if (diciembre
        && !setup::revisarMesesSiguientes(*gBDDefinicion, empresa, empresa ? 1 : sucursalPasos_,
                                          gDatosAsistente.nMesAsistente, cola_, conservados))
        return false;
    // The save reports its result through this global, so an older error has to be cleared before
    // the call.
    gNumErrDef = 0;
    if (empresa)
        GrabarTiposIngresoSucursal(*gBDDefinicion, 1, gDatosAsistente.nMesAsistente, diciembre, conservados);
    else
        GrabarTiposIngreso(*gBDDefinicion, sucursalPasos_, gDatosAsistente.nMesAsistente, diciembre, conservados);
    if (gNumErrDef != 0) {
        vt::msg::MsgBox(setup::textoError(gNumErrDef, gDesErrDef), Buttons::Ok, Icon::Critical);
        return false;
    }
    return true;
}

// --- branches ------------------------------------------------------------------------------------

void frmWizard::cargarSucursales()
{
    std::vector<vt::ui::EditableGridModel::Row> filas;
    // Holds the stored state of each row, in the order of the grid. -1 marks a state that is null
    // in the database, which the grid shows as not available.
    estadoGuardado_.clear();
    for (auto rs = TraerSucursalesMes(*gBDDefinicion, gDatosAsistente.nMesAsistente); rs.isOpen() && !rs.eof();
         rs.moveNext()) {
        const QVariant estado = rs.value(QStringLiteral("nEstado"));
        estadoGuardado_.push_back(estado.isNull() ? -1 : estado.toInt());
        filas.push_back({rs.value(QStringLiteral("nlNumItem")),
                         {rs.value(QStringLiteral("sCodSuc")), rs.value(QStringLiteral("sNomSuc")),
                          rs.value(QStringLiteral("sDireccion")), estado.toInt() != 0 ? -1 : 0}});
    }
    datSucursal->setRows(std::move(filas));
    // The rows are freshly read, so no unsaved change is left whose deletions might have to be
    // taken back.
    borradosFila_.clear();
    if (datSucursal->rowCount() > 0)
        grdSucursal->setCurrentIndex(datSucursal->index(0, 0));
    actualizarSiguienteSucursal();
}

// 0 means that there is no stored branch to work on: no current row, the empty row for adding, or
// a new row whose null key converts to 0.
int32_t frmWizard::sucursalActual() const
{
    const int fila = grdSucursal->currentIndex().row();
    if (fila < 0 || fila >= int(datSucursal->rows().size()))
        return 0;
    return datSucursal->rows()[size_t(fila)].key.toInt();
}

// Judges a new cell value before it is stored. An empty text accepts it; the single space refuses
// it without a second message, as the reason has been shown here. Besides checking, the
// availability column asks the user about documents and months and queues the deletions agreed to.
QString frmWizard::revisarCeldaSucursal(int row, int column, const QVariant& value)
{
    // The row for adding has an index equal to the number of stored rows, so it has no entry to
    // read. It counts as new with an empty code, like a row typed but not yet saved.
    const bool nueva = row >= int(datSucursal->rows().size()) || datSucursal->rows()[size_t(row)].key.isNull();
    const QString codigo =
        row < int(datSucursal->rows().size()) ? datSucursal->rows()[size_t(row)].values[0].toString() : QString();
    const int32_t sucursal = nueva ? 0 : datSucursal->rows()[size_t(row)].key.toInt();
    const QString rechazo = QStringLiteral(" "); // refused, the reason shown here
    auto error = [&](const QString& texto, Icon icono, int columna, bool editar) {
        vt::msg::MsgBox(texto, Buttons::Ok, icono);
        irA(grdSucursal, row, columna, editar);
        return rechazo;
    };
    if (column == 0 && codigo.compare(setup::kCasaMatriz, Qt::CaseInsensitive) == 0)
        return error(QStringLiteral("No es posible cambiar el Código de la Casa Matriz"), Icon::Critical, 0, false);
    // The code has to come first: storing it is what gives the new row its defaults, and the rules
    // of the other columns refer to it.
    if (column != 0 && codigo.isEmpty())
        return error(QStringLiteral("Ingrese primero el Código de la Sucursal"), Icon::Information, 0, false);
    switch (column) {
    case 0: {
        bool silencio = false;
        const QString mensaje = setup::revisarCodigoSucursal(*gBDDefinicion, value.toString(), sucursal, silencio);
        if (mensaje.isEmpty())
            return {};
        // Some codes are refused without a message; the cell is then neither reported nor opened
        // again.
        if (silencio)
            return rechazo;
        return error(mensaje, Icon::Critical, 0, true);
    }
    case 1:
        if (value.toString().trimmed().isEmpty())
            return error(QStringLiteral("Ingrese el Nombre de la Sucursal"), Icon::Critical, 1, true);
        return {};
    case 2:
        if (value.toString().trimmed().isEmpty())
            return error(QStringLiteral("Ingrese la Dirección de la Sucursal"), Icon::Critical, 2, true);
        return {};
    case 3: {
        const bool disponible = value.toInt() != 0;
        if (codigo.compare(setup::kCasaMatriz, Qt::CaseInsensitive) == 0 && !disponible)
            return error(QStringLiteral("La Casa Matriz siempre está Disponible"), Icon::Critical, 0, false);
        // A branch that is not saved yet has no documents to ask about, and escribirSucursal
        // writes its state for the month at hand alone.
        if (nueva)
            return {};
        setup::PreguntaDisponibilidad p;
        // Documents matter only when the branch is switched off. A false answer drops the change,
        // and the cursor returns to the code.
        if (!disponible && !setup::preguntarDocumentosSucursal(sucursal, gDatosAsistente.nMesAsistente, cola_, p)) {
            irA(grdSucursal, row, 0, false);
            return rechazo;
        }
        // The answer is kept in a member because the row is written later, by escribirSucursal.
        // With the space bar the question is left out and the member keeps its value.
        if (!espacioEnGrilla_)
            bDisponibilidadHastaDiciembre = setup::preguntarDisponibilidadMeses();
        if (!disponible) {
            if (p.eliminar) {
                // One entry covers all the books of the branch in the month. Only an entry added
                // by this very change is noted in borradosFila_, so Esc on the row cannot remove a
                // deletion agreed to earlier.
                const setup::BorradoMes b{sucursal, gDatosAsistente.nMesAsistente, setup::kTodosLosLibros};
                if (!cola_.cubre(b)) {
                    cola_.agregar(b);
                    borradosFila_.push_back(b);
                }
            } else if (p.totalMes > 0) {
                // The month has documents and the user did not agree to delete them, so the branch
                // stays available. With a total of 3 and no consent the change is refused; with a
                // total of 0 it is accepted and nothing is queued.
                irA(grdSucursal, row, 0, false);
                return rechazo;
            }
        }
        return {};
    }
    default: return {};
    }
}

// Writes an edited row to the database. Setting accepted to false leaves it unsaved, with the
// message already shown. The cell checks ran one value at a time, so a new row may arrive here
// with cells the user never visited.
void frmWizard::escribirSucursal(int row, bool& accepted)
{
    const auto& fila = datSucursal->rows()[size_t(row)];
    setup::FilaSucursal f;
    f.sucursal = fila.key.isNull() ? 0 : fila.key.toInt();
    f.codigo = fila.values[0].toString();
    f.nombre = fila.values[1].toString();
    f.direccion = fila.values[2].toString();
    f.estado = fila.values[3].toInt() != 0 ? 1 : 0;
    if (f.sucursal == 0) {
        // The key columns pass their rules again before a new branch is written.
        bool silencio = false;
        QString mensaje = setup::revisarCodigoSucursal(*gBDDefinicion, f.codigo, 0, silencio);
        int columna = 0;
        if (mensaje.isEmpty() && f.nombre.trimmed().isEmpty()) {
            mensaje = QStringLiteral("Ingrese el Nombre de la Sucursal");
            columna = 1;
        }
        if (mensaje.isEmpty() && f.direccion.isEmpty()) {
            mensaje = QStringLiteral("Ingrese dirección de la Sucursal");
            columna = 2;
        }
        if (!mensaje.isEmpty()) {
            if (!silencio)
                vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Critical);
            // The cursor goes to the first cell that failed, in the order code, name, address,
            // without opening an editor.
            irA(grdSucursal, row, columna, false);
            accepted = false;
            return;
        }
    }
    vt::db::Error err;
    if (!setup::grabarSucursal(*gBDDefinicion, f, gDatosAsistente.nMesAsistente,
                               fila.key.isNull() ? false : bDisponibilidadHastaDiciembre, err)) {
        vt::msg::MsgBox(setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical);
        accepted = false;
        return;
    }
    // A null key is what marks a row as new throughout this class. Setting it after the save makes
    // the next edit of the row an update and lets "Siguiente" accept it.
    datSucursal->setKey(row, f.sucursal);
    // A branch just added has no entry in the list of stored states yet. With 3 entries and the
    // new branch in row 3, the list grows to 4 before the state is set.
    if (int(estadoGuardado_.size()) <= row)
        estadoGuardado_.resize(size_t(row) + 1, -1);
    estadoGuardado_[size_t(row)] = f.estado;
    borradosFila_.clear();
    // "Siguiente" needs a row without pending changes, which can only be judged after this handler
    // has returned and the model has taken the row as written.
    QTimer::singleShot(0, this, [this] { actualizarSiguienteSucursal(); });
}

// "Siguiente" is enabled only on a branch that is saved, unchanged, coded and available, since
// step 12 takes the branch from this row. The test for step 11 matters because the signals of the
// grid also arrive while another step is shown, whose button must not be touched.
void frmWizard::actualizarSiguienteSucursal()
{
    if (nPasoActual_ != 11)
        return;
    const int fila = grdSucursal->currentIndex().row();
    bool habilitado = fila >= 0 && fila < int(datSucursal->rows().size());
    if (habilitado) {
        const auto& r = datSucursal->rows()[size_t(fila)];
        habilitado = !r.key.isNull() && !datSucursal->isDirty(fila) && !r.values[0].toString().isEmpty()
                     && r.values[3].toInt() != 0;
    }
    cmdNav[3]->Enabled(habilitado);
}

// The row for adding comes right after the stored ones, so its index is their number: with rows 0
// to 4 it is 5.
void frmWizard::cmdAgregarSucursal_Click()
{
    const int nueva = int(datSucursal->rows().size());
    grdSucursal->setCurrentIndex(datSucursal->index(nueva, 0));
    grdSucursal->edit(datSucursal->index(nueva, 0));
    grdSucursal->setFocus();
}

// Drops the unsaved change of a row by reading the whole grid again from the database.
// cargarLibros also uses it, as the way to fill a book grid from its work table.
void frmWizard::descartarFila(QTableView* grid)
{
    // The deletions the row's change asked for go with it.
    for (const setup::BorradoMes& b : borradosFila_)
        cola_.quitar(b);
    borradosFila_.clear();
    // The reload loses the current cell, so its place is noted first and restored at the end,
    // provided that the row still exists.
    const QModelIndex actual = grid->currentIndex();
    // The position of the grid in its array is the index g that the loading methods expect.
    const auto codigos = std::find(grdCodigos_.begin(), grdCodigos_.end(), grid);
    const auto cuentas = std::find(grdCuentas_.begin(), grdCuentas_.end(), grid);
    if (cuentas != grdCuentas_.end()) {
        cargarCuentas(int(cuentas - grdCuentas_.begin()));
    } else if (codigos != grdCodigos_.end()) {
        cargarCodigos(int(codigos - grdCodigos_.begin()));
    } else if (grid == grdSucursal) {
        cargarSucursales();
    } else {
        const bool empresa = grid == grdLibroEmpresa;
        auto* modelo = empresa ? datLibroEmpresa : datTiposIngreso;
        std::vector<vt::ui::EditableGridModel::Row> filas;
        vt::db::Error err;
        // The books come from the work table, which holds the settings of one branch and month,
        // with the rows already accepted in this step. Esc thus undoes the current row and not the
        // whole step.
        auto rs = gBDDefinicion->openRecordset(QStringLiteral("SELECT * FROM TiposIngreso ORDER BY nLibro"), err);
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            const int libro = rs.value(QStringLiteral("nLibro")).toInt();
            std::vector<QVariant> v{empresa ? textoDe(kLibrosEmpresa, libro) : textoDe(kLibrosSucursal, libro),
                                    textoDe(kOrigenes, rs.value(QStringLiteral("nOrigen")).toInt()),
                                    textoDe(kIngresos, rs.value(QStringLiteral("nIngreso")).toInt())};
            if (empresa)
                v.push_back(rs.value(QStringLiteral("nSucursal")).toInt() != 0 ? -1 : 0);
            filas.push_back({libro, v});
        }
        modelo->setRows(std::move(filas));
    }
    if (actual.isValid() && actual.row() < grid->model()->rowCount())
        grid->setCurrentIndex(grid->model()->index(actual.row(), actual.column()));
}

// --- books ---------------------------------------------------------------------------------------

void frmWizard::cargarLibros(bool empresa)
{
    auto& db = *gBDDefinicion;
    // The work table serves the company and the branches in turn, so what it held has to go before
    // the settings of this branch and month are put in.
    EliminarTiposIngreso(db);
    const long sucursal = empresa ? 1 : sucursalPasos_;
    // Company: all seven books; a branch: those the company lets branches keep in the month.
    CargarTiposIngreso(db, sucursal, gDatosAsistente.nMesAsistente, !empresa).close();
    (empresa ? bLibrosEmpresaModificados : bTiposIngresoModificados) = false;
    // This must precede the call below: descartarFila takes the listed deletions out of the queue,
    // and here those entries belong to accepted changes that have to stay.
    borradosFila_.clear();
    descartarFila(empresa ? grdLibroEmpresa : grdTiposIngreso);
    auto* grid = empresa ? grdLibroEmpresa : grdTiposIngreso;
    // The cursor starts in column 1, the origin, because the name of the book in column 0 cannot
    // be edited.
    if (grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 1));
}

// Judges the row as it would look after the change: the column being edited supplies the new value
// and the others keep their stored ones, since origin, type of entry and assignment are checked
// together. An empty result accepts the value and a space refuses it.
QString frmWizard::revisarCeldaLibro(bool empresa, int row, int column, QVariant& value)
{
    auto* modelo = empresa ? datLibroEmpresa : datTiposIngreso;
    auto* grid = empresa ? grdLibroEmpresa : grdTiposIngreso;
    const auto& r = modelo->rows()[size_t(row)];
    setup::FilaLibro fila;
    fila.libro = r.key.toInt();
    fila.origen = valorDe(kOrigenes, column == 1 ? value : r.values[1]);
    fila.ingreso = valorDe(kIngresos, column == 2 ? value : r.values[2]);
    fila.sucursal = empresa ? ((column == 3 ? value : r.values[3]).toInt() != 0 ? 1 : 0) : 0;
    // The branch grid has no column for the assignment, so the row is passed on as assigned.
    if (!empresa)
        fila.sucursal = 1;
    // Picking the value that was already there is reported as no change. Column 3 never sets this,
    // as switching a check box always changes it.
    fila.sinCambio = (column == 1 && fila.origen == valorDe(kOrigenes, r.values[1]))
                     || (column == 2 && fila.ingreso == valorDe(kIngresos, r.values[2]));
    // The check may add a deletion to the queue. Comparing the size shows whether it did, and the
    // last entry is then noted so that Esc can withdraw it with the row.
    const size_t antes = cola_.pendientes().size();
    const int32_t sucursal = empresa ? 1 : sucursalPasos_;
    switch (setup::revisarCambioLibro(*gBDDefinicion, empresa, sucursal, gDatosAsistente.nMesAsistente, column, fila,
                                      cola_)) {
    case setup::ResultadoLibro::Acepta:
        if (cola_.pendientes().size() > antes)
            borradosFila_.push_back(cola_.pendientes().back());
        return {};
    case setup::ResultadoLibro::Rechaza: irA(grid, row, column, true); return QStringLiteral(" ");
    case setup::ResultadoLibro::RestauraAsignacion:
        // The tick is put back after the model has finished refusing the value, because setting
        // the cell in the middle of its own check would clash with it.
        QTimer::singleShot(0, this, [modelo, row] { modelo->setCell(row, 3, -1); });
        irA(grid, row, 0, false);
        return QStringLiteral(" ");
    }
    return {};
}

// Updates only the work table; the settings of the month are written by confirmarTiposIngreso when
// the step is left. The number of the book is enough to find the row, as the table holds a single
// branch at a time.
void frmWizard::escribirLibro(bool empresa, int row, bool& accepted)
{
    auto* modelo = empresa ? datLibroEmpresa : datTiposIngreso;
    const auto& r = modelo->rows()[size_t(row)];
    vt::db::Error err;
    if (empresa)
        gBDDefinicion->execute(
            QStringLiteral("UPDATE TiposIngreso SET nOrigen = ?, nIngreso = ?, nSucursal = ? WHERE nLibro = ?"),
            {valorDe(kOrigenes, r.values[1]), valorDe(kIngresos, r.values[2]), r.values[3].toInt() != 0 ? 1 : 0, r.key},
            err);
    else
        gBDDefinicion->execute(QStringLiteral("UPDATE TiposIngreso SET nOrigen = ?, nIngreso = ? WHERE nLibro = ?"),
                               {valorDe(kOrigenes, r.values[1]), valorDe(kIngresos, r.values[2]), r.key}, err);
    if (!err.ok()) {
        vt::msg::MsgBox(setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical);
        accepted = false;
        return;
    }
    // The accepted row keeps the deletions it asked for: a later Esc concerns only changes made
    // after this point.
    borradosFila_.clear();
}

// --- company codes -------------------------------------------------------------------------------

int frmWizard::grillaDePaso(int paso) const
{
    // The result indexes the arrays of the code grids and is cast to setup::GrillaCodigos. -1
    // means that the step has no such grid, which the callers test before using it.
    switch (paso) {
    case 3: return 0;
    case 7: return 1;
    case 8: return 2;
    case 9: return 3;
    case 10: return 4;
    default: return -1;
    }
}

// Fills one of the five code grids and keeps the stored availability beside it. It runs when the
// step is entered, after Esc, and after a whole group of taxes has been switched.
void frmWizard::cargarCodigos(int g)
{
    auto& db = *gBDDefinicion;
    vt::db::Recordset rs;
    switch (g) {
    case 0: rs = TraerActividadesPlantilla(db); break;
    case 1: rs = TraerMontosCompraPlantilla(db); break;
    case 2: rs = TraerImptosCompraPlantilla(db); break;
    case 3: rs = TraerMontosVentaPlantilla(db); break;
    default: rs = TraerImptosVentaPlantilla(db); break;
    }
    const QString campo = g == 0 ? QStringLiteral("nCodActividad") : QStringLiteral("nCodMonto");
    std::vector<vt::ui::EditableGridModel::Row> filas;
    // One entry for each row, in the same order. escribirCodigo compares against it to tell a
    // change of availability from a change of the displayed text.
    auto& guardado = habilitadoGuardado_[size_t(g)];
    guardado.clear();
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int habilitado = rs.value(QStringLiteral("nHabilitado")).toInt() != 0 ? 1 : 0;
        guardado.push_back(habilitado);
        filas.push_back({rs.value(campo),
                         {rs.value(QStringLiteral("cDescTributaria")), rs.value(QStringLiteral("cDescDespliegue")),
                          habilitado ? -1 : 0}});
    }
    rs.close();
    auto* grid = grdCodigos_[size_t(g)];
    // Read before the rows are replaced, as replacing them may lose it.
    const QModelIndex actual = grid->currentIndex();
    datCodigos_[size_t(g)]->setRows(std::move(filas));
    borradosFila_.clear();
    // The cursor stays where it was, within the new rows: row 9 of a grid that now has 6 rows
    // becomes row 5. Without a current cell, row -1 becomes 0 and the column is 1, the first that
    // can be edited.
    if (grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(std::max(0, std::min(actual.row(), grid->model()->rowCount() - 1)),
                                                   actual.isValid() ? actual.column() : 1));
}

// Checks the displayed text and refuses to enable a tax while no taxable amount is available for
// that side, purchases or sales. Disabling a tax is not restricted by this.
QString frmWizard::revisarCeldaCodigo(int g, int row, int column, const QVariant& value)
{
    const auto grilla = static_cast<setup::GrillaCodigos>(g);
    if (column == 1) {
        const QString mensaje = setup::revisarMostrarComo(grilla, value.toString());
        if (mensaje.isEmpty())
            return {};
        vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Critical);
        irA(grdCodigos_[size_t(g)], row, 1, true);
        return QStringLiteral(" ");
    }
    if (column == 2 && value.toInt() != 0
        && ((grilla == setup::GrillaCodigos::ImptosCompra && bSinMontoAfectoCompra)
            || (grilla == setup::GrillaCodigos::ImptosVenta && bSinMontoAfectoVenta))) {
        vt::msg::MsgBox(grilla == setup::GrillaCodigos::ImptosCompra
                            ? QStringLiteral("No es posible seleccionar ningún Impuesto porque no seleccionó ningún "
                                             "Monto Afecto para Compras")
                            : QStringLiteral("No es posible seleccionar ningún Impuesto porque no seleccionó ningún "
                                             "Monto Afecto para Ventas"),
                        Buttons::Ok, Icon::Information);
        return QStringLiteral(" ");
    }
    return {};
}

// Saves the text and the availability of one code. A click on "Disponible" leads here at once,
// while a changed text arrives when its row is accepted.
void frmWizard::escribirCodigo(int g, int row, bool& accepted)
{
    const auto grilla = static_cast<setup::GrillaCodigos>(g);
    const auto& r = datCodigos_[size_t(g)]->rows()[size_t(row)];
    const int codigo = r.key.toInt();
    const int habilitado = r.values[2].toInt() != 0 ? 1 : 0;
    const auto& guardado = habilitadoGuardado_[size_t(g)];
    // Only a real change of availability may switch a group. Editing the text of a code that
    // belongs to one leaves the other codes of the group as they are.
    const bool cambio = row < int(guardado.size()) && guardado[size_t(row)] != habilitado;
    const bool grupo = cambio && setup::esGrupoImptos(grilla, codigo);
    vt::db::Error err;
    if (!setup::grabarCodigoPlantilla(*gBDDefinicion, grilla, codigo, r.values[1].toString(), habilitado, grupo, err)) {
        vt::msg::MsgBox(setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical);
        accepted = false;
        return;
    }
    // Updated only after the save succeeded, so a failed attempt is still seen as a change the
    // next time.
    habilitadoGuardado_[size_t(g)][size_t(row)] = habilitado;
    // The reload replaces the rows of the model that is calling this handler, so it waits until
    // the handler has returned.
    if (grupo) // the grid shows the whole group switched
        QTimer::singleShot(0, this, [this, g] { cargarCodigos(g); });
}

// Reacts to a tick in a tax list of a branch. Most of the list is saved on leaving the step; only
// a code that belongs to the group is written at once, for the whole group.
void frmWizard::lstImpuestos_ItemCheck(bool compras, QListWidgetItem* item)
{
    bool& activa = compras ? bListaImptosCompraActiva : bListaImptosVentaActiva;
    if (!activa)
        return;
    QListWidget* lista = compras ? lstImpuestosCompra : lstImpuestosVenta;
    const bool marcado = item->checkState() == Qt::Checked;
    if (marcado && (compras ? bSinMontoAfectoCompra : bSinMontoAfectoVenta)) {
        vt::msg::MsgBox(compras ? QStringLiteral("No es posible seleccionar ningún Impuesto porque no seleccionó "
                                                 "ningún Monto Afecto para Compras")
                                : QStringLiteral("No es posible seleccionar ningún Impuesto porque no seleccionó "
                                                 "ningún Monto Afecto para Ventas"),
                        Buttons::Ok, Icon::Information);
        // Clearing the tick fires itemChanged again. The flag is off meanwhile, so the handler
        // does not call itself for its own correction.
        activa = false;
        item->setCheckState(Qt::Unchecked);
        activa = true;
        return;
    }
    const int codigo = item->data(Qt::UserRole).toInt();
    // Codes 42 to 47, both included, are switched together: ticking 44 enables all of them for the
    // branch, while 41 or 48 changes only its own box.
    if (codigo < 42 || codigo > 47)
        return;
    if (compras)
        HabilitarImptosCompraSucursal(*gBDDefinicion, sucursalPasos_, marcado ? 1 : 0);
    else
        HabilitarImptosVentaSucursal(*gBDDefinicion, sucursalPasos_, marcado ? 1 : 0);
    // Filled again so that it shows the whole group.
    activa = false;
    // Filling the list again replaces the item whose signal is being handled, so it has to wait
    // until the signal has ended.
    QTimer::singleShot(0, this, [this, compras, lista] {
        bool& a = compras ? bListaImptosCompraActiva : bListaImptosVentaActiva;
        a = false;
        if (compras)
            wdbCargarImptosCompraSucursal(*gBDDefinicion, gDatosAsistente.sCodSucursalAsistente, lista);
        else
            wdbCargarImptosVentaSucursal(*gBDDefinicion, gDatosAsistente.sCodSucursalAsistente, lista);
        // The user may have left the step before the timer fired. The handler comes back on only
        // if this list is still the one shown, 14 for purchases and 16 for sales.
        a = nPasoActual_ == (compras ? 14 : 16);
    });
}

// --- discounts and accounts ----------------------------------------------------------------------

void frmWizard::cargarCuentas(int g)
{
    auto& db = *gBDDefinicion;
    vt::db::Recordset rs = g == 0 ? TraerDescuentos(db) : g == 1 ? TraerCuentasCargo(db) : TraerCuentasAbono(db);
    // A check cell holds -1 for yes and 0 for no. Any stored number other than 0 counts as yes,
    // and a null as no.
    auto si = [&rs](const char* campo) { return rs.value(QString::fromLatin1(campo)).toInt() != 0 ? -1 : 0; };
    std::vector<vt::ui::EditableGridModel::Row> filas;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        std::vector<QVariant> v;
        // The values must follow the order of the columns set in construyePaso, because cells are
        // read by position. "Disponible" is column 2 for discounts and column 5 for both kinds of
        // account.
        if (g == 0)
            v = {rs.value(QStringLiteral("nlCodigo")).toString(), rs.value(QStringLiteral("sDescripcion")),
                 si("nEstado")};
        else if (g == 1)
            v = {rs.value(QStringLiteral("sNumero")),
                 rs.value(QStringLiteral("sNombre")),
                 textoDe(kTiposCargo, rs.value(QStringLiteral("nTipoCargo")).toInt()),
                 si("bNacional"),
                 si("bImportado"),
                 si("nEstado")};
        else
            v = {rs.value(QStringLiteral("sNumero")),
                 rs.value(QStringLiteral("sNombre")),
                 si("bNacional"),
                 si("bImportado"),
                 si("bBoletasDev"),
                 si("nEstado")};
        // The row is identified by nlNumItem and not by the visible number, so the user can change
        // the number or code of a stored row without losing track of it.
        filas.push_back({rs.value(QStringLiteral("nlNumItem")), v});
    }
    rs.close();
    datCuentas_[size_t(g)]->setRows(std::move(filas));
}

// The cell check shared by the three grids: an empty text accepts and a space refuses after the
// reason was shown. Rules that span several columns are left to escribirCuenta, which sees the
// whole row.
QString frmWizard::revisarCeldaCuenta(int g, int row, int column, const QVariant& value)
{
    const auto grilla = static_cast<setup::GrillaCuentas>(g);
    auto* modelo = datCuentas_[size_t(g)];
    auto* grid = grdCuentas_[size_t(g)];
    // False on the empty row for adding, which has no stored values; its key then reads as empty,
    // so only column 0 can be filled in first.
    const bool existe = row < int(modelo->rows().size());
    const QString clave = existe ? modelo->rows()[size_t(row)].values[0].toString() : QString();
    const QString rechazo = QStringLiteral(" ");
    auto error = [&](const QString& texto, Icon icono, int columna, bool editar) {
        vt::msg::MsgBox(texto, Buttons::Ok, icono);
        irA(grid, row, columna, editar);
        return rechazo;
    };
    if (column != 0 && clave.isEmpty())
        return error(g == 0 ? QStringLiteral("Ingrese primero el Código del Descuento")
                            : QStringLiteral("Ingrese primero el Número de la Cuenta"),
                     Icon::Information, 0, false);
    QString mensaje;
    switch (column) {
    case 0:
        // An editor closed without a change is no new key.
        if (existe && value.toString() == clave)
            return rechazo;
        mensaje = setup::revisarClaveCuenta(*gBDDefinicion, grilla, value.toString());
        break;
    case 1: mensaje = setup::revisarNombreCuenta(grilla, value.toString()); break;
    case 2:
        if (grilla == setup::GrillaCuentas::Cargo && value.toString().trimmed().isEmpty())
            mensaje = QStringLiteral("Ingrese el Tipo de la Cuenta de Cargo");
        break;
    default: break;
    }
    if (mensaje.isEmpty())
        return {};
    // The refused cell is opened again for correction, except the name of a credit account, which
    // is only selected.
    return error(mensaje, Icon::Critical, column, !(column == 1 && grilla == setup::GrillaCuentas::Abono));
}

// Checks the row as a whole and saves it. Refusing sets accepted to false and leaves the row
// unsaved.
void frmWizard::escribirCuenta(int g, int row, bool& accepted)
{
    const auto grilla = static_cast<setup::GrillaCuentas>(g);
    const auto& r = datCuentas_[size_t(g)]->rows()[size_t(row)];
    setup::FilaCuenta f;
    f.item = r.key.isNull() ? 0 : r.key.toInt();
    f.clave = r.values[0].toString();
    f.nombre = r.values[1].toString();
    // Reads a check cell by column. The positions differ by grid: charge accounts have the account
    // type in column 2, so their boxes start at 3, while those of credit accounts start at 2.
    auto marcado = [&r](int i) { return r.values[size_t(i)].toInt() != 0; };
    if (grilla == setup::GrillaCuentas::Descuentos) {
        f.disponible = marcado(2);
    } else if (grilla == setup::GrillaCuentas::Cargo) {
        f.tipoCargo = valorDe(kTiposCargo, r.values[2]);
        f.nacional = marcado(3);
        f.importado = marcado(4);
        f.disponible = marcado(5);
    } else {
        f.nacional = marcado(2);
        f.importado = marcado(3);
        f.boletas = marcado(4);
        f.disponible = marcado(5);
    }
    // This rule concerns the uses of the account taken together, so no single cell is at fault:
    // columna stays at -1 and the cursor does not move.
    QString mensaje = setup::revisarUsoCuenta(grilla, f.nacional, f.importado, f.boletas);
    int columna = -1;
    if (mensaje.isEmpty() && f.item == 0) {
        // The key columns of a new row pass their rules again.
        mensaje = setup::revisarClaveCuenta(*gBDDefinicion, grilla, f.clave);
        // columna follows the check in progress, so when a message comes up it names the failing
        // cell: 0 for the key, 1 for the name.
        columna = 0;
        if (mensaje.isEmpty()) {
            mensaje = setup::revisarNombreCuenta(grilla, f.nombre);
            columna = 1;
        }
    }
    if (!mensaje.isEmpty()) {
        vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Critical);
        if (columna >= 0)
            irA(grdCuentas_[size_t(g)], row, columna, false);
        accepted = false;
        return;
    }
    vt::db::Error err;
    if (!setup::grabarCuenta(*gBDDefinicion, grilla, f, err)) {
        vt::msg::MsgBox(setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical);
        accepted = false;
        return;
    }
    // With its key set, the row counts as stored: its defaults are not applied again and the next
    // save updates it.
    datCuentas_[size_t(g)]->setKey(row, f.item);
}

// The model counts the empty row for adding among its rows, so the last index is that row: with 5
// stored accounts rowCount is 6 and the new one is row 5.
void frmWizard::cmdAgregar_Click(int g)
{
    auto* grid = grdCuentas_[size_t(g)];
    const int nueva = grid->model()->rowCount() - 1;
    grid->setCurrentIndex(grid->model()->index(nueva, 0));
    grid->edit(grid->model()->index(nueva, 0));
    grid->setFocus();
}
