// Writing the transfer's totals slots into the books of an open year: an export slot of an
// electronic document keeps its mark only from August 2017, when the books took electronic
// export documents.

#include "exchange/transfers/internal/GrenloSave.h"
#include "exchange/transfers/internal/GrenloSlots.h"
#include "tests/exchange/GrenloDocs.h"
#include "tests/exchange/InjectionFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class GrenloSave : public InjectionFixture {};

TEST_F(GrenloSave, AnElectronicExportIsMarkedFromAugust2017)
{
    const struct {
        int mes;
        int bDocE;
    } casos[] = {{7, 0}, {8, -1}, {9, -1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        setPeriod(2017, c.mes);
        VaciaSlotsTotales();
        ReiniciaContadores();
        const vt::exchange::DocumentoEnMapa doc(grenloDoc(2, {{QStringLiteral("TipoDoc"), 9},
                                                              {QStringLiteral("DTE"), QStringLiteral("S")},
                                                              {QStringLiteral("Exento"), 5000.0},
                                                              {QStringLiteral("Total"), 5000.0}}));
        vt::exchange::FalloDocumento fallo;
        AcumulaDocumentoGrenlo(2, ClaseDocumento(doc), doc, QDate(2017, c.mes, 10), fallo);
        std::vector<vt::exchange::SlotOmitido> omitidos;
        ASSERT_TRUE(vt::exchange::GrabaSlotsTotales(omitidos)) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(scalar(nol(),
                         QStringLiteral("SELECT Cat(Count(*), ':', Min(bDocE), ':', Min(ndMontoPesos)) FROM "
                                        "VentasFacturaExp WHERE nMesWrk = ?"),
                         {c.mes})
                      .toString(),
                  QStringLiteral("1:%1:5000").arg(c.bDocE));
    }
}

} // namespace
} // namespace vt::test
