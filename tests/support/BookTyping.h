#pragma once
// Typing a month's documents through the book windows, as the end-to-end tests do. Purchases: LibCom
// adds one document per invoice, LibComDet takes its type, number, supplier and net (through the net
// and exempt window, or the account breakdown when the invoice names an account). National sales:
// LibVta adds one document per invoice, LibVtaDetNac takes its type, customer and net (or exempt
// amount), or is voided; then, on the receipts tab, one row per receipt range, LibVtaDetBol taking it.
// Fee receipts: LibRet adds one, LibRetDet takes it. Remunerations: LibRem adds one employee, LibRemDet
// and its earnings dialog take the salary.

#include "books/purchases/ui/LibComDet.h"
#include "books/purchases/ui/LibComDetNetoyExento.h"
#include "books/purchases/ui/LibComMonCtas.h"
#include "books/remunerations/ui/LibRemDet.h"
#include "books/sales/ui/LibVtaDetBol.h"
#include "books/sales/ui/LibVtaDetNac.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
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
// establishment in the window's list as the user does; then closes the window unless `cerrar` is false.
template <typename Invoice>
void addFromBookWindow(QDialog& d, const std::vector<Invoice>& facturas, bool cerrar = true)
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
    if (cerrar)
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
    double exento = 0;
};

// A range of receipts of one cash desk, its gross amount with VAT and its exempt amount.
struct SaleReceipts {
    const char* caja;
    double desde, hasta, afecto, exento = 0;
};

class SaleTyping {
public:
    explicit SaleTyping(std::vector<SaleInvoice> facturas, std::vector<SaleReceipts> boletas = {})
        : facturas_(std::move(facturas)), boletas_(std::move(boletas))
    {}
    size_t typed() const { return siguiente_; }
    size_t receiptsTyped() const { return boleta_; }

    // Plays the dialog when it is one of the national sales entry windows; false otherwise.
    bool play(QDialog& d)
    {
        if (d.objectName() != QLatin1String("LibVta") && !qobject_cast<LibVtaDetNac*>(&d)
            && !qobject_cast<LibVtaDetBol*>(&d))
            return false;
        showAsRun(d);
        if (d.objectName() == QLatin1String("LibVta")) {
            addFromBookWindow(d, facturas_, boletas_.empty());
            if (!boletas_.empty()) {
                auto* pestanas = d.findChild<QTabWidget*>(QStringLiteral("tabVentas"));
                for (int i = 0; i < pestanas->count(); ++i)
                    if (pestanas->tabText(i) == QLatin1String("&Boletas"))
                        pestanas->setCurrentIndex(i);
                auto* agregar = d.findChild<QPushButton*>(QStringLiteral("cmdAdd"));
                for (size_t i = 0; i < boletas_.size(); ++i) {
                    EXPECT_TRUE(agregar->isEnabled()) << "receipts " << i;
                    agregar->click();
                }
                d.close();
            }
        } else if (auto* b = qobject_cast<LibVtaDetBol*>(&d)) {
            const SaleReceipts& r = boletas_.at(boleta_++);
            b->txtCaja->setText(QString::fromLatin1(r.caja));
            for (auto [campo, valor] :
                 {std::pair{b->tnoDesde, r.desde}, std::pair{b->tnoHasta, r.hasta},
                  std::pair{b->TnoMonTotal[0], r.afecto}, std::pair{b->TnoMonTotal[1], r.exento}}) {
                campo->setValue(valor);
                leaveField(campo);
            }
            QTest::mouseClick(b->cmdOK, Qt::LeftButton);
            EXPECT_FALSE(b->isVisible()) << "receipts " << boleta_;
        } else if (auto* v = qobject_cast<LibVtaDetNac*>(&d)) {
            const SaleInvoice& f = facturas_.at(siguiente_++);
            EXPECT_GE(v->cmbTipDoc->findData(f.tipo), 0) << "sale " << siguiente_ << " type " << f.tipo;
            v->cmbTipDoc->setCurrentIndex(v->cmbTipDoc->findData(f.tipo));
            if (f.numero)
                v->TnoNumDoc->setText(QString::fromLatin1(f.numero));
            if (f.nula) {
                v->chkFacNula->setChecked(true);
            } else {
                v->trtClie->setValue(QString::fromLatin1(f.rut));
                v->tglRazSoc->setText(QString::fromUtf8(f.nombre));
                for (auto [campo, valor] :
                     {std::pair{v->TnoMonTotal[0], f.neto}, std::pair{v->TnoMonTotal[1], f.exento}})
                    if (valor != 0) {
                        campo->setValue(valor);
                        leaveField(campo);
                    }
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
    std::vector<SaleReceipts> boletas_;
    size_t siguiente_ = 0, boleta_ = 0;
};

// A fee receipt of the withholdings book: the tax the window suggests on the gross is kept.
struct FeeReceipt {
    const char *rut, *nombre;
    int numero;
    double bruto;
    int sucursal = 0;
};

// An employee of the remunerations book, its taxable salary and non-taxable meal allowance.
struct Employee {
    const char *rut, *nombre;
    double sueldo, colacion = 0;
    int sucursal = 0;
};

// Types the month's fee receipts and employees through the withholdings and remunerations windows.
class PayrollTyping {
public:
    PayrollTyping(std::vector<FeeReceipt> honorarios, std::vector<Employee> empleados)
        : honorarios_(std::move(honorarios)), empleados_(std::move(empleados))
    {}
    size_t feesTyped() const { return honorario_; }
    size_t employeesTyped() const { return empleado_; }

    // Plays the dialog when it is one of the withholdings or remunerations entry windows; false otherwise.
    bool play(QDialog& d)
    {
        const QString n = d.objectName();
        if (n == QLatin1String("LibRet")) {
            showAsRun(d);
            addFromBookWindow(d, honorarios_);
        } else if (n == QLatin1String("LibRem")) {
            showAsRun(d);
            addFromBookWindow(d, empleados_);
        } else if (n == QLatin1String("LibRetDet")) {
            showAsRun(d);
            const FeeReceipt& h = honorarios_.at(honorario_++);
            d.findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QString::fromLatin1(h.rut));
            d.findChild<TextGeneral*>(QStringLiteral("tglNombre"))->setText(QString::fromUtf8(h.nombre));
            d.findChild<QLineEdit*>(QStringLiteral("txtDia"))->setText(QStringLiteral("5"));
            d.findChild<TextNumero*>(QStringLiteral("TnoNumDoc"))->setValue(h.numero);
            auto* bruto = d.findChild<TextNumero*>(QStringLiteral("tnoBruto"));
            bruto->setValue(h.bruto);
            emit bruto->editingFinished();
            d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
        } else if (auto* r = qobject_cast<LibRemDet*>(&d)) {
            showAsRun(d);
            actual_ = &empleados_.at(empleado_++);
            r->findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QString::fromLatin1(actual_->rut));
            r->findChild<TextGeneral*>(QStringLiteral("tglNombre"))->setTexto(QString::fromUtf8(actual_->nombre));
            // The contract type: not farm work, full time (second last in every period's list).
            auto* servicio = r->findChild<QComboBox*>(QStringLiteral("CmbServicio"));
            servicio->setCurrentIndex(servicio->count() - 2);
            r->AbreDetalle(1);
            // A picture button, clicked on its caption.
            auto* aceptar = r->findChild<BtnTR*>(QStringLiteral("cmdAceptar"));
            EXPECT_NE(aceptar, nullptr);
            if (aceptar)
                QTest::mouseClick(aceptar->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {},
                                  QPoint(5, 5));
        } else if (auto* h = qobject_cast<LibRemDetHaberes*>(&d)) {
            showAsRun(d);
            h->campo(QStringLiteral("TnoSueldoBase"))->setValue(actual_->sueldo);
            h->campo(QStringLiteral("TnoColacion"))->setValue(actual_->colacion);
            h->aceptar();
        } else {
            return false;
        }
        return true;
    }

private:
    std::vector<FeeReceipt> honorarios_;
    std::vector<Employee> empleados_;
    size_t honorario_ = 0, empleado_ = 0;
    const Employee* actual_ = nullptr;
};

} // namespace vt::test
