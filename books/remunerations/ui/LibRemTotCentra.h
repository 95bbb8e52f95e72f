#pragma once
// The two read-only centralization summaries of the month and the establishment in work (0: all
// establishments): the payroll's accounting entry, and the other discounts by catalogue discount. Its rules
// are in books/remunerations/RemTotales.h.

#include <QDialog>
#include <map>

class TextNumero;

class LibRemTotCentra : public QDialog {
    Q_OBJECT
public:
    explicit LibRemTotCentra(QWidget* parent = nullptr);
    TextNumero* campo(const QString& nombre) const;

private:
    std::map<QString, TextNumero*> campos_;
};

class LibRemTotCentraOD : public QDialog {
    Q_OBJECT
public:
    explicit LibRemTotCentraOD(QWidget* parent = nullptr);
    TextNumero* campo(const QString& nombre) const;

private:
    std::map<QString, TextNumero*> campos_;
};
