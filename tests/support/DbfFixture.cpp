// Legacy DBF tables of an installation for tests: the PAR tables the common helpers open (PROPUSUA with its
// index PROPU_01, CoActiv) and a taxpayer's month-registry table MSATB03.DBF.

#include "tests/support/DbfFixture.h"

#include "platform/dbf/Dbf.h"
#include "tests/support/TempInstall.h"

#include <stdexcept>

namespace vt::test {

namespace {

// Each table goes through a TableWriter, which creates the file, opens it exclusively, then
// appends a blank record and fills it field by field. An engine status other than Ok becomes a
// std::runtime_error with the given text, so a test stops at the failed step instead of going on
// with a half-written table. The writer's destructor closes the table, so its scope decides when
// others may open it.
void check(dbf::Status status, const char* what)
{
    if (status != dbf::Status::Ok)
        throw std::runtime_error(what);
}

// A private engine, so the fixture leaves the program's work areas alone.
class TableWriter {
public:
    TableWriter(const QString& path, const QList<dbf::FieldDef>& fields)
    {
        check(dbf::Engine::createTable(path, fields), "cannot create a DBF fixture table");
        // use() answers with a number, not a Status, so check() cannot take it: anything below 1
        // counts as a failure.
        if (engine_.use(path, QStringLiteral("FIXTURE"), dbf::kModeExclusive) < 1)
            throw std::runtime_error("cannot open a DBF fixture table");
    }
    ~TableWriter() { engine_.closeAll(); }
    void append() { check(engine_.appendBlank(), "cannot append to a DBF fixture table"); }
    // Writes into the current record, so append() has to come first for each row.
    void put(const char* field, const QVariant& value)
    {
        check(engine_.put(QString::fromLatin1(field), value), "cannot write a DBF fixture field");
    }
    void deleteRecord() { check(engine_.deleteRecord(), "cannot delete a DBF fixture record"); }

private:
    dbf::Engine engine_;
};

} // namespace

void writePropUsua(const TempInstall& install, const std::vector<UserRights>& users)
{
    const QString table = install.path(QStringLiteral("PAR/PROPUSUA.dbf"));
    {
        QList<dbf::FieldDef> fields{{QStringLiteral("USUARIO"), 'C', 8, 0}};
        // Six one-character columns after the login: 8 + 6 = 14 characters of fields per record.
        for (const char* column : {"F29", "CER", "F22", "Fut", "P01", "P02"})
            fields.append({QString::fromLatin1(column), 'C', 1, 0});
        TableWriter writer(table, fields);
        for (const auto& u : users) {
            writer.append();
            writer.put("USUARIO", u.user);
            writer.put("F29", u.f29);
            writer.put("CER", u.cer);
            writer.put("F22", u.f22);
            writer.put("Fut", u.fut);
            writer.put("P01", u.p01);
            writer.put("P02", u.p02);
            // Marked last, on the record just filled, so a deleted user's row still carries its
            // login and rights.
            if (u.deleted)
                writer.deleteRecord();
        }
    }
    // The writer's block has ended, so the table is closed before the index is built from it.
    check(dbf::Engine::createIndex(table, install.path(QStringLiteral("PAR/PROPU_01.idx")), QStringLiteral("USUARIO")),
          "cannot index PROPUSUA");
}

void writeCoActiv(const TempInstall& install, const std::vector<std::pair<QString, int>>& activities)
{
    TableWriter writer(install.path(QStringLiteral("PAR/CoActiv.dbf")),
                       {{QStringLiteral("Codigo"), 'C', 6, 0}, {QStringLiteral("Version"), 'N', 2, 0}});
    // An empty list leaves a valid table with no records.
    for (const auto& [code, version] : activities) {
        writer.append();
        writer.put("Codigo", code);
        writer.put("Version", version);
    }
}

QString writeRegistryTable(const TempInstall& install, const QString& eightDigits, int year)
{
    const QString path = install.taxpayerFolder(eightDigits) + QStringLiteral("/MSATB03.DBF");
    TableWriter writer(path, {{QStringLiteral("MES"), 'N', 2, 0},
                              {QStringLiteral("ANO"), 'N', 4, 0},
                              {QStringLiteral("ESTADO"), 'C', 1, 0}});
    // For 2021: MES 1, ANO 2021 through MES 12, ANO 2021, each with ESTADO "0".
    for (int month = 1; month <= 12; ++month) {
        writer.append();
        writer.put("MES", month);
        writer.put("ANO", year);
        writer.put("ESTADO", QStringLiteral("0"));
    }
    // The writer closes the table as the function returns, so the caller can open it at once.
    return path;
}

} // namespace vt::test
