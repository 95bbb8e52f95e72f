#pragma once
// What the Form 29 summary tests share: a shown figure read back as a number, a summary printed
// to PDF and read back as text, and one place's figures held against the row's rule.

#include "form29/SummaryRows.h"
#include "platform/print/Printers.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/page/PrtWin.h"
#include "tests/support/PdfOutput.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace vt::test {

using Shown = std::map<QString, double>; // code -> figure

// A shown figure ("2.375", "(95)", "-95", "") as a number.
inline double shownNumber(QString s)
{
    const bool negativo = s.startsWith(QLatin1Char('('));
    s.remove(QLatin1Char('.')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return negativo ? -s.toDouble() : s.toDouble();
}

inline std::optional<double> shownAt(const Shown& shown, const char* codigo)
{
    const auto i = shown.find(QLatin1String(codigo));
    return i == shown.end() ? std::optional<double>() : std::optional<double>(i->second);
}

// What `imprime` prints on the PDF printer, as pdftotext lays it out. The printed file is offered
// to a scripted desktop, never the machine's.
inline QString printedSummary(const QString& pdf, const std::function<void()>& imprime)
{
    vt::proc::ScopedScriptedProcesses procesos;
    ScopedPdfPrinters<> printers;
    printers->file = pdf;
    EXPECT_TRUE(printers->select(vt::print::kPdfPrinter));
    QString impresora = printers->currentPrinter();
    EXPECT_EQ(ConfiguraPagina(impresora, {}), 0);
    AreaPaginaPorDefecto();
    EXPECT_TRUE(vt::print::service().runJob({QStringLiteral("Resumen"), pdf}, [&imprime] {
        imprime();
        TerminaDocumento(true);
    }));
    return pdfText(pdf);
}

// One place's figures of a row: outside the row's periods a place that lists only what it shows
// has not its code; inside, the count and the amount are the rule's (no check without one).
template <class Row>
void expectPlaceFigures(const Row& row, const Shown& shown, bool listsOnlyShown, bool enPeriodo,
                        const std::optional<vt::f29::SummaryFigures>& esperado)
{
    if (!enPeriodo) {
        if (listsOnlyShown) {
            EXPECT_FALSE(shownAt(shown, row.codigoMonto)) << shownAt(shown, row.codigoMonto).value_or(0);
        }
        return;
    }
    if (!esperado)
        return;
    if (row.codigoCuenta) {
        EXPECT_EQ(shownAt(shown, row.codigoCuenta), esperado->cuenta);
    }
    EXPECT_EQ(shownAt(shown, row.codigoMonto), esperado->monto);
}

// A place that shows the summary, with what it showed.
template <class Row>
struct SummaryPlace {
    const char* name;
    vt::f29::PlaceRule Row::*rule;
    Shown shown;
    bool listsOnlyShown; // a code the place does not show is not there at all
};

// Every row at every place; `figuras(row, rule)` gives what the place's rule shows, nothing where
// the place's own routine is tested with it.
template <class Row, class Figures>
void expectEveryPlace(std::span<const Row> rows, std::initializer_list<SummaryPlace<Row>> places,
                      const QString& periodo, Figures figuras)
{
    for (const Row& row : rows)
        for (const SummaryPlace<Row>& p : places) {
            SCOPED_TRACE(std::string(p.name) + " " + row.codigoMonto);
            const vt::f29::PlaceRule& regla = row.*p.rule;
            const bool enPeriodo = vt::f29::shownIn(row, regla, periodo);
            expectPlaceFigures(row, p.shown, p.listsOnlyShown, enPeriodo,
                               enPeriodo ? figuras(row, regla.rule) : std::optional<vt::f29::SummaryFigures>());
        }
}

} // namespace vt::test
