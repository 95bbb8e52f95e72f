#pragma once
// Typing national sales invoices through the sales book's windows, as the end-to-end tests do:
// LibVta adds one document per invoice and LibVtaDetNac takes its customer, name and net.

#include "books/sales/ui/LibVtaDetNac.h"
#include "common/ui/InputControls.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <vector>

namespace vt::test {

struct SalesInvoice {
    const char *rut, *nombre;
    double neto;
};

class SalesTyping {
public:
    explicit SalesTyping(std::vector<SalesInvoice> facturas) : facturas_(std::move(facturas)) {}
    size_t typed() const { return siguiente_; }

    // Plays the dialog when it is one of the sales entry windows; false otherwise.
    bool play(QDialog& d)
    {
        if (d.objectName() == QLatin1String("LibVta")) {
            auto* agregar = d.findChild<QPushButton*>(QStringLiteral("cmdAdd"));
            EXPECT_NE(agregar, nullptr);
            for (size_t i = 0; agregar && i < facturas_.size(); ++i)
                agregar->click();
            d.close();
        } else if (auto* v = qobject_cast<LibVtaDetNac*>(&d)) {
            const SalesInvoice& f = facturas_.at(siguiente_++);
            v->trtClie->setValue(QString::fromLatin1(f.rut));
            v->tglRazSoc->setText(QString::fromUtf8(f.nombre));
            v->TnoMonTotal[0]->setValue(f.neto);
            QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(v->TnoMonTotal[0], &fuera);
            QCoreApplication::processEvents();
            QTest::mouseClick(v->cmdOK, Qt::LeftButton);
        } else {
            return false;
        }
        return true;
    }

private:
    std::vector<SalesInvoice> facturas_;
    size_t siguiente_ = 0;
};

} // namespace vt::test
