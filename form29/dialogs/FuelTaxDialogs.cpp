// The fuel specific tax dialogs: Dbx52 (codes 127 and 544 of the credit page), Dbx61 (the seven code 544
// brackets) and Dbx63 (one code 544 bracket row).

#include "form29/dialogs/FuelTaxDialogs.h"

#include "books/store/BasesLibros.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/SystemFiles.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/F29Base.h"
#include "form29/Iepd.h"
#include "form29/dialogs/DialogParts.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/recalc/Recalculation.h"
#include "form29/ui/WindowHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

constexpr double kMaximo = 999999999999999.0;

TextNumero* campoNumerico(QWidget* padre, const QString& nombre, int decimales = 0, double minimo = 0)
{
    auto* t = vt::dialogs::amountField(padre, nombre, minimo, kMaximo, decimales);
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999.999")) + 28);
    return t;
}

BtnTR* botonCerrar(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* b = vt::dialogs::pictureButton(padre, nombre, texto);
    b->setTipoBtn(1);
    return b;
}

double delRegistro(const char* campo)
{
    const QVariant v = gRsF29.value(QLatin1String(campo));
    return v.isNull() ? 0.0 : v.toDouble();
}

int periodoDeTrabajo() { return gAnoTrabajo * 100 + gMesTrabajo; }

bool abreLibroCompras() { return AbreVentanaLibro(3); }

QString archivoF29() { return vt::f29::f29Database().path(); }

} // namespace

// --- Dbx52 ---------------------------------------------------------------------------------------

Dbx52::Dbx52(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx52"));
    setWindowTitle(QStringLiteral("Impuesto Específico al Petróleo"));
    auto* raiz = new QVBoxLayout(this);

    const vt::dialogs::CodeHeading cabecera = vt::dialogs::addCodeHeading(this, raiz);
    cmdDel = botonCerrar(this, QStringLiteral("cmdDel"), QStringLiteral("Eliminar"));
    raiz->addWidget(cmdDel, 0, Qt::AlignRight);

    for (int n = 0; n < vt::f29::kCamposIEPD; ++n) {
        const bool variable = n == 13 || n == 15 || n == 17 || n == 19 || n == 21;
        auto* t = campoNumerico(this, QStringLiteral("tnoMonto(%1)").arg(n), n == 10 || n == 11 ? 2 : 0,
                                variable ? -kMaximo : 0);
        // Open at design: the general and carriers' taxes and their litres.
        t->setEnabled(n == 0 || n == 1 || n == 6 || n == 7);
        tnoMonto_[size_t(n)] = t;
        connect(t, &TextNumero::Navegar, this, [this, n] { navegar(n); });
        connect(t, &TextNumero::LostFocus, this, [this] { dejaCampo(); });
    }

    auto* grilla = new QGridLayout;
    grilla->setHorizontalSpacing(6);
    auto detalle = [&](int indice, const char* texto) {
        auto* l = vt::dialogs::namedLabel(this, QStringLiteral("LblDetalle(%1)").arg(indice), QString::fromUtf8(texto));
        LblDetalle_[size_t(indice)] = l;
        return l;
    };
    auto* concepto = detalle(4, "Concepto");
    grilla->addWidget(concepto, 0, 0, 2, 1, Qt::AlignBottom);
    grilla->addWidget(detalle(11, "Componente del Impuesto"), 0, 1, 1, 2, Qt::AlignCenter);
    grilla->addWidget(detalle(10, "Base"), 1, 1, Qt::AlignCenter);
    grilla->addWidget(detalle(9, "Variable"), 1, 2, Qt::AlignCenter);
    grilla->addWidget(detalle(3, "Impuesto"), 1, 3, Qt::AlignCenter);
    grilla->addWidget(detalle(8, "Litros"), 1, 4, Qt::AlignCenter);
    grilla->addWidget(vt::dialogs::namedLabel(this, QStringLiteral("Label(2)"), QString()), 1, 5);
    struct Fila {
        int detalle, signo;
        const char* texto;
        const char* marca;
        int base, variable, impuesto, litros;
    };
    static constexpr Fila kFilas[] = {
        {0, 5, " Impuesto específico general", "+", 12, 13, 0, 6},
        {5, 0, " Ajuste Positivo", "+", 14, 15, 2, 8},
        {6, 1, " Ajuste Negativo", "-", 16, 17, 3, 9},
        {2, 3, " Impuesto específico general (Línea 38 Código 127)", "=", -1, -1, 4, 10},
        {1, 4, " Impuesto específico por transportistas ", "[A]", 18, 19, 1, 7},
        {7, -1, " Créd. Impto. específico por transportistas (Lín 39 Cód 544)", "", 20, 21, 5, 11},
    };
    int r = 2;
    for (const Fila& f : kFilas) {
        QLabel* texto = detalle(f.detalle, f.texto);
        texto->setWordWrap(true);
        texto->setMinimumWidth(texto->fontMetrics().horizontalAdvance(QString::fromUtf8(f.texto)) / 2 + 40);
        grilla->addWidget(texto, r, 0);
        const int campos[] = {f.base, f.variable, f.impuesto, f.litros};
        for (int c = 0; c < 4; ++c)
            if (campos[c] >= 0) {
                grilla->addWidget(tnoMonto(campos[c]), r, c + 1);
                ordenPantalla_.push_back(tnoMonto(campos[c]));
            }
        if (f.signo >= 0)
            grilla->addWidget(
                vt::dialogs::namedLabel(this, QStringLiteral("Label(%1)").arg(f.signo), QString::fromLatin1(f.marca)),
                r, 5);
        ++r;
    }
    grilla->setColumnStretch(0, 1);
    raiz->addLayout(grilla);
    // Tab goes row by row as the grid reads.
    for (size_t i = 1; i < ordenPantalla_.size(); ++i)
        QWidget::setTabOrder(ordenPantalla_[i - 1], ordenPantalla_[i]);

    auto* pie = new QHBoxLayout;
    lblPor = vt::dialogs::namedLabel(this, QStringLiteral("lblPor"), QStringLiteral("%"));
    CmbPor = new QComboBox(this);
    CmbPor->setObjectName(QStringLiteral("CmbPor"));
    CmbPor->setMinimumContentsLength(6);
    cmdAceptar = botonCerrar(this, QStringLiteral("cmdAceptar"), QStringLiteral("Cerrar"));
    pie->addWidget(lblPor);
    pie->addWidget(CmbPor);
    pie->addStretch();
    pie->addWidget(cmdAceptar);
    pie->addStretch();
    vt::dialogs::addHelpButtons(this, pie);
    raiz->addLayout(pie);
    // This dialog's page of the auxiliary-books guide.
    auto* libro = findChild<QPushButton*>(QStringLiteral("Libro"));
    libro->disconnect();
    connect(libro, &QPushButton::clicked, this, [] { vt::showBooksGuide(112); });

    connect(CmbPor, &QComboBox::activated, this, [this] { cambiaPorcentaje(); });
    connect(cmdAceptar, &BtnTR::Click, this, &Dbx52::cmdAceptar_Click);
    // Its one way out stores the grid: Escape takes it too, never a close that drops a figure typed.
    vt::ui::escapePresses(this, {cmdAceptar});
    // The purchases book clears the grid when it deletes the month under this dialog.
    connect(&vt::f29::fuelTaxRows(), &vt::f29::FuelTaxRows::cleared, this, [this] { limpiarCajones(); });

    // Load. A read that fails, or meets another program's hold, is told once and the dialog is not
    // shown: a mode, a percentage or a 0 it did not read would be stored by its close.
    AsignarContextoAyuda(this);
    periodo_ = periodoDeTrabajo();
    SelPOR = false;
    vt::dialogs::FuelTaxLoad carga;
    revisaOtroMes(false, carga);
    cmdDel->hide();
    navegables({12, 13, 18, 19}, true);
    navegables({5}, false);
    abre({2, 3, 5, 14, 15, 16, 17}, false);
    lblPor->show();
    CmbPor->show();
    CmbPor->clear();
    CmbPor->addItems(vt::f29::porcentajesIEPD(periodo_));
    double porcentaje = 0;
    vt::db::Error err;
    if (!carga.failed() && carga.reads(PorcentajeTramo544(porcentaje, err), archivoF29(), err)) {
        const int posicion =
            vt::f29::porcentaje544DelMes(porcentaje, periodo_, SelPOR, vt::session::f29.posicionCmbPor544).posicion;
        CmbPor->setCurrentIndex(posicion);
        if (posicion >= 0)
            cambiaPorcentaje();
    }
    conFIgPantalla();
    vt::dialogs::showCodeHeading(cabecera);
    MuestraIEPD(carga);
    cargaFallida_ = !carga.reads(true, QString(), {});
    // The dialog opens on the first field open to input.
    for (TextNumero* t : ordenPantalla_)
        if (t->isEnabled()) {
            t->setFocus(Qt::OtherFocusReason);
            break;
        }
    adjustSize();
    CentrarForm(*this);
}

Dbx52::~Dbx52() = default;

vt::f29::ContextoIEPD Dbx52::contexto() const { return vt::f29::contextoIEPD(SelPOR, CmbPor->currentIndex()); }

vt::f29::GrillaIEPD Dbx52::grilla() const
{
    vt::f29::GrillaIEPD g;
    for (int n = 0; n < vt::f29::kCamposIEPD; ++n) {
        g.v[size_t(n)] = tnoMonto(n)->value();
        g.abierto[size_t(n)] = tnoMonto(n)->isEnabled();
        g.navegable[size_t(n)] = tnoMonto(n)->navegar();
    }
    return g;
}

void Dbx52::muestra(const vt::f29::GrillaIEPD& g)
{
    for (int n = 0; n < vt::f29::kCamposIEPD; ++n) {
        tnoMonto(n)->setValue(g.v[size_t(n)]);
        tnoMonto(n)->setEnabled(g.abierto[size_t(n)]);
        tnoMonto(n)->setNavegar(g.navegable[size_t(n)]);
    }
    if (!g.detalle2.isEmpty())
        LblDetalle_[2]->setText(g.detalle2);
    if (!g.detalle7.isEmpty())
        LblDetalle_[7]->setText(g.detalle7);
}

void Dbx52::abre(std::initializer_list<int> campos, bool abierto)
{
    for (int n : campos)
        tnoMonto(n)->setEnabled(abierto);
}

void Dbx52::navegables(std::initializer_list<int> campos, bool navegable)
{
    for (int n : campos)
        tnoMonto(n)->setNavegar(navegable);
}

void Dbx52::limpiarCajones()
{
    for (TextNumero* t : tnoMonto_)
        t->setValue(0);
}

void Dbx52::conFIgPantalla()
{
    if (periodo_ >= 201102) {
        abre({12, 13, 14, 15, 16, 17, 18, 19}, true);
        abre({0, 2, 3, 5, 14, 16, 15, 17, 1}, false);
        navegables({18, 19}, true);
    } else {
        abre({12, 13, 14, 15, 16, 17, 18, 19}, false);
        abre({0, 2, 3, 5, 1}, true);
    }
    QString cuota;
    if (periodo_ >= 200807 && periodo_ <= 200906)
        cuota = QStringLiteral(" (80% de [A])");
    else if (periodo_ >= 200607 && periodo_ <= 200806)
        cuota = QStringLiteral(" (25% de [A])");
    else if (periodo_ < 200607)
        cuota = QStringLiteral(" (20% de [A])");
    LblDetalle_[7]->setText(LblDetalle_[7]->text() + cuota);
}

// The credit row is typed (manual-credit mode) while the month's purchases hold code 544 documents
// dated in another month. A books read that failed leaves the mode as it was.
void Dbx52::revisaOtroMes(bool desactivaLista, vt::dialogs::FuelTaxLoad& carga)
{
    bool otroMes = false;
    vt::db::Error err;
    if (!carga.reads(ExistenComprasC544OtroMes(gMesTrabajo, otroMes, err), vt::books::booksDatabase().path(), err))
        return;
    CmbPor->setCurrentIndex(-1);
    if (otroMes) {
        vt::msg::MsgBox(QStringLiteral("Ley 20.561, si usted ingreso facturas del mes de octubre y/o noviembre ")
                            + QLatin1Char('\r')
                            + QStringLiteral(" deberá calcular el monto de los crédito con el porcentaje vigente para "
                                             "dichos meses, ")
                            + QStringLiteral(" ejemplo: 63, 39 y 29,65% respectivamente."),
                        Buttons::Ok, Icon::None);
        abre({20, 21, 5}, true);
        abre({1, 18, 19}, false);
        if (desactivaLista)
            CmbPor->setEnabled(false);
    } else {
        abre({20, 21, 5}, false);
        abre({1, 18, 19}, true);
        CmbPor->setEnabled(true);
    }
    SelPOR = otroMes;
}

void Dbx52::MuestraIEPD(vt::dialogs::FuelTaxLoad& carga)
{
    if (carga.failed())
        return;
    vt::f29::GrillaIEPD g = grilla();
    g.v[0] = std::max(0.0, delRegistro("ndc127"));
    g.v[3] = delRegistro("AJNEGndc127");
    g.v[2] = delRegistro("AJPOSndc127");
    g.v[1] = std::max(0.0, delRegistro("ndc544"));
    if (periodo_ >= 200807 && periodo_ <= 200808)
        g.v[5] = delRegistro("ndc544A");
    // From 2008-07 to 2011-01 the credit is typed; the close asks for it from 2008-07 on.
    const bool creditoTipeado = periodo_ >= 200807 && periodo_ <= 201101;
    g.abierto[5] = creditoTipeado;
    if (!creditoTipeado)
        g.navegable[5] = false;
    const vt::f29::ContextoIEPD c = contexto();
    vt::db::Error err;
    if (periodo_ >= 201102 && !carga.reads(vt::f29::CargaIEPD(g, c, err), archivoF29(), err))
        return;
    vt::f29::CalculaIEPD(g, c);
    muestra(g);
}

void Dbx52::navegar(int campo)
{
    const bool deTransportista = campo == 18 || campo == 19;
    if (periodo_ >= 201103) {
        if (campo == 12 || campo == 13 || deTransportista) {
            const bool conPorcentaje = CmbPor->currentIndex() >= 0;
            if (!abreLibroCompras())
                return;
            if (conPorcentaje)
                CmbPor->setCurrentIndex(-1);
        }
    } else if (campo == 5 || deTransportista) {
        Dbx61 tramos(this);
        if (tramos.cargado())
            vt::msg::runModal(tramos);
    } else if (!abreLibroCompras()) {
        return;
    }
    // What the book or the brackets changed is read again; a read that fails closes the dialog.
    vt::dialogs::FuelTaxLoad carga;
    revisaOtroMes(true, carga);
    MuestraIEPD(carga);
    if (!carga.reads(true, QString(), {})) {
        cargaFallida_ = true;
        reject();
    }
}

void Dbx52::cambiaPorcentaje()
{
    if (CmbPor->currentIndex() < 0)
        return;
    vt::f29::GrillaIEPD g = grilla();
    vt::f29::Calcula_Tramos(g, contexto());
    muestra(g);
}

void Dbx52::dejaCampo()
{
    vt::f29::GrillaIEPD g = grilla();
    const vt::f29::ContextoIEPD c = contexto();
    vt::f29::CalculaIEPD(g, c);
    if (periodo_ >= 201103)
        vt::f29::Calcula_Tramos(g, c);
    muestra(g);
}

void Dbx52::cmdAceptar_Click()
{
    // Loaded from reads that failed, the grid is not what is stored: the dialog closes with nothing.
    if (cargaFallida_) {
        reject();
        return;
    }
    // The context reads the taxpayer's income answer: one that met a hold is not stored.
    vt::dialogs::FuelTaxLoad lectura;
    const vt::f29::ContextoIEPD c = contexto();
    if (!lectura.reads(true, QString(), {}))
        return;
    vt::f29::GrillaIEPD g = grilla();
    vt::f29::CalculaIEPD(g, c);
    // The credit the save would store is computed before the checks, so a refusal writes nothing.
    if (periodo_ >= 201102)
        vt::f29::Calcula_Tramos(g, c);
    muestra(g);
    const vt::f29::ChequeoIEPD r = vt::f29::revisaCierreIEPD(g, c);
    if (r.refusa) {
        if (r.beep)
            vt::msg::beep();
        vt::msg::MsgBox(r.mensaje, Buttons::Ok,
                        r.sinIcono ? Icon::None
                        : r.aviso  ? Icon::Exclamation
                                   : Icon::Information);
        if (r.foco >= 0 && tnoMonto(r.foco)->isEnabled())
            tnoMonto(r.foco)->setFocus();
        return;
    }
    // The feeds that follow read the book totals from the file: the credit chosen here goes there
    // too, but only once the records hold it. It is noted beside the file first (a folder that
    // cannot take it keeps the record as it was and the dialog open), written from the note after
    // the commit; a stop between them leaves the note, which the next opening writes or drops as the
    // records say.
    const bool conArchivo = periodo_ >= 201102;
    const QString carpeta = CarpetaTotalesLibros();
    if (conArchivo && !AnotaIniComprasIEPD(carpeta, gMesTrabajo, gAnoTrabajo, g))
        return;
    vt::db::Error err;
    if (!vt::f29::GrabaF29IEPD(g, c, err)) {
        if (conArchivo)
            DescartaIniComprasIEPD(carpeta, gMesTrabajo, gAnoTrabajo);
        vt::msg::MsgBox(QStringLiteral("Error %1: %2").arg(err.number).arg(err.text), Buttons::Ok, Icon::Critical);
        return;
    }
    // The record is stored: a file that cannot be written now is told, and the note left for the
    // next opening.
    if (conArchivo)
        GrabaIniComprasIEPDAnotado(carpeta, gMesTrabajo, gAnoTrabajo);
    // From 2011-02 the month's choice is its bracket row, just written: the position carried in at
    // the opening stays apart, and applies again once the month has no bracket of its own (a typed
    // credit). Before, no row keeps the choice: the month close takes it from here.
    if (c.posicion >= 0 && periodo_ < 201102)
        vt::session::f29.posicionCmbPor544 = static_cast<int16_t>(c.posicion);
    // The percentage held follows the bracket just written or cleared, by the rule every road uses:
    // a typed credit leaves the month on the one carried in once its other months' purchases go.
    if (conArchivo)
        gPorcentajeCod544 = vt::f29::porcentaje544DelMes(vt::f29::porcentajePosicionIEPD(c.posicion, periodo_),
                                                         periodo_, SelPOR, vt::session::f29.posicionCmbPor544)
                                .porcentaje;
    accept();
}

// --- Dbx61 ---------------------------------------------------------------------------------------

Dbx61::Dbx61(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx61"));
    setWindowTitle(QStringLiteral("Detalle Cod. 544"));
    auto* raiz = new QVBoxLayout(this);
    struct Tramo {
        const char* fila;
        const char* porcentaje;
    };
    static constexpr Tramo kTramos[] = {{"Facturas hasta Junio 2009", "80%"},
                                        {"Ingresos Anuales <= 18.600 UTM", "80%"},
                                        {"18.600 < Ingresos Anuales <= 42.500 UTM", "50%"},
                                        {"42.500 UTM < Ingresos Anuales", "38%"},
                                        {"Ingresos Anuales <= 18600 UTM", "63%"},
                                        {"18.600 < Ingresos Anuales <= 42.500 UTM", "39%"},
                                        {"42.500 UTM < Ingresos Anuales", "29,65%"}};
    auto* frame2009 = new QGroupBox(this);
    frame2009->setObjectName(QStringLiteral("Frame2009"));
    Frame2010 = new QGroupBox(this);
    Frame2010->setObjectName(QStringLiteral("Frame2010"));
    auto* g2009 = new QGridLayout(frame2009);
    auto* g2010 = new QGridLayout(Frame2010);
    g2009->addWidget(vt::dialogs::namedLabel(frame2009, QStringLiteral("lblUtmMes"),
                                             QStringLiteral("Facturas desde Julio 2009 hasta Junio 2010")),
                     1, 0, 1, 4);
    g2010->addWidget(vt::dialogs::namedLabel(Frame2010, QStringLiteral("lblTramos2010"),
                                             QStringLiteral("Facturas desde Julio 2010 hasta Noviembre 2011")),
                     0, 0, 1, 4);
    for (int k = 1; k <= 7; ++k) {
        QWidget* marco = k <= 4 ? static_cast<QWidget*>(frame2009) : Frame2010;
        QGridLayout* g = k <= 4 ? g2009 : g2010;
        const int fila = k == 1 ? 0 : k <= 4 ? k : k - 4;
        auto* monto = campoNumerico(marco, QStringLiteral("tnoTramo%1").arg(k));
        auto* credito = campoNumerico(marco, k == 1 ? QStringLiteral("TxtPor1") : QStringLiteral("txtPor%1").arg(k));
        credito->setEnabled(false);
        tnoTramo_[size_t(k - 1)] = monto;
        txtPor_[size_t(k - 1)] = credito;
        g->addWidget(new QLabel(QString::fromUtf8(kTramos[k - 1].fila), marco), fila, 0);
        g->addWidget(monto, fila, 1);
        g->addWidget(new QLabel(QString::fromUtf8(kTramos[k - 1].porcentaje), marco), fila, 2);
        g->addWidget(credito, fila, 3);
        // The group rule runs before the computation, as the field's check precedes its leaving.
        connect(monto, &TextNumero::LostFocus, this, [this, k] {
            leeMontos();
            vt::f29::reglaGrupoTramos544(tramos_, k);
            muestra();
            Calcula_Tramos();
        });
    }
    raiz->addWidget(frame2009);
    raiz->addWidget(Frame2010);
    auto* frameSum = new QGroupBox(this);
    frameSum->setObjectName(QStringLiteral("FrameSUM"));
    auto* gs = new QGridLayout(frameSum);
    txtSumaTramo = campoNumerico(frameSum, QStringLiteral("txtSumaTramo"));
    txtsumaPor = campoNumerico(frameSum, QStringLiteral("txtsumaPor"), 2);
    txtSumaTramo->setEnabled(false);
    txtsumaPor->setEnabled(false);
    gs->addWidget(new QLabel(QStringLiteral("Sumatoria"), frameSum), 0, 0);
    gs->addWidget(txtSumaTramo, 0, 1);
    gs->addWidget(txtsumaPor, 0, 3);
    gs->setColumnStretch(0, 1);
    raiz->addWidget(frameSum);
    auto* aceptar = botonCerrar(this, QStringLiteral("Aceptar"), QStringLiteral("Cerrar"));
    raiz->addWidget(aceptar, 0, Qt::AlignCenter);
    connect(aceptar, &BtnTR::Click, this, [this] { done(QDialog::Accepted); });

    // Brackets 5 to 7 show from July 2010 to November 2011; they load and count in any period.
    const bool tramos2010 = (gMesTrabajo >= 7 && gAnoTrabajo == 2010) || (gMesTrabajo <= 11 && gAnoTrabajo == 2011);
    Frame2010->setVisible(tramos2010);
    // Brackets that could not be read are not shown as empty, nor stored so by the close.
    vt::dialogs::FuelTaxLoad carga;
    vt::db::Error err;
    cargaFallida_ = !carga.reads(vt::f29::CargaTramos544(tramos_, gAnoTrabajo, gMesTrabajo, err), archivoF29(), err);
    muestra();
    adjustSize();
    CentrarForm(*this);
}

void Dbx61::leeMontos()
{
    for (int k = 1; k <= 7; ++k)
        tramos_.monto[size_t(k - 1)] = tnoTramo(k)->value();
}

void Dbx61::Calcula_Tramos()
{
    leeMontos();
    vt::f29::CalculaTramos544(tramos_);
    muestra();
}

void Dbx61::muestra()
{
    for (int k = 1; k <= 7; ++k) {
        tnoTramo(k)->setValue(tramos_.monto[size_t(k - 1)]);
        txtPor(k)->setValue(tramos_.credito[size_t(k - 1)]);
    }
    txtSumaTramo->setValue(tramos_.suma);
    txtsumaPor->setValue(tramos_.total);
}

void Dbx61::done(int resultado)
{
    // After a failed store the box or Escape closes without storing: the data stays as it was.
    if ((resultado == QDialog::Rejected && guardadoFallido_) || cargaFallida_) {
        QDialog::done(resultado);
        return;
    }
    vt::dialogs::checkFieldBeingLeft(this);
    Calcula_Tramos();
    vt::db::Error err;
    if (!vt::f29::GrabaTramos544(tramos_, gAnoTrabajo, gMesTrabajo, err)) {
        guardadoFallido_ = true;
        vt::msg::MsgBox(QStringLiteral("Error %1: %2").arg(err.number).arg(err.text), Buttons::Ok, Icon::Critical);
        return;
    }
    QDialog::done(resultado);
}

// --- Dbx63 ---------------------------------------------------------------------------------------

Dbx63::Dbx63(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx63"));
    setWindowTitle(QStringLiteral("Detalle Cod. 544"));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame2010"));
    auto* g = new QGridLayout(marco);
    g->addWidget(vt::dialogs::namedLabel(marco, QStringLiteral("Label1"), QStringLiteral("Facturas desde Marzo 2011")),
                 0, 0, 1, 4);
    g->addWidget(vt::dialogs::namedLabel(marco, QStringLiteral("Label2"), QStringLiteral("%")), 1, 2, Qt::AlignCenter);
    g->addWidget(vt::dialogs::namedLabel(marco, QStringLiteral("Label"),
                                         QStringLiteral("Créd. Impto. específico por transportistas ")),
                 2, 0);
    tnoTramo5 = campoNumerico(marco, QStringLiteral("tnoTramo5"));
    tnoTramo5->setEnabled(false);
    CmbPor = new QComboBox(marco);
    CmbPor->setObjectName(QStringLiteral("CmbPor"));
    txtPor5 = campoNumerico(marco, QStringLiteral("txtPor5"));
    txtPor5->setEnabled(false);
    g->addWidget(tnoTramo5, 2, 1);
    g->addWidget(CmbPor, 2, 2);
    g->addWidget(txtPor5, 2, 3);
    raiz->addWidget(marco);
    auto* aceptar = botonCerrar(this, QStringLiteral("Aceptar"), QStringLiteral("Cerrar"));
    raiz->addWidget(aceptar, 0, Qt::AlignCenter);
    connect(aceptar, &BtnTR::Click, this, [this] { done(QDialog::Accepted); });
    connect(CmbPor, &QComboBox::activated, this, [this] { Calcula_Tramos(); });

    // Load: the amount comes from the caller; the stored row chooses only the percentage.
    tnoTramo5->setValue(vt::session::f29.COD544);
    CmbPor->addItems({QStringLiteral("63"), QStringLiteral("39"), QStringLiteral("29,65")});
    vt::dialogs::FuelTaxLoad carga;
    vt::db::Error err;
    const int posicion = vt::f29::posicionDbx63(gAnoTrabajo, gMesTrabajo, err);
    cargaFallida_ = !carga.reads(err.ok(), archivoF29(), err);
    CmbPor->setCurrentIndex(posicion);
    if (posicion >= 0) {
        Calcula_Tramos();
        Calcula_Tramos();
    }
    adjustSize();
    CentrarForm(*this);
}

void Dbx63::Calcula_Tramos()
{
    const double monto = tnoTramo5->value();
    if (monto > 0 && CmbPor->currentIndex() >= 0)
        txtPor5->setValue(vt::f29::creditoDbx63(monto, CmbPor->currentIndex()));
}

void Dbx63::done(int resultado)
{
    // After a failed store the box or Escape closes without storing: the data stays as it was.
    if ((resultado == QDialog::Rejected && guardadoFallido_) || cargaFallida_) {
        QDialog::done(resultado);
        return;
    }
    vt::dialogs::checkFieldBeingLeft(this);
    Calcula_Tramos();
    const double credito = txtPor5->value();
    vt::db::Error err;
    if (!vt::f29::GrabaDbx63(tnoTramo5->value(), CmbPor->currentIndex(), credito, gAnoTrabajo, gMesTrabajo, err)) {
        guardadoFallido_ = true;
        vt::msg::MsgBox(QStringLiteral("Error %1: %2").arg(err.number).arg(err.text), Buttons::Ok, Icon::Critical);
        return;
    }
    vt::session::f29.Muestra544 = credito;
    QDialog::done(resultado);
}

namespace vt::dialogs {

void registerFuelTaxDialogs()
{
    auto& ventanas = vt::session::routines().windows;
    ventanas[QStringLiteral("Dbx52")] = [] {
        // Its close stores the credit it shows: a month behind its books is fed from them and
        // recalculated first, in one work.
        if (!vt::f29::monthFiguresCurrent())
            return;
        Dbx52 dialogo;
        if (dialogo.cargado())
            vt::msg::runModal(dialogo);
    };
    ventanas[QStringLiteral("Dbx61")] = [] {
        Dbx61 dialogo;
        if (dialogo.cargado())
            vt::msg::runModal(dialogo);
    };
}

} // namespace vt::dialogs
