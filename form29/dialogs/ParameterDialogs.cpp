// The yearly parameter dialogs that no page opens: the update factors (DbxFact), the monthly UTM (DbxUTM)
// and the IPC variation table (DbxVIPC) of the year an opener leaves as the property "gAnoParametros", and
// the new VAT-rate range (DbxRgos), whose result goes back as the property "gResultadoRango" (1 a range
// added, 2 the table unchanged).

#include "form29/dialogs/ParameterDialogs.h"

#include "common/Conversions.h"
#include "common/ui/PictureButtons.h"
#include "form29/ParameterTables.h"
#include "form29/dialogs/DialogParts.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/Routines.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vt::dialogs {

namespace {

// Makes a read-only value box: a right-aligned label in a sunken panel. Callers that need another
// width or alignment change it afterwards, as the IPC cells and the range panels do.
QLabel* valor(QWidget* padre, const QString& nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

// Rounds to three decimals for display only, so 1.0256 shows 1.026 while the figure behind it
// keeps its precision.
QString factorText(double f) { return vt::locale::Format(f, QStringLiteral("0.000")).trimmed(); }

// October has four letters here. The cells' object names use the whole text, as in txtOCTU(0),
// while the row title is cut to three letters and reads OCT.
constexpr const char* kFilasIPC[12] = {"ENE", "FEB", "MAR", "ABR",  "MAY", "JUN",
                                       "JUL", "AGO", "SEP", "OCTU", "NOV", "DIC"};

} // namespace

// --- DbxFact, DbxUTM -----------------------------------------------------------------------------

YearValuesDialog::YearValuesDialog(Kind kind, const QString& anio, QWidget* parent)
    : QDialog(parent), kind_(kind), anio_(anio)
{
    const bool factores = kind == Kind::Factors;
    setObjectName(factores ? QStringLiteral("DbxFact") : QStringLiteral("DbxUTM"));
    setWindowTitle(factores ? QStringLiteral("Factores de Actualización")
                            : QStringLiteral("Unidad Tributaria Mensual"));
    auto* raiz = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(namedLabel(this, QStringLiteral("lblAnio"), QStringLiteral("Año :")));
    TxtAnio = namedLabel(this, QStringLiteral("TxtAnio"), {});
    fila->addWidget(TxtAnio);
    fila->addStretch();
    raiz->addLayout(fila);
    auto* marco =
        new QGroupBox(factores ? QStringLiteral("Factores de Actualización ") : QStringLiteral("U.T.M."), this);
    marco->setObjectName(QStringLiteral("grpFrm1"));
    auto* g = new QGridLayout(marco);
    const QString nombre = factores ? QStringLiteral("TxtFactores(%1)") : QStringLiteral("TxtUTM(%1)");
    // The factors have thirteen rows, 0 to 12, and the UTM twelve, 1 to 12. In the UTM window
    // valores[0] therefore stays null and must not be used.
    for (int i = factores ? 0 : 1; i <= 12; ++i) {
        g->addWidget(namedLabel(marco, QStringLiteral("lblMes(%1)").arg(i), QLatin1Char(' ') + NombreMes(int16_t(i))),
                     i, 0);
        valores[size_t(i)] = valor(marco, nombre.arg(i));
        g->addWidget(valores[size_t(i)], i, 1);
    }
    raiz->addWidget(marco);
    // The closing button has a different object name in each of the two windows, though the member
    // that holds it is the same.
    cerrar = pictureButton(this, factores ? QStringLiteral("cmdAceptar") : QStringLiteral("cmdCerrar"),
                           QStringLiteral("Cerrar"));
    cerrar->setTipoBtn(1);
    connect(cerrar, &BtnTR::Click, this, &QDialog::accept);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(cerrar);
    abajo->addStretch();
    raiz->addLayout(abajo);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
}

// The constructor leaves the values blank, so the opener calls this before the window is shown.
void YearValuesDialog::Carga()
{
    TxtAnio->setText(anio_.trimmed());
    const int16_t anio = vt::f29::parameterYear(anio_);
    if (kind_ == Kind::Factors) {
        // The monthly parameters are loaded before the factors are asked for. Keep the two calls
        // in this order.
        CargaParametrosMensuales();
        FactoresIPC f;
        FactoresActualizacionAnio(f, anio);
        // Each row shows the factor of the month before it: the first, November of the year before.
        for (int i = 0; i <= 12; ++i)
            valores[size_t(i)]->setText(factorText(f[i - 1]));
        return;
    }
    // The rows of the year shown (the table starts in January 2010).
    const auto utm = vt::f29::utmOfYear(anio);
    // Starts at 1 because the UTM window has no row 0. The absolute value is formatted, so a
    // negative figure would show without a sign.
    for (int m = 1; m <= 12; ++m)
        valores[size_t(m)]->setText(QLatin1Char(' ')
                                    + vt::locale::Format(std::abs(utm[m]), QStringLiteral("#,##0;(#,##0)")));
}

// --- DbxVIPC -------------------------------------------------------------------------------------

DbxVIPC::DbxVIPC(const QString& anio, QWidget* parent) : QDialog(parent), anio_(anio)
{
    setObjectName(QStringLiteral("DbxVIPC"));
    setWindowTitle(QStringLiteral("Variación del I.P.C."));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(2);
    QFont arial(QStringLiteral("Arial"));
    // Thirteen column titles, " Mes00" to " Mes12", named panTit(0) to panTit(12). They stand one
    // grid column to the right of their number because grid column 0 holds the month names.
    for (int c = 0; c <= 12; ++c) {
        QLabel* t = namedLabel(this, QStringLiteral("panTit(%1)").arg(c),
                               QStringLiteral(" Mes%1").arg(c, 2, 10, QLatin1Char('0')));
        t->setFont(arial);
        g->addWidget(t, 0, c + 1, Qt::AlignCenter);
    }
    // The row titles continue the numbering of the column titles: January is panTit(13) and
    // December panTit(24).
    for (int r = 1; r <= 12; ++r) {
        QLabel* t = namedLabel(this, QStringLiteral("panTit(%1)").arg(12 + r),
                               QLatin1Char(' ') + QString::fromLatin1(kFilasIPC[r - 1]).left(3));
        t->setFont(arial);
        g->addWidget(t, r, 0);
        for (int c = 0; c <= 12; ++c) {
            QLabel* celda = valor(this, QStringLiteral("txt%1(%2)").arg(QLatin1String(kFilasIPC[r - 1])).arg(c));
            // Overrides the width of 110 set by valor(), since thirteen cells stand side by side.
            celda->setMinimumWidth(52);
            // Rows count from 1 but the array from 0. The cell for March, column 2, is
            // celdas_[2][2], and celda(3, 2) makes the same shift.
            celdas_[size_t(r - 1)][size_t(c)] = celda;
            g->addWidget(celda, r, c + 1);
        }
    }
    raiz->addLayout(g);
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(cmdCerrar);
    abajo->addStretch();
    raiz->addLayout(abajo);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // The parameters are loaded, then this window's own table is computed from them, then it is
    // shown. This must come after the loops above, because muestra() writes to every cell without
    // testing for null.
    CargaParametrosMensuales();
    TablaVariacionIPC(tabla_, vt::f29::parameterYear(anio_));
    TvDbxNew();
}

// One table shared by all windows of this class, which lives until the program ends. Each
// calculation overwrites the last, whichever window ran it, and the window's own tabla_ is not
// touched.
TablaVariacion& DbxVIPC::gVariacionIPC()
{
    static TablaVariacion tabla;
    return tabla;
}

// Fills the shared table for the window's year in three steps: it finds the parameter row of each
// month, reads the indexes, and divides the table into computed and empty cells. It does not
// refresh the screen; TvDbxVIPC() does that.
void DbxVIPC::calcula(bool arrastra)
{
    const int anio = static_cast<int>(TextoAReal(anio_));
    // Position -1 is November of the year before, 0 its December, and 1 to 12 the months of the
    // year. For 2015, k = -1 gives (2014, 11), k = 0 gives (2014, 12) and k = 1 gives (2015, 1).
    // The row numbers go into the global gFilasMesParametro, so anything else that reads it sees
    // this year's rows.
    for (int k = -1; k <= 12; ++k) {
        const int a = k <= 0 ? anio - 1 : anio;
        const int m = k == -1 ? 11 : k == 0 ? 12 : k;
        gFilasMesParametro[k] = static_cast<int16_t>(vt::admin::periodRowIndex(a, m));
    }
    // Indexed from -1 to 11, the same positions as the months above. December of the year itself
    // is not needed, because each row of the table uses the index of the month before it.
    vt::IndexedArray<double, -1, 11> v;
    for (int k = -1; k <= 11; ++k) {
        const ParametroMensual* p = vt::admin::parameterRowAt(gFilasMesParametro[k]);
        // A month with no parameter row counts as 0, the same as a month whose index is not filled
        // in.
        v[k] = p ? p->IPCMes : 0;
        // A missing index takes that of the month before. Filling runs forward, so a gap of
        // several months closes: 105, 0, 0 becomes 105, 105, 105. Position -1 has nothing before
        // it in the array and is left as read.
        if (arrastra && k > -1 && v[k] == 0)
            v[k] = v[k - 1];
    }
    TablaVariacion& t = gVariacionIPC();
    // Cell (r, c) compares the index at r - 1 with the one at c - 1. Row 3, column 0 takes v[2],
    // February, against v[-1], the previous November; where c equals r, both are the same month.
    // Cells with c greater than r get 0, which muestra() shows as blank.
    for (int r = 1; r <= 12; ++r)
        for (int c = 0; c <= 12; ++c)
            t[r][c] = c <= r ? FactorVariacion(v[r - 1], v[c - 1]) : 0;
}

// Leaves months without an index at 0.
void DbxVIPC::Calc_VarIPC() { calcula(false); }
// Carries the last known index forward over months that have none.
void DbxVIPC::Calc_VarIPCFUT() { calcula(true); }
// Shows the shared table as the last calculation left it, which may have been made for another
// window's year.
void DbxVIPC::TvDbxVIPC() { muestra(gVariacionIPC()); }
// Shows the table this window computed for its own year in the constructor.
void DbxVIPC::TvDbxNew() { muestra(tabla_); }

// A zero means there is no variation for that cell and clears its text, so cells filled by an
// earlier table do not linger.
void DbxVIPC::muestra(const TablaVariacion& t)
{
    for (int r = 1; r <= 12; ++r)
        for (int c = 0; c <= 12; ++c)
            celda(r, c)->setText(t[r][c] != 0 ? factorText(t[r][c]) : QString());
}

// --- DbxRgos -------------------------------------------------------------------------------------

DbxRgos::DbxRgos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DbxRgos"));
    setWindowTitle(QStringLiteral("Nuevo Rango"));
    auto* raiz = new QHBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(namedLabel(this, QStringLiteral("panTit(1)"), QStringLiteral("Fecha de Inicio Rango Anterior :")), 0,
                 0, 1, 2);
    panAnioIni = valor(this, QStringLiteral("panAnioIni"));
    panMesIni = valor(this, QStringLiteral("panMesIni"));
    panAnioIni->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panMesIni->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->addWidget(panAnioIni, 1, 0);
    g->addWidget(panMesIni, 1, 1);
    g->addWidget(namedLabel(this, QStringLiteral("panTit(0)"), QStringLiteral("Fecha de Término Rango Anterior :")), 2,
                 0, 1, 2);
    cmbAnios = new QComboBox(this);
    cmbAnios->setObjectName(QStringLiteral("cmbAnios"));
    CmbMeses = new QComboBox(this);
    CmbMeses->setObjectName(QStringLiteral("CmbMeses"));
    CmbMeses->setMinimumWidth(130);
    g->addWidget(cmbAnios, 3, 0);
    g->addWidget(CmbMeses, 3, 1);
    raiz->addLayout(g);
    auto* botones = new QVBoxLayout;
    cmdAceptar = pictureButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = pictureButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    cmdCancelar->setTipoBtn(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    botones->addStretch();
    raiz->addLayout(botones);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    // `activated` is emitted only when the user picks an entry, not when code changes the index.
    // That is why TvDbxRgos() calls cmbAnios_Click() itself.
    connect(cmbAnios, &QComboBox::activated, this, &DbxRgos::cmbAnios_Click);
    connect(cmdAceptar, &BtnTR::Click, this, &DbxRgos::cmdAceptar_Click);
    // Cancel closes through accept() but leaves 2, so the opener reports an unchanged table. The
    // close box leaves 0 and nothing is reported.
    connect(cmdCancelar, &BtnTR::Click, this, [this] {
        gResultadoRango = 2;
        accept();
    });
    TvDbxRgos();
}

// With no range stored, the panels and both lists stay empty.
void DbxRgos::TvDbxRgos()
{
    if (gNumRangosTasaIVA < 1)
        return;
    // The ranges count from 1, so the number of ranges is also the index of the last one.
    const RangoTasaIVA& ultimo = gRangosTasaIVA[gNumRangosTasaIVA];
    panMesIni->setText(QLatin1Char(' ') + NombreMes(ultimo.MesIni).trimmed());
    panAnioIni->setText(QLatin1Char(' ') + EnteroATexto(ultimo.AnioIni));
    cmbAnios->clear();
    // The last range can end in any year from its own start up to 2021. A start in 2003 gives
    // nineteen entries, and the latest is selected.
    for (int a = ultimo.AnioIni; a <= 2021; ++a)
        cmbAnios->addItem(EnteroATexto(static_cast<int16_t>(a)));
    cmbAnios->setCurrentIndex(cmbAnios->count() - 1);
    // The months depend on the year selected just above, so they are filled after it. This call
    // selects the first month, and the next line then moves to the last.
    cmbAnios_Click();
    CmbMeses->setCurrentIndex(CmbMeses->count() - 1);
    // A full table has no room for another range.
    cmdAceptar->setEnabled(gNumRangosTasaIVA < 5);
}

void DbxRgos::cmbAnios_Click()
{
    // Cleared before the test, so months of a previous year do not remain when there is no range.
    CmbMeses->clear();
    if (gNumRangosTasaIVA < 1)
        return;
    CmbMeses->addItems(vt::f29::rangeEndMonths(gRangosTasaIVA[gNumRangosTasaIVA],
                                               static_cast<int>(TextoAReal(cmbAnios->currentText()))));
    CmbMeses->setCurrentIndex(0);
}

void DbxRgos::cmdAceptar_Click()
{
    const int anio = static_cast<int>(std::lround(TextoAReal(cmbAnios->currentText())));
    // Passes the chosen year and month as the end of the last range, with the table and its count.
    // The answer is kept for the opener, which reads it after the window closes.
    gResultadoRango =
        vt::f29::splitLastRange(gRangosTasaIVA, gNumRangosTasaIVA, anio, NumeroMes(CmbMeses->currentText()));
    accept();
}

// --- opening ------------------------------------------------------------------------------------

void registerParameterDialogs()
{
    auto& ventanas = vt::session::routines().windows;
    // The year's months must lie in the monthly parameter table; otherwise nothing opens.
    auto abreAnio = [](const char* nombre, bool noviembreAnterior, auto muestra) {
        // The opener is stored in the windows table and runs long after this function returns, so
        // it captures the name, the flag and the show function by value.
        return [=] {
            // The year is read at each opening, so an opener must set the property before it calls
            // the window.
            const QString anio =
                vt::session::dialogProperties(QLatin1String(nombre)).value(QStringLiteral("gAnoParametros")).toString();
            if (!vt::f29::parameterYearInTable(vt::f29::parameterYear(anio), noviembreAnterior)) {
                vt::msg::MsgBox(vt::f29::parameterYearRefusal(anio), vt::msg::Buttons::Ok, vt::msg::Icon::Information,
                                vt::msg::programTitle());
                return;
            }
            muestra(anio);
        };
    };
    // 2010 has its factors too: the months before the table come from their known index.
    ventanas[QStringLiteral("DbxFact")] = abreAnio("DbxFact", false, [](const QString& anio) {
        // The watch exists before the dialog and is asked after Carga(), so a failure at either
        // point keeps the window from opening.
        LoadWatch carga;
        YearValuesDialog d(YearValuesDialog::Kind::Factors, anio);
        d.Carga();
        if (carga.loaded())
            vt::msg::runModal(d);
    });
    ventanas[QStringLiteral("DbxUTM")] = abreAnio("DbxUTM", false, [](const QString& anio) {
        LoadWatch carga;
        YearValuesDialog d(YearValuesDialog::Kind::Utm, anio);
        d.Carga();
        if (carga.loaded())
            vt::msg::runModal(d);
    });
    // This window also needs November of the year before, because its column 0 compares with that
    // month. The flag makes the year check include it.
    ventanas[QStringLiteral("DbxVIPC")] = abreAnio("DbxVIPC", true, [](const QString& anio) {
        LoadWatch carga;
        DbxVIPC d(anio);
        if (carga.loaded())
            vt::msg::runModal(d);
    });
    // Needs no year, so it does not go through abreAnio.
    ventanas[QStringLiteral("DbxRgos")] = [] {
        LoadWatch carga;
        DbxRgos d;
        if (!carga.loaded())
            return;
        vt::msg::runModal(d);
        // The result is copied after the modal run, while the dialog still exists. After the close
        // box the property keeps the value it had before.
        if (d.gResultadoRango != 0)
            vt::session::dialogProperties(QStringLiteral("DbxRgos"))[QStringLiteral("gResultadoRango")] =
                d.gResultadoRango;
    };
}

} // namespace vt::dialogs
