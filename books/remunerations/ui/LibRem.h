#pragma once
// The remunerations book window of the month in work and one establishment: the list of employee-months,
// the book with its column totals, the Form 29 figures and the centralization, with the commands that add,
// edit and delete rows, delete the month, take a month total of the employer contributions and export the
// book. Closing it hands the book's totals to the period's book-totals file. Its rules are in
// books/remunerations/RemListas.h and RemTotales.h.

#include <QDialog>
#include <map>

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

class LibRem : public QDialog {
    Q_OBJECT
public:
    explicit LibRem(QWidget* parent = nullptr);
    ~LibRem() override;

    TextNumero* campo(const QString& nombre) const;
    // The window's commands, as its buttons run them.
    void IngresaRemuneracion(int32_t clave);
    void eliminarRegistro();
    void eliminarMes();
    // The employer-contribution month total, when its field is left.
    void grabaMutualMes();
    void PreparaPestana(int pestana);

protected:
    void done(int r) override;
    // A character typed on the list opens its row, as a double-click does (Enter excepted).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pages built when first shown; their figures join campos_.
    QWidget* creaResumenF29(QWidget* padre);
    QWidget* creaCentralizacion(QWidget* padre);
    // A read-only figure of a summary page, kept in campos_ by its name.
    TextNumero* numero(QWidget* padre, const char* nombre);
    bool PreparaVentana();
    void ReiniciaVentana();
    void PreparaTipoIngreso();
    void CargaListaRemuneraciones(int pestana);
    void CargaResumenF29();
    void CargaCentralizacion();
    void AbreIngresoRemuneracion();
    // The list of the tab shown read again; false, told and emptied when it could not be.
    bool recargaLista();
    QString sufijoSucursal() const;
    int32_t claveActual() const;

    QComboBox* cmbCodSuc = nullptr;
    QComboBox* cmbOrden = nullptr;
    QComboBox* cmbAux = nullptr;
    QLabel* LblSinSuc = nullptr;
    QLabel* lblTipoIng = nullptr;
    QGroupBox* fraSucursales = nullptr;
    QGroupBox* fraOrden = nullptr;
    QGroupBox* fraTipoIng = nullptr;
    QWidget* tlbVistas = nullptr;
    QTabWidget* tabRem = nullptr;
    QTableView* grdRem = nullptr;
    QTableView* grdRemLib = nullptr;
    QTableView* grdRemLibSUM = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* CmdDelMes = nullptr;
    QPushButton* CmdExpExcel = nullptr;
    QPushButton* cmdConsolidacion = nullptr;
    QPushButton* CmdTotalesREMC = nullptr;
    QPushButton* cmdDetalleREMC = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label8 = nullptr;
    vt::ui::QueryGridModel* datRem = nullptr;
    vt::ui::QueryGridModel* datRemLib = nullptr;
    vt::ui::QueryGridModel* datRemSUM = nullptr;
    std::map<QString, TextNumero*> campos_;
    double ndCotizacMutualPrevio = 0;
    bool listo_ = false;
};

namespace vt::books {
// Installs the book's windows in the window map ("LibRem" and its totals windows).
void registerRemunerationsWindows();
} // namespace vt::books
