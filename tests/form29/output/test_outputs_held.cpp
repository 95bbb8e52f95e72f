// The upload file and the draft print while another program holds a database they read: held
// during any one statement on the Form 29 or the books database, or the administration database
// held all through, each either gives exactly what an unheld run gives, or gives nothing and a box.
// A failed read is never a 0 or a blank name written into the file or printed.
#include "books/store/BasesLibros.h"
#include "form29/CodeStore.h"
#include "form29/output/PrintFigures.h"
#include "form29/output/ReportPrinters.h"
#include "form29/output/UploadFile.h"
#include "form29/output/ui/IntVav.h"
#include "form29/output/ui/MsgImpFORM29.h"
#include "platform/print/ui/QtPrinters.h"
#include "printing/form29/HtmlCopy.h"
#include "printing/form29/HtmlTemplates.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/Shell.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/form29/output/OutputFixture.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/StatementHoldSweep.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QFile>
#include <QPrinter>

#include <functional>

namespace vt::test {
namespace {

class NoShell : public vt::session::Shell {};

// What a run left: the output (the file's bytes, the printed pages' words) or nothing, and the
// boxes it showed.
struct Outcome {
    QByteArray output;
    QStringList boxes;
};

class HeldOutputs : public DeclarationFixture {
protected:
    NoShell shell;
    ScopedPdfPrinters<> printers;

    void SetUp() override
    {
        DeclarationFixture::SetUp();
        vt::session::setShell(&shell);
        vt::output::registerForm29Printing();
        printers->select(vt::print::kPreviewPrinter);
        // Figures of the month and of its code store, each one that a failed read would turn to 0.
        execF29(QStringLiteral("UPDATE F29_03 SET ndc77 = 123456, ndc504 = 70000, TotRetiros = 0"));
        for (const auto& [codigo, valor] : {std::pair{"751", 5000}, std::pair{"772", 1000}, std::pair{"775", 300}})
            execF29(QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('03', ?, ?)"),
                    {QLatin1String(codigo), valor});
        ASSERT_TRUE(gRsF29.requery());
        gRsF29.moveFirst();
        ASSERT_TRUE(vt::printing::writeHtmlTemplates(install.path(QStringLiteral("PAR"))));
    }
    void TearDown() override
    {
        vt::session::setShell(nullptr);
        vt::session::routines() = {};
        DeclarationFixture::TearDown();
    }

    // The upload dialog's generation, as its button runs it.
    Outcome upload()
    {
        QFile::remove(vt::output::uploadFilePath());
        QFile::remove(vt::output::submissionCopyPath());
        install.messages().clear();
        {
            IntVav w;
            w.cmdInitProcess_Click();
        }
        // Filed for submission by the dialog itself, before it says so.
        Outcome o{bytes(vt::output::submissionCopyPath()), boxes()};
        return o;
    }

    // The draft's front, gathered and printed through the preview onto a PDF: its words in order.
    Outcome draft()
    {
        const QString pdf = install.path(QStringLiteral("borrador.pdf"));
        QFile::remove(pdf);
        install.messages().clear();
        install.messages().onModal(previewIntoPdf(pdf, QPageSize::Letter));
        gTipoImpresion = 0;
        gSalidaPrtMenu.chkImprimir = 1;
        gSalidaPrtMenu.chkGeneraHTML = 0;
        CargaDatosImpresion(5, 0);
        install.messages().onModal({});
        Outcome o{{}, boxes()};
        if (QFile::exists(pdf))
            for (const PdfPage& p : pdfPages(pdf))
                for (const PdfWord& w : p.words)
                    o.output += w.text.toUtf8() + ' ';
        return o;
    }

    // The HTML copy of the declaration, from the figures the upload and the print gather.
    Outcome html()
    {
        QFile::remove(vt::printing::f29HtmlPath());
        install.messages().clear();
        Outcome o;
        if (CargaDatosImpresion(7, -1)) {
            GeneraHtmlF29();
            o.output = bytes(vt::printing::f29HtmlPath());
        }
        o.boxes = boxes();
        return o;
    }

    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs act unheld, then with db held by another process during each of its statements in turn:
    // each run gives the unheld output or none and a box, and the run after it the unheld output.
    void sweep(vt::db::Database& db, const std::function<Outcome()>& act)
    {
        const Outcome unheld = act();
        ASSERT_FALSE(unheld.output.isEmpty()) << unheld.boxes.join('|').toStdString();
        std::vector<std::string> statements;
        {
            StatementHold trace(db, 0);
            ASSERT_EQ(act().output, unheld.output);
            statements = trace.statements();
        }
        ASSERT_FALSE(statements.empty());
        vt::db::Error err;
        ASSERT_TRUE(db.execute(QStringLiteral("PRAGMA busy_timeout = 100"), err));
        int held = 0;
        for (int k = 1; k <= static_cast<int>(statements.size()); ++k) {
            SCOPED_TRACE(std::to_string(k) + ": " + statements[static_cast<size_t>(k - 1)]);
            Outcome o;
            {
                StatementHold hold(db, k);
                o = act();
                if (!hold.held())
                    continue;
            }
            ++held;
            if (!o.output.isEmpty())
                EXPECT_EQ(o.output, unheld.output) << o.boxes.join('|').toStdString();
            else
                EXPECT_FALSE(o.boxes.isEmpty());
            const Outcome rerun = act();
            EXPECT_EQ(rerun.output, unheld.output) << rerun.boxes.join('|').toStdString();
        }
        EXPECT_GT(held, 0);
    }

    // The administration database held by another program all through the run: nothing is put out.
    void adminHeld(const std::function<Outcome()>& act)
    {
        const Outcome unheld = act();
        ASSERT_FALSE(unheld.output.isEmpty()) << unheld.boxes.join('|').toStdString();
        {
            HeldByAnotherProcess other(install.adminDatabasePath(), "BEGIN EXCLUSIVE");
            ASSERT_TRUE(other.held());
            const Outcome o = act();
            EXPECT_TRUE(o.output.isEmpty()) << o.output.toStdString();
            EXPECT_FALSE(o.boxes.isEmpty());
        }
        EXPECT_EQ(act().output, unheld.output);
    }
};

TEST_F(HeldOutputs, TheUploadFileUnderAHoldOnTheForm29Database)
{
    sweep(vt::f29::f29Database(), [this] { return upload(); });
}

TEST_F(HeldOutputs, TheUploadFileUnderAHoldOnTheBooksDatabase)
{
    sweep(books::booksDatabase(), [this] { return upload(); });
}

TEST_F(HeldOutputs, TheDraftUnderAHoldOnTheForm29Database)
{
    sweep(vt::f29::f29Database(), [this] { return draft(); });
}

TEST_F(HeldOutputs, TheHtmlCopyUnderAHoldOnTheForm29Database)
{
    sweep(vt::f29::f29Database(), [this] { return html(); });
}

TEST_F(HeldOutputs, NeitherIsPutOutWhileTheAdministrationDatabaseIsHeld)
{
    adminHeld([this] { return upload(); });
    adminHeld([this] { return draft(); });
}

} // namespace
} // namespace vt::test
