// The entry dialog of one employee-month (or of an establishment's month total when the book is entered
// totalized), its earnings breakdown sub-dialog and the single-tax panel. Its rules are in
// books/remunerations/RemCalculo.h and RemStore.h.

#include "books/remunerations/ui/LibRemDet.h"

#include "books/remunerations/ui/LibRemSubdialogos.h"

#include "admin/TaxValues.h"
#include "books/remunerations/RemStore.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/Establecimientos.h"
#include "books/store/Personas.h"
#include "books/store/TransaccionEntrada.h"
#include "books/store/ValoresMensuales.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "common/ui/TabOrder.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

// Largest amount the fields made by numero() take. At fifteen digits it stays under 2^53
// (9,007,199,254,740,992), so a whole amount up to this limit is held exactly by the double behind
// the field.
constexpr double kMaximo = 999999999999999.0;

// Makes an amount field with no decimals and no negatives, and files it in the given map. The name
// is both the object name and the map key, so campo(), findChild() and the lists of names in this
// file reach the same widget. The map only points at the field; its Qt parent owns it. A name used
// twice in one dialog would leave the first field on the window but out of the map.
TextNumero* numero(QWidget* padre, const QString& nombre, std::map<QString, TextNumero*>& campos)
{
    auto* t = new TextNumero(padre);
    t->setObjectName(nombre);
    t->setMinimo(0);
    t->setMaximo(kMaximo);
    t->setDecimales(0);
    t->setValue(0);
    t->setMinimumWidth(130);
    campos[nombre] = t;
    return t;
}

// The fields of the ValidaMontoCampo checks.
const std::map<QString, int16_t> kCampoValidado = {
    {QStringLiteral("TnoImponiblePrev"), 1}, {QStringLiteral("TnoCotizSalud"), 2},
    {QStringLiteral("TnoCotizPension"), 3},  {QStringLiteral("TnoGratificacionZF"), 4},
    {QStringLiteral("TnoImptoUnico"), 5},    {QStringLiteral("TnoMayRetSolicitada"), 6},
    {QStringLiteral("TnoOtrosDctos"), 7},
};

// The order is part of the data. CargaRemuneracion() uses the position of the row's code in
// remServiceCodes() as the combo index, so these texts must follow the order of those codes.
// Periods before 201501 drop the first two entries, which makes index 0 the C entry there and the
// A entry from 201501 on.
const QStringList kServicios = {
    QStringLiteral("A=Trabajador agricola con jornada Completa"),
    QStringLiteral("B=Trabajador Agricola con jornada Parcial"),
    QStringLiteral("C=Trabajador No Agricola Con Jornada Completa"),
    QStringLiteral("P=Trabajador No Agricola Con Jornada Parcial"),
};

void info(const QString& texto) { vt::msg::MsgBox(texto, Buttons::Ok, Icon::Information); }

// A picture button of the accept/cancel set, sized as placed so that layouts keep it whole.
BtnTR* botonImagen(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* b = new BtnTR(padre);
    b->setObjectName(nombre);
    b->loadStoredProperties(texto, true, 1);
    b->setFixedSize(97, 36);
    return b;
}

// Validate of the amount fields: an emptied field shows 0.
void ceroSiVacio(TextNumero* t)
{
    // value() is also 0 for an empty field, so writing the 0 back makes it visible. A field with a
    // pending error is left alone, since the Error handlers deal with it.
    if (t->errorCode() == 0 && t->value() == 0)
        t->setValue(0);
}

} // namespace

// ---------------------------------------------------------------------------------------------

LibRemDet::LibRemDet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibRemDet"));
    vt::ui::tabInVisualOrder(this);
    // The context comes first because construir() prints its UF value and the mode, load and
    // calculation steps below all read it.
    ctx_ = vt::books::remContextFromSession();
    construir();
    // Contract types by period.
    CmbServicio->addItems(ctx_.periodo >= QLatin1String("201501") ? kServicios : kServicios.mid(2));
    // Nothing is chosen until CargaRemuneracion() finds the row's code, so the combo shows its
    // placeholder text.
    CmbServicio->setCurrentIndex(-1);
    // Keeps the key the dialog was opened with. AbreDetalle() can save a new row and give mRegRem
    // a key, but cancelar() must still treat the entry as new and ask before dropping it.
    nIdInicial = gIdRegistro;
    vt::db::Error err;
    // Opened before the row is read and held until done(). A row that AbreDetalle() saves early,
    // with what its sub-dialogs write, is therefore undone when the dialog is cancelled.
    tx_ = std::make_unique<vt::db::Transaction>(vt::books::booksAliasManager(), err);
    vt::books::recordBooksError(err);
    // Sets the state that depends on the entry mode and the period. It has to run before
    // CargaRemuneracion(), which then opens some of the fields disabled here, such as the
    // unemployment insurance ones, according to the row.
    PrepararModoRemuneracion();
    // Before 2010 the contract type is not asked. The list in those periods starts at the C entry,
    // so index 0 selects that one, unless the row loaded next carries a code of its own.
    if (ctx_.anio < 2010) {
        CmbServicio->hide();
        lblServicio->hide();
        CmbServicio->setCurrentIndex(0);
    }
    CargaRemuneracion();
}

// Defined here and not in the class, because destroying the pointer to the transaction needs the
// complete Transaction type, which this file includes.
LibRemDet::~LibRemDet() = default;

// Builds the widgets first and connects them afterwards. The loops over campos_ near the end
// connect only what the map holds at that moment, so a new amount field must be created above them
// to get its exit and error handling.
void LibRemDet::construir()
{
    auto* raiz = new QVBoxLayout(this);

    auto* fraIdentificacion = new QGroupBox(QStringLiteral("Datos"), this);
    fraIdentificacion->setObjectName(QStringLiteral("fraIdentificacion"));
    auto* gi = new QGridLayout(fraIdentificacion);
    lblRut = new QLabel(QStringLiteral("R.U.T.:"), fraIdentificacion);
    trtRutEmp = new TextRut(fraIdentificacion);
    trtRutEmp->setObjectName(QStringLiteral("trtRutEmp"));
    trtRutEmp->setAceptaficticio(true);
    trtRutEmp->setMaximumWidth(180);
    lblNombre = new QLabel(QStringLiteral("Nombre :"), fraIdentificacion);
    tglNombre = new TextGeneral(fraIdentificacion);
    tglNombre->setObjectName(QStringLiteral("tglNombre"));
    lblServicio = new QLabel(QStringLiteral("Tipo Contrato:"), fraIdentificacion);
    CmbServicio = new QComboBox(fraIdentificacion);
    CmbServicio->setObjectName(QStringLiteral("CmbServicio"));
    CmbServicio->setPlaceholderText(QStringLiteral("Seleccione"));
    chkAcogido = new QCheckBox(QStringLiteral("Acogido a Seguro de Desempleo"), fraIdentificacion);
    chkAcogido->setObjectName(QStringLiteral("chkAcogido"));
    gi->addWidget(lblRut, 0, 0);
    gi->addWidget(trtRutEmp, 0, 1);
    gi->addWidget(lblNombre, 1, 0);
    gi->addWidget(tglNombre, 1, 1, 1, 3);
    gi->addWidget(lblServicio, 2, 0);
    gi->addWidget(CmbServicio, 2, 1);
    gi->addWidget(chkAcogido, 2, 2, 1, 2);
    gi->addWidget(new QLabel(QStringLiteral("Jornada parcial => Cuando las horas semanales sean menor o Igual a 30"),
                             fraIdentificacion),
                  3, 0, 1, 4);
    gi->addWidget(
        new QLabel(QStringLiteral("Jornada completa => Cuando las horas semanales sean mayor a 30"), fraIdentificacion),
        4, 0, 1, 4);
    raiz->addWidget(fraIdentificacion);

    auto* medio = new QHBoxLayout;
    auto* fraHaberes = new QGroupBox(QStringLiteral("Haberes"), this);
    fraHaberes->setObjectName(QStringLiteral("fraHaberes"));
    auto* fh = new QFormLayout(fraHaberes);
    fh->addRow(QStringLiteral("Total Haberes :"), numero(fraHaberes, QStringLiteral("TnoTotHaber"), campos_));
    fh->addRow(QStringLiteral("Total Haberes Tributables :"),
               numero(fraHaberes, QStringLiteral("TnoTotHabTrib"), campos_));
    fh->addRow(QStringLiteral("Total Haberes No Tributables :"),
               numero(fraHaberes, QStringLiteral("TnoTotHabNoTrib"), campos_));
    fh->addRow(QStringLiteral("Imponible previsional :"),
               numero(fraHaberes, QStringLiteral("TnoImponiblePrev"), campos_));
    // The caps of the month are UF amounts: its value stands beside them.
    auto* lblUF = new QLabel(vt::locale::Format(ctx_.uf, QStringLiteral("#,##0.00")), fraHaberes);
    lblUF->setObjectName(QStringLiteral("LblUF"));
    fh->addRow(QStringLiteral("U.F"), lblUF);

    // The single-tax panel sits inside the earnings group and stays hidden until the tax field
    // asks for it. Its four fields share campos_ with the rest, so campos() and mostrar() carry
    // them too, while salidaCampo() skips them by name.
    frmImpUnico = new QGroupBox(QStringLiteral("Detalle Impuesto Único"), fraHaberes);
    frmImpUnico->setObjectName(QStringLiteral("frmImpUnico"));
    auto* fi = new QFormLayout(frmImpUnico);
    fi->addRow(QStringLiteral("Impuesto :"), numero(frmImpUnico, QStringLiteral("tnoBase"), campos_));
    fi->addRow(QStringLiteral("Crédito Ley 20.444 :"), numero(frmImpUnico, QStringLiteral("tnoCred"), campos_));
    fi->addRow(QStringLiteral("Crédito Art. 8 Ley 18.985 :"),
               numero(frmImpUnico, QStringLiteral("tnoCred751"), campos_));
    fi->addRow(QStringLiteral("Impuesto Definitivo :"), numero(frmImpUnico, QStringLiteral("tnoDef"), campos_));
    // The definitive tax is a result of the panel and is shown, not typed.
    campo(QStringLiteral("tnoDef"))->setEnabled(false);
    auto* cmdAceptarImp = botonImagen(frmImpUnico, QStringLiteral("Command2"), QStringLiteral("Aceptar"));
    auto* cmdCancelarImp = botonImagen(frmImpUnico, QStringLiteral("Command1"), QStringLiteral("Cancelar"));
    auto* filaImp = new QHBoxLayout;
    filaImp->addWidget(cmdAceptarImp);
    filaImp->addWidget(cmdCancelarImp);
    fi->addRow(filaImp);
    frmImpUnico->hide();
    fh->addRow(frmImpUnico);
    medio->addWidget(fraHaberes);

    auto* fraDescuentos = new QGroupBox(QStringLiteral("Descuentos"), this);
    fraDescuentos->setObjectName(QStringLiteral("fraDescuentos"));
    auto* fd = new QFormLayout(fraDescuentos);
    fd->addRow(QStringLiteral("Cotización  Salud :"), numero(fraDescuentos, QStringLiteral("TnoCotizSalud"), campos_));
    fd->addRow(QStringLiteral("Cotización previsional :"),
               numero(fraDescuentos, QStringLiteral("TnoCotizPension"), campos_));
    fd->addRow(QStringLiteral("Depósitos APV y Cotizac. Voluntaria:"),
               numero(fraDescuentos, QStringLiteral("tnoDepoyCotiza"), campos_));
    fd->addRow(QStringLiteral("Seguro de Desempleo:"),
               numero(fraDescuentos, QStringLiteral("tnoSeguroDesPer"), campos_));
    fd->addRow(QStringLiteral("(-) Gratificación de Zona D.L.889 :"),
               numero(fraDescuentos, QStringLiteral("TnoGratificacionZF"), campos_));
    fd->addRow(QStringLiteral("Base imponible impuesto único :"),
               numero(fraDescuentos, QStringLiteral("TnoBaseImponible"), campos_));
    auto* fila = new QHBoxLayout;
    fila->addWidget(numero(fraDescuentos, QStringLiteral("TnoImptoUnico"), campos_));
    fila->addWidget(new QLabel(QStringLiteral("Impuesto Sugerido:"), fraDescuentos));
    TxtImpSug = new QLineEdit(fraDescuentos);
    TxtImpSug->setObjectName(QStringLiteral("TxtImpSug"));
    TxtImpSug->setReadOnly(true);
    TxtImpSug->setAlignment(Qt::AlignRight);
    TxtImpSug->setFixedWidth(110);
    fila->addWidget(TxtImpSug);
    fd->addRow(QStringLiteral("Impuesto único :"), fila);
    fd->addRow(QStringLiteral("Mayor retencion solicitada :"),
               numero(fraDescuentos, QStringLiteral("TnoMayRetSolicitada"), campos_));
    fd->addRow(QStringLiteral("APV no rebaja base y otros descuentos :"),
               numero(fraDescuentos, QStringLiteral("TnoOtrosDctos"), campos_));
    ChkPrestamo = new QCheckBox(QStringLiteral("Retención Adicional 3% Préstamo 2020"), fraDescuentos);
    ChkPrestamo->setObjectName(QStringLiteral("ChkPrestamo"));
    LblPrestamo = new QLabel(QStringLiteral("Retención Adicional 3% Préstamo 2020"), fraDescuentos);
    LblPrestamo->setObjectName(QStringLiteral("LblPrestamo"));
    auto* filaPrestamo = new QHBoxLayout;
    filaPrestamo->addWidget(ChkPrestamo);
    filaPrestamo->addWidget(LblPrestamo);
    filaPrestamo->addWidget(numero(fraDescuentos, QStringLiteral("TnoPrestamo"), campos_));
    fd->addRow(filaPrestamo);
    // The loan controls start hidden and CargaRemuneracion() shows them by period. One employee's
    // entry gets the check box from 202109; totalized entry gets the plain label from July 2021.
    // In 202108 only the totalized window has them.
    ChkPrestamo->hide();
    LblPrestamo->hide();
    campo(QStringLiteral("TnoPrestamo"))->hide();
    medio->addWidget(fraDescuentos);
    raiz->addLayout(medio);

    auto* abajo = new QHBoxLayout;
    auto* FraOtros = new QGroupBox(QStringLiteral("Otros"), this);
    FraOtros->setObjectName(QStringLiteral("FraOtros"));
    auto* fo = new QFormLayout(FraOtros);
    fo->addRow(QStringLiteral("Cotizac. Adicional Ley 18.566"),
               numero(FraOtros, QStringLiteral("TnoCotizAdicio"), campos_));
    fo->addRow(QStringLiteral("Aport. de cargo del Empl :"),
               numero(FraOtros, QStringLiteral("TnoCotizMutual"), campos_));
    fo->addRow(QStringLiteral("Seg.Desempleo cargo del Empl:"),
               numero(FraOtros, QStringLiteral("tnoSeguroDesEmp"), campos_));
    abajo->addWidget(FraOtros);
    auto* derecha = new QVBoxLayout;
    auto* FraLiquido = new QGroupBox(QStringLiteral("Líquido a Pagar"), this);
    FraLiquido->setObjectName(QStringLiteral("FraLiquido"));
    auto* fl = new QFormLayout(FraLiquido);
    fl->addRow(QStringLiteral("Total Líquido :"), numero(FraLiquido, QStringLiteral("TnoLiquido"), campos_));
    campo(QStringLiteral("TnoLiquido"))->setEnabled(false);
    derecha->addWidget(FraLiquido);
    auto* filaDato = new QHBoxLayout;
    lblDato = new QLabel(QStringLiteral("Dato Usuario :"), this);
    lblDato->setObjectName(QStringLiteral("lblDato"));
    filaDato->addWidget(lblDato);
    tglDato = new TextGeneral(this);
    tglDato->setObjectName(QStringLiteral("tglDato"));
    filaDato->addWidget(tglDato);
    auto* cmdReCalculo = new QPushButton(QStringLiteral("R"), this);
    cmdReCalculo->setObjectName(QStringLiteral("cmdReCalculo"));
    cmdReCalculo->setToolTip(QStringLiteral("Recálculo Sugerido"));
    cmdReCalculo->setMaximumWidth(28);
    filaDato->addWidget(cmdReCalculo);
    derecha->addLayout(filaDato);
    abajo->addLayout(derecha);
    raiz->addLayout(abajo);

    auto* Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* botones = new QHBoxLayout(Frame2);
    botones->addStretch();
    cmdAceptar = botonImagen(Frame2, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"));
    cmdCancelar = botonImagen(Frame2, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    botones->addStretch();
    raiz->addWidget(Frame2);

    // LostFocus, not editingFinished: a message box shown while a field is left must not run the
    // field's handler (and its messages) a second time.
    for (const auto& [nombre, t] : campos_)
        connect(t, &TextNumero::LostFocus, this, [this, n = nombre, t = t] {
            // The zero is written before salidaCampo() runs, so the checks and the calculation see
            // the field as it is shown. The handler keeps its own copy of the name, which picks
            // the rule to apply.
            ceroSiVacio(t);
            salidaCampo(n);
        });
    // The three earnings totals open the same breakdown, since one dialog produces all of them.
    for (const char* n : {"TnoTotHaber", "TnoTotHabTrib", "TnoTotHabNoTrib"})
        connect(campo(QLatin1String(n)), &TextNumero::Navegar, this, [this] { AbreDetalle(1); });
    connect(campo(QStringLiteral("TnoOtrosDctos")), &TextNumero::Navegar, this, [this] { AbreDetalle(2); });
    connect(campo(QStringLiteral("tnoDepoyCotiza")), &TextNumero::Navegar, this, [this] { AbreDetalle(3); });
    connect(campo(QStringLiteral("tnoSeguroDesPer")), &TextNumero::Navegar, this, [this] { AbreDetalle(4); });
    connect(campo(QStringLiteral("TnoImptoUnico")), &TextNumero::Navegar, this, [this] {
        // The panel works on what the window shows now: the fields are read, abrePanelImpUnico()
        // fills in its part from them and the row, and the result is shown before the totals are
        // calculated again.
        frmImpUnico->show();
        campo(QStringLiteral("tnoBase"))->setEnabled(ctx_.totalizado);
        CamposRem c = campos();
        abrePanelImpUnico(c, mRegRem, ctx_);
        mostrar(c);
        CalculaMontos();
    });
    // Common path of the panel's handlers: copy the window into a CamposRem, run one rule on the
    // copy, show it, and only then display the rule's message, so the box appears over updated
    // figures. The handlers capture it by value because this local is gone when construir()
    // returns.
    auto panel = [this](auto accion) {
        CamposRem c = campos();
        QString aviso;
        accion(c, aviso);
        mostrar(c);
        if (!aviso.isEmpty())
            vt::msg::MsgBox(aviso, Buttons::Ok, Icon::Exclamation);
    };
    // This connection was made after the general one above, so on leaving the field Qt runs
    // ceroSiVacio() and salidaCampo() first and the credit check second. The numbers 1 and 2 tell
    // validaCreditoImpUnico() which of the two credits was left.
    connect(campo(QStringLiteral("tnoCred")), &TextNumero::LostFocus, this, [this, panel] {
        panel([this](CamposRem& c, QString& aviso) { validaCreditoImpUnico(c, mRegRem, ctx_, 1, aviso); });
    });
    connect(campo(QStringLiteral("tnoCred751")), &TextNumero::LostFocus, this, [this, panel] {
        panel([this](CamposRem& c, QString& aviso) { validaCreditoImpUnico(c, mRegRem, ctx_, 2, aviso); });
    });
    connect(campo(QStringLiteral("tnoBase")), &TextNumero::LostFocus, this,
            [this, panel] { panel([this](CamposRem& c, QString&) { ReCalc(c, ctx_); }); });
    // The panel's result is taken over first and the totals are calculated after it, so that they
    // include the accepted tax.
    connect(cmdAceptarImp, &BtnTR::Click, this, [this, panel] {
        panel([this](CamposRem& c, QString& aviso) { aceptaPanelImpUnico(c, mRegRem, aviso); });
        frmImpUnico->hide();
        CalculaMontos();
    });
    // The panel is hidden first here, so a message from cancelaPanelImpUnico() appears with the
    // panel already closed. The totals are calculated again because that step may put other
    // amounts back on the window.
    connect(cmdCancelarImp, &BtnTR::Click, this, [this, panel] {
        frmImpUnico->hide();
        panel([this](CamposRem& c, QString& aviso) { cancelaPanelImpUnico(c, mRegRem, ctx_, aviso); });
        CalculaMontos();
    });
    for (const auto& [nombre, t] : campos_)
        connect(t, &TextNumero::Error, this, [t](int32_t codigo) {
            QString mensaje;
            // A false return is the case with a text to show: the user hears and reads it and the
            // field goes back to 0. On true the field keeps its content.
            if (!MsgErrorTextNumero(codigo, t->minimo(), t->maximo(), t->decimales(), mensaje)) {
                vt::msg::beep();
                info(mensaje);
                t->setValue(0);
            }
        });
    connect(trtRutEmp, &QLineEdit::editingFinished, this, [this] { rutSalida(); });
    // The filter notes the name and the RUT as they stand when their field gains focus. The name
    // question below and rutSalida() compare against those notes to tell a changed value from an
    // untouched one.
    tglNombre->installEventFilter(this);
    trtRutEmp->installEventFilter(this);
    CmbServicio->installEventFilter(this);
    connect(tglNombre, &QLineEdit::editingFinished, this, [this] {
        // mRegRem.sNombre holds the name as it was when the field gained focus, put there by
        // eventFilter(). Typing into an empty name raises no question; replacing an existing one
        // does, and No puts the earlier name back.
        const QString antes = mRegRem.sNombre.trimmed();
        if (tglNombre->texto().trimmed() != antes && !antes.isEmpty()
            && vt::msg::MsgBox(QStringLiteral("Usted ha modificado datos asociados al RUT. Confirme su ingreso."),
                               Buttons::YesNo, Icon::Question)
                   == Answer::No)
            tglNombre->setTexto(mRegRem.sNombre);
    });
    connect(trtRutEmp, &TextRut::Error, this, [this](int32_t codigo, bool& manejado) {
        // Marked as handled for whatever code arrives, so this handler alone decides what the user
        // is told. Only an invalid RUT gets a message, and then both the RUT and the name are
        // emptied so that no name stays behind without its RUT.
        manejado = true;
        if (codigo == TextRut::kRutInvalido) {
            info(QStringLiteral("El RUT ingresado no es válido."));
            trtRutEmp->clear();
            tglNombre->clear();
        }
    });
    connect(trtRutEmp, &TextRut::generatedKeyRequested, this, [this](QString& mayor) {
        vt::db::Error err;
        const QVariant v = vt::books::booksDatabase().scalar(SqlMaxRutGenerado(), err);
        vt::books::recordBooksError(err);
        // A key made without knowing the highest one in use could repeat a person's key.
        if (gNumErrBD != 0) {
            trtRutEmp->failKeyRequest(static_cast<int32_t>(gNumErrBD), gDesErrBD);
            return;
        }
        // Hands the control the highest generated key in use, with the letter in front: a query
        // result of 41 is passed as R41. An empty string means that there is none yet.
        mayor = v.isNull() ? QString() : QStringLiteral("R") + v.toString();
    });
    // The clicked signal fires for the user's clicks, not for setChecked(), so loading a row with
    // this box set does not start a calculation.
    connect(chkAcogido, &QCheckBox::clicked, this, [this](bool marcado) {
        mRegRem.bAcogido = marcado;
        campo(QStringLiteral("tnoSeguroDesPer"))->setEnabled(marcado);
        campo(QStringLiteral("tnoSeguroDesPer"))->setNavegar(marcado);
        CalculaMontos();
    });
    connect(ChkPrestamo, &QCheckBox::clicked, this, [this](bool marcado) {
        // The amount can be edited only while the box is set. Setting it proposes an amount
        // through CalcPrestamo20() and clearing it puts 0, in both cases before CalculaMontos(),
        // so the totals see the new loan figure. As it is the user's click, loading a row leaves
        // the stored amount alone.
        campo(QStringLiteral("TnoPrestamo"))->setEnabled(marcado);
        if (marcado)
            CalcPrestamo20();
        else
            campo(QStringLiteral("TnoPrestamo"))->setValue(0);
        CalculaMontos();
    });
    connect(cmdAceptar, &BtnTR::Click, this, [this] { aceptar(); });
    connect(cmdCancelar, &BtnTR::Click, this, [this] { cancelar(); });
    // Escape does what the window's own closing button does.
    vt::ui::escapePresses(this, {cmdCancelar});
}

// Looks a field up by the exact name, upper and lower case included: names beginning with Tno and
// with tno are both in use. An unknown name gives null, and the callers here use the result
// directly, so pass only names that construir() gave to numero().
TextNumero* LibRemDet::campo(const QString& nombre) const
{
    const auto it = campos_.find(nombre);
    return it == campos_.end() ? nullptr : it->second;
}

CamposRem LibRemDet::campos() const
{
    // Starts from estado_ and not from an empty record, because the suggested tax as a plain
    // number and the last earnings totals have no field that could give them back. The widgets'
    // current content is then laid over it.
    CamposRem c = estado_;
    auto v = [this](const char* n) { return campo(QLatin1String(n))->value(); };
    c.TnoTotHaber = v("TnoTotHaber");
    c.TnoTotHabTrib = v("TnoTotHabTrib");
    c.TnoTotHabNoTrib = v("TnoTotHabNoTrib");
    c.TnoImponiblePrev = v("TnoImponiblePrev");
    c.TnoCotizSalud = v("TnoCotizSalud");
    c.TnoCotizPension = v("TnoCotizPension");
    c.tnoDepoyCotiza = v("tnoDepoyCotiza");
    c.tnoSeguroDesPer = v("tnoSeguroDesPer");
    c.tnoSeguroDesEmp = v("tnoSeguroDesEmp");
    c.TnoGratificacionZF = v("TnoGratificacionZF");
    c.TnoBaseImponible = v("TnoBaseImponible");
    c.TnoImptoUnico = v("TnoImptoUnico");
    c.TnoMayRetSolicitada = v("TnoMayRetSolicitada");
    c.TnoOtrosDctos = v("TnoOtrosDctos");
    c.TnoLiquido = v("TnoLiquido");
    c.TnoCotizAdicio = v("TnoCotizAdicio");
    c.TnoCotizMutual = v("TnoCotizMutual");
    c.TnoPrestamo = v("TnoPrestamo");
    c.tnoBase = v("tnoBase");
    c.tnoCred = v("tnoCred");
    c.tnoCred751 = v("tnoCred751");
    c.tnoDef = v("tnoDef");
    c.TxtImpSug = estado_.TxtImpSug; // the shown text is grouped and would not read back
    c.chkAcogido = chkAcogido->isChecked();
    c.ChkPrestamo = ChkPrestamo->isChecked();
    c.navegarOtrosDctos = campo(QStringLiteral("TnoOtrosDctos"))->navegar();
    c.trtRutEmp = trtRutEmp->text();
    c.rutPlano = trtRutEmp->value();
    c.tglNombre = tglNombre->texto();
    c.tglDato = tglDato->texto();
    // An index of -1 means that no contract type has been chosen.
    c.CmbServicio = CmbServicio->currentIndex();
    return c;
}

// Writes the amounts back, but it is not a full reverse of campos(): the check boxes, the RUT, the
// names, the user datum and the contract type are not touched. A rule that changes one of those in
// the record changes nothing on the window, so such a control has to be set directly.
void LibRemDet::mostrar(const CamposRem& c)
{
    auto s = [this](const char* n, double v) { campo(QLatin1String(n))->setValue(v); };
    s("TnoTotHaber", c.TnoTotHaber);
    s("TnoTotHabTrib", c.TnoTotHabTrib);
    s("TnoTotHabNoTrib", c.TnoTotHabNoTrib);
    s("TnoImponiblePrev", c.TnoImponiblePrev);
    s("TnoCotizSalud", c.TnoCotizSalud);
    s("TnoCotizPension", c.TnoCotizPension);
    s("tnoDepoyCotiza", c.tnoDepoyCotiza);
    s("tnoSeguroDesPer", c.tnoSeguroDesPer);
    s("tnoSeguroDesEmp", c.tnoSeguroDesEmp);
    s("TnoGratificacionZF", c.TnoGratificacionZF);
    s("TnoBaseImponible", c.TnoBaseImponible);
    s("TnoImptoUnico", c.TnoImptoUnico);
    s("TnoMayRetSolicitada", c.TnoMayRetSolicitada);
    s("TnoOtrosDctos", c.TnoOtrosDctos);
    s("TnoLiquido", c.TnoLiquido);
    s("TnoCotizAdicio", c.TnoCotizAdicio);
    s("TnoCotizMutual", c.TnoCotizMutual);
    s("TnoPrestamo", c.TnoPrestamo);
    s("tnoBase", c.tnoBase);
    s("tnoCred", c.tnoCred);
    s("tnoCred751", c.tnoCred751);
    s("tnoDef", c.tnoDef);
    // An empty suggestion stays empty instead of turning into 0. Otherwise the number is grouped
    // for display, with a negative one in parentheses: -500 appears as (500).
    TxtImpSug->setText(c.TxtImpSug.isEmpty()
                           ? QString()
                           : vt::locale::Format(c.TxtImpSug.toDouble(), QStringLiteral("#,##0;(#,##0)")));
    // Kept for the next campos(), which copies estado_ first. Without these lines a rule would
    // lose the plain suggested tax and the last totals between two calls.
    estado_.TxtImpSug = c.TxtImpSug;
    estado_.ndUltTotalHaber = c.ndUltTotalHaber;
    estado_.ndUltTotalHaberTrib = c.ndUltTotalHaberTrib;
    estado_.ndUltTotalHaberNoTrib = c.ndUltTotalHaberNoTrib;
    // Works one way only: once a rule has locked the RUT, a later record without the mark does not
    // open it again.
    if (c.rutBloqueado)
        trtRutEmp->setEnabled(false);
}

void LibRemDet::PrepararModoRemuneracion()
{
    // done() rolls back unless this is true, and only aceptar() sets it, after a save that worked.
    bGrabado = false;
    setWindowTitle(QStringLiteral("Ingreso de Remuneraciones del Mes de ") + TextoMes(ctx_.mes) + QStringLiteral(" de ")
                   + QString::number(ctx_.anio));
    // Characters allowed in the typed amounts. A whole establishment's totals need more room than
    // one employee's figures.
    const int largo = ctx_.totalizado ? 18 : 13;
    // Totalized entry has no person behind it: the RUT, the user datum and the recalculation
    // button go away and the name field shows the establishment.
    if (ctx_.totalizado) {
        lblRut->hide();
        trtRutEmp->hide();
        lblNombre->setText(QStringLiteral("Establec.:"));
        tglNombre->setEnabled(false);
        tglNombre->setTexto(NombreSucursal(ctx_.sucursal));
        lblDato->hide();
        tglDato->hide();
        findChild<QPushButton*>(QStringLiteral("cmdReCalculo"))->hide();
    }
    if (ctx_.soloLectura) {
        for (QWidget* w : std::initializer_list<QWidget*>{trtRutEmp, tglNombre, tglDato})
            w->setEnabled(false);
        for (const char* n : {"TnoImponiblePrev", "TnoCotizSalud", "TnoCotizPension", "TnoGratificacionZF",
                              "TnoImptoUnico", "TnoMayRetSolicitada", "TnoCotizAdicio", "TnoCotizMutual"})
            campo(QLatin1String(n))->setEnabled(false);
        // With no accept button the dialog can only be left through the other one, which is then a
        // plain close.
        cmdAceptar->hide();
        cmdCancelar->setCaption(QStringLiteral("&Cerrar"));
    }
    auto* otros = campo(QStringLiteral("TnoOtrosDctos"));
    // When discounts are defined, this amount is the sum made in their own dialog, so it opens
    // that dialog and cannot be typed. With none defined it is an ordinary typed field.
    // salidaCampo() later uses navegar() to tell the two cases apart.
    if (HayDescuentos()) {
        otros->setNavegar(true);
        otros->setReadOnly(true);
    } else {
        otros->setNavegar(false);
        otros->setMaxLength(largo);
        if (ctx_.soloLectura)
            otros->setEnabled(false);
    }
    for (const char* n : {"TnoImponiblePrev", "TnoCotizSalud", "TnoGratificacionZF", "TnoImptoUnico",
                          "TnoMayRetSolicitada", "TnoCotizAdicio", "TnoCotizMutual"})
        campo(QLatin1String(n))->setMaxLength(largo);
    // The deposits exist in the book from March 2002: February 2002 leaves the field disabled and
    // March 2002 enables it. In read-only mode the step is skipped, so nothing is enabled by it.
    if (!ctx_.soloLectura)
        campo(QStringLiteral("tnoDepoyCotiza"))->setEnabled(ctx_.anio > 2002 || (ctx_.anio == 2002 && ctx_.mes >= 3));
    // The unemployment insurance starts closed. CargaRemuneracion() opens it for one employee's
    // entry from October 2002, and then as the row's own mark says.
    chkAcogido->setEnabled(false);
    campo(QStringLiteral("tnoSeguroDesPer"))->setEnabled(false);
    campo(QStringLiteral("tnoSeguroDesPer"))->setNavegar(false);
    // The earnings totals are typed or broken down; the deposits come only from their dialog,
    // since the save takes the two amounts behind them, not the field.
    for (const char* n : {"TnoTotHaber", "TnoTotHabTrib", "TnoTotHabNoTrib", "tnoDepoyCotiza"})
        campo(QLatin1String(n))->setNavegar(true);
    campo(QStringLiteral("tnoDepoyCotiza"))->setReadOnly(true);
}

void LibRemDet::CargaRemuneracion()
{
    // A key of 0 stands for a new entry. The RUT and the name are emptied before the read so that
    // nothing from an earlier row is taken for this one's.
    mRegRem.nlNumItem = gIdRegistro;
    mRegRem.sRut.clear();
    mRegRem.sNombre.clear();
    const bool leido = gBARegRem_Read(mRegRem);
    // From May 2010 the tax field opens the panel with its detail. April 2010 gives false, and May
    // 2010 and any later year give true.
    const bool desde2010Mayo = ctx_.anio > 2010 || (ctx_.anio == 2010 && ctx_.mes >= 5);
    if (leido) {
        if (ctx_.totalizado) {
            trtRutEmp->setEnabled(false);
            trtRutEmp->clear();
            mRegRem.sNombre = NombreSucursal(ctx_.sucursal);
        } else {
            trtRutEmp->setValue(mRegRem.sRut);
            // A stored row keeps its person: the RUT and the name are locked, and only a new entry
            // can have the RUT typed. The lock also keeps rutSalida() from reporting the row as a
            // duplicate of itself.
            if (mRegRem.nlNumItem != 0) {
                // A name that cannot be read does not stop the load. It shows later in
                // personas_.saveable(), which both save paths ask first.
                personas_.name(mRegRem.sRut, mRegRem.sNombre);
                trtRutEmp->setEnabled(false);
                tglNombre->setEnabled(false);
            } else {
                trtRutEmp->setEnabled(true);
            }
        }
    }
    // The values are gathered in one record and shown by a single mostrar() on each path, so what
    // is not set below keeps what its field already holds.
    CamposRem c = campos();
    // The panel's definitive tax and the tax field further down both start from the stored tax, so
    // they agree when the panel is opened.
    c.tnoDef = mRegRem.ndImptoUnico;
    c.tnoCred = mRegRem.ImpUni_CRED;
    c.tnoBase = mRegRem.ImpUni_BASE;
    // Periods are compared as text, which follows the calendar because they are written as year
    // and two-digit month: 201409 sorts before 201410. Earlier periods leave this credit as it is.
    if (ctx_.periodo >= QLatin1String("201410"))
        c.tnoCred751 = mRegRem.ndvariable751;
    c.TnoImptoUnico = mRegRem.ndImptoUnico;
    c.TnoMayRetSolicitada = mRegRem.ndMayRetSolicitada;
    // Totalized entry closes the identification, earnings, other and net groups and most of the
    // discounts; the tax, the requested retention and the loan are not closed here. It then
    // returns, so the person's data and the employee-only settings below are not applied to an
    // establishment.
    if (ctx_.totalizado) {
        for (const char* n : {"fraIdentificacion", "fraHaberes", "FraOtros", "FraLiquido"})
            findChild<QWidget*>(QLatin1String(n))->setEnabled(false);
        for (const char* n : {"TnoCotizSalud", "TnoCotizPension", "tnoSeguroDesPer", "tnoDepoyCotiza",
                              "TnoGratificacionZF", "TnoBaseImponible", "TnoOtrosDctos"})
            campo(QLatin1String(n))->setEnabled(false);
        campo(QStringLiteral("TnoImptoUnico"))->setNavegar(desde2010Mayo);
        if (ctx_.anio > 2021 || (ctx_.anio == 2021 && ctx_.mes >= 7)) {
            // The loan of an establishment has no yes or no for one person, so a label takes the
            // place of the box and the amount is open from the start.
            ChkPrestamo->hide();
            LblPrestamo->show();
            campo(QStringLiteral("TnoPrestamo"))->show();
            campo(QStringLiteral("TnoPrestamo"))->setEnabled(true);
            c.TnoPrestamo = mRegRem.ndPrestamo;
        }
        mostrar(c);
        return;
    }
    tglNombre->setTexto(mRegRem.sNombre);
    c.TnoTotHaber = mRegRem.ndTotalHaber;
    c.TnoTotHabTrib = mRegRem.ndTotalHaberTrib;
    c.TnoTotHabNoTrib = mRegRem.ndTotalHaberNoTrib;
    c.TnoImponiblePrev = mRegRem.ndImponiblePrev;
    c.TnoCotizPension = mRegRem.ndCotizPension;
    c.TnoCotizSalud = mRegRem.ndCotizSalud;
    c.tnoDepoyCotiza = mRegRem.ndDepoyCotizac;
    c.tnoSeguroDesEmp = mRegRem.ndSeguroDesEmp;
    c.tnoSeguroDesPer = mRegRem.ndSeguroDesPer;
    c.TnoGratificacionZF = mRegRem.ndGratificacionZF;
    c.TnoBaseImponible = mRegRem.ndBaseImponible;
    c.TnoOtrosDctos = mRegRem.ndOtrosDescuentos;
    c.TnoLiquido = mRegRem.ndLiquido;
    c.TnoCotizAdicio = mRegRem.ndCotizacAdicio;
    c.TnoCotizMutual = mRegRem.ndCotizacMutual;
    tglDato->setTexto(mRegRem.sCodDatoUsuario);
    // Both checks only remind the user to open the detail again. The stored amounts are shown as
    // they were loaded.
    if (ctx_.periodo == QLatin1String("201001")) {
        if (c.TnoCotizSalud == Redondear(ctx_.uf * 60, 0))
            info(QStringLiteral("Verifique Tope de cotizacion de Salud, por que hubo cambios en el servicio. Ingrese "
                                "al detalle para actualizar"));
        if (c.tnoSeguroDesPer == Redondear(ctx_.uf * 90, 0))
            info(QStringLiteral("Verifique Tope del Seguro de Desempleo, por que hubo cambios en el servicio. Ingrese "
                                "al detalle para actualizar"));
    }
    // The suggestion is worked out again from the stored tax base and the month's UTM. It is
    // written with the f format and no decimals, because the default format keeps six digits:
    // 1234567 would become 1.23457e+06, and mostrar() would read a different number back.
    c.TxtImpSug = QString::number(Redondear(ImptoUnicoTramos(mRegRem.ndBaseImponible, ctx_.utm), 0), 'f', 0);
    const QStringList codigos = vt::books::remServiceCodes(ctx_.periodo);
    const int item = codigos.indexOf(mRegRem.TipoServ);
    // A code that the period's list does not know leaves the combo as the constructor set it.
    if (item >= 0)
        CmbServicio->setCurrentIndex(item);
    if (!ctx_.soloLectura && (ctx_.anio > 2002 || (ctx_.anio == 2002 && ctx_.mes >= 10))) {
        chkAcogido->setEnabled(true);
        chkAcogido->setChecked(mRegRem.bAcogido);
        // The insurance field and the dialog behind it follow the mark: an employee outside the
        // insurance has no amount to enter. The box's own handler applies the same two settings
        // when the mark changes.
        campo(QStringLiteral("tnoSeguroDesPer"))->setEnabled(mRegRem.bAcogido);
        campo(QStringLiteral("tnoSeguroDesPer"))->setNavegar(mRegRem.bAcogido);
    }
    // The loaded totals become the last known ones. mostrar() stores them in estado_, and from
    // there each later campos() hands them to the calculation.
    c.ndUltTotalHaber = c.TnoTotHaber;
    c.ndUltTotalHaberTrib = c.TnoTotHabTrib;
    c.ndUltTotalHaberNoTrib = c.TnoTotHabNoTrib;
    campo(QStringLiteral("TnoImptoUnico"))->setNavegar(desde2010Mayo);
    // The box carries its own text, so the separate label stays hidden. The stored amount is taken
    // only when the mark is 1, and setChecked() does not run the click handler, so the amount is
    // not proposed anew.
    if (ctx_.periodo >= QLatin1String("202109")) {
        ChkPrestamo->show();
        campo(QStringLiteral("TnoPrestamo"))->show();
        ChkPrestamo->setChecked(mRegRem.ndChkPrestamo == 1);
        campo(QStringLiteral("TnoPrestamo"))->setEnabled(mRegRem.ndChkPrestamo == 1);
        if (mRegRem.ndChkPrestamo == 1)
            c.TnoPrestamo = mRegRem.ndPrestamo;
    }
    // Loading ends without CalculaMontos(): the row appears with its stored figures, and they are
    // worked out again only once the user leaves a field or uses a control that calculates.
    mostrar(c);
}

// Runs the book's calculation on a copy of the window and shows the outcome. The leading colons
// are needed: without them the name would mean this method and not the free function.
void LibRemDet::CalculaMontos()
{
    CamposRem c = campos();
    ::CalculaMontos(c, mRegRem, ctx_);
    mostrar(c);
}

// Same round trip as CalculaMontos(), for the loan amount only. The totals are not brought up to
// date here; the box's handler calls CalculaMontos() right after.
void LibRemDet::CalcPrestamo20()
{
    CamposRem c = campos();
    ::CalcPrestamo20(c, ctx_);
    mostrar(c);
}

// Takes the object name that a validation or a save hands back as the place to correct. An empty
// or unknown name leaves the focus where it is.
void LibRemDet::enfocar(const QString& nombre)
{
    if (nombre.isEmpty())
        return;
    if (auto* w = findChild<QWidget*>(nombre))
        w->setFocus();
}

// Decides what happens when an amount field is left: nothing for the panel and result fields, a
// special case for the employer contribution, and for the rest a check where one exists, followed
// by the calculation of the totals.
void LibRemDet::salidaCampo(const QString& nombre)
{
    // The panel's fields and the display-only ones have handlers of their own or none.
    static const QStringList sinHandler = {
        QStringLiteral("tnoBase"),        QStringLiteral("tnoCred"),          QStringLiteral("tnoCred751"),
        QStringLiteral("tnoDef"),         QStringLiteral("TnoBaseImponible"), QStringLiteral("TnoPrestamo"),
        QStringLiteral("TnoCotizAdicio"), QStringLiteral("tnoSeguroDesEmp"),  QStringLiteral("TnoLiquido")};
    if (sinHandler.contains(nombre))
        return;
    auto* t = campo(nombre);
    if (nombre == QLatin1String("TnoCotizMutual")) {
        // A month total for the establishment and an amount per employee exclude each other. While
        // the total is registered, leaving this field brings the notice and puts it to 0, even if
        // nothing was typed. This field ends here, without a calculation of the totals.
        if (TieneValorMensual(1, ctx_.mes, ctx_.sucursal, QStringLiteral("ndCotizacMutual"))) {
            info(QStringLiteral("Ud. ha registrado un monto global para todos los empleados, si desea modificar el "
                                "monto de 'Aportes de cargo del empleador' debe eliminar el monto global en pantalla "
                                "Centralización."));
            t->setValue(0);
        }
        return;
    }
    // A health or pension contribution with a fraction is rejected, not rounded: 1500.5 becomes 0.
    if ((nombre == QLatin1String("TnoCotizSalud") || nombre == QLatin1String("TnoCotizPension"))
        && t->value() != std::floor(t->value()))
        t->setValue(0);
    // With no zone allowance there is nothing to check, but the totals must still drop an amount
    // that was there before.
    if (nombre == QLatin1String("TnoGratificacionZF") && t->value() == 0) {
        CalculaMontos();
        return;
    }
    // When the amount comes from the discounts dialog, AbreDetalle() has already brought it in and
    // calculated with it, so leaving the field needs no further step.
    if (nombre == QLatin1String("TnoOtrosDctos") && t->navegar())
        return;
    // The map gives the number by which ValidaMontoCampo() knows each checked field. A field that
    // is not in it, such as the earnings totals, goes straight to the calculation.
    const auto it = kCampoValidado.find(nombre);
    if (it != kCampoValidado.end()) {
        CamposRem c = campos();
        // Emptied first, so that a text shown below comes from this check and not from an earlier
        // one.
        gMensaje.clear();
        const bool ok = ValidaMontoCampo(c, ctx_, it->second, true);
        // The record is shown before any message, so the window behind the box already has
        // whatever the check left in it.
        mostrar(c);
        if (!ok) {
            // Check 2, the health contribution, brings no message from here when it fails; the
            // other checks show theirs. In both cases the totals are calculated and the user is
            // taken back to the field.
            if (it->second != 2)
                info(gMensaje);
            CalculaMontos();
            enfocar(nombre);
            return;
        }
    }
    CalculaMontos();
}

void LibRemDet::rutSalida()
{
    const QString rut = trtRutEmp->value();
    // The name is looked up when it is missing or when the RUT is not the one the field had on
    // gaining focus. Passing through an unchanged RUT therefore keeps a name the user has typed.
    if (tglNombre->texto().trimmed().isEmpty() || rut != sRutFoco) {
        QString nombre;
        if (personas_.name(rut, nombre, !rut.isEmpty()))
            tglNombre->setTexto(nombre);
    }
    // One person has one entry per month and establishment. The test is made only while the RUT
    // can be edited, because a stored row has it locked and would otherwise find itself.
    if (!rut.isEmpty() && trtRutEmp->isEnabled() && ExisteRutRemunMes(rut, ctx_.mes, ctx_.sucursal)) {
        info(QStringLiteral("El RUT : ") + trtRutEmp->text()
             + QStringLiteral(" ya tiene datos ingresados en este mes."));
        // The row, the note taken at focus and both fields are emptied together, so the next RUT
        // typed counts as a change and gets its own name.
        mRegRem.sRut.clear();
        sRutFoco.clear();
        trtRutEmp->clear();
        tglNombre->clear();
        trtRutEmp->setFocus();
        return;
    }
}

// Opens one breakdown dialog and brings its result back. The sub-dialogs work on the global
// gRegRem, so each case copies in what its dialog needs, runs it, copies the result to mRegRem and
// the window, and ends in CalculaMontos(). The cases that return early skip that last step.
void LibRemDet::AbreDetalle(int nDetalle)
{
    // A new row is saved first, so that the sub-dialog (and the discount rows it writes) has its key.
    if (mRegRem.nlNumItem == 0) {
        if (!personas_.saveable())
            return;
        CamposRem c = campos();
        QString foco;
        // The save happens inside the dialog's open transaction, so cancelling later takes the row
        // away again. If it fails, the sub-dialog is not opened and the focus goes to the field
        // named in foco.
        const bool ok = GrabaRemuneracion(c, mRegRem, ctx_, foco);
        mostrar(c);
        if (!ok) {
            enfocar(foco);
            return;
        }
    }
    // Copied for all the cases because the dialogs need the row's key. The total is the stored
    // one; case 2 replaces it with the one on the window.
    gRegRem.nlNumItem = mRegRem.nlNumItem;
    gRegRem.ndTotalHaber = mRegRem.ndTotalHaber;
    // One list serves both directions, so what goes into the breakdown also comes back. A new
    // earnings item has to be added here as well as to the table of items that LibRemDetHaberes
    // uses; otherwise its amount would not reach the row.
    static constexpr double RegRem::*kHaberes[] = {
        &RegRem::ndSueldoBase, &RegRem::ndHorasExtras,     &RegRem::ndGratificacion,  &RegRem::ndBonos,
        &RegRem::ndRegalias,   &RegRem::ndOtrasRemTrib,    &RegRem::ndColacion,       &RegRem::ndMovilizacion,
        &RegRem::ndAsignacFam, &RegRem::ndOtrosIngNoRenta, &RegRem::ndTotalHaberTrib, &RegRem::ndTotalHaberNoTrib};
    switch (nDetalle) {
    case 1: {
        for (auto m : kHaberes)
            gRegRem.*m = mRegRem.*m;
        LibRemDetHaberes haberes(this);
        // The result of the run is not looked at. LibRemDetHaberes writes to gRegRem only when
        // accepted, so after a cancel the copy back returns the same values.
        vt::msg::runModal(haberes);
        for (auto m : kHaberes)
            mRegRem.*m = gRegRem.*m;
        // The total is made again from its two parts: 800,000 taxable and 50,000 non-taxable give
        // 850,000.
        mRegRem.ndTotalHaber = mRegRem.ndTotalHaberTrib + mRegRem.ndTotalHaberNoTrib;
        campo(QStringLiteral("TnoTotHabTrib"))->setValue(mRegRem.ndTotalHaberTrib);
        campo(QStringLiteral("TnoTotHabNoTrib"))->setValue(mRegRem.ndTotalHaberNoTrib);
        campo(QStringLiteral("TnoTotHaber"))->setValue(mRegRem.ndTotalHaber);
        break;
    }
    case 2: {
        if (campo(QStringLiteral("TnoTotHaber"))->value() == 0) {
            gMensaje = QStringLiteral("Debe Ingresar el Total Haberes, antes de ingresar los Otros Descuentos");
            info(gMensaje);
            enfocar(QStringLiteral("TnoTotHaber"));
            return;
        }
        // With no net pay there is nothing left to discount from. If discounts are already there
        // the dialog still opens, so that they can be lowered: a net of 0 with 40,000 in discounts
        // passes.
        if (campo(QStringLiteral("TnoLiquido"))->value() == 0 && campo(QStringLiteral("TnoOtrosDctos"))->value() == 0) {
            info(QStringLiteral("No se pueden registrar Otros descuentos Monto Líquido es cero."));
            return;
        }
        // The cap is the pay on the window: a row saved before its pay was typed stored 0.
        gRegRem.ndTotalHaber = campo(QStringLiteral("TnoTotHaber"))->value();
        // These amounts are taken from the window and not from the row, because the user may have
        // changed them since the last save. Only the discounts' own sum comes from mRegRem.
        gRegRem.ndCotizSalud = campo(QStringLiteral("TnoCotizSalud"))->value();
        gRegRem.ndCotizPension = campo(QStringLiteral("TnoCotizPension"))->value();
        gRegRem.ndImptoUnico = campo(QStringLiteral("TnoImptoUnico"))->value();
        gRegRem.ndMayRetSolicitada = campo(QStringLiteral("TnoMayRetSolicitada"))->value();
        gRegRem.ndOtrosDescuentos = mRegRem.ndOtrosDescuentos;
        LibRemDetOtrosDctos otros(this);
        vt::msg::runModal(otros);
        mRegRem.ndOtrosDescuentos = gRegRem.ndOtrosDescuentos;
        campo(QStringLiteral("TnoOtrosDctos"))->setValue(mRegRem.ndOtrosDescuentos);
        CamposRem c = campos();
        // For example, earnings of 1,000,000 less 70,000 health, 100,000 pension, 5,000 tax and
        // 25,000 other discounts, with no extra retention, leave 800,000. A loan retention of
        // 30,000 from period 202109 on brings it to 770,000.
        double liquido = c.TnoTotHaber - c.TnoCotizSalud - c.TnoCotizPension - c.TnoImptoUnico - c.TnoMayRetSolicitada
                         - c.TnoOtrosDctos;
        if (ctx_.periodo >= QLatin1String("202109") && c.TnoPrestamo > 0)
            liquido -= c.TnoPrestamo;
        campo(QStringLiteral("TnoLiquido"))->setValue(liquido);
        enfocar(QStringLiteral("TnoOtrosDctos"));
        break;
    }
    case 3: {
        gRegRem.ndCotizSalud = mRegRem.ndCotizSalud;
        gRegRem.ndCotizPension = mRegRem.ndCotizPension;
        gRegRem.ndSeguroDesPer = mRegRem.ndSeguroDesPer;
        gRegRem.ndDepositoAPV = mRegRem.ndDepositoAPV;
        gRegRem.ndCotizacVol = mRegRem.ndCotizacVol;
        gRegRem.ndDepoyCotizac = mRegRem.ndDepoyCotizac;
        LibRemDetDepoCotiza apv(this);
        vt::msg::runModal(apv);
        mRegRem.ndDepositoAPV = gRegRem.ndDepositoAPV;
        mRegRem.ndCotizacVol = gRegRem.ndCotizacVol;
        // The sum is made here from the two parts: a deposit of 30,000 and a voluntary
        // contribution of 20,000 show as 50,000. The window's field is read-only, so the parts and
        // their sum stay together.
        mRegRem.ndDepoyCotizac = mRegRem.ndDepositoAPV + mRegRem.ndCotizacVol;
        campo(QStringLiteral("tnoDepoyCotiza"))->setValue(mRegRem.ndDepoyCotizac);
        break;
    }
    case 4: {
        gRegRem.ndCotizSalud = mRegRem.ndCotizSalud;
        gRegRem.ndCotizPension = mRegRem.ndCotizPension;
        gRegRem.ndDepoyCotizac = mRegRem.ndDepoyCotizac;
        gRegRem.ndSeguroDesPer = mRegRem.ndSeguroDesPer;
        gRegRem.ndSeguroDesEmp = mRegRem.ndSeguroDesEmp;
        const double tope = vt::books::remCaps(ctx_).TopeSeguroMes;
        // One employee's insurance base stops at the month's cap: taxable earnings of 3,000,000
        // under a cap of 2,500,000 give 2,500,000. The total of an establishment is not cut.
        gRegRem.ndBaseSeguro = ctx_.totalizado ? mRegRem.ndTotalHaberTrib : std::min(mRegRem.ndTotalHaberTrib, tope);
        // Tests the total copied from the row at the top of the method. Only gRegRem has been
        // filled so far, so returning here leaves the row and the window as they were.
        if (gRegRem.ndTotalHaber <= 0) {
            info(QStringLiteral("Para registrar montos para el seguro de desempleo, debe ingresar total de haberes."));
            return;
        }
        LibRemDetSeguro seguro(this);
        vt::msg::runModal(seguro);
        // The base comes back with the two contributions, so the row keeps the base that belongs
        // to them.
        mRegRem.ndBaseSeguro = gRegRem.ndBaseSeguro;
        mRegRem.ndSeguroDesPer = gRegRem.ndSeguroDesPer;
        mRegRem.ndSeguroDesEmp = gRegRem.ndSeguroDesEmp;
        campo(QStringLiteral("tnoSeguroDesPer"))->setValue(mRegRem.ndSeguroDesPer);
        campo(QStringLiteral("tnoSeguroDesEmp"))->setValue(mRegRem.ndSeguroDesEmp);
        break;
    }
    default: break;
    }
    // Has to follow the writes to the fields, since CalculaMontos() reads the amounts from the
    // window.
    CalculaMontos();
}

void LibRemDet::aceptar()
{
    // The name field of a person whose name could not be read holds no stored name.
    if (!personas_.saveable())
        return;
    CamposRem c = campos();
    QString foco;
    gMensaje.clear();
    // The check comes before the save and names the field to correct. On failure the dialog stays
    // open, with the transaction still pending, so the user can correct the field and accept
    // again.
    if (!ValidaAceptar(c, ctx_, foco)) {
        mostrar(c);
        info(gMensaje);
        enfocar(foco);
        return;
    }
    // A failed save gets no message from here, only the focus. As bGrabado stays false, cancelling
    // afterwards rolls everything back.
    const bool ok = GrabaRemuneracion(c, mRegRem, ctx_, foco);
    mostrar(c);
    if (!ok) {
        enfocar(foco);
        return;
    }
    // Must be set before accept(), because accept() calls done(), which looks at it to choose
    // between commit and rollback.
    bGrabado = true;
    accept();
}

void LibRemDet::cancelar()
{
    // Asks by the key the dialog was opened with, so an entry that AbreDetalle() has already saved
    // is still confirmed as new. If the user decides to go on, the focus moves to the accept
    // button.
    if (nIdInicial == 0 && !vt::books::confirmarCancelarNuevo()) {
        cmdAceptar->setFocus();
        return;
    }
    // reject() leads to done(), which with this value undoes what was written since the dialog
    // opened.
    bGrabado = false;
    reject();
}

bool LibRemDet::eventFilter(QObject* watched, QEvent* event)
{
    // Takes the values at the moment of entry, before the user types. The name goes into
    // mRegRem.sNombre, where the question about a changed name finds it, and the RUT into
    // sRutFoco. Entering the contract type with no RUT sends the user back to the RUT; that call
    // is queued so that it runs once the present focus change is over.
    if (event->type() == QEvent::FocusIn) {
        if (watched == tglNombre)
            mRegRem.sNombre = tglNombre->texto();
        else if (watched == trtRutEmp)
            sRutFoco = trtRutEmp->value();
        else if (watched == CmbServicio && !ctx_.totalizado && trtRutEmp->value().isEmpty() && trtRutEmp->isVisible())
            QMetaObject::invokeMethod(trtRutEmp, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    // The event is passed on, as the filter only watches and the widgets still need it.
    return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end here, which makes it the one place where the transaction is
// closed.
void LibRemDet::done(int r)
{
    // CierraTransaccion: what the dialog wrote stands only after a successful accept.
    if (tx_) {
        vt::db::Error err;
        if (bGrabado)
            tx_->commit(err);
        else if (tx_->active())
            tx_->rollback(err);
        // An error in closing the transaction is recorded and shown, but it does not hold the
        // dialog open.
        vt::books::recordBooksError(err);
        if (!err.ok())
            vt::msg::MsgBox(QStringLiteral("Error frmUnload, ") + QString::number(err.number) + QStringLiteral(": ")
                                + err.text,
                            Buttons::Ok, Icon::Critical);
        // Released at once, so a further call of done() finds no transaction to close.
        tx_.reset();
    }
    QDialog::done(r);
}

// ---------------------------------------------------------------------------------------------

namespace {
// One item of the earnings breakdown. The table of these rows drives the dialog: it creates the
// fields, loads them, adds them up and writes them back, so an item needs a single row here, plus
// its member in the list that AbreDetalle() copies.
struct Haber {
    // Object name of the field and its key in campos_.
    const char* campo;
    const char* etiqueta;
    // The member of gRegRem that the field is loaded from and saved to.
    double RegRem::*miembro;
    // Chooses the group box the field goes in and the subtotal it counts towards.
    bool tributable;
};
// In tab order.
constexpr Haber kHaberes[] = {
    {"TnoSueldoBase", "Sueldo Base :", &RegRem::ndSueldoBase, true},
    {"TnoHorasExtras", "Horas Extraordinarias :", &RegRem::ndHorasExtras, true},
    {"TnoGratificacion", "Gratificación :", &RegRem::ndGratificacion, true},
    {"TnoBonos", "Bonos y Participación :", &RegRem::ndBonos, true},
    {"TnoRegalias", "Regalías :", &RegRem::ndRegalias, true},
    {"TnoOtrasRemTrib", "Otras Remuneraciones :", &RegRem::ndOtrasRemTrib, true},
    {"TnoColacion", "Colación :", &RegRem::ndColacion, false},
    {"TnoMovilizacion", "Movilización :", &RegRem::ndMovilizacion, false},
    {"TnoAsignacFam", "Asignación Familiar :", &RegRem::ndAsignacFam, false},
    {"TnoOtrosIngNoRenta", "Otros Ingresos No Renta :", &RegRem::ndOtrosIngNoRenta, false},
};
} // namespace

// Builds the fields from the table, then sets the mode and loads the amounts. Those last two steps
// find the fields by name, so they can run only after the loop and the totals have created them.
LibRemDetHaberes::LibRemDetHaberes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibRemDetHaberes"));
    setWindowTitle(QStringLiteral("Composición Total Haberes"));
    auto* raiz = new QVBoxLayout(this);
    auto* trib = new QGroupBox(QStringLiteral("Haberes Tributables e Imponibles"), this);
    auto* noTrib = new QGroupBox(QStringLiteral("Haberes No Tributables y No Imponibles"), this);
    auto* ft = new QFormLayout(trib);
    auto* fn = new QFormLayout(noTrib);
    // Collects the widgets in the order Tab should visit them. They belong to different parents,
    // so the order of creation would not give it.
    QList<QWidget*> orden;
    // Makes a total, which is disabled because it is only the result of the items.
    auto total = [this](QWidget* padre, const char* nombre) {
        auto* t = numero(padre, QLatin1String(nombre), campos_);
        t->setEnabled(false);
        // A bad value in a total only goes back to 0.
        connect(t, &TextNumero::Error, this, [t](int32_t codigo) {
            QString mensaje;
            if (!MsgErrorTextNumero(codigo, t->minimo(), t->maximo(), t->decimales(), mensaje))
                t->setValue(0);
        });
        connect(t, &TextNumero::LostFocus, this, [t] { ceroSiVacio(t); });
        return t;
    };
    for (const Haber& h : kHaberes) {
        auto* padre = h.tributable ? trib : noTrib;
        // The field names are plain ASCII, while the labels carry accents and therefore go through
        // fromUtf8.
        auto* t = numero(padre, QLatin1String(h.campo), campos_);
        (h.tributable ? ft : fn)->addRow(QString::fromUtf8(h.etiqueta), t);
        connect(t, &TextNumero::Error, this, [t](int32_t codigo) {
            QString mensaje;
            if (!MsgErrorTextNumero(codigo, t->minimo(), t->maximo(), t->decimales(), mensaje)) {
                vt::msg::beep();
                info(mensaje);
                t->setValue(0);
            }
        });
        // Leaving an item adds everything up again, so the totals follow the entry field by field.
        connect(t, &TextNumero::LostFocus, this, [this, t] {
            ceroSiVacio(t);
            MostrarTotalesHaberes();
        });
        orden << t;
        // The taxable subtotal goes in right after the last taxable item, both on the form and in
        // the tab order. A taxable row added to the table after this one would end up below its
        // own subtotal unless this name is changed too.
        if (QLatin1String(h.campo) == QLatin1String("TnoOtrasRemTrib")) {
            auto* subtotal = total(trib, "TnoTotalHaberTrib");
            ft->addRow(QStringLiteral("Total Haberes Tributables e Imponibles :"), subtotal);
            orden << subtotal;
        }
    }
    auto* subtotal = total(noTrib, "TnoTotalHaberNoTrib");
    fn->addRow(QStringLiteral("Total Haberes No Tribut. y No Imponibles :"), subtotal);
    orden << subtotal;
    raiz->addWidget(trib);
    raiz->addWidget(noTrib);
    auto* fTotal = new QFormLayout;
    auto* TnoTotalHaber = total(this, "TnoTotalHaber");
    fTotal->addRow(QStringLiteral("Total Haberes :"), TnoTotalHaber);
    orden << TnoTotalHaber;
    raiz->addLayout(fTotal);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    cmdAceptar = botonImagen(this, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"));
    cmdCancelar = botonImagen(this, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    botones->addStretch();
    raiz->addLayout(botones);
    orden << cmdAceptar << cmdCancelar;
    // Tab order is set in pairs: the ten items, three totals and two buttons make 15 widgets and
    // 14 links.
    for (qsizetype i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden.at(i - 1), orden.at(i));
    connect(cmdAceptar, &BtnTR::Click, this, [this] { aceptar(); });
    // Leaves without writing, so gRegRem keeps the amounts it had when the dialog opened.
    connect(cmdCancelar, &BtnTR::Click, this, &QDialog::reject);
    PrepararModoHaberes();
    CargarHaberes();
}

TextNumero* LibRemDetHaberes::campo(const QString& nombre) const
{
    const auto it = campos_.find(nombre);
    return it == campos_.end() ? nullptr : it->second;
}

void LibRemDetHaberes::PrepararModoHaberes()
{
    // Read from the session, since this dialog is not given the context of the one that opens it.
    const bool soloLectura = gSesionLibros.bSoloLectura != 0;
    for (const Haber& h : kHaberes) {
        auto* t = campo(QLatin1String(h.campo));
        t->setEnabled(!soloLectura);
        // Totalized entry carries a whole establishment's amounts.
        t->setMaxLength(gSesionLibros.nTipoIngreso == 1 ? 15 : 11);
    }
    // Hiding the accept button is what prevents a write in read-only mode, because aceptar() runs
    // only from its click.
    cmdAceptar->setVisible(!soloLectura);
    cmdCancelar->setCaption(soloLectura ? QStringLiteral("&Cerrar") : QStringLiteral("&Cancelar"));
}

void LibRemDetHaberes::CargarHaberes()
{
    // Only the items are loaded. The totals are added up from them and not taken from the stored
    // ones, so what is shown agrees with the items.
    for (const Haber& h : kHaberes)
        campo(QLatin1String(h.campo))->setValue(gRegRem.*h.miembro);
    MostrarTotalesHaberes();
}

void LibRemDetHaberes::MostrarTotalesHaberes()
{
    double trib = 0;
    double noTrib = 0;
    // Each item goes to one side by its mark. A base salary of 500,000 and bonuses of 100,000 give
    // 600,000 taxable; with 40,000 for meals as non-taxable, the total is 640,000.
    for (const Haber& h : kHaberes)
        (h.tributable ? trib : noTrib) += campo(QLatin1String(h.campo))->value();
    campo(QStringLiteral("TnoTotalHaberTrib"))->setValue(trib);
    campo(QStringLiteral("TnoTotalHaberNoTrib"))->setValue(noTrib);
    campo(QStringLiteral("TnoTotalHaber"))->setValue(noTrib + trib);
}

// Writes to the shared gRegRem only; AbreDetalle() takes the values from there into the row. The
// totals are read from their fields, so they must be up to date before this runs.
void LibRemDetHaberes::GuardarHaberes()
{
    for (const Haber& h : kHaberes)
        gRegRem.*h.miembro = campo(QLatin1String(h.campo))->value();
    gRegRem.ndTotalHaberTrib = campo(QStringLiteral("TnoTotalHaberTrib"))->value();
    gRegRem.ndTotalHaberNoTrib = campo(QStringLiteral("TnoTotalHaberNoTrib"))->value();
    gRegRem.ndTotalHaber = campo(QStringLiteral("TnoTotalHaber"))->value();
}

void LibRemDetHaberes::aceptar()
{
    // The totals as the items stand, also when the last one typed was never left.
    MostrarTotalesHaberes();
    // Filled before accept() ends the modal run, since AbreDetalle() reads gRegRem as soon as the
    // dialog returns.
    GuardarHaberes();
    accept();
}
