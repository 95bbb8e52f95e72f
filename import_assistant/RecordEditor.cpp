// The record editor's rules apart from its window: a record of the process loaded into rows (caption, value
// text, error mark) with the period rules and the import's error rows, the check of one typed value, the
// record check before saving, the month-and-year check, the change test and the save.

#include "import_assistant/RecordEditor.h"

#include "import_assistant/ImportRun.h"
#include "import_assistant/SourceText.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>

namespace vt::ia {

namespace {

// A record travels from the table into an Edicion and back. cargaEdicion fills it, revisaCampo
// rechecks one row as it is edited, ValidaDatos and ValidaPeriodo judge the whole, and
// ReemplazaCampos writes it. Position ties the parts together: index i of filas, almacenados and
// originales is column i + 3 of the record table. Row texts are what the user sees, but the save
// takes the engine field's converted value wherever the engine has the column, so a check has to
// pass the current text through the engine before ReemplazaCampos runs.
const QString kPeriodo = QStringLiteral("[18169] Incorrecto del proceso a realizar[");
// The bracketed texts end with an open bracket: the code that uses them appends the refused value
// and the closing one.
const QString kFecha = QStringLiteral("[18230] Fecha Documento excede periodo a importar[");
const QString kTipo = QStringLiteral("[18149] Docs. aceptados en importaciones, deben ser de Tipo FA u OT[");
const QString kSinErrores = QStringLiteral("Estado del Registro: Sin Errores");

// Blank or non-numeric text answers false. Callers then skip the period rule instead of judging a
// zero.
bool entero(const QString& t, int& n)
{
    bool ok = false;
    n = t.trimmed().toInt(&ok);
    return ok;
}

// The value text of a stored value: dates as dd-mm-yyyy, Null as nothing.
QString textoDe(const QVariant& v, bool fecha)
{
    // Null becomes empty text here, so on screen it looks the same as a stored empty string.
    // almacenados keeps the difference for the save.
    if (v.isNull())
        return QString();
    // Only the first ten characters are parsed, which drops a time part: "2024-03-05 00:00:00"
    // gives "05-03-2024". Text that is no such date falls through and is shown as stored.
    if (fecha) {
        const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return d.toString(QStringLiteral("dd-MM-yyyy"));
    }
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

// The row of the purchase's origin mark: its column where the record has it (the record table
// keeps the book's order, in which the name stands between them), else the row before the type.
int filaOrigen(const Edicion& e, int filaTipo)
{
    // While a record is loading, e.filas holds just the rows before the type row, so the search
    // covers those alone. The fallback needs filaTipo above 0, which both callers check first.
    for (size_t i = 0; i < e.filas.size(); ++i)
        if (e.filas[i].columna.compare(QLatin1String("bOrigenNacional"), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return filaTipo - 1;
}

// Replaces whatever error text the row had, so the last rule to mark a row is the one shown. The
// status line is left to the caller.
void marca(FilaEdicion& f, const QString& texto)
{
    f.error = texto;
    f.marca = true;
}

} // namespace

namespace {

// A refused field's line: the error's text, the value refused, and which character where the
// value holds one the stored data cannot.
QString textoRechazo(vt::db::Database& iplp, int codigo, const QString& dato)
{
    // A byte of the file that is no UTF-8 is shown as the replacement mark; the detail names it.
    return QStringLiteral("    ") + TraDescError(iplp, codigo) + QStringLiteral(" [") + vt::ia::textoVisible(dato)
           + QLatin1Char(']') + vt::ia::detalleRechazo(codigo, dato);
}

} // namespace

// The lookup's own database error stays in the local err: a failed query and a missing row both
// give the fallback text, and callers always have something to show.
QString TraDescError(vt::db::Database& iplp, int codigo)
{
    vt::db::Error err;
    const QVariant d = iplp.scalar(QStringLiteral("SELECT cDesc FROM TBLERROR WHERE NCODERROR = ?"), {codigo}, err);
    if (!err.ok() || d.isNull())
        return QStringLiteral("[%1] Error sin descripción. ").arg(codigo);
    return QStringLiteral("[%1]").arg(codigo) + d.toString();
}

// Starts by emptying e, so after a false return e holds no earlier record. A missing lRegNum is
// reported as NoCurrentRecord, not as an empty edition.
bool cargaEdicion(vt::db::Database& icn, vt::db::Database& iplp, const QString& tabla, const QString& canonico,
                  qlonglong lRegNum, const QStringList& captions, const QString& libro, int mes, int ano, Edicion& e,
                  vt::db::Error& err)
{
    e = Edicion{};
    e.lRegNum = lRegNum;
    e.compras = libro.trimmed() == QLatin1String("Libro de Compras");
    e.mesProceso = mes;
    e.anoProceso = ano;
    std::vector<bool> fechas;
    // Date columns are flagged by ordinal, to be matched with the ordinals of the SELECT * below.
    for (const vt::db::ColumnInfo& c : icn.columns(tabla, err))
        fechas.push_back(c.type == vt::db::JetType::DateTime);
    if (!err.ok())
        return false;
    vt::db::Recordset rs =
        icn.openRecordset(QStringLiteral("SELECT * FROM [%1] WHERE lRegNum = ?").arg(tabla), {lRegNum}, err);
    if (!err.ok())
        return false;
    if (rs.eof()) {
        err.set(vt::db::jet::NoCurrentRecord, QStringLiteral("No existe el registro ") + QString::number(lRegNum));
        return false;
    }
    // Columns 0 to 2 get no row; 1 and 2 are read after the loop for the status line. Column 3
    // becomes row 0. A column without a caption gets an empty one, so no period rule applies to
    // it.
    for (int i = 3; i < rs.fieldCount(); ++i) {
        FilaEdicion f;
        f.caption = captions.value(i);
        f.columna = rs.fieldName(i);
        const QVariant v = rs.value(i);
        e.almacenados << v;
        f.valor = textoDe(v, i < static_cast<int>(fechas.size()) && fechas[static_cast<size_t>(i)]);
        const int fila = i - 3;
        int n = 0;
        bool malo = false;
        // The conditional picks which member receives the row number. ValidaPeriodo later finds
        // month and year through these two, and -1 means the record has no such row.
        if (f.caption == QLatin1String("Mes") || f.caption == QString::fromUtf8("Año")) {
            (f.caption == QLatin1String("Mes") ? e.filaMes : e.filaAno) = fila;
            if (entero(f.valor, n))
                ValidaMesAno(1, f.caption, n, malo, QString(), QString(), mes, ano);
            if (malo)
                marca(f, QStringLiteral("       ") + kPeriodo + f.valor + QLatin1Char(']'));
        } else if (e.compras && f.caption == QLatin1String("Fecha Documento")) {
            // This rule gets the date as displayed, dd-mm-yyyy, and no number, unlike month and
            // year.
            ValidaMesAno(1, f.caption, 0, malo, f.valor, QString(), mes, ano);
            if (malo)
                marca(f, QStringLiteral("       ") + kFecha + f.valor + QLatin1Char(']'));
        } else if (e.compras && f.caption == QLatin1String("Tipo Documento") && fila > 0) {
            // The origin mark as stored: an empty one does not trigger the rule.
            ValidaMesAno(1, f.caption, 0, malo, f.valor, e.filas[static_cast<size_t>(filaOrigen(e, fila))].valor, mes,
                         ano);
            if (malo)
                marca(f, QStringLiteral("       ") + kTipo + f.valor + QLatin1Char(']'));
        }
        // A separate error object keeps a failed lookup in the error table from failing the load.
        // When a row is found, its text replaces a period text set just above, because the
        // import's refusal is marked last.
        vt::db::Error e2;
        vt::db::Recordset filaError = icn.openRecordset(
            QStringLiteral("SELECT * FROM [%1_ERR] WHERE lRegNum = ? AND cNomCampo = ?").arg(canonico),
            {lRegNum, f.columna}, e2);
        if (e2.ok() && !filaError.eof())
            marca(f, textoRechazo(iplp, static_cast<int>(filaError.value(QStringLiteral("nErrType")).toLongLong()),
                                  filaError.value(QStringLiteral("cData")).toString()));
        // No field of the book definitions carries a code conversion: the value stays as stored.
        e.filas.push_back(f);
    }
    const QString estado = rs.value(1).toString();
    // The import marks a refused record "x", the injection "X".
    e.estadoError = estado.trimmed().compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
    e.estado = e.estadoError ? QStringLiteral("Estado del Registro: ")
                                   + TraDescError(iplp, static_cast<int>(rs.value(2).toLongLong()))
                             : kSinErrores;
    // Snapshot for CambioDatos, taken once every value has its display form.
    for (const FilaEdicion& f : e.filas)
        e.originales << f.valor;
    return true;
}

// The typed text goes through the engine field first, then through the period rule its caption
// calls for, and the two results are merged at the end. Only a period rule touches the status
// line, so editing any other column leaves the line as it was.
void revisaCampo(Edicion& e, int fila, const QString& t, RegistroMotor& registro, vt::db::Database& iplp)
{
    if (fila < 0 || fila >= static_cast<int>(e.filas.size()))
        return;
    FilaEdicion& r = e.filas[static_cast<size_t>(fila)];
    r.valor = t;
    // Null when the engine has no such column. The row then keeps the typed text and answers to
    // the period rules alone.
    CampoMotor* f = registro.campo(r.columna);
    if (f) {
        // The text must be in place before the three engine steps, whose outcome in bErrCampoSC,
        // nCodErrCampoSC and vValor is read at the end of the method.
        f->oCampo.cValor = t;
        f->Limpia();
        f->Convierte();
        f->Valida();
    }
    bool fallo = false;
    // Records the verdict of whichever period rule ran. fallo keeps the closing step from clearing
    // the mark made here.
    const auto regla = [&](bool malo, const QString& error, const QString& estado) {
        if (malo) {
            marca(r, error);
            e.estadoError = true;
            e.estado = estado;
            fallo = true;
        } else {
            e.estadoError = false;
            e.estado = kSinErrores;
        }
    };
    int n = 0;
    bool malo = false;
    if (r.caption == QLatin1String("Mes") && entero(t, n)) {
        ValidaMesAno(1, r.caption, n, malo, QString(), QString(), e.mesProceso, e.anoProceso);
        regla(malo, QStringLiteral("   ") + kPeriodo + t + QLatin1Char(']'),
              QStringLiteral("Estado del Registro: Mes, ") + t + QStringLiteral(" Incorrecto del proceso a realizar"));
    } else if (r.caption == QString::fromUtf8("Año") && entero(t, n)) {
        ValidaMesAno(1, r.caption, n, malo, QString(), QString(), e.mesProceso, e.anoProceso);
        regla(malo, QStringLiteral("    ") + kPeriodo + t + QLatin1Char(']'),
              QString::fromUtf8("Estado del Registro: Año, ") + t
                  + QStringLiteral(" Incorrecto del proceso a realizar"));
    } else if (e.compras && r.caption == QLatin1String("Fecha Documento") && !t.isEmpty()) {
        int mes = 0;
        int dia = 0;
        // Month and day are cut by position, and the slash removal allows a one-digit month:
        // "05/3/2024" gives "3/" and so 3. With a one-digit day, "5/3/2024", the first two
        // characters are "5/", no number, and the period rule is skipped.
        const bool partes = entero(t.mid(3, 2).remove(QLatin1Char('/')), mes) && entero(t.left(2), dia);
        if (partes && mes <= 12 && dia <= 31 && leeFechaFuente(t).isValid()) {
            ValidaMesAno(1, r.caption, 0, malo, t, QString(), e.mesProceso, e.anoProceso);
            regla(malo, QStringLiteral("    ") + kFecha + t + QLatin1Char(']'),
                  QStringLiteral("Estado del Registro: Fecha Documento, ") + t
                      + QStringLiteral(" Incorrecto del proceso a realizar"));
        }
    } else if (e.compras && r.caption == QLatin1String("Tipo Documento") && !t.isEmpty() && fila > 0) {
        // The origin cell as it stands: an empty mark is not taken for "N".
        ValidaMesAno(1, r.caption, 0, malo, t, e.filas[static_cast<size_t>(filaOrigen(e, fila))].valor, e.mesProceso,
                     e.anoProceso);
        regla(malo, QStringLiteral("    ") + kTipo + t + QLatin1Char(']'),
              QStringLiteral("Estado del Registro: Docs. aceptados en importaciones, deben ser de Tipo FA u OT"));
    }
    // An engine refusal wins over a period text on the same row. The row is cleared only when both
    // agree that the value is good.
    if (f && f->bErrCampoSC) {
        marca(r, textoRechazo(iplp, f->nCodErrCampoSC, f->oCampo.cValor));
    } else if (!fallo) {
        r.error.clear();
        r.marca = false;
        // An accepted value is shown in its converted form, with dates as dd-mm-yyyy. A field of
        // type 8 keeps the text as typed.
        if (f && f->nTipoDato != 8)
            r.valor = textoDe(f->vValor, false);
    }
}

// Rebuilds the error column from the engine alone, which also wipes texts left by ValidaPeriodo.
// Run that check after this one if its texts are to remain visible.
bool ValidaDatos(Edicion& e, RegistroMotor& registro, vt::db::Database& iplp)
{
    // All texts are handed over before any check runs, so the record rules see the current value
    // of every field and not a mixture of old and new.
    for (const FilaEdicion& f : e.filas)
        if (CampoMotor* c = registro.campo(f.columna))
            c->oCampo.cValor = f.valor;
    registro.ValidaCampos();
    registro.ValidaReglas();
    const bool bien = registro.bCamposOk() && !registro.bError;
    for (FilaEdicion& f : e.filas) {
        const CampoMotor* c = registro.campo(f.columna);
        if (c && c->bErrCampoSC) {
            marca(f, textoRechazo(iplp, c->nCodErrCampoSC, c->oCampo.cValor));
        } else {
            f.error.clear();
            f.marca = false;
        }
    }
    e.estadoError = registro.bError;
    e.estado = registro.bError ? QStringLiteral("Estado del Registro: ") + TraDescError(iplp, registro.nCodError)
                               : kSinErrores;
    return bien;
}

// A month or year that is absent or not a number counts as passing here; judging its form is left
// to the field checks.
bool ValidaPeriodo(Edicion& e)
{
    bool malos[2] = {false, false};
    const int filas[2] = {e.filaMes, e.filaAno};
    for (int k = 0; k < 2; ++k) {
        int n = 0;
        if (filas[k] >= 0 && entero(e.filas[static_cast<size_t>(filas[k])].valor, n))
            ValidaMesAno(1, e.filas[static_cast<size_t>(filas[k])].caption, n, malos[k], QString(), QString(),
                         e.mesProceso, e.anoProceso);
    }
    if (!malos[0] && !malos[1])
        return true;
    // Both failing rows get their text, but there is a single status line: when month and year
    // both fail, it ends up naming the year, which is written last.
    for (int k = 0; k < 2; ++k) {
        if (!malos[k])
            continue;
        FilaEdicion& f = e.filas[static_cast<size_t>(filas[k])];
        f.error = QStringLiteral("   ") + kPeriodo + f.valor + QLatin1Char(']');
        e.estadoError = true;
        e.estado = QStringLiteral("Estado del Registro: ") + f.caption + QStringLiteral(", ") + f.valor
                   + QStringLiteral(" Incorrecto del proceso a realizar");
    }
    return false;
}

// Compares display texts exactly, so a value edited and then put back as loaded is no change. A
// row without an original counts as changed.
bool CambioDatos(const Edicion& e)
{
    for (size_t i = 0; i < e.filas.size(); ++i)
        if (i >= static_cast<size_t>(e.originales.size())
            || e.originales.at(static_cast<qsizetype>(i)) != e.filas[i].valor)
            return true;
    return false;
}

// Runs two statements without a transaction of its own. If the second fails the first has already
// been applied, so the caller must roll back on false.
bool ReemplazaCampos(const Edicion& e, RegistroMotor& registro, vt::db::Database& icn, const QString& tabla,
                     const QString& canonico, vt::db::Error& err)
{
    QStringList sets;
    QVariantList valores;
    for (size_t i = 0; i < e.filas.size(); ++i) {
        const CampoMotor* f = registro.campo(e.filas[i].columna);
        // The engine's converted value keeps its type; the row text serves only columns the engine
        // does not have.
        const QVariant nuevo = f ? f->vValor : QVariant(e.filas[i].valor);
        // Null before and Null now leaves the column out of the UPDATE. A stored value that has
        // become Null is still written, which is how a field gets emptied.
        if (e.almacenados.value(static_cast<qsizetype>(i)).isNull() && nuevo.isNull())
            continue;
        // Amounts are written as numbers, as the import writes them.
        sets << QLatin1Char('[') + e.filas[i].columna + QStringLiteral("] = ?");
        valores << nuevo;
    }
    // These two carry no placeholder, so the bound values remain the columns in order followed by
    // lRegNum for the WHERE.
    sets << QStringLiteral("cRegState = ' '") << QStringLiteral("nErrType = 0");
    valores << e.lRegNum;
    return icn.execute(
               QStringLiteral("UPDATE [%1] SET %2 WHERE lRegNum = ?").arg(tabla, sets.join(QStringLiteral(", "))),
               valores, err)
           && icn.execute(QStringLiteral("DELETE FROM [%1_ERR] WHERE lRegNum = ?").arg(canonico), {e.lRegNum}, err);
}

} // namespace vt::ia
