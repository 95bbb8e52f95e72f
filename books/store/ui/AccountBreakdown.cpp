#include "books/store/ui/AccountBreakdown.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/ui/GrillaCuentas.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace vt::books {

namespace {

constexpr int kColCuenta = 0;
constexpr int kColNombre = 1;
constexpr int kColMonto = 2;
constexpr double kMaxMonto = 999999999999.0;

const QString& preguntaAbortar()
{
    static const QString t =
        QString::fromUtf8("¿Está seguro de abortar el ingreso o modificación de datos de esta fila?");
    return t;
}

} // namespace

QString revisarMontoFila(const QVariant& celda, double& monto)
{
    bool ok = false;
    const QString texto = celda.toString().trimmed();
    const double v = texto.isEmpty() ? 0 : celda.toDouble(&ok);
    if (!texto.isEmpty() && !ok)
        return QString::fromUtf8("El Monto debe ser Numérico.");
    monto = Redondear(v, 0);
    if (monto > kMaxMonto)
        return QString::fromUtf8("El monto máximo de ingreso es : ")
               + vt::locale::Format(kMaxMonto, QStringLiteral("#,##0;(#,##0)"));
    if (monto < 0)
        return QStringLiteral("El Monto debe ser Positivo.");
    if (monto == 0)
        return QStringLiteral("El Monto debe ser distinto de cero.");
    return {};
}

void cancelarFilaComposicion(QTableView* grilla, vt::ui::EditableGridModel* modelo, int colCuenta,
                             const std::function<void()>& cancelar)
{
    const QModelIndex cur = grilla->currentIndex();
    const QString cuenta =
        cur.isValid() ? modelo->index(cur.row(), colCuenta).data(Qt::EditRole).toString() : QString();
    if (cuenta.trimmed().toLongLong() != 0 && MsgBox(preguntaAbortar(), Buttons::YesNo, Icon::Question) == Answer::No)
        return;
    cancelar();
}

AccountBreakdown::AccountBreakdown(const QString& objectName, QWidget* parent) : QDialog(parent)
{
    setObjectName(objectName);
    auto* root = new QVBoxLayout(this);
    modelo = new vt::ui::EditableGridModel(
        {{QString::fromUtf8("Nº Cuenta"), QStringLiteral("cuenta"), vt::ui::CellFormat::Text, 0, 130, true},
         {QString::fromUtf8("Descripción"), QStringLiteral("nombre"), vt::ui::CellFormat::Text, 0, 260, false},
         {QStringLiteral("Monto"), QStringLiteral("ndTotalMonto"), vt::ui::CellFormat::Amount, 0, 140, true}},
        this);
    grdMonCtas = new QTableView(this);
    grdMonCtas->setObjectName(QStringLiteral("grdMonCtas"));
    grdMonCtas->setModel(modelo);
    vt::ui::applyColumns(grdMonCtas, modelo->columns());
    grdMonCtas->setItemDelegateForColumn(kColCuenta,
                                         new vt::ui::CodeListDelegate(cuentas_, QStringLiteral("TdbCuentas"), this));
    grdMonCtas->setMinimumSize(580, 200);
    modelo->attach(grdMonCtas);
    grdMonCtas->installEventFilter(this);
    modelo->setAllowAdd(true);
    root->addWidget(grdMonCtas);

    auto* g = new QGridLayout;
    const auto numero = [this](const char* nombre, double maximo, bool enabled) {
        auto* f = new TextNumero(this);
        f->setObjectName(QLatin1String(nombre));
        f->setDecimales(0);
        f->setMinimo(0);
        f->setMaximo(maximo);
        f->setEnabled(enabled);
        f->setMinimumWidth(160);
        return f;
    };
    TnoSinCta = numero("TnoSinCta", kMaxMonto, true);
    TnoConCta = numero("TnoConCta", 999999999999999.0, false);
    TnoTotalMonto = numero("TnoTotalMonto", 999999999999999.0, false);
    lblTotal = new QLabel(QStringLiteral("Total Monto : "), this);
    auto* sinCuenta = new QLabel(QStringLiteral(" Monto Sin Cuenta Asociada "), this);
    sinCuenta->setObjectName(QStringLiteral("LblDescripc(0)"));
    auto* conCuenta = new QLabel(QStringLiteral(" Total Con Cuenta Asociada "), this);
    conCuenta->setObjectName(QStringLiteral("LblDescripc(1)"));
    lblTotal->setObjectName(QStringLiteral("LblDescripc(2)"));
    g->addWidget(sinCuenta, 0, 0);
    g->addWidget(TnoSinCta, 0, 1);
    g->addWidget(conCuenta, 1, 0);
    g->addWidget(TnoConCta, 1, 1);
    g->addWidget(lblTotal, 2, 0);
    g->addWidget(TnoTotalMonto, 2, 1);
    g->setColumnStretch(2, 1);
    root->addLayout(g);

    CmdEliminar = new QPushButton(QStringLiteral("Eliminar"), this);
    CmdEliminar->setObjectName(QStringLiteral("CmdEliminar"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(CmdEliminar);
    b->addWidget(cmdCerrar);
    b->addWidget(cmdCancelar);
    root->addLayout(b);

    connect(CmdEliminar, &QPushButton::clicked, this, &AccountBreakdown::CmdEliminar_Click);
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdCancelar, &QPushButton::clicked, this,
            [this] { cancelarFilaComposicion(grdMonCtas, modelo, kColCuenta, [this] { CancelarCmd(); }); });
    connect(TnoSinCta, &TextNumero::editingFinished, this, &AccountBreakdown::CalcularTotales);
    connect(TnoSinCta, &TextNumero::Error, this, [this](int32_t codigo) {
        QString mensaje;
        if (!MsgErrorTextNumero(codigo, TnoSinCta->minimo(), TnoSinCta->maximo(), 0, mensaje)) {
            vt::msg::beep();
            MsgBox(mensaje, Buttons::Ok, Icon::Information);
            TnoSinCta->setText(QStringLiteral("0"));
        }
    });
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this] { HabilitarBotones(false, false, true); });

    // A typed account must be an active credit account of this origin, not already broken down here.
    modelo->checkCell = [this](int fila, int columna, const QVariant& valor) -> QString {
        if (columna == kColMonto) {
            if (modelo->index(fila, kColCuenta).data(Qt::EditRole).toString().trimmed().isEmpty())
                return QStringLiteral("Debe ingresar el Numero de Cuenta antes del Monto");
            return {};
        }
        if (columna != kColCuenta)
            return {};
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty())
            return {}; // taken, and told below: such a row cannot be written
        if (!ExisteCuentaTipo(texto, 2, 0, origenCuentas()))
            return QStringLiteral("La Cuenta Ingresada no existe.");
        const QString anterior = modelo->index(fila, kColCuenta).data(Qt::EditRole).toString().trimmed();
        if (texto != anterior && existeCuenta(NumItemCuenta(texto)))
            return QStringLiteral("La Cuenta ya se encuentra ingresada.");
        return {};
    };
    connect(modelo, &vt::ui::EditableGridModel::cellRefused, this, [this](int fila, int, const QString& mensaje) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        if (fila >= 0)
            grdMonCtas->setCurrentIndex(modelo->index(fila, kColCuenta));
    });
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex&) {
        if (a.column() != kColCuenta || a.row() >= static_cast<int>(modelo->rows().size()))
            return;
        if (a.data(Qt::EditRole).toString().trimmed().isEmpty()) {
            MsgBox(QString::fromUtf8("Debe ingresar número de cuenta."), Buttons::Ok, Icon::Information);
            modelo->setCell(a.row(), kColMonto, 0.0);
            modelo->setCell(a.row(), kColNombre, QString());
            grdMonCtas->setCurrentIndex(modelo->index(a.row(), kColCuenta));
            return;
        }
        const QString esperado = NombreCuenta(NumItemCuenta(a.data(Qt::EditRole).toString().trimmed()));
        if (modelo->index(a.row(), kColNombre).data(Qt::EditRole).toString() != esperado)
            modelo->setCell(a.row(), kColNombre, esperado);
    });
    connect(modelo, &vt::ui::EditableGridModel::rowAccepted, this,
            [this](int fila, bool& aceptada) { aceptada = escribirFila(fila); });
}

bool AccountBreakdown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdMonCtas && event->type() == QEvent::KeyPress
        && teclaGrillaCuentas(
            {grdMonCtas, modelo, kColCuenta, kColMonto, cmdCerrar, TnoSinCta, [this] { CancelarCmd(); }},
            *static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void AccountBreakdown::Cargar()
{
    TnoSinCta->setValue(leerSinCuenta());
    cargarFilas();
    cuentas_.clear();
    vt::db::Recordset rs;
    QString error;
    if (AbrirCuentas(rs, 2, 0, origenCuentas(), error))
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            cuentas_ << rs.value(QStringLiteral("sNumero")).toString().trimmed() + QLatin1Char(' ')
                            + rs.value(QStringLiteral("sNombre")).toString().trimmed();
    if (auto* lista = dynamic_cast<vt::ui::CodeListDelegate*>(grdMonCtas->itemDelegateForColumn(kColCuenta)))
        lista->setLines(cuentas_);
    CalcularTotales();
    HabilitarBotones(true, true, false);
}

void AccountBreakdown::cargarFilas()
{
    std::vector<vt::ui::EditableGridModel::Row> filas;
    for (const Linea& l : leerLineas())
        filas.push_back({l.cuenta, {NumeroCuenta(l.cuenta), NombreCuenta(l.cuenta), l.monto}});
    modelo->setRows(std::move(filas));
}

double AccountBreakdown::total() const { return TnoTotalMonto->value(); }

void AccountBreakdown::HabilitarBotones(bool eliminar, bool cerrar, bool cancelar)
{
    CmdEliminar->setVisible(eliminar);
    CmdEliminar->setEnabled(eliminar);
    cmdCerrar->setVisible(cerrar);
    cmdCerrar->setEnabled(cerrar);
    cmdCancelar->setVisible(cancelar);
    cmdCancelar->setEnabled(cancelar);
    TnoSinCta->setEnabled(cerrar);
}

void AccountBreakdown::CalcularTotales()
{
    TnoConCta->setValue(sumarConCuenta());
    TnoTotalMonto->setValue(TnoSinCta->value() + TnoConCta->value());
}

bool AccountBreakdown::escribirFila(int fila)
{
    const auto& row = modelo->rows()[static_cast<size_t>(fila)];
    const QString cuenta = row.values[kColCuenta].toString().trimmed();
    if (cuenta.isEmpty() || row.values[kColNombre].toString().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Se debe completar ingreso de cuenta asociada."), Buttons::Ok, Icon::Information);
        modelo->setCell(fila, kColMonto, 0.0);
        grdMonCtas->setCurrentIndex(modelo->index(fila, kColCuenta));
        grdMonCtas->setFocus();
        return false;
    }
    double v = 0;
    const QString mensaje = revisarMontoFila(row.values[kColMonto], v);
    if (!mensaje.isEmpty()) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        modelo->setCell(fila, kColMonto, 0.0);
        grdMonCtas->setCurrentIndex(modelo->index(fila, kColMonto));
        grdMonCtas->setFocus();
        return false;
    }
    const int32_t item = NumItemCuenta(cuenta);
    // A row moved to another account gives up its former line: both writes stand or fall together.
    vt::db::Error err;
    vt::db::Transaction tx(booksDatabase(), err);
    gMensaje.clear();
    bool ok = err.ok();
    if (ok && !row.key.isNull() && row.key.toInt() != item)
        ok = grabarLinea(row.key.toInt(), 0);
    if (ok)
        ok = grabarLinea(item, v);
    if (ok)
        ok = tx.commit(err);
    if (!ok) {
        const QString texto = !err.ok() ? dbErrorText(err.number, err.text) : gMensaje;
        if (!texto.isEmpty())
            MsgBox(texto, Buttons::Ok, Icon::Critical);
        return false;
    }
    modelo->setKey(fila, item);
    modelo->setCell(fila, kColMonto, v);
    HabilitarBotones(true, true, false);
    CalcularTotales();
    return true;
}

void AccountBreakdown::CancelarCmd()
{
    HabilitarBotones(true, true, false);
    const int fila = grdMonCtas->currentIndex().row();
    cargarFilas();
    if (fila >= 0)
        grdMonCtas->setCurrentIndex(modelo->index(std::min(fila, modelo->rowCount() - 1), kColMonto));
}

void AccountBreakdown::CmdEliminar_Click()
{
    const int fila = grdMonCtas->currentIndex().row();
    if (fila >= 0 && !modelo->isNewRow(fila)
        && !modelo->rows()[static_cast<size_t>(fila)].values[kColCuenta].toString().trimmed().isEmpty()
        && MsgBox(QStringLiteral("¿Desea borrar registro?"), Buttons::YesNo, Icon::Question) == Answer::Yes) {
        const QVariant clave = modelo->rows()[static_cast<size_t>(fila)].key;
        gMensaje.clear();
        if (!clave.isNull() && !grabarLinea(clave.toInt(), 0)) {
            if (!gMensaje.isEmpty())
                MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        } else {
            modelo->removeRow(fila);
        }
    }
    CalcularTotales();
    grdMonCtas->setFocus();
}

bool AccountBreakdown::GrabarSinCuenta()
{
    gMensaje.clear();
    if (!grabarLinea(-1, TnoSinCta->value())) {
        // The amount is not in the book: say so and stay, rather than hand back a total not stored.
        if (!gMensaje.isEmpty())
            MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return false;
    }
    CalcularTotales();
    alCerrar();
    return true;
}

void AccountBreakdown::closeEvent(QCloseEvent* event)
{
    if (!cerrando_) {
        // A row still being edited is written first, as leaving it would.
        const int fila = grdMonCtas->currentIndex().row();
        if ((fila >= 0 && !modelo->acceptRow(fila)) || !GrabarSinCuenta()) {
            event->ignore();
            return;
        }
        cerrando_ = true;
    }
    QDialog::closeEvent(event);
}

} // namespace vt::books
