#pragma once
// The set-up assistant: twenty steps over the taxpayer's definitions database of the year. Each step's data
// is written when the step is left; "Actuali&zar" keeps everything (and runs the deletions of documents the
// user agreed to), "&Cancelar" puts back the copy taken at opening. Its rules are in
// shell/SetupAssistant.h.

#include "shell/SetupAssistant.h"

#include <QDialog>
#include <array>
#include <vector>

class BtnTR;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;

namespace vt::db {
class Database;
}
namespace vt::ui {
class EditableGridModel;
}

class frmWizard : public QDialog {
    Q_OBJECT
public:
    explicit frmWizard(QWidget* parent = nullptr);
    ~frmWizard() override;

    // The window's load: definitions file and backup, the alias "DefNol", version and one-off
    // updates, first step. False when the window must not be shown (the reason was shown).
    bool cargar();

    void cmdNav_Click(int index);
    void cmdCargarDefecto_Click();
    void cmdAgregarSucursal_Click();
    void chkNoShowIntro_Click();
    void cmdImprimir_Click();

    int nPasoActual() const { return nPasoActual_; }
    const vt::shell::setup::ColaBorrados& borradosPendientes() const { return cola_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* construyePaso(int paso);
    void MostrarPaso(int nPaso, int nDireccion);
    int ValidarSalidaPaso(int nPaso);
    void ActualizarBotones(int nPaso);
    void ActualizarTitulo();
    bool CancelarAsistente();
    bool FinalizarAsistente();
    bool abrirAlias();
    void cerrarAlias();
    vt::shell::setup::Navegacion navegacion();

    // branch grid
    void cargarSucursales();
    QString revisarCeldaSucursal(int row, int column, const QVariant& value);
    void escribirSucursal(int row, bool& accepted);
    void actualizarSiguienteSucursal();
    int32_t sucursalActual() const;
    void descartarFila(QTableView* grid);

    // company activity and code grids (steps 3, 7 to 10)
    int grillaDePaso(int paso) const; // index into grdCodigos_, -1 for another step
    void cargarCodigos(int g);
    QString revisarCeldaCodigo(int g, int row, int column, const QVariant& value);
    void escribirCodigo(int g, int row, bool& accepted);
    void lstImpuestos_ItemCheck(bool compras, QListWidgetItem* item);

    // discounts and accounts (steps 4 to 6)
    void cargarCuentas(int g);
    QString revisarCeldaCuenta(int g, int row, int column, const QVariant& value);
    void escribirCuenta(int g, int row, bool& accepted);
    void cmdAgregar_Click(int g);

    // book grids (step 17 the branch, 19 the company)
    void cargarLibros(bool empresa);
    QString revisarCeldaLibro(bool empresa, int row, int column, QVariant& value);
    void escribirLibro(bool empresa, int row, bool& accepted);
    bool confirmarTiposIngreso(bool empresa);

    vt::db::Database* gBDDefinicion = nullptr;
    vt::shell::setup::ArchivosDefinicion archivos_;
    vt::shell::setup::ColaBorrados cola_;

    int nPasoActual_ = 0;
    bool bAyudaAbierta = false;
    QString sIntroIva;
    bool bTiposIngresoModificados = false;
    bool bLibrosEmpresaModificados = false;
    bool bSinMontoAfectoCompra = false;
    bool bSinMontoAfectoVenta = false;
    bool bListaImptosCompraActiva = false;
    bool bListaImptosVentaActiva = false;
    bool bDisponibilidadHastaDiciembre = false;
    bool espacioEnGrilla_ = false;
    bool terminado_ = false;
    // The deletions queued by the pending change of each grid's current row (Esc drops them).
    std::vector<vt::shell::setup::BorradoMes> borradosFila_;
    int32_t sucursalPasos_ = 0; // the branch the steps 12 to 17 work on

    QStackedWidget* pila_ = nullptr;
    std::array<QFrame*, vt::shell::setup::kPasos> fraStep{};
    std::array<QLabel*, vt::shell::setup::kPasos> lblStep{};
    std::array<BtnTR*, 5> cmdNav{};
    QCheckBox* chkNoShowIntro = nullptr;
    QRadioButton *rdbEmpresa = nullptr, *rdbSucursal = nullptr;
    std::array<QRadioButton*, 7> rdbCaracterizacion{};
    QPushButton* cmdCargarDefecto = nullptr;
    QPushButton* cmdAgregarSucursal = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QTableView *grdSucursal = nullptr, *grdTiposIngreso = nullptr, *grdLibroEmpresa = nullptr;
    vt::ui::EditableGridModel *datSucursal = nullptr, *datTiposIngreso = nullptr, *datLibroEmpresa = nullptr;
    std::vector<int> estadoGuardado_;         // the stored nEstado of each branch row
    std::array<QTableView*, 3> grdCuentas_{}; // grdDescuento, grdCargo, grdAbono
    std::array<vt::ui::EditableGridModel*, 3> datCuentas_{};
    std::array<QTableView*, 5> grdCodigos_{};
    std::array<vt::ui::EditableGridModel*, 5> datCodigos_{};
    std::array<std::vector<int>, 5> habilitadoGuardado_; // the stored flag of each code row
    QListWidget *lstActividad = nullptr, *lstMontosCompra = nullptr, *lstImpuestosCompra = nullptr,
                *lstMontosVenta = nullptr, *lstImpuestosVenta = nullptr;
    QPlainTextEdit* txtResumen = nullptr;
    QString resumen_; // the summary as built, with its CRLF line ends
};
