#pragma once
// The Form 29 code dialogs of one or two amounts: the remainder carried from the previous month
// (Dbx54) and to the next period (Dbx55), code 722 updated by the IPC (Dbx59), code 721 and its
// cap (Dbx60), the advance VAT parts (Dbx17) and the stamp-tax credit (Dbx57).

#include "form29/dialogs/DialogParts.h"
#include "form29/recalc/CodeDetails.h"

#include <QDialog>
#include <QVariantMap>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace vt::dialogs {

// The frame of these dialogs: the heading, a grid of captions and amounts, and the closing row.
class AmountDialog : public QDialog {
    Q_OBJECT
protected:
    AmountDialog(const QString& name, QWidget* parent);
    // A caption and its amount field in the next row of the grid.
    TextNumero* addRow(const QString& labelName, const QString& caption, const QString& field, int decimales = 0,
                       double maximo = 999999999999999.0);
    void finish(BtnTR* button, bool helpButtons = true);
    void fail(const QString& text);

    QVBoxLayout* raiz_ = nullptr;
    QGridLayout* grid_ = nullptr;
    CodeHeading heading_;
    int rows_ = 0;
};

class Dbx54 : public AmountDialog {
    Q_OBJECT
public:
    explicit Dbx54(const QVariantMap& properties, QWidget* parent = nullptr);

private:
    void showValues();
    void aceptar();
    vt::f29::RemainderValues v_;
    TextNumero *tnoUTMA, *tnoValorUTMA, *tnoPesosA, *tnoUTMB, *tnoValorUTMB, *tnoPesosB;
    QLabel *lblA, *lblB;
};

class Dbx55 : public AmountDialog {
    Q_OBJECT
public:
    explicit Dbx55(const QVariantMap& properties, QWidget* parent = nullptr);
};

class Dbx59 : public AmountDialog {
    Q_OBJECT
public:
    explicit Dbx59(QWidget* parent = nullptr);
    // The computation of the opening, watched by `carga`: false (told once) when a read or the
    // write failed or met another program's hold; nothing is then stored, so that a previous
    // remainder still empty is read again at the next opening.
    bool load(LoadWatch& carga);
    // Computes and stores code 722 and the previous remainder; false (nothing stored) when the
    // previous month's read or the write failed, told once through `carga` while loading.
    bool CalculaCodigo722(LoadWatch* carga = nullptr);

private:
    TextNumero *tnoRemPesos, *tnoValorUTM, *tnoUTM;
    bool mRemanenteDigitado = false;
};

class Dbx60 : public AmountDialog {
    Q_OBJECT
public:
    explicit Dbx60(QWidget* parent = nullptr);

private:
    void aceptar();
    TextNumero *tnoArt6, *tnoArt11;
    LoadedFields cargado_;
};

class Dbx17 : public AmountDialog {
    Q_OBJECT
public:
    explicit Dbx17(const QVariantMap& properties, QWidget* parent = nullptr);
    void CargaAjustes();
    void TotalizaAjustes();

private:
    void navegar();
    QVariantMap p_;
    TextNumero *tnoAjuste[2], *tnoTotFinal;
};

class Dbx57 : public AmountDialog {
    Q_OBJECT
public:
    explicit Dbx57(QWidget* parent = nullptr);
    void RecargaCeldasTimbre();

private:
    void navegar(int index);
    TextNumero* tnoMonto[2];
    LoadedFields cargado_;
};

// Puts these dialogs in the session's table of windows.
void registerAmountDialogs();

} // namespace vt::dialogs
