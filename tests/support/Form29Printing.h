#pragma once
// The Form 29 print menu played as the office prints: each chosen form printed (and its HTML copy
// made), the drafts through their preview into a PDF file, the official sheet from its layout
// window to the PDF printer.

#include "printing/ui/CFGPRT.h"
#include "printing/ui/PreviewCFG.h"
#include "printing/ui/PrtMenu.h"
#include "tests/support/PdfOutput.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vt::test {

class Form29Printing {
public:
    // The menu's choices in order (1 the official front, 3 the draft front, 4 the draft back), each
    // with the PDF file it goes to.
    std::vector<std::pair<int, QString>> formularios;
    PdfPrinters* impresoras = nullptr;
    // "the data changed": the backs then print the identification's values.
    bool antecedentes = false;

    // Plays the dialog when it is one of the print windows; false otherwise.
    bool play(QDialog& d)
    {
        if (auto* m = qobject_cast<PrtMenu*>(&d)) {
            m->chkImprimir->setChecked(true);
            m->chkGeneraHTML->setChecked(true);
            m->chkModRev->setChecked(antecedentes);
            for (const auto& [formulario, pdf] : formularios) {
                destino_ = pdf;
                m->Formulario[formulario]->click();
                QTest::mouseClick(m->cmdAceptar, Qt::LeftButton);
                EXPECT_TRUE(m->fraEstado->isEnabled()) << formulario;
            }
            m->CmdSalir_Click();
        } else if (auto* cfg = qobject_cast<CFGPRT*>(&d)) {
            impresoras->file = destino_;
            EXPECT_TRUE(impresoras->select(vt::print::kPdfPrinter));
            cfg->CFG1->cmdImprimir->click();
            cfg->CmdCerrar->click();
        } else if (auto* vista = qobject_cast<vt::print::PreviewDialog*>(&d)) {
            QPrinter destino(QPrinter::HighResolution);
            destino.setOutputFormat(QPrinter::PdfFormat);
            destino.setOutputFileName(destino_);
            destino.setFullPage(true);
            emit vista->paintRequested(&destino);
            vista->close();
        } else {
            return false;
        }
        return true;
    }

private:
    QString destino_;
};

} // namespace vt::test
