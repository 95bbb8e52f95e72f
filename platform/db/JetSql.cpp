// A small lexer for statements: enough to find keywords, names and literals without being fooled
// by quotes.

#include "platform/db/internal/DbInternal.h"

namespace vt::db::detail {

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int start = i;
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') { // comment to end of line
            while (i < n && sql.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const int e = int(sql.indexOf(u"*/", i + 2));
            i = e < 0 ? n : e + 2;
            continue;
        }
        if (c == u'\'') {
            ++i;
            while (i < n) {
                if (sql.at(i) == u'\'') {
                    if (i + 1 < n && sql.at(i + 1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            i = qMin(i + 1, n);
            out.push_back({Token::String, sql.mid(start, i - start), start, i - start});
            continue;
        }
        if (c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            ++i;
            QString name;
            while (i < n) {
                if (sql.at(i) == close) {
                    if (close != u']' && i + 1 < n && sql.at(i + 1) == close) {
                        name.append(close);
                        i += 2;
                        continue;
                    }
                    break;
                }
                name.append(sql.at(i++));
            }
            i = qMin(i + 1, n);
            out.push_back({Token::Quoted, name, start, i - start});
            continue;
        }
        if (c.isLetter() || c == u'_') {
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_' || sql.at(i) == u'$'))
                ++i;
            out.push_back({Token::Word, sql.mid(start, i - start), start, i - start});
            continue;
        }
        if (c.isDigit() || (c == u'.' && i + 1 < n && sql.at(i + 1).isDigit())) {
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'.'))
                ++i;
            out.push_back({Token::Number, sql.mid(start, i - start), start, i - start});
            continue;
        }
        if (c == u'?' || c == u':' || c == u'@' || c == u'$') {
            ++i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_'))
                ++i;
            out.push_back({Token::Param, sql.mid(start, i - start), start, i - start});
            continue;
        }
        // Two-character operators are not needed by anyone here; one symbol at a time.
        ++i;
        out.push_back({Token::Symbol, sql.mid(start, 1), start, 1});
    }
    return out;
}

QString translateBooleans(const QString& sql)
{
    if (!sql.contains(u"true", Qt::CaseInsensitive) && !sql.contains(u"false", Qt::CaseInsensitive)
        && !sql.contains(u"left", Qt::CaseInsensitive) && !sql.contains(u"right", Qt::CaseInsensitive)
        && !sql.contains(u'*'))
        return sql;
    const std::vector<Token> toks = tokenize(sql);
    QString out = sql;
    // Jet's "DELETE * FROM t" and "DELETE t.* FROM t": the part between DELETE and FROM goes.
    int deleteCut = 0, deleteLen = 0;
    if (toks.size() > 2 && toks[0].kind == Token::Word && toks[0].text.compare(u"delete", Qt::CaseInsensitive) == 0) {
        size_t from = 1;
        while (from < toks.size()
               && !(toks[from].kind == Token::Word && toks[from].text.compare(u"from", Qt::CaseInsensitive) == 0))
            ++from;
        if (from < toks.size() && from > 1) {
            deleteCut = toks[1].pos;
            deleteLen = toks[from].pos - deleteCut;
        }
    }
    // Replace from the end so earlier offsets stay valid.
    for (auto it = toks.rbegin(); it != toks.rend(); ++it) {
        if (it->kind != Token::Word)
            continue;
        // A name after '.' is a column (t.True would be odd but is not ours to change).
        const bool qualified = it + 1 != toks.rend() && (it + 1)->kind == Token::Symbol && (it + 1)->text == u".";
        if (qualified)
            continue;
        // LEFT and RIGHT are join words to SQLite; as Jet functions they are called by a quoted name.
        const bool call = it != toks.rbegin() && (it - 1)->kind == Token::Symbol && (it - 1)->text == u"(";
        if (call
            && (it->text.compare(u"left", Qt::CaseInsensitive) == 0
                || it->text.compare(u"right", Qt::CaseInsensitive) == 0))
            out.replace(it->pos, it->len, u'"' + it->text + u'"');
        else if (it->text.compare(u"true", Qt::CaseInsensitive) == 0)
            out.replace(it->pos, it->len, QStringLiteral("(-1)"));
        else if (it->text.compare(u"false", Qt::CaseInsensitive) == 0)
            out.replace(it->pos, it->len, QStringLiteral("0"));
    }
    if (deleteLen > 0)
        out.remove(deleteCut, deleteLen); // nothing before FROM was replaced above
    return out;
}

QString quoteName(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace vt::db::detail
