// The entry dialog of one withholding document of the Form 50 book (LibRetDetF50). Its rules are in
// books/withholdings/ReglasRet.h and ListasF50.h.

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/store/Referencias.h"
#include "books/withholdings/ListasF50.h"
#include "books/withholdings/ui/RetencionesUi.h"
#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

// aceptar shows this text when the type list of the chosen group is empty, and then refuses to
// save.
const QString kSinTipos =
    QString::fromUtf8("Los parámetros de retenciones de la instalación no tienen tipos de retención "
                      "para el grupo elegido; no es posible calcular el impuesto.");

const char* const kTasas85[] = {"10", "15", "16", "16.5", "17"};

// The parent owns the list and also receives its events through eventFilter, so it has to be the
// dialog itself.
QComboBox* lista(QWidget* padre, const QString& nombre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->installEventFilter(padre);
    return c;
}

} // namespace

// Builds the fields, lays them out in three groups, connects them, and then prepares and loads the
// row. The lists and check boxes are connected through activated and clicked, which Qt emits for
// user actions and not for setCurrentIndex or setChecked. Loading a row therefore runs no handler
// by itself, and the code calls grupoElegido or tipoElegido where it needs their effect.
LibRetDetF50::LibRetDetF50(QWidget* parent) : RetDialogBase(parent)
{
    setObjectName(QStringLiteral("LibRetDetF50"));
    setWindowTitle(QStringLiteral("Ingreso de Impuestos Retenidos"));
    TglRefExp = new QLineEdit(this);
    TglRefExp->setObjectName(QStringLiteral("TglRefExp"));
    TnoNumRefExp = numero(QStringLiteral("TnoNumRefExp"), 999999999.0, 0);
    TnoNumRefExp->setAgrupar(false);
    TnoNumRefExp->setReadOnly(true);
    TnoNumRefExp->setMaximumWidth(80);
    tglRazSoc = new TextGeneral(this);
    tglRazSoc->setObjectName(QStringLiteral("tglRazSoc"));
    tglRazSoc->setMaxLength(60);
    CmbPais = lista(this, QStringLiteral("CmbPais"));
    CmbRelacion = lista(this, QStringLiteral("CmbRelacion"));
    cmbGrpImpto = lista(this, QStringLiteral("cmbGrpImpto"));
    cmbImpto = lista(this, QStringLiteral("cmbImpto"));
    cmbPorc = lista(this, QStringLiteral("cmbPorc"));
    // tipoElegido shows the rate list for type 85 and hides it for the other types.
    cmbPorc->hide();
    CmbConvenio = lista(this, QStringLiteral("CmbConvenio"));
    CmbTRenta = lista(this, QStringLiteral("CmbTRenta"));
    cmbDia = lista(this, QStringLiteral("cmbDia"));
    cmbMes = lista(this, QStringLiteral("cmbMes"));
    cmbAno = lista(this, QStringLiteral("cmbAno"));
    for (QComboBox* c : {CmbPais, CmbRelacion, CmbConvenio, CmbTRenta})
        c->setMinimumContentsLength(40);
    ChkFUT = new QCheckBox(QStringLiteral("FUT"), this);
    ChkFUT->setObjectName(QStringLiteral("ChkFUT"));
    ChKObra = new QCheckBox(QString::fromUtf8("Obra Específica"), this);
    ChKObra->setObjectName(QStringLiteral("ChKObra"));
    const double max = 999999999999999.0;
    // The length of 12 given to the first four amounts is provisional: PreparaVentana sets it
    // again according to how the month is entered.
    tnoBruto = numero(QStringLiteral("tnoBruto"), max, 12);
    tnoIncremento = numero(QStringLiteral("tnoIncremento"), max, 12);
    tnoImpto = numero(QStringLiteral("tnoImpto"), max, 12);
    tnoCredito = numero(QStringLiteral("tnoCredito"), max, 12);
    tnoNeto = numero(QStringLiteral("tnoNeto"), max, 0);
    tnoNeto->setReadOnly(true);
    tnoMonto = numero(QStringLiteral("tnoMonto"), max, 0);
    tnoCredDer = numero(QStringLiteral("tnoCredDer"), max, 0);
    // This amount, unlike the others here, is given a negative lower limit.
    tnoCredDer->setMinimo(-max);
    tnoCredLIR = numero(QStringLiteral("tnoCredLIR"), max, 0);
    tnoCredLIR->setReadOnly(true);
    tnoCredPD = numero(QStringLiteral("tnoCredPD"), max, 0);
    tnoCredPD->setReadOnly(true);

    auto* raiz = new QVBoxLayout(this);
    auto* datos = new QGroupBox(QStringLiteral("Datos"), this);
    auto* gd = new QGridLayout(datos);
    gd->addWidget(etiqueta(QStringLiteral("R.U.T.:")), 0, 0);
    gd->addWidget(trtRutEmp, 0, 1);
    gd->addWidget(etiqueta(QStringLiteral("Tax Id"), QStringLiteral("lblTaxId")), 0, 2);
    gd->addWidget(TglRefExp, 0, 3);
    gd->addWidget(TnoNumRefExp, 0, 4);
    gd->addWidget(etiqueta(QStringLiteral("Nombre"), QStringLiteral("lblRazSoc")), 1, 0);
    gd->addWidget(tglRazSoc, 1, 1, 1, 4);
    gd->addWidget(etiqueta(QStringLiteral("Domicilio :")), 2, 0);
    gd->addWidget(tglDireccion, 2, 1, 1, 4);
    gd->addWidget(etiqueta(QStringLiteral("Código Pais :")), 3, 0);
    gd->addWidget(CmbPais, 3, 1, 1, 4);
    gd->addWidget(etiqueta(QString::fromUtf8("Tipo Relación :")), 4, 0);
    gd->addWidget(CmbRelacion, 4, 1, 1, 4);
    raiz->addWidget(datos);
    auto* doc = new QGroupBox(QStringLiteral("Documento"), this);
    auto* gc = new QGridLayout(doc);
    gc->addWidget(etiqueta(QString::fromUtf8("Tipo de Retención :")), 0, 0);
    gc->addWidget(cmbGrpImpto, 0, 1, 1, 3);
    gc->addWidget(etiqueta(QString::fromUtf8("Detalle de Retención :"), QStringLiteral("lblImpto")), 1, 0);
    gc->addWidget(cmbImpto, 1, 1, 1, 2);
    gc->addWidget(cmbPorc, 1, 3);
    gc->addWidget(etiqueta(QString::fromUtf8("Nº de Certificado :"), QStringLiteral("lblNumDoc")), 2, 0);
    gc->addWidget(TnoNumDoc, 2, 1);
    gc->addWidget(etiqueta(QString::fromUtf8("Día de Pago :")), 2, 2);
    gc->addWidget(txtDia, 2, 3);
    gc->addWidget(etiqueta(QString::fromUtf8("Cód renta País convenio :")), 3, 0);
    gc->addWidget(CmbConvenio, 3, 1, 1, 3);
    gc->addWidget(etiqueta(QStringLiteral("Tipo Renta OECD :")), 4, 0);
    gc->addWidget(CmbTRenta, 4, 1, 1, 3);
    gc->addWidget(etiqueta(QStringLiteral("Fecha de Cert. residencia :")), 5, 0);
    auto* fecha = new QHBoxLayout;
    fecha->addWidget(cmbDia);
    fecha->addWidget(cmbMes);
    fecha->addWidget(cmbAno);
    fecha->addWidget(ChkFUT);
    fecha->addWidget(ChKObra);
    gc->addLayout(fecha, 5, 1, 1, 3);
    raiz->addWidget(doc);
    auto* mon = new QGroupBox(QStringLiteral("Montos"), this);
    auto* gm = new QGridLayout(mon);
    const std::pair<const char*, TextNumero*> filas[] = {
        {"Monto Bruto :", tnoBruto},
        {"Incremento por Impuesto de Primera Categoría :", tnoIncremento},
        {"Impuesto Retenido :", tnoImpto},
        {"Crédito :", tnoCredito},
        {"Neto :", tnoNeto},
        {"Monto Donación :", tnoMonto},
        {"Crédito a que tiene derecho la donación :", tnoCredDer},
        {"Crédito Art 63 LIR reemplazado Art 6/9  Ley 20.444", tnoCredLIR},
        {"Crédito por donación Art 6/9 Ley 20.444:", tnoCredPD}};
    // Five rows to a column, each entry taking a label cell and a field cell. The seventh entry
    // has f = 6, so it goes to row 1 with its label in column 2 and its field in column 3.
    int f = 0;
    for (const auto& [texto, campo] : filas) {
        gm->addWidget(etiqueta(QString::fromUtf8(texto)), f % 5, (f / 5) * 2);
        gm->addWidget(campo, f % 5, (f / 5) * 2 + 1);
        ++f;
    }
    raiz->addWidget(mon);
    auto* pie = new QHBoxLayout;
    pie->addWidget(etiqueta(QStringLiteral("Dato Usuario :"), QStringLiteral("lblDato")));
    pie->addWidget(tglDato);
    pie->addStretch();
    pie->addWidget(cmdAceptar);
    pie->addWidget(cmdCancelar);
    raiz->addLayout(pie);

    wirePayee(tglRazSoc);
    connect(TglRefExp, &QLineEdit::editingFinished, this, &LibRetDetF50::taxIdFinished);
    connect(cmbGrpImpto, &QComboBox::activated, this, &LibRetDetF50::grupoElegido);
    connect(cmbImpto, &QComboBox::activated, this, &LibRetDetF50::tipoElegido);
    connect(cmbPorc, &QComboBox::activated, this, &LibRetDetF50::tasaElegida);
    connect(CmbPais, &QComboBox::activated, this, &LibRetDetF50::paisElegido);
    connect(ChkFUT, &QCheckBox::clicked, this, &LibRetDetF50::CalculaNeto);
    connect(ChKObra, &QCheckBox::clicked, this, &LibRetDetF50::CalculaNeto);
    // editingFinished also comes when the field is left unchanged. reg_.ndBruto serves as the last
    // gross amount handled, so new amounts are suggested after a real change and a tax corrected
    // by hand survives a mere pass through the field. The net is recalculated in both cases.
    connect(tnoBruto, &QLineEdit::editingFinished, this, [this] {
        if (tnoBruto->value() != reg_.ndBruto) {
            SugiereMontos(grupoActual(), tipoActual());
            reg_.ndBruto = tnoBruto->value();
        }
        CalculaNeto();
    });
    for (TextNumero* n : {tnoIncremento, tnoImpto, tnoCredito})
        connect(n, &QLineEdit::editingFinished, this, [this, n] {
            // Decimals are dropped before the check, so 1250.7 becomes 1250. ValidaMontos may then
            // write corrected amounts into the fields; its result is not needed here, since
            // aceptar validates again before saving.
            n->setValue(std::floor(n->value()));
            ValidaMontos();
            if (tnoBruto->value() == 0)
                vt::msg::MsgBox(QStringLiteral("El Monto Bruto debe ser distinto de cero."), Buttons::Ok,
                                Icon::Information);
        });
    for (TextNumero* n : {tnoMonto, tnoCredDer})
        connect(n, &QLineEdit::editingFinished, this, &LibRetDetF50::CalculaNeto);
    connect(cmdAceptar, &QPushButton::clicked, this, &LibRetDetF50::aceptar);

    // The order matters: PreparaVentana fills the group and date lists in which MuestraRetencion
    // looks up the stored values.
    PreparaVentana();
    MuestraRetencion();
}

// With nothing selected, currentData is an invalid QVariant and toInt gives 0, so 0 stands for no
// group here and for no type in tipoActual.
int16_t LibRetDetF50::grupoActual() const { return static_cast<int16_t>(cmbGrpImpto->currentData().toInt()); }
int16_t LibRetDetF50::tipoActual() const { return static_cast<int16_t>(cmbImpto->currentData().toInt()); }
// The rate the parameters give for the selected type. It can differ from mdTasa, which holds the
// rate in use: the one picked for type 85 or the one stored with the row. The net calculation and
// the validation receive both.
double LibRetDetF50::tasaTipoActual() const { return TasaRetencionTipo(tipoActual()); }

// Country items carry no item data, unlike those of the other lists. Their code is taken from the
// item text with codigoPaisEntrada wherever it is needed.
void LibRetDetF50::gCargarCMBPaises()
{
    CargaListaPaises();
    CmbPais->clear();
    for (const QString& e : vt::books::listaPaises())
        CmbPais->addItem(e);
}

// Stores the code of each entry as item data, which MuestraRetencion uses to find the stored code
// and GrabaRetencion to save it. Clearing first keeps a second call from doubling the entries.
static void fill(QComboBox* c, const QStringList& entradas)
{
    c->clear();
    for (const QString& e : entradas)
        c->addItem(e, vt::books::codigoEntrada(e));
}

void LibRetDetF50::gCargarCMBRelacionF50()
{
    CargaListaRelacionF50();
    fill(CmbRelacion, vt::books::listaRelacionF50());
}

void LibRetDetF50::gCargarCMBOECD()
{
    CargaListaRentasOCDE();
    fill(CmbTRenta, vt::books::listaRentasOCDE());
}

void LibRetDetF50::gCargarCMBCodImpuesPAISCOnvenio()
{
    CargaListaImpuestosF50();
    fill(CmbConvenio, vt::books::listaImpuestosF50());
}

// Must run before a row's codes are selected, because each of these loaders clears its list and
// the selection with it.
void LibRetDetF50::gCargarParamF50()
{
    gCargarCMBPaises();
    gCargarCMBRelacionF50();
    gCargarCMBCodImpuesPAISCOnvenio();
    gCargarCMBOECD();
}

// Adapts the window to the session: the working month, a month entered document by document or as
// totals, and a book that came from another origin.
void LibRetDetF50::PreparaVentana()
{
    setWindowTitle(QStringLiteral("Ingreso de Impuestos Retenidos del Mes de ") + TextoMes(gSesionLibros.nMes)
                   + QStringLiteral(" de ") + QString::number(gSesionLibros.nAno));
    factores_ = vt::books::factoresPrimeraCategoria(gSesionLibros.nAno);
    LlenaComboGruposRet(*cmbGrpImpto, 2);
    const bool totalizado = !detallado();
    if (totalizado) {
        // findChild goes by object name and its result is used unchecked, so the names given to
        // these labels in the constructor must stay the same as the ones here.
        findChild<QLabel*>(QStringLiteral("lblTaxId"))->hide();
        TglRefExp->hide();
        TnoNumRefExp->setValue(0);
        // A month entered as totals has no payee, so the name field shows the establishment
        // instead and cannot be edited.
        tglRazSoc->setText(NombreSucursal(gSesionLibros.nlNumItemSuc));
        tglRazSoc->setReadOnly(true);
        findChild<QLabel*>(QStringLiteral("lblRazSoc"))->setText(QStringLiteral("Establecimiento"));
        findChild<QLabel*>(QStringLiteral("lblNumDoc"))->hide();
        TnoNumDoc->hide();
        findChild<QLabel*>(QStringLiteral("lblDato"))->hide();
        tglDato->hide();
    }
    // Totals may be longer than the amounts of a single document, hence 15 characters against 12.
    for (TextNumero* n : {tnoBruto, tnoIncremento, tnoImpto, tnoCredito})
        n->setMaxLength(totalizado ? 15 : 12);
    // Rows of a book with another origin are shown for viewing: Accept disappears and Cancel
    // becomes a plain close button.
    if (gSesionLibros.nLibroOtroOrigen != 0) {
        for (QLineEdit* e : std::initializer_list<QLineEdit*>{TglRefExp, tglRazSoc, tglDato, TnoNumDoc, tnoBruto,
                                                              tnoImpto, tnoCredito})
            e->setReadOnly(true);
        for (QWidget* w : std::initializer_list<QWidget*>{txtDia, cmbGrpImpto, cmbImpto, cmbPorc})
            w->setEnabled(false);
        cmdAceptar->hide();
        cmdCancelar->setText(QStringLiteral("&Cerrar"));
    }
    // Certificate dates: days 1 to 31, the months, and the years 2013 to 2021 whatever the working
    // year, so a certificate later than the declared year can be chosen.
    for (int d = 1; d <= 31; ++d)
        cmbDia->addItem(QString::number(d), d);
    for (int m = 1; m <= 12; ++m)
        cmbMes->addItem(TextoMes(m), m);
    for (int a = 2013; a <= 2021; ++a)
        cmbAno->addItem(QString::number(a), a);
    // Adding the first item to an empty QComboBox selects it. Going back to -1 leaves the date
    // unset, which Validar_RET reports as not chosen.
    for (QComboBox* c : {cmbDia, cmbMes, cmbAno})
        c->setCurrentIndex(-1);
}

// Loads the row named by gIdRegistro, where 0 means a new one. The steps depend on each other: the
// group fills the type list, the type resets the rates and the certificate date, and the stored
// rate and date can be set after that.
void LibRetDetF50::MuestraRetencion()
{
    // While this flag is set, tipoElegido and tasaElegida suggest no amounts, so the stored ones
    // are not replaced by calculated ones.
    cargando_ = true;
    reg_.nlNumItem = gIdRegistro;
    reg_.nlNumItemRefExp = 0;
    TnoNumRefExp->setValue(0);
    gCargarParamF50();
    if (reg_.nlNumItem == 0) {
        // These are the values tipoElegido and tasaElegida compare with. The flag is cleared
        // before grupoElegido runs, so the first group of the list is treated as if the user had
        // picked it.
        grupo_ = 37;
        tipo_ = 37;
        mdTasa = 5;
        cargando_ = false;
        cmbGrpImpto->setCurrentIndex(0);
        grupoElegido();
        // With the remembered gross at 0, the first amount other than zero that the user types
        // brings a suggestion.
        reg_.ndBruto = reg_.ndIncremento = reg_.ndImpto = reg_.ndCredito = reg_.ndNeto = 0;
        // Filling the lists selected their first entry; a new row must start with none, so that a
        // missing choice can be told from a made one.
        for (QComboBox* c : {CmbPais, CmbRelacion, CmbConvenio, CmbTRenta})
            c->setCurrentIndex(-1);
        return;
    }
    // A true result ends the load. The flag is cleared first, or later choices of the user would
    // bring no suggested amounts.
    if (gBARegRet_Read(reg_)) {
        cargando_ = false;
        return;
    }
    if (detallado()) {
        TnoNumRefExp->setValue(reg_.nlNumItemRefExp);
        TglRefExp->setText(NumRefExpUsuario(reg_.nlNumItemRefExp));
        tglRazSoc->setText(NombreReferenciaExp(reg_.nlNumItemRefExp));
        tglDireccion->setText(DireccionReferenciaExp(reg_.nlNumItemRefExp));
    }
    txtDia->setText(QString::number(reg_.dtFechaDoc.day()));
    TnoNumDoc->setValue(reg_.nlNumDoctxt.trimmed().toDouble());
    tnoBruto->setValue(reg_.ndBruto);
    tnoIncremento->setValue(reg_.ndIncremento);
    tnoImpto->setValue(reg_.ndImpto);
    tnoCredito->setValue(reg_.ndCredito);
    tnoNeto->setValue(reg_.ndNeto);
    tglDato->setText(reg_.sCodDatoUsuario);
    // The row stores the type and not the group, so the group is derived from it. grupoElegido
    // then fills the type list and selects its first type, after which the stored type is selected
    // and tipoElegido runs again for it.
    cmbGrpImpto->setCurrentIndex(cmbGrpImpto->findData(vt::books::groupOfStoredType(reg_.nbTipo)));
    grupoElegido();
    cmbImpto->setCurrentIndex(cmbImpto->findData(reg_.nbTipo));
    tipoElegido();
    // The nine T are what GrabaRetencion stores as RUT in a month entered as totals; they are
    // shown as an empty field.
    trtRutEmp->setValue(reg_.sRut == QStringLiteral("TTTTTTTTT") ? QString() : reg_.sRut);
    rutAntes_ = trtRutEmp->value();
    ChkFUT->setChecked(reg_.FUT);
    ChKObra->setChecked(reg_.OBRA);
    // The search goes by the code inside the item text, as these items have no data. An empty or
    // unlisted code leaves the list without a selection.
    int pais = -1;
    for (int i = 0; i < CmbPais->count() && !reg_.CODPAIS.isEmpty(); ++i)
        if (vt::books::codigoPaisEntrada(CmbPais->itemText(i)) == reg_.CODPAIS)
            pais = i;
    CmbPais->setCurrentIndex(pais);
    CmbRelacion->setCurrentIndex(CmbRelacion->findData(static_cast<int>(reg_.TipoRel)));
    CmbConvenio->setCurrentIndex(CmbConvenio->findData(static_cast<int>(reg_.PAISCONV)));
    CmbTRenta->setCurrentIndex(CmbTRenta->findData(static_cast<int>(reg_.OECD)));
    // Must come after tipoElegido, which clears the three date lists.
    if (reg_.nbTipo == 85 && reg_.FECCERT.isValid()) {
        cmbDia->setCurrentIndex(cmbDia->findData(reg_.FECCERT.day()));
        cmbMes->setCurrentIndex(cmbMes->findData(reg_.FECCERT.month()));
        // A stored year outside the list loads as stored, so a save keeps it.
        const int anio = reg_.FECCERT.year();
        if (cmbAno->findData(anio) < 0) {
            // Finds the place that keeps the years ascending: 2024 goes after 2021, and 2010 goes
            // first.
            int pos = 0;
            while (pos < cmbAno->count() && cmbAno->itemData(pos).toInt() < anio)
                ++pos;
            cmbAno->insertItem(pos, QString::number(anio), anio);
        }
        cmbAno->setCurrentIndex(cmbAno->findData(anio));
    }
    tnoMonto->setValue(reg_.MONTODON);
    tnoCredDer->setValue(reg_.CRED1);
    tnoCredLIR->setValue(reg_.CRED2);
    tnoCredPD->setValue(reg_.CRED3);
    // Replaces the rate left by grupoElegido and tipoElegido, so the row keeps the rate it was
    // saved with even if the parameters now give another.
    mdTasa = reg_.ndTasa;
    if (reg_.nbTipo == 85) {
        // Selects the first listed rate at or above the stored one: a stored 15.5 shows 16. This
        // changes the list alone; mdTasa stays at 15.5 until the user picks a rate.
        int i = -1;
        for (int k = 0; k < cmbPorc->count(); ++k)
            if (cmbPorc->itemText(k).toDouble() >= reg_.ndTasa) {
                i = k;
                break;
            }
        // A rate of zero or less selects nothing. One above 17 and up to 20, say 18, matches no
        // entry, so 20 is added for this row and selected. Above 20 the list stays without a
        // selection.
        if (reg_.ndTasa <= 0)
            i = -1;
        else if (reg_.ndTasa > 17 && reg_.ndTasa <= 20) {
            cmbPorc->addItem(QStringLiteral("20"));
            i = cmbPorc->count() - 1;
        }
        cmbPorc->setCurrentIndex(i);
    }
    // From here on these are the values against which a new choice is compared. tipo_ is also the
    // type that GrabaRetencion stores.
    grupo_ = grupoActual();
    tipo_ = reg_.nbTipo;
    cargando_ = false;
}

// Rebuilds the type list for the chosen group and hands over to tipoElegido, which sets the rate
// and the amounts. It starts with the credit and the increment locked and the type list hidden,
// and opens them again where the group needs it.
void LibRetDetF50::grupoElegido()
{
    tnoCredito->setReadOnly(true);
    tnoIncremento->setReadOnly(true);
    findChild<QLabel*>(QStringLiteral("lblImpto"))->hide();
    cmbImpto->hide();
    // A rate of 0 makes tipoElegido take the rate of the type even while a row is loading.
    mdTasa = 0;
    cmbImpto->clear();
    const int grupo = grupoActual();
    struct Fija {
        int grupo;
        const char* texto;
    };
    // Groups with a single type, whose number equals the group's. The item is still added to the
    // hidden list, because tipoActual reads the type from there.
    static const Fija fijas[] = {{1, "Linea 32 Cód.151 (Honorarios Sug.10%)"},
                                 {2, "Linea 33 Cód.153 (Participaciones a Directores Sug.10%)"},
                                 {30, "Linea 30 Cód.50 (Rentas Capitales Mobiliarios Sug.15%)"},
                                 {35, "Linea 35 Cód.56 (Retención a Mineros)"}};
    bool fija = false;
    for (const Fija& f : fijas)
        if (f.grupo == grupo) {
            cmbImpto->addItem(QString::fromUtf8(f.texto), grupo);
            fija = true;
        }
    if (!fija) {
        findChild<QLabel*>(QStringLiteral("lblImpto"))->show();
        cmbImpto->show();
        LlenaComboTiposRet(static_cast<int16_t>(grupo), *cmbImpto);
        // Group 37 lets the user enter the credit and the increment. tipoElegido then decides on
        // the increment once more, according to the type.
        if (grupo == 37 && gSesionLibros.nLibroOtroOrigen != 1) {
            tnoIncremento->setReadOnly(false);
            tnoCredito->setReadOnly(false);
        }
    }
    // On an empty list this selects nothing and the type reads as 0; aceptar refuses such a group.
    cmbImpto->setCurrentIndex(0);
    tipoElegido();
}

// Applies the chosen type. Type 85 takes its rate from the list and has a certificate date; the
// others take the rate from TasaRetencionTipo and have their date lists cleared and disabled.
void LibRetDetF50::tipoElegido()
{
    cmbPorc->clear();
    const int16_t grupo = grupoActual();
    const int16_t tipo = tipoActual();
    if (tipo == 85) {
        cmbPorc->show();
        for (const char* t : kTasas85)
            cmbPorc->addItem(QLatin1String(t));
        // For a user's choice the first rate, 10, is selected and applied at once. During a load
        // MuestraRetencion selects the rate afterwards.
        if (!cargando_) {
            cmbPorc->setCurrentIndex(0);
            tasaElegida();
        }
        for (QComboBox* c : {cmbDia, cmbMes, cmbAno}) {
            c->setEnabled(true);
            c->setCurrentIndex(-1);
        }
        // tasaElegida has already recorded the group and type for a user's choice, and
        // MuestraRetencion does so at the end of a load.
        return;
    }
    cmbPorc->hide();
    if (!cargando_ || mdTasa == 0)
        mdTasa = TasaRetencionTipo(tipo);
    // Type 53 admits no increment, so an amount left from the previous type is set to zero as well
    // as locked.
    if (tipo == 53) {
        tnoIncremento->setValue(0);
        tnoIncremento->setReadOnly(true);
    } else {
        tnoIncremento->setReadOnly(grupo != 37);
    }
    // Picking the same type again keeps amounts corrected by hand. The comparison has to come
    // before grupo_ and tipo_ are updated below.
    if (!cargando_ && (grupo != grupo_ || tipo != tipo_))
        SugiereMontos(grupo, tipo);
    grupo_ = grupo;
    tipo_ = tipo;
    for (QComboBox* c : {cmbDia, cmbMes, cmbAno}) {
        c->setEnabled(false);
        c->setCurrentIndex(-1);
    }
}

void LibRetDetF50::tasaElegida()
{
    const int16_t grupo = grupoActual();
    const int16_t tipo = tipoActual();
    // Read in the invariant way: "16.5" is 16.5 whatever the regional decimal symbol.
    const double tasa = cmbPorc->currentText().toDouble();
    if (!cargando_ && (tasa != mdTasa || grupo != grupo_ || tipo != tipo_)) {
        // SugiereMontos reads mdTasa, so the new rate must be in place first. Going from 10 to
        // 16.5 suggests the amounts at 16.5; picking 10 again for the same group and type changes
        // nothing.
        mdTasa = tasa;
        SugiereMontos(grupo, tipo);
    }
    grupo_ = grupo;
    tipo_ = tipo;
}

// The tax id is checked again when the country with code ar is chosen after the id was typed.
void LibRetDetF50::paisElegido()
{
    if (CmbPais->currentIndex() >= 0 && vt::books::codigoPaisEntrada(CmbPais->currentText()) == QStringLiteral("ar")
        && !TglRefExp->text().isEmpty())
        taxid(TglRefExp->text(), QStringLiteral("ar"));
}

// Looks up the typed tax id and shows its reference number and name; GrabaRetencion stores that
// number with the row. An empty tax id leaves both fields as they were.
void LibRetDetF50::taxIdFinished()
{
    if (TglRefExp->text().isEmpty())
        return;
    const int32_t ref = NumItemReferenciaExp(TglRefExp->text());
    TnoNumRefExp->setValue(ref);
    tglRazSoc->setText(NombreReferenciaExp(ref));
}

// Takes a copy of the nine amounts for the calculation functions, which work on values and know
// nothing of the fields.
vt::books::MontosRet LibRetDetF50::montos() const
{
    vt::books::MontosRet m;
    m.bruto = tnoBruto->value();
    m.incremento = tnoIncremento->value();
    m.impto = tnoImpto->value();
    m.credito = tnoCredito->value();
    m.neto = tnoNeto->value();
    m.monto = tnoMonto->value();
    m.credDer = tnoCredDer->value();
    m.credLIR = tnoCredLIR->value();
    m.credPD = tnoCredPD->value();
    return m;
}

// Writes back the amounts that can result from a calculation. The gross, the donation and the
// credit it gives right to are the user's input and are left alone.
void LibRetDetF50::setMontos(const vt::books::MontosRet& m)
{
    tnoIncremento->setValue(m.incremento);
    tnoImpto->setValue(m.impto);
    tnoCredito->setValue(m.credito);
    tnoNeto->setValue(m.neto);
    tnoCredLIR->setValue(m.credLIR);
    tnoCredPD->setValue(m.credPD);
}

// Recalculates from the current fields and writes the result back, so it can be run after a change
// of an amount or a check box alike.
void LibRetDetF50::CalculaNeto()
{
    setMontos(vt::books::calculaNetoF50(montos(), ChkFUT->isChecked(), ChKObra->isChecked(), tipoActual(),
                                        tasaTipoActual(), mdTasa));
}

// Proposes the dependent amounts for the gross at the rate in mdTasa, then recalculates the net
// from what was just proposed. With an empty type list there is no type to calculate for, and the
// fields stay untouched.
void LibRetDetF50::SugiereMontos(int16_t grupo, int16_t tipo)
{
    if (cmbImpto->count() == 0)
        return;
    setMontos(vt::books::sugiereMontosF50(montos(), grupo, tipo, mdTasa, factores_));
    CalculaNeto();
}

// The returned amounts are written to the fields even when they are not accepted, so the user sees
// the state the messages refer to.
bool LibRetDetF50::ValidaMontos()
{
    const auto c = vt::books::validaMontosF50(montos(), grupo_, tipoActual(), mdTasa, tasaTipoActual(),
                                              ChkFUT->isChecked(), ChKObra->isChecked(), factores_);
    for (const QString& m : c.mensajes)
        vt::msg::MsgBox(m, Buttons::Ok, Icon::Information);
    setMontos(c.montos);
    return c.aceptado;
}

// Collects the fields, has them checked, and goes on to the amounts once the entry itself is
// accepted. Lists without a selection leave their value in the structure at its default, which is
// how a missing choice reaches the check.
bool LibRetDetF50::Validar_RET()
{
    vt::books::EntradaF50 e;
    e.detallado = detallado();
    e.rut = trtRutEmp->value();
    e.taxId = TglRefExp->text();
    e.nombre = tglRazSoc->text();
    e.dia = txtDia->text();
    e.mes = gSesionLibros.nMes;
    e.anio = gSesionLibros.nAno;
    if (CmbPais->currentIndex() >= 0)
        e.pais = CmbPais->currentText();
    e.relacion = CmbRelacion->currentIndex() >= 0;
    if (CmbConvenio->currentIndex() >= 0)
        e.convenio = CmbConvenio->currentData().toInt();
    e.tipoRenta = CmbTRenta->currentIndex() >= 0;
    if (cmbImpto->currentIndex() >= 0)
        e.tipo = tipoActual();
    e.numCertificado = TnoNumDoc->value();
    e.certDia = cmbDia->currentIndex() >= 0;
    e.certMes = cmbMes->currentIndex() >= 0;
    e.certAno = cmbAno->currentIndex() >= 0;
    e.bruto = tnoBruto->value();
    const vt::books::RechazoF50 r = vt::books::validaEntradaF50(e);
    if (r.limpiaCertificado)
        for (QComboBox* c : {cmbDia, cmbMes, cmbAno})
            c->setCurrentIndex(-1);
    if (!r.aceptado && r.advertencia) {
        // The tax id's own warning, as the country list shows it; nothing more is said.
        vt::msg::MsgBox(r.mensaje, Buttons::Ok, Icon::Exclamation);
        // aceptar shows gMensaje after a refusal; clearing it keeps a second message from
        // following this warning.
        gMensaje.clear();
        return false;
    }
    if (!r.aceptado) {
        // Here the text is left for aceptar to show, while the focus already moves to the field at
        // fault.
        gMensaje = r.mensaje;
        if (r.vaciaDia)
            txtDia->clear();
        if (r.campo == vt::books::CampoRet::Nombre)
            tglRazSoc->setFocus();
        else if (r.campo == vt::books::CampoRet::Dia)
            txtDia->setFocus();
        else if (r.campo == vt::books::CampoRet::Bruto)
            tnoBruto->setFocus();
        return false;
    }
    return ValidaMontos();
}

// Runs the checks in order: types available, entry and amounts valid, and no repeated type in a
// month of totals. The dialog closes after a successful save and otherwise stays open with what
// was typed.
void LibRetDetF50::aceptar()
{
    // A group whose withholding types the installation's parameters lack has no rate: its tax
    // would be stored as 0.
    if (cmbImpto->count() == 0) {
        vt::msg::MsgBox(kSinTipos, Buttons::Ok, Icon::Information);
        cmbGrpImpto->setFocus();
        return;
    }
    if (!Validar_RET()) {
        if (!gMensaje.isEmpty())
            vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Information);
        return;
    }
    if (!detallado()) {
        // In a month entered as totals each type stands once: the chosen type is what repeats.
        bool fallo = false;
        // The row's own number goes along with the type. A look-up that fails stops the save,
        // since its answer cannot be taken as no repetition.
        const bool existe = ExisteTipoRetencionMes(reg_.nlNumItem, tipoActual(), &fallo);
        if (fallo)
            return;
        if (existe) {
            vt::msg::MsgBox(QString::fromUtf8("Ya tiene ingresado este tipo de Retención."), Buttons::Ok,
                            Icon::Information);
            cmbGrpImpto->setFocus();
            return;
        }
    }
    if (GrabaRetencion())
        accept();
}

// Gathers the row and its payee data and saves them with a single call. It relies on the checks
// made in aceptar and does not repeat them.
bool LibRetDetF50::GrabaRetencion()
{
    // The name fields of a person whose name could not be read hold no stored name.
    if (!personas_.saveable())
        return false;
    vt::books::WithholdingSave x;
    // The fields go into a copy, so a failed save leaves reg_ as it was. Members not set below
    // keep their loaded values.
    RegRet r = reg_;
    const bool totalizado = !detallado();
    r.nlNumItem = gIdRegistro;
    if (totalizado) {
        r.sRut = QStringLiteral("TTTTTTTTT");
        r.nlNumItemRefExp = 0;
    } else {
        r.sRut = trtRutEmp->value();
        r.nlNumItemRefExp = static_cast<int32_t>(TnoNumRefExp->value());
        x.referencia = true;
        x.clave = TglRefExp->text().trimmed();
        x.nombre = tglRazSoc->text().trimmed();
        x.direccion = tglDireccion->text().trimmed();
        // The data of the person are sent along when the book is of its own origin and a RUT was
        // entered.
        if (gSesionLibros.nLibroOtroOrigen == 0 && !r.sRut.trimmed().isEmpty()) {
            x.persona = true;
            x.rut = r.sRut;
        }
    }
    r.nMesWrk = gSesionLibros.nMes;
    // The field holds just the day; month and year are those of the session. A 15 typed in June
    // 2020 gives 15 June 2020.
    r.dtFechaDoc = QDate(gSesionLibros.nAno, gSesionLibros.nMes, txtDia->text().trimmed().toInt());
    // The format f with no decimals writes the digits in full. The default format would turn
    // 1234567 into 1.23457e+06.
    r.nlNumDoctxt = QString::number(TnoNumDoc->value(), 'f', 0);
    // The stored type is a single byte, so type numbers must stay within 0 to 255.
    r.nbTipo = static_cast<uint8_t>(tipo_);
    r.ndBruto = tnoBruto->value();
    r.ndIncremento = tnoIncremento->value();
    r.ndImpto = tnoImpto->value();
    r.ndCredito = tnoCredito->value();
    r.ndNeto = tnoNeto->value();
    r.nlNumItemSuc = gSesionLibros.nlNumItemSuc;
    r.sCodDatoUsuario = tglDato->text().trimmed();
    r.ndTasa = mdTasa;
    r.TaxID = TglRefExp->text();
    r.FUT = ChkFUT->isChecked();
    r.OBRA = ChKObra->isChecked();
    r.CODPAIS = CmbPais->currentIndex() >= 0 ? vt::books::codigoPaisEntrada(CmbPais->currentText()) : QString();
    // A list without a selection gives an invalid QVariant, so 0 is stored for that code.
    r.TipoRel = CmbRelacion->currentData().toDouble();
    r.PAISCONV = CmbConvenio->currentData().toDouble();
    r.OECD = CmbTRenta->currentData().toDouble();
    // The date needs all three parts and must exist in the calendar: 31 February has its three
    // parts but fails isValid and is not written.
    if (cmbDia->currentIndex() >= 0 && cmbMes->currentIndex() >= 0 && cmbAno->currentIndex() >= 0) {
        const QDate d(cmbAno->currentData().toInt(), cmbMes->currentData().toInt(), cmbDia->currentData().toInt());
        if (d.isValid())
            r.FECCERT = d;
    }
    r.MONTODON = tnoMonto->value();
    r.CRED1 = tnoCredDer->value();
    r.CRED2 = tnoCredLIR->value();
    r.CRED3 = tnoCredPD->value();
    if (!vt::books::saveWithholding(r, x)) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return false;
    }
    // Taken over once the save has succeeded, so that reg_ matches the stored row.
    reg_ = r;
    return true;
}
