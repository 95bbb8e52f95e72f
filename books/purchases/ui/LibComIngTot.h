#pragma once
// The document counts of a totalized purchases month, line by line of the Form 29 purchases summary; one
// dialog for the three form versions (rows by period). Its rules are in books/store/ValoresMensuales.h.

#include <QDialog>
#include <QString>
#include <vector>

class TextNumero;

class LibComIngTot : public QDialog {
    Q_OBJECT
public:
    // periodo "yyyymm" chooses the version's rows; nMode 1 lets a totalized month's counts be
    // stored.
    explicit LibComIngTot(const QString& periodo, int nMode, QWidget* parent = nullptr);
    // The keys of the version's rows, in screen order.
    QStringList keys() const;
    // The window's given name for the period: LibComIngTot, LibComIngTot201507 or LibComIngTot201601.
    static QString versionName(const QString& periodo);

    struct Row;

private:
    bool editable() const;
    void MostrarTotales();
    // The VAT box of a row: the rows with a proportional non-recoverable VAT open its dialog and
    // take back the credit it leaves.
    void TnoMonIva_Navegar(const Row& r);
    void GrabarCantidades();

    std::vector<const Row*> rows_;
    std::vector<TextNumero*> cantidades_;
    int nMode_;
};
