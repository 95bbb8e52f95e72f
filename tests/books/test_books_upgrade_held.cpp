// The books' structure upgrade of an older layout, swept with another real process holding the books
// file during one of its statements at a time, or from one of them on: the upgrade run once more with
// the file free, as the next opening runs it, leaves the file as one unheld run leaves it, with the same
// columns, the same indexes and every row with the same values (no empty value where a 0 belongs).
// VT_SWEEP_SHARD "i/n" takes every n-th statement from the i-th (0-based).

#include "tests/books/BooksFixture.h"

#include "books/store/BasesLibros.h"
#include "platform/db/HeldFile.h"
#include "tests/support/StatementHoldSweep.h"

#include <QFile>

#include <map>

using vt::books::layout::Generation;
using Span = vt::test::StatementHold::Span;

namespace {

bool inShard(int k)
{
    const QStringList shard = qEnvironmentVariable("VT_SWEEP_SHARD").split(QLatin1Char('/'));
    const int n = shard.size() == 2 ? shard[1].toInt() : 0;
    return n <= 1 || (k - 1) % n == shard[0].toInt();
}

struct Outcome {
    std::string columns, indexes;
    // "table row column" to its value, so that a column added later than in another run compares equal.
    std::map<std::string, std::string> values;
};

// The values of `b` that differ from `a`'s, or that one of them lacks, one a line.
std::string differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b)
{
    std::string out;
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        if (it == b.end())
            out += key + ": " + value + " -> (missing)\n";
        else if (it->second != value)
            out += key + ": " + value + " -> " + it->second + "\n";
    }
    for (const auto& [key, value] : b)
        if (!a.count(key))
            out += key + ": (missing) -> " + value + "\n";
    return out;
}

class BooksUpgradeHeld : public vt::test::BooksFixture, public ::testing::WithParamInterface<Span> {
protected:
    // A fresh older-layout file under "Nol" with rows in every table the steps convert.
    void freshBooks()
    {
        vt::db::Error err;
        auto& gestor = vt::books::booksAliasManager();
        if (gestor.isOpen(QStringLiteral("Nol"))) {
            ASSERT_TRUE(gestor.closeAlias(QStringLiteral("Nol"), err)) << vt::test::describe(err).toStdString();
        }
        QFile::remove(folder + QStringLiteral("/Nol2021.mdb"));
        openBooks(Generation::Older);
        auto& db = nol();
        exec(db, QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('077777777', 'Payee Abroad'), "
                                "('011111111', 'Proveedor Uno')"));
        exec(db, QStringLiteral(
                     "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, nlNumDoc, sRut, "
                     "ndNetoGastos, ndTotNeto, ndIVA, ndNetoOtros, ndL13C28, ndL14C147, ndL15C27, ndL19C87, "
                     "ndL16C33, ndL24C39, ndL25C42, ndCantidadGastos) VALUES (1, 3, 30, 0, 123, '011111111', "
                     "1000, 1000, 190, 0, 5, 1, 2, 3, 4, 7, 8, 1)"));
        exec(db,
             QStringLiteral(
                 "INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, ndTotNeto, "
                 "ndL13C113, ndL14C148, ndL15C45, ndL19C31, ndCantidad) VALUES (1, 3, 0, 45, 800, 10, 1, 1, 1, 3)"));
        exec(db, QStringLiteral("INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, "
                                "ndMontoPesos) VALUES (1, 3, 0, 46, 900)"));
        exec(db, QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk, ndTotNeto) VALUES (1, 3, 500)"));
        exec(db, QStringLiteral("INSERT INTO VentasDevolucion (nlNumItemSuc, nMesWrk, ndTotNeto) VALUES (1, 3, 50)"));
        exec(db, QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, nlNumDoc, nbTipo, ndBruto, "
                                "ndIncremento, ndImpto) VALUES ('077777777', 3, 1, 9, 55, 1000, 0, 100), "
                                "('011111111', 3, 1, 10, 1, 10000, 0, 1000), ('98765433', 3, 1, 11, 1, 0, 0, 0)"));
        exec(db, QStringLiteral("INSERT INTO tbValoresMensuales (nbLibro, nMesWrk, nlNumItemSuc, sCampo, ndValor) "
                                "VALUES (3, 3, 1, 'UltimoDia', 31)"));
        exec(db, QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndSueldoBase) "
                                "VALUES ('012345678', 3, 1, 500000)"));
    }

    // As the period opening runs it: a held file is told by the opening, not by each step.
    static void upgrade()
    {
        const vt::books::HeldFilesToldByCaller dichoPorLaApertura;
        ActualizarEstructuraLibros();
    }

    Outcome outcome()
    {
        Outcome o{layoutOf(nol()), {}, {}};
        vt::db::Error err;
        for (const QString& table : nol().tables(err)) {
            auto rs =
                nol().openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"), err);
            EXPECT_TRUE(err.ok()) << vt::test::describe(err).toStdString();
            for (int row = 1; err.ok() && !rs.eof(); rs.moveNext(), ++row)
                for (int i = 0; i < rs.fieldCount(); ++i)
                    o.values[(table + QLatin1Char(' ') + QString::number(row) + QLatin1Char(' ') + rs.fieldName(i))
                                 .toLower()
                                 .toStdString()] =
                        rs.value(i).isNull() ? "<null>" : rs.value(i).toString().toStdString();
        }
        auto* h = static_cast<sqlite3*>(nol().nativeHandle());
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(h,
                                     "SELECT lower(tbl_name) || ' ' || lower(name) || ' ' || coalesce(sql, '') "
                                     "FROM sqlite_master WHERE type = 'index' ORDER BY 1",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            o.indexes += reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + std::string("\n");
        sqlite3_finalize(st);
        return o;
    }

    QStringList boxes() { return install.messages().boxTexts(); }
};

TEST_P(BooksUpgradeHeld, TheNextOpeningCompletesTheUpgrade)
{
    const Span span = GetParam();
    std::vector<std::string> statements;
    std::vector<bool> locked;
    Outcome unheld;
    {
        freshBooks();
        auto* handle = static_cast<sqlite3*>(nol().nativeHandle());
        vt::test::StatementHold trace(nol(), [&](int, std::string_view) {
            // Another program cannot take the file while this connection holds its write lock.
            locked.push_back(sqlite3_txn_state(handle, nullptr) == SQLITE_TXN_WRITE);
            return false;
        });
        upgrade();
        statements = trace.statements();
        locked.resize(statements.size());
        ASSERT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
        unheld = outcome();
    }
    ASSERT_FALSE(statements.empty());

    int runs = 0, held = 0;
    for (int k = 1; k <= int(statements.size()); ++k) {
        if (locked[k - 1] || !inShard(k))
            continue;
        SCOPED_TRACE(std::to_string(k) + ": " + statements[k - 1]);
        ++runs;
        freshBooks();
        install.messages().clear();
        vt::db::Error err;
        ASSERT_TRUE(nol().execute(QStringLiteral("PRAGMA busy_timeout = 1"), err));
        bool met = false;
        {
            const vt::db::HeldFileWatch watch;
            vt::test::StatementHold hold(nol(), k, span);
            upgrade();
            held += hold.held();
            met = watch.met();
        }
        // The opening tells the hold in one box of its own, naming the file, and is refused; a hold it
        // does not know of left nothing undone.
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
        if (!met) {
            EXPECT_EQ(differences(unheld.values, outcome().values), "");
        }
        install.messages().clear();
        upgrade();
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
        const Outcome next = outcome();
        EXPECT_EQ(next.columns, unheld.columns);
        EXPECT_EQ(next.indexes, unheld.indexes);
        EXPECT_EQ(differences(unheld.values, next.values), "");
    }
    if (runs > 0) {
        EXPECT_GT(held, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, BooksUpgradeHeld, ::testing::Values(Span::OneStatement, Span::ToTheEnd),
                         [](const auto& info) {
                             return std::string(info.param == Span::OneStatement ? "one_statement" : "to_the_end");
                         });

} // namespace
