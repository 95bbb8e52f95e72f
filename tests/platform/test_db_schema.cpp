// Jet DDL translated to SQLite, and compacting a database file.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vt::db;

namespace {

// Each test gets its own temporary directory and database file, so the tests share no data. The
// members are destroyed in reverse order, db first, so the connection is gone before QTemporaryDir
// deletes the file under it.
class SchemaTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can take an open db
    // for granted.
    void SetUp() override
    {
        path = dir.filePath("TOLF2921.MDB");
        Error err;
        ASSERT_TRUE(Database::createFile(path, err));
        ASSERT_TRUE(db.open(path, err));
    }

    // The ASSERT returns from this helper only. The calling test is marked as failed but goes on
    // with its next statement, so the first message in the output is the one to read.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        Error err;
        ASSERT_TRUE(db.execute(sql, params, err)) << sql.toStdString() << ": " << err.text.toStdString();
    }

    // Runs a statement that must be refused and hands back its error number for comparison with a
    // jet:: constant. If the statement succeeds, the EXPECT here reports it as well.
    int fail(const QString& sql)
    {
        Error err;
        EXPECT_FALSE(db.execute(sql, err)) << sql.toStdString();
        return err.number;
    }

    QVariant scalar(const QString& sql)
    {
        Error err;
        QVariant v = db.scalar(sql, {}, err);
        EXPECT_TRUE(err.ok()) << sql.toStdString() << ": " << err.text.toStdString();
        return v;
    }

    // Looks a column up without regard to case. An unknown table or column gives a default
    // ColumnInfo and no failure of its own, so it shows up in the caller as a wrong type or size.
    ColumnInfo column(const QString& table, const QString& name)
    {
        Error err;
        for (const ColumnInfo& c : db.columns(table, err))
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        return {};
    }

    QTemporaryDir dir;
    QString path;
    Database db;
};

TEST_F(SchemaTest, JetCreateTableStatementsAsCallersWriteThem)
{
    // The spellings are part of the test: a keyword in lower case, STRING and BYTE as type names,
    // and commas with no space after them.
    exec("CREATE TABLE VENTASGUIADESPACHO (nlNumItem autoincrement, nMesWrk INTEGER, sRUT STRING(9), "
         "nlNumItemSuc INTEGER, nbTipoDoc BYTE,nlNumDoc LONG,dtFechaDoc DATE,bNula BIT,ndTotNeto DOUBLE)");
    exec("Create Table F29_child_1 (f29Mes CHAR(6), f29Codigo TEXT,  f29Valor DOUBLE)");
    exec("Create Table F29_PPM0 (f29PPMAnio CHAR(4), f29PPMIndica Bit)");
    exec("Create Table DETc511_03 (COR AUTOINCREMENT, ROL TEXT(15), NOMBRE TEXT(40), FECHA TEXT(10), MONTO DOUBLE)");
    // A single statement covers a bracketed name, a named key constraint inside the column
    // definition, NOT NULL, and WITH COMPRESSION after a type.
    exec("CREATE TABLE Persona ([ID] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Nombre VARCHAR(30) NOT NULL, "
         "Saldo CURRENCY, Nota MEMO WITH COMPRESSION, Foto LONGBINARY, Alta DATETIME, Activo YESNO, Peso SINGLE, Hijos "
         "SHORT)");
    exec("CREATE TABLE Par (Anio SHORT, Mes SHORT, Valor DOUBLE, CONSTRAINT pk PRIMARY KEY (Anio, Mes))");

    struct Expect {
        const char* table;
        const char* column;
        JetType type;
        int size;
    };
    // Only text columns report a size, every other type reports 0. CHAR(6) and STRING(9) both come
    // back as Text with their length, and TEXT without a length, as in f29Codigo, counts as 255.
    const Expect expected[] = {
        {"VENTASGUIADESPACHO", "nlNumItem", JetType::Counter, 0},
        {"VENTASGUIADESPACHO", "sRUT", JetType::Text, 9},
        {"VENTASGUIADESPACHO", "nbTipoDoc", JetType::Byte, 0},
        {"VENTASGUIADESPACHO", "nlNumDoc", JetType::Long, 0},
        {"VENTASGUIADESPACHO", "dtFechaDoc", JetType::DateTime, 0},
        {"VENTASGUIADESPACHO", "bNula", JetType::YesNo, 0},
        {"F29_child_1", "f29Mes", JetType::Text, 6},
        {"F29_child_1", "f29Codigo", JetType::Text, 255},
        {"Persona", "ID", JetType::Counter, 0},
        {"Persona", "Nombre", JetType::Text, 30},
        {"Persona", "Saldo", JetType::Currency, 0},
        {"Persona", "Nota", JetType::Memo, 0},
        {"Persona", "Foto", JetType::Binary, 0},
        {"Persona", "Peso", JetType::Single, 0},
        {"Persona", "Hijos", JetType::Short, 0},
    };
    // The declared type goes into the message because several Jet names lead to one JetType, and
    // the enum value alone would not tell which name was misread.
    for (const Expect& e : expected) {
        const ColumnInfo c = column(e.table, e.column);
        EXPECT_EQ(c.type, e.type) << e.table << "." << e.column << " declared " << c.declaredType.toStdString();
        EXPECT_EQ(c.size, e.size) << e.table << "." << e.column;
    }
    EXPECT_TRUE(column("Persona", "Nombre").notNull);

    // A text key "076543210" stays text, and text columns ignore letter case.
    exec("INSERT INTO VENTASGUIADESPACHO (sRUT, bNula) VALUES (?, True)", {"076543210"});
    // The type is checked and not just the value: in a column with numeric affinity SQLite would
    // turn this key into the number 76543210 and drop the leading zero.
    EXPECT_EQ(scalar("SELECT sRUT FROM VENTASGUIADESPACHO").typeId(), QMetaType::QString);
    // The row was written with the literal True, and it must be found by comparing with -1, the
    // value Jet uses for true.
    EXPECT_EQ(scalar("SELECT count(*) FROM VENTASGUIADESPACHO WHERE bNula = -1").toLongLong(), 1);
    exec("INSERT INTO Par VALUES (2021, 1, 1.5)");
    // Only Valor differs from the row before. The pair (2021, 1) is repeated, which is enough for
    // the two-column primary key to refuse it.
    EXPECT_EQ(fail("INSERT INTO Par VALUES (2021, 1, 2.5)"), jet::DuplicateKey);
}

TEST_F(SchemaTest, DdlOnExistingObjectsFailsAsJetDoes)
{
    exec("CREATE TABLE L36COD544 (AGNO INTEGER, MES INTEGER, TRAMO1 DOUBLE)");
    EXPECT_EQ(fail("CREATE TABLE l36cod544 (AGNO INTEGER)"), jet::TableExists);
    // ADD without the word COLUMN, and blanks around the whole statement, are accepted. The next
    // statement has a blank before the length and a closing semicolon, and its size must still be
    // read as 20.
    exec(" ALTER TABLE L36COD544 ADD TRAMO5 DOUBLE ");
    exec("ALTER TABLE L36COD544 ADD COLUMN NumDoc_AUX CHAR (20) ;");
    EXPECT_EQ(column("L36COD544", "NumDoc_AUX").size, 20);
    EXPECT_EQ(fail(" ALTER TABLE L36COD544 ADD TRAMO5 DOUBLE "), jet::FieldExists);
    // Field names clash without regard to case, so tramo1 hits the existing TRAMO1.
    EXPECT_EQ(fail("ALTER TABLE L36COD544 ADD COLUMN tramo1 DOUBLE"), jet::FieldExists);
    // This index stays until the table is dropped. It is what makes the later attempt to drop MES
    // fail.
    exec("CREATE UNIQUE INDEX sNumRef ON L36COD544 (AGNO, MES)");
    EXPECT_EQ(fail("CREATE UNIQUE INDEX sNumRef ON L36COD544 (AGNO, MES)"), jet::IndexExists);
    // Index names belong to their table, as in Jet.
    exec("CREATE TABLE Otra (AGNO INTEGER)");
    // The same index name as on L36COD544. SQLite keeps index names unique across the whole
    // database, so the name has to be told apart by table for this to succeed.
    exec("CREATE INDEX sNumRef ON Otra (AGNO) WITH PRIMARY");
    exec("INSERT INTO Otra VALUES (1)");
    EXPECT_EQ(fail("INSERT INTO Otra VALUES (1)"), jet::DuplicateKey); // WITH PRIMARY is unique
    exec("DROP INDEX sNumRef ON Otra");
    // The same value that was refused two statements earlier now goes in, which shows that DROP
    // INDEX removed the uniqueness along with the index.
    exec("INSERT INTO Otra VALUES (1)");
    EXPECT_EQ(fail("DROP INDEX sNumRef ON Otra"), jet::ItemNotFound);
    exec("ALTER TABLE L36COD544 DROP COLUMN TRAMO5");
    EXPECT_EQ(fail("ALTER TABLE L36COD544 DROP COLUMN MES"), jet::FieldInIndex); // used by sNumRef
    EXPECT_FALSE(db.columnExists("L36COD544", "TRAMO5"));
    // Dropping the table works although sNumRef still covers two of its columns, and the name is
    // matched without regard to case.
    exec("DROP TABLE l36cod544");
    EXPECT_FALSE(db.tableExists("L36COD544"));
}

// SQLite has no statement that changes the type of a column, so whatever stands in for ALTER
// COLUMN has to carry over the rows, the counter values, the index and the view that reads the
// table. Each of these is checked below.
TEST_F(SchemaTest, AlterColumnKeepsRowsKeysAndIndexes)
{
    exec("CREATE TABLE FacturaCompras (nlNumItem COUNTER, nlNumDoc LONG, nlNumDocTxt CHAR(10), sRut TEXT(9))");
    exec("CREATE INDEX ixRut ON FacturaCompras (sRut)");
    exec("CREATE VIEW QryCompras AS SELECT nlNumDoc FROM FacturaCompras");
    // Gives the keys 1 to 3 with the numbers 101 to 103, stored once as a number and once as text.
    for (int i = 1; i <= 3; ++i)
        exec("INSERT INTO FacturaCompras (nlNumDoc, nlNumDocTxt, sRut) VALUES (?, ?, ?)",
             {100 + i, QString::number(100 + i), QString("00000000%1").arg(i)});
    // Leaves a gap, keys 1 and 3. Without it, rows renumbered by the ALTER would look the same as
    // rows that kept their keys.
    exec("DELETE FROM FacturaCompras WHERE nlNumItem = 2");

    Error err;
    // The column is altered inside a transaction of the caller, so the change must neither end
    // that transaction nor fail because one is already open.
    ASSERT_TRUE(db.beginTrans(err));
    exec("ALTER TABLE FacturaCompras ALTER COLUMN nlNumDocTxt CHAR(20)");
    ASSERT_TRUE(db.commitTrans(err)) << err.text.toStdString();

    EXPECT_EQ(column("FacturaCompras", "nlNumDocTxt").size, 20);
    EXPECT_EQ(column("FacturaCompras", "nlNumItem").type, JetType::Counter);
    EXPECT_EQ(scalar("SELECT count(*) FROM FacturaCompras").toLongLong(), 2);
    // Key 3 must still lead to "103". Had the two remaining rows been renumbered 1 and 2, nothing
    // would be found here.
    EXPECT_EQ(scalar("SELECT nlNumDocTxt FROM FacturaCompras WHERE nlNumItem = 3").toString(), "103");
    // The pattern allows for a prefix before ixRut in SQLite's own catalogue, where one index name
    // cannot serve two tables. Exactly one match means the index was neither lost nor doubled.
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE '%ixRut'").toLongLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM QryCompras").toLongLong(), 2);
    // The counter goes on after the highest key.
    exec("INSERT INTO FacturaCompras (nlNumDoc) VALUES (104)");
    EXPECT_EQ(db.lastInsertId(), 4);

    // A number column turned into text keeps its values as text.
    exec("ALTER TABLE FacturaCompras ALTER COLUMN nlNumDoc TEXT(10)");
    // The comparison is with a QVariant holding a QString, so a value that stayed the number 101
    // would not pass.
    EXPECT_EQ(scalar("SELECT nlNumDoc FROM FacturaCompras WHERE nlNumItem = 1"), QVariant(QString("101")));
    EXPECT_EQ(fail("ALTER TABLE FacturaCompras ALTER COLUMN nada LONG"), jet::ItemNotFound);
}

TEST_F(SchemaTest, RecordsetOpenedAgainAfterAddColumnSeesTheNewColumn)
{
    exec("CREATE TABLE Parametros (sNombre TEXT(20), sValor TEXT(20))");
    exec("INSERT INTO Parametros (sNombre, sValor) VALUES ('Version', '1')");
    // Both openings use this same text. Anything remembered for it from the first one would show
    // as a recordset that does not know nOrden.
    const QString sql = "SELECT * FROM Parametros WHERE sNombre = ?";
    Error err;
    {
        Recordset rs = db.openEditable(sql, {QString("Version")}, err);
        ASSERT_TRUE(err.ok());
        rs.close();
    }
    exec("ALTER TABLE Parametros ADD COLUMN nOrden LONG");
    Recordset rs = db.openEditable(sql, {QString("Version")}, err);
    ASSERT_TRUE(err.ok()) << err.text.toStdString();
    ASSERT_FALSE(rs.eof());
    ASSERT_TRUE(rs.edit());
    // An outdated column list would be noticed here, when the field is named, and not at the
    // opening.
    ASSERT_TRUE(rs.setValue("nOrden", 7)) << rs.lastError().text.toStdString();
    ASSERT_TRUE(rs.update()) << rs.lastError().text.toStdString();
    // Read back with a separate query, so the value must have reached the table and not just the
    // recordset's own row.
    EXPECT_EQ(scalar("SELECT nOrden FROM Parametros").toLongLong(), 7);
}

TEST_F(SchemaTest, PrimaryKeyRebuiltAroundANewCounter)
{
    // The administration upkeep renumbers its parameter table with these four statements.
    exec("CREATE TABLE ADM_PARAMETRO (ID_PAR LONG, PAR_ANIO SHORT, PAR_VALOR DOUBLE, CONSTRAINT PrimaryKey PRIMARY KEY "
         "(ID_PAR))");
    // The old keys 32000 and 32001 are far from 1 and 2, so the checks below cannot pass on
    // leftover values.
    exec("INSERT INTO ADM_PARAMETRO VALUES (32000, 2020, 1.5)");
    exec("INSERT INTO ADM_PARAMETRO VALUES (32001, 2021, 2.5)");
    // The constraint has to go first: a column that an index still uses cannot be dropped.
    exec("Alter Table adm_parametro drop constraint [PrimaryKey]");
    exec("ALTER TABLE ADM_PARAMETRO DROP ID_PAR");
    // Adding a counter to a table with rows numbers those rows as well, here 1 and 2, so the
    // primary key added next finds distinct values in every row.
    exec("Alter table ADM_PARAMETRO ADD column ID_PAR COUNTER");
    exec("ALTER TABLE ADM_PARAMETRO ADD CONSTRAINT PK_Name PRIMARY KEY (ID_PAR)");
    EXPECT_EQ(scalar("SELECT max(ID_PAR) FROM ADM_PARAMETRO").toLongLong(), 2);
    // 2.5 belonged to the row with the old key 32001, so the new numbers follow the order in which
    // the rows were inserted.
    EXPECT_DOUBLE_EQ(scalar("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_PAR = 2").toDouble(), 2.5);
    EXPECT_EQ(column("ADM_PARAMETRO", "ID_PAR").type, JetType::Counter);
    exec("INSERT INTO ADM_PARAMETRO (PAR_ANIO) VALUES (2022)");
    // The counter goes on from the numbers given to the existing rows: after 1 and 2 comes 3.
    EXPECT_EQ(db.lastInsertId(), 3);
}

TEST_F(SchemaTest, CompactKeepsDataAndNeverLosesTheFile)
{
    exec("CREATE TABLE T (n LONG, s TEXT(20))");
    exec("CREATE INDEX ixS ON T (s)");
    Error err;
    ASSERT_TRUE(db.beginTrans(err));
    // The rows are written in one transaction to keep 2000 inserts quick. The DELETE below leaves
    // n from 0 to 99, so most of the file is space that compacting can give back.
    for (int i = 0; i < 2000; ++i)
        exec("INSERT INTO T VALUES (?, ?)", {i, QString("fila %1").arg(i)});
    ASSERT_TRUE(db.commitTrans(err));
    exec("DELETE FROM T WHERE n >= 100");

    // Refused while open here.
    EXPECT_FALSE(Database::compactFile(path, err));
    EXPECT_EQ(err.number, jet::FileInUse);
    db.close();
    // Measured after the close, when the file has its final size for this connection.
    const qint64 before = QFileInfo(path).size();
    ASSERT_TRUE(Database::compactFile(path, err)) << err.text.toStdString();
    EXPECT_LT(QFileInfo(path).size(), before);
    EXPECT_FALSE(QFile::exists(path + ".compact-tmp"));
    ASSERT_TRUE(db.open(path, err));
    EXPECT_EQ(scalar("SELECT count(*) FROM T").toLongLong(), 100);
    // The rows were stored as "fila 42" in lower case. Finding one by 'FILA 42' shows that the
    // column still ignores case in the compacted file, not only that the rows are there.
    EXPECT_EQ(scalar("SELECT n FROM T WHERE s = 'FILA 42'").toLongLong(), 42);
    db.close();

    // A file that cannot be compacted is left exactly as it was.
    const QString junkPath = dir.filePath("junk.mdb");
    QFile junk(junkPath);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Content that is plainly no database, so the refusal must come from reading the file. The
    // bytes are compared again afterwards, and no temporary file may remain beside it.
    const QByteArray content(8192, 'z');
    junk.write(content);
    junk.close();
    EXPECT_FALSE(Database::compactFile(junkPath, err));
    EXPECT_EQ(err.number, jet::Unformatted);
    ASSERT_TRUE(junk.open(QIODevice::ReadOnly));
    EXPECT_EQ(junk.readAll(), content);
    EXPECT_FALSE(QFile::exists(junkPath + ".compact-tmp"));
    EXPECT_FALSE(Database::compactFile(dir.filePath("falta.mdb"), err));
    EXPECT_EQ(err.number, jet::FileNotFound);
}

} // namespace

// The schema is read once per connection and read again only after a change to it: a column added
// on this or another connection of the file, a table created in a transaction that rolls back.
TEST_F(SchemaTest, SchemaCacheFollowsChangesAndRollbacksOnly)
{
    exec("CREATE TABLE Compras (nlNumItem COUNTER, sRut TEXT(10))");
    // A second connection to the same file. It runs no DDL of its own, so it can learn of a change
    // only from the file.
    Database other;
    Error err;
    ASSERT_TRUE(other.open(path, err));
    // Both connections are asked before the change, so both hold a schema without ndIva that has
    // to be given up afterwards.
    EXPECT_FALSE(other.columnExists("Compras", "ndIva"));
    EXPECT_FALSE(db.columnExists("Compras", "ndIva"));

    exec("ALTER TABLE Compras ADD COLUMN ndIva DOUBLE");
    EXPECT_TRUE(db.columnExists("Compras", "ndIva"));
    EXPECT_TRUE(other.columnExists("Compras", "ndIva"));

    // A transaction that only reads leaves the cache as it was: no schema statement after it.
    ASSERT_TRUE(db.beginTrans(err));
    EXPECT_EQ(scalar("SELECT count(*) FROM Compras").toInt(), 0);
    ASSERT_TRUE(db.rollbackTrans(err));
    // Snapshot of the statement counter. If it is unchanged after the two lookups, both were
    // answered from memory, even the one that spells the table name in lower case.
    const auto before = statistics().statements;
    EXPECT_TRUE(db.columnExists("Compras", "sRut"));
    EXPECT_TRUE(db.tableExists("compras"));
    EXPECT_EQ(statistics().statements, before);

    // A table and a column that a rollback undoes are gone from the cache too.
    ASSERT_TRUE(db.beginTrans(err));
    exec("CREATE TABLE Temporal (n LONG)");
    exec("ALTER TABLE Compras ADD COLUMN ndNeto DOUBLE");
    // Inside the transaction the connection must see its own uncommitted table and column. That
    // puts them in its cache, which is what the rollback then has to undo.
    EXPECT_TRUE(db.tableExists("Temporal"));
    EXPECT_TRUE(db.columnExists("Compras", "ndNeto"));
    ASSERT_TRUE(db.rollbackTrans(err));
    EXPECT_FALSE(db.tableExists("Temporal"));
    EXPECT_FALSE(db.columnExists("Compras", "ndNeto"));
    EXPECT_FALSE(other.columnExists("Compras", "ndNeto"));
}

// A connection opened again on a file takes the schema the last one read, unless the file's
// schema is another one now (changed or replaced by another process, a copy over it).
TEST_F(SchemaTest, AReopenedFileKeepsItsSchemaUnlessTheFileChanged)
{
    exec("CREATE TABLE Compras (nlNumItem COUNTER, sRut TEXT(10))");
    // These two lookups make the connection read the schema before it is closed. One name exists
    // and the other does not, so both kinds of answer can be checked after the reopening.
    EXPECT_TRUE(db.columnExists("Compras", "sRut"));
    EXPECT_FALSE(db.tableExists("Ventas"));
    db.close();

    Error err;
    ASSERT_TRUE(db.open(path, err));
    // Taken after open(), so statements run by the opening itself do not count. Only the two
    // lookups must manage without any.
    auto before = statistics().statements;
    EXPECT_TRUE(db.columnExists("Compras", "sRut"));
    EXPECT_FALSE(db.tableExists("Ventas"));
    EXPECT_EQ(statistics().statements, before);
    db.close();

    // Another file copied over this one: its own tables, whatever this process read before.
    const QString otro = dir.filePath("OTRO.MDB");
    ASSERT_TRUE(Database::createFile(otro, err));
    {
        // The inner block destroys this connection before its file is copied, so the copy is not
        // taken while the file is in use.
        Database o;
        ASSERT_TRUE(o.open(otro, err));
        ASSERT_TRUE(o.execute("CREATE TABLE Ventas (nlNumItem COUNTER)", err));
    }
    // QFile::copy does not overwrite an existing file, so the old one has to be removed first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(otro, path));
    ASSERT_TRUE(db.open(path, err));
    // The path is the same as before but the content is not. A schema remembered by path alone
    // would still answer with Compras.
    EXPECT_FALSE(db.tableExists("Compras"));
    EXPECT_TRUE(db.tableExists("Ventas"));
}
