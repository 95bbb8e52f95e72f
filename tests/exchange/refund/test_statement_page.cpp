// The sworn statement's printed page on the scripted printer: every block in order, the
// shipments table continued with its headings on the next page, no signature without a
// representative.
#include "exchange/refund/StatementOutput.h"
#include "form29/F29Base.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "printing/form29/PrintStore.h"
#include "session/F29State.h"
#include "tests/printing/PrintFixture.h"

namespace {

// The Form 29 database of the print, open under its alias, with the work table of the shipments the
// statement lists, as the print rebuilds it.
class WorkTable {
public:
    // Creates the file, opens it under the alias, then creates the table through f29Database(),
    // each step resting on the one before. A constructor cannot use ASSERT, so a failed step is
    // recorded with its error text and the rest still runs.
    explicit WorkTable(const QString& ruta)
    {
        vt::db::Error err;
        EXPECT_TRUE(vt::db::Database::createFile(ruta, err)) << err.text.toStdString();
        EXPECT_TRUE(vt::f29::f29AliasManager().openAlias(ruta, gAliasF29, err)) << err.text.toStdString();
        EXPECT_TRUE(vt::f29::f29Database().execute(
            QStringLiteral("CREATE TABLE IMP_IVA_EXPORTADORES (EMBEXTRA TEXT(20), FECHA1 TEXT(10), TIPO DOUBLE, "
                           "USFOB DOUBLE, FOB DOUBLE, DECL TEXT(40), FECHA2 TEXT(10), indice DOUBLE)"),
            err))
            << err.text.toStdString();
    }
    // gAliasF29 is one name shared by all the tests here, so it is given back before the next
    // WorkTable opens its own file under it. The result of the close is not checked.
    ~WorkTable()
    {
        vt::db::Error err;
        vt::f29::f29AliasManager().closeAlias(gAliasF29, err);
    }
    // `i` serves both as the bill of lading, "BL-7" for 7, and as the row's indice. The dates, the
    // rate and the declaration are left NULL, so the print also has to cope with rows that lack
    // them.
    void shipment(int i, double usFob = 0, double fob = 0)
    {
        vt::db::Error err;
        EXPECT_TRUE(vt::f29::f29Database().execute(
            QStringLiteral("INSERT INTO IMP_IVA_EXPORTADORES (EMBEXTRA, USFOB, FOB, indice) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("BL-%1").arg(i), usFob, fob, i}, err))
            << err.text.toStdString();
    }
};

class StatementPage : public vt::test::PrintFixture {
protected:
    TablaImpresion store;
    // Built in SetUp from a path inside the inherited install, and destroyed before it, so the
    // alias is closed while the folder still exists.
    std::unique_ptr<WorkTable> tabla;
    void SetUp() override
    {
        tabla = std::make_unique<WorkTable>(install.path(QStringLiteral("TOLF2921.mdb")));
        setUpPage();
        // The totals are stored as finished text. BlocksInOrderAndSignatures lists shipments with
        // zero amounts and still expects 110,50, so the printed totals come from these entries and
        // not from adding up the rows.
        for (const auto& [n, v] : {std::pair{"nombre", "EXPORTADORA DEL SUR SPA"},
                                   {"rut", "76.543.210-3"},
                                   {"MesAnio", "03/2021"},
                                   {"TOTUS", "110,50"},
                                   {"TOTPESOS", "88.800"},
                                   {"MontoTotalUTM", "24,69"},
                                   {"MontoTotal$", "1.234.567"},
                                   {"fecha", "18-12-2026"}})
            GuardaVar(store, QString::fromLatin1(n), QString::fromUtf8(v));
    }
    // Keeps the two halves of the listing in step: the count in the store and rows BL-1 to BL-n in
    // the work table. A test that needs amounts has to set both itself, as
    // TotalsStandUnderTheirColumns does.
    void embarques(int n)
    {
        GuardaVar(store, QStringLiteral("iterador_decIVA"), QString::number(n));
        for (int i = 1; i <= n; ++i)
            tabla->shipment(i);
    }
};

TEST_F(StatementPage, BlocksInOrderAndSignatures)
{
    embarques(2);
    // Two representatives are counted but only the first is given a name, so the two captions
    // expected at the end show that the count decides how many signature blocks are drawn.
    GuardaVar(store, QStringLiteral("cant_rep"), QStringLiteral("2"));
    GuardaVar(store, QStringLiteral("nombre1"), QStringLiteral("ANA SOTO"));
    GuardaVar(store, QStringLiteral("CI1"), QStringLiteral("12.345.678-5"));
    vt::exchange::ImprimeDeclaracionJurada(store);
    const QStringList t = fake().texts();
    const QString todo = t.join('|');
    // Starts at -1 so that a text at position 0 still counts as later.
    int ultimo = -1;
    for (const char* s : {"DECLARACION JURADA", "(Devolución IVA Exportadores)", "Nombre o Razón Social",
                          "EXPORTADORA DEL SUR SPA", "Nº Conocimiento", "BL-2", "TOTALES : ", "110,50", "Libro Ventas",
                          "24,69 UTM", "FECHA: 18-12-2026", "ANA SOTO", "C.I.: Nº 12.345.678-5", "Representante Legal",
                          "En Triplicado", "RUT Nº 76.543.210-3", "Ante Notario"}) {
        // indexOf gives the first occurrence in the whole joined text, so each string listed must
        // not also appear in an earlier block. A missing one gives -1 and fails here.
        const int i = int(todo.indexOf(QString::fromUtf8(s)));
        EXPECT_GT(i, ultimo) << s;
        // Keeps the furthest position reached, so one missing or misplaced text does not loosen
        // the check for those after it.
        ultimo = std::max(ultimo, i);
    }
    EXPECT_EQ(t.filter(QStringLiteral("Representante Legal")).size(), 2);
}

TEST_F(StatementPage, TotalsStandUnderTheirColumns)
{
    GuardaVar(store, QStringLiteral("iterador_decIVA"), QStringLiteral("1"));
    // The amounts equal the TOTUS and TOTPESOS entries of SetUp, so each figure is drawn twice
    // with the same text, once in the row and once in the totals.
    tabla->shipment(1, 110.50, 88800);
    vt::exchange::ImprimeDeclaracionJurada(store);
    for (const char* cifra : {"110,50", "88.800"}) {
        std::vector<double> x;
        for (const auto& op : fake().ops)
            if (op.kind == vt::print::FakeSurface::Op::Text && op.text == QLatin1String(cifra))
                x.push_back(op.x);
        // Stops the test before x[0] and x[1] are read if the figure was not drawn exactly twice.
        ASSERT_EQ(x.size(), 2u) << cifra;
        EXPECT_DOUBLE_EQ(x[0], x[1]) << cifra << ": the total right under the shipment's figure";
    }
}

// Shipments that cannot be read are said, and no statement is drawn without them.
TEST_F(StatementPage, UnreadShipmentsPrintNothing)
{
    embarques(1);
    vt::db::Error err;
    // The store still announces one shipment while its table is gone, so the read itself fails;
    // this is not the case of a month without shipments.
    ASSERT_TRUE(vt::f29::f29Database().execute(QStringLiteral("DROP TABLE IMP_IVA_EXPORTADORES"), err));
    vt::exchange::ImprimeDeclaracionJurada(store);
    EXPECT_TRUE(fake().texts().isEmpty()) << fake().texts().join('|').toStdString();
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_TRUE(install.messages().boxTexts().front().startsWith(QStringLiteral("Error ")))
        << install.messages().boxTexts().front().toStdString();
}

TEST_F(StatementPage, ManyShipmentsRepeatTheHeadingsAndNoRepresentativeSignsNothing)
{
    embarques(60);
    GuardaVar(store, QStringLiteral("cant_rep"), QStringLiteral("0"));
    vt::exchange::ImprimeDeclaracionJurada(store);
    // filter matches part of a text, while the contains calls on the list below need a whole entry
    // equal to the string.
    EXPECT_GE(fake().texts().filter(QStringLiteral("Nº Conocimiento")).size(), 2);
    EXPECT_TRUE(fake().textsOnPage(2).join('|').contains(QStringLiteral("de Embarques")));
    // The last row shows that the listing runs to its end across the page break.
    EXPECT_TRUE(fake().texts().contains(QStringLiteral("BL-60")));
    EXPECT_FALSE(fake().texts().contains(QStringLiteral("Representante Legal")));
    EXPECT_TRUE(fake().texts().contains(QStringLiteral("Ante Notario")));
}

} // namespace

#include "exchange/ui/RegisterExchange.h"
#include "platform/print/ui/QtPrinters.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/Despacha.h"
#include "session/PrintState.h"
#include "session/Routines.h"

#include "tests/support/PdfOutput.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <tuple>

namespace {

// Prints through the real dispatcher, which is handed no store, so the entries go into the global
// gImpresionF29. `install` is declared before `tabla` because the table's path comes from it;
// destruction runs the other way and closes the alias first.
class StatementPagePdf : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    WorkTable tabla{install.path(QStringLiteral("TOLF2921.mdb"))};
    vt::proc::ScopedScriptedProcesses procesos;
    // Not owned: it points into the service handed to vt::print::install and is valid until
    // TearDown replaces that service.
    vt::test::PdfPrinters* printers = nullptr;
    std::unique_ptr<vt::print::Service> previous;

    void SetUp() override
    {
        auto owned = std::make_unique<vt::test::PdfPrinters>();
        // The raw pointer has to be taken before the move, which leaves `owned` empty.
        printers = owned.get();
        previous = vt::print::install(std::move(owned));
        vt::exchange::registerExchangePrinters();
        tabla.shipment(1);
        // The store is global, so entries left by an earlier test are cleared before this one's
        // are added.
        gImpresionF29 = {};
        GuardaVar(gImpresionF29, QStringLiteral("iterador_decIVA"), QStringLiteral("1"));
        GuardaVar(gImpresionF29, QStringLiteral("cant_rep"), QStringLiteral("1"));
        GuardaVar(gImpresionF29, QStringLiteral("nombre1"), QStringLiteral("ANA SOTO"));
        GuardaVar(gImpresionF29, QStringLiteral("rut"), QStringLiteral("76.543.210-3"));
    }
    void TearDown() override
    {
        vt::session::routines() = {};
        // Puts the earlier service back. The returned one, this test's printers, is dropped at
        // once, and `printers` must not be used after that.
        vt::print::install(std::move(previous));
    }
    // The statement of the store's entries, through the print dispatcher into `nombre`.
    QString print(const QString& nombre)
    {
        const QString pdf = install.path(nombre);
        printers->file = pdf;
        EXPECT_TRUE(printers->select(vt::print::kPdfPrinter));
        QString impresora = printers->currentPrinter();
        EXPECT_EQ(ConfiguraPagina(impresora, {}), 0);
        AreaPaginaPorDefecto();
        // The statement is chosen through these two globals, which must be set before
        // DespachaImpresion is called.
        gTipoImpresion = 0;
        gSubtipoImpresion = 3;
        int32_t salida = 0;
        DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
        return pdf;
    }
};

TEST_F(StatementPagePdf, ThroughThePrintDispatcherIntoAPdf)
{
    GuardaVar(gImpresionF29, QStringLiteral("nombre"), QStringLiteral("EXPORTADORA DEL SUR SPA"));
    const QString pdf = print(QStringLiteral("declaracion.pdf"));
    const QString texto = vt::test::pdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("DECLARACION JURADA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("BL-1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ANA SOTO")));
    // Leaves a picture of the first page in the temporary folder for viewing. The result is
    // ignored, so a machine without pdftoppm still passes.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                       QDir::tempPath() + "/vantorel_declaracion"});
}

// A document for the notary names the taxpayer whole: a name or a domicile wider than its column goes
// on under its first line, in the same column, and the block's next row stands below it.
TEST_F(StatementPagePdf, TheTaxpayersNameAndDomicilePrintWhole)
{
    struct Caso {
        const char* nombre;
        const char* domicilio;
    };
    // Two long values, then a long name with accented letters over a short domicile, then two
    // short values, so the same checks cover rows that wrap and rows that do not.
    const Caso casos[] = {
        {"SOCIEDAD COMERCIALIZADORA DE FRUTAS DEL VALLE LTDA",
         "AVENIDA LIBERTADOR BERNARDO O'HIGGINS 1234, OFICINA 56, EDIFICIO CENTRAL"},
        {"EXPORTADORA ÑUÑOA Y CÍA. DE FRUTAS FRESCAS DEL VALLE CENTRAL", "CAMINO A MELIPILLA 12"},
        {"EXPORTADORA DEL SUR SPA", "PRAT 120"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QString::fromUtf8(c.nombre), domicilio = QString::fromUtf8(c.domicilio);
        GuardaVar(gImpresionF29, QStringLiteral("nombre"), nombre);
        GuardaVar(gImpresionF29, QStringLiteral("domicilio"), domicilio);
        // Each case prints to its own file, declaracion1.pdf to declaracion3.pdf, so none can read
        // the page of the case before.
        const QString pdf = print(QStringLiteral("declaracion%1.pdf").arg(++n));
        const auto paginas = vt::test::pdfPages(pdf);
        ASSERT_FALSE(paginas.empty());
        const vt::test::PdfPage& p = paginas.front();
        const vt::test::PdfWord* rotuloNombre = p.find(QStringLiteral("Nombre"));
        const vt::test::PdfWord* rotuloDomicilio = p.find(QStringLiteral("Domicilio"));
        const vt::test::PdfWord* rotuloRut = p.find(QStringLiteral("R.U.T."));
        // The captions bound the areas searched below, so a missing one ends the test before it is
        // dereferenced.
        ASSERT_TRUE(rotuloNombre && rotuloDomicilio && rotuloRut);
        // A datum's words, in reading order, right of the ":" column (5,5 cm past the captions) between
        // its caption's line and the next caption's.
        const auto dato = [&](const vt::test::PdfWord& desde, const vt::test::PdfWord& hasta) {
            std::vector<const vt::test::PdfWord*> palabras;
            // 5,5 cm is about 156 points, so 152 leaves some 4 points of slack. A continuation
            // line that ran down into the next caption's row falls outside the band, and its words
            // are then missing from the comparison.
            for (const vt::test::PdfWord& w : p.words)
                if (w.yMin > desde.yMin - 1 && w.yMax < hasta.yMin + 1 && w.xMin > desde.xMin + 152)
                    palabras.push_back(&w);
            // Words whose tops differ by no more than 1 point count as one line and are ordered
            // left to right; otherwise the higher one goes first.
            std::sort(palabras.begin(), palabras.end(), [](auto* a, auto* b) {
                return std::abs(a->yMin - b->yMin) > 1 ? a->yMin < b->yMin : a->xMin < b->xMin;
            });
            return palabras;
        };
        for (const auto& [texto, desde, hasta] :
             {std::tuple{nombre, rotuloNombre, rotuloDomicilio}, std::tuple{domicilio, rotuloDomicilio, rotuloRut}}) {
            SCOPED_TRACE(texto.toStdString());
            const auto palabras = dato(*desde, *hasta);
            QStringList leidas;
            // With no words found the loop is skipped, so front() is never called on an empty
            // vector, and the comparison after it fails.
            for (const auto* w : palabras) {
                leidas << w->text;
                EXPECT_TRUE(p.over(*w).isEmpty())
                    << w->text.toStdString() << " under " << p.over(*w).join(' ').toStdString();
                // Every line of the datum starts in its column.
                EXPECT_GE(w->xMin, palabras.front()->xMin - 0.5) << w->text.toStdString();
            }
            // Joining with single spaces also checks where lines break: a word cut in two across
            // lines would read back with an extra space and differ.
            EXPECT_EQ(leidas.join(QLatin1Char(' ')).toStdString(), texto.toStdString());
        }
    }
}

} // namespace
