#pragma once
// The import assistant's one window: the action bar, the thirteen pages grppaso(0) to grppaso(12) and the
// navigation buttons. Its start-up (start) and shut-down (close) hold the program's whole life; the page
// switch CambiaPaso applies the page flow and each page's entry. Without an import-file factory of its
// caller it imports through the parsing engine. Its rules are in import_assistant/WizardRules.h.

#include "import_assistant/Aplicacion.h"
#include "import_assistant/Engine.h"
#include "import_assistant/ImportRun.h"
#include "import_assistant/ImportedFile.h"
#include "import_assistant/Registry.h"
#include "import_assistant/Results.h"
#include "import_assistant/SourceText.h"
#include "import_assistant/WizardFlow.h"
#include "import_assistant/WizardRules.h"

#include <QWidget>

#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTimer;
namespace vt::ia {

class ReglaFija;

// In a namespace of its own: the set-up assistant's window has the same given name.
class frmWizard : public QWidget, private VistaAvance, private vt::ia::VistaCorrida {
public:
    explicit frmWizard(FabricaImpArchivo* fabrica = nullptr, QWidget* parent = nullptr);
    ~frmWizard() override;

    // The load event. False when the program is to end (a second instance, no users or
    // taxpayers): the window is then not to be shown.
    bool start();

    void CambiaPaso(int n);
    // "Otro Proceso": fresh engine objects and form state, the process's aliases closed, page 0.
    void ReiniciaAsistente();
    // Navigation click of button 1 (Cancel), 2 (Back) or 3 (Next).
    void cbBotonClick(int index);
    int mnPasoActual() const { return mnPasoActual_; }
    // The fixed-width ruler's breaks, as the page holds them.
    const vt::ia::Regla& regla() const { return regla_; }

    // The taxpayers listed: RutContr (zero-padded plain RUT), NomCorto, Combi.
    struct Empresa {
        QString RutContr;
        QString NomCorto;
        QString Combi;
    };
    const std::vector<Empresa>& rsEmpresas() const { return rsEmpresas_; }
    QString cRutContrib() const { return cRutContrib_; }
    Aplicacion& aplicacion() { return *oAplicacion_; }
    void barraactiva(int paso);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAvance(int index, const QString& text) override;
    void detenerHabilitado(bool on) override;
    void procesando(bool on) override;

    void buildActionBar(QWidget* bar);
    QWidget* buildPage0();
    QWidget* buildPage1();
    QWidget* buildPage2();
    QWidget* buildPage3();
    QWidget* buildPage4();
    QWidget* buildPage5();
    QWidget* buildPage6();
    QWidget* buildPage7();
    QWidget* buildPage8();
    QWidget* buildPage9();
    QWidget* buildPage10();
    QWidget* buildPage11();
    QWidget* buildPage12();
    QLabel* texto(int index, const QString& text, bool wrap = true);

    bool CargaContribuyentesProducto();
    void CargaFiltroChar();
    void HabilitaControl(QPushButton* control, bool on);
    // The arrow beside the current page's action label.
    void colocaFlecha();
    void aplica(vt::ia::Boton b, QPushButton* boton);
    vt::ia::EstadoFlujo estadoFlujo() const;
    void entradaPagina(int n, bool adelante);
    void siguientePagina();

    // Page 0 to 4.
    void taxpayerChanged();
    void bookChanged();
    void cargaPlantillas(bool porLibro);
    void MuestraProcesosPendientes();
    void optProcesoClick();
    void eliminaPendiente();
    void listoParaInyectar();
    void examinar();
    void actualizaSiguientePagina2();
    void verEjemplo();
    void eliminaPlantilla();
    void propiedades();
    void avanzado();
    int libroElegido() const;
    QString rutSinDigito() const;
    QString importDb() const;

    // Pages 5 to 9: the source file's layout.
    void ligaPaginasArchivo();
    void procedimientosDePagina(int n, bool adelante);
    vt::ia::OpcionesCarga opcionesCarga() const;
    void CargaTextoArchivo(int caja, bool honraHeaders, bool saltaNulos);
    // A preview box's lines, each ended by CR LF as the procedures read them.
    void ponPreview(int caja, const QString& texto);
    void CargaPlantillaClone();
    void CargaRegistrosDocumento();
    // The record-type name lists of pages 8 and 9, "[n] name" per record type of the file, the
    // first chosen; greyed when the book has only one.
    void CargaNombresRegistros(bool habilitadas);
    // cmdMover(0): the record type selected among the available ones goes to the file's list.
    void moverRegistro();
    bool MasRegistros();
    void CargaColumnasCSV();
    void CargaColumnasPreview();
    void CargaCamposAsociados();
    void asignaCampo(int fila, int columna, bool pregunta);
    void muestraAsociacion();
    void ControlDeOBL();
    vt::ia::PaginasPlantilla paginasPlantilla() const;
    void GrabaPlantilla();
    bool PreparaAmbienteImport();
    void validaArchivo(bool desdeBoton);
    // "Editar Registro": the editor on the current record, inside a transaction of "ICN".
    void editaRegistro();

    // Page 10 and 11.
    void importar();
    void detener();
    void refrescaResultados();
    void eliminaRegistro();
    void eliminaRegistrosMalos();
    void totaliza();
    void entraResultados();
    IdentidadProceso identidadActual() const;

    std::unique_ptr<Aplicacion> oAplicacion_;
    WzCallBack oCallBack_;
    FabricaImpArchivo* fabrica_ = nullptr;
    std::unique_ptr<FabricaImpArchivo> fabricaPropia_;
    std::unique_ptr<ImpArchivo> oImpArchivo_;
    Plantilla oPlantilla_;
    Documento oDocumento_;
    std::vector<Empresa> rsEmpresas_;
    std::vector<ProcesoRegistrado> mrsPendientes_;
    std::vector<PlantillaListada> plantillas_;
    std::vector<ItemLista> libros_;
    std::vector<vt::ia::EntradaOrden> orden_;

    int mnPasoActual_ = 0;
    bool mbNavegando_ = false;
    bool mbHayPendientes_ = false;
    bool mbPlantillaExistente_ = false;
    bool mbCopiarPlantilla_ = false;
    bool mbRegistrosEditados_ = false;
    // The last validation of the imported file found no errors.
    bool archivoSinErrores_ = false;
    // The window was placed on its screen at its first showing.
    bool colocada_ = false;
    bool mbBDDinamicaAbierta_ = false;
    bool iniciado_ = false;
    QString mcSeparador_ = QStringLiteral("x");
    QString cRutContrib_;
    QString mcConvenio_;
    QString mcRutaParam_;
    QString mcRutaCanonica_;
    QString mcCarpetaLibro_;
    QString tabla_;
    QString base_;
    int mnMesProceso_ = 0;
    int mnAnoProceso_ = 0;
    int mlIdDocIni_ = 0;
    vt::ia::AvisoDfl aviso_;
    vt::ia::Regla regla_;
    vt::ia::ArbolRegistros arbol_;
    vt::ia::Asociacion asociacion_;
    QStringList colLineasHeader_;
    std::vector<QStringList> colHeaders_;
    std::vector<std::pair<int, int>> colCamposFijos_;
    vt::ia::Columnas columnasPreview_;
    int lLargoMaximo_ = 0;
    QString textoPreview_[4];
    int32_t lIdGrabado_ = 0; // the template this process saved, saved over when page 10 comes again
    int mnCicloBarra_ = 0;
    int gModoReemplazo_ = 0;

    QStackedWidget* paginas_ = nullptr;
    std::vector<QLabel*> acciones_;
    QLabel* lblArrow_ = nullptr;
    QPushButton* cbBoton_[4] = {};
    QComboBox* DCContribuyente_ = nullptr;
    QComboBox* DCAno_ = nullptr;
    QComboBox* DCMes_ = nullptr;
    QComboBox* cmbRut_ = nullptr;
    QTableWidget* FGPendientes_ = nullptr;
    QRadioButton* optProceso_[2] = {};
    QPushButton* cmdListoBV_ = nullptr;
    QPushButton* cmdEliminarPendiente_ = nullptr;
    QComboBox* DCProcesos_ = nullptr;
    QLineEdit* txtNombreArchivo_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QRadioButton* optPlantilla_[2] = {};
    QComboBox* DCPlantillas_[2] = {};
    QPushButton* cmdPltAvanzado_ = nullptr;
    QWidget* grpPlantillas_ = nullptr;
    QListWidget* DLPlantillas_ = nullptr;
    int tagPlantillas_ = 1;
    QLineEdit* txtNombrePlantilla_ = nullptr;
    QPlainTextEdit* txtDescripcionPlantilla_ = nullptr;
    QCheckBox* chkPlantilla_ = nullptr;
    QTableWidget* grdFiltro_ = nullptr;
    QPushButton* cmdImportar_ = nullptr;
    QPushButton* cmdDetener_ = nullptr;
    QLabel* lblAvance_[7] = {};
    QWidget* Bavance_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QWidget* BavanceVal_ = nullptr;
    QProgressBar* ProgressBar2_ = nullptr;
    QLabel* imgAccion_ = nullptr;
    QLabel* lblSeparador_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QComboBox* cmbVerDatos_ = nullptr;
    QComboBox* cmbOrdenCampo_ = nullptr;
    QComboBox* cmbOrden_ = nullptr;
    QTableView* DGImportador_ = nullptr;
    vt::ia::ModeloResultados* Adodc1_ = nullptr;
    QLabel* lblEstadoArchivo_ = nullptr;
    QPushButton* cmdEditReg_ = nullptr;
    QPushButton* cmdValidar_ = nullptr;
    QRadioButton* optTipoArchivo_[2] = {};
    QRadioButton* optOrigenArchivo_[2] = {};
    QRadioButton* optSeparadorDecimal_[2] = {};
    QRadioButton* optDelimitador_[5] = {};
    QCheckBox* chkHeadRegistro_ = nullptr;
    QCheckBox* chkRegistrosContinuos_ = nullptr;
    QCheckBox* chkFiltro_ = nullptr;
    QCheckBox* chkDelimitadorTexto_ = nullptr;
    QLineEdit* txtVerLineas_ = nullptr;
    QLineEdit* txtNulos_ = nullptr;
    QLineEdit* txtHeader_ = nullptr;
    QLineEdit* txtDelimitadorTexto_ = nullptr;
    QLineEdit* txtDelimitador_ = nullptr;
    QPlainTextEdit* txtPreview_[4] = {};
    QTableWidget* FGPreview_ = nullptr;
    QTableWidget* FGCampoAsociado_ = nullptr;
    QTableWidget* FGCamposArch_ = nullptr;
    QListWidget* tvRegistros_[2] = {};
    QComboBox* DCTipoRegistro_ = nullptr;
    QComboBox* DCRegistros_ = nullptr;
    QWidget* grpDelimitador_ = nullptr;
    ReglaFija* grpRegla_ = nullptr;
    std::vector<QLabel*> instruccionesRegla_;
};

} // namespace vt::ia
