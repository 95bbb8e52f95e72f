// The import assistant's one window: the action bar, the thirteen pages grppaso(0) to grppaso(12) and the
// navigation buttons. Its rules are in import_assistant/WizardRules.h.

#include "import_assistant/ui/ImportWizard.h"

#include "admin/ListContribuyente.h"
#include "admin/Producto.h"
#include "admin/SharedInstallation.h"
#include "admin/Usuario.h"
#include "common/Rut.h"
#include "import_assistant/SampleWorkbooks.h"
#include "import_assistant/Stores.h"
#include "import_assistant/TemplateImport.h"
#include "import_assistant/WizardRules.h"
#include "import_assistant/ui/frmPropiedades.h"
#include "platform/fs/Files.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "platform/text/Cp1252.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <array>

using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace vt::ia {

namespace {

// Builds the wizard window and leads an import from the choice of a taxpayer to the check of the
// imported rows. The constructor makes the pages and buttons; start opens the data and has to
// succeed before navigation, which reads oAplicacion_. Clicks go through cbBotonClick:
// siguientePagina checks the page being left, CambiaPaso enters the next one. mnPasoActual_,
// oPlantilla_, oDocumento_ and the combos carry the state between pages. importar produces the
// table that the results page shows, and ReiniciaAsistente clears all this for another file.
const QString kTitulo = QStringLiteral("Asistente de Importación.");
// Shared by the arrow and the caption of the current step. It is pasted into style sheets as text,
// so it has to stay in a form that Qt style sheets accept.
const QString kArrow = QStringLiteral("#00CCFF");

// One caption of the action bar. The texts are UTF-8 bytes, which is why buildActionBar reads them
// through QString::fromUtf8. sangria indents a step that belongs under the one above it.
struct Accion {
    const char* texto;
    const char* tip;
    bool sangria;
};
// The position is the page number: entry 3 is the caption of grppaso(3). A page added or moved
// needs the same change in the builders of the constructor.
constexpr std::array<Accion, 13> kAcciones{{
    {"Empresa", "Selección del Contribuyente.", false},
    {"Procesos Pendientes", "Archivos procesados con anteriorirdad.", false},
    {"Datos a Importar", "Identificación del Certificado y Archivo a Importar.", false},
    {"Plantilla", "Plantillas de Importación.", false},
    {"Creación", "Creación de una nueva Plantilla.", true},
    {"Tipo Archivo", "Configuración del Archivo Origen de los Datos.", false},
    {"Configuración Archivo", "Identificación del Tipo de Archivo (Fijo, CSV).", true},
    {"Tipo de Registro", "Asignación de los Tipos de Registro al Archivo.", true},
    {"Definición Registro", "Definición de los Campos de los Registros Asociados al Archivo.", true},
    {"Asociación Campos", "Asociación de los Campos del Registro al Archivo Origen.", true},
    {"Importación", "Proceso de Importación de Archivo Origen.", false},
    {"Prevista", "Prevista de los Datos importados según lo definido.", true},
    {"Reproceso de Archivos", "Salir o Procesar otro Archivo.", false},
}};

// Counted from 0 while months count from 1, so start reads entry m - 1 for month m and stores m
// itself as the item's data.
constexpr std::array<const char*, 12> kMeses{"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                             "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Gives names such as "cbBoton(3)" for a control that is one of a numbered group.
// ReiniciaAsistente looks up the previews by names of this form, so a change of the pattern has to
// be made there too.
QString nombre(const char* base, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index); }

// The parent owns the button, so the callers keep a plain pointer and do not delete it. An
// ampersand in the text makes the next letter the keyboard shortcut.
QPushButton* boton(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

// Pending-list column widths in twips (1/1440 inch), turned into pixels when the list is laid out.
constexpr std::array<int, 12> kAnchosPendientes{270, 2340, 1935, 1710, 2925, 1260, 1230, 0, 0, 0, 0, 0};

} // namespace

// A factory passed in stays the caller's and must outlive the window, because importar calls it on
// each run; without one the window makes and owns its own. Only widgets are built here: no
// database is opened, and the taxpayer, period and book lists stay empty until start fills them.
frmWizard::frmWizard(FabricaImpArchivo* fabrica, QWidget* parent) : QWidget(parent), fabrica_(fabrica)
{
    setObjectName(QStringLiteral("frmWizard"));
    if (!fabrica_) {
        fabricaPropia_ = std::make_unique<FabricaImpArchivoPlantilla>();
        fabrica_ = fabricaPropia_.get();
    }
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Barra"));
    buildActionBar(bar);
    raiz->addWidget(bar);

    auto* derecha = new QVBoxLayout;
    derecha->setContentsMargins(12, 12, 12, 12);
    paginas_ = new QStackedWidget(this);
    paginas_->setObjectName(QStringLiteral("grppaso"));
    // Member function pointers in page order. The loop below adds the pages in this order, so the
    // index in the stack is the page number that CambiaPaso passes to setCurrentIndex.
    const std::array<QWidget* (frmWizard::*)(), 13> builders{
        &frmWizard::buildPage0, &frmWizard::buildPage1, &frmWizard::buildPage2,  &frmWizard::buildPage3,
        &frmWizard::buildPage4, &frmWizard::buildPage5, &frmWizard::buildPage6,  &frmWizard::buildPage7,
        &frmWizard::buildPage8, &frmWizard::buildPage9, &frmWizard::buildPage10, &frmWizard::buildPage11,
        &frmWizard::buildPage12};
    for (int i = 0; i < 13; ++i) {
        // The builders return pages without a parent; adding the page to the stack hands its
        // ownership over.
        QWidget* page = (this->*builders[static_cast<size_t>(i)])();
        page->setObjectName(nombre("grppaso", i));
        paginas_->addWidget(page);
    }
    // By now the thirteen pages exist, carry their names and hang below the window, so their
    // controls can be found by object name. Inside the loop a later page would still be missing.
    ligaPaginasArchivo();
    derecha->addWidget(paginas_, 1);
    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    derecha->addWidget(linea);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    // The order fixes the index used all over the class: 1 cancels, 2 goes back, 3 goes on.
    // cbBotonClick switches on the same numbers.
    const std::array<std::pair<const char*, const char*>, 4> textos{
        {{"Ayuda 3327 y 3328", "Ayuda del Importador 3327 y 3328."},
         {"Cancelar", "Cancelar el Proceso de Importación."},
         {"Anterior", "Retroceder al Paso Anterior."},
         {"Siguiente", "Avanzar al Paso Siguiente."}}};
    for (int i = 0; i < 4; ++i) {
        cbBoton_[i] = boton(nombre("cbBoton", i), QString::fromUtf8(textos[static_cast<size_t>(i)].first), this);
        cbBoton_[i]->setToolTip(QString::fromUtf8(textos[static_cast<size_t>(i)].second));
        cbBoton_[i]->setMinimumWidth(110);
        botones->addWidget(cbBoton_[i]);
        // The index is captured by value, since the loop variable no longer exists when the click
        // arrives.
        connect(cbBoton_[i], &QPushButton::clicked, this, [this, i] { cbBotonClick(i); });
    }
    // The help button is hidden but keeps place 0, so the other three keep their numbers.
    // cbBotonClick has no case for 0.
    cbBoton_[0]->hide();
    derecha->addLayout(botones);
    raiz->addLayout(derecha, 1);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // Only the starting value: procesando starts the timer with 100 milliseconds, which replaces
    // this interval.
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, [this] {
        // The count returns to 0 at 99 and is raised right after, so the bar runs from 1 to 99 and
        // begins again at 1. It shows that work goes on, not how much of it is done.
        if (mnCicloBarra_ == 99)
            mnCicloBarra_ = 0;
        barraactiva(++mnCicloBarra_);
    });
    // The callback has to know the window before a run can report to it. ReiniciaAsistente repeats
    // this call because it replaces the whole object.
    oCallBack_.setVista(this);
    setFixedSize(940, 600);
}

frmWizard::~frmWizard() = default;

// Builds the captions in page order and appends each to acciones_, which CambiaPaso and
// colocaFlecha index by page number. The arrow and the page's picture are made here as well, but
// get their place and content at the first page switch.
void frmWizard::buildActionBar(QWidget* bar)
{
    bar->setFixedWidth(190);
    bar->setAutoFillBackground(true);
    // The selector works through the object name "Barra" that the constructor gives the frame;
    // under another name the bar would lose its orange ground and leave white text on the default
    // colour.
    bar->setStyleSheet(QStringLiteral("QFrame#Barra { background: #FF8000; } QLabel { color: white; }"));
    auto* v = new QVBoxLayout(bar);
    v->setContentsMargins(10, 12, 6, 12);
    v->setSpacing(4);
    for (const char* t : {"Asistente de", "Importación"}) {
        auto* l = new QLabel(QString::fromUtf8(t), bar);
        l->setStyleSheet(QStringLiteral("font: bold 14pt 'Tahoma';"));
        v->addWidget(l);
    }
    auto* sub = new QLabel(QStringLiteral("Barra de Acción"), bar);
    sub->setStyleSheet(QStringLiteral("font: bold 11pt 'Tahoma';"));
    v->addWidget(sub);
    v->addSpacing(8);
    for (int i = 0; i < 13; ++i) {
        const Accion& a = kAcciones[static_cast<size_t>(i)];
        auto* fila = new QHBoxLayout;
        // The space goes in before the label, so an indented caption starts 14 pixels further
        // right than the steps of the upper level.
        if (a.sangria)
            fila->addSpacing(14);
        auto* l = new QLabel(QString::fromUtf8(a.texto), bar);
        l->setObjectName(nombre("lblAcciones", i));
        l->setToolTip(QString::fromUtf8(a.tip));
        fila->addWidget(l, 1);
        v->addLayout(fila);
        acciones_.push_back(l);
    }
    // Hidden, yet still in acciones_, so the captions of pages 8 to 12 keep the index of their
    // page.
    acciones_[7]->hide();
    // The arrow belongs to no layout. colocaFlecha moves it by hand beside the caption of the page
    // shown.
    lblArrow_ = new QLabel(QStringLiteral("◄"), bar);
    lblArrow_->setObjectName(QStringLiteral("lblArrow"));
    lblArrow_->setStyleSheet(QStringLiteral("color: ") + kArrow + QLatin1Char(';'));
    v->addStretch();
    // The picture of the page shown, at the foot of the bar.
    imgAccion_ = new QLabel(bar);
    imgAccion_->setObjectName(QStringLiteral("imgAccion"));
    v->addWidget(imgAccion_, 0, Qt::AlignHCenter);
}

namespace {

// The picture of each page: where the data comes from, its template, its layout, the import.
QIcon imagenDePagina(const QStyle* estilo, int pagina)
{
    // One picture for each page, in page order; the index is the page number.
    static constexpr QStyle::StandardPixmap kImagenes[] = {QStyle::SP_DesktopIcon,
                                                           QStyle::SP_FileDialogDetailedView,
                                                           QStyle::SP_DirOpenIcon,
                                                           QStyle::SP_FileDialogListView,
                                                           QStyle::SP_FileDialogNewFolder,
                                                           QStyle::SP_FileIcon,
                                                           QStyle::SP_FileDialogContentsView,
                                                           QStyle::SP_FileDialogInfoView,
                                                           QStyle::SP_FileDialogDetailedView,
                                                           QStyle::SP_FileLinkIcon,
                                                           QStyle::SP_ArrowDown,
                                                           QStyle::SP_DialogApplyButton,
                                                           QStyle::SP_BrowserReload};
    const int n = static_cast<int>(std::size(kImagenes));
    // A page number outside the table takes the nearest end instead of reading past it: -1 gives
    // the first picture, 13 the last.
    return estilo->standardIcon(kImagenes[std::clamp(pagina, 0, n - 1)]);
}

} // namespace

// Makes a numbered text label. It has no parent yet; the layout it is added to passes it to the
// page, so each result has to go into a layout or be given an owner. Wrapping is switched off for
// short captions that stand beside a control.
QLabel* frmWizard::texto(int index, const QString& text, bool wrap)
{
    auto* l = new QLabel(text);
    l->setObjectName(nombre("lbltextos", index));
    l->setWordWrap(wrap);
    return l;
}

QWidget* frmWizard::buildPage0()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(texto(0, QStringLiteral("El Asistente de Importación (Wizard) le ayudará paso a paso en el proceso de "
                                         "importación de los datos contenidos en el Archivo de Origen.")));
    v->addWidget(texto(1, QStringLiteral("Siga atentamente los Pasos indicados en el asistente para realizar la "
                                         "importación. La Barra de Acción le indicará en que punto del proceso se "
                                         "encuentra.")));
    v->addWidget(
        texto(2, QStringLiteral("Para dar inicio a la importación, seleccione la empresa, año, mes de proceso:")));
    auto* g = new QGridLayout;
    DCContribuyente_ = new QComboBox(p);
    DCContribuyente_->setObjectName(QStringLiteral("DCContribuyente"));
    DCContribuyente_->setMinimumContentsLength(40);
    DCAno_ = new QComboBox(p);
    DCAno_->setObjectName(QStringLiteral("DCAno"));
    DCMes_ = new QComboBox(p);
    DCMes_->setObjectName(QStringLiteral("DCMes"));
    // Never shown to the user: it carries the formatted entries from CargaContribuyentesProducto
    // to start, which copies them into DCContribuyente_.
    cmbRut_ = new QComboBox(p);
    cmbRut_->setObjectName(QStringLiteral("cmbRut"));
    cmbRut_->hide();
    g->addWidget(texto(3, QStringLiteral("Empresa"), false), 0, 0);
    g->addWidget(DCContribuyente_, 0, 1, 1, 3);
    g->addWidget(texto(4, QStringLiteral("Año de Proceso"), false), 1, 0);
    g->addWidget(DCAno_, 1, 1);
    g->addWidget(texto(6, QStringLiteral("Mes de Proceso"), false), 1, 2);
    g->addWidget(DCMes_, 1, 3);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addWidget(
        texto(14, QStringLiteral("Una vez realizada la selección de la empresa presione el botón \"Siguiente\", "
                                 "para continuar con el proceso de importación.")));
    auto* oculto =
        texto(69, QStringLiteral("Para efectuar la carga de importación de datos, debe tener habilitado en el "
                                 "\"Asistente definición Cliente/Contador\", como \"Origen de Ingreso\" desde "
                                 "LIBROS AUXILIARES"));
    oculto->hide();
    v->addWidget(oculto);
    v->addStretch();
    connect(DCContribuyente_, &QComboBox::currentIndexChanged, this, [this] { taxpayerChanged(); });
    // The year is the item's data, not its text. mnAnoProceso_ follows each change made here,
    // while start sets it directly because the signals are blocked during the filling.
    connect(DCAno_, &QComboBox::currentIndexChanged, this, [this] {
        taxpayerChanged();
        mnAnoProceso_ = DCAno_->currentData().toInt();
    });
    // Works as for the year: the data is the month from 1 to 12, so the name shown in the list
    // does not matter to the import.
    connect(DCMes_, &QComboBox::currentIndexChanged, this, [this] {
        taxpayerChanged();
        mnMesProceso_ = DCMes_->currentData().toInt();
    });
    return p;
}

QWidget* frmWizard::buildPage1()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(texto(65, QStringLiteral("El Asistente de Importación ha detectado procesos pendientes.")));
    v->addWidget(texto(64, QStringLiteral("Debera seleccionar si desea continuar alguno de los procesos pendientes "
                                          "detectados, o realizar un nuevo proceso de Importación.")));
    // Both options have the page as parent, and Qt makes radio buttons of one parent exclusive, so
    // checking one clears the other although the list stands between them.
    optProceso_[0] = new QRadioButton(QStringLiteral("Procesos Pendientes."), p);
    optProceso_[0]->setObjectName(nombre("optProceso", 0));
    optProceso_[0]->setChecked(true);
    optProceso_[1] = new QRadioButton(QStringLiteral("Nueva Importación."), p);
    optProceso_[1]->setObjectName(nombre("optProceso", 1));
    v->addWidget(optProceso_[0]);
    // Columns 0 to 6 are for the user. Columns 7 to 11 are hidden and hold what the actions need:
    // the index into mrsPendientes_, the book, the canonical file, the template and the state as a
    // number. eliminaPendiente and listoParaInyectar read them by column number.
    FGPendientes_ = new QTableWidget(0, 12, p);
    FGPendientes_->setObjectName(QStringLiteral("FGPendientes"));
    FGPendientes_->setHorizontalHeaderLabels({QString(), QStringLiteral("Proceso"), QStringLiteral("Estado"),
                                              QStringLiteral("Archivo"), QStringLiteral("Ubicación"),
                                              QStringLiteral("F.Importacion"), QStringLiteral("F.Inyección")});
    FGPendientes_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FGPendientes_->verticalHeader()->hide();
    FGPendientes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGPendientes_->setSelectionMode(QAbstractItemView::SingleSelection);
    FGPendientes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGPendientes_->setWordWrap(false);
    // A width of 0 marks a hidden column. The others count 15 twips to the pixel plus 8 pixels of
    // air: 2340 gives 156 + 8 = 164.
    for (int c = 0; c < 12; ++c) {
        const int ancho = kAnchosPendientes[static_cast<size_t>(c)];
        if (ancho == 0)
            FGPendientes_->setColumnHidden(c, true);
        else
            FGPendientes_->setColumnWidth(c, ancho / 15 + 8);
    }
    v->addWidget(FGPendientes_, 1);
    auto* h = new QHBoxLayout;
    cmdListoBV_ = boton(QStringLiteral("cmdListoBV"), QStringLiteral("Listo para  Inyectar datos"), p);
    cmdEliminarPendiente_ = boton(QStringLiteral("cmdEliminarPendiente"), QStringLiteral("&Eliminar"), p);
    h->addStretch();
    h->addWidget(cmdListoBV_);
    h->addWidget(cmdEliminarPendiente_);
    v->addLayout(h);
    v->addWidget(optProceso_[1]);
    v->addWidget(
        texto(37, QStringLiteral("Una vez realizada la selección del Proceso, presione el botón \"Siguiente\", "
                                 "para continuar.")));
    // clicked is raised by the user only, not by setChecked. Code that changes the option
    // therefore calls optProcesoClick itself, as eliminaPendiente does.
    for (QRadioButton* o : optProceso_)
        connect(o, &QRadioButton::clicked, this, [this] { optProcesoClick(); });
    connect(cmdEliminarPendiente_, &QPushButton::clicked, this, [this] { eliminaPendiente(); });
    connect(cmdListoBV_, &QPushButton::clicked, this, [this] { listoParaInyectar(); });
    return p;
}

QWidget* frmWizard::buildPage2()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(texto(13, QStringLiteral("Datos a Importar"), false));
    v->addWidget(texto(71, QStringLiteral("1.- Seleccione el Tipo de  Libro Auxiliar o Declaración Jurada para el cual "
                                          "Ud. desea importar datos.")));
    v->addWidget(texto(78, QStringLiteral("2.- No es posible efectuar la importación de mas de un libro en forma "
                                          "simulténea.")));
    v->addWidget(texto(10, QStringLiteral("Selección de Libro Auxiliar o Declaración Jurada"), false));
    DCProcesos_ = new QComboBox(p);
    DCProcesos_->setObjectName(QStringLiteral("DCProcesos"));
    v->addWidget(DCProcesos_);
    v->addSpacing(10);
    v->addWidget(texto(15, QStringLiteral("Ruta del Archivo Origen"), false));
    auto* h = new QHBoxLayout;
    // The starting text is a folder, so the test for a file fails and "Siguiente" stays greyed
    // until a real file is named.
    txtNombreArchivo_ = new QLineEdit(QStringLiteral("/"), p);
    txtNombreArchivo_->setObjectName(QStringLiteral("txtNombreArchivo"));
    auto* cmdExaminar = boton(QStringLiteral("cmdExaminar"), QStringLiteral("Examinar..."), p);
    h->addWidget(txtNombreArchivo_, 1);
    h->addWidget(cmdExaminar);
    v->addLayout(h);
    v->addWidget(texto(11, QStringLiteral("Presione el botón \"Examinar\" para buscar el Archivo Origen.")));
    auto* ver = new QHBoxLayout;
    Command1_ = boton(QStringLiteral("Command1"), QStringLiteral("Ver"), p);
    Command1_->setToolTip(QStringLiteral("Exportar a Excell el Resultado de la Importacion"));
    Label1_ = new QLabel(QStringLiteral("clic en \"ver\" para visualizar             Plantilla Ejemplo"), p);
    Label1_->setObjectName(nombre("Label1", 1));
    ver->addWidget(Command1_);
    ver->addWidget(Label1_, 1);
    v->addLayout(ver);
    // The sample button and its label stay hidden until bookChanged shows them, because the sample
    // depends on the book chosen.
    Command1_->hide();
    Label1_->hide();
    v->addStretch();
    connect(DCProcesos_, &QComboBox::currentIndexChanged, this, [this] { bookChanged(); });
    // textChanged is raised for typing and for setText alike, so a path set by examinar or
    // cargaPlantillas also renews the state of "Siguiente".
    connect(txtNombreArchivo_, &QLineEdit::textChanged, this, [this] { actualizaSiguientePagina2(); });
    connect(cmdExaminar, &QPushButton::clicked, this, [this] { examinar(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { verEjemplo(); });
    return p;
}

QWidget* frmWizard::buildPage3()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(texto(18, QStringLiteral("A continuación deberá seleccionar una de las plantillas existentes con la "
                                          "definción de campos para la importación de los datos contenidos en el "
                                          "Archivo Origen.")));
    optPlantilla_[0] = new QRadioButton(QStringLiteral(" Plantilla Existente"), p);
    optPlantilla_[0]->setObjectName(nombre("optPlantilla", 0));
    optPlantilla_[1] = new QRadioButton(QStringLiteral("Crear una Nueva Plantilla."), p);
    optPlantilla_[1]->setObjectName(nombre("optPlantilla", 1));
    // Checked before the connections below are made, so building the page does not run the handler
    // that writes mbPlantillaExistente_.
    optPlantilla_[1]->setChecked(true);
    DCPlantillas_[0] = new QComboBox(p);
    DCPlantillas_[0]->setObjectName(nombre("DCPlantillas", 0));
    cmdPltAvanzado_ = boton(QStringLiteral("cmdPltAvanzado"), QStringLiteral("Avanzado  >>>"), p);
    auto* h = new QHBoxLayout;
    h->addWidget(optPlantilla_[0]);
    h->addWidget(DCPlantillas_[0], 1);
    h->addWidget(cmdPltAvanzado_);
    v->addLayout(h);
    grpPlantillas_ = new QWidget(p);
    grpPlantillas_->setObjectName(QStringLiteral("grpPlantillas"));
    auto* gp = new QHBoxLayout(grpPlantillas_);
    DLPlantillas_ = new QListWidget(grpPlantillas_);
    DLPlantillas_->setObjectName(QStringLiteral("DLPlantillas"));
    auto* gb = new QVBoxLayout;
    auto* prop = boton(QStringLiteral("cmdPropiedades"), QStringLiteral("Propiedades"), grpPlantillas_);
    auto* elim = boton(QStringLiteral("cmdManPlantilla"), QStringLiteral("Eliminar"), grpPlantillas_);
    gb->addWidget(prop);
    gb->addWidget(elim);
    gb->addStretch();
    gp->addWidget(DLPlantillas_, 1);
    gp->addLayout(gb);
    // Closed at first. tagPlantillas_ remembers whether the panel is open, and avanzado and
    // cargaPlantillas show it accordingly.
    grpPlantillas_->hide();
    v->addWidget(grpPlantillas_, 1);
    v->addWidget(texto(17, QStringLiteral("En caso de no tener una Plantilla Existente puede crear una nueva, "
                                          "seleccionanado la opción.")));
    v->addWidget(optPlantilla_[1]);
    v->addWidget(texto(19, QStringLiteral("Una vez seleccionada la opción presione el botón \"Siguiente\".")));
    v->addStretch();
    // toggled also follows changes made by code, so mbPlantillaExistente_ stays right when
    // cargaPlantillas or ReiniciaAsistente selects the new template. Each change calls the handler
    // for both buttons, which does no harm since it only reads the first one.
    for (QRadioButton* o : optPlantilla_)
        connect(o, &QRadioButton::toggled, this, [this] { mbPlantillaExistente_ = optPlantilla_[0]->isChecked(); });
    // Only the identifier is noted here. The rest of the template is loaded by CambiaPaso when
    // page 4 is entered forwards with an existing template.
    connect(DCPlantillas_[0], &QComboBox::currentIndexChanged, this,
            [this] { oPlantilla_.lId = DCPlantillas_[0]->currentData().toInt(); });
    connect(cmdPltAvanzado_, &QPushButton::clicked, this, [this] { avanzado(); });
    connect(prop, &QPushButton::clicked, this, [this] { propiedades(); });
    connect(elim, &QPushButton::clicked, this, [this] { eliminaPlantilla(); });
    return p;
}

QWidget* frmWizard::buildPage4()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(
        texto(20, QStringLiteral("Usted a elegido crear una nueva Plantilla, para esto deberá ingresar los datos "
                                 "que se solicitan a continuación:")));
    v->addWidget(new QLabel(QStringLiteral("Nombre de la Plantilla"), p));
    txtNombrePlantilla_ = new QLineEdit(p);
    txtNombrePlantilla_->setObjectName(QStringLiteral("txtNombrePlantilla"));
    txtNombrePlantilla_->setMaxLength(32);
    v->addWidget(txtNombrePlantilla_);
    v->addWidget(new QLabel(QStringLiteral("Descripción de la Plantilla      (opcional)"), p));
    txtDescripcionPlantilla_ = new QPlainTextEdit(p);
    txtDescripcionPlantilla_->setObjectName(QStringLiteral("txtDescripcionPlantilla"));
    txtDescripcionPlantilla_->setMaximumHeight(80);
    // setPlainText raises textChanged again, but the second call finds 120 characters, which is
    // not above the limit, and ends. A pasted text of 125 characters is thus cut once, losing its
    // last 5.
    connect(txtDescripcionPlantilla_, &QPlainTextEdit::textChanged, this, [this] {
        if (txtDescripcionPlantilla_->toPlainText().size() > 120)
            txtDescripcionPlantilla_->setPlainText(txtDescripcionPlantilla_->toPlainText().left(120));
    });
    v->addWidget(txtDescripcionPlantilla_);
    chkPlantilla_ = new QCheckBox(QStringLiteral("Copiar desde una Plantilla Existente"), p);
    chkPlantilla_->setObjectName(QStringLiteral("chkPlantilla"));
    DCPlantillas_[1] = new QComboBox(p);
    DCPlantillas_[1]->setObjectName(nombre("DCPlantillas", 1));
    DCPlantillas_[1]->hide();
    v->addWidget(chkPlantilla_);
    v->addWidget(DCPlantillas_[1]);
    v->addStretch();
    // Either change of the box puts oPlantilla_.lId back to 0, so an identifier picked up earlier
    // on page 3 is dropped. The list of templates to copy from shows only while the box is ticked.
    connect(chkPlantilla_, &QCheckBox::toggled, this, [this](bool on) {
        DCPlantillas_[1]->setVisible(on);
        oPlantilla_.lId = 0;
        mbCopiarPlantilla_ = on;
    });
    return p;
}

// The controls of this page are not kept in members. Code that needs them has to look them up by
// object name, so a renamed control is no longer found and the compiler does not notice.
QWidget* frmWizard::buildPage5()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    // The file type and the origin each have a group box as parent. That keeps the two pairs of
    // radio buttons independent; on a common parent only one of the four could be checked.
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Archivo"), p);
    auto* tv = new QGridLayout(tipo);
    auto* fijo = new QRadioButton(QStringLiteral("Fijo"), tipo);
    fijo->setObjectName(nombre("optTipoArchivo", 0));
    fijo->setChecked(true);
    auto* csv = new QRadioButton(QStringLiteral("Delimitado (CSV)"), tipo);
    csv->setObjectName(nombre("optTipoArchivo", 1));
    tv->addWidget(fijo, 0, 0);
    tv->addWidget(new QLabel(QStringLiteral("Los campos contenidos tienen un ancho fijo en el Archivo."), tipo), 0, 1);
    tv->addWidget(csv, 1, 0);
    tv->addWidget(new QLabel(QStringLiteral("Los campos vienen separados por un caracter específico."), tipo), 1, 1);
    v->addWidget(tipo);
    auto* origen = new QGroupBox(QStringLiteral("Origen del Archivo"), p);
    auto* ov = new QHBoxLayout(origen);
    auto* win = new QRadioButton(QStringLiteral("Windows"), origen);
    win->setObjectName(nombre("optOrigenArchivo", 0));
    win->setChecked(true);
    auto* dos = new QRadioButton(QStringLiteral("MS-DOS"), origen);
    dos->setObjectName(nombre("optOrigenArchivo", 1));
    ov->addWidget(win);
    ov->addWidget(dos);
    ov->addStretch();
    v->addWidget(origen);
    auto* head = new QCheckBox(QStringLiteral("Considerar primer registro como Nombres de Campo."), p);
    head->setObjectName(QStringLiteral("chkHeadRegistro"));
    v->addWidget(head);
    auto* lineas = new QHBoxLayout;
    auto* ver = new QLineEdit(QStringLiteral("5"), p);
    ver->setObjectName(QStringLiteral("txtVerLineas"));
    ver->setMaxLength(2);
    ver->setFixedWidth(40);
    lineas->addWidget(ver);
    lineas->addWidget(new QLabel(QStringLiteral("Lineas que desea visualizar"), p));
    lineas->addWidget(new QLabel(QStringLiteral("(mínimo 5; máximo 20 )"), p));
    lineas->addStretch();
    v->addLayout(lineas);
    v->addWidget(new QLabel(QStringLiteral("Ventana de Previsualización"), p));
    auto* prev = new QPlainTextEdit(p);
    prev->setObjectName(nombre("txtPreview", 0));
    prev->setReadOnly(true);
    // A font of fixed width keeps the character columns of the preview lines below each other,
    // which is what shows where a fixed-width field begins.
    prev->setFont(QFont(QStringLiteral("Courier New"), 8));
    v->addWidget(prev, 1);
    return p;
}

QWidget* frmWizard::buildPage6()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("Para el Tipo de Archivo seleccionado usted puede configurar las siguientes "
                                           "opciones."),
                            p));
    auto* h = new QHBoxLayout;
    auto* delim = new QCheckBox(QStringLiteral("Delimitador de Texto"), p);
    delim->setObjectName(QStringLiteral("chkDelimitadorTexto"));
    auto* txt = new QLineEdit(p);
    txt->setObjectName(QStringLiteral("txtDelimitadorTexto"));
    txt->setMaxLength(1);
    txt->setFixedWidth(30);
    txt->hide();
    // The box for the text delimiter is shown only while the option is ticked; its content
    // survives unticking.
    connect(delim, &QCheckBox::toggled, txt, &QWidget::setVisible);
    h->addWidget(delim);
    h->addWidget(txt);
    h->addSpacing(20);
    h->addWidget(new QLabel(QStringLiteral("Separador Decimal"), p));
    auto* coma = new QRadioButton(QStringLiteral("Coma"), p);
    coma->setObjectName(nombre("optSeparadorDecimal", 0));
    coma->setChecked(true);
    auto* punto = new QRadioButton(QStringLiteral("Punto"), p);
    punto->setObjectName(nombre("optSeparadorDecimal", 1));
    h->addWidget(coma);
    h->addWidget(punto);
    h->addStretch();
    v->addLayout(h);
    auto* av = boton(QStringLiteral("cmdAvanzado"), QStringLiteral("Avanzado >>>"), p);
    auto* grp = new QWidget(p);
    grp->setObjectName(QStringLiteral("grpAvanzado"));
    auto* g = new QGridLayout(grp);
    auto* nulos = new QLineEdit(QStringLiteral("0"), grp);
    nulos->setObjectName(QStringLiteral("txtNulos"));
    nulos->setMaxLength(1);
    nulos->setFixedWidth(30);
    // This label is made without the panel as parent; adding it to the grid layout below gives it
    // to grp, and so it hides and shows with the panel.
    auto* lblNulos = texto(21, QStringLiteral("Filas nulas al principio."), false);
    auto* cont = new QCheckBox(QStringLiteral("Registros Continuos"), grp);
    cont->setObjectName(QStringLiteral("chkRegistrosContinuos"));
    auto* filtro = new QCheckBox(QStringLiteral("Filtrar Caracteres"), grp);
    filtro->setObjectName(QStringLiteral("chkFiltro"));
    // One row for each of the 256 character codes, so the row number is the code itself.
    // CargaFiltroChar fills the cells.
    grdFiltro_ = new QTableWidget(256, 3, grp);
    grdFiltro_->setObjectName(QStringLiteral("grdFiltro"));
    grdFiltro_->verticalHeader()->hide();
    grdFiltro_->horizontalHeader()->hide();
    grdFiltro_->hide();
    grdFiltro_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFiltro_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing is switched off in the grid, so keys reach the replacement cells only through the
    // window's eventFilter.
    grdFiltro_->installEventFilter(this);
    g->addWidget(nulos, 0, 0);
    g->addWidget(lblNulos, 0, 1);
    g->addWidget(cont, 1, 0, 1, 2);
    g->addWidget(filtro, 2, 0, 1, 2);
    g->addWidget(grdFiltro_, 0, 2, 4, 1);
    grp->hide();
    // isVisible is also false when a parent is hidden, but a click can only come from a page on
    // screen, so here it tells the state of the panel itself. The second line reads it again after
    // the change to choose the caption.
    connect(av, &QPushButton::clicked, this, [av, grp] {
        grp->setVisible(!grp->isVisible());
        av->setText(grp->isVisible() ? QStringLiteral("Avanzado <<<") : QStringLiteral("Avanzado >>>"));
    });
    // The same number box counts rows or, with continuous records, characters; only the label
    // tells which. The label is also the context object, so the connection ends with it.
    connect(cont, &QCheckBox::toggled, lblNulos, [lblNulos](bool on) {
        lblNulos->setText(on ? QStringLiteral("Caractes nulos al principio.")
                             : QStringLiteral("Filas nulas al principio."));
    });
    connect(filtro, &QCheckBox::toggled, grdFiltro_, &QWidget::setVisible);
    // Moving the cell from inside the handler raises the signal again; that second call has column
    // 2 and ends there. Row -1, reported when no cell is current, is left alone.
    connect(grdFiltro_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // The current cell stays in the replacement column.
        if (column != 2 && row >= 0)
            grdFiltro_->setCurrentCell(row, 2);
    });
    v->addWidget(av, 0, Qt::AlignLeft);
    v->addWidget(grp);
    auto* prev = new QPlainTextEdit(p);
    prev->setObjectName(nombre("txtPreview", 1));
    prev->setReadOnly(true);
    prev->setFont(QFont(QStringLiteral("Courier New"), 8));
    v->addWidget(prev, 1);
    return p;
}

QWidget* frmWizard::buildPage7()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* h = new QHBoxLayout;
    // List 0 shows the record types still available and list 1 those of the file. They are the two
    // sides of arbol_, and moverRegistro answers the button that moves a type across.
    for (int i = 0; i < 2; ++i) {
        auto* c = new QVBoxLayout;
        c->addWidget(
            new QLabel(i == 0 ? QStringLiteral("Tipos Disponibles") : QStringLiteral("Tipos de su Archivo"), p));
        auto* t = new QListWidget(p);
        t->setObjectName(nombre("tvRegistros", i));
        c->addWidget(t);
        h->addLayout(c);
    }
    v->addLayout(h);
    auto* mover = boton(nombre("cmdMover", 0), QStringLiteral(">"), p);
    mover->setToolTip(QStringLiteral("Agregar el Tipo de Registro a su Archivo"));
    v->addWidget(mover, 0, Qt::AlignLeft);
    connect(mover, &QPushButton::clicked, this, [this] { moverRegistro(); });
    auto* prev = new QPlainTextEdit(p);
    prev->setObjectName(nombre("txtPreview", 2));
    prev->setReadOnly(true);
    v->addWidget(prev);
    return p;
}

QWidget* frmWizard::buildPage8()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(
        new QLabel(QStringLiteral("En este paso se debe indicar donde se encuentran los saltos de campo para cada "
                                  "uno de los Campos que componen el Registro de Datos que han sido asociados al "
                                  "Archivo Origen."),
                   p));
    // The label above was added without a variable of its own and is reached as the first item of
    // the layout. Anything inserted before it would receive the property instead, and the long
    // text would no longer wrap.
    v->itemAt(0)->widget()->setProperty("wordWrap", true);
    lblSeparador_ = texto(12, QStringLiteral("Seleccione del siguiente recuadro el separador de campo que se utiliza "
                                             "en el Archivo Origen, los cambios se veran reflejados en el cuadro de "
                                             "texto inferior."));
    v->addWidget(lblSeparador_);
    auto* delim = new QGroupBox(QStringLiteral("Separador de Campo"), p);
    delim->setObjectName(QStringLiteral("grpDelimitador"));
    delim->setToolTip(QStringLiteral("Delimitador de Campos del Archivo."));
    auto* dh = new QHBoxLayout(delim);
    const std::array<const char*, 5> seps{"Tabulador", "Punto y Coma", "Punto", "Coma", "Otro"};
    // The button number is the position in seps: 0 is the tabulator, which is checked at first,
    // and 4 is "Otro", whose character is typed in the box beside it.
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(seps[static_cast<size_t>(i)]), delim);
        o->setObjectName(nombre("optDelimitador", i));
        o->setChecked(i == 0);
        dh->addWidget(o);
    }
    auto* otro = new QLineEdit(delim);
    otro->setObjectName(QStringLiteral("txtDelimitador"));
    // One character only, as the separator is a single character.
    otro->setMaxLength(1);
    otro->setFixedWidth(30);
    dh->addWidget(otro);
    v->addWidget(delim);
    auto* prev = new QPlainTextEdit(p);
    prev->setObjectName(nombre("txtPreview", 3));
    prev->setReadOnly(true);
    prev->setFont(QFont(QStringLiteral("Courier New"), 8));
    v->addWidget(prev, 1);
    auto* grid = new QTableWidget(p);
    grid->setObjectName(QStringLiteral("FGPreview"));
    v->addWidget(grid, 1);
    // The record type whose breaks are set: a book of one record type never shows the frame.
    auto* tipos = new QGroupBox(QStringLiteral("Tipos de Registro"), p);
    tipos->setObjectName(QStringLiteral("fraTiposRegistro"));
    auto* th = new QHBoxLayout(tipos);
    DCTipoRegistro_ = new QComboBox(tipos);
    DCTipoRegistro_->setObjectName(QStringLiteral("DCTipoRegistro"));
    th->addWidget(DCTipoRegistro_);
    tipos->hide();
    v->addWidget(tipos);
    return p;
}

QWidget* frmWizard::buildPage9()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(texto(39, QStringLiteral("Asocie cada campo del recuadro \"Campos Disponibles\" con su campo en el "
                                          "\"Archivo de Origen\".")));
    auto* h = new QHBoxLayout;
    auto* izq = new QVBoxLayout;
    izq->addWidget(texto(42, QStringLiteral("Campos Disponibles"), false));
    // Explains the asterisk that Asociacion::carga puts before the name of a mandatory field.
    auto* obl = texto(63, QStringLiteral("( * Obligatorios )"), false);
    obl->setStyleSheet(QStringLiteral("color: red;"));
    izq->addWidget(obl);
    auto* campos = new QTableWidget(0, 1, p);
    campos->setObjectName(QStringLiteral("FGCampoAsociado"));
    izq->addWidget(campos);
    h->addLayout(izq, 1);
    auto* instrucciones = new QPlainTextEdit(p);
    instrucciones->setObjectName(QStringLiteral("Text1"));
    instrucciones->setReadOnly(true);
    instrucciones->setFrameShape(QFrame::NoFrame);
    // Without its own ground, frame and focus the text box looks like a label on the page, while
    // keeping the line breaks of its text.
    instrucciones->viewport()->setAutoFillBackground(false);
    instrucciones->setFocusPolicy(Qt::NoFocus);
    instrucciones->setPlainText(QStringLiteral("Para Asignar un Campo:\n   - Seleccionar un Campo Disponible\n   - "
                                               "Seleccionar un Campo del Archivo Origen\n   - Presionar el botón "
                                               "\"Asignar\""));
    // The fixed height below counts on the four lines of the text staying four, so wrapping is
    // off; with the scroll bars off as well, a longer text would be cut.
    instrucciones->setLineWrapMode(QPlainTextEdit::NoWrap);
    instrucciones->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    instrucciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Four lines of text, the document margin above and below, and 4 spare pixels. With a line
    // spacing of 15 and a margin of 4 that is 60 + 8 + 4 = 72 pixels.
    instrucciones->setFixedHeight(instrucciones->fontMetrics().lineSpacing() * 4
                                  + 2 * static_cast<int>(instrucciones->document()->documentMargin()) + 4);
    DCRegistros_ = new QComboBox(p);
    DCRegistros_->setObjectName(QStringLiteral("DCRegistros"));
    DCRegistros_->hide();
    izq->addWidget(DCRegistros_);
    auto* der = new QVBoxLayout;
    der->addWidget(texto(9, QStringLiteral("Archivo Origen"), false));
    auto* arch = new QTableWidget(p);
    arch->setObjectName(QStringLiteral("FGCamposArch"));
    der->addWidget(arch);
    auto* bh = new QHBoxLayout;
    const std::array<const char*, 3> textos{"&Asignar", "&Desasignar", "Quitar &Todo"};
    const std::array<const char*, 3> consejos{
        " Asociar un Campo disponible a un Campo del Archivo Origen ",
        " Eliminar Asociación del campo del Archivo Origen con el Campo Disponible ",
        " Eliminar Todas las Asociaciones "};
    // The number in the object name tells the action: cmdAsociar(0) assigns, cmdAsociar(1) frees
    // one column and cmdAsociar(2) frees all of them.
    for (int i = 0; i < 3; ++i) {
        auto* b = boton(nombre("cmdAsociar", i), QString::fromUtf8(textos[static_cast<size_t>(i)]), p);
        b->setToolTip(QString::fromUtf8(consejos[static_cast<size_t>(i)]));
        bh->addWidget(b);
    }
    der->addLayout(bh);
    h->addLayout(der, 2);
    v->addLayout(h, 1);
    v->addWidget(instrucciones);
    return p;
}

QWidget* frmWizard::buildPage10()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(texto(52, QStringLiteral("Ahora el Asistente esta Listo para comenzar el proceso de Importación.")));
    v->addWidget(texto(50, QStringLiteral("Presione el botón \"Iniciar\".")));
    v->addWidget(texto(49, QStringLiteral("Si desea cancelar el proceso de Importación, presione el botón \"Detener "
                                          "Importación\"")));
    auto* h = new QHBoxLayout;
    cmdImportar_ = boton(QStringLiteral("cmdImportar"), QStringLiteral("Iniciar"), p);
    cmdDetener_ = boton(nombre("cmdDetener", 1), QStringLiteral("Detener Importación"), p);
    // Both stay greyed until something allows them: entradaPagina enables "Iniciar" once there is
    // a stored template, and detenerHabilitado switches the other one.
    cmdImportar_->setEnabled(false);
    cmdDetener_->setEnabled(false);
    h->addWidget(cmdImportar_);
    h->addWidget(cmdDetener_);
    h->addStretch();
    v->addLayout(h);
    auto* g = new QGridLayout;
    // Each pair is the number of the text label and its caption, in the order of the counters:
    // counter 3 counts the records without problems and counter 4 those with problems, the two
    // that importar corrects after a run.
    const std::array<std::pair<int, const char*>, 6> captions{{{53, "Total de Bytes a Procesar :"},
                                                               {54, "Total de Bytes Procesados :"},
                                                               {57, "Número de Registros Sin Problemas :"},
                                                               {58, "Número de Registros con Problemas :"},
                                                               {55, "Tiempo Transcurrido :"},
                                                               {56, "Tiempo Restante Estimado :"}}};
    // The counters are numbered from 1, the captions from 0, hence i - 1. lblAvance_[0] gets no
    // label, which is why setAvance accepts only 1 to 6.
    for (int i = 1; i <= 6; ++i) {
        const auto& [index, caption] = captions[static_cast<size_t>(i - 1)];
        g->addWidget(texto(index, QString::fromUtf8(caption), false), i, 0);
        lblAvance_[i] = new QLabel(QStringLiteral("0"), p);
        lblAvance_[i]->setObjectName(nombre("lblAvance", i));
        lblAvance_[i]->setMinimumWidth(160);
        g->addWidget(lblAvance_[i], i, 1);
    }
    g->setColumnStretch(2, 1);
    v->addLayout(g);
    Bavance_ = new QWidget(p);
    Bavance_->setObjectName(QStringLiteral("Bavance"));
    auto* bh = new QHBoxLayout(Bavance_);
    auto* proc = new QLabel(QStringLiteral("Procesando"), Bavance_);
    proc->setObjectName(nombre("Label1", 0));
    ProgressBar1_ = new QProgressBar(Bavance_);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, 100);
    bh->addWidget(proc);
    bh->addWidget(ProgressBar1_, 1);
    // The bar shows only during a run; procesando shows and hides it together with the timer.
    Bavance_->hide();
    v->addWidget(Bavance_);
    v->addWidget(texto(68, QStringLiteral("Para continuar con el proceso de importación, presione el botón "
                                          "\"Siguiente\".")));
    v->addStretch();
    connect(cmdImportar_, &QPushButton::clicked, this, [this] { importar(); });
    connect(cmdDetener_, &QPushButton::clicked, this, [this] { detener(); });
    return p;
}

QWidget* frmWizard::buildPage11()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(texto(66, QStringLiteral("Estos son los Registros importados desde el Archivo Origen.")));
    auto* h = new QHBoxLayout;
    cmbVerDatos_ = new QComboBox(p);
    cmbVerDatos_->setObjectName(QStringLiteral("cmbVerDatos"));
    // The position is passed to consultaResultados as the choice of records, so the order of these
    // entries carries meaning, not just the texts.
    cmbVerDatos_->addItems({QStringLiteral("Todos los Registros"), QStringLiteral("Solo Registros Buenos"),
                            QStringLiteral("Solo Registros Malos")});
    cmbOrdenCampo_ = new QComboBox(p);
    cmbOrdenCampo_->setObjectName(QStringLiteral("cmbOrdenCampo"));
    cmbOrdenCampo_->setMinimumContentsLength(18);
    cmbOrden_ = new QComboBox(p);
    cmbOrden_->setObjectName(QStringLiteral("cmbOrden"));
    // refrescaResultados takes index 1 as descending; the order of the two entries has to stay.
    cmbOrden_->addItems({QStringLiteral("Ascendente"), QStringLiteral("Descendente")});
    h->addWidget(texto(61, QStringLiteral("Ver Registros..."), false));
    h->addWidget(cmbVerDatos_);
    h->addSpacing(12);
    h->addWidget(texto(62, QStringLiteral("Ordenamiento..."), false));
    h->addWidget(cmbOrdenCampo_);
    h->addWidget(cmbOrden_);
    h->addStretch();
    v->addLayout(h);
    DGImportador_ = new QTableView(p);
    DGImportador_->setObjectName(QStringLiteral("DGImportador"));
    // The model is owned by the window, not by the table, and is empty at first. entraResultados
    // loads it, and closeEvent and ReiniciaAsistente empty it before they close the databases.
    Adodc1_ = new vt::ia::ModeloResultados(this);
    Adodc1_->setObjectName(QStringLiteral("Adodc1"));
    DGImportador_->setModel(Adodc1_);
    DGImportador_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DGImportador_->verticalHeader()->hide();
    v->addWidget(DGImportador_, 1);
    auto* b = new QHBoxLayout;
    cmdEditReg_ = boton(QStringLiteral("cmdEditReg"), QStringLiteral("Editar Registro"), p);
    cmdEditReg_->setToolTip(QStringLiteral("Edita el registro seleccionado"));
    auto* del = boton(QStringLiteral("cmdDelReg"), QStringLiteral("Eliminar Registro"), p);
    del->setToolTip(QStringLiteral("Elimina registro seleccionado"));
    auto* malos = boton(QStringLiteral("cmdDelRegMalos"), QStringLiteral("Eliminar Registros Malos"), p);
    malos->setToolTip(QStringLiteral("Elimina todos los registros marcados con error"));
    auto* tot = boton(QStringLiteral("cmdTotalizacion"), QStringLiteral("Totalizaciones"), p);
    tot->setToolTip(QStringLiteral("Muestra total de registros"));
    cmdValidar_ = boton(QStringLiteral("cmdValidar"), QStringLiteral("Validar Archivo"), p);
    cmdValidar_->setToolTip(QStringLiteral("Validar archivo con modificaciones"));
    // Only an import-file object with a record to check lets records be edited.
    cmdEditReg_->setEnabled(false);
    for (QPushButton* x : {cmdEditReg_, del, malos, tot, cmdValidar_})
        b->addWidget(x);
    v->addLayout(b);
    BavanceVal_ = new QWidget(p);
    BavanceVal_->setObjectName(QStringLiteral("BavanceVal"));
    auto* vh = new QHBoxLayout(BavanceVal_);
    auto* procesando = new QLabel(QStringLiteral("Procesando"), BavanceVal_);
    procesando->setObjectName(QStringLiteral("Label2"));
    ProgressBar2_ = new QProgressBar(BavanceVal_);
    ProgressBar2_->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2_->setRange(0, 100);
    vh->addWidget(procesando);
    vh->addWidget(ProgressBar2_, 1);
    BavanceVal_->hide();
    v->addWidget(BavanceVal_);
    lblEstadoArchivo_ = texto(40, QStringLiteral("Archivo Sin Errores"), false);
    lblEstadoArchivo_->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    v->addWidget(lblEstadoArchivo_);
    v->addWidget(
        texto(60, QStringLiteral("Si los datos importados son Satisfactorios, presione el botón \"Siguiente\", "
                                 "para procesar otro archivo o Salir.")));
    // activated is raised when the user picks an entry, not when code sets the index.
    // entraResultados can thus reset the three combos and load the rows once, instead of once for
    // each combo.
    connect(cmbOrdenCampo_, &QComboBox::activated, this, [this] { refrescaResultados(); });
    for (QComboBox* c : {cmbVerDatos_, cmbOrden_})
        connect(c, &QComboBox::activated, this, [this] {
            // No order column is selected while the results have not been loaded, and then there
            // is nothing to read again.
            if (cmbOrdenCampo_->currentIndex() >= 0)
                refrescaResultados();
        });
    connect(del, &QPushButton::clicked, this, [this] { eliminaRegistro(); });
    connect(malos, &QPushButton::clicked, this, [this] { eliminaRegistrosMalos(); });
    connect(tot, &QPushButton::clicked, this, [this] { totaliza(); });
    connect(cmdEditReg_, &QPushButton::clicked, this, [this] { editaRegistro(); });
    // The rows are read again first, so the grid shows the table as it is when the check begins.
    connect(cmdValidar_, &QPushButton::clicked, this, [this] {
        refrescaResultados();
        validaArchivo(true);
    });
    return p;
}

QWidget* frmWizard::buildPage12()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* otro = boton(QStringLiteral("cmdOtroProceso"), QStringLiteral("Otro Proceso"), p);
    v->addWidget(otro, 0, Qt::AlignLeft);
    // Leads back to page 0 with a cleared state; the taxpayer and the period stay selected.
    connect(otro, &QPushButton::clicked, this, [this] { ReiniciaAsistente(); });
    v->addStretch();
    return p;
}

// ---- start-up and shut-down ------------------------------------------------------------------

bool frmWizard::start()
{
    // False is returned when a second copy runs, when the installation may not be written, or when
    // there is no user or no taxpayer. A date format that does not fit and errors of the permanent
    // database or the book list only show a box, and the start goes on.
    Timer1_->stop();
    base_ = QStringLiteral("Asistente para Importación Versión 2021.1.0 - Datos a Importar");
    setWindowTitle(base_);
    // Before any database opens: a second copy touches nothing of the first one's.
    if (vt::proc::service().anotherInstanceRunning(QStringLiteral("loadwell"))) {
        MsgBox(QStringLiteral("La aplicación ya esta abierta en otra ventana."), Buttons::Ok, Icon::Critical,
               QStringLiteral("Asistente Importador."));
        return false;
    }
    if (!vt::admin::installationMayBeWritten(QStringLiteral("Asistente Importador.")))
        return false;
    mlIdDocIni_ = 0;
    // This check only warns. The accepted formats are those in which day 13 comes first and the
    // year has four digits, with slashes or dashes.
    if (!gbVerificarConfiguracionRegionalFecha()) {
        vt::msg::beep(vt::msg::Beep::Exclamation);
        MsgBox(
            QStringLiteral("Se ha detectado que el formato de fecha definido en Windows, no es compatible con esta "
                           "aplicación.\n\nPor favor, revise en la Configuración Regional, desde el Panel de Control, "
                           "qué definición está usando para manejar las fechas.\n\nLe recomendamos usar uno de los "
                           "siguientes formatos : dd/mm/aaaa o dd-mm-aaaa."),
            Buttons::Ok, Icon::Exclamation);
    }
    // Has to exist before the book list below is read, and navigation uses it later without
    // testing the pointer.
    oAplicacion_ = std::make_unique<Aplicacion>();
    oAplicacion_->InitBDPermanente();
    if (oAplicacion_->oErr.number != 0)
        MsgBox(oAplicacion_->oErr.description + QLatin1Char('\n') + oAplicacion_->oErr.detail, Buttons::Ok, Icon::None,
               oAplicacion_->oErr.source + QStringLiteral("Retorno InitDBDinamica"));
    if (!CargaContribuyentesProducto())
        return false;

    // Filling a combo changes its current index and would run taxpayerChanged and bookChanged on
    // half-filled lists. The blocks last until start returns, so what those handlers would set is
    // set by hand further down.
    const QSignalBlocker b1(DCContribuyente_), b2(DCAno_), b3(DCMes_), b4(DCProcesos_);
    for (int i = 0; i < cmbRut_->count(); ++i) {
        const QString entrada = cmbRut_->itemText(i);
        const QString plano = RutContrDeEntrada(entrada);
        // The vector follows the order of the combo, because rutSinDigito and taxpayerChanged use
        // the combo's index to reach it. mid(14) takes the name after the formatted RUT and two
        // blanks, which counts on a RUT of 12 places such as "12.345.678-5".
        rsEmpresas_.push_back(Empresa{plano, entrada.mid(14), entrada});
        DCContribuyente_->addItem(entrada, plano);
    }
    for (int ano = 2001; ano <= 2021; ++ano)
        DCAno_->addItem(QString::number(ano), ano);
    // The last entry is 2021, the same year that is noted by hand in the next line; a longer list
    // needs both changed.
    DCAno_->setCurrentIndex(DCAno_->count() - 1);
    mnAnoProceso_ = 2021;
    for (int m = 1; m <= 12; ++m)
        DCMes_->addItem(QString::fromUtf8(kMeses[static_cast<size_t>(m - 1)]), m);
    DCMes_->setCurrentIndex(0);
    mnMesProceso_ = 1;
    vt::db::Error err;
    libros_ = listaDocumentos(*oAplicacion_, err);
    // Start-up goes on past a failing step; its box names the step reached.
    if (!err.ok())
        MsgBox(QString::number(err.number) + QLatin1Char('\n') + err.text, Buttons::Ok, Icon::None,
               kTitulo + QStringLiteral("16"));
    // The item's data is the identifier that libroElegido answers, so the text can change without
    // touching the import.
    for (const ItemLista& l : libros_)
        DCProcesos_->addItem(l.cNombre, l.lId);
    // The first item added to an empty combo becomes current by itself. Going back to -1 leaves no
    // book chosen, so the user has to choose one on page 2.
    DCProcesos_->setCurrentIndex(-1);
    CargaFiltroChar();
    mcSeparador_ = QStringLiteral("x");
    // Until here taxpayerChanged returns at once. The flag has to be set before the call below,
    // which would otherwise do nothing.
    iniciado_ = true;
    CambiaPaso(0);
    // Called by hand because the combos are still silent: it takes the RUT of the entry selected
    // first and sets "Siguiente". Without it cRutContrib_ would stay unset until the user changed
    // a combo.
    taxpayerChanged();
    CambiaPaso(0);
    return true;
}

// Fills cmbRut_ with one entry for each taxpayer of the product. Without users or without
// taxpayers it shows a box, asks for the end of the program and answers false, which makes start
// give up too.
bool frmWizard::CargaContribuyentesProducto()
{
    ListProducto productos;
    const int32_t idProd = productos.ProductoPorCodigo(ListProducto::ProgramCode, 2021);
    if (Usuario().TotalUsr() == 0) {
        vt::msg::beep(vt::msg::Beep::Exclamation);
        MsgBox(QStringLiteral("No existen usuarios. Verifique en la Consola de Administración."), Buttons::Ok,
               Icon::Exclamation);
        vt::msg::endProgram(0);
        return false;
    }
    ListContribuyente lista;
    lista.ContribuyenteProd(idProd, 2021, 1);
    if (lista.Count() == 0) {
        vt::msg::beep(vt::msg::Beep::Exclamation);
        MsgBox(QStringLiteral("No existen Contribuyentes asociados al producto. Verifique en la Consola de "
                              "Administración."),
               Buttons::Ok, Icon::Exclamation);
        vt::msg::endProgram(0);
        return false;
    }
    cmbRut_->clear();
    for (const auto& c : lista) {
        // A RUT stored with or without its dash gives the same entry, since the dash is removed
        // before formatting. start takes the entry apart again by position, so the two blanks
        // before the name are part of its format.
        const QString rut = QString(c->NC_RUT).remove(QLatin1Char('-')).trimmed();
        cmbRut_->addItem(FormatoRut(rut, 0) + QStringLiteral("  ") + c->NC_NOMCORTO);
    }
    cmbRut_->setCurrentIndex(0);
    return true;
}

// Puts the filter table back to its first state: 256 rows with the code, its character and an
// empty replacement. Typed replacements are lost, so it runs at start-up, before the user can
// reach page 6.
void frmWizard::CargaFiltroChar()
{
    grdFiltro_->clearContents();
    grdFiltro_->setRowCount(256);
    const QFontMetrics fm(grdFiltro_->font());
    // The widths follow the font: room for four letters A for the code, which has at most three
    // digits, and for the replacement, where "ESP" has to fit.
    const int a = fm.horizontalAdvance(QLatin1Char('A'));
    for (int code = 0; code < 256; ++code) {
        grdFiltro_->setItem(code, 0, new QTableWidgetItem(QString::number(code)));
        // The character the code stands for in the Windows code page the files are read in.
        auto* ch = new QTableWidgetItem(QString(vt::text::fromCp1252(static_cast<char>(code))));
        ch->setTextAlignment(Qt::AlignCenter);
        grdFiltro_->setItem(code, 1, ch);
        auto* rep = new QTableWidgetItem(QString());
        rep->setTextAlignment(Qt::AlignCenter);
        grdFiltro_->setItem(code, 2, rep);
    }
    grdFiltro_->setColumnWidth(0, a * 4 + 8);
    grdFiltro_->setColumnWidth(1, a * 2 + 8);
    grdFiltro_->setColumnWidth(2, a * 4 + 8);
}

// Runs for any closing of the window. It asks nothing: the question belongs to cbBotonClick, so
// closing by the window frame ends the wizard directly.
void frmWizard::closeEvent(QCloseEvent* event)
{
    Timer1_->stop();
    // The import object and the rows shown are let go before the databases close, so that neither
    // still holds on to one of them.
    oImpArchivo_.reset();
    Adodc1_->limpia();
    // The pointer is empty when start gave up early, and the two dynamic databases are closed only
    // if a run opened them.
    if (oAplicacion_) {
        oAplicacion_->TermBDPermanente();
        if (mbBDDinamicaAbierta_) {
            oAplicacion_->TermBDDinamica(QStringLiteral("ICN"));
            oAplicacion_->TermBDDinamica(QStringLiteral("PARAM"));
        }
    }
    event->accept();
}

// Returning to the normal size raises the same event once more; the window is then no longer
// maximised and the call ends.
void frmWizard::changeEvent(QEvent* event)
{
    // The window is never maximised.
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        showNormal();
    QWidget::changeEvent(event);
}

bool frmWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grdFiltro_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // A key sets the replacement of the current character; keys that move stay the grid's.
    const auto* key = static_cast<QKeyEvent*>(event);
    const int row = grdFiltro_->currentRow();
    QChar tecla;
    // Backspace is recognised by its key, not by the text it brings, and passed on as code 8,
    // which teclaFiltro turns into an empty cell.
    if (key->key() == Qt::Key_Backspace)
        tecla = QChar(8);
    else if (!key->text().isEmpty())
        tecla = key->text().at(0);
    else
        return QWidget::eventFilter(watched, event);
    const std::optional<QString> celda = vt::ia::teclaFiltro(tecla);
    if (row >= 0 && celda) {
        QTableWidgetItem* item = grdFiltro_->item(row, 2);
        item->setText(*celda);
        // Red marks a character that has a replacement. An emptied cell goes back to the colour of
        // the palette.
        item->setForeground(celda->isEmpty() ? grdFiltro_->palette().text() : QBrush(Qt::red));
    }
    // The key counts as handled even when teclaFiltro refused it, so the grid does not act on it
    // either. Arrow keys bring no text; they left above and still move the cell.
    return true;
}

void frmWizard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing places the window; after that it stays where the user moved it.
    if (!colocada_) {
        // Opened whole within the screen's free area, its middle on the screen's.
        colocada_ = true;
        if (QScreen* pantalla = screen()) {
            const QRect libre = pantalla->availableGeometry();
            QRect marco = frameGeometry();
            marco.moveCenter(libre.center());
            // The lower limit is applied last, so a window taller than the free area starts at its
            // top edge. With an area from 0 to 599 and a frame 630 high, the inner value is
            // negative and the outer max gives 0, which keeps the title in view.
            marco.moveTop(std::max(libre.top(), std::min(marco.top(), libre.bottom() - marco.height())));
            marco.moveLeft(std::max(libre.left(), std::min(marco.left(), libre.right() - marco.width())));
            move(marco.topLeft());
        }
    }
    // The first call, made by CambiaPaso during start, came before the window was shown. It is
    // repeated here, where the captions can have other positions.
    colocaFlecha();
}

// Puts the arrow at the height of the caption of the page shown, 4 pixels from the right edge: in
// a bar 190 wide, an arrow 12 wide starts at 174. The page is read from the stack, so the stack
// has to be switched before the call.
void frmWizard::colocaFlecha()
{
    QLabel* etiqueta = acciones_[static_cast<size_t>(paginas_->currentIndex())];
    QWidget* bar = lblArrow_->parentWidget();
    lblArrow_->adjustSize();
    // The caption's position is translated to the bar, the arrow's parent, because move works in
    // the coordinates of the parent.
    lblArrow_->move(bar->width() - lblArrow_->width() - 4, etiqueta->mapTo(bar, QPoint(0, 0)).y());
}

void frmWizard::HabilitaControl(QPushButton* control, bool on) { control->setEnabled(on); }

// SinCambio leaves the button as it is. This matters when a page entry says nothing about a button
// that an earlier step or a nested switch has set.
void frmWizard::aplica(vt::ia::Boton b, QPushButton* boton)
{
    if (b != vt::ia::Boton::SinCambio)
        HabilitaControl(boton, b == vt::ia::Boton::Activo);
}

// Pages 10 and 11 each have a progress bar. Both get the value, so the timer need not know which
// of the two is on screen.
void frmWizard::barraactiva(int paso)
{
    ProgressBar1_->setValue(paso);
    ProgressBar2_->setValue(paso);
}

// ---- page switch and navigation --------------------------------------------------------------

vt::ia::EstadoFlujo frmWizard::estadoFlujo() const
{
    // Collects what the flow rules need from widgets and members at this moment. Nothing is
    // remembered, so CambiaPaso has to ask again after the work that a page does on entry.
    vt::ia::EstadoFlujo e;
    e.periodoElegido =
        DCContribuyente_->currentIndex() >= 0 && DCAno_->currentIndex() >= 0 && DCMes_->currentIndex() >= 0;
    e.hayPendientes = mbHayPendientes_;
    // This option is checked from the start, even when nothing is pending. It says something only
    // together with hayPendientes, and identidadActual tests both in the same way.
    e.continuarPendiente = optProceso_[0]->isChecked();
    // A book and an existing file are both needed; a folder, such as the root that cargaPlantillas
    // puts in for a book without templates, does not count.
    e.libroYArchivo = libroElegido() > 0 && vt::fs::isFile(txtNombreArchivo_->text());
    e.hayPlantillas = DCPlantillas_[0]->count() > 0;
    e.plantillaExistente = mbPlantillaExistente_;
    return e;
}

// Shows page n and does its entry. It marks the caption, does the page's early work and then asks
// entradaDePagina whether the user stays. If so, the buttons are set, entradaPagina runs and
// mnPasoActual_ follows; if not, the method calls itself for the other page. n has to be 0 to 12,
// since it indexes the captions without a test.
void frmWizard::CambiaPaso(int n)
{
    const int actual = mnPasoActual_;
    const bool adelante = vt::ia::esAdelante(actual, n);
    // Clearing comes before marking. When n is already the current step, as in the calls of start,
    // the other order would leave it without its mark.
    acciones_[static_cast<size_t>(actual)]->setStyleSheet(QString());
    // The current step keeps its colour, on a dark ground that lets it be read on the orange bar.
    acciones_[static_cast<size_t>(n)]->setStyleSheet(QStringLiteral("font-weight: bold; background: #000080; color: ")
                                                     + kArrow + QLatin1Char(';'));
    // The stack is switched before the arrow is placed, because colocaFlecha takes the page from
    // the stack.
    paginas_->setCurrentIndex(n);
    colocaFlecha();
    imgAccion_->setPixmap(imagenDePagina(style(), n).pixmap(48, 48));
    setWindowTitle(vt::ia::tituloPaso(base_, n));

    // Work an entry does before it decides where the user lands.
    if (n == 1 && adelante && mbHayPendientes_) {
        MuestraProcesosPendientes();
        optProceso_[0]->setChecked(true);
        // Selected from code the option still runs its action: a "Nueva Importación." chosen on an
        // earlier visit must not leave the list and "Eliminar" greyed under "Procesos Pendientes.".
        optProcesoClick();
    }
    if (n == 3 && adelante) {
        // The document starts afresh at each forward entry, so no record type of a book chosen
        // earlier remains.
        oDocumento_ = Documento{};
        oDocumento_.lId = libroElegido();
        vt::db::Error err;
        if (oDocumento_.Load(*oAplicacion_, err))
            mcCarpetaLibro_ = oDocumento_.cCarpeta;
        else
            MsgBox(err.text + QLatin1Char('\n') + QStringLiteral("CargaRegistrosDocumento"), Buttons::Ok, Icon::None,
                   kTitulo);
        // All record types of the book begin as available and none as part of the file.
        // Assignments made on an earlier pass are dropped here.
        arbol_ = vt::ia::ArbolRegistros{oDocumento_.registros, {}};
        CargaRegistrosDocumento();
    }
    if (n == 4 && adelante && mbPlantillaExistente_) {
        // The identifier comes from the combo, since the fresh Plantilla in the next line no
        // longer has one. Load then fills in the rest of the existing template.
        const int id = DCPlantillas_[0]->currentData().toInt();
        oPlantilla_ = Plantilla{};
        oPlantilla_.lId = id;
        vt::db::Error err;
        if (!oPlantilla_.Load(*oAplicacion_, err))
            MsgBox(err.text + QLatin1Char('\n') + QStringLiteral("CambiaPaso"), Buttons::Ok, Icon::None, kTitulo);
    }
    // Pages 5 to 9 work before the rules are asked, while the work of pages 10 to 12 waits in
    // entradaPagina until it is clear that the user stays.
    if (n >= 5 && n <= 9)
        procedimientosDePagina(n, adelante);
    // The state is read only now, because the work above can change it: entering page 1 checks the
    // option for pending processes again.
    const vt::ia::EntradaPagina e = vt::ia::entradaDePagina(n, adelante, estadoFlujo());
    if (e.redirige >= 0) {
        // Whoever sets a button last wins. Set here, the nested page can still change them; set
        // after the nested call, these values prevail over it.
        if (!e.botonesDespues) {
            aplica(e.siguiente, cbBoton_[3]);
            aplica(e.anterior, cbBoton_[2]);
        }
        // Lets the page just shown be painted before it is left. A navigation button clicked in
        // this moment is ignored, as mbNavegando_ is set while cbBotonClick works.
        QCoreApplication::processEvents();
        // The nested call reads its direction from this number: a switch to page 5 counts as
        // forwards when it is 4, and as backwards when it is 6.
        mnPasoActual_ = e.pasoAntes;
        CambiaPaso(e.redirige);
        if (e.pasoDespues >= 0)
            mnPasoActual_ = e.pasoDespues;
        if (e.limpiaPlantillaExistente)
            mbPlantillaExistente_ = false;
        if (e.botonesDespues) {
            aplica(e.siguiente, cbBoton_[3]);
            aplica(e.anterior, cbBoton_[2]);
        }
        // The nested call has done the entry of the page really shown. Going on would run the work
        // of page n, which the user no longer sees.
        return;
    }
    aplica(e.siguiente, cbBoton_[3]);
    aplica(e.anterior, cbBoton_[2]);
    entradaPagina(n, adelante);
    // Set last, so the entry work above still finds the step that is being left.
    mnPasoActual_ = n;
}

// Holds the work of the pages on which the user really stays. The direction is not used, so it is
// done again when a page is reached by going back.
void frmWizard::entradaPagina(int n, bool adelante)
{
    Q_UNUSED(adelante);
    switch (n) {
    case 10: {
        cbBoton_[1]->setText(QStringLiteral("Cancelar"));
        vt::msg::BusyCursor reloj;
        QCoreApplication::processEvents();
        // A template made in the wizard is stored first, because the history entry and the
        // "Iniciar" button below both depend on oPlantilla_.lId.
        if (!mbPlantillaExistente_)
            GrabaPlantilla();
        vt::db::Error err;
        // Notes the use of the template with the folder of the source file, without its name:
        // "/datos/ventas.txt" is recorded as "/datos". Without a stored template there is nothing
        // to note.
        if (oPlantilla_.lId > 0)
            RegistraHistorico(*oAplicacion_, oPlantilla_.lId, rutSinDigito(), QStringLiteral(" "),
                              QFileInfo(vt::fs::nativePath(txtNombreArchivo_->text())).path(),
                              QDateTime::currentDateTime(), err);
        // A run needs a factory and a stored template. If the saving above gave no identifier, the
        // button stays greyed.
        HabilitaControl(cmdImportar_, fabrica_ != nullptr && oPlantilla_.lId > 0);
        HabilitaControl(cmdDetener_, false);
        break;
    }
    case 11: entraResultados(); break;
    case 12:
        // Both changes last beyond the page; ReiniciaAsistente puts the caption back and enables
        // the other button again.
        cbBoton_[3]->setText(QStringLiteral("Finalizar"));
        HabilitaControl(cbBoton_[1], false);
        break;
    default: break;
    }
}

// Returns the window to page 0 for another file. The state of the last run goes, with its
// template, previews, counters and dynamic databases, while the taxpayer, the year, the month and
// the permanent database stay.
void frmWizard::ReiniciaAsistente()
{
    oImpArchivo_.reset();
    oPlantilla_ = Plantilla{};
    // A new callback also forgets a request to stop. It no longer knows the window either, so the
    // view has to be set again.
    oCallBack_ = WzCallBack{};
    oCallBack_.setVista(this);
    mbPlantillaExistente_ = false;
    mbCopiarPlantilla_ = false;
    mbRegistrosEditados_ = false;
    mcSeparador_ = QStringLiteral("x");
    regla_.limpia();
    arbol_ = vt::ia::ArbolRegistros{};
    asociacion_ = vt::ia::Asociacion{};
    colLineasHeader_.clear();
    colHeaders_.clear();
    colCamposFijos_.clear();
    lIdGrabado_ = 0;
    for (QString& t : textoPreview_)
        t.clear();
    mcRutaCanonica_.clear();
    mcCarpetaLibro_.clear();
    tabla_.clear();
    // The model is emptied before ICN closes, since its rows come from a table of that database.
    Adodc1_->limpia();
    oAplicacion_->TermBDDinamica(QStringLiteral("PARAM"));
    oAplicacion_->TermBDDinamica(QStringLiteral("ICN"));
    // Has to fall together with the two calls above; closeEvent would otherwise try to close the
    // databases again.
    mbBDDinamicaAbierta_ = false;
    for (int i = 0; i < 4; ++i)
        if (auto* prev = findChild<QPlainTextEdit*>(QStringLiteral("txtPreview(%1)").arg(i)))
            prev->clear();
    txtNombrePlantilla_->clear();
    for (int i = 1; i <= 6; ++i)
        lblAvance_[i]->setText(QStringLiteral("0"));
    {
        // Without the block bookChanged would run for no book at all: it would read the templates
        // again and write another path over the source file.
        const QSignalBlocker b(DCProcesos_);
        DCProcesos_->setCurrentIndex(-1);
    }
    // Through its toggled signal this also clears mbPlantillaExistente_ if the other option was
    // still checked.
    optPlantilla_[1]->setChecked(true);
    CambiaPaso(0);
    // Pages 10 to 12 change these captions and the last page greys the second button, so all three
    // settings are put back by hand.
    cbBoton_[3]->setText(QStringLiteral("Siguiente"));
    cbBoton_[1]->setText(QStringLiteral("Cancelar"));
    HabilitaControl(cbBoton_[1], true);
    // Sets "Siguiente" from the taxpayer and period that remained selected, and takes the taxpayer
    // from the combo again.
    taxpayerChanged();
}

void frmWizard::cbBotonClick(int index)
{
    oPlantilla_.nSaltar = 0;
    // CambiaPaso lets events through while it works, so a second click can arrive before the first
    // is finished. It is dropped here; otherwise one page switch would run inside another.
    if (mbNavegando_)
        return;
    mbNavegando_ = true;
    switch (index) {
    case 1: {
        // The caption doubles as state and as the verb of the question: "Cancelar" and "Suspender"
        // ask first, "Finalizar" closes at once. A new caption has to fit into the sentence below.
        const QString caption = cbBoton_[1]->text();
        if (caption == QLatin1String("Finalizar")
            || MsgBox(QStringLiteral(" ¿ Desea ") + caption + QStringLiteral(" el proceso en este punto ? "),
                      Buttons::YesNo, Icon::Question, QStringLiteral("Confirmación."))
                   == vt::msg::Answer::Yes) {
            // Cleared before closing, because the return skips the line at the end that does it on
            // the other paths.
            mbNavegando_ = false;
            close();
            return;
        }
        break;
    }
    case 2:
        // From page 0 there is nowhere to go back to. Otherwise the target is one less, and the
        // flow rules may redirect from there.
        if (mnPasoActual_ >= 1)
            CambiaPaso(mnPasoActual_ - 1);
        break;
    case 3: siguientePagina(); break;
    default: break;
    }
    mbNavegando_ = false;
}

// Checks the page being left. A return keeps the user where he is, while a break leads to the
// common switch at the end. Where that switch finally lands is decided by the rules that
// CambiaPaso asks.
void frmWizard::siguientePagina()
{
    switch (mnPasoActual_) {
    case 0: {
        // The pending processes are read on leaving page 0, for the taxpayer and period just
        // chosen. The list is replaced only when something was found, so mbHayPendientes_ has to
        // be tested before the list is trusted.
        std::vector<ProcesoRegistrado> filas;
        mbHayPendientes_ =
            ProcesoPendiente(*oAplicacion_, cRutContrib_, mcConvenio_, mnMesProceso_, mnAnoProceso_, filas);
        if (mbHayPendientes_)
            mrsPendientes_ = std::move(filas);
        break;
    }
    case 1:
        // When the pending process cannot be prepared the flag falls, and the page entries that
        // follow see nothing pending.
        if (optProceso_[0]->isChecked() && !PreparaAmbienteImport())
            mbHayPendientes_ = false;
        break;
    case 2:
        if (!ValidaNombreArchivo(txtNombreArchivo_->text())) {
            MsgBox(
                QStringLiteral("El nombre del Archivo no puede exceder los 50 caracteres de largo Total.\nNi tampoco "
                               "caracteres especiales distintos de Letras ó Números."),
                Buttons::Ok, Icon::Information, kTitulo);
            return;
        }
        break;
    case 4: {
        vt::db::Error err;
        // A true answer covers an empty name as well as one in use, so the message looks at the
        // text to tell which it was.
        if (ExistePlantilla(*oAplicacion_, txtNombrePlantilla_->text(), err)) {
            MsgBox(QStringLiteral("El nombre ingresado para la Nueva Plantilla no es valido. \n")
                       + (txtNombrePlantilla_->text().trimmed().isEmpty()
                              ? QStringLiteral("Debe ser distinto de vacio.")
                              : QStringLiteral("Ya existe una Plantilla con el nombre Ingresado.")),
                   Buttons::Ok, Icon::Exclamation, QStringLiteral("Atención."));
            txtNombrePlantilla_->setFocus();
            return;
        }
        // A false answer together with an error does not mean that the name is free. The user
        // stays on the page and can try again.
        if (!err.ok()) {
            MsgBox(err.text + QLatin1Char('\n') + QStringLiteral("cbBoton.Click"), Buttons::Ok, Icon::None, kTitulo);
            return;
        }
        // Only a reminder; the switch goes on once the box is closed.
        if (chkPlantilla_->isChecked())
            MsgBox(QStringLiteral("Recuerde revisar la asignacion de campos, ya que usted la está copiando de una "
                                  "plantilla existente, por lo tanto los campos podrian no asignarse en el orden que "
                                  "usted espera para su archivo origen."),
                   Buttons::Ok, Icon::Exclamation, QStringLiteral("Atención."));
        break;
    }
    case 11:
        // Edited records block the way until the file has been validated again.
        if (mbRegistrosEditados_) {
            MsgBox(
                QStringLiteral("Se ha detectado a lo menos una edicion de datos en los Registros.\nDebera Validar el "
                               "Archivo Antes de Continuar."));
            return;
        }
        // A file without errors waits in the pending list until it is sent to the books.
        if (archivoSinErrores_)
            MsgBox(QStringLiteral("Archivo Importado s/Problemas.\nPara que BV-Libros Auxiliares lo cargue, "
                                  "elíjalo en la lista de procesos pendientes y presione \"Listo para  Inyectar "
                                  "datos\"."),
                   Buttons::Ok, Icon::Information, QStringLiteral("Listo para BV-NOL."));
        // Another file starts from the wizard's reset: a template made next is a new one, under an
        // identifier of its own, and leaves this one as it was saved.
        ReiniciaAsistente();
        // ReiniciaAsistente has already entered page 0. Leaving the switch with a break would move
        // on from there to page 1.
        return;
    default: break;
    }
    // Page 12 is the last one; the test keeps CambiaPaso from indexing past the captions.
    if (mnPasoActual_ < 12)
        CambiaPaso(mnPasoActual_ + 1);
}

// ---- pages 0 to 4 ----------------------------------------------------------------------------

int frmWizard::libroElegido() const
{
    // Answers 0 when no book is chosen, which is why estadoFlujo tests for a value above 0.
    return DCProcesos_->currentIndex() >= 0 ? DCProcesos_->currentData().toInt() : 0;
}

QString frmWizard::rutSinDigito() const
{
    // Takes the RUT of the selected taxpayer without its last character: "123456785" becomes
    // "12345678". The templates and their history are asked for in this shorter form. With no
    // selection the answer is empty.
    const int i = DCContribuyente_->currentIndex();
    if (i < 0 || i >= static_cast<int>(rsEmpresas_.size()))
        return QString();
    const QString rut = rsEmpresas_[static_cast<size_t>(i)].RutContr.trimmed();
    return rut.left(rut.size() - 1);
}

QString frmWizard::importDb() const
{
    // The path of the hand-over file in the taxpayer's folder. It is built from cRutContrib_, so
    // taxpayerChanged must have run before.
    return oAplicacion_->taxpayerFolder(cRutContrib_) + QLatin1Char('/') + QLatin1String(vt::ia::kHandOverFile);
}

void frmWizard::taxpayerChanged()
{
    // Does nothing before start is finished or while one of the three combos has no selection,
    // since the index is used below without another test.
    if (!iniciado_ || DCContribuyente_->currentIndex() < 0 || DCAno_->currentIndex() < 0 || DCMes_->currentIndex() < 0)
        return;
    mcRutaParam_ = oAplicacion_->parFolder() + QLatin1Char('/') + QLatin1String(vt::ia::kParametersFile);
    // The taxpayer is taken over only when the parameters file exists; otherwise cRutContrib_ and
    // mcConvenio_ keep their values.
    if (vt::fs::isFile(mcRutaParam_)) {
        cRutContrib_ = rsEmpresas_[static_cast<size_t>(DCContribuyente_->currentIndex())].RutContr;
        mcConvenio_ = QStringLiteral(" ");
    }
    // On other pages "Siguiente" follows other conditions and must not be changed from here.
    if (mnPasoActual_ == 0)
        HabilitaControl(cbBoton_[3], estadoFlujo().periodoElegido);
}

// Reads the templates of the chosen book and taxpayer into the list and both combos, in the same
// order and with the identifier as data. With porLibro the source path is also replaced, as for a
// newly chosen book; after a deletion it is false and the path stays.
void frmWizard::cargaPlantillas(bool porLibro)
{
    vt::db::Error err;
    plantillas_ = listaPlantillas(*oAplicacion_, libroElegido(), rutSinDigito(), QStringLiteral(" "), err);
    DLPlantillas_->clear();
    for (QComboBox* c : DCPlantillas_) {
        // Clearing the first combo would run its handler and set oPlantilla_.lId to 0. The block
        // ends with each round of the loop, so the filling below does raise signals.
        const QSignalBlocker b(c);
        c->clear();
    }
    for (const PlantillaListada& p : plantillas_) {
        auto* item = new QListWidgetItem(p.cnombre, DLPlantillas_);
        item->setData(Qt::UserRole, p.lId);
        for (QComboBox* c : DCPlantillas_)
            c->addItem(p.cnombre, p.lId);
    }
    const bool hay = !plantillas_.empty();
    if (hay) {
        DLPlantillas_->setCurrentRow(0);
        for (QComboBox* c : DCPlantillas_)
            c->setCurrentIndex(0);
        // Set directly, because setCurrentIndex raises no signal when entry 0 is already the
        // current one.
        oPlantilla_.lId = DCPlantillas_[0]->currentData().toInt();
        // The path of the first template is offered as the source file; the user can still change
        // it.
        if (porLibro)
            txtNombreArchivo_->setText(plantillas_.front().cPath);
    } else {
        if (porLibro)
            txtNombreArchivo_->setText(QDir::rootPath());
        DCPlantillas_[1]->hide();
    }
    DCPlantillas_[0]->setVisible(hay);
    chkPlantilla_->setVisible(hay);
    optPlantilla_[0]->setVisible(hay);
    cmdPltAvanzado_->setVisible(hay);
    // The choice falls back to a new template after each reading, also when existing ones are
    // listed, so using one has to be chosen on page 3.
    optPlantilla_[1]->setChecked(true);
    // The panel needs templates to show and must have been opened by the user; -1 stands for open.
    grpPlantillas_->setVisible(hay && tagPlantillas_ == -1);
}

void frmWizard::bookChanged()
{
    // Comes before the button is set, since it can change the path. The next line is still needed:
    // an unchanged path raises no textChanged, although the book is another one.
    cargaPlantillas(true);
    actualizaSiguientePagina2();
    Command1_->show();
    Label1_->show();
}

void frmWizard::actualizaSiguientePagina2()
{
    // The path also changes while other pages are shown, for example at a reset, and there the
    // button is not this method's to set.
    if (mnPasoActual_ == 2)
        HabilitaControl(cbBoton_[3], estadoFlujo().libroYArchivo);
}

void frmWizard::examinar()
{
    const QString texto = vt::fs::nativePath(txtNombreArchivo_->text());
    // The dialog starts in the typed folder or in the folder of the typed file. When neither
    // exists the text stays empty and names no folder. For "/datos/ventas.txt" the start is
    // "/datos".
    QString inicio;
    if (vt::fs::isFolder(texto))
        inicio = texto;
    else if (vt::fs::isFolder(QFileInfo(texto).path()))
        inicio = QFileInfo(texto).path();
    const std::optional<QString> elegido = vt::msg::chooseOpenFile(vt::msg::OpenFile{
        QStringLiteral("Seleccionar Archivo Origen."), inicio,
        QStringLiteral("Texto (*.csv; *.txt; *.prn; *.dat; *.cer)|*.csv;*.txt;*.prn;*.dat;*.cer|Todos "
                       "los Archivo (*.*)|*.*")});
    // A cancelled dialog leaves the path as it was. A chosen file goes through setText, whose
    // signal renews "Siguiente".
    if (elegido && vt::fs::isFile(*elegido))
        txtNombreArchivo_->setText(*elegido);
}

void frmWizard::verEjemplo()
{
    Label1_->setText(QStringLiteral("Abriendo Plantilla Excel"));
    // The sample is picked by the book's position in the list, counted from 1, and not by its
    // identifier. A list in another order would open another sample.
    const QString libro = vt::ia::libroEjemplo(DCProcesos_->currentIndex() + 1, mnMesProceso_, mnAnoProceso_);
    const QString archivo =
        libro.isEmpty() ? QString()
                        : vt::fs::findFile(oAplicacion_->rootFolder() + QLatin1Char('/')
                                           + QLatin1String(vt::ia::kSampleWorkbooksFolder) + QLatin1Char('/') + libro);
    // The desktop's opener takes any request, also one no program of this machine can open: that
    // machine is told so, as one without a spreadsheet program.
    const bool abierto = !archivo.isEmpty() && !vt::proc::service().associatedProgram(archivo).isEmpty()
                         && vt::proc::service().openDocument(archivo);
    // The label shows the waiting text only while the file is looked up and opened, and is put
    // back whether or not that worked.
    Label1_->setText(QStringLiteral("Clic en (Ver) para Visualizar             Plantilla Ejemplo.-"));
    if (!abierto)
        MsgBox(QStringLiteral("no es posible abrir el Archivos Excel en este Equipo"));
}

void frmWizard::avanzado()
{
    // The value swaps between 1 and -1, so it must never be 0. It outlives the page, and
    // cargaPlantillas uses it to keep the panel open after a new reading.
    tagPlantillas_ = -tagPlantillas_;
    grpPlantillas_->setVisible(tagPlantillas_ == -1);
    cmdPltAvanzado_->setText(tagPlantillas_ == -1 ? QStringLiteral("Avanzado <<<") : QStringLiteral("Avanzado  >>>"));
}

void frmWizard::eliminaPlantilla()
{
    QListWidgetItem* item = DLPlantillas_->currentItem();
    if (!item)
        return;
    if (MsgBox(QStringLiteral(" ¿ Eliminar la Pantilla seleccionado ? \n") + item->text(), Buttons::YesNo,
               Icon::Question, QStringLiteral("Confirmación."))
        != vt::msg::Answer::Yes)
        return;
    vt::db::Error err;
    if (!EliminaPlantilla(*oAplicacion_, item->data(Qt::UserRole).toInt(), err))
        MsgBox(err.text, Buttons::Ok, Icon::Critical, kTitulo);
    // Read again even after a failure, so the lists show what is really stored. The false keeps
    // the source path the user has entered.
    cargaPlantillas(false);
}

void frmWizard::propiedades()
{
    QListWidgetItem* item = DLPlantillas_->currentItem();
    if (!item)
        return;
    // Loaded into an object of its own, so looking at the properties leaves oPlantilla_, the
    // template in use, as it is.
    Plantilla p;
    p.lId = item->data(Qt::UserRole).toInt();
    vt::db::Error err;
    if (!p.Load(*oAplicacion_, err))
        return;
    frmPropiedades ventana(p, this);
    vt::msg::runModal(ventana);
}

void frmWizard::MuestraProcesosPendientes()
{
    FGPendientes_->setRowCount(0);
    for (const ProcesoRegistrado& p : mrsPendientes_) {
        // The row number is also stored in column 7 as the index into mrsPendientes_. It stays
        // valid when rows are removed: once row 0 is deleted, the next process moves up to row 0
        // but still carries index 1.
        const int r = FGPendientes_->rowCount();
        FGPendientes_->insertRow(r);
        // A process that has not yet been processed or injected has no date, and its cell stays
        // blank.
        const auto fecha = [](const QVariant& v) { return v.isNull() ? QString() : vt::locale::shortDate(v.toDate()); };
        const QStringList celdas{QString(),
                                 nombreLibroPendiente(p.id.IdProceso),
                                 textoEstado(p.nEstado),
                                 p.id.cNombre,
                                 p.id.cPath,
                                 fecha(p.dFechaProceso),
                                 fecha(p.dFechaInyec),
                                 QString::number(r),
                                 QString::number(p.id.IdProceso),
                                 p.cCanonica,
                                 QString::number(p.id.lIdPlt),
                                 QString::number(p.nEstado)};
        for (int c = 0; c < celdas.size(); ++c)
            FGPendientes_->setItem(r, c, new QTableWidgetItem(celdas.at(c)));
    }
    // Replaces the widths set when the page was built by those the content needs.
    FGPendientes_->resizeColumnsToContents();
    FGPendientes_->resizeRowsToContents();
    if (FGPendientes_->rowCount() > 0)
        FGPendientes_->selectRow(0);
}

// Matches the list and "Eliminar" to the option chosen. With an empty list the pending option
// cannot stay: the other one is checked and the method calls itself, which ends because the first
// option is then clear.
void frmWizard::optProcesoClick()
{
    if (optProceso_[0]->isChecked() && FGPendientes_->rowCount() == 0) {
        optProceso_[1]->setChecked(true);
        optProcesoClick();
        return;
    }
    const bool pendientes = optProceso_[0]->isChecked();
    FGPendientes_->setEnabled(pendientes);
    cmdEliminarPendiente_->setEnabled(pendientes);
}

void frmWizard::eliminaPendiente()
{
    if (FGPendientes_->rowCount() == 0) {
        MsgBox(QStringLiteral("No hay procesos pendientes para eliminar."), Buttons::Ok, Icon::Exclamation,
               QStringLiteral("Eliminación."));
        return;
    }
    const int fila = FGPendientes_->currentRow();
    if (fila < 0) {
        MsgBox(QStringLiteral("Debe Seleccionar uno de los procesos de la Lista."), Buttons::Ok, Icon::Exclamation,
               QStringLiteral("Eliminación."));
        return;
    }
    if (MsgBox(QStringLiteral(" ¿ Eliminar el Proceso seleccionado ? "), Buttons::YesNo, Icon::Question,
               QStringLiteral("Confirmar."))
        != vt::msg::Answer::Yes)
        return;
    // The grid row is not the index into the list once rows have been removed, so the index is
    // read from hidden column 7.
    ProcesoRegistrado p = mrsPendientes_[static_cast<size_t>(FGPendientes_->item(fila, 7)->text().toInt())];
    // The state comes from the grid, because listoParaInyectar writes the new state there and
    // leaves mrsPendientes_ as it was.
    p.nEstado = FGPendientes_->item(fila, 11)->text().toInt();
    // If the process to delete is the one whose rows are loaded, the model is emptied before its
    // file is touched.
    if (QFileInfo(p.cCanonica) == QFileInfo(mcRutaCanonica_))
        Adodc1_->limpia();
    switch (EliminaProcesoPendiente(*oAplicacion_, p, importDb())) {
    case Eliminacion::Fallida:
        MsgBox(QStringLiteral("No se logro eliminar el proceso en forma exitosa."), Buttons::Ok, Icon::Exclamation,
               QStringLiteral("Eliminación Proceso."));
        return;
    case Eliminacion::EstadoCambiado: {
        // The main program (or another user) moved the process on since the list was read.
        MsgBox(
            QStringLiteral("El proceso seleccionado cambió de estado después de listarse y no se eliminó. La lista se "
                           "actualiza con su estado actual."),
            Buttons::Ok, Icon::Exclamation, QStringLiteral("Eliminación Proceso."));
        std::vector<ProcesoRegistrado> filas;
        // The answer replaces both the flag and the list, and the grid is rebuilt from them, so
        // the indexes in column 7 fit the new list.
        mbHayPendientes_ =
            ProcesoPendiente(*oAplicacion_, cRutContrib_, mcConvenio_, mnMesProceso_, mnAnoProceso_, filas);
        mrsPendientes_ = std::move(filas);
        MuestraProcesosPendientes();
        break;
    }
    // Only the grid loses its row. The entry in mrsPendientes_ stays, which keeps the stored
    // indexes of the other rows right.
    case Eliminacion::Hecha: FGPendientes_->removeRow(fila); break;
    }
    // With nothing left the page turns to a new import, and the flag tells the flow rules that
    // nothing is pending.
    if (FGPendientes_->rowCount() == 0) {
        optProceso_[1]->setChecked(true);
        optProcesoClick();
        mbHayPendientes_ = false;
    }
}

void frmWizard::listoParaInyectar()
{
    const QString titulo = QStringLiteral("Listo para BV-NOL.");
    if (FGPendientes_->rowCount() == 0) {
        MsgBox(QStringLiteral("No hay Procesos para importar/inyectar."), Buttons::Ok, Icon::Exclamation, titulo);
        return;
    }
    const int fila = FGPendientes_->currentRow();
    if (fila < 0) {
        MsgBox(QStringLiteral("Debe Seleccionar uno de los Procesos de la Lista."), Buttons::Ok, Icon::Exclamation,
               titulo);
        return;
    }
    const QString estado = FGPendientes_->item(fila, 2)->text();
    // The state is compared through its text, as the grid shows it. Only a process without
    // problems is registered as ready; the branches below only tell the user why nothing is done.
    if (estado == textoEstado(vt::ia::estado::SinProblemas)) {
        if (MsgBox(
                QStringLiteral(" ¿ Enviar el Proceso seleccionado para que este listo para inyectar en aplicación ? "),
                Buttons::YesNo, Icon::Question, QStringLiteral("Confirmar."))
            != vt::msg::Answer::Yes)
            return;
        gModoReemplazo_ = 0;
        const ProcesoRegistrado& p = mrsPendientes_[static_cast<size_t>(FGPendientes_->item(fila, 7)->text().toInt())];
        // A copy, whose book and template are then read from the hidden columns of the row.
        IdentidadProceso id = p.id;
        id.IdProceso = FGPendientes_->item(fila, 8)->text().toInt();
        id.lIdPlt = FGPendientes_->item(fila, 10)->text().toInt();
        mlIdDocIni_ = id.IdProceso;
        RegistraProceso(*oAplicacion_, id, vt::ia::estado::ListoInyeccion, FGPendientes_->item(fila, 9)->text(),
                        importDb(), QDateTime::currentDateTime(), gModoReemplazo_);
        // The text and the number in column 11 are changed together. A second click then finds the
        // process already handed over, and a deletion sends the current state.
        FGPendientes_->item(fila, 2)->setText(textoEstado(vt::ia::estado::ListoInyeccion));
        FGPendientes_->item(fila, 11)->setText(QStringLiteral("4"));
        FGPendientes_->resizeColumnToContents(2); // the new state is longer than the one it replaces
    } else if (estado == textoEstado(vt::ia::estado::ListoInyeccion)) {
        MsgBox(QStringLiteral("Este proceso ya fue destinado para la inyección de datos en aplicación."), Buttons::Ok,
               Icon::Exclamation, QStringLiteral("Listo para inyección de datos."));
    } else if (FGPendientes_->item(fila, 11)->text().trimmed() == QLatin1String("4")) {
        MsgBox(QStringLiteral("Este proceso ya se encuentra listo para inyectar en aplicación."), Buttons::Ok,
               Icon::Exclamation);
    } else {
        MsgBox(QStringLiteral("Este proceso tiene Errores en el Archivo."), Buttons::Ok, Icon::Exclamation);
        // A file with errors ends here; the question about finishing follows only for a process
        // that is or has become ready.
        return;
    }
    // From now on cbBotonClick closes without asking, so answering no to the question below still
    // leaves a direct way out.
    cbBoton_[1]->setText(QStringLiteral("Finalizar"));
    if (MsgBox(QStringLiteral("¿Desea Finalizar la importacion?"), Buttons::YesNo, Icon::Question,
               QStringLiteral("Confirmar."))
        == vt::msg::Answer::Yes)
        close();
}

// ---- pages 10 and 11 -------------------------------------------------------------------------

void frmWizard::setAvance(int index, const QString& text)
{
    // Numbers outside 1 to 6 are ignored, because no label stands behind them.
    if (index >= 1 && index <= 6)
        lblAvance_[index]->setText(text);
}

void frmWizard::detenerHabilitado(bool on) { HabilitaControl(cmdDetener_, on); }

void frmWizard::procesando(bool on)
{
    if (on) {
        // At 100 milliseconds a step, the 99 steps of the bar take about 10 seconds before it
        // starts over.
        Timer1_->start(100);
        Bavance_->show();
        mnCicloBarra_ = 0;
        // Lets the bar appear before the run takes up the thread.
        QCoreApplication::processEvents();
        HabilitaControl(cmdImportar_, false);
    } else {
        Timer1_->stop();
        Bavance_->hide();
        mnCicloBarra_ = 0;
    }
}

// Names the process for the taxpayer, template, book and period in use. The values are given by
// position, so they depend on the field order of the structure; two fields are left empty here.
IdentidadProceso frmWizard::identidadActual() const
{
    // A continued pending process takes its book from its template.
    const int libro = optProceso_[0]->isChecked() && mbHayPendientes_ ? oDocumento_.lId : libroElegido();
    return IdentidadProceso{cRutContrib_, mcConvenio_, oPlantilla_.lId, libro, {}, {}, mnMesProceso_, mnAnoProceso_};
}

// Runs one import from start to end. The buttons are greyed for its duration, and the result
// decides which come back: after a failed or stopped run the user can start again, leave or go
// back; after a complete one he can leave or go on.
void frmWizard::importar()
{
    if (!fabrica_)
        return;
    HabilitaControl(cmdImportar_, false);
    for (int i = 0; i < 4; ++i)
        HabilitaControl(cbBoton_[i], false);
    // Each run gets an import object of its own, which replaces the earlier one. It is kept after
    // the run, because entraResultados asks it for its record.
    oImpArchivo_ = fabrica_->crear();
    vt::ia::DatosCorrida datos;
    datos.id = identidadActual();
    datos.archivo = vt::fs::nativePath(txtNombreArchivo_->text());
    datos.plantilla = oPlantilla_;
    datos.rutaParam = mcRutaParam_;
    datos.logPath = oAplicacion_->programFolder() + QStringLiteral("/LogWz.log");
    // The rows of an earlier run leave the grid before the new run writes.
    Adodc1_->limpia();
    const vt::ia::ResultadoCorrida r = vt::ia::CorreImportacion(*oAplicacion_, *oImpArchivo_, oCallBack_, datos, this);
    // Noted before the early return below, since a stopped run can also have opened the databases.
    // The flag is only raised here; it falls when ReiniciaAsistente closes them.
    mbBDDinamicaAbierta_ = mbBDDinamicaAbierta_ || r.bdDinamicaAbierta;
    // "Siguiente" stays greyed on this path, so the results page cannot be reached without a
    // complete run.
    if (!r.preparada || r.detenida) {
        HabilitaControl(cmdImportar_, true);
        HabilitaControl(cmdDetener_, false);
        HabilitaControl(cbBoton_[1], true);
        HabilitaControl(cbBoton_[2], true);
        return;
    }
    mcRutaCanonica_ = r.canonica;
    tabla_ = r.tabla;
    // The run counted these records as good and the later revision marked them, so they move from
    // counter 3 to counter 4. With 1200 good, 5 bad and 3 marked the labels become 1197 and 8.
    const int corregidos = r.revision.marcados();
    if (corregidos > 0) {
        // The counter is read back from its label. Removing all that is not a digit takes out
        // thousands separators, so "1.200" is read as 1200; toInt would answer 0 for the text as
        // shown.
        lblAvance_[3]->setText(QString::number(
            lblAvance_[3]->text().remove(QRegularExpression(QStringLiteral("\\D"))).toInt() - corregidos));
        lblAvance_[4]->setText(QString::number(
            lblAvance_[4]->text().remove(QRegularExpression(QStringLiteral("\\D"))).toInt() + corregidos));
    }
    aviso_.ContMensajeDfl += r.revision.contDfl;
    aviso_.MensajeDfl = aviso_.ContMensajeDfl >= 1;
    HabilitaControl(cbBoton_[1], true);
    HabilitaControl(cbBoton_[3], true);
}

void frmWizard::detener()
{
    // An earlier request is withdrawn before asking, so only a yes to this question leaves the
    // flag set. The run is not ended here: the flag lies in the callback that importar hands to
    // it.
    oCallBack_.bCancelar = false;
    if (MsgBox(QStringLiteral("¿ Detener la Importación ?"), Buttons::YesNo, Icon::Exclamation,
               QStringLiteral("Confirmación."))
        == vt::msg::Answer::Yes)
        oCallBack_.bCancelar = true;
}

void frmWizard::entraResultados()
{
    // The caption also changes the question of cbBotonClick, which now asks about suspending
    // instead of cancelling.
    cbBoton_[1]->setText(QStringLiteral("Suspender"));
    cbBoton_[3]->setText(QStringLiteral("Siguiente"));
    vt::db::Error err;
    vt::db::Database& icn = oAplicacion_->db(QStringLiteral("ICN"));
    // This first reading serves to learn the columns, from which the order list and the titles are
    // made. If it fails the page keeps its former content, and neither the check nor the edit
    // button is touched.
    if (!Adodc1_->carga(icn, QStringLiteral("SELECT * FROM [%1]").arg(tabla_), err))
        return;
    orden_ = vt::ia::CargaComboOrden(Adodc1_->columnas(), oDocumento_);
    cmbOrdenCampo_->clear();
    // Each entry keeps the position of its column as data, since the texts shown are not the
    // column names of the table.
    for (const vt::ia::EntradaOrden& o : orden_)
        cmbOrdenCampo_->addItem(o.texto, o.posicion);
    Adodc1_->setTitulos(vt::ia::CargaTitulosGrilla(Adodc1_->columnas(), oDocumento_));
    // The combos are set back before the one reading below. Changes by code do not raise
    // activated, so no further query runs.
    cmbOrden_->setCurrentIndex(0);
    cmbOrdenCampo_->setCurrentIndex(0);
    cmbVerDatos_->setCurrentIndex(0);
    refrescaResultados();
    HabilitaControl(cmdEditReg_, oImpArchivo_ && oImpArchivo_->oRegistro());
    validaArchivo(false);
}

void frmWizard::refrescaResultados()
{
    vt::msg::BusyCursor reloj;
    // The entry's data leads to the real column name. Without an entry position 0 is used, and a
    // position past the columns falls back to lRegNum.
    const int i = cmbOrdenCampo_->currentIndex();
    const int posicion = i >= 0 ? cmbOrdenCampo_->itemData(i).toInt() : 0;
    const QString columna =
        posicion < Adodc1_->columnas().size() ? Adodc1_->columnas().at(posicion) : QStringLiteral("lRegNum");
    vt::db::Error err;
    // Worked out from the columns of the load before and set again after the new one, which counts
    // on both queries giving the same columns.
    const QStringList titulos = vt::ia::CargaTitulosGrilla(Adodc1_->columnas(), oDocumento_);
    if (!Adodc1_->carga(
            oAplicacion_->db(QStringLiteral("ICN")),
            vt::ia::consultaResultados(tabla_, cmbVerDatos_->currentIndex(), columna, cmbOrden_->currentIndex() == 1),
            err))
        MsgBox(err.text, Buttons::Ok, Icon::Critical, kTitulo);
    Adodc1_->setTitulos(titulos);
    DGImportador_->resizeColumnsToContents();
}

void frmWizard::eliminaRegistro()
{
    // Row -1 means that no cell is current, as in an empty grid.
    const int fila = DGImportador_->currentIndex().row();
    if (fila < 0) {
        MsgBox(QStringLiteral("No hay Registros Activos para Eliminar."), Buttons::Ok, Icon::Exclamation,
               QStringLiteral("Edición"));
        return;
    }
    if (MsgBox(QStringLiteral(" ¿ Desea eliminar el registro Activo ? "), Buttons::YesNo, Icon::Question,
               QStringLiteral("Confirmación."))
        != vt::msg::Answer::Yes)
        return;
    vt::db::Error err;
    // The record is identified by the value in column 0, so lRegNum has to stay the first column
    // of the query. The value is bound as a parameter and not written into the statement.
    if (!oAplicacion_->db(QStringLiteral("ICN"))
             .execute(QStringLiteral("DELETE FROM [%1] WHERE lRegNum = ?").arg(tabla_), {Adodc1_->valor(fila, 0)}, err))
        MsgBox(err.text, Buttons::Ok, Icon::Critical, kTitulo);
    // Noted before the rows are read again, because a new reading can drop the current cell. A
    // missing column counts as the first.
    const int columna = std::max(0, DGImportador_->currentIndex().column());
    refrescaResultados();
    // The next record takes the place; past the last one, the last.
    if (Adodc1_->rowCount() > 0)
        DGImportador_->setCurrentIndex(Adodc1_->index(std::min(fila, Adodc1_->rowCount() - 1), columna));
}

// Deletes the rows marked 'x' straight away, without a question. It works on the whole table, so
// bad records that the filter is hiding go too.
void frmWizard::eliminaRegistrosMalos()
{
    vt::db::Error err;
    if (!oAplicacion_->db(QStringLiteral("ICN"))
             .execute(QStringLiteral("DELETE * FROM [%1] WHERE cRegstate = 'x' ").arg(tabla_), err))
        MsgBox(err.text, Buttons::Ok, Icon::Critical, kTitulo);
    refrescaResultados();
}

void frmWizard::totaliza()
{
    const int columna = DGImportador_->currentIndex().column();
    // Without a current cell no column is named, so the focus goes to the grid for the user to
    // pick one.
    if (columna < 0) {
        DGImportador_->setFocus();
        return;
    }
    // The message shows the title the user sees, while the sum is asked for by the column's real
    // name.
    const QString caption = Adodc1_->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
    const std::optional<double> total =
        vt::ia::totalColumna(oAplicacion_->db(QStringLiteral("ICN")), tabla_, Adodc1_->columnas().at(columna));
    // An empty answer means that the column could not be summed, which is told apart from a sum of
    // 0. A sum of 1234.5 is shown with two decimals.
    if (total)
        MsgBox(caption + QStringLiteral(" : ") + vt::locale::Format(*total, QStringLiteral("#,##0.00"))
                   + QLatin1Char('\n') + QStringLiteral("Registros : ") + QString::number(Adodc1_->rowCount()),
               Buttons::Ok, Icon::Information, QStringLiteral("Totalizador."));
    else
        MsgBox(QStringLiteral("No se puede sumar el campo ") + caption + QLatin1Char('.'), Buttons::Ok,
               Icon::Exclamation, QStringLiteral("Totalizador."));
    DGImportador_->setFocus();
}

} // namespace vt::ia
