// The line-and-code table of the Form 29 database (F29_Linea_Codigo): the line of every Form 29 code in the
// layout of the working period, reloaded at each period opening.

#include "form29/LineCode.h"

#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/Form29Steps.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "session/Period.h"

#include <QHash>

namespace {

// The layout from 202001 on, one line after another.
const char* const kDiseno2020 =
    "585,20 | 586,142 | 731,732 | 714,715 | 515,587 | 720 | 503,502 | 763,764 | 716,717 | 110,111 | 758,759 | "
    "512,513 | 509,510 | 708,709 | 733,734 | 516,517 | 500,501 | 154 | 518 | 713 | 738,739,740,741 | 538 | 511,514 "
    "| 564,521 | 566,560 | 584,562 | 519,520 | 761,762 | 765,766 | 524,525 | 527,528 | 531,532 | 534,535 | 536,553 "
    "| 504 | 593 | 594 | 592 | 539 | 718 | 164 | 730,742,127,743 | 729,744,544,745 | 523 | 712 | 757 | 537 | "
    "77,756,755,89 | 772,773,774,775 | 760 | 767 | 50 | 751,735,48 | 151 | 153 | 54 | 56 | 588 | 589 | "
    "750,30,563,115,68,62 | 565,120,542,122,123 | 700,701,702,711,703 | 66 | 721,722,724,723 | 152 | 70 | 595 | 529 "
    "| 530 | 409 | 522 | 526 | 113 | 28 | 548 | 540 | 541 | 549,550 | 577 | 32 | 150 | 146 | 752 | 545 | 546 | 710 "
    "| 602 | 575,576 | 574,33 | 580,149 | 582,85 | 753,754 | 551 | 559 | 508 | 533 | 552 | 603 | 507 | 556 | 557 | "
    "558 | 543 | 573,598 | 39 | 554 | 736 | 597 | 555,596 | 725,737,727 | 704,705,706 | 160,161,570 | 126,128,571 | "
    "572,568,590 | 768,769,770 | 547 | 728 | 707 | 73 | 130 | 591 | 771 | 91 | 92 | 93 | 94";

using Diseno = std::vector<QStringList>;

// Splits the layout text into one list of codes per form line. The position in the result is the
// line number less one, so the order of the text is itself data: inserting or removing an entry
// renumbers what follows.
Diseno diseno2020()
{
    Diseno d;
    for (const QString& linea : QString::fromLatin1(kDiseno2020).split(QLatin1Char('|'))) {
        QStringList codigos;
        // The text has blanks around its separators. Left in, they would keep quita and cambia
        // from matching, since both compare codes exactly.
        for (const QString& c : linea.split(QLatin1Char(',')))
            codigos << c.trimmed();
        d.push_back(codigos);
    }
    return d;
}

// Builds a line in the same form as diseno2020, so that the two can be compared as whole lists.
QStringList lista(std::initializer_list<const char*> codigos)
{
    QStringList l;
    for (const char* c : codigos)
        l << QString::fromLatin1(c);
    return l;
}

// Removes the lines whose codes equal a given list in full and in the same order, and the lines
// below move up. A list that matches nothing is passed over without a sign, so an edit to the
// layout text must be repeated in the lists given here.
void quita(Diseno& d, std::initializer_list<QStringList> lineas)
{
    for (const QStringList& l : lineas)
        std::erase(d, l);
}

// Swaps the codes of a line in place, so no line number changes. As in quita, a list that matches
// nothing has no effect.
void cambia(Diseno& d, const QStringList& antes, const QStringList& despues)
{
    for (QStringList& l : d)
        if (l == antes)
            l = despues;
}

} // namespace

namespace vt::f29 {

std::vector<std::pair<int16_t, QString>> lineCodeLayout(const QString& periodo)
{
    Diseno d = diseno2020();
    if (periodo < QLatin1String("202001"))
        quita(d, {lista({"772", "773", "774", "775"}), lista({"767"}), lista({"768", "769", "770"}), lista({"771"})});
    if (periodo < QLatin1String("201601")) {
        quita(d, {lista({"763", "764"}), lista({"765", "766"})});
        cambia(d, lista({"507"}), lista({"507", "506"}));
    }
    if (periodo < QLatin1String("201507")) {
        quita(d, {lista({"761", "762"})});
        // Code 598 leaves here and returns in the 201412 step below, which looks for a line
        // holding 573 alone. That step therefore has to run after this one: "201411" goes from
        // 573,598 to 573 and back to 573,598, while "201503" stays at 573.
        cambia(d, lista({"573", "598"}), lista({"573"}));
        cambia(d, lista({"555", "596"}), lista({"555"}));
    }
    if (periodo < QLatin1String("201503"))
        quita(d, {lista({"758", "759"}), lista({"757"}), lista({"760"})});
    if (periodo < QLatin1String("201412")) {
        cambia(d, lista({"77", "756", "755", "89"}), lista({"89"}));
        cambia(d, lista({"573"}), lista({"573", "598"}));
    }
    std::vector<std::pair<int16_t, QString>> pares;
    // Lines count from 1, and the codes of one line share its number.
    for (size_t i = 0; i < d.size(); ++i)
        for (const QString& c : d[i])
            pares.emplace_back(static_cast<int16_t>(i + 1), c);
    return pares;
}

} // namespace vt::f29

namespace {

// The rows the layout leaves in the table: one per code, at the last line that names it.
std::vector<std::pair<int16_t, QString>> lineCodeRows(const QString& periodo)
{
    std::vector<std::pair<int16_t, QString>> filas;
    // Holds indexes into `filas` rather than pointers, because the vector may move its rows as it
    // grows.
    QHash<QString, size_t> posicion;
    for (const auto& [linea, codigo] : vt::f29::lineCodeLayout(periodo)) {
        const auto it = posicion.constFind(codigo);
        if (it != posicion.cend()) {
            filas[*it].first = linea;
            continue;
        }
        posicion.insert(codigo, filas.size());
        filas.emplace_back(linea, codigo.trimmed());
    }
    return filas;
}

// Compares row by row in rowid order, which relies on the table having been filled in the order of
// `filas`. A failed read counts as different, so the caller goes on to reload.
bool sameRows(vt::db::Database& db, const std::vector<std::pair<int16_t, QString>>& filas)
{
    vt::db::Error err;
    auto rs =
        db.openRecordset(QStringLiteral("SELECT f29LcLinea, f29LcCodigo FROM F29_Linea_Codigo ORDER BY rowid"), err);
    // Equal counts also keep the index in the loop below within `filas`.
    if (!err.ok() || rs.recordCount() != static_cast<int>(filas.size()))
        return false;
    for (size_t i = 0; !rs.eof(); rs.moveNext(), ++i)
        if (rs.value(0).isNull() || rs.value(0).toInt() != filas[i].first || rs.value(1).toString() != filas[i].second)
            return false;
    return true;
}

} // namespace

// Returns 3 when the table was created and loaded, 0 when it already existed, -1 when the rollback
// or the commit failed, and otherwise the result of the failed creation. Since 0 can also follow a
// refused delete, callers have to read numErr as well.
int16_t CargaLineasCodigosF29(double& numErr)
{
    auto& gestor = vt::f29::f29AliasManager();
    auto& db = vt::f29::f29Database();
    vt::db::Error err;
    int16_t resultado = 0;
    // The rows follow the working period, which must already be set when this is called.
    const auto filas = lineCodeRows(PeriodoActual());
    if (ExisteTablaF29(QStringLiteral("F29_Linea_Codigo"))) {
        // Reopening a period of the same layout: the table already holds it.
        if (sameRows(db, filas)) {
            numErr = 0;
            return 0;
        }
    } else {
        // The table is created before the load's transaction begins, so rolling back the load is
        // not what would remove it.
        const int16_t r = vt::f29::createTableInTransaction(
            QStringLiteral("Create Table F29_Linea_Codigo (f29LcLinea integer,  f29LcCodigo varchar(10))"), numErr);
        if (r != 3)
            return r;
        resultado = 3;
    }
    // The table emptied and loaded in one transaction, its rows in one statement.
    vt::db::Transaction tx(gestor, err);
    // If the transaction could not begin, the load still runs, and the commit and rollback are
    // skipped.
    const bool enTransaccion = err.ok();
    if (!db.execute(QStringLiteral("delete from F29_Linea_Codigo"), err)) {
        // The table keeps the lines it had: the opening is refused, and the next one loads them.
        vt::f29::noteLayoutFailure(err);
        numErr = err.number;
        // A separate error object, so the outcome of the rollback is not mixed with the failure of
        // the delete already stored in numErr.
        vt::db::Error rb;
        if (enTransaccion)
            tx.rollback(rb);
        return rb.number != 0 ? -1 : 0;
    }
    numErr = 0;
    QString sql = QStringLiteral("INSERT INTO F29_Linea_Codigo (f29LcLinea, f29LcCodigo) VALUES ");
    QVariantList params;
    for (size_t i = 0; i < filas.size(); ++i) {
        sql += i == 0 ? QStringLiteral("(?, ?)") : QStringLiteral(", (?, ?)");
        // Two values per row, line then code, in the same order as the placeholders.
        params << static_cast<int>(filas[i].first) << filas[i].second;
    }
    // With no rows the statement would end at VALUES and be invalid, so it is not run.
    if (!filas.empty() && !db.execute(sql, params, err)) {
        // Row by row, so the notice names the combination that cannot be written.
        for (const auto& [linea, codigo] : filas)
            GrabarLineaCodigoF29(linea, codigo, numErr);
        // Each call in the loop overwrites numErr, leaving the result of the last row. When that
        // is 0, the error of the joint statement is put back, so the caller still learns of it.
        if (numErr == 0)
            numErr = err.number;
    }
    if (enTransaccion && !tx.commit(err)) {
        vt::f29::noteLayoutFailure(err);
        numErr = err.number;
        return -1;
    }
    return resultado;
}

// Updates the line of a code already in the table, or inserts the pair when the code is absent.
// numErr ends at 0 on success; failures are reported here, and nothing is returned.
void GrabarLineaCodigoF29(int16_t linea, const QString& codigo, double& numErr)
{
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openEditable(QStringLiteral("SELECT * FROM F29_Linea_Codigo WHERE f29LcCodigo= ?"),
                                                  {codigo}, err);
    numErr = err.number;
    if (!err.ok()) {
        vt::f29::noteLayoutFailure(err);
        return;
    }
    if (rs.eof()) {
        vt::f29::f29Database().execute(
            QStringLiteral("INSERT INTO F29_Linea_Codigo (f29LcLinea, f29LcCodigo) VALUES (?, ?)"),
            {static_cast<int>(linea), codigo.trimmed()}, err);
        numErr = err.number;
        // Another program's hold names the file, once; any other failure names the line and code.
        if (!err.ok())
            vt::f29::showLayoutFailure(QStringLiteral("No se puede grabar la combinación  Linea: ")
                                           + QString::number(linea) + QStringLiteral(" Codigo: ") + codigo,
                                       err);
        return;
    }
    rs.edit();
    rs.setValue(QStringLiteral("f29LcLinea"), static_cast<int>(linea));
    if (!rs.update()) {
        // A failed update is recorded in the recordset itself; `err` still holds the result of
        // opening it.
        numErr = rs.lastError().number;
        vt::f29::noteLayoutFailure(rs.lastError());
    }
    rs.close();
}

// Gives the line of a code from the table, or 0 when the code is absent or its line is null.
// Callers must treat 0 as no line, since real lines start at 1.
int16_t TraerLineaCodigoF29(const QString& codigo)
{
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openRecordset(
        QStringLiteral("SELECT f29LcLinea FROM F29_Linea_Codigo WHERE f29LcCodigo= ?"), {codigo}, err);
    if (!err.ok()) {
        // The table holds the period's layout: its line stands in for the one that could not be read.
        int16_t linea = 0;
        // Rebuilds the layout in memory for this one lookup. lineCodeRows gives one row per code,
        // so at most one matches, and an unknown code leaves 0.
        for (const auto& [l, c] : lineCodeRows(PeriodoActual()))
            if (c == codigo.trimmed())
                linea = l;
        // A file another program holds is told by the work that met it, once.
        if (!vt::db::heldByAnotherProgram(err))
            vt::f29::showF29Notice(vt::db::readFailureText(vt::f29::f29Database().path(), err));
        return linea;
    }
    if (rs.eof())
        return 0;
    const QVariant v = rs.value(0);
    return v.isNull() ? 0 : static_cast<int16_t>(v.toInt());
}
