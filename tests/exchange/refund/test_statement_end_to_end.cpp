// The sworn statement from the main window: March 2021 with two export invoices in the books,
// "De&volución IVA Exportadores...", the shipments extracted, the other details with the credit
// of the month adjusted in its detail, a representative, the spreadsheet written and opened.
#include "apps/modules/Modules.h"
#include "common/ui/InputControls.h"
#include "exchange/ui/Dbx14.h"
#include "exchange/ui/Dbx15.h"
#include "exchange/ui/Dbx16.h"
#include "platform/db/Database.h"
#include "platform/zip/Zip.h"
#include "printing/form29/PrintStore.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/PrintState.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Drives the refund statement through its real dialogs, from two invoices inserted in the books to
// the written spreadsheet, and then inspects that file as raw XML. The modal callback stands in
// for the user: clicks made in one dialog open the next, so the callback runs nested and passes
// the adjusted total back through a captured variable. Afterwards the test checks the stored
// record, the print variables and the cell formatting. The helpers read parts of the unpacked
// workbook; an unreadable part comes back as empty text, which shows up later as a missing cell or
// a default look.
QString part(const QString& folder, const QString& name)
{
    QFile f(folder + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The look of one cell of a written sheet, read back from its styles part.
struct Look {
    // Empty also when the format id has no numFmt entry in the styles part, as with the built-in
    // formats.
    QString horizontal, numberFormat;
    bool border = false, bold = false;
    int size = 0;
};

// Joins the first worksheet's text with its resolved cell formats. The position in xfs_ is the
// style number a cell carries in its s attribute, so the order of appending must follow the file.
class Sheet {
public:
    // Reads the styles in one pass, which works because the format puts number formats, fonts and
    // borders before cellXfs; when an xf is met, what it refers to is already collected.
    explicit Sheet(const QString& folder)
    {
        sheet_ = part(folder, QStringLiteral("xl/worksheets/sheet1.xml"));
        const QString styles = part(folder, QStringLiteral("xl/styles.xml"));
        QXmlStreamReader r(styles);
        QHash<int, QString> formats;
        QList<std::pair<bool, int>> fonts; // bold, size
        QList<bool> borders;
        // Holds the last container entered and is not reset at its end. Recognising cellStyleXfs
        // keeps its xf entries out of xfs_, where they would shift the style numbers. Fonts or
        // borders appearing after cellXfs are ignored, since the section no longer matches.
        QString section;
        while (!r.atEnd()) {
            // False means an end element or the end of the input, not necessarily that reading is
            // over. The loop goes on until atEnd(), which is also true after an XML error.
            if (!r.readNextStartElement())
                continue;
            const auto n = r.name();
            const auto a = r.attributes();
            if (n == u"numFmt")
                formats.insert(a.value(QLatin1String("numFmtId")).toInt(),
                               a.value(QLatin1String("formatCode")).toString());
            else if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
                section = n.toString();
            else if (n == u"font" && section == u"fonts")
                fonts.append({false, 0});
            else if (n == u"b" && section == u"fonts")
                fonts.last().first = true;
            else if (n == u"sz" && section == u"fonts")
                fonts.last().second = a.value(QLatin1String("val")).toInt();
            else if (n == u"border" && section == u"borders")
                borders.append(false);
            else if ((n == u"left" || n == u"top") && section == u"borders" && a.hasAttribute(QLatin1String("style")))
                borders.last() = true;
            else if (n == u"xf" && section == u"cellXfs") {
                // Ids are positions in the lists gathered above. value() gives a default for an id
                // out of range, so a broken reference reads as no border, not bold, size 0. The
                // alignment is a child element and is added to this entry when it is met next.
                Look l;
                const int fmt = a.value(QLatin1String("numFmtId")).toInt();
                l.numberFormat = formats.value(fmt);
                const auto font = fonts.value(a.value(QLatin1String("fontId")).toInt());
                l.bold = font.first;
                l.size = font.second;
                l.border = borders.value(a.value(QLatin1String("borderId")).toInt());
                xfs_.append(l);
            } else if (n == u"alignment" && section == u"cellXfs" && !xfs_.isEmpty())
                xfs_.last().horizontal = a.value(QLatin1String("horizontal")).toString();
        }
    }
    // The look of a cell ("C15"); the default look when the cell carries no style.
    Look look(const QString& cell) const
    {
        // The closing quote after the reference keeps "C1" from matching "C15". With s="3" the
        // result is xfs_[3]. The style is only seen when it directly follows the reference.
        const auto m = QRegularExpression(QStringLiteral("<c r=\"%1\"( s=\"(\\d+)\")?").arg(cell)).match(sheet_);
        return m.hasMatch() && !m.captured(2).isEmpty() ? xfs_.value(m.captured(2).toInt()) : Look{};
    }
    bool has(const QString& cell) const { return sheet_.contains(QStringLiteral("<c r=\"%1\"").arg(cell)); }
    const QString& xml() const { return sheet_; }

private:
    QString sheet_;
    QList<Look> xfs_;
};

TEST(StatementEndToEnd, FromTheMainWindowToTheSpreadsheet)
{
    vt::test::ShellInstall install;
    // Set before start(), so the taxpayer window finds its choice of month 3 and year 2021 ready.
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 3, 2021); };
    vt::app::registerModules();
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.setF29CommandsEnabled(true);
    {
        vt::db::Error err;
        vt::db::Database libros;
        ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
        // At a rate of 800 the amounts are 1000 x 800 = 800000 and 250.5 x 800 = 200400, together
        // the 1000400 expected in the dialogs and the stored record.
        for (const auto& [bl, usd, tipo] : {std::tuple{"BL-100", 1000.0, 800.0}, {"BL-101", 250.5, 800.0}})
            ASSERT_TRUE(libros.execute(
                QStringLiteral("INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, bNula, "
                               "sNumConocExp, dtConocExp, sNumDeclaExp, dtDeclaExp, ndTipoCambio, ndMontoMonExt, "
                               "ndMontoPesos) VALUES (1, 3, 0, 1, 0, ?, '2021-03-10 00:00:00', 'D-1', "
                               "'2021-03-11 00:00:00', ?, ?, ?)"),
                {QString::fromLatin1(bl), tipo, usd, usd * tipo}, err))
                << err.text.toStdString();
    }
    int abiertas = 0;
    // Starts at a value the detail dialog is not expected to give, so a run in which it never
    // opened fails the comparisons below.
    double totalDetalle = -1;
    install.messages().onModal([&](QDialog& d) {
        ++abiertas;
        d.show();
        if (auto* e = qobject_cast<Dbx14*>(&d)) {
            // Queued before the click, because the answer must be waiting when the extraction asks
            // its question.
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            e->cmdExtraer_Click();
            EXPECT_EQ(e->Texto[4]->text(), QStringLiteral("1.000.400"));
            e->Otros_Click();
            e->Ok_Click();
        } else if (auto* o = qobject_cast<Dbx15*>(&d)) {
            EXPECT_EQ(o->tnoFOB->value(), 1000400);
            o->tnoDecl_Navegar(0);
            // The detail dialog has run and stored its total by the time tnoDecl_Navegar returns,
            // so the field can be compared at once.
            EXPECT_EQ(o->tnoDecl[0]->value(), totalDetalle);
            o->tglNombre[0]->setText(QStringLiteral("ANA SOTO"));
            o->trtRut[0]->setValue(QStringLiteral("123456785"));
            o->CmdExportar_Click();
            o->Cerrar_Click();
        } else if (auto* c = qobject_cast<Dbx16*>(&d)) {
            c->tglGlosa[0]->setText(QStringLiteral("AJUSTE"));
            c->tnoAjuste[0]->setValue(5000);
            c->Aceptar_Click();
            // Read after accepting and carried to the outer dialog's check.
            totalDetalle = c->montoFinal();
        } else {
            // An unexpected dialog is closed, though it still counts in abiertas, which is why the
            // count is checked as a minimum.
            d.close();
        }
    });
    main.command(QStringLiteral("menIVAExp"))->trigger();
    EXPECT_GE(abiertas, 3) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(totalDetalle, 5000) << "no credit in the month: the adjustment alone";
    EXPECT_FALSE(gPapelCarta);
    EXPECT_TRUE(gOmiteOrientacion);

    // Reloads the recordset so that it shows what the dialogs have written.
    gRsF29.requery();
    gRsF29.moveFirst();
    EXPECT_EQ(gRsF29.value(QStringLiteral("TOTFOB")).toDouble(), 1000400);
    // The dollar total is 1000 + 250.5 = 1250.5, stored as a whole number rounded up to 1251.
    EXPECT_EQ(gRsF29.value(QStringLiteral("UTOTFOB")).toDouble(), 1251);
    ASSERT_FALSE(install.processes->openedDocuments().isEmpty());
    const QString hoja = install.processes->openedDocuments().back();
    EXPECT_TRUE(hoja.endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFile::exists(hoja));
    EXPECT_EQ(LeeVar(gImpresionF29, QStringLiteral("embarque2")), QStringLiteral("BL-101"));
    EXPECT_EQ(LeeVar(gImpresionF29, QStringLiteral("USFOB2")), QStringLiteral("250,50"));
    EXPECT_EQ(LeeVar(gImpresionF29, QStringLiteral("MontoCred")), QStringLiteral("5.000"));

    // The form's look: widths, column formats, the framed table and totals, the title, the
    // centred signatures.
    QTemporaryDir unpacked;
    // An xlsx file is a zip package, so the same unpacking call opens it.
    ASSERT_EQ(vt::zip::unpackArchive(hoja, unpacked.path()), 0);
    const Sheet sheet(unpacked.path());
    // The texts stop after the decimal point, so fractions of a width may vary, but the grouping
    // of columns in each col element must match exactly.
    for (const char* ancho : {"<col min=\"1\" max=\"1\" width=\"28.", "<col min=\"2\" max=\"2\" width=\"25.",
                              "<col min=\"3\" max=\"5\" width=\"20.", "<col min=\"6\" max=\"7\" width=\"20."})
        EXPECT_TRUE(sheet.xml().contains(QString::fromLatin1(ancho))) << ancho << sheet.xml().toStdString();
    const Look titulo = sheet.look(QStringLiteral("A1"));
    EXPECT_EQ(titulo.horizontal, QStringLiteral("centerContinuous"));
    EXPECT_TRUE(titulo.bold);
    EXPECT_EQ(titulo.size, 14);
    // The same alignment at both ends of A to G is what centres the title across columns without
    // merging them.
    EXPECT_EQ(sheet.look(QStringLiteral("G1")).horizontal, QStringLiteral("centerContinuous"));
    for (const char* c : {"A12", "G12", "A13", "B14", "G14"})
        EXPECT_TRUE(sheet.look(QString::fromLatin1(c)).border) << c;
    for (const char* c : {"C13", "D14", "E14"}) {
        EXPECT_TRUE(sheet.look(QString::fromLatin1(c)).border) << c;
        EXPECT_EQ(sheet.look(QString::fromLatin1(c)).numberFormat, QStringLiteral("#,###,##0.00")) << c;
    }
    // Two shipments: totals on row 15, A to C right-aligned, C to E framed, A and B not.
    for (const char* c : {"A15", "B15", "C15"})
        EXPECT_EQ(sheet.look(QString::fromLatin1(c)).horizontal, QStringLiteral("right")) << c;
    // Look.border is set by a styled left or top edge, so a cell framed only on the right or
    // bottom would fail here.
    for (const char* c : {"C15", "D15", "E15"})
        EXPECT_TRUE(sheet.look(QString::fromLatin1(c)).border) << c;
    EXPECT_FALSE(sheet.look(QStringLiteral("A15")).border);
    EXPECT_FALSE(sheet.look(QStringLiteral("A4")).border);
    EXPECT_EQ(sheet.look(QStringLiteral("C39")).horizontal, QStringLiteral("center")) << "the first signature";
    EXPECT_EQ(sheet.look(QStringLiteral("C42")).horizontal, QStringLiteral("center"));
    main.Unload();
}

} // namespace
