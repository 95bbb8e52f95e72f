// ParamControl2018: the control on which the office keeps the monthly economic parameters (IPC points, UF,
// UTM), sees the update factors and the IPC variation table derived from them, and the year's income-tax
// brackets with the payment adjustment percentage. Its rules are in admin/ParamControlRules.h.

#include "admin/ui/ParamControl2018.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"
#include "admin/Constante_CP.h"
#include "admin/ListParametro.h"
#include "admin/ListTipoParametro.h"
#include "admin/ParamControlRules.h"
#include "admin/Parametro.h"
#include "admin/TablaIGC.h"
#include "common/Conversions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/msg/Messages.h"
#include "session/UserSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// ActivarControl selects this year with findData, so it must lie within the years listed there,
// 2008 to anioTrabajoControl_; otherwise no year is selected. CargaTablaIGCEspecial also prints it
// in its title.
constexpr int16_t kAnioEdicion = 2021; // the release's year: the year list opens on it

// Builds a control-array name: "PAR_Valor" and 3 give "PAR_Valor(3)". The base is read as Latin-1,
// so keep it plain ASCII.
QString nombreArreglo(const char* base, int i)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(base)).arg(i);
}

// The parent widget owns the label, so the pointers kept in members are never deleted by hand.
QLabel* etiqueta(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

// Both arrays are zero-based while the table's columns run from 1 to 12, so column c reads entry c
// - 1. These are object names, the next array the visible headings; October differs between them.
const char* const kColumnasVar[12] = {"txtENE", "txtFEB", "txtMAR", "txtABR",  "txtMAY", "txtJUN",
                                      "txtJUL", "txtAGO", "txtSEP", "txtOCTU", "txtNOV", "txtDIC"};
const char* const kCabecerasVar[12] = {" ENE", " FEB", " MAR", " ABR", " MAY", " JUN",
                                       " JUL", " AGO", " SEP", " OCT", " NOV", " DIC"};

// A number as plain text in the mode's decimal symbol (the classic CStr).
QString textoNumero(double v, bool ingles)
{
    // Fifteen significant digits hide binary rounding noise, so 1.6 stays "1.6", or "1,6" in comma
    // mode. No thousands separators are written.
    QString t = QString::number(v, 'g', 15);
    if (!ingles)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

ParamControl2018::ParamControl2018(QWidget* parent, vt::admin::Edition edicion) : QWidget(parent), edicion_(edicion)
{
    // Only the widgets are made here. Years, types and values come with ActivarControl, once the
    // host has set the product and the taxpayer.
    construye();
}

ParamControl2018::~ParamControl2018()
{
    // The control's end: what Terminate stores, unless the host already called it.
    Terminate();
}

// Builds every widget once. The frames must exist before the boxes, because boxes 13 to 15 are
// children of frmOtros_. The signals are connected last: adding the first tab already makes it
// current, and tabCambia must not run on a half-built control.
void ParamControl2018::construye()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(etiqueta(QStringLiteral("TitParam"), QStringLiteral("PARAMETROS"), this));

    tabGeneral_ = new QTabBar(this);
    tabGeneral_->setObjectName(QStringLiteral("TabGeneral"));
    // Each tab has a caption, which tabClick and IdTipoPorNombre compare, and a fixed key in its
    // data, which Guardar_Final expects. They differ only on the last tab, whose caption depends
    // on the edition while its key stays "OTROS". The order matters too: other methods go to that
    // tab as index 5.
    const std::pair<QString, const char*> tabs[] = {
        {QStringLiteral("IPC"), "IPC"},       {QStringLiteral("UF"), "UF"},           {QStringLiteral("UTM"), "UTM"},
        {QStringLiteral("FACTOR"), "FACTOR"}, {QStringLiteral("VAR IPC"), "VAR IPC"}, {captionOtros(), "OTROS"}};
    for (const auto& [caption, key] : tabs) {
        const int i = tabGeneral_->addTab(caption);
        tabGeneral_->setTabData(i, QString::fromLatin1(key));
    }
    raiz->addWidget(tabGeneral_);

    // Year, title and activity period above the frames.
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(etiqueta(QStringLiteral("label1(0)"), QStringLiteral("Año"), this));
    cmbAnio_ = new QComboBox(this);
    cmbAnio_->setObjectName(QStringLiteral("cmbAnio"));
    cabecera->addWidget(cmbAnio_);
    tituloParametro_ = etiqueta(QStringLiteral("Titulo_Parametro"), QStringLiteral("IPC"), this);
    cabecera->addWidget(tituloParametro_, 1);
    titPerAct_ = etiqueta(QStringLiteral("Tit_PerAct"), QStringLiteral("Período de Actividad"), this);
    titMesIni_ = etiqueta(QStringLiteral("Tit_MesIni"), QStringLiteral("Mes Inicio"), this);
    titMesTer_ = etiqueta(QStringLiteral("Tit_MesTer"), QStringLiteral("Mes Término"), this);
    cmbMesIni_ = new QComboBox(this);
    cmbMesIni_->setObjectName(QStringLiteral("cmbMesIni"));
    cmbMesFin_ = new QComboBox(this);
    cmbMesFin_->setObjectName(QStringLiteral("cmbMesFin"));
    cabecera->addWidget(titPerAct_);
    cabecera->addWidget(titMesIni_);
    cabecera->addWidget(cmbMesIni_);
    cabecera->addWidget(titMesTer_);
    cabecera->addWidget(cmbMesFin_);
    raiz->addLayout(cabecera);

    // The three frames share one place; the one shown last lies on top.
    auto* lugar = new QGridLayout;
    raiz->addLayout(lugar, 1);
    frmParametro_ = new QFrame(this);
    frmParametro_->setObjectName(QStringLiteral("frmParametro"));
    frmOtros_ = new QFrame(this);
    frmOtros_->setObjectName(QStringLiteral("frmOtros"));
    // Only the current edition has the special table. In the other one frmParametroE_ and chkTBI_
    // are never created, so code that touches them tests the pointer first.
    if (edicion_ == vt::admin::Edition::Current) {
        frmParametroE_ = new QFrame(this);
        frmParametroE_->setObjectName(QStringLiteral("frmParametroE"));
    }
    for (QFrame* f : {frmParametro_, frmOtros_, frmParametroE_}) {
        if (!f)
            continue;
        // The frames lie in one grid cell; without a filled background those underneath would show
        // through the top one.
        f->setAutoFillBackground(true);
        lugar->addWidget(f, 0, 0);
    }

    // frmParametro: the month grid, with the IPC table over it.
    auto* capas = new QGridLayout(frmParametro_);
    grillaMeses_ = new QWidget(frmParametro_);
    auto* grilla = new QGridLayout(grillaMeses_);
    lblExeAnterior_ = etiqueta(QStringLiteral("lblExeAnterior"), QStringLiteral("Exce. Anterior"), grillaMeses_);
    grilla->addWidget(lblExeAnterior_, 0, 0);
    // One array serves two frames: box 0 is the previous year's value, 1 to 12 the months, 13 the
    // deduction ceiling, 14 the payment adjustment percentage and 15 the UTA. The index is used
    // throughout as the month number, so it cannot be shifted.
    for (int i = 0; i <= 15; ++i) {
        QWidget* padre = i <= 12 ? grillaMeses_ : static_cast<QWidget*>(frmOtros_);
        auto* e = new QLineEdit(padre);
        e->setObjectName(nombreArreglo("PAR_Valor", i));
        e->setMaxLength(15);
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        parValor_[i] = e;
        // modificado_ tells whether leaving the tab should save at all; cambiado_[i] tells the
        // save which boxes the user really typed in.
        connect(e, &QLineEdit::textEdited, this, [this, i] {
            // Typing by the user; texts written by the loading do not count.
            modificado_ = true;
            cambiado_[i] = true;
        });
    }
    grilla->addWidget(valor(0), 0, 1);
    for (int m = 1; m <= 12; ++m) {
        // The labels are named Label36 for January to Label47 for December.
        grilla->addWidget(etiqueta(QStringLiteral("Label%1").arg(35 + m), NombreMesLista(m), grillaMeses_), m, 0);
        grilla->addWidget(valor(m), m, 1);
    }
    // Hidden boxes holding the record key (ID_PAR) behind each month's value as text; "0" stands
    // for no stored record.
    for (int i = 0; i <= 12; ++i) {
        auto* e = new QLineEdit(QStringLiteral("0"), grillaMeses_);
        e->setObjectName(nombreArreglo("ID_PAR", i));
        e->setVisible(false);
        idPar_[i] = e;
    }
    capas->addWidget(grillaMeses_, 0, 0);

    // This table takes the same cell as grillaMeses_, so tabClick shows one and hides the other.
    frmVARIPC_ = new QFrame(frmParametro_);
    frmVARIPC_->setObjectName(QStringLiteral("frmVARIPC"));
    frmVARIPC_->setAutoFillBackground(true);
    auto* tabla = new QGridLayout(frmVARIPC_);
    for (int j = 0; j <= 12; ++j)
        tabla->addWidget(
            etiqueta(nombreArreglo("panTit", j), QStringLiteral(" Mes%1").arg(j, 2, 10, QLatin1Char('0')), frmVARIPC_),
            j + 1, 0);
    // Heading names carry on from the row titles: those use panTit(0) to panTit(12), the columns
    // panTit(13) to panTit(24).
    for (int c = 1; c <= 12; ++c) {
        tabla->addWidget(
            etiqueta(nombreArreglo("panTit", 12 + c), QString::fromLatin1(kCabecerasVar[c - 1]), frmVARIPC_), 0, c);
        for (int j = 0; j <= 12; ++j) {
            QLabel* l = etiqueta(nombreArreglo(kColumnasVar[c - 1], j), QString(), frmVARIPC_);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Indexed by column first, 1 to 12, then by row, 0 to 12. Column 0 stays unused, which
            // matches the texts MuestraVariacionIPC copies in.
            varIpc_[c][j] = l;
            tabla->addWidget(l, j + 1, c);
        }
    }
    capas->addWidget(frmVARIPC_, 0, 0);

    // frmOtros: the values beside the income-tax brackets.
    auto* otros = new QGridLayout(frmOtros_);
    for (int i : {13, 15}) {
        // Locked and grey: shown only.
        valor(i)->setReadOnly(true);
        // A line edit paints its background with the Base role, so Base is given the button
        // colour.
        QPalette gris = valor(i)->palette();
        gris.setColor(QPalette::Base, gris.color(QPalette::Button));
        valor(i)->setPalette(gris);
    }
    // setText does not emit textEdited, so this starting value does not count as typed. In the
    // current edition MuestraTablaIGC replaces it with the year's percentage.
    valor(14)->setText(QStringLiteral("1.6"));
    otros->addWidget(
        etiqueta(QStringLiteral("lblTopeRebaja"), QStringLiteral("Tope Rebaja de Avalúo Línea 4"), frmOtros_), 0, 0, 1,
        2);
    otros->addWidget(valor(13), 0, 2);
    otros->addWidget(etiqueta(QStringLiteral("lblReajuste"), QStringLiteral("% Reajuste de Pago"), frmOtros_), 1, 0, 1,
                     2);
    otros->addWidget(valor(14), 1, 2);
    if (edicion_ == vt::admin::Edition::Current) {
        otros->addWidget(etiqueta(QStringLiteral("lblUTA"), QStringLiteral("UTA"), frmOtros_), 2, 0, 1, 2);
        otros->addWidget(valor(15), 2, 2);
    } else {
        valor(15)->setVisible(false); // this edition keeps no UTA
    }
    tituloIGC_ = etiqueta(QStringLiteral("Titulo_IGC"), QString(), frmOtros_);
    otros->addWidget(tituloIGC_, 3, 0, 1, 5);
    const char* const cabeceras[5] = {"Tramo", "Desde", "Hasta", "Tasa", "Rebaja"};
    for (int k = 0; k < 5; ++k)
        otros->addWidget(etiqueta(nombreArreglo("lblCabIGC", k), QString::fromLatin1(cabeceras[k]), frmOtros_), 4, k);
    // Bracket rows are numbered from 1, their number labels label1(9) to label1(16). The last
    // label is kept in label1_16_ so that it can be hidden together with the rest of row 8 for
    // tables with seven brackets.
    for (int r = 1; r <= 8; ++r) {
        QLabel* numero = etiqueta(nombreArreglo("label1", 8 + r), QString::number(r), frmOtros_);
        if (r == 8)
            label1_16_ = numero;
        otros->addWidget(numero, 4 + r, 0);
        rotD_[r] = etiqueta(nombreArreglo("RotD", r), QString(), frmOtros_);
        rotH_[r] = etiqueta(nombreArreglo("RotH", r), QString(), frmOtros_);
        rotT_[r] = etiqueta(nombreArreglo("RotT", r), QString(), frmOtros_);
        rotR_[r] = etiqueta(nombreArreglo("RotR", r), QString(), frmOtros_);
        otros->addWidget(rotD_[r], 4 + r, 1);
        otros->addWidget(rotH_[r], 4 + r, 2);
        otros->addWidget(rotT_[r], 4 + r, 3);
        otros->addWidget(rotR_[r], 4 + r, 4);
    }
    otros->addWidget(etiqueta(QStringLiteral("lblTasaIva"), QStringLiteral("Tasa de IVA por Rango"), frmOtros_), 13, 0,
                     1, 4);
    // One heading has an accent, so these are read as UTF-8, unlike the plain ASCII headings
    // above.
    const char* const columnasIva[3] = {"Fecha Inicio", "Fecha Término", "% Iva"};
    for (int k = 0; k < 3; ++k)
        otros->addWidget(etiqueta(nombreArreglo("lblCabIva", k), QString::fromUtf8(columnasIva[k]), frmOtros_), 14,
                         k + 1);
    for (int t = 1; t <= 4; ++t)
        otros->addWidget(etiqueta(nombreArreglo("lblTramoIva", t), QStringLiteral("Tramo %1").arg(t), frmOtros_),
                         14 + t, 0);

    frmOtros_->setVisible(false);
    frmVARIPC_->setVisible(false);
    if (edicion_ == vt::admin::Edition::Current)
        construyeEspecial();

    // The month lists are watched for the loss of focus: choosing a month changes the calculation
    // at once, but the setting is stored only on leaving the list.
    cmbMesIni_->installEventFilter(this);
    cmbMesFin_->installEventFilter(this);
    connect(tabGeneral_, &QTabBar::currentChanged, this, &ParamControl2018::tabCambia);
    connect(cmbAnio_, &QComboBox::currentIndexChanged, this, [this] { anioClick(); });
    connect(cmbMesIni_, &QComboBox::currentIndexChanged, this, [this] { mesActividadClick(false); });
    connect(cmbMesFin_, &QComboBox::currentIndexChanged, this, [this] { mesActividadClick(true); });
}

// Fills the frame that exists in the current edition only, so construye calls it under that
// condition. Its rows are numbered from 0, unlike the bracket rows of frmOtros_, which start at 1.
void ParamControl2018::construyeEspecial()
{
    // frmParametroE: the special table for authorities.
    auto* especial = new QGridLayout(frmParametroE_);
    // The year in this text is only a start value; CargaTablaIGCEspecial writes the title again.
    label76_ =
        etiqueta(QStringLiteral("Label76"),
                 QStringLiteral("Tabla Especial IGC, según art. 52 Bis LIR para autoridades, Año Tributario  2018"),
                 frmParametroE_);
    especial->addWidget(label76_, 0, 0, 1, 4);
    especial->addWidget(
        etiqueta(QStringLiteral("lblNotaEspecial"),
                 QStringLiteral("Esta tabla especial es solo aplicable al Presidente de la República, ministros de "
                                "Estado, subsecretarios, senadores y diputados."),
                 frmParametroE_),
        1, 0, 1, 4);
    for (int i = 0; i < 8; ++i) {
        rotDE_[i] = etiqueta(nombreArreglo("RotD_E", i), QString(), frmParametroE_);
        rotHE_[i] = etiqueta(nombreArreglo("RotH_E", i), QString(), frmParametroE_);
        rotTE_[i] = etiqueta(nombreArreglo("RotT_E", i), QString(), frmParametroE_);
        rotRE_[i] = etiqueta(nombreArreglo("RotR_E", i), QString(), frmParametroE_);
        especial->addWidget(rotDE_[i], 2 + i, 0);
        especial->addWidget(rotHE_[i], 2 + i, 1);
        especial->addWidget(rotTE_[i], 2 + i, 2);
        especial->addWidget(rotRE_[i], 2 + i, 3);
    }
    chkTBI_ = new QCheckBox(QStringLiteral("¿Desea aplicar esta tabla a la base imponible de IGC?"), frmParametroE_);
    chkTBI_->setObjectName(QStringLiteral("ChkTBI"));
    especial->addWidget(chkTBI_, 10, 0, 1, 4);
    frmParametroE_->setVisible(false);
    // The user's click only: setting the box from the stored value writes nothing.
    connect(chkTBI_, &QCheckBox::clicked, this, [this](bool checked) { Graba_IGC_ESPECIAL(checked ? 1 : 0); });
}

bool ParamControl2018::modoIngles() const { return ModoNumeroIngles(); }

// tabClick recognises the last tab by comparing its text with this result, so the tab must be
// created with the same function.
QString ParamControl2018::captionOtros() const
{
    return edicion_ == vt::admin::Edition::Current ? QStringLiteral("IGC") : QStringLiteral("OTROS");
}

void ParamControl2018::ocultaEspecial()
{
    if (frmParametroE_)
        ocultaEspecial();
}

QString ParamControl2018::captionSeleccionada() const { return tabGeneral_->tabText(tabGeneral_->currentIndex()); }

// The key stays the same in both editions. Pass this one to Guardar_Final, and the caption to
// tabSavesOnLeave and IdTipoPorNombre.
QString ParamControl2018::claveSeleccionada() const
{
    return tabGeneral_->tabData(tabGeneral_->currentIndex()).toString();
}

// The name must come in upper case, since only the stored description is converted. Returns 0 when
// no type has that name, as for a tab that stands for no parameter type.
int16_t ParamControl2018::IdTipoPorNombre(const QString& nombre) const
{
    for (const auto& [id, descripcion] : tipos_)
        if (descripcion.toUpper() == nombre)
            return id;
    return 0;
}

// Loads the control for the taxpayer and product the host has set; Codigo_Producto,
// ID_Contribuyente and ID_Producto must be in place before the call. While activando_ is true,
// tabCambia does not save the tab being left, so the loading cannot store anything through it.
void ParamControl2018::ActivarControl()
{
    activando_ = true;
    anioTrabajoControl_ = 2021;
    // saleValor compares box 14 with this figure and skips its check and formatting when they are
    // equal.
    porcentajeReferencia_ = 0.6;
    MesINI_Act = 1;
    MesFIN_Act = 12;

    // The ceiling of the real-estate deduction: global constant 5.
    {
        // A failed query or a Null leaves the ceiling as it was. The text is read in the C locale,
        // so a decimal point is understood whatever the workstation's number format.
        QVariant v;
        if (vt::admin::AdminOperation().scalar(
                QStringLiteral("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 5"), {}, v)
            && !v.isNull())
            topeRebajaAvaluo_ = QLocale::c().toDouble(v.toString().trimmed());
    }

    // Only product 5 has an activity period shorter than the year. For the others the months stay
    // at 1 and 12.
    if (Codigo_Producto == 5) {
        // A setting that is missing, or no month, leaves 1 or 12.
        const auto mes = [](const std::shared_ptr<Constante_CP>& ajuste) {
            // A missing setting becomes an invalid QVariant, whose toInt sets ok to false, so it
            // ends in the same branch as a month of 0 or 13.
            const QVariant v = ajuste ? ajuste->ComoTipo() : QVariant();
            bool ok = false;
            const int m = v.toInt(&ok);
            return ok && m >= 1 && m <= 12 ? std::optional<int16_t>(static_cast<int16_t>(m)) : std::nullopt;
        };
        if (const auto ini = mes(ajusteContribuyente(ID_Contribuyente, ID_Producto, QStringLiteral("MESINI_ACT"))))
            MesINI_Act = *ini;
        if (const auto fin = mes(ajusteContribuyente(ID_Contribuyente, ID_Producto, QStringLiteral("MESFIN_ACT"))))
            MesFIN_Act = *fin;
    }

    frmOtros_->setVisible(false);
    frmVARIPC_->setVisible(false);
    grillaMeses_->setVisible(true);
    MuestraPeriodoActividad(false);

    {
        // Filling would otherwise run anioClick on the first year added. The index is then set to
        // -1, so that the selection after this block is a real change and reaches anioClick, which
        // sets anioParametros_. With 2008 as index 0, the year 2021 is index 13.
        const QSignalBlocker block(cmbAnio_);
        cmbAnio_->clear();
        for (int anio = 2008; anio <= anioTrabajoControl_; ++anio)
            cmbAnio_->addItem(QString::number(anio), anio);
        cmbAnio_->setCurrentIndex(-1);
    }
    cmbAnio_->setCurrentIndex(cmbAnio_->findData(static_cast<int>(kAnioEdicion)));

    // Copies, because selecting an entry below runs mesActividadClick, which can write MesINI_Act
    // and MesFIN_Act. With 3 and 10 stored, choosing March first leaves the end list on January
    // for a moment. No order message appears, since the handler returns as soon as the month
    // equals the current one.
    const int16_t ini = MesINI_Act;
    const int16_t fin = MesFIN_Act;
    {
        const QSignalBlocker b1(cmbMesIni_);
        const QSignalBlocker b2(cmbMesFin_);
        cmbMesIni_->clear();
        cmbMesFin_->clear();
        for (int m = 1; m <= 12; ++m) {
            cmbMesIni_->addItem(NombreMesLista(m), m);
            cmbMesFin_->addItem(NombreMesLista(m), m);
        }
    }
    cmbMesIni_->setCurrentIndex(ini - 1);
    cmbMesFin_->setCurrentIndex(fin - 1);

    // The tax year is the year after the commercial year: 2021 gives 2022.
    tituloIGC_->setText(QStringLiteral("Impuesto Global Complementario - Año Trbutario ")
                        + QString::number(TextoAReal(cmbAnio_->currentText()) + 1, 'g', 15));

    tipos_.clear();
    ListTipoParametro lista;
    lista.TiposParam();
    for (const auto& t : lista.mCol) {
        // At most 11 types are accepted. A twelfth shows the message and ends the activation
        // before any value is loaded or any factor stored; activando_ is cleared on this way out
        // too, or tab changes would stop saving.
        if (tipos_.size() >= 11) {
            vt::msg::MsgBox(QStringLiteral("Subíndice fuera del intervalo"), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Critical);
            activando_ = false;
            return;
        }
        tipos_.emplace_back(t->ID_TPA, t->TPA_DESCRIPCION.trimmed().toUpper());
    }
    // IPC is the first tab. The type can be looked up only now that tipos_ is filled.
    tipoSeleccionado_ = IdTipoPorNombre(QStringLiteral("IPC"));

    // anioClick may already have loaded the boxes above, but before the types were known, so they
    // are loaded again with the right type.
    CargaDatos();
    BloqueaValoresMes();
    // Not only a display step: every activation recomputes the year's factors from the stored
    // points and writes them to the database.
    RecalculaFactores();
    modificado_ = false;
    activando_ = false;
}

// Fills boxes 0 to 12 with the stored values of the selected type and year. Every box is first set
// to "0" with key "0", so that a month without a record does not keep the figure of the previous
// tab or year. Since setText is not typing, the boxes count as unchanged afterwards.
void ParamControl2018::CargaDatos()
{
    const bool ingles = modoIngles();
    for (int i = 0; i <= 12; ++i) {
        valor(i)->setText(QStringLiteral("0"));
        idPar_[i]->setText(QStringLiteral("0"));
        textosCargados_[i] = QStringLiteral("0");
    }
    // Product 5 has its factors under type 6, where RecalculaFactores stores them. Only the query
    // uses the replaced type; tipoSeleccionado_ stays 4 and goes on deciding the format and the
    // month rules below.
    int16_t tipo = tipoSeleccionado_;
    if (Codigo_Producto == 5 && tipo == 4)
        tipo = 6;
    ListParametro lista(edicion_);
    lista.ParametrosAnioTipo(anioParametros_, tipo);
    for (const auto& p : lista.mCol) {
        double v = p->PAR_Valor;
        // A factor never shows below 1: a stored 0.985 appears as 1.
        if ((p->ID_TPA == 4 || p->ID_TPA == 6) && v < 1)
            v = 1; // shown only; nothing is stored
        const QString id = QString::number(static_cast<qlonglong>(p->ID_PAR));
        // Month 0 holds the factor for the previous year's balance. It has a box on the factor tab
        // only; for other types such a record is passed over, as is any month above 12.
        if (p->PAR_MES == 0 && (tipoSeleccionado_ == 4 || tipoSeleccionado_ == 6)) {
            const QString t = FormateaValorTipo(v, tipoSeleccionado_, ingles);
            valor(0)->setText(t);
            textosCargados_[0] = t;
            idPar_[0]->setText(id);
        } else if (p->PAR_MES >= 1 && p->PAR_MES <= 12) {
            // Factor months after the end of activity show 1,000 instead of the stored value: with
            // an end month of 9 that is October to December.
            const QString t = (tipoSeleccionado_ == 4 && MesFIN_Act < p->PAR_MES)
                                  ? QStringLiteral("1,000")
                                  : FormateaValorTipo(v, tipoSeleccionado_, ingles);
            valor(p->PAR_MES)->setText(t);
            // Kept so that saleValor can tell a box that was merely passed through from one whose
            // text has changed.
            textosCargados_[p->PAR_MES] = t;
            idPar_[p->PAR_MES]->setText(id);
        }
    }
    for (int i = 0; i <= 12; ++i)
        cambiado_[i] = false;
}

// Sets which boxes can be seen and typed in for the current tab, so it has to run after the tab
// has changed. Box 0 appears for FACTOR only and is always locked. The UTM months are locked, and
// Guardar_Final passes that lock on with each box.
void ParamControl2018::BloqueaValoresMes()
{
    const QString caption = captionSeleccionada();
    const bool grilla = caption == QLatin1String("FACTOR") || caption == QLatin1String("UTM")
                        || caption == QLatin1String("UF") || caption == QLatin1String("IPC");
    const bool factor = caption == QLatin1String("FACTOR");
    lblExeAnterior_->setVisible(grilla && factor);
    valor(0)->setVisible(grilla && factor);
    valor(0)->setReadOnly(true);
    const bool bloquea = caption == QLatin1String("UTM");
    for (int m = 1; m <= 12; ++m)
        valor(m)->setReadOnly(grilla && bloquea);
}

void ParamControl2018::MuestraPeriodoActividad(bool visible)
{
    // For products other than 5 the period stays hidden, whatever the caller asks.
    const bool v = Codigo_Producto == 5 && visible;
    for (QWidget* w : std::initializer_list<QWidget*>{titPerAct_, titMesIni_, titMesTer_, cmbMesIni_, cmbMesFin_})
        w->setVisible(v);
}

// Qt emits currentChanged when the new tab is already current, so tabAnterior_ remembers the one
// being left. The save must come before tabClick: until then the boxes and tipoSeleccionado_ still
// belong to the old tab, and tabClick reloads both.
void ParamControl2018::tabCambia(int index)
{
    // The strip's event before the change: the tab being left is stored when typed in.
    if (!activando_ && tabAnterior_ >= 0 && tabAnterior_ < tabGeneral_->count()
        && vt::param::tabSavesOnLeave(tabGeneral_->tabText(tabAnterior_), modificado_))
        Guardar_Final(tabGeneral_->tabData(tabAnterior_).toString());
    tabAnterior_ = index;
    tabClick(index);
}

// Chooses what lies on top for the new tab and loads it. The type is set first because CargaDatos
// reads it. frmParametro_ itself is never hidden, so hiding frmOtros_ is enough to bring the month
// grid or the variation table back into view.
void ParamControl2018::tabClick(int index)
{
    const QString caption = tabGeneral_->tabText(index);
    tipoSeleccionado_ = IdTipoPorNombre(caption);
    if (caption == captionOtros()) {
        CargaTablaIGC();
        MuestraTablaIGC();
        frmOtros_->setVisible(true);
        frmOtros_->raise();
        ocultaEspecial();
        frmVARIPC_->setVisible(false);
        grillaMeses_->setVisible(true);
        tituloParametro_->setText(caption);
        MuestraPeriodoActividad(false);
    } else if (caption == QLatin1String("VAR IPC")) {
        // Computed again on each visit, so points saved on the IPC tab a moment ago are included.
        CargaVarIPC();
        frmVARIPC_->setVisible(true);
        grillaMeses_->setVisible(false);
        frmOtros_->setVisible(false);
        ocultaEspecial();
        tituloParametro_->setText(QStringLiteral("FACTORES DE ACTUALIZACIÓN"));
        MuestraPeriodoActividad(true);
    } else {
        MuestraPeriodoActividad(caption == QLatin1String("FACTOR"));
        // Every move to a month tab checks box 14 first. A percentage such as 150 gives the
        // message and sends the user back to the last tab; an empty or unreadable text does not
        // stop the move.
        const QString porcentaje = valor(14)->text().trimmed();
        const std::optional<double> p = vt::param::parseNumber(porcentaje, modoIngles());
        if (!porcentaje.isEmpty() && p && *p > 100) {
            vt::msg::MsgBox(QStringLiteral("El porcentaje no puede ser mayor a 100"), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Critical, QStringLiteral("% Reajuste de Pago"));
            // This re-enters tabCambia and tabClick for the last tab, so its frame is already in
            // front when the box receives the focus.
            tabGeneral_->setCurrentIndex(5);
            valor(14)->setFocus();
        } else {
            // CargaDatos needs the type set above; BloqueaValoresMes goes by the tab's caption.
            CargaDatos();
            BloqueaValoresMes();
            frmParametro_->setVisible(true);
            grillaMeses_->setVisible(true);
            frmOtros_->setVisible(false);
            frmVARIPC_->setVisible(false);
            ocultaEspecial();
            tituloParametro_->setText(caption);
            if (porcentaje.isEmpty() && tituloParametro_->text() == QLatin1String("IPC"))
                Guardar_Final(QStringLiteral("IPC"));
        }
    }
    // The boxes now show loaded values, so leaving this tab again without typing saves nothing.
    modificado_ = false;
}

void ParamControl2018::anioClick()
{
    // With no year selected the data is invalid and nothing is loaded; the year already shown is
    // not reloaded either.
    const QVariant data = cmbAnio_->currentData();
    if (data.isValid() && data.toInt() != anioParametros_) {
        // What the user typed belongs to the year shown so far.
        if (anioParametros_ > 0 && vt::param::tabSavesOnLeave(captionSeleccionada(), modificado_))
            Guardar_Final(claveSeleccionada());
        // Guardar_Final writes under anioParametros_, so the year may change only after the save
        // above. Then all three views are refreshed, whichever tab is in front.
        anioParametros_ = static_cast<int16_t>(data.toInt());
        CargaDatos();
        BloqueaValoresMes();
        CargaVarIPC();
        MuestraTablaIGC();
    }
    tituloIGC_->setText(QStringLiteral("Impuesto Global Complementario - Año Trbutario ")
                        + QString::number(TextoAReal(cmbAnio_->currentText()) + 1, 'g', 15));
}

// Runs when a month is picked in either list; fin tells which. It accepts or undoes the choice and
// recomputes what depends on the period. The setting itself is stored later, by mesActividadSale
// or Terminate.
void ParamControl2018::mesActividadClick(bool fin)
{
    if (Codigo_Producto != 5) {
        MesINI_Act = 1;
        MesFIN_Act = 12;
        return;
    }
    QComboBox* combo = fin ? cmbMesFin_ : cmbMesIni_;
    // A reference, so the assignment further down changes the member itself.
    int16_t& actual = fin ? MesFIN_Act : MesINI_Act;
    const int dato = combo->currentData().toInt();
    if (dato == actual)
        return;
    // List positions are compared, so the same month at both ends is accepted: May to May is a
    // period of one month.
    if (cmbMesFin_->currentIndex() < cmbMesIni_->currentIndex()) {
        vt::msg::MsgBox(fin ? QStringLiteral("El Mes de Término de actividad debe ser mayor al Mes de Inicio.")
                            : QStringLiteral("El Mes de Inicio de actividad debe ser inferior al Mes de Término."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information, QStringLiteral("Período de Actividad"));
        // The list goes back to the month in force, position actual - 1, without calling this
        // handler again.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(actual - 1);
        return;
    }
    actual = static_cast<int16_t>(dato);
    const QString caption = captionSeleccionada();
    // Only these two tabs depend on the period. The order counts: RecalculaFactores stores the new
    // factors, and CargaDatos then reads them back into the boxes.
    if (caption == QLatin1String("FACTOR") || caption == QLatin1String("VAR IPC")) {
        RecalculaFactores();
        CargaVarIPC();
        CargaDatos();
    }
}

// Stores the month shown in the list when the focus leaves it, whether or not it has changed, and
// only for product 5.
void ParamControl2018::mesActividadSale(bool fin)
{
    if (Codigo_Producto != 5)
        return;
    QComboBox* combo = fin ? cmbMesFin_ : cmbMesIni_;
    grabaAjusteContribuyente(ID_Contribuyente, ID_Producto,
                             fin ? QStringLiteral("MESFIN_ACT") : QStringLiteral("MESINI_ACT"),
                             QString::number(combo->currentData().toInt()));
}

bool ParamControl2018::eventFilter(QObject* watched, QEvent* event)
{
    // Focus events are acted on and then passed on as usual; only a key press can be swallowed.
    if (event->type() == QEvent::FocusOut) {
        // Another window taking the focus (a message box, another program) is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QWidget::eventFilter(watched, event);
        if (watched == cmbMesIni_)
            mesActividadSale(false);
        else if (watched == cmbMesFin_)
            mesActividadSale(true);
        // A box that loses the focus is checked and formatted by saleValor, however the user left
        // it.
        for (int i = 0; i <= 15; ++i)
            if (watched == valor(i))
                saleValor(i);
    } else if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i <= 15; ++i) {
            if (watched == valor(i)) {
                bool descarta = false;
                // Returning true keeps the key from the line edit, so a refused character is never
                // inserted.
                teclaValor(i, static_cast<QKeyEvent*>(event), descarta);
                return descarta;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Sees each key before the box does and sets descarta when the box must not get it. Boxes 13 and
// 15 are read-only and skip the checks.
void ParamControl2018::teclaValor(int i, QKeyEvent* key, bool& descarta)
{
    descarta = false;
    if (i == 13 || i == 15)
        return;
    // Keys are turned into character codes: 13 for Enter, 9 for Tab, 8 for Backspace, otherwise
    // the first character typed. Arrows and similar keys carry no text and go straight to the box.
    int codigo = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        codigo = 13;
    else if (key->key() == Qt::Key_Tab)
        codigo = 9;
    else if (key->key() == Qt::Key_Backspace)
        codigo = 8;
    else if (!key->text().isEmpty())
        codigo = key->text().at(0).unicode();
    else
        return; // movement and editing keys are not characters
    if (!EsTeclaNumerica(codigo)) {
        descarta = true;
        return;
    }
    // Enter and Tab go to the next box by index, not by Qt's tab order. The change of focus in
    // turn runs saleValor for the box being left.
    if (codigo == 13 || codigo == 9) {
        if (i + 1 <= 15)
            valor(i + 1)->setFocus();
        descarta = true;
        return;
    }
    // A typed point becomes a comma: the comma goes in at the cursor, replacing any selection, and
    // the point itself is dropped.
    if (codigo == 46) {
        // The decimal comma.
        valor(i)->insert(QStringLiteral(","));
        descarta = true;
    }
}

// Shows the message itself, so callers only have to decide where the focus goes. What counts as a
// number depends on the current number mode.
bool ParamControl2018::EsNumeroValido(const QString& texto)
{
    if (vt::param::parseNumber(texto, modoIngles()))
        return true;
    vt::msg::MsgBox(QStringLiteral("Número inválido."), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    return false;
}

// Checks and formats a box when the focus leaves it. Nothing is stored here; that is left to
// Guardar_Final when the tab or year changes or the control ends.
void ParamControl2018::saleValor(int i)
{
    if (i == 13 || i == 15)
        return;
    QLineEdit* caja = valor(i);
    const bool ingles = modoIngles();
    if (i == 14) {
        const std::optional<double> actual = vt::param::parseNumber(caja->text(), ingles);
        if (actual && *actual == porcentajeReferencia_ && *actual <= 100)
            return;
        QString t = caja->text().trimmed();
        // An emptied percentage box is treated as 0.
        if (t.isEmpty())
            t = QStringLiteral("0");
        if (!EsNumeroValido(t)) {
            // The focus is still moving while this event is handled, so taking it back waits until
            // control returns to the event loop. The box is the timer's context, so the call is
            // dropped if the box is destroyed first.
            QTimer::singleShot(0, caja, [caja] { caja->setFocus(); });
        } else if (*vt::param::parseNumber(t, ingles) > 100) {
            vt::msg::MsgBox(QStringLiteral("El porcentaje no puede ser mayor a 100"), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Critical, QStringLiteral("% Reajuste de Pago"));
            tabGeneral_->setCurrentIndex(5);
            QTimer::singleShot(0, caja, [caja] { caja->setFocus(); });
        } else {
            caja->setText(vt::param::formatNumber(*vt::param::parseNumber(t, ingles), 1, false, ingles));
        }
        return;
    }
    // Text equal to what was loaded is neither checked nor rewritten, so passing through a box
    // changes nothing.
    if (caja->text() == textosCargados_[i])
        return;
    QString t = caja->text().trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    if (EsNumeroValido(t)) {
        // The typed figure is shown in the form of the selected type, the same formatter
        // CargaDatos uses.
        t = FormateaValorTipo(t, tipoSeleccionado_, ingles);
        caja->setText(t);
    } else {
        QTimer::singleShot(0, caja, [caja] { caja->setFocus(); });
    }
    textosCargados_[i] = t;
}

// Takes the tab's key, not its caption. For every key but "OTROS" the twelve months are looked at;
// box 0 is left out because it is always locked.
bool ParamControl2018::hayCambios(const QString& clave) const
{
    if (clave == QLatin1String("OTROS"))
        return cambiado_[14];
    for (int m = 1; m <= 12; ++m)
        if (cambiado_[m])
            return true;
    return false;
}

void ParamControl2018::limpiaCambios() { cambiado_.fill(false); }

bool ParamControl2018::Guardar_Final(const QString& Tab_a_Grabar)
{
    // The IPC tab derives the year's factors and UTM even with nothing typed: the save run when the
    // control is shown refreshes them from points stored elsewhere. Only derived months are written.
    const bool ipc = Tab_a_Grabar == QLatin1String("IPC");
    // Nothing typed counts as success, so callers need not ask first.
    if (!ipc && !hayCambios(Tab_a_Grabar))
        return true;
    // Holds the busy cursor until the method returns, whichever way it does.
    const vt::msg::BusyCursor busy;
    const bool ingles = modoIngles();
    vt::db::Error err;

    if (Tab_a_Grabar == QLatin1String("OTROS")) {
        // Empty text gives no value and is passed on as such to savePaymentAdjustment, while text
        // that is there but cannot be read as a number is refused.
        const std::optional<double> p = vt::param::parseNumber(valor(14)->text(), ingles);
        if (!p && !valor(14)->text().trimmed().isEmpty())
            return vt::admin::failAdminOperation(QStringLiteral("No coinciden los tipos"));
        if (p && *p > 100) {
            // The box's own check refuses it too; never store it on the way out of the tab.
            vt::msg::MsgBox(QStringLiteral("El porcentaje no puede ser mayor a 100"), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Critical, QStringLiteral("% Reajuste de Pago"));
            return false;
        }
        if (!vt::param::savePaymentAdjustment(p, err))
            return vt::admin::failAdminOperation(err);
        porcentajeReferencia_ = 0.6;
        // Only the percentage has been stored, so the marks of the month boxes stay.
        cambiado_[14] = false;
        return true;
    }

    // The month grid: the months the user changed in boxes open for input.
    vt::param::GridSave in;
    // Callers must not have moved anioParametros_ or tipoSeleccionado_ yet: both decide where the
    // typed figures are stored.
    in.year = anioParametros_;
    in.edicion = edicion_;
    in.type = tipoSeleccionado_;
    in.productCode = Codigo_Producto;
    in.activityEndMonth = MesFIN_Act;
    // Falls back to December while the month list has no selection.
    in.endMonthItemData = cmbMesFin_->currentData().isValid() ? cmbMesFin_->currentData().toInt() : 12;
    in.ipc = ipc;
    in.english = ingles;
    // Each month goes in with its text, whether the box is open for input and whether the user
    // typed in it, so that saveParameterGrid can tell typed figures from merely displayed ones.
    for (int m = 1; m <= 12; ++m)
        in.boxes[m] = {valor(m)->text(), !valor(m)->isReadOnly(), cambiado_[m]};
    vt::param::GridSaveResult r;
    if (!vt::param::saveParameterGrid(in, r, err)) {
        // When r.shown is set the user has already seen the reason, and a second message is
        // avoided. Either way the change marks are kept.
        if (!r.shown)
            vt::admin::failAdminOperation(err);
        return false;
    }

    // A key of 0 means the save returned none for that month, and the hidden box keeps the key it
    // had.
    for (int m = 1; m <= 12; ++m)
        if (r.keys[m] != 0)
            idPar_[m]->setText(QString::number(r.keys[m]));
    for (int m = 0; m <= 12; ++m)
        cambiado_[m] = false;
    // A notice only: the values have been stored by now and the method still returns true.
    if (r.utaWarning)
        vt::msg::MsgBox(
            QStringLiteral("Verifique que los valores de UF y puntos de IPC en los Parámetros estén ingresados hasta "
                           "Diciembre sino ingresar valores proyectados"),
            vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, QStringLiteral(" "));
    // The UTA in memory is replaced only when the save worked one out.
    if (r.uta)
        uta_ = *r.uta;
    return true;
}

// Rebuilds the year's update factors from the IPC points and stores them. Reading the points and
// writing the factors share one connection and one transaction, and the commit is the last step.
// It changes no box: callers run CargaDatos to show the result, or have done so before.
void ParamControl2018::RecalculaFactores()
{
    const vt::msg::BusyCursor busy;
    vt::admin::AdminOperation op;
    if (!op.open()) {
        op.fail();
        return;
    }
    vt::db::Transaction tx(op.db(), op.err);
    if (!op.err.ok()) {
        op.fail();
        return;
    }
    vt::param::FactorRecomputeInput in;
    in.year = anioParametros_;
    in.edicion = edicion_;
    in.productCode = Codigo_Producto;
    in.activityStartMonth = MesINI_Act;
    in.activityEndMonth = MesFIN_Act;
    in.endMonthItemData = cmbMesFin_->currentData().isValid() ? cmbMesFin_->currentData().toInt() : 12;
    ListParametro previos(edicion_);
    // The list runs its query on this operation's connection, inside the transaction begun above.
    previos.useConnection(&op.db());
    previos.ParIPCOCTNOVDICAnt(anioParametros_, 3);
    for (const auto& p : previos.mCol) {
        // Of the previous year's points only November and December are used; a missing month
        // leaves the input's default.
        if (p->PAR_MES == 11)
            in.previousNovember = p->PAR_Valor;
        if (p->PAR_MES == 12)
            in.previousDecember = p->PAR_Valor;
    }
    // Type 3 is the IPC points. The month test below also keeps the index into in.points within 1
    // to 12.
    ListParametro puntos(edicion_);
    puntos.useConnection(&op.db());
    puntos.ParametrosAnioTipo(anioParametros_, 3);
    for (const auto& p : puntos.mCol)
        if (p->PAR_MES >= 1 && p->PAR_MES <= 12)
            in.points[p->PAR_MES] = p->PAR_Valor;
    const vt::param::MonthSeries f = vt::param::recomputeFactorsFromPoints(in);
    Parametro escritor;
    escritor.useConnection(&op.db());
    // Product 5 gets factors of its own under type 6, since they depend on the activity period.
    // CargaDatos makes the same choice when reading; change both together.
    if (!escritor.GuardarUTMFACTOR(anioParametros_, Codigo_Producto == 5 ? 6 : 4, f))
        return;
    if (!tx.commit(op.err))
        op.fail();
}

void ParamControl2018::CargaVarIPC() { CalculaVariacionIPC(); }

// Recomputes the variation table from the stored points and shows it. Unlike RecalculaFactores it
// writes nothing to the database.
void ParamControl2018::CalculaVariacionIPC()
{
    vt::param::IpcVariationInput in;
    in.year = anioParametros_;
    ListParametro previos(edicion_);
    previos.ParIPCOCTNOVDICAnt(anioParametros_, 3);
    for (const auto& p : previos.mCol) {
        if (p->PAR_MES == 11)
            in.previousNovember = p->PAR_Valor;
        if (p->PAR_MES == 12)
            in.previousDecember = p->PAR_Valor;
    }
    if (anioParametros_ == 0)
        anioParametros_ = 2012;
    ListParametro filas(edicion_);
    filas.ParametrosAnioTipo(anioParametros_, 3);
    for (const auto& p : filas.mCol)
        in.rows.emplace_back(p->PAR_MES, p->PAR_Valor);
    // The qualified name calls the free function in vt::param, not this method; the display method
    // below does likewise.
    variacionIPC_ = vt::param::CalculaVariacionIPC(in);
    MuestraVariacionIPC();
}

void ParamControl2018::MuestraVariacionIPC()
{
    // The texts come with the same layout as the labels, column 1 to 12 by row 0 to 12. The end
    // month and the number mode go in here, so a change of either needs a new display.
    const auto textos = vt::param::MuestraVariacionIPC(variacionIPC_, MesFIN_Act, modoIngles());
    for (int c = 1; c <= 12; ++c)
        for (int j = 0; j <= 12; ++j)
            varIpc_[c][j]->setText(textos[c][j]);
}

// Also brings back the labels of row 8, which CargaTablaIGCEspecial hides; without this they would
// stay hidden after a visit to one of its years. The brackets are then read from gTablaIGC.
void ParamControl2018::CargaTablaIGC()
{
    for (QLabel* l : {label1_16_, rotD_[8], rotH_[8], rotT_[8], rotR_[8]})
        l->setVisible(true);
    vt::param::loadIgcTable(cmbAnio_->currentData().toInt());
}

void ParamControl2018::CargaTablaIGCEspecial()
{
    if (!frmParametroE_)
        return; // the older edition has no special table
    label76_->setText(QStringLiteral("Tabla Especial IGC, según art. 52 Bis LIR para autoridades, Año Tributario ")
                      + QString::number(kAnioEdicion));
    // Outside 2017 to 2020 only the title is rewritten; no table is loaded and row 8 is left as it
    // is.
    const int y = cmbAnio_->currentData().toInt();
    if (y < 2017 || y > 2020)
        return;
    for (QLabel* l : {label1_16_, rotD_[8], rotH_[8], rotT_[8], rotR_[8]})
        l->setVisible(false);
    vt::param::loadSpecialIgcTable(y);
}

// Fills the bracket table and the boxes beside it for the selected year. Brackets are loaded into
// a global table, the year's UTA is read, and igcTableTexts turns both into texts.
void ParamControl2018::MuestraTablaIGC()
{
    const bool actual = edicion_ == vt::admin::Edition::Current;
    if (actual)
        llenaRIAALR();
    const int y = cmbAnio_->currentData().toInt();
    // n is the last index, not a count: 7 fills eight rows, 6 fills seven. Seven go with the years
    // below, for which CargaTablaIGCEspecial hides row 8.
    int n = 7;
    TasasGlobal_t tabla;
    if (actual && y >= 2017 && y <= 2019) {
        n = 6;
        CargaTablaIGCEspecial();
        tabla = gTablaIGCEspecial;
    } else {
        CargaTablaIGC();
        tabla = gTablaIGC;
    }
    // The brackets are shown in pesos in both editions: without the year's UTA they would read 0.
    cargaUTA();
    const bool ingles = modoIngles();
    const auto filas = vt::param::igcTableTexts(tabla, n, uta_, ingles);
    for (int i = 0; i <= n; ++i) {
        const auto& f = filas[i];
        // The texts are numbered from 0 and the labels from 1, so bracket 0 goes to row 1.
        rotD_[i + 1]->setText(f.from);
        rotH_[i + 1]->setText(f.to);
        rotT_[i + 1]->setText(f.rate);
        rotR_[i + 1]->setText(f.deduction);
    }
    valor(15)->setText(textoNumero(uta_, ingles));
    // Reads the table that llenaRIAALR filled at the start of this method, so that call must come
    // first.
    if (actual)
        valor(14)->setText(textoNumero(traerReajuste(static_cast<int16_t>(y)), ingles));
    // A negative ceiling is shown in parentheses: -500 appears as (500).
    const QString tope = vt::param::formatNumber(std::fabs(topeRebajaAvaluo_), 0, true, ingles);
    valor(13)->setText(topeRebajaAvaluo_ < 0 ? QLatin1Char('(') + tope + QLatin1Char(')') : tope);
    // Box 14 now holds a loaded figure. anioClick saves a typed one before it comes here.
    cambiado_[14] = false;
}

void ParamControl2018::MuestraTablaIGCEspecial()
{
    if (!frmParametroE_)
        return;
    llenaRIAALR();
    const int y = cmbAnio_->currentData().toInt();
    CargaTablaIGCEspecial();
    // Again a last index: years before 2017 fill only the first row, later ones all eight.
    const int n = y < 2017 ? 0 : 7;
    cargaUTA();
    const auto filas = vt::param::igcTableTexts(gTablaIGCEspecial, n, uta_, modoIngles());
    for (int i = 0; i <= n; ++i) {
        const auto& f = filas[i];
        rotDE_[i]->setText(f.from);
        rotHE_[i]->setText(f.to);
        rotTE_[i]->setText(f.rate);
        rotRE_[i]->setText(f.deduction);
    }
}

// Caches the payment adjustment percentage of each year from 2005 to 2019 as pairs of year and
// value.
void ParamControl2018::llenaRIAALR()
{
    const int anios[15] = {2019, 2018, 2017, 2016, 2015, 2014, 2013, 2012, 2011, 2010, 2009, 2008, 2007, 2006, 2005};
    for (int r = 0; r < 15; ++r) {
        reajustes_[r][0] = anios[r];
        // The leading colons choose the global function; the member of the same name only searches
        // this cache.
        reajustes_[r][1] = ::traerReajuste(anios[r]);
    }
    reajustes_[15][0] = 0;
    reajustes_[15][1] = 0;
}

// Returns 0 for a year that is not cached, for example 2004.
double ParamControl2018::traerReajuste(int16_t anio) const
{
    for (const auto& fila : reajustes_)
        if (static_cast<int>(fila[0]) == anio)
            return fila[1];
    return 0;
}

// The annual unit is twelve times December's UTM, which is type 2: a UTM of 50,000 gives a UTA of
// 600,000. The brackets depend on it, so it is read before igcTableTexts is called.
void ParamControl2018::cargaUTA()
{
    ListParametro lista(edicion_);
    lista.ParUTMDIC(static_cast<int16_t>(cmbAnio_->currentData().toInt()), 2);
    for (const auto& p : lista.mCol)
        if (p->PAR_MES == 12)
            uta_ = p->PAR_Valor * 12;
}

std::shared_ptr<Constante_CP> ParamControl2018::ajusteContribuyente(int32_t idContrib, int32_t idProd,
                                                                    const QString& nombre)
{
    // The taxpayer's settings for the product and for all products, in name order; the first
    // of that name counts.
    ListConstante_CP lista;
    lista.Constantes_Contrib_Prod(idContrib, idProd);
    for (const auto& ajuste : lista)
        if (ajuste->CONST_CP_NOMBRE == nombre)
            return ajuste;
    // No such setting; callers test the pointer and use their default.
    return nullptr;
}

// The value travels as text together with its type name, "INTEGER", whichever setting is written.
bool ParamControl2018::grabaAjusteContribuyente(int32_t idContrib, int32_t idProd, const QString& nombre,
                                                const QString& valorTexto)
{
    Constante_CP ajuste;
    return ajuste.Actualizar(idContrib, idProd, nombre, valorTexto, QStringLiteral("INTEGER"));
}

// The session's taxpayer comes first; 0 there means none is open, and the global one is used.
int32_t ParamControl2018::contribuyenteAbierto() const
{
    return IdContribuyenteSesion != 0 ? IdContribuyenteSesion : gIdContribuyente;
}

// Stored under product 0, and FNBusca_IGC_ESPECIAL must look there too.
void ParamControl2018::Graba_IGC_ESPECIAL(int16_t opc)
{
    grabaAjusteContribuyente(contribuyenteAbierto(), 0, QStringLiteral("IGC_ESP"),
                             opc != 0 ? QStringLiteral("1") : QStringLiteral("0"));
}

int16_t ParamControl2018::FNBusca_IGC_ESPECIAL()
{
    const auto ajuste = ajusteContribuyente(contribuyenteAbierto(), 0, QStringLiteral("IGC_ESP"));
    // Only "1", with blanks trimmed, counts as chosen; a missing setting gives 0.
    return ajuste && ajuste->Const_CP_Valor.trimmed() == QLatin1String("1") ? 1 : 0;
}

// Expects ActivarControl to have run, because the save needs its year and type. Qt also sends this
// event when a minimised window is restored, so that too returns to the first tab and refreshes
// the derived values.
void ParamControl2018::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (tabGeneral_->currentIndex() != 0)
        tabGeneral_->setCurrentIndex(0);
    Guardar_Final(QStringLiteral("IPC"));
    // The box exists in the current edition only.
    if (!chkTBI_)
        return;
    const QSignalBlocker block(chkTBI_);
    chkTBI_->setChecked(FNBusca_IGC_ESPECIAL() == 1);
}

// Stores what is still pending when the control ends: the activity months for product 5, then
// whatever was typed in the current tab. It reads the widgets and writes to the database, so both
// must still be usable.
void ParamControl2018::Terminate()
{
    if (terminado_)
        return;
    // Set before the work starts, so the destructor's call does nothing once the host has already
    // made its own.
    terminado_ = true;
    if (Codigo_Producto == 5) {
        grabaAjusteContribuyente(ID_Contribuyente, ID_Producto, QStringLiteral("MESINI_ACT"),
                                 QString::number(cmbMesIni_->currentData().toInt()));
        grabaAjusteContribuyente(ID_Contribuyente, ID_Producto, QStringLiteral("MESFIN_ACT"),
                                 QString::number(cmbMesFin_->currentData().toInt()));
    }
    if (vt::param::tabSavesOnLeave(captionSeleccionada(), modificado_))
        Guardar_Final(claveSeleccionada());
}
