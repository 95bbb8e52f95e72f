#pragma once
// The purchases book window: the national and imported lists of the establishment's month, the book with
// its sums, the posting figures, and the registration of the book in the main window's tables. Its rules
// are in books/purchases/LibroCompras.h and ResumenF29Compras.h.

#include <QDialog>
#include <cstdint>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class TextNumero;

namespace vt::ui {
class QueryGridModel;
}

namespace vt::books {
// Installs the purchases windows in the window map ("LibCom", "LibVtaMonCtas").
void registerPurchasesWindows();
// Visible columns and widths of the book grid: layout "0" before 2013, "1" from 2013 on.
struct BookLayoutColumn {
    int column;
    int width; // 0: hidden
};
const std::vector<BookLayoutColumn>& purchasesBookLayout(int anio);
} // namespace vt::books

class LibCom : public QDialog {
    Q_OBJECT
public:
    // tabInicial: 31 opens on the imported tab; any other value on the national tab.
    explicit LibCom(int tabInicial = 30, QWidget* parent = nullptr);
    ~LibCom() override;

    int nIdTabIni = 30;

    void gBAComEliminarMesIEPD(int16_t nMes, int32_t nlNumItemSuc, bool bAviso);
    void gBAComEliminarMesL36COD544(int16_t nMes, int32_t nlNumItemSuc, bool bAviso);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ConfigurarVentanaCompras();
    void ActualizarLibroCompras();
    void ConfigurarTipoIngreso();
    void MostrarPestanaCompras(int tab);
    void MostrarListaCompras(int tab);
    void MostrarLibroCompras();
    void MostrarCentralizacion();
    void AbrirDocumentoCompra(int32_t item);
    void EditarDocumentoCompra(int tab);
    bool CerrarListasCompras();
    bool loadList(int tab);
    int32_t currentItem(int tab) const;
    QString prefijoSucursal() const;
    QString finPregunta() const;
    void eliminarDocumento();
    void eliminarMes();
    void exportarLibro();
    void applyBookLayout();
    // The totals grid scrolled sideways as the book grid is, its totals under their columns.
    void alignTotalsUnderBook();
    void showF29Rows(bool anverso);
    // The pages built when first shown: a Form 29 summary page from its first row, the posting.
    QWidget* creaPaginaF29(QWidget* padre, int primeraFila);
    QWidget* creaCentralizacion(QWidget* padre);
    // The totalized document counts dialog of the period, then the front figures again.
    void openCountsDialog();

    QGroupBox* fraSucursales = nullptr;
    QComboBox* cmbCodSuc = nullptr;
    QLabel* LblSinSuc = nullptr;
    QGroupBox* fraTipoIng = nullptr;
    QLabel* lblTipoIng = nullptr;
    QGroupBox* fraOrden = nullptr;
    QComboBox* cmbOrden = nullptr;
    QComboBox* cmbOrdenExp = nullptr;
    QTabWidget* TabCompras = nullptr;
    QTableView* grdComNac = nullptr;
    QTableView* grdComImp = nullptr;
    QTableView* grdComLib = nullptr;
    QTableView* grdComSUM = nullptr;
    vt::ui::QueryGridModel* datComNac = nullptr;
    vt::ui::QueryGridModel* datComImp = nullptr;
    vt::ui::QueryGridModel* datComLib = nullptr;
    vt::ui::QueryGridModel* datComSUM = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* CmdDelMes = nullptr;
    QPushButton* cmdConsolidacion = nullptr;
    QPushButton* CmdExpExcel = nullptr;
    QPushButton* cmdCerrar = nullptr;
    QPushButton* cmdTotales = nullptr;
    int mTiposTotalizados = 9;
    int layoutAplicado_ = -1;
    bool cerrado_ = false;
};
