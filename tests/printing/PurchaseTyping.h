#pragma once
// Typing purchase invoices through the purchases book's windows, as the end-to-end print tests
// do: LibCom adds one document per invoice, LibComDet takes its number, supplier and net (through
// the net and exempt window, or the account breakdown when the invoice names an account), and
// reading a PDF file back as text.

#include "books/purchases/ui/LibComDet.h"
#include "books/purchases/ui/LibComDetNetoyExento.h"
#include "books/purchases/ui/LibComMonCtas.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <vector>

namespace vt::test {

inline QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline void leaveField(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
    QCoreApplication::processEvents();
}

// An invoice; with an account its net is typed in the account breakdown.
struct PurchaseInvoice {
    const char *numero, *rut, *nombre;
    double neto;
    const char* cuenta = nullptr;
};

class PurchaseTyping {
public:
    explicit PurchaseTyping(std::vector<PurchaseInvoice> facturas) : facturas_(std::move(facturas)) {}
    size_t typed() const { return siguiente_; }

    // Plays the dialog when it is one of the purchase entry windows; false otherwise.
    bool play(QDialog& d)
    {
        if (d.objectName() == QLatin1String("LibCom")) {
            auto* agregar = d.findChild<QPushButton*>(QStringLiteral("cmdAdd"));
            EXPECT_NE(agregar, nullptr);
            for (size_t i = 0; agregar && i < facturas_.size(); ++i)
                agregar->click();
            d.close();
        } else if (auto* c = qobject_cast<LibComDet*>(&d)) {
            actual_ = &facturas_.at(siguiente_++);
            c->cmbTipDoc->setCurrentIndex(c->cmbTipDoc->findData(0));
            c->TnoNumDoc->setText(QString::fromLatin1(actual_->numero));
            c->TrtRutProv->setValue(QString::fromLatin1(actual_->rut));
            c->tglRazSoc->setText(QString::fromLatin1(actual_->nombre));
            emit c->TnoMonTotal[0]->Navegar();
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
        } else {
            return false;
        }
        return true;
    }

private:
    std::vector<PurchaseInvoice> facturas_;
    size_t siguiente_ = 0;
    const PurchaseInvoice* actual_ = nullptr;
};

} // namespace vt::test
