#pragma once
// The sales concept detail dialogs of the debit page and of the sales affected to PPM: exports
// (Dbx44), marketing margin (Dbx38), credit notes outside the line of business (Dbx39), internal
// exempt sales (Dbx45), the sales concepts (Dbx40) and the sales with withheld VAT (Dbx46). Each
// takes the members its opener gave (vt::f29::takeMembers); their rules and stores are vt::f29's
// (form29/recalc/SalesDetails.h).

#include "form29/dialogs/DialogParts.h"
#include "form29/recalc/SalesDetails.h"

#include <QDialog>
#include <array>

class BtnTR;
class QGroupBox;
namespace vt::db {
struct Error;
}
class QLabel;

namespace vt::dialogs {

// Dbx44 and Dbx38: documents and amount per class of one concept.
class ClassAmountsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Exports, Margin };
    ClassAmountsDialog(Kind kind, const QVariantMap& members, QWidget* parent = nullptr);
    TextNumero* tnoDoc(int k) const { return tnoDoc_[size_t(k)]; }
    TextNumero* tnoVta(int k) const { return tnoVta_[size_t(k)]; }
    TextNumero *tnoTotalDoc = nullptr, *tnoTotal = nullptr;
    QLabel* lblNombreTotal = nullptr;
    BtnTR *Aceptar = nullptr, *Resumen = nullptr, *BtElim = nullptr;

    void Carga();
    void Totaliza();
    void Aceptar_Click();

private:
    vt::f29::ClassAmounts figures() const;
    bool grabaFiguras(vt::db::Error& err) const;
    void eliminar();
    void navegar(int k);

    Kind kind_;
    vt::f29::ConceptMembers m_;
    CodeHeading heading_;
    LoadedFields cargado_;
    std::array<TextNumero*, 4> tnoDoc_{}, tnoVta_{};
};

// The twelve fields of the credit notes outside the line of business (amounts, documents and VAT
// of each class, in that order) that Dbx39 and the older Dbx36 share.
using NonBusinessNoteFields = std::array<TextNumero*, 12>;
vt::f29::NonBusinessNotes nonBusinessFigures(const NonBusinessNoteFields& f);
void showNonBusinessTotals(const NonBusinessNoteFields& f, TextNumero* monto, TextNumero* documentos,
                           TextNumero* impuesto);
// Field tnoVta(i) left: a class's VAT (i 20 to 23) that is not the rate's share of its amount warns.
void warnNonBusinessVat(const NonBusinessNoteFields& f, int i);

// Dbx39: documents, amount and tax per class of the credit notes outside the line of business.
class Dbx39 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx39(const QVariantMap& members, QWidget* parent = nullptr);
    // tnoVta(12..23): amounts 12-15, documents 16-19, taxes 20-23.
    TextNumero* tnoVta(int i) const { return tnoVta_[size_t(i - 12)]; }
    TextNumero *tnoTotalDoc_NG = nullptr, *tnoTotal_NG = nullptr, *tnoTotalImp_NG = nullptr;
    BtnTR *Aceptar = nullptr, *Resumen = nullptr;

    void Carga();
    void Aceptar_Click();

private:
    vt::f29::NonBusinessNotes figures() const;
    void totaliza();
    void sale(int i);

    vt::f29::ConceptMembers m_;
    CodeHeading heading_;
    LoadedFields cargado_;
    std::array<TextNumero*, 12> tnoVta_{};
    // The amount last seen per class; kept between showings, as the dialog's own state.
    std::array<double, 4>& anterior_;
};

// Dbx45: internal exempt and non-taxed sales, of the line of business and outside it.
class Dbx45 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx45(const QVariantMap& members, QWidget* parent = nullptr);
    TextNumero* tnoDocF(int i) const { return tnoDocF_[size_t(i)]; }
    TextNumero* tnoDocB(int i) const { return tnoDocB_[size_t(i)]; }
    TextNumero* tnoVtaMonF(int i) const { return tnoVtaMonF_[size_t(i)]; }
    TextNumero* tnoVtaMonB(int i) const { return tnoVtaMonB_[size_t(i)]; }
    BtnTR *Aceptar = nullptr, *Resumen = nullptr;

    void Carga();
    void Aceptar_Click();

private:
    vt::f29::InternalSales figures() const;
    void totaliza();
    void navegar(int index, int tab);

    vt::f29::ConceptMembers m_;
    CodeHeading heading_;
    LoadedFields cargado_;
    std::array<TextNumero*, 10> tnoDocF_{}, tnoDocB_{}, tnoVtaMonF_{}, tnoVtaMonB_{};
};

// Dbx40: one sales concept, and for invoices the part outside the line of business.
class Dbx40 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx40(const QVariantMap& members, QWidget* parent = nullptr);
    TextNumero* tnoVta(int i) const { return tnoVta_[size_t(i)]; }
    TextNumero *tnoTotal = nullptr, *tnoTotalDoc = nullptr, *tnoTotalImp = nullptr;
    TextNumero *tnoTotal_NG = nullptr, *tnoTotalDoc_NG = nullptr, *tnoTotalImp_NG = nullptr;
    QGroupBox* Frame1 = nullptr;
    BtnTR *Aceptar = nullptr, *Resumen = nullptr;

    void CargaDetalle();
    void CalculaTotales();
    void Aceptar_Click();

private:
    vt::f29::Dbx40Cells cells() const;
    void sale(int i);

    vt::f29::ConceptMembers m_;
    CodeHeading heading_;
    LoadedFields cargado_;
    std::array<TextNumero*, vt::f29::kDbx40Cells> tnoVta_{};
    std::array<double, 8> anterior_{}; // mMontoAnterior, then mMontoAnteriorNG
};

// Dbx46: the sales with VAT withheld in full and in part.
class Dbx46 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx46(const QVariantMap& members, QWidget* parent = nullptr);
    // A column's field of a row (4 the totals): tnoDocT, tnoVtaMonT, tnoImpRetT, tnoDocP, ...
    TextNumero* campo(vt::f29::Dbx46Column col, int fila) const { return campos_[size_t(col)][size_t(fila)]; }
    BtnTR *Aceptar = nullptr, *Resumen = nullptr;

    void Carga();
    void Totaliza();
    void Aceptar_Click();

private:
    vt::f29::Dbx46Cells cells() const;

    vt::f29::ConceptMembers m_;
    CodeHeading heading_;
    LoadedFields cargado_;
    std::array<std::array<TextNumero*, 5>, vt::f29::kDbx46Columns> campos_{};
};

// Puts the sales concept dialogs in the session's window table.
void registerSalesDetailDialogs();

} // namespace vt::dialogs
