#pragma once
// The page of the current scripted printer set up as a print job sets it: no calibration, the
// standard area, no page header or bottom reserve, Arial 10, the pen at the area's corner and the
// fake surface empty.

#include "platform/print/ScriptedPrinters.h"
#include "printing/page/PrtWin.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vt::test {

inline void setUpScriptedPage(vt::print::ScriptedPrinters& printers, const CalibracionImpresora& calibracion = {})
{
    LimpiaEncabezadoPagina();
    QString nombre = printers.currentPrinter();
    ASSERT_EQ(ConfiguraPagina(nombre, calibracion), 0);
    AreaPaginaPorDefecto();
    FijaReservaInferior(0);
    vt::printing::FontRecord f;
    DefineFuente(f, QStringLiteral("Arial"), 10);
    AplicaFuente(f);
    printers.fake.reset();
    PosicionaXY(0, 0);
}

// The page breaks the fake surface has recorded.
inline long newPages(const vt::print::FakeSurface& fake)
{
    return std::count_if(fake.ops.begin(), fake.ops.end(),
                         [](const auto& op) { return op.kind == vt::print::FakeSurface::Op::NewPage; });
}

} // namespace vt::test
