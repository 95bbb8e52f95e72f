#pragma once
// The entry dialog of one employee-month (or of an establishment's month total when the book is
// entered totalized), its earnings breakdown sub-dialog and the single-tax panel. The rules it
// applies are the plain functions of books/remunerations/RemCalculo.h; the dialog reads its
// fields into a CamposRem, calls them and shows the result.
//
// One books transaction spans the dialog's stay: begun when it opens, committed when it closes
// after a successful accept, rolled back otherwise, so that a row saved early for a sub-dialog
// does not remain when the user cancels.

#include "books/remunerations/RemCalculo.h"
#include "books/store/Personas.h"

#include <QDialog>
#include <QStringList>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class BtnTR;
class QPushButton;
class TextGeneral;
class TextNumero;
class TextRut;
namespace vt::db {
class Transaction;
}

class LibRemDet : public QDialog {
    Q_OBJECT
public:
    // Opens the row of gIdRegistro (0 a new one) in the books session's month and establishment.
    explicit LibRemDet(QWidget* parent = nullptr);
    ~LibRemDet() override;

    TextNumero* campo(const QString& nombre) const;
    // The fields as the rules see them, and back.
    CamposRem campos() const;
    void mostrar(const CamposRem& c);

    void CalculaMontos();
    void CalcPrestamo20();
    // Opens sub-dialog 1 (earnings), 2 (other discounts), 3 (APV) or 4 (insurance), saving a
    // new row first; any other number only recalculates.
    void AbreDetalle(int nDetalle);
    // The accept and cancel buttons' work.
    void aceptar();
    void cancelar();
    bool grabado() const { return bGrabado; }
    const RegRem& registro() const { return mRegRem; }

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construir();
    void PrepararModoRemuneracion();
    void CargaRemuneracion();
    void salidaCampo(const QString& nombre);
    void rutSalida();
    void enfocar(const QString& nombre);

    std::map<QString, TextNumero*> campos_;
    TextRut* trtRutEmp = nullptr;
    TextGeneral* tglNombre = nullptr;
    TextGeneral* tglDato = nullptr;
    QComboBox* CmbServicio = nullptr;
    QLabel* lblServicio = nullptr;
    QCheckBox* chkAcogido = nullptr;
    QCheckBox* ChkPrestamo = nullptr;
    QLabel* LblPrestamo = nullptr;
    QLineEdit* TxtImpSug = nullptr;
    QGroupBox* frmImpUnico = nullptr;
    BtnTR* cmdAceptar = nullptr;
    BtnTR* cmdCancelar = nullptr;
    QLabel* lblRut = nullptr;
    QLabel* lblNombre = nullptr;
    QLabel* lblDato = nullptr;

    ContextoRem ctx_;
    RegRem mRegRem;
    CamposRem estado_; // members of CamposRem that are not fields (last-seen totals, switches)
    int32_t nIdInicial = 0;
    bool bGrabado = false;
    QString sRutFoco;
    vt::books::EntryPersonReads personas_;
    std::unique_ptr<vt::db::Transaction> tx_;
};

// The earnings breakdown "Composición Total Haberes": the six taxable and four non-taxable items
// of gRegRem, with the two subtotals and the total; accept writes them back into gRegRem, cancel
// (or close) leaves it untouched.
class LibRemDetHaberes : public QDialog {
    Q_OBJECT
public:
    explicit LibRemDetHaberes(QWidget* parent = nullptr);
    TextNumero* campo(const QString& nombre) const;
    // "&Aceptar": the items and totals into gRegRem, and the dialog closes.
    void aceptar();

private:
    void PrepararModoHaberes();
    void CargarHaberes();
    void MostrarTotalesHaberes();
    void GuardarHaberes();

    std::map<QString, TextNumero*> campos_;
    BtnTR* cmdAceptar = nullptr;
    BtnTR* cmdCancelar = nullptr;
};
