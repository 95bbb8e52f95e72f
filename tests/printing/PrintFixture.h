#pragma once
// A temporary installation with scripted printers: one letter, portrait queue "HP" current, the
// page set up with no calibration and the standard area, no page header, the fake surface empty.

#include "platform/print/ScriptedPrinters.h"
#include "printing/page/PrtWin.h"
#include "tests/printing/ScriptedPage.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

namespace vt::test {

class PrintFixture : public ::testing::Test {
protected:
    PrintFixture()
    {
        printers->add(QStringLiteral("HP"));
        LimpiaEncabezadoPagina();
    }
    // Sets up the page of the current printer and its standard area; pen at the area's corner.
    void setUpPage(const CalibracionImpresora& calibracion = {}) { setUpScriptedPage(*printers, calibracion); }
    vt::print::FakeSurface& fake() { return printers->fake; }

    TempInstall install;
    vt::print::ScopedScriptedPrinters printers;
};

} // namespace vt::test
