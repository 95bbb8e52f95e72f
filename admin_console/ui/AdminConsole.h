#pragma once
// The administration console: the office's taxpayers, its users and their rights, and the import of the
// older generation's masters, for the user the main program started it for. Each entry is edited in a
// dialog of its own that hands back the form it filled. Its rules are in admin_console/ConsoleRegister.h.

#include "admin_console/ConsoleRegister.h"

#include <QDialog>
#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace vt::console {

class TaxpayerDialog : public QDialog {
    Q_OBJECT
public:
    TaxpayerDialog(const TaxpayerForm& form, int32_t idUsuario, QWidget* parent = nullptr);
    // The form as typed; valid after the dialog was accepted.
    const TaxpayerForm& form() const { return form_; }
    // Checks and stores; the dialog closes only when the taxpayer was stored.
    void cmdAceptar_Click();

private:
    void read();
    TaxpayerForm form_;
    int32_t idUsuario_ = 0;
    QLineEdit *txtRut, *txtNomCorto, *txtNombre, *txtPaterno, *txtMaterno, *txtNomFantasia, *txtCalle, *txtNumero,
        *txtDepto, *txtVilla, *txtCiudad, *txtCodArea, *txtFono, *txtCelular, *txtCodAreaFax, *txtFax, *txtCorreo,
        *txtDirPostal, *txtActividad, *txtDescActividad, *txtGiro, *txtRutRep, *txtNombreRep, *txtPaternoRep,
        *txtMaternoRep, *txtRutCont, *txtNomCont, *txtPatCont, *txtMatCont;
    QComboBox *cmbComuna, *cmbRegion, *cmbComunaPostal, *cmbRegionPostal, *cmbActividad, *cmbTipo;
    QListWidget* lstProductos;
    QList<ProductYear> productos_;

    friend class AdminConsole;
};

class UserDialog : public QDialog {
    Q_OBJECT
public:
    UserDialog(const UserForm& form, int32_t admIdUsuario, QWidget* parent = nullptr);
    const UserForm& form() const { return form_; }
    void cmdAceptar_Click();

private:
    void read();
    UserForm form_;
    int32_t admIdUsuario_ = 0;
    QLineEdit *txtRut, *txtNombre, *txtPaterno, *txtMaterno, *txtLogin, *txtClave;
    QCheckBox *chkAdministrador, *chkActivo;
    QListWidget *lstProductos, *lstContribuyentes;

    friend class AdminConsole;
};

class AdminConsole : public QMainWindow {
    Q_OBJECT
public:
    AdminConsole(int32_t idUsuario, int32_t idContribuyente, Access access, QWidget* parent = nullptr);

    void cmdAgregar_Click();
    void cmdModificar_Click();
    void cmdEliminar_Click();
    // Selects the taxpayer of the RUT typed in txtBuscarRut (dots, hyphen and check digit optional).
    void cmdBuscar_Click();
    void cmdAgregarUsuario_Click();
    void cmdModificarUsuario_Click();
    void cmdEliminarUsuario_Click();
    void cmdImportarBV2008_Click();
    void cmdImportarContrib_Click();
    void cmdImportarUsuarios_Click();

private:
    void fillTaxpayers(int32_t select);
    // Selects the row of the taxpayer; false when the list does not hold it.
    bool selectTaxpayer(int32_t id);
    void fillUsers(int32_t select);
    void editTaxpayer(const TaxpayerForm& form);
    void editUser(const UserForm& form);
    // Shows the import's closing message and the log it wrote, then lists what it brought.
    void importDone(const QVariant& mensaje, const QVariant& log);
    int32_t selected(QTableWidget* grid) const;

    int32_t idUsuario_;
    Access access_;
    QTabWidget* tabs_;
    QTableWidget *grdContribuyentes, *grdUsuarios;
    QLineEdit* txtBuscarRut;
};

} // namespace vt::console
