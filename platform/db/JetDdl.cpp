// Jet DDL on SQLite: CREATE TABLE with Jet types, ALTER TABLE ADD/DROP/ALTER COLUMN and
// constraints, CREATE/DROP INDEX with index names that belong to their table.

#include "platform/db/internal/DbInternal.h"

#include <sqlite3.h>

namespace vt::db::detail {

namespace {

// Runs Jet's CREATE, ALTER and DROP statements for tables and indexes by turning them into
// SQLite's. executeDdl tokenizes the statement and hands it on by kind; the handlers cut the
// original text at token positions, translate names and types, and run the result. What SQLite's
// ALTER TABLE cannot do is done by editing the items of the stored CREATE TABLE and passing them
// to rebuildTable, which copies the rows into a new table. A handler's true means that the
// statement was taken, not that it worked: the outcome is in err.
bool is(const Token& t, const char* word)
{
    return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSym(const Token& t, const char* sym) { return t.kind == Token::Symbol && t.text == QLatin1String(sym); }

// Keywords are Word tokens too, so this accepts them as names; callers that must tell them apart
// test with is() as well.
bool isName(const Token& t) { return t.kind == Token::Word || t.kind == Token::Quoted; }

// Index of the ')' that closes the '(' at `open`; -1 when unbalanced.
int matching(const std::vector<Token>& toks, int open)
{
    // The token at open must be the '(' itself, which brings the depth to 1. For the tokens a ( b
    // ( c ) ) with open 1, the depth goes 1, 2, 1, 0 and the answer is 6.
    int depth = 0;
    for (int i = open; i < int(toks.size()); ++i) {
        if (isSym(toks[i], "("))
            ++depth;
        else if (isSym(toks[i], ")") && --depth == 0)
            return i;
    }
    return -1;
}

// Splits "a INT, b TEXT(5), CONSTRAINT pk PRIMARY KEY (a, b)" at its top-level commas.
QStringList splitItems(const QString& body)
{
    QStringList out;
    // Works on tokens rather than characters, so that a comma inside a quoted name does not split
    // an item. In "a INT, b TEXT(5)" the comma is at 5, the first item is the text before it, and
    // the next one starts at 6.
    const std::vector<Token> toks = tokenize(body);
    int depth = 0;
    int start = 0;
    for (const Token& t : toks) {
        if (isSym(t, "("))
            ++depth;
        else if (isSym(t, ")"))
            --depth;
        else if (isSym(t, ",") && depth == 0) {
            out << body.mid(start, t.pos - start).trimmed();
            start = t.pos + 1;
        }
    }
    const QString last = body.mid(start).trimmed();
    if (!last.isEmpty())
        out << last;
    return out;
}

bool isConstraintItem(const QString& item)
{
    const std::vector<Token> toks = tokenize(item);
    if (toks.empty())
        return false;
    // The first word decides. A column whose quoted name is one of these words is a Quoted token,
    // which is() does not match, so it stays a column.
    const Token& t = toks[0];
    return t.kind == Token::Word
           && (is(t, "CONSTRAINT") || is(t, "PRIMARY") || is(t, "UNIQUE") || is(t, "FOREIGN") || is(t, "CHECK"));
}

// Meaningful for column items only: for a table constraint the first token is a word such as
// CONSTRAINT, so callers rule those out with isConstraintItem. The name comes back without its
// quotes if the tokenizer drops them from the token's text.
QString itemColumn(const QString& item)
{
    const std::vector<Token> toks = tokenize(item);
    return toks.empty() ? QString() : toks[0].text;
}

JetType typeOfWord(const QString& w, bool* known)
{
    *known = true;
    // Keys are upper case to match the toUpper() below. The table must also hold the first word of
    // each type declaredFor writes, because parseJetType reads stored declarations through it.
    static const QHash<QString, JetType> words = {
        {"TEXT", JetType::Text},         {"VARCHAR", JetType::Text},
        {"CHAR", JetType::Text},         {"CHARACTER", JetType::Text},
        {"STRING", JetType::Text},       {"ALPHANUMERIC", JetType::Text},
        {"NVARCHAR", JetType::Text},     {"NCHAR", JetType::Text},
        {"VARYING", JetType::Text},      {"MEMO", JetType::Memo},
        {"LONGTEXT", JetType::Memo},     {"LONGCHAR", JetType::Memo},
        {"NOTE", JetType::Memo},         {"NTEXT", JetType::Memo},
        {"BYTE", JetType::Byte},         {"TINYINT", JetType::Byte},
        {"INTEGER1", JetType::Byte},     {"SHORT", JetType::Short},
        {"SMALLINT", JetType::Short},    {"INTEGER2", JetType::Short},
        {"LONG", JetType::Long},         {"INT", JetType::Long},
        {"INTEGER", JetType::Long},      {"INTEGER4", JetType::Long},
        {"COUNTER", JetType::Counter},   {"AUTOINCREMENT", JetType::Counter},
        {"IDENTITY", JetType::Counter},  {"SINGLE", JetType::Single},
        {"REAL", JetType::Single},       {"FLOAT4", JetType::Single},
        {"IEEESINGLE", JetType::Single}, {"DOUBLE", JetType::Double},
        {"FLOAT", JetType::Double},      {"FLOAT8", JetType::Double},
        {"IEEEDOUBLE", JetType::Double}, {"NUMBER", JetType::Double},
        {"NUMERIC", JetType::Double},    {"DECIMAL", JetType::Double},
        {"CURRENCY", JetType::Currency}, {"MONEY", JetType::Currency},
        {"DATETIME", JetType::DateTime}, {"DATE", JetType::DateTime},
        {"TIME", JetType::DateTime},     {"TIMESTAMP", JetType::DateTime},
        {"YESNO", JetType::YesNo},       {"BIT", JetType::YesNo},
        {"LOGICAL", JetType::YesNo},     {"LOGICAL1", JetType::YesNo},
        {"BOOLEAN", JetType::YesNo},     {"LONGBINARY", JetType::Binary},
        {"GENERAL", JetType::Binary},    {"OLEOBJECT", JetType::Binary},
        {"BINARY", JetType::Binary},     {"VARBINARY", JetType::Binary},
        {"BLOB", JetType::Binary},       {"IMAGE", JetType::Binary},
    };
    auto it = words.constFind(w.toUpper());
    if (it == words.constEnd()) {
        *known = false;
        // Other together with known false lets translateColumn keep the type as it was written
        // instead of failing.
        return JetType::Other;
    }
    return it.value();
}

// The declared type written for a Jet type: it keeps SQLite's affinity right and reads back as
// the same Jet type.
QString declaredFor(JetType t, int size)
{
    switch (t) {
    // A text column without a usable size gets 255, the same size parseJetType reports for a text
    // type that names none.
    case JetType::Text: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
    case JetType::Memo: return QStringLiteral("LONGTEXT");
    case JetType::Byte: return QStringLiteral("TINYINT");
    case JetType::Short: return QStringLiteral("SMALLINT");
    case JetType::Long: return QStringLiteral("INTEGER");
    // SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY, so the key is part of the type
    // here. createTable searches for this exact text and settleKeys for its last word.
    case JetType::Counter: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case JetType::Single: return QStringLiteral("REAL");
    case JetType::Double: return QStringLiteral("DOUBLE");
    case JetType::Currency: return QStringLiteral("CURRENCY");
    case JetType::DateTime: return QStringLiteral("DATETIME");
    case JetType::YesNo: return QStringLiteral("YESNO");
    case JetType::Binary: return QStringLiteral("BLOB");
    case JetType::Other: break;
    }
    // Reached for Other only; translateColumn does not ask for that type, as it copies the unknown
    // one itself.
    return {};
}

// Words that can follow a column's name when it has no type: in "a NOT NULL" the second word must
// not be read as a type name.
const char* const constraintWords[] = {"NOT",        "NULL",  "DEFAULT", "PRIMARY",   "CONSTRAINT", "UNIQUE",
                                       "REFERENCES", "CHECK", "COLLATE", "GENERATED", "AS"};

bool isConstraintWord(const Token& t)
{
    for (const char* w : constraintWords)
        if (is(t, w))
            return true;
    return false;
}

// Removes (or turns into UNIQUE) every "[CONSTRAINT name] PRIMARY KEY [ASC|DESC] [AUTOINCREMENT]"
// of a column's constraint text.
QString rewritePrimaryKey(const QString& rest, bool toUnique)
{
    const std::vector<Token> toks = tokenize(rest);
    QString out = rest;
    // Goes from the last token to the first: a replacement shifts the text after it, so the
    // positions of the tokens still to be visited stay right in out.
    for (int i = int(toks.size()) - 1; i >= 0; --i) {
        if (!is(toks[i], "PRIMARY") || i + 1 >= int(toks.size()) || !is(toks[i + 1], "KEY"))
            continue;
        int from = i, to = i + 1;
        // In "NOT NULL CONSTRAINT pk PRIMARY KEY ASC" PRIMARY is token 4, so from becomes 2 and to
        // becomes 6. Removing gives "NOT NULL", turning gives "NOT NULL UNIQUE". A name left
        // behind would attach itself to whatever follows.
        if (from >= 2 && is(toks[from - 2], "CONSTRAINT"))
            from -= 2;
        // ASC, DESC and AUTOINCREMENT belong to PRIMARY KEY and are not valid after UNIQUE, so
        // they go with it.
        while (to + 1 < int(toks.size())
               && (is(toks[to + 1], "ASC") || is(toks[to + 1], "DESC") || is(toks[to + 1], "AUTOINCREMENT")))
            ++to;
        const int start = toks[from].pos;
        const int end = toks[to].pos + toks[to].len;
        out.replace(start, end - start, toUnique ? QStringLiteral("UNIQUE") : QString());
    }
    return out.simplified();
}

// One translated column. type and hasPrimaryKey are kept beside sql so that callers can choose
// between a plain ALTER and a rebuild without parsing the text again.
struct ColumnDef {
    QString name;
    JetType type = JetType::Other;
    QString sql; // translated
    // True for a counter even when the statement did not write PRIMARY KEY.
    bool hasPrimaryKey = false;
};

// Translates one Jet column definition ("sRut STRING(9) NOT NULL", "nlNumItem autoincrement").
bool translateColumn(const QString& def, ColumnDef* out, Error& err)
{
    // Splits the definition into name, type and rest, and translates the type alone. "sRut
    // STRING(9) NOT NULL" gives Text with size 9 and the rest from position 15, so sql is the
    // quoted name followed by TEXT(9) NOT NULL COLLATE NOCASE. A false return has already set err.
    const std::vector<Token> toks = tokenize(def);
    if (toks.empty() || !isName(toks[0])) {
        setError(err, jet::InvalidSyntax, def);
        return false;
    }
    out->name = toks[0].text;
    int i = 1;
    QString typeSql;
    int size = 0;
    int restFrom = int(def.size());
    if (i < int(toks.size()) && toks[i].kind == Token::Word && !isConstraintWord(toks[i])) {
        bool known = false;
        QString word = toks[i].text;
        JetType t = typeOfWord(word, &known);
        int last = i;
        // Two-word types such as DOUBLE PRECISION or CHARACTER VARYING: the second word has to be
        // stepped over, or it would land in the rest and the size after it would be missed.
        if (known && i + 1 < int(toks.size()) && (is(toks[i + 1], "PRECISION") || is(toks[i + 1], "VARYING")))
            ++last;
        int sizeEnd = last;
        if (last + 1 < int(toks.size()) && isSym(toks[last + 1], "(")) {
            const int close = matching(toks, last + 1);
            if (close < 0) {
                setError(err, jet::InvalidSyntax, def);
                return false;
            }
            // Takes the first number only, so "(10, 2)" gives 10. declaredFor uses the size for
            // text alone; the whole parenthesis is dropped for the other known types.
            if (last + 2 < close && toks[last + 2].kind == Token::Number)
                size = toks[last + 2].text.toInt();
            sizeEnd = close;
        }
        const int typeEnd = toks[sizeEnd].pos + toks[sizeEnd].len;
        restFrom = sizeEnd + 1 < int(toks.size()) ? toks[sizeEnd + 1].pos : int(def.size());
        if (known) {
            out->type = t;
            typeSql = declaredFor(t, size);
        } else {
            out->type = JetType::Other;
            // An unknown type is copied with its parenthesis, since SQLite accepts nearly any type
            // name.
            typeSql = def.mid(toks[i].pos, typeEnd - toks[i].pos);
        }
    } else if (i < int(toks.size())) {
        // The column has no type, so all that follows the name counts as constraints and the type
        // stays Other.
        restFrom = toks[i].pos;
    }
    QString rest = def.mid(restFrom).trimmed();
    {
        // Jet 4's "WITH COMPRESSION" / "WITH COMP" on text columns means nothing here.
        const std::vector<Token> t = tokenize(rest);
        // The signed start makes an empty or one-token rest skip the loop, and going backwards
        // keeps the earlier positions valid after a removal.
        for (int k = int(t.size()) - 2; k >= 0; --k)
            if (is(t[k], "WITH") && (is(t[k + 1], "COMPRESSION") || is(t[k + 1], "COMP")))
                rest.remove(t[k].pos, t[k + 1].pos + t[k + 1].len - t[k].pos);
        rest = rest.simplified();
    }
    const std::vector<Token> restToks = tokenize(rest);
    bool pk = false, collate = false;
    for (size_t k = 0; k + 1 < restToks.size(); ++k)
        if (is(restToks[k], "PRIMARY") && is(restToks[k + 1], "KEY"))
            pk = true;
    for (const Token& t : restToks)
        if (is(t, "COLLATE"))
            collate = true;
    // declaredFor already wrote PRIMARY KEY for a counter, and SQLite rejects a second one in the
    // same table. That is why pk was read from the rest before this step.
    if (out->type == JetType::Counter)
        rest = rewritePrimaryKey(rest, false);
    out->hasPrimaryKey = pk || out->type == JetType::Counter;
    QString sql = quoteName(out->name);
    if (!typeSql.isEmpty())
        sql += u' ' + typeSql;
    if (!rest.isEmpty())
        sql += u' ' + rest;
    // Makes comparisons, sorting and unique indexes on text ignore case, as Jet's do. A COLLATE in
    // the statement wins.
    if ((out->type == JetType::Text || out->type == JetType::Memo) && !collate)
        sql += QStringLiteral(" COLLATE NOCASE");
    out->sql = sql;
    return true;
}

// Columns named by a table constraint "... PRIMARY KEY (a, b)".
QStringList constraintColumns(const QString& item)
{
    const std::vector<Token> toks = tokenize(item);
    QStringList cols;
    // Reads the first parenthesis and stops, so FOREIGN KEY (a) REFERENCES t (b) gives a alone.
    // "(a, b DESC)" gives a and b. An unbalanced one makes close -1, the inner loop does not run
    // and the list stays empty.
    for (size_t i = 0; i < toks.size(); ++i) {
        if (!isSym(toks[i], "("))
            continue;
        const int close = matching(toks, int(i));
        for (int k = int(i) + 1; k < close; ++k)
            if (isName(toks[k]) && !is(toks[k], "ASC") && !is(toks[k], "DESC"))
                cols << toks[k].text;
        break;
    }
    return cols;
}

// Serves both kinds of item: the column form "a TEXT(5) PRIMARY KEY" and the table form "PRIMARY
// KEY (a, b)". Callers separate the two with isConstraintItem.
bool itemIsPrimaryKey(const QString& item)
{
    const std::vector<Token> toks = tokenize(item);
    for (size_t k = 0; k + 1 < toks.size(); ++k)
        if (is(toks[k], "PRIMARY") && is(toks[k + 1], "KEY"))
            return true;
    return false;
}

// Empty for a constraint without a name, such as "PRIMARY KEY (a)".
QString constraintName(const QString& item)
{
    const std::vector<Token> toks = tokenize(item);
    if (toks.size() >= 2 && is(toks[0], "CONSTRAINT"))
        return toks[1].text;
    return {};
}

// Turns the columns and constraints of a table into the body of its CREATE TABLE, resolving the
// clash between a COUNTER (which must be SQLite's one INTEGER PRIMARY KEY) and a primary key on
// other columns: that key becomes a UNIQUE constraint.
QStringList settleKeys(QStringList items)
{
    QString counter;
    // The counter is recognised by AUTOINCREMENT, so the columns must have been translated before:
    // Jet's own word COUNTER is not seen here.
    for (const QString& it : items) {
        if (isConstraintItem(it))
            continue;
        if (it.contains(u"AUTOINCREMENT", Qt::CaseInsensitive))
            counter = itemColumn(it);
    }
    if (counter.isEmpty())
        return items;
    QStringList out;
    for (const QString& it : items) {
        if (isConstraintItem(it) && itemIsPrimaryKey(it)) {
            // With a counter id, PRIMARY KEY (id) is dropped, while PRIMARY KEY (code) becomes
            // UNIQUE (code) and PRIMARY KEY (id, code) becomes UNIQUE (id, code). Any of them left
            // in place would be a second primary key, and CREATE TABLE would fail.
            const QStringList cols = constraintColumns(it);
            if (cols.size() == 1 && cols[0].compare(counter, Qt::CaseInsensitive) == 0)
                continue; // the counter already is the key
            QStringList quoted;
            for (const QString& c : cols)
                quoted << quoteName(c);
            const QString name = constraintName(it);
            out << (name.isEmpty() ? QString() : QStringLiteral("CONSTRAINT %1 ").arg(quoteName(name)))
                       + QStringLiteral("UNIQUE (%1)").arg(quoted.join(u", "));
            continue;
        }
        // The same clash written on a column: "code TEXT(5) PRIMARY KEY" becomes "code TEXT(5)
        // UNIQUE" beside a counter.
        if (!isConstraintItem(it) && itemColumn(it).compare(counter, Qt::CaseInsensitive) != 0
            && itemIsPrimaryKey(it)) {
            out << rewritePrimaryKey(it, true);
            continue;
        }
        out << it;
    }
    return out;
}

QString tableBody(const QString& createSql, int* openPos = nullptr)
{
    // Returns the text between the first '(' and its match, without either. It is empty when there
    // is no parenthesis or it is not closed, which createTable reports as a syntax error.
    const std::vector<Token> toks = tokenize(createSql);
    for (size_t i = 0; i < toks.size(); ++i) {
        if (!isSym(toks[i], "("))
            continue;
        const int close = matching(toks, int(i));
        if (close < 0)
            return {};
        if (openPos)
            *openPos = toks[i].pos;
        return createSql.mid(toks[i].pos + 1, toks[close].pos - toks[i].pos - 1);
    }
    return {};
}

// From the schema cache: the widening steps of every opening ask for columns their tables have had
// for years, and this layer's own DDL empties the cache.
QStringList columnNames(const std::shared_ptr<Connection>& conn, const QString& table)
{
    QStringList cols;
    for (const SchemaCache::Column& c : detail::tableColumns(conn, table))
        cols << c.name;
    return cols;
}

// Returns the name as the table spells it, so that callers quote the stored spelling and not the
// statement's; empty means the column is absent.
QString findColumn(const QStringList& cols, const QString& name)
{
    for (const QString& c : cols)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

// Rebuilds a table with new column and constraint items, keeping its rows (by column name) and
// its indexes, all in one savepoint.
bool rebuildTable(const std::shared_ptr<Connection>& conn, const QString& table, const QStringList& items, Error& err)
{
    // The old columns and the index statements are read first, because dropping the old table
    // further down takes its indexes along. Indexes without sql are those SQLite makes itself for
    // UNIQUE and PRIMARY KEY; the new CREATE TABLE brings them back.
    const QStringList oldCols = columnNames(conn, table);
    QStringList indexSql;
    {
        Statement st = prepare(conn,
                               QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                                              "COLLATE NOCASE AND sql IS NOT NULL"),
                               err);
        if (!st)
            return false;
        bindValue(st.get(), 1, table);
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            indexSql << columnValue(st.get(), 0).toString();
    }
    const QString temp = QStringLiteral("__vt_rebuild");
    auto run = [&](const QString& sql) { return execRaw(conn, sql, err); };
    if (!run(QStringLiteral("SAVEPOINT vt_rebuild")))
        return false;
    ++statementCount;
    // With the legacy rename SQLite does not rewrite or check the views and triggers that name the
    // table, so the rename below works although the old table has just been dropped.
    sqlite3_exec(conn->db, "PRAGMA legacy_alter_table = ON", nullptr, nullptr, nullptr);
    bool ok = run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteName(temp)))
              && run(translateBooleans(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(temp), items.join(u", "))));
    if (ok) {
        const QStringList newCols = columnNames(conn, temp);
        // Rows are copied by the columns both tables have. A new column takes its default, or the
        // next number if it is a counter; ORDER BY rowid makes that numbering follow the old
        // order. A dropped column is simply not named.
        QStringList common;
        for (const QString& c : newCols)
            if (!findColumn(oldCols, c).isEmpty())
                common << quoteName(c);
        // The order matters: rows are copied before the old table is dropped, and its name is free
        // only after the drop. The first step that fails stops the chain.
        ok = (common.isEmpty()
              || run(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                         .arg(quoteName(temp), common.join(u", "), quoteName(table))))
             && run(QStringLiteral("DROP TABLE %1").arg(quoteName(table)))
             && run(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(temp), quoteName(table)));
        if (ok) {
            for (const QString& idx : indexSql) {
                Error idxErr;
                // TooFewParameters is what jetErrorFor gives for "no such column", the failure let
                // pass here. Any other one, such as a duplicate in a unique index, undoes the
                // whole rebuild.
                if (!execRaw(conn, idx, idxErr) && idxErr.number != jet::TooFewParameters) {
                    err = idxErr; // an index that names a dropped column goes with it
                    ok = false;
                    break;
                }
            }
        }
    }
    ++statementCount;
    // Turned off on both paths, before the savepoint is settled, so the connection does not keep
    // the legacy setting.
    sqlite3_exec(conn->db, "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr);
    // Undone, the rebuild's tables leave the schema cache too.
    const auto undo = [&] {
        Error ignored;
        // ROLLBACK TO undoes the changes but leaves the savepoint open, hence the RELEASE. Its own
        // error goes to ignored so that err keeps the failure that caused the undo.
        execRaw(conn, QStringLiteral("ROLLBACK TO vt_rebuild; RELEASE vt_rebuild"), ignored);
        schemaChanged(conn->fileKey);
        return false;
    };
    if (!ok || !run(QStringLiteral("RELEASE vt_rebuild")))
        return undo();
    conn->cache.clear(); // statements on the old table must be prepared again
    return true;
}

// The column that stands for the row's own number. SQLite makes it so when a one-column key is
// declared exactly INTEGER: INT does not qualify, nor does a key of two columns. Empty when there
// is none or the table could not be read.
QString rowidAliasColumn(const std::shared_ptr<Connection>& conn, const QString& table)
{
    Error err;
    Statement st = prepare(conn, QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(table)), err);
    if (!st)
        return {};
    QString pk;
    int count = 0;
    QString type;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        // In table_info column 5 is the position within the primary key, 0 outside it; column 1 is
        // the name and column 2 the declared type.
        if (columnValue(st.get(), 5).toLongLong() != 0) {
            ++count;
            pk = columnValue(st.get(), 1).toString();
            type = columnValue(st.get(), 2).toString();
        }
    }
    return count == 1 && type.compare(u"INTEGER", Qt::CaseInsensitive) == 0 ? pk : QString();
}

bool tableHasPrimaryKey(const std::shared_ptr<Connection>& conn, const QString& table)
{
    Error err;
    Statement st = prepare(conn, QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(table)), err);
    if (!st)
        return false;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        if (columnValue(st.get(), 5).toLongLong() != 0)
            return true;
    return false;
}

// Answers with the name as stored, empty when absent, so dropIndex can quote the result directly.
// It expects the full stored name with the table in front, not the Jet name.
QString indexExists(const std::shared_ptr<Connection>& conn, const QString& stored)
{
    Error err;
    Statement st = prepare(
        conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE"), err);
    if (!st)
        return {};
    bindValue(st.get(), 1, stored);
    return sqlite3_step(st.get()) == SQLITE_ROW ? columnValue(st.get(), 0).toString() : QString();
}

// ---- statements --------------------------------------------------------------------------------------

bool createTable(const std::shared_ptr<Connection>& conn, const QString& sql, const std::vector<Token>& toks,
                 Error& err)
{
    if (toks.size() < 4 || !isName(toks[2])) {
        setError(err, jet::InvalidSyntax, sql);
        return true;
    }
    const QString name = toks[2].text;
    // Views are searched too, since SQLite keeps tables and views under one set of names.
    if (!findTable(conn, name, true).isEmpty()) {
        setError(err, jet::TableExists, name);
        return true;
    }
    // The search for the body starts after the table's name, at the positions of the trimmed sql
    // that toks was made from.
    const QString body = tableBody(sql.mid(toks[2].pos + toks[2].len));
    if (body.trimmed().isEmpty()) {
        setError(err, jet::InvalidSyntax, sql);
        return true;
    }
    QStringList items;
    bool counterSeen = false;
    for (const QString& item : splitItems(body)) {
        if (isConstraintItem(item)) {
            items << item;
            continue;
        }
        ColumnDef def;
        if (!translateColumn(item, &def, err))
            return true;
        if (def.type == JetType::Counter) {
            if (counterSeen) // SQLite has one row key: a second counter is a plain number
                def.sql.replace(QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), QStringLiteral("INTEGER"));
            counterSeen = true;
        }
        items << def.sql;
    }
    // Runs once all the columns are translated, because a key may stand before or after the
    // counter it clashes with.
    items = settleKeys(items);
    execRaw(conn, translateBooleans(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(name), items.join(u", "))),
            err);
    return true;
}

// The stored name of the table a statement names; empty, with err, when it is absent or its schema
// could not be read: a file another program holds is told as held, not as a table missing.
QString namedTable(const std::shared_ptr<Connection>& conn, const QString& name, Error& err, bool includeViews = false,
                   bool* isView = nullptr)
{
    // Keeps "not found" apart from "could not look": an empty name with SQLITE_OK is a missing
    // table, and with any other code it is that failure.
    int failure = SQLITE_OK;
    const QString table = findTable(conn, name, includeViews, isView, &failure);
    if (table.isEmpty()) {
        if (failure != SQLITE_OK)
            setSqliteError(err, conn->db, failure);
        else
            setError(err, jet::TableNotFound, name);
    }
    return table;
}

bool createIndex(const std::shared_ptr<Connection>& conn, const QString& sql, const std::vector<Token>& toks,
                 Error& err)
{
    size_t i = 1;
    bool unique = false;
    if (i < toks.size() && is(toks[i], "UNIQUE")) {
        unique = true;
        ++i;
    }
    // Now i is at the index name: 2 in "CREATE INDEX ix ON t (a)" and 3 with UNIQUE. The next
    // check needs four tokens from there: name, ON, table and '('.
    ++i; // INDEX
    if (i + 3 >= toks.size() || !isName(toks[i]) || !is(toks[i + 1], "ON") || !isName(toks[i + 2])
        || !isSym(toks[i + 3], "(")) {
        setError(err, jet::InvalidSyntax, sql);
        return true;
    }
    const QString index = toks[i].text;
    const QString table = namedTable(conn, toks[i + 2].text, err);
    if (table.isEmpty())
        return true;
    const int open = int(i + 3);
    const int close = matching(toks, open);
    if (close < 0) {
        setError(err, jet::InvalidSyntax, sql);
        return true;
    }
    // The column list is copied as written, which keeps ASC, DESC and any quoting.
    const QString cols = sql.mid(toks[open].pos + 1, toks[close].pos - toks[open].pos - 1);
    for (size_t k = close + 1; k < toks.size(); ++k)
        if (is(toks[k], "PRIMARY"))
            unique = true; // WITH PRIMARY: the key's uniqueness is what SQLite can give
    // Jet lets two tables have an index of the same name, but in SQLite index names are shared by
    // the whole database, so the table's name goes in front.
    const QString stored = storedIndexName(table, index);
    if (!indexExists(conn, stored).isEmpty()) {
        setError(err, jet::IndexExists, index);
        return true;
    }
    execRaw(conn,
            QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteName(stored), quoteName(table), cols),
            err);
    return true;
}

bool dropIndex(const std::shared_ptr<Connection>& conn, const QString& sql, const std::vector<Token>& toks, Error& err)
{
    if (toks.size() < 3 || !isName(toks[2])) {
        setError(err, jet::InvalidSyntax, sql);
        return true;
    }
    const QString index = toks[2].text;
    QString stored;
    if (toks.size() >= 5 && is(toks[3], "ON") && isName(toks[4])) {
        const QString table = namedTable(conn, toks[4].text, err);
        if (table.isEmpty())
            return true;
        stored = indexExists(conn, storedIndexName(table, index));
    } else {
        // Without ON the table is unknown. The name is first tried as a full stored name, then as
        // the part after the dot of any table's index.
        stored = indexExists(conn, index);
        if (stored.isEmpty()) {
            Statement st = prepare(conn,
                                   QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                  "AND name LIKE ?1 ESCAPE '\\'"),
                                   err);
            if (!st)
                return true;
            QString pattern = index;
            // The backslash is escaped first, or the ones added for the other characters would be
            // doubled. "ix_1" becomes "ix\_1"; unescaped, its underscore would also match "ixA1".
            pattern.replace(u'\\', QStringLiteral("\\\\"))
                .replace(u'%', QStringLiteral("\\%"))
                .replace(u'_', QStringLiteral("\\_"));
            pattern.replace(u'*', QStringLiteral("\\*"))
                .replace(u'?', QStringLiteral("\\?"))
                .replace(u'#', QStringLiteral("\\#"))
                .replace(u'[', QStringLiteral("\\["));
            bindValue(st.get(), 1, QStringLiteral("%.") + pattern);
            if (sqlite3_step(st.get()) == SQLITE_ROW)
                stored = columnValue(st.get(), 0).toString();
        }
    }
    if (stored.isEmpty()) {
        setError(err, jet::ItemNotFound, index);
        return true;
    }
    execRaw(conn, QStringLiteral("DROP INDEX %1").arg(quoteName(stored)), err);
    return true;
}

bool alterTable(const std::shared_ptr<Connection>& conn, const QString& sql, const std::vector<Token>& toks, Error& err)
{
    if (toks.size() < 5 || !isName(toks[2])) {
        setError(err, jet::InvalidSyntax, sql);
        return true;
    }
    const QString table = namedTable(conn, toks[2].text, err);
    if (table.isEmpty())
        return true;
    size_t i = 3;
    const bool add = is(toks[i], "ADD");
    const bool drop = is(toks[i], "DROP");
    const bool alter = is(toks[i], "ALTER");
    if (!add && !drop && !alter) {
        setError(err, jet::InvalidSyntax, sql);
        return true;
    }
    ++i;
    // Read before COLUMN is skipped, so after ADD COLUMN a first word such as UNIQUE is a column's
    // name and not a constraint.
    const bool constraint =
        i < toks.size()
        && (is(toks[i], "CONSTRAINT") || is(toks[i], "PRIMARY") || is(toks[i], "UNIQUE") || is(toks[i], "FOREIGN"));
    if (i < toks.size() && is(toks[i], "COLUMN"))
        ++i;
    if (i >= toks.size()) {
        setError(err, jet::InvalidSyntax, sql);
        return true;
    }
    // From the column or constraint to the end of the statement; the branches below parse this
    // text afresh, so its token positions are not those of toks.
    const QString rest = sql.mid(toks[i].pos).trimmed();
    const QStringList cols = columnNames(conn, table);

    if (add && constraint) {
        // ADD CONSTRAINT name PRIMARY KEY (cols) / UNIQUE (cols): a unique index under that name.
        const QString name = constraintName(rest);
        const QStringList keyCols = constraintColumns(rest);
        if (keyCols.isEmpty()) {
            setError(err, jet::InvalidSyntax, sql);
            return true;
        }
        // Checked here so that the error is ItemNotFound with the column's name.
        for (const QString& c : keyCols)
            if (findColumn(cols, c).isEmpty()) {
                setError(err, jet::ItemNotFound, c);
                return true;
            }
        if (is(toks[i], "FOREIGN") || rest.contains(u"REFERENCES", Qt::CaseInsensitive)) {
            setError(err, jet::Reserved, QStringLiteral("relaciones no admitidas"));
            return true;
        }
        const QString alias = rowidAliasColumn(conn, table);
        if (itemIsPrimaryKey(rest) && keyCols.size() == 1 && keyCols[0].compare(alias, Qt::CaseInsensitive) == 0)
            return true; // the counter is the key already
        QStringList quoted;
        for (const QString& c : keyCols)
            quoted << quoteName(c);
        // A key without a name is stored as PrimaryKey, so on table T the index is "T.PrimaryKey"
        // and DROP CONSTRAINT PrimaryKey finds it again.
        const QString stored = storedIndexName(table, name.isEmpty() ? QStringLiteral("PrimaryKey") : name);
        if (!indexExists(conn, stored).isEmpty()) {
            setError(err, jet::IndexExists, name);
            return true;
        }
        execRaw(conn,
                QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                    .arg(quoteName(stored), quoteName(table), quoted.join(u", ")),
                err);
        return true;
    }

    if (drop && constraint) {
        const std::vector<Token> r = tokenize(rest);
        if (r.size() < 2) {
            setError(err, jet::InvalidSyntax, sql);
            return true;
        }
        const QString name = r[1].text;
        // A constraint added by ALTER TABLE is an index under its name, so that is tried first. A
        // key written in CREATE TABLE has no such index; it is taken to be the one meant, whatever
        // name was given.
        const QString stored = indexExists(conn, storedIndexName(table, name));
        if (!stored.isEmpty()) {
            execRaw(conn, QStringLiteral("DROP INDEX %1").arg(quoteName(stored)), err);
            return true;
        }
        if (!tableHasPrimaryKey(conn, table)) {
            setError(err, jet::ItemNotFound, name);
            return true;
        }
        if (!rowidAliasColumn(conn, table).isEmpty())
            return true; // a counter stays the row key; dropping its column later rebuilds the table
        QStringList items;
        for (const QString& item : splitItems(tableBody(tableSql(conn, table)))) {
            if (isConstraintItem(item) && itemIsPrimaryKey(item))
                continue;
            // The key may also be written on a column, where just the PRIMARY KEY part is cut out
            // and the column stays.
            items << (isConstraintItem(item) ? item : rewritePrimaryKey(item, false));
        }
        rebuildTable(conn, table, items, err);
        return true;
    }

    if (add) {
        ColumnDef def;
        if (!translateColumn(rest, &def, err))
            return true;
        if (!findColumn(cols, def.name).isEmpty()) {
            setError(err, jet::FieldExists, def.name);
            return true;
        }
        // SQLite's ADD COLUMN accepts neither PRIMARY KEY nor UNIQUE, so these columns take the
        // rebuild.
        if (def.type == JetType::Counter || def.hasPrimaryKey || rest.contains(u"UNIQUE", Qt::CaseInsensitive)) {
            QStringList items = splitItems(tableBody(tableSql(conn, table)));
            if (def.type == JetType::Counter) {
                // The new counter becomes the row key; an old key becomes a unique constraint.
                QStringList settled;
                // An old counter must lose its key before settleKeys looks for AUTOINCREMENT, or
                // the table would have two: "id INTEGER PRIMARY KEY AUTOINCREMENT" becomes "id
                // INTEGER UNIQUE". Keys written as table constraints are left for settleKeys.
                for (const QString& item : items)
                    settled << (isConstraintItem(item) ? item : rewritePrimaryKey(item, true));
                items = settled;
            }
            // The new column goes after the last column, because SQLite wants table constraints at
            // the end. For a, b, UNIQUE (a) the count is 2 and the column lands before UNIQUE.
            items.insert(
                int(std::count_if(items.begin(), items.end(), [](const QString& it) { return !isConstraintItem(it); })),
                def.sql);
            rebuildTable(conn, table, settleKeys(items), err);
            return true;
        }
        execRaw(conn, translateBooleans(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteName(table), def.sql)),
                err);
        return true;
    }

    if (drop) {
        const std::vector<Token> r = tokenize(rest);
        const QString column = findColumn(cols, r.empty() ? QString() : r[0].text);
        if (column.isEmpty()) {
            setError(err, jet::ItemNotFound, r.empty() ? rest : r[0].text);
            return true;
        }
        // The first attempt has its own Error, so that err stays clean when the rebuild succeeds
        // after a refusal.
        Error nativeErr;
        if (execRaw(conn, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteName(table), quoteName(column)),
                    nativeErr))
            return true;
        const QString msg = nativeErr.text;
        // SQLite says "cannot drop PRIMARY KEY column" or "cannot drop UNIQUE column", and the
        // text of the error carries that message. Other refusals, such as an index that still
        // names the column, are passed on to the caller.
        if (!(msg.contains(u"PRIMARY KEY", Qt::CaseInsensitive) || msg.contains(u"UNIQUE", Qt::CaseInsensitive))) {
            err = nativeErr;
            return true;
        }
        // The key column (a counter): rebuild without it.
        QStringList items;
        for (const QString& item : splitItems(tableBody(tableSql(conn, table)))) {
            if (!isConstraintItem(item) && itemColumn(item).compare(column, Qt::CaseInsensitive) == 0)
                continue;
            if (isConstraintItem(item)) {
                // A constraint that names the column goes with it, even if it names others:
                // dropping a also removes UNIQUE (a, b). Left in, it would make CREATE TABLE fail.
                bool names = false;
                for (const QString& c : constraintColumns(item))
                    if (c.compare(column, Qt::CaseInsensitive) == 0)
                        names = true;
                if (names)
                    continue;
            }
            items << item;
        }
        // A table needs at least one column, so its last one cannot be dropped.
        if (items.isEmpty()) {
            setError(err, jet::FieldInIndex, column);
            return true;
        }
        rebuildTable(conn, table, items, err);
        return true;
    }

    // ALTER COLUMN c TYPE: rebuild with the new definition in place of the old one.
    ColumnDef def;
    if (!translateColumn(rest, &def, err))
        return true;
    const QString column = findColumn(cols, def.name);
    if (column.isEmpty()) {
        setError(err, jet::ItemNotFound, def.name);
        return true;
    }
    // Looked up before the rebuild, while the table still has its old key.
    const QString alias = rowidAliasColumn(conn, table);
    QStringList items;
    for (const QString& item : splitItems(tableBody(tableSql(conn, table)))) {
        if (!isConstraintItem(item) && itemColumn(item).compare(column, Qt::CaseInsensitive) == 0) {
            // The old item is replaced whole: a NOT NULL or DEFAULT it had survives only if the
            // statement repeats it.
            QString replaced = def.sql;
            // Changing the counter's column keeps it the key.
            if (!alias.isEmpty() && alias.compare(column, Qt::CaseInsensitive) == 0 && def.type != JetType::Counter)
                replaced = quoteName(def.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
            items << replaced;
        } else {
            items << item;
        }
    }
    // If the new type is a counter, settleKeys turns a key on other columns into UNIQUE. The rows
    // are copied by name, so the values reach the column under its new type.
    rebuildTable(conn, table, settleKeys(items), err);
    return true;
}

} // namespace

// Table T and index ix give "T.ix". dropIndex relies on the dot when it searches with "%." in
// front of the name.
QString storedIndexName(const QString& table, const QString& index) { return table + u'.' + index; }

QString tableSql(const std::shared_ptr<Connection>& conn, const QString& table) { return cachedTableSql(conn, table); }

// Reads back what declaredFor wrote: "TEXT(9)" is Text with size 9, "VARCHAR" is Text with 255,
// and "INTEGER" is Long with size 0. An empty declaration or an unknown first word is Other.
JetType parseJetType(const QString& declared, int* size)
{
    *size = 0;
    const std::vector<Token> toks = tokenize(declared);
    if (toks.empty() || toks[0].kind != Token::Word)
        return JetType::Other;
    bool known = false;
    const JetType t = typeOfWord(toks[0].text, &known);
    if (!known)
        return JetType::Other;
    if (t == JetType::Text) {
        *size = 255;
        // Looks for the first '(' followed by a number instead of expecting it right after the
        // type, so "CHARACTER VARYING(20)" gives 20.
        for (size_t i = 1; i + 1 < toks.size(); ++i)
            if (isSym(toks[i], "(") && toks[i + 1].kind == Token::Number) {
                *size = toks[i + 1].text.toInt();
                break;
            }
    }
    // A counter and a Long are both declared INTEGER; the rest of the declaration is what tells
    // them apart.
    if (t == JetType::Long && toks.size() > 1 && declared.contains(u"AUTOINCREMENT", Qt::CaseInsensitive))
        return JetType::Counter;
    return t;
}

// False means the statement is not one of those handled here, and err is then untouched. True
// means it was dealt with, well or badly, so the caller must look at err.
bool executeDdl(const std::shared_ptr<Connection>& conn, const QString& statement, Error& err)
{
    // Jet accepts a closing semicolon ("... ADD COLUMN nlNumDocTxt CHAR(20);").
    QString sql = statement.trimmed();
    // Takes off several semicolons with blanks between them as well. One left over would end up
    // inside the rest of a column definition and so in the middle of the SQL built from it.
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    const std::vector<Token> toks = tokenize(sql);
    if (toks.size() < 2 || toks[0].kind != Token::Word)
        return false;
    if (is(toks[0], "CREATE")) {
        if (is(toks[1], "TABLE"))
            return createTable(conn, sql, toks, err);
        if (is(toks[1], "INDEX") || (is(toks[1], "UNIQUE") && toks.size() > 2 && is(toks[2], "INDEX")))
            return createIndex(conn, sql, toks, err);
        return false;
    }
    if (is(toks[0], "ALTER") && is(toks[1], "TABLE"))
        return alterTable(conn, sql, toks, err);
    if (is(toks[0], "DROP") && is(toks[1], "INDEX"))
        return dropIndex(conn, sql, toks, err);
    if (is(toks[0], "DROP") && is(toks[1], "TABLE")) {
        if (toks.size() < 3 || !isName(toks[2]))
            return false;
        bool view = false;
        // Views are included in the search so that DROP TABLE on one is recognised and answered
        // with TableNotFound here, without reaching SQLite.
        const QString table = namedTable(conn, toks[2].text, err, true, &view);
        if (table.isEmpty())
            return true;
        if (view) {
            setError(err, jet::TableNotFound, toks[2].text);
            return true;
        }
        // As after a rebuild, prepared statements on the dropped table are discarded; a failed
        // drop keeps them.
        if (execRaw(conn, QStringLiteral("DROP TABLE %1").arg(quoteName(table)), err))
            conn->cache.clear();
        return true;
    }
    return false;
}

} // namespace vt::db::detail
