/*
 * Builds on the withholdings fixture so that a derived test can print books at once. SetUp points
 * the book session at the year's database, adds two scripted printers, registers the templates and
 * writes the taxpayer and one person. The insert helpers then add rows that name that person, and
 * choosePurchasesBook leaves a print request in the session. Session values and routines are
 * globals shared with the printing code, so a derived SetUp must call this one before changing
 * them.
 */
#pragma once
// The withholdings taxpayer of year 2021, worked in October, with its administration row (name,
// street and commune for the print headings), scripted printers with the preview and scripted
// messages, and the book templates registered.

#include "admin/AdminDb.h"
#include "admin/AdminSchema.h"
#include "platform/msg/ScriptedMessages.h"
#include "platform/print/ScriptedPrinters.h"
#include "printing/BookPrintRequest.h"
#include "printing/reports/BookReports.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/books/withholdings/WithholdingsFixture.h"

namespace vt::test {

class BookPrintFixture : public WithholdingsFixture {
protected:
    // Constructed before SetUp and destroyed after TearDown, so a derived fixture may install
    // other printers in between if it puts these back in its own TearDown.
    vt::print::ScopedScriptedPrinters printers;
    vt::msg::ScopedScriptedMessages messages;

    void SetUp() override
    {
        WithholdingsFixture::SetUp();
        gSesionLibros.sRutaLibros = folder + QStringLiteral("/Nol2021.mdb");
        gSesionLibros.sRut = QStringLiteral("12.345.678-5");
        printers->add(QStringLiteral("HP"));
        printers->add(vt::print::kPreviewPrinter);
        vt::printing::registerBookTemplates();
        addTaxpayer();
        // The purchase and withholding helpers write this same sRut in their rows.
        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'PEREZ JUAN')"));
    }
    // The routines are global: emptying them keeps those set for one test from reaching the next.
    void TearDown() override { vt::session::routines() = {}; }

    void addTaxpayer()
    {
        const QString ruta = install.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb"));
        ASSERT_TRUE(vt::admin::createAdminDatabase(ruta));
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(ruta, err));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO ADM_COMUNA (ID_COMUNA, ID_REGION, COM_NOMBRE, COM_ANIO, "
                                              "COM_ESTADO) VALUES (7, 9, 'Temuco', 2021, 1)"),
                               err));
        // ID_COMUNA 7 is the commune inserted above. The RUT has no dots here, while the session's
        // has them, and NC_NOMBRE carries a blank on each side.
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_CONTRIB, NC_RUT, NC_NOMCORTO, NC_ESTADO, "
                                              "NC_NOMBRE, NC_PATERNO, NC_MATERNO, NC_CALLE, NC_NRO, NC_DEPTO, "
                                              "ID_COMUNA, ID_TIPOCONTRIB, ID_ACTIV, ID_REGION, ID_REGION_POSTAL, "
                                              "ID_COMUNA_POSTAL) VALUES (41, '12345678-5', 'ANA', 1, ' ANA ', 'SOTO', "
                                              "'ROJAS', 'Prat', '120', '4B', 7, 0, 0, 9, 0, 0)"),
                               err))
            << err.text.toStdString();
        // Must equal the ID_CONTRIB just inserted.
        gIdContribuyente = 41;
    }

    // `facturas` purchase invoices of October at the head office, numbers 101 on, 10,000 net each.
    void addPurchases(int facturas)
    {
        // Numbers start at 101 on each call: addPurchases(3) writes 101 to 103, and a second call
        // repeats them.
        for (int i = 1; i <= facturas; ++i)
            exec(nol(),
                 QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                                "nlNumDoc, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, 10, 30, 0, "
                                "'111111111', ?, '2021-10-05', 0, 10000, 1900, 11900)"),
                 {100 + i});
    }
    // October's purchases book chosen in the book print dialog, all establishments, official or draft.
    static void choosePurchasesBook(bool oficial)
    {
        // Fields not set here keep the request's defaults.
        vt::printing::BookPrintRequest pedido;
        pedido.book = 2;
        pedido.month = 10;
        pedido.official = oficial;
        vt::printing::keepInSession(pedido);
    }

    // The net is gross less tax and leaves the loan out: 10,000 gross, 1,000 tax and a loan of 300
    // store a net of 9,000.
    void addWithholding(int mes, int sucursal, int tipo, double bruto, double impto, double prestamo = 0)
    {
        // The date and document number are fixed, so `mes` changes only nMesWrk.
        exec(nol(),
             QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, dtFechaDoc, nlNumDoctxt, nbTipo, "
                            "ndBruto, ndImpto, ndNeto, ndPrestamo) VALUES ('111111111', ?, ?, '2021-03-05 00:00:00', "
                            "'77', ?, ?, ?, ?, ?)"),
             {mes, sucursal, tipo, bruto, impto, bruto - impto, prestamo});
    }
};

} // namespace vt::test
