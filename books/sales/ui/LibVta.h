#pragma once
// LibVta: the sales book of the working month for one establishment (or the company): the national, export,
// receipt and dispatch-guide lists, the invoice, receipts and guide book views, and the commands that add,
// open and delete documents or a whole month of one list. Its rules are in books/sales/LibroVentas.h and
// TotalesVentas.h.

#include <QDialog>
#include <cstdint>
#include <map>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
namespace vt::ui {
class QueryGridModel;
}

class LibVta : public QDialog {
    Q_OBJECT
public:
    explicit LibVta(QWidget* parent = nullptr);

    // Set by the openers before the window is shown.
    int16_t nTipoActividad = -1;
    int16_t nIdTabIni = 40;

    // Builds the window's contents for the session's month; called once before it is shown.
    void cargar();
    void xFrmDisplayTab(int IdxTab) { MuestraPestana(IdxTab); }

    // Entry modes of the establishment's books and the rows of a complete totalized national book.
    uint8_t nModoVenNac = 0, nModoVenExp = 0, nModoVenBol = 0, nModoGuiaDesp = 0;
    int16_t nFilasTotalizadas = 0;

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PreparaVentana();
    void RefrescaVentana();
    void AplicaTipoIngreso();
    void MuestraPestana(int tab);
    // Builds a tab's page and gives its views their models the first time it comes forward: the
    // pages and models of tabs never looked at were most of the window's opening.
    void preparaPestana(int tab);
    // The posting tab, built when first shown; its luxury-tax captions as the period names them.
    QWidget* creaCentralizacion(QWidget* padre);
    void rotulaSuntuarios();
    // The receipts book's electronic-means row, off before February 2015.
    void habilitaVcpme();
    // A list's view opens its row on a double click or a typed key.
    void atiendeLista(QTableView* g, int lista);
    void MuestraListaNacionales();
    void MuestraListaExportaciones();
    void MuestraListaBoletas();
    void MuestraListaGuias();
    void ActualizaTotalesBoletas();
    void MuestraCentralizacion();
    void MuestraLibroFacturas();
    void MuestraLibroBoletas();
    void MuestraLibroGuias();
    // The two Form 29 summary pages (tabs 7 and 8), rebuilt from the feed at each showing.
    QWidget* creaPaginaF29(QWidget* padre, bool anverso);
    void MuestraResumenF29Anverso();
    void MuestraResumenF29Reverso();
    void NavegaResumenF29(int caja);
    void AbreDocumento(int32_t clave);
    void MuestraDialogoDocumento(int tab);
    void EliminaRegistro();
    void EliminaMes();
    // Reads a tab's list again; false (the former rows kept) after the error was shown.
    bool cargaLista(int lista);
    int listaAlFrente() const;
    int32_t claveActual(int lista) const;
    QString palabraPregunta() const;
    QString prefijoMensaje() const;
    void actualizaComandos();

    QTabWidget* tabVentas = nullptr;
    QGroupBox *fraSucursales = nullptr, *fraOrden = nullptr, *fraTipoIng = nullptr;
    QComboBox *cmbCodSuc = nullptr, *cmbOrden = nullptr, *cmbOrdenExp = nullptr;
    QLabel *LblSinSuc = nullptr, *lblTipoIng = nullptr;
    QWidget* tlbVistas = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdDel = nullptr, *CmdDelMes = nullptr, *cmdCerrar = nullptr,
                *CmdExpExcel = nullptr, *cmdConsolidacion = nullptr, *cmdTotales = nullptr, *Libro = nullptr;
    // Null until their page is built, but the national list's; without a model until first shown.
    QTableView *grdVtaNac = nullptr, *grdVtaExp = nullptr, *grdVtaBol = nullptr, *grdVtaDev = nullptr,
               *GrdGuia = nullptr, *grdLibFac = nullptr, *grdLibFacSUM = nullptr, *grdLibBol = nullptr,
               *grdLibBolSUM = nullptr, *grdLibGuia = nullptr, *grdLibGuiaDSUM = nullptr;
    vt::ui::QueryGridModel *datVtaNac = nullptr, *datVtaExp = nullptr, *datVtaBol = nullptr, *datVtaDev = nullptr,
                           *datVtaGuiaD = nullptr, *datLibFac = nullptr, *datLibFacSUM = nullptr, *datLibBol = nullptr,
                           *datLibBolSUM = nullptr, *datLibGuiaD = nullptr, *datLibGUIADSUM = nullptr;
    QWidget *FrmResAnv = nullptr, *FrmResRev = nullptr;
    // Columns each view hides by entry mode, kept also while it has no model.
    std::map<QTableView*, std::map<int, bool>> columnasModo_;
    int nGrillaBolDev = 0;
    bool cargado_ = false;
};

namespace vt::books {
// Opens the sales book window modally with its first tab by book code (40 national, 41 exports,
// 42/43 receipts, 44 guides) and the activity last chosen (-1 none).
void showLibVta(int16_t nIdTabIni, int16_t nTipoActividad);
} // namespace vt::books
