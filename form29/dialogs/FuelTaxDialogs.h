#pragma once
// The fuel specific tax dialogs: Dbx52 (codes 127 and 544 of the credit page), Dbx61 (the seven
// code 544 brackets) and Dbx63 (one code 544 bracket row). The figures and their stores are
// vt::f29's (form29/FuelTax.h); these windows show them and take what the user types.

#include "form29/FuelTax.h"
#include "form29/dialogs/DialogParts.h"

#include <QDialog>
#include <array>
#include <vector>

class BtnTR;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TextNumero;

namespace vt::dialogs {
// The reads of a fuel tax dialog's load (the watch every dialog's load shares).
using FuelTaxLoad = LoadWatch;
} // namespace vt::dialogs

class Dbx52 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx52(QWidget* parent = nullptr);
    ~Dbx52() override;

    TextNumero* tnoMonto(int n) const { return tnoMonto_[size_t(n)]; }
    QComboBox* CmbPor = nullptr;
    BtnTR* cmdAceptar = nullptr;
    BtnTR* cmdDel = nullptr;
    // True while the month's purchases hold code 544 documents dated in another month: the credit
    // row is typed rather than computed from a percentage.
    bool SelPOR = false;
    // False when the load could not read what the dialog shows (told in one box): it is then not
    // to be shown, and its close stores nothing.
    bool cargado() const { return !cargaFallida_; }

    void limpiarCajones();
    void conFIgPantalla();
    // The close: checks, then the write-back; refused or failed, the dialog stays open.
    void cmdAceptar_Click();

private:
    vt::f29::ContextoIEPD contexto() const;
    vt::f29::GrillaIEPD grilla() const;
    void muestra(const vt::f29::GrillaIEPD& g);
    void abre(std::initializer_list<int> campos, bool abierto);
    void navegables(std::initializer_list<int> campos, bool navegable);
    void MuestraIEPD(vt::dialogs::FuelTaxLoad& carga);
    void revisaOtroMes(bool desactivaLista, vt::dialogs::FuelTaxLoad& carga);
    void navegar(int campo);
    void cambiaPorcentaje();
    void dejaCampo();

    int periodo_ = 0;
    bool cargaFallida_ = false;
    std::array<TextNumero*, vt::f29::kCamposIEPD> tnoMonto_{};
    std::vector<TextNumero*> ordenPantalla_; // the grid's fields as it reads, row by row
    std::array<QLabel*, 12> LblDetalle_{};
    QLabel* lblPor = nullptr;
};

class Dbx61 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx61(QWidget* parent = nullptr);

    TextNumero* tnoTramo(int k) const { return tnoTramo_[size_t(k - 1)]; }
    TextNumero* txtPor(int k) const { return txtPor_[size_t(k - 1)]; }
    TextNumero* txtSumaTramo = nullptr;
    TextNumero* txtsumaPor = nullptr;
    QGroupBox* Frame2010 = nullptr;

    // Every way of closing saves; a failed save shows why and keeps the dialog open, and from then
    // on the box or Escape closes it without saving. Loaded from a read that failed, it never saves.
    void done(int resultado) override;
    // False when the brackets could not be read (told in one box): not to be shown.
    bool cargado() const { return !cargaFallida_; }

private:
    bool guardadoFallido_ = false;
    bool cargaFallida_ = false;
    void leeMontos();
    void Calcula_Tramos();
    void muestra();
    vt::f29::Tramos544 tramos_;
    std::array<TextNumero*, 7> tnoTramo_{};
    std::array<TextNumero*, 7> txtPor_{};
};

class Dbx63 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx63(QWidget* parent = nullptr);

    TextNumero* tnoTramo5 = nullptr;
    TextNumero* txtPor5 = nullptr;
    QComboBox* CmbPor = nullptr;

    // Every way of closing saves; a failed save shows why and keeps the dialog open, and from then
    // on the box or Escape closes it without saving. Loaded from a read that failed, it never saves.
    void done(int resultado) override;
    bool cargado() const { return !cargaFallida_; }

private:
    bool guardadoFallido_ = false;
    bool cargaFallida_ = false;
    void Calcula_Tramos();
};

namespace vt::dialogs {
// Puts Dbx52 and Dbx61 in the session's window table.
void registerFuelTaxDialogs();
} // namespace vt::dialogs
