#pragma once
// Typing a month's documents through the book windows, as the end-to-end tests do. Purchases: LibCom
// adds one document per invoice, LibComDet takes its type, number, supplier and net (through the net
// and exempt window, or the account breakdown when the invoice names an account). National sales:
// LibVta adds one document per invoice, LibVtaDetNac takes its type, customer and net, or is voided.

#include "books/purchases/ui/LibComDet.h"
#include "books/purchases/ui/LibComDetNetoyExento.h"
#include "books/purchases/ui/LibComMonCtas.h"
#include "books/sales/ui/LibVtaDetNac.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <vector>

namespace vt::test {

// A window the test plays is shown first, as the program's modal run shows it: a hidden entry
// window works out no figure, and a hidden book window's close never ends it.
inline void showAsRun(QDialog& d)
{
    d.show();
    QCoreApplication::processEvents();
}

inline void leaveField(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
    QCoreApplication::processEvents();
}

// An invoice (or, by `tipo`, another document of the book); with an account its net is typed in
// the account breakdown. `sucursal` is its establishment's row in the window's establishment list.
struct PurchaseInvoice {
    const char *numero, *rut, *nombre;
    double neto;
    const char* cuenta = nullptr;
    int tipo = 0;
    int sucursal = 0;
};

// Adds one document per invoice from the book window's add button, first choosing the invoice's
// establishment in the window's list as the user does; then closes the window.
template <typename Invoice>
void addFromBookWindow(QDialog& d, const std::vector<Invoice>& facturas)
{
    auto* agregar = d.findChild<QPushButton*>(QStringLiteral("cmdAdd"));
    auto* sucursales = d.findChild<QComboBox*>(QStringLiteral("cmbCodSuc"));
    EXPECT_NE(agregar, nullptr);
    for (size_t i = 0; agregar && i < facturas.size(); ++i) {
        if (sucursales && sucursales->currentIndex() != facturas[i].sucursal) {
            sucursales->setCurrentIndex(facturas[i].sucursal);
            emit sucursales->activated(facturas[i].sucursal);
        }
        EXPECT_TRUE(agregar->isEnabled()) << d.objectName().toStdString() << " " << i;
        agregar->click();
    }
    d.close();
}

class PurchaseTyping {
public:
    explicit PurchaseTyping(std::vector<PurchaseInvoice> facturas) : facturas_(std::move(facturas)) {}
    size_t typed() const { return siguiente_; }

    // Plays the dialog when it is one of the purchase entry windows; false otherwise.
    bool play(QDialog& d)
    {
        const bool suya = d.objectName() == QLatin1String("LibCom") || qobject_cast<LibComDet*>(&d)
                          || qobject_cast<LibComDetNetoyExento*>(&d) || qobject_cast<LibComMonCtas*>(&d);
        if (!suya)
            return false;
        showAsRun(d);
        if (d.objectName() == QLatin1String("LibCom")) {
            addFromBookWindow(d, facturas_);
        } else if (auto* c = qobject_cast<LibComDet*>(&d)) {
            actual_ = &facturas_.at(siguiente_++);
            c->cmbTipDoc->setCurrentIndex(c->cmbTipDoc->findData(actual_->tipo));
            c->TnoNumDoc->setText(QString::fromLatin1(actual_->numero));
            c->TrtRutProv->setValue(QString::fromLatin1(actual_->rut));
            c->tglRazSoc->setText(QString::fromLatin1(actual_->nombre));
            emit c->TnoMonTotal[0]->Navegar();
            // The detail's net comes back with its VAT.
            EXPECT_EQ(c->TnoMonTotal[0]->value(), actual_->neto) << actual_->numero;
            EXPECT_EQ(c->TnoMonTotal[2]->value(), actual_->neto * 0.19) << actual_->numero;
            QTest::mouseClick(c->cmdOK, Qt::LeftButton);
        } else if (auto* k = qobject_cast<LibComDetNetoyExento*>(&d)) {
            if (actual_->cuenta)
                emit k->TnoMonNeto[0]->Navegar();
            else
                k->TnoMonNeto[0]->setValue(actual_->neto);
            leaveField(k->TnoMonNeto[0]);
            QTest::mouseClick(k->cmdAceptar, Qt::LeftButton);
        } else if (auto* m = qobject_cast<LibComMonCtas*>(&d)) {
            auto* g = m->modelo;
            EXPECT_TRUE(g->setData(g->index(0, 0), QString::fromLatin1(actual_->cuenta), Qt::EditRole));
            g->setData(g->index(0, 2), actual_->neto, Qt::EditRole);
            EXPECT_TRUE(g->acceptRow(0));
            QTest::mouseClick(m->cmdCerrar, Qt::LeftButton);
        }
        return true;
    }

private:
    std::vector<PurchaseInvoice> facturas_;
    size_t siguiente_ = 0;
    const PurchaseInvoice* actual_ = nullptr;
};

// A national sale: without a number it takes the one the window suggests; a void one is only marked.
struct SaleInvoice {
    const char *rut, *nombre;
    double neto;
    int tipo = 0;
    bool nula = false;
    int sucursal = 0;
    const char* numero = nullptr;
};

class SaleTyping {
public:
    explicit SaleTyping(std::vector<SaleInvoice> facturas) : facturas_(std::move(facturas)) {}
    size_t typed() const { return siguiente_; }

    // Plays the dialog when it is one of the national sales entry windows; false otherwise.
    bool play(QDialog& d)
    {
        if (d.objectName() != QLatin1String("LibVta") && !qobject_cast<LibVtaDetNac*>(&d))
            return false;
        showAsRun(d);
        if (d.objectName() == QLatin1String("LibVta")) {
            addFromBookWindow(d, facturas_);
        } else if (auto* v = qobject_cast<LibVtaDetNac*>(&d)) {
            const SaleInvoice& f = facturas_.at(siguiente_++);
            v->cmbTipDoc->setCurrentIndex(v->cmbTipDoc->findData(f.tipo));
            if (f.numero)
                v->TnoNumDoc->setText(QString::fromLatin1(f.numero));
            if (f.nula) {
                v->chkFacNula->setChecked(true);
            } else {
                v->trtClie->setValue(QString::fromLatin1(f.rut));
                v->tglRazSoc->setText(QString::fromUtf8(f.nombre));
                v->TnoMonTotal[0]->setValue(f.neto);
                leaveField(v->TnoMonTotal[0]);
            }
            // The sale's VAT, worked out by the window from the net.
            if (!f.nula) {
                EXPECT_EQ(v->TnoMonTotal[2]->value(), f.neto * 0.19) << "sale " << siguiente_;
            }
            QTest::mouseClick(v->cmdOK, Qt::LeftButton);
            EXPECT_FALSE(v->isVisible()) << "sale " << siguiente_;
        }
        return true;
    }

private:
    std::vector<SaleInvoice> facturas_;
    size_t siguiente_ = 0;
};

} // namespace vt::test
