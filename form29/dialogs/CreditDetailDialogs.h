#pragma once
// The purchase and credit detail dialogs of the credit page: documents with right to credit in
// their three editions (Dbx47_2, Dbx47_1, Dbx47), withholding-agent purchases (Dbx48), electronic
// documents (Dbx42) and documents without right to credit (Dbx43). Their rules and stores are
// vt::f29's (form29/recalc/CreditDetails.h).

#include "form29/dialogs/DialogParts.h"
#include "form29/recalc/CreditDetails.h"

#include <QDialog>
#include <QVariantMap>
#include <array>

class BtnTR;

namespace vt::dialogs {

// Dbx47_2, Dbx47_1 and Dbx47: count, base and VAT of the documents with right to credit.
class CreditDocumentsDialog : public QDialog {
    Q_OBJECT
public:
    CreditDocumentsDialog(vt::f29::CreditEdition edition, const QVariantMap& members, QWidget* parent = nullptr);
    TextNumero* tnoMonto(int i) const { return tnoMonto_[size_t(i)]; }
    TextNumero *tnoTotCant = nullptr, *tnoTotBase = nullptr, *tnoTotImp = nullptr;
    BtnTR* cmdAceptar = nullptr;

    void CargaDocumentos();
    void CalculaTotalLinea();
    void cmdAceptar_Click();

private:
    vt::f29::CreditCells cells() const;
    bool graba();
    void navegar(int i);

    vt::f29::CreditEdition edition_;
    bool bValida_ = true;
    CodeHeading heading_;
    std::array<TextNumero*, 27> tnoMonto_{};
};

// Dbx48: purchase invoices with their notes and their withheld VAT.
class Dbx48 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx48(const QVariantMap& members, QWidget* parent = nullptr);
    // A column (0 tnoDoc ... 5 tnoImpNRet) of a row (1, 3, 4, 5).
    TextNumero* campo(int columna, int fila) const;
    BtnTR* Aceptar = nullptr;

    void Carga();
    void Aceptar_Click();

private:
    vt::f29::AgentPurchases figures() const;
    void navegar(int columna);

    vt::f29::AgentTargets targets_;
    bool bValida_ = true;
    CodeHeading heading_;
    std::array<std::array<TextNumero*, 4>, 6> campos_{}; // [column][1, 3, 4, 5]
};

// Dbx42: the electronic documents received.
class Dbx42 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx42(QWidget* parent = nullptr);
    TextNumero* tnoMonto(int i) const { return tnoMonto_[size_t(i)]; }
    BtnTR* cmdAceptar = nullptr;

    void Carga();
    void cmdAceptar_Click();

private:
    vt::f29::ElectronicDocs figures() const;
    void sale(int i);

    CodeHeading heading_;
    LoadedFields cargado_;
    std::array<TextNumero*, 4> tnoMonto_{};
    double baseRecordada_ = 0;
};

// Dbx43: the documents without right to credit, straight into the month record.
class Dbx43 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx43(const QVariantMap& members, QWidget* parent = nullptr);
    TextNumero* tnoMonto(int i) const { return tnoMonto_[size_t(i)]; }
    TextNumero *tnoTotCant = nullptr, *tnoTotBase = nullptr;
    BtnTR* cmdAceptar = nullptr;

    void Carga();
    void cmdAceptar_Click();

private:
    vt::f29::NoCreditDocs figures() const;
    void totaliza();
    void navegar(int i);

    bool bValida_ = true;
    CodeHeading heading_;
    std::array<TextNumero*, 6> tnoMonto_{};
};

// Puts the credit detail dialogs in the session's window table.
void registerCreditDetailDialogs();

} // namespace vt::dialogs
