// LibVtaDetGUIADESP: one dispatch guide of the working month and establishment, new (gIdRegistro 0) or
// stored. Its rules are in books/sales/EntradaGuiaDesp.h.

#include "books/sales/ui/LibVtaDetGUIADESP.h"

#include "books/sales/EntradaGuiaDesp.h"
#include "books/sales/ui/internal/SalesEntryFields.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/Personas.h"
#include "books/store/TransaccionEntrada.h"
#include "books/store/ValoresMensuales.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "common/ui/TabOrder.h"
#include "platform/db/Database.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vt::books::sales;
using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// The book number under which this dialog keeps its monthly values, the last day and the last
// number.
constexpr int16_t kLibroGuias = 44;
constexpr int16_t kTipoGuia = 7;

// Pads with a zero on the left: 7 becomes "07" and 12 stays "12".
QString dosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// Builds and connects the widgets but loads nothing. Cargar has to run, and return true, before
// the dialog is shown.
LibVtaDetGUIADESP::LibVtaDetGUIADESP(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVtaDetGUIADESP"));
    vt::ui::tabInVisualOrder(this);
    setWindowTitle(QStringLiteral("Ingreso de Ventas Guia de Despacho"));
    auto* raiz = new QVBoxLayout(this);

    FrmDatosBase = new QGroupBox(QStringLiteral("Datos del Documento"), this);
    FrmDatosBase->setObjectName(QStringLiteral("FrmDatosBase"));
    auto* g = new QGridLayout(FrmDatosBase);
    const auto etiqueta = [this](const char* nombre, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    cmbDia = new QComboBox(this);
    cmbDia->setObjectName(QStringLiteral("cmbDia"));
    // The day can be typed as well as picked, so its text may be no day at all; salirDia checks it
    // when the field is left.
    cmbDia->setEditable(true);
    cmbDia->setMaximumWidth(70);
    cmbMes = new QComboBox(this);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    cmbAno = new QComboBox(this);
    cmbAno->setObjectName(QStringLiteral("cmbAno"));
    // The month and year are the working ones; the label shows them.
    cmbMes->hide();
    // Though hidden, the two lists still work: their change handlers below fill the months and the
    // days.
    cmbAno->hide();
    lblMesAno = etiqueta("lblMesAno", "");
    cmbTipDoc = new QComboBox(this);
    cmbTipDoc->setObjectName(QStringLiteral("cmbTipDoc"));
    cmbTipDoc->setMinimumWidth(200);
    TnoNumDoc = campoMonto(this, QStringLiteral("TnoNumDoc"), 9999999999.0);
    TnoNumDoc->setAgrupar(false);
    trtClie = new TextRut(this);
    trtClie->setObjectName(QStringLiteral("trtClie"));
    trtClie->setAceptaficticio(true);
    tglRazSoc = new TextGeneral(this);
    tglRazSoc->setObjectName(QStringLiteral("tglRazSoc"));
    tglRazSoc->setMaxLength(60);
    tglRazSoc->setMinimumWidth(320);
    TglDatUsr = new TextGeneral(this);
    TglDatUsr->setObjectName(QStringLiteral("TglDatUsr"));
    TglDatUsr->setMaxLength(6);
    TglDatUsr->setMaximumWidth(90);
    chkDocE = new QCheckBox(QStringLiteral("Documento Electrónico"), this);
    chkDocE->setObjectName(QStringLiteral("chkDocE"));
    chkFacNula = new QCheckBox(QStringLiteral("Anular Documento"), this);
    chkFacNula->setObjectName(QStringLiteral("chkFacNula"));
    lblNula = etiqueta("lblNula", "N U L A");
    lblNula->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));

    auto* fecha = new QHBoxLayout;
    fecha->addWidget(cmbDia);
    fecha->addWidget(lblMesAno);
    fecha->addWidget(cmbMes);
    fecha->addWidget(cmbAno);
    fecha->addStretch();
    g->addWidget(etiqueta("lblFecha", "Fecha"), 0, 0);
    g->addLayout(fecha, 0, 1);
    g->addWidget(etiqueta("lblTipoDoc", "Tipo Doc"), 1, 0);
    g->addWidget(cmbTipDoc, 1, 1, Qt::AlignLeft);
    g->addWidget(etiqueta("lblNumDoc", "Nº Doc."), 2, 0);
    auto* numero = new QHBoxLayout;
    numero->addWidget(TnoNumDoc);
    numero->addWidget(chkDocE);
    numero->addStretch();
    g->addLayout(numero, 2, 1);
    g->addWidget(etiqueta("LblRut", "RUT"), 3, 0);
    g->addWidget(trtClie, 3, 1, Qt::AlignLeft);
    g->addWidget(etiqueta("lblNombre", "Razón Social "), 4, 0);
    g->addWidget(tglRazSoc, 4, 1);
    g->addWidget(etiqueta("lblDatoUsuario", "Dato Usuario:"), 5, 0);
    auto* usuario = new QHBoxLayout;
    usuario->addWidget(TglDatUsr);
    usuario->addStretch();
    usuario->addWidget(chkFacNula);
    usuario->addWidget(lblNula);
    g->addLayout(usuario, 5, 1);
    raiz->addWidget(FrmDatosBase);

    fraTotales = new QGroupBox(QStringLiteral("Totales:"), this);
    fraTotales->setObjectName(QStringLiteral("fraTotales"));
    auto* t = new QHBoxLayout(fraTotales);
    LblDescripc[0] = etiqueta("LblDescripc(0)", " Monto ");
    TnoMonTotal[0] = campoMonto(this, QStringLiteral("TnoMonTotal(0)"), 999999999999.0);
    // The amount may be negative, down to the same size as its upper limit.
    TnoMonTotal[0]->setMinimo(-999999999999.0);
    t->addStretch();
    t->addWidget(LblDescripc[0]);
    t->addWidget(TnoMonTotal[0]);
    raiz->addWidget(fraTotales);

    botonesCierre(this, raiz, cmdOK, QStringLiteral("cmdOK"), QStringLiteral("&Aceptar"), cmdCancel,
                  QStringLiteral("cmdCancel"));
    // Enter belongs to the fields (the lists discard it): it must not press "Aceptar" and save.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    // Each call places its second widget after its first, so the calls form one chain from the day
    // to Cancel. A new field has to be linked to both of its neighbours, in this sequence.
    setTabOrder(cmbDia, cmbTipDoc);
    setTabOrder(cmbTipDoc, TnoNumDoc);
    setTabOrder(TnoNumDoc, chkDocE);
    setTabOrder(chkDocE, trtClie);
    setTabOrder(trtClie, tglRazSoc);
    setTabOrder(tglRazSoc, TglDatUsr);
    setTabOrder(TglDatUsr, chkFacNula);
    setTabOrder(chkFacNula, TnoMonTotal[0]);
    setTabOrder(TnoMonTotal[0], cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // The date helpers work on these three lists through selFecha, so it must be filled in before
    // PrepararDialogo uses them.
    selFecha.ComboDia = cmbDia;
    selFecha.ComboMes = cmbMes;
    selFecha.ComboAnio = cmbAno;
    connect(cmbAno, &QComboBox::currentIndexChanged, this, [this] {
        const auto anio = static_cast<int16_t>(cmbAno->currentData().toInt());
        // The months are refilled only for another year or when none was chosen yet (0). nAnoSel
        // changes after the filling, so a month change raised meanwhile still sees a different
        // year and refills the days too. The index test skips the -1 that an emptied list reports.
        if (cmbAno->currentIndex() >= 0 && (anio != nAnoSel || nAnoSel == 0)) {
            LlenaComboMeses(selFecha, anio);
            nAnoSel = anio;
        }
    });
    connect(cmbMes, &QComboBox::currentIndexChanged, this, [this] {
        const auto anio = static_cast<int16_t>(cmbAno->currentData().toInt());
        const auto mes = static_cast<int16_t>(cmbMes->currentData().toInt());
        // The number of days depends on both month and year, as in February, so a change of either
        // one refills the list.
        if (cmbAno->currentIndex() >= 0 && cmbMes->currentIndex() >= 0
            && (anio != nAnoSel || mes != nMesSel || nMesSel == 0)) {
            LlenaComboDias(selFecha, mes, anio);
            nMesSel = mes;
        }
    });

    connect(cmdOK, &QPushButton::clicked, this, &LibVtaDetGUIADESP::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &LibVtaDetGUIADESP::cmdCancel_Click);
    // clicked answers only to the user, not to setChecked. That is why MostrarDocumento, which
    // sets the box from the record, calls HabilitarEntrada itself.
    connect(chkFacNula, &QCheckBox::clicked, this, [this](bool on) { HabilitarEntrada(!on); });
    connect(chkDocE, &QCheckBox::clicked, this, [this](bool on) {
        // A new guide has type -1 in regDoc, which no listed type equals, so every click on the
        // box suggests a number. On a stored guide it takes a difference from the record.
        if (regDoc.nbTipoDoc != tipoElegido() || regDoc.bDocE != on)
            sugerirNumero(tipoElegido(), on, false);
    });
    // activated is sent for a choice by the user, not for setCurrentIndex, so loading a guide does
    // not replace its number.
    connect(cmbTipDoc, &QComboBox::activated, this, [this] {
        if (regDoc.bDocE != chkDocE->isChecked())
            sugerirNumero(tipoElegido(), chkDocE->isChecked(), false);
    });
    connect(trtClie, &TextRut::Error, this, [this](int32_t codigo, bool& manejado) {
        // Every error code is reported as handled, but only an invalid RUT gets a message. The
        // name is cleared along with it, as it belonged to the refused RUT.
        manejado = true;
        if (codigo == TextRut::kRutInvalido) {
            MsgBox(QStringLiteral("El RUT ingresado no es válido."), Buttons::Ok, Icon::Information);
            trtClie->clear();
            tglRazSoc->clear();
        }
    });
    // Gives the field the highest generated key so far, with its letter: a result of 12 becomes
    // "R12". A null result gives an empty text.
    connect(trtClie, &TextRut::generatedKeyRequested, this, [](QString& mayor) {
        vt::db::Error err;
        const QVariant v = vt::books::booksDatabase().scalar(SqlMaxRutGenerado(), err);
        mayor = v.isNull() ? QString() : QStringLiteral("R") + v.toString();
    });
    for (TextNumero* f : {TnoNumDoc, TnoMonTotal[0]}) {
        atenderErrorNumero(f, true);
    }
    // The amount's own leave: checked by the field first, and never heard when the field is left for the
    // window's cancel, for a button its refused text holds, for a box or with the window going away.
    connect(TnoMonTotal[0], &TextNumero::LostFocus, this, &LibVtaDetGUIADESP::salirMonto);
    // These fields report to eventFilter. The amount is listed for its entry only; leaving it
    // comes through the LostFocus connection above.
    for (QWidget* w :
         {static_cast<QWidget*>(chkDocE), static_cast<QWidget*>(cmbAno), static_cast<QWidget*>(cmbMes),
          static_cast<QWidget*>(cmbDia), static_cast<QWidget*>(cmbTipDoc), static_cast<QWidget*>(chkFacNula),
          static_cast<QWidget*>(trtClie), static_cast<QWidget*>(tglRazSoc), static_cast<QWidget*>(TnoMonTotal[0])})
        w->installEventFilter(this);
}

LibVtaDetGUIADESP::~LibVtaDetGUIADESP() = default;

// Opens the transaction that stays open while the dialog is used and ends in done. If it cannot
// start, the result is false and the fields are not filled. The lists are prepared before the
// document, which selects entries in them.
bool LibVtaDetGUIADESP::Cargar()
{
    // Keeps the id as it was on opening, apart from regDoc.nlNumItem. cmdCancel_Click can so ask
    // its question for a new guide even after GrabarDocumento has already run for it.
    nlNumItemAbierto = gIdRegistro;
    regDoc = RegVtaGuiaDesp{};
    sRutAnterior.clear();
    if (!transaccion_.comenzar())
        return false;
    PrepararDialogo();
    MostrarDocumento();
    return true;
}

void LibVtaDetGUIADESP::PrepararDialogo()
{
    // Stays false until cmdOK_Click has passed all its checks; done reads it to choose how the
    // transaction ends.
    bGrabado = false;
    setWindowTitle(QStringLiteral("Ingreso de Guias de Despachos el Mes de ") + TextoMes(gSesionLibros.nMes)
                   + QStringLiteral(" de ") + QString::number(gSesionLibros.nAno));
    cmbTipDoc->clear();
    cmbTipDoc->addItem(QStringLiteral("GUIA DE DESPACHO"), kTipoGuia);
    cmbTipDoc->setCurrentIndex(0);
    // With 0 here the change handlers take the next selection as new, even if it is the same month
    // as before, and fill the lists again.
    nAnoSel = 0;
    nMesSel = 0;
    const QDate primero(gSesionLibros.nAno, gSesionLibros.nMes, 1);
    selFecha.FechaMinima = primero;
    selFecha.FechaMaxima =
        QDate(gSesionLibros.nAno, gSesionLibros.nMes, DiasMes(gSesionLibros.nMes, gSesionLibros.nAno));
    // The lists have to be filled before FijaFechaCombos can select the first day of the month in
    // them.
    LlenaComboAnios(selFecha);
    FijaFechaCombos(selFecha, primero);
    // GrabarDocumento stores the day of each guide it saves, so a new guide starts on the day of
    // the last one: 7 shows as "07". With nothing stored the variable keeps its 0 and the day is
    // "01". A stored guide puts its own day over this afterwards.
    double ultimoDia = 0;
    LeeValorMensual(kLibroGuias, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, QStringLiteral("UltimoDia"),
                    ultimoDia);
    if (ultimoDia > 0) {
        cmbDia->setEditText(dosDigitos(static_cast<int>(Redondear(ultimoDia, 0))));
        ValidaDiaTexto(*cmbDia, static_cast<int16_t>(cmbMes->currentData().toInt()),
                       static_cast<int16_t>(cmbAno->currentData().toInt()));
    } else {
        cmbDia->setEditText(QStringLiteral("01"));
    }
    lblMesAno->setText(QStringLiteral(" /") + dosDigitos(gSesionLibros.nMes) + QLatin1Char('/')
                       + QString::number(gSesionLibros.nAno) + QLatin1Char(' '));
    lblNula->hide();
    cmdOK->show();
    cmdCancel->setText(QStringLiteral("&Cancelar"));
}

void LibVtaDetGUIADESP::MostrarDocumento()
{
    // The id, establishment and month go into the record before the read, which receives nothing
    // else to find the guide by.
    regDoc.nlNumItem = nlNumItemAbierto;
    regDoc.nlNumItemSuc = gSesionLibros.nlNumItemSuc;
    regDoc.nMesWrk = gSesionLibros.nMes;
    regDoc.nlNumDoctxt = QStringLiteral("0");
    // The read is tried only for an id other than 0. If it does not succeed, the else branch shows
    // an empty guide with id 0.
    if (nlNumItemAbierto != 0 && gBARegVtaGUIADESP_Read(regDoc)) {
        trtClie->clear();
        trtClie->setValue(regDoc.sRut);
        QString nombre;
        if (personas_.name(trtClie->value(), nombre, false))
            tglRazSoc->setText(nombre);
        TnoMonTotal[0]->setValue(regDoc.ndTotNeto);
        chkFacNula->setChecked(regDoc.bNula);
        // Setting the box does not raise clicked, so the fields have to be enabled or disabled
        // here.
        HabilitarEntrada(!regDoc.bNula);
        TnoNumDoc->setText(regDoc.nlNumDoctxt);
        chkDocE->setChecked(regDoc.bDocE);
        // findData gives -1 for a type that is not in the list; the first entry is taken then.
        cmbTipDoc->setCurrentIndex(std::max(0, cmbTipDoc->findData(regDoc.nbTipoDoc)));
        cmbDia->setEditText(regDoc.dtFechaDoc.isValid() ? dosDigitos(regDoc.dtFechaDoc.day()) : QStringLiteral("01"));
        // Remembers the RUT as the field returns it, the same form salirRut compares with, so
        // leaving the field unchanged does not count as a new customer.
        sRutAnterior = trtClie->value();
    } else {
        regDoc.nlNumItem = 0;
        cmbTipDoc->setCurrentIndex(0);
        // This is the one call that asks for the suggestion with anioAnterior set; the later ones,
        // after a click or a choice, do not.
        sugerirNumero(kTipoGuia, false, true);
        // -1 means that no type has been accepted yet. salirTipo puts the real one in once the
        // number has passed its check.
        regDoc.nbTipoDoc = -1;
    }
}

// Void guides show the label and lock their fields. The void box itself, the electronic box and
// the buttons are not in the list, so the user can still undo the choice. GrabarDocumento looks at
// the enabled state and does not demand data from a locked field.
void LibVtaDetGUIADESP::HabilitarEntrada(bool habilitado)
{
    lblNula->setVisible(!habilitado);
    for (QWidget* w :
         {static_cast<QWidget*>(trtClie), static_cast<QWidget*>(tglRazSoc), static_cast<QWidget*>(TnoNumDoc),
          static_cast<QWidget*>(cmbTipDoc), static_cast<QWidget*>(cmbDia), static_cast<QWidget*>(TglDatUsr),
          static_cast<QWidget*>(TnoMonTotal[0])})
        w->setEnabled(habilitado);
}

// The list's data is the type number that PrepararDialogo stored with the entry; with nothing
// selected the result is 0.
int16_t LibVtaDetGUIADESP::tipoElegido() const { return static_cast<int16_t>(cmbTipDoc->currentData().toInt()); }

void LibVtaDetGUIADESP::sugerirNumero(int16_t tipo, bool docE, bool anioAnterior)
{
    // The format 'f' with 0 decimals writes all digits. The default format would turn 9999999999
    // into "1e+10", which is no document number.
    TnoNumDoc->setText(
        QString::number(numeroSugeridoGuia(gSesionLibros.nlNumItemSuc, tipo, docE, anioAnterior), 'f', 0));
}

// True lets the caller go on. For a duplicate the field already receives another number, but the
// result is still false: the running save stops and the user sees the new number before accepting
// again.
bool LibVtaDetGUIADESP::ValidarNumeroDocumento(int16_t tipo, const QString& numero)
{
    switch (revisarNumeroGuia(regDoc, tipo, numero, chkDocE->isChecked(), trtClie->value())) {
    case RevisionNumeroGuia::Sigue: return true;
    case RevisionNumeroGuia::Duplicado:
        MsgBox(QStringLiteral("El número de documento asignado al RUT, ya se encuentra registrado para el documento "
                              "seleccionado.\nSe le asignará un nuevo número de documento."),
               Buttons::Ok, Icon::Information);
        TnoNumDoc->setText(QString::number(
            numeroTrasDuplicadoGuia(gSesionLibros.nlNumItemSuc, tipo, chkDocE->isChecked(), numero), 'f', 0));
        return false;
    // The text in gMensaje is the one the check left behind.
    case RevisionNumeroGuia::Fallo: MsgBox(gMensaje, Buttons::Ok, Icon::Critical); return false;
    }
    // Reached only by a result that no case covers, and counted as a refusal.
    return false;
}

void LibVtaDetGUIADESP::salirTipo()
{
    const int16_t tipo = tipoElegido();
    // A stored guide whose type did not change keeps its number without a new check.
    if (regDoc.nlNumItem != 0 && regDoc.nbTipoDoc == tipo)
        return;
    // The type is withdrawn before the check, so a refused number leaves it at -1 and the next
    // time the list is left the check runs again.
    regDoc.nbTipoDoc = -1;
    if (ValidarNumeroDocumento(tipo, QString::number(TnoNumDoc->value(), 'f', 0)))
        regDoc.nbTipoDoc = tipo;
}

// Runs from "Aceptar" and, for a new guide, also on leaving the amount, so one guide can pass here
// more than once. A true result means the record was written, not that it is final: done decides
// that.
bool LibVtaDetGUIADESP::GrabarDocumento()
{
    const int16_t tipo = tipoElegido();
    const QString numero = QString::number(TnoNumDoc->value(), 'f', 0);
    // The number is checked before anything is written, so a duplicate leaves neither customer nor
    // guide behind from this call.
    if (!ValidarNumeroDocumento(tipo, numero))
        return false;
    // The name field of a customer whose name could not be read holds no stored name.
    if (!personas_.saveable())
        return false;
    regDoc.sNombre = tglRazSoc->text().trimmed();
    // A void guide needs no RUT or name. regDoc.sRut then keeps the value it had, since it is
    // assigned only in this branch.
    if (!chkFacNula->isChecked()) {
        regDoc.sRut = trtClie->value().trimmed();
        // Only an enabled field is demanded, as the user could not fill in a locked one. The focus
        // is set before the message, so it is on the right field when the box closes.
        if (regDoc.sRut.isEmpty() && trtClie->isEnabled()) {
            trtClie->setFocus();
            MsgBox(QStringLiteral("Debe ingresar Rut al Documento."), Buttons::Ok, Icon::Information);
            return false;
        }
        if (!regDoc.sRut.isEmpty() && regDoc.sNombre.isEmpty() && tglRazSoc->isEnabled()) {
            tglRazSoc->setFocus();
            MsgBox(QStringLiteral("Usted no ha ingresado la Razón Social asociada al documento."), Buttons::Ok,
                   Icon::Information);
            return false;
        }
        // The customer is saved only with both RUT and name, so an empty name cannot replace a
        // stored one.
        if (!regDoc.sRut.isEmpty() && !regDoc.sNombre.isEmpty())
            GrabaPersona(regDoc.sRut, regDoc.sNombre, QString(), 4);
    }
    regDoc.nbTipoDoc = tipo;
    regDoc.nlNumDoctxt = numero.trimmed();
    // Only the day comes from the screen: "07" gives 7. Month and year are those of the session,
    // not those of the hidden lists.
    const int dia = static_cast<int>(Redondear(cmbDia->currentText().trimmed().toDouble(), 0));
    regDoc.dtFechaDoc = QDate(gSesionLibros.nAno, gSesionLibros.nMes, dia);
    regDoc.bNula = chkFacNula->isChecked();
    regDoc.bDocE = chkDocE->isChecked();
    // The code is brought to exactly six characters: "AB" gets four spaces after it, and longer
    // text would be cut.
    regDoc.sCodDatoUsuario = TglDatUsr->text().leftJustified(6, QLatin1Char(' '), true);
    regDoc.ndTotNeto = TnoMonTotal[0]->value();
    // Emptied first, so that a message shown below cannot be one left over from an earlier
    // operation.
    gMensaje.clear();
    const bool escrito = gBARegVtaGUIADESP_Update(regDoc);
    // PrepararDialogo reads this day back as the starting day of the next guide.
    GrabaValorMensual(kLibroGuias, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, QStringLiteral("UltimoDia"), dia);
    if (tipo == kTipoGuia)
        GrabaValorMensual(kLibroGuias, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, QStringLiteral("NumFacturaSug"),
                          regDoc.nlNumDoctxt.toDouble());
    // A refused write is said, not left for the user to guess from a dialog that stays open.
    if (!escrito)
        MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
    return escrito;
}

void LibVtaDetGUIADESP::cmdOK_Click()
{
    // Saving comes before the final checks. If one of them fails, the dialog stays open with the
    // transaction still undecided, and a later Cancel discards what was written.
    if (!GrabarDocumento())
        return;
    int campo = 0;
    const QString mensaje = revisarGuiaAceptada(TnoNumDoc->value(), trtClie->value(), TnoMonTotal[0]->value(), campo);
    if (!mensaje.isEmpty()) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        // campo is an index into this array, so its order must match the order of the values given
        // to revisarGuiaAceptada: 1 stands for the RUT, for example. A field locked by a void
        // guide does not get the focus.
        QWidget* foco[] = {TnoNumDoc, trtClie, TnoMonTotal[0]};
        if (foco[campo]->isEnabled())
            foco[campo]->setFocus();
        return;
    }
    // Has to be set before accept, which leads straight into done, where the flag is read.
    bGrabado = true;
    accept();
}

void LibVtaDetGUIADESP::cmdCancel_Click()
{
    // Only a guide opened as new asks for confirmation. If the user decides to stay, the focus
    // goes to "Aceptar" and the transaction remains open.
    if (nlNumItemAbierto == 0 && !vt::books::confirmarCancelarNuevo()) {
        cmdOK->setFocus();
        return;
    }
    bGrabado = false;
    reject();
}

void LibVtaDetGUIADESP::salirDia()
{
    bool numerico = false;
    // The number of entries in the list serves as the highest day, 31 in a month of 31 days.
    // numerico comes back from the check and only selects the icon.
    const QString mensaje = revisarDiaGuia(cmbDia->currentText(), cmbDia->count(), numerico);
    if (mensaje.isEmpty())
        return;
    MsgBox(mensaje, Buttons::Ok, numerico ? Icon::Critical : Icon::Information);
    // A refused day is replaced by the first of the list, and the focus returns to the field so
    // that the user can enter another.
    cmbDia->setCurrentIndex(0);
    cmbDia->setEditText(cmbDia->itemText(0));
    cmbDia->setFocus();
}

void LibVtaDetGUIADESP::salirRut()
{
    const QString rut = trtClie->value();
    // Nothing was entered and nothing was there before, so there is no name to look up.
    if (rut.isEmpty() && rut == sRutAnterior)
        return;
    QString nombre;
    // When the lookup gives no answer, neither the name nor sRutAnterior changes, so the same RUT
    // is tried again the next time the field is left.
    if (!personas_.name(rut, nombre, false))
        return;
    // Another RUT always replaces the name, even with an empty one, so that the previous
    // customer's name does not stay. With the same RUT only a name that was found replaces it: a
    // name typed for a new customer survives a second visit to the RUT field.
    if (rut != sRutAnterior || !nombre.isEmpty())
        tglRazSoc->setText(nombre);
    sRutAnterior = rut;
}

void LibVtaDetGUIADESP::salirRazonSocial()
{
    const QString texto = tglRazSoc->text().trimmed();
    // regDoc.sNombre holds the text from the moment the field was entered, set by eventFilter. The
    // question appears only if there was a name and it changed; answering No puts the old one
    // back.
    if (texto != regDoc.sNombre.trimmed() && !regDoc.sNombre.isEmpty()
        && MsgBox(QStringLiteral("Usted ha modificado datos asociados al RUT. Confirme su ingreso."), Buttons::YesNo,
                  Icon::Question)
               == Answer::No)
        tglRazSoc->setText(regDoc.sNombre);
    // A RUT requires a name. Text made only of spaces counts as empty and is cleared before the
    // focus returns.
    if (tglRazSoc->text().trimmed().isEmpty() && !trtClie->value().isEmpty()) {
        MsgBox(QStringLiteral("Debe registrar Razón Social."), Buttons::Ok, Icon::Information);
        tglRazSoc->clear();
        tglRazSoc->setFocus();
    }
}

// Warns on entry if the customer's data are incomplete, but stops nothing: without a RUT the focus
// goes back to it, without a name the user stays in the amount. Void guides need neither.
void LibVtaDetGUIADESP::entrarMonto()
{
    if (chkFacNula->isChecked())
        return;
    if (trtClie->value().isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar Rut al Documento."), Buttons::Ok, Icon::Information);
        if (trtClie->isEnabled())
            trtClie->setFocus();
    } else if (tglRazSoc->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Usted no ha ingresado la Razón Social asociada al documento."), Buttons::Ok,
               Icon::Information);
    }
}

// Repeats the conditions of entrarMonto without a message, because the user was told on entry, and
// moves the focus to the missing field. Changes to a guide that already has an id wait for
// "Aceptar".
void LibVtaDetGUIADESP::salirMonto()
{
    if (!chkFacNula->isChecked()) {
        if (trtClie->value().isEmpty()) {
            if (trtClie->isEnabled())
                trtClie->setFocus();
            return;
        }
        if (tglRazSoc->text().trimmed().isEmpty()) {
            if (tglRazSoc->isEnabled())
                tglRazSoc->setFocus();
            return;
        }
    }
    // A new guide is written as soon as it has its amount, so that it is there for the next one.
    if (regDoc.nlNumItem == 0)
        GrabarDocumento();
}

bool LibVtaDetGUIADESP::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter
            && (watched == chkDocE || watched == cmbAno || watched == cmbMes || watched == cmbDia
                || watched == cmbTipDoc))
            return true;
        // A character typed on the void box moves on to "Aceptar" and is consumed, so the button
        // does not receive it.
        if (watched == chkFacNula && vt::ui::typesCharacter(*tecla)) {
            cmdOK->setFocus();
            return true;
        }
        // Either "f" or "F" selects the first type. Events still waiting are processed before the
        // selection is made.
        if (watched == cmbTipDoc && tecla->text().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0) {
            QApplication::processEvents();
            cmbTipDoc->setCurrentIndex(0);
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Keeps the name as it stood on entry, which salirRazonSocial compares with and restores.
        if (watched == tglRazSoc)
            regDoc.sNombre = tglRazSoc->text();
        // The window given the activation back (a box gone) is no entry into the amount: the box that
        // entry raised would come again without end.
        else if (watched == TnoMonTotal[0] && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            entrarMonto();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == cmbDia)
            salirDia();
        else if (watched == trtClie) {
            // The filter sees the event before the field does, so the field is made to check its
            // text now. An invalid RUT is cleared by the Error handler, and salirRut then reads
            // the emptied value instead of looking up a bad one.
            trtClie->Validate();
            salirRut();
        } else if (watched == tglRazSoc)
            salirRazonSocial();
        else if (watched == cmbTipDoc)
            salirTipo();
    }
    // The remaining events go on to the widgets, which still need them for their own focus and key
    // handling.
    return QDialog::eventFilter(watched, event);
}

// Every way out ends the transaction: committed only after an OK whose save and checks passed.
void LibVtaDetGUIADESP::done(int result)
{
    // accept and reject both end here, so the transaction is closed in one place and before the
    // modal call returns to the opener.
    transaccion_.terminar(bGrabado);
    QDialog::done(result);
}

void LibVtaDetGUIADESP::closeEvent(QCloseEvent* event)
{
    // Closing the window itself counts as a cancel: the base class calls reject, which leads to
    // done with the flag at false.
    bGrabado = false;
    QDialog::closeEvent(event);
}

// Escape is Cancel, with its question for a new guide.
void LibVtaDetGUIADESP::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class, which would reject the dialog at once and skip the question.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
