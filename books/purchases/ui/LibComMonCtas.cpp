#include "books/purchases/ui/LibComMonCtas.h"

#include "books/purchases/ComprasStore.h"
#include "books/purchases/DetalleCompra.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/ui/GrillaCuentas.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using vt::books::purchases::Lines;
using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

constexpr int kColCuenta = 0;
constexpr int kColNombre = 1;
constexpr int kColMonto = 2;
constexpr double kMaxMonto = 999999999999.0;

// The account column's drop-down: the accounts offered, typed or chosen.

QString textoClase(int16_t tipoMonto, int16_t cargo)
{
    const char* clases[] = {"", "Realizable ", "Activo Fijo ", "Gastos ", "Otros "};
    return (tipoMonto == 0 ? QStringLiteral("Neto por ") : QStringLiteral("Exento por "))
           + QString::fromUtf8(clases[cargo >= 1 && cargo <= 4 ? cargo : 0]);
}

double* totalDelPar(RegCom& d, int16_t tipoMonto, int16_t cargo)
{
    double* netos[] = {&d.ndNetoRealizable, &d.ndNetoActFijo, &d.ndNetoGastos, &d.ndNetoOtros};
    double* exentos[] = {&d.ndExenRealizable, &d.ndExenActFijo, &d.ndExenGastos, &d.ndExenOtros};
    const int k = std::clamp<int>(cargo, 1, 4) - 1;
    return tipoMonto == 0 ? netos[k] : exentos[k];
}

} // namespace

LibComMonCtas::LibComMonCtas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibComMonCtas"));
    setWindowTitle(QStringLiteral("Detalle Monto : "));
    auto* root = new QVBoxLayout(this);
    modelo = new vt::ui::EditableGridModel(
        {{QStringLiteral("Nº Cuenta"), QStringLiteral("cuenta"), vt::ui::CellFormat::Text, 0, 130, true},
         {QStringLiteral("Descripción"), QStringLiteral("nombre"), vt::ui::CellFormat::Text, 0, 260, false},
         {QStringLiteral("Monto"), QStringLiteral("ndMonto"), vt::ui::CellFormat::Amount, 0, 140, true}},
        this);
    grdMonCtas = new QTableView(this);
    grdMonCtas->setObjectName(QStringLiteral("grdMonCtas"));
    grdMonCtas->setModel(modelo);
    vt::ui::applyColumns(grdMonCtas, modelo->columns());
    grdMonCtas->setItemDelegateForColumn(kColCuenta,
                                         new vt::ui::CodeListDelegate(cuentas_, QStringLiteral("TdbCuentas"), this));
    grdMonCtas->setMinimumSize(560, 200);
    modelo->attach(grdMonCtas);
    grdMonCtas->installEventFilter(this);
    modelo->setAllowAdd(true);
    root->addWidget(grdMonCtas);

    auto* g = new QGridLayout;
    const auto numero = [this](const QString& nombre, double maximo, bool enabled) {
        auto* f = new TextNumero(this);
        f->setObjectName(nombre);
        f->setDecimales(0);
        f->setMinimo(0);
        f->setMaximo(maximo);
        f->setEnabled(enabled);
        f->setMinimumWidth(160);
        return f;
    };
    TnoSinCta = numero(QStringLiteral("TnoSinCta"), kMaxMonto, true);
    TnoConCta = numero(QStringLiteral("TnoConCta"), 999999999999999.0, false);
    TnoTotalMonto = numero(QStringLiteral("TnoTotalMonto"), 999999999999999.0, false);
    lblTotal = new QLabel(QStringLiteral("Total Monto :"), this);
    g->addWidget(new QLabel(QStringLiteral(" Monto Sin Cuenta Asociada "), this), 0, 0);
    g->addWidget(TnoSinCta, 0, 1);
    g->addWidget(new QLabel(QStringLiteral(" Total Con Cuenta Asociada "), this), 1, 0);
    g->addWidget(TnoConCta, 1, 1);
    g->addWidget(lblTotal, 2, 0);
    g->addWidget(TnoTotalMonto, 2, 1);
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

    connect(CmdEliminar, &QPushButton::clicked, this, &LibComMonCtas::cmdEliminar_Click);
    connect(cmdCerrar, &QPushButton::clicked, this, &LibComMonCtas::cmdCerrar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        const QModelIndex cur = grdMonCtas->currentIndex();
        const QString cuenta =
            cur.isValid() ? modelo->index(cur.row(), kColCuenta).data(Qt::EditRole).toString() : QString();
        if (cuenta.trimmed().toLongLong() != 0
            && MsgBox(QStringLiteral("¿Está seguro de abortar el ingreso o modificación de datos de esta fila?"),
                      Buttons::YesNo, Icon::Question)
                   == Answer::No)
            return;
        CancelarCmd();
    });
    connect(TnoSinCta, &TextNumero::editingFinished, this, &LibComMonCtas::CalcularTotales);
    connect(TnoSinCta, &TextNumero::Error, this, [this](int32_t codigo) {
        QString mensaje;
        if (!MsgErrorTextNumero(codigo, TnoSinCta->minimo(), TnoSinCta->maximo(), 0, mensaje)) {
            vt::msg::beep();
            MsgBox(mensaje, Buttons::Ok, Icon::Information);
            TnoSinCta->setText(QStringLiteral("0"));
        }
    });
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this] { FijarBotones(false, false, true); });

    // A typed account must be one of this kind and origin, and not already in the breakdown.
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
        if (!ExisteCuentaTipo(texto, 1, mnTipoCargo, mnOrigen))
            return QStringLiteral("La Cuenta Ingresada no existe.");
        const QString anterior = modelo->index(fila, kColCuenta).data(Qt::EditRole).toString().trimmed();
        if (texto != anterior
            && ExisteCtaDetCompra(gDocCompra.nlNumItem, NumItemCuenta(texto), mnTipoMonto, mnTipoCargo))
            return QStringLiteral("La Cuenta ya se encuentra ingresada.");
        return {};
    };
    connect(modelo, &vt::ui::EditableGridModel::cellRefused, this,
            [](int, int, const QString& mensaje) { MsgBox(mensaje, Buttons::Ok, Icon::Information); });
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex&) {
        if (a.column() != kColCuenta || a.row() >= static_cast<int>(modelo->rows().size()))
            return;
        if (a.data(Qt::EditRole).toString().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Debe ingresar número de cuenta."), Buttons::Ok, Icon::Information);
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

bool LibComMonCtas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grdMonCtas || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const vt::books::GrillaCuentas grilla{
        grdMonCtas, modelo, kColCuenta, kColMonto, cmdCerrar, TnoSinCta, [this] { CancelarCmd(); }};
    if (vt::books::teclaGrillaCuentas(grilla, *static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void LibComMonCtas::Cargar()
{
    TnoSinCta->setText(QStringLiteral("0"));
    std::vector<RegComDetalle> sinCuenta;
    if (AbrirDetCompra(sinCuenta, gDocCompra.nlNumItem, mnTipoMonto, mnTipoCargo, Lines::WithoutAccount)
        && !sinCuenta.empty())
        TnoSinCta->setValue(sinCuenta.front().ndMonto);
    cargarFilas();
    mnOrigen = gDocCompra.nbTipoCompra == 30 ? 1 : 2;
    cuentas_.clear();
    vt::db::Recordset rs;
    QString error;
    if (AbrirCuentas(rs, 1, mnTipoCargo, mnOrigen, error))
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            cuentas_ << rs.value(QStringLiteral("sNumero")).toString().trimmed() + QLatin1Char(' ')
                            + rs.value(QStringLiteral("sNombre")).toString().trimmed();
    if (auto* lista = dynamic_cast<vt::ui::CodeListDelegate*>(grdMonCtas->itemDelegateForColumn(kColCuenta)))
        lista->setLines(cuentas_);
    CalcularTotales();
    const QString clase = textoClase(mnTipoMonto, mnTipoCargo);
    setWindowTitle(QStringLiteral("Detalle Monto ") + clase);
    lblTotal->setText(QStringLiteral("Total Monto ") + clase + QStringLiteral(" : "));
    if (gSesionLibros.nLibroOtroOrigen == 1) {
        grdMonCtas->setEnabled(false);
        CmdEliminar->hide();
        cmdCancelar->hide();
        TnoSinCta->setEnabled(false);
    } else {
        grdMonCtas->setEnabled(true);
        FijarBotones(true, true, false);
    }
}

void LibComMonCtas::cargarFilas()
{
    std::vector<RegComDetalle> lineas;
    AbrirDetCompra(lineas, gDocCompra.nlNumItem, mnTipoMonto, mnTipoCargo, Lines::WithAccount);
    std::vector<vt::ui::EditableGridModel::Row> filas;
    for (const RegComDetalle& l : lineas)
        filas.push_back({l.nlNumItemCta, {NumeroCuenta(l.nlNumItemCta), NombreCuenta(l.nlNumItemCta), l.ndMonto}});
    modelo->setRows(std::move(filas));
}

void LibComMonCtas::FijarBotones(bool eliminar, bool cerrar, bool cancelar)
{
    if (gSesionLibros.nLibroOtroOrigen == 1)
        return;
    CmdEliminar->setVisible(eliminar);
    CmdEliminar->setEnabled(eliminar);
    cmdCerrar->setVisible(cerrar);
    cmdCerrar->setEnabled(cerrar);
    cmdCancelar->setVisible(cancelar);
    cmdCancelar->setEnabled(cancelar);
    TnoSinCta->setEnabled(cerrar);
}

void LibComMonCtas::CalcularTotales()
{
    TnoConCta->setValue(SumarMontoDetCompra(gDocCompra.nlNumItem, mnTipoMonto, mnTipoCargo, Lines::WithAccount));
    TnoTotalMonto->setValue(TnoSinCta->value() + TnoConCta->value());
}

bool LibComMonCtas::escribirFila(int fila)
{
    const auto& row = modelo->rows()[static_cast<size_t>(fila)];
    const QString cuenta = row.values[kColCuenta].toString().trimmed();
    const auto rehusar = [&](const QString& mensaje) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        grdMonCtas->setCurrentIndex(modelo->index(fila, kColMonto));
        grdMonCtas->setFocus();
        return false;
    };
    if (cuenta.isEmpty() || row.values[kColNombre].toString().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Se debe completar ingreso de cuenta asociada."), Buttons::Ok, Icon::Information);
        grdMonCtas->setCurrentIndex(modelo->index(fila, kColCuenta));
        return false;
    }
    bool numerico = false;
    const double bruto = row.values[kColMonto].toDouble(&numerico);
    if (!numerico)
        return rehusar(QStringLiteral("El Monto debe ser Numérico."));
    const double v = Redondear(bruto, 0);
    if (v > kMaxMonto)
        return rehusar(QStringLiteral("El monto máximo de ingreso es : ")
                       + QLocale(QLocale::English).toString(kMaxMonto, 'f', 0));
    if (v < 0)
        return rehusar(QStringLiteral("El Monto debe ser Positivo."));
    if (v == 0)
        return rehusar(QStringLiteral("El Monto debe ser distinto de cero."));
    const int32_t item = NumItemCuenta(cuenta);
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error err;
    if (row.key.isNull()) {
        db.execute(
            QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, nbTipoMonto, nbTipoCta, "
                           "ndMonto) VALUES (?, ?, ?, ?, ?)"),
            {gDocCompra.nlNumItem, item, mnTipoMonto, mnTipoCargo, v}, err);
    } else {
        db.execute(QStringLiteral("UPDATE FacCompraDetalle SET nlNumItemCta = ?, ndMonto = ? WHERE nlNumItemFacCom = ? "
                                  "AND nlNumItemCta = ? AND nbTipoMonto = ? AND nbTipoCta = ?"),
                   {item, v, gDocCompra.nlNumItem, row.key, mnTipoMonto, mnTipoCargo}, err);
    }
    if (!err.ok()) {
        MsgBox(vt::books::dbErrorText(err.number, err.text), Buttons::Ok, Icon::Critical);
        return false;
    }
    modelo->setKey(fila, item);
    if (bruto != v)
        modelo->setData(modelo->index(fila, kColMonto), v, Qt::EditRole);
    FijarBotones(true, true, false);
    CalcularTotales();
    return true;
}

void LibComMonCtas::CancelarCmd()
{
    FijarBotones(true, true, false);
    const int fila = grdMonCtas->currentIndex().row();
    cargarFilas();
    if (fila >= 0)
        grdMonCtas->setCurrentIndex(modelo->index(std::min(fila, modelo->rowCount() - 1), kColMonto));
}

void LibComMonCtas::cmdEliminar_Click()
{
    const int fila = grdMonCtas->currentIndex().row();
    if (fila >= 0 && !modelo->isNewRow(fila)) {
        const auto& row = modelo->rows()[static_cast<size_t>(fila)];
        if (MsgBox(QStringLiteral("¿Desea borrar registro?"), Buttons::YesNo, Icon::Question) == Answer::Yes) {
            if (!row.key.isNull()) {
                vt::db::Error err;
                vt::books::booksDatabase().execute(
                    QStringLiteral("DELETE FROM FacCompraDetalle WHERE nlNumItemFacCom = ? AND nlNumItemCta = ? AND "
                                   "nbTipoMonto = ? AND nbTipoCta = ?"),
                    {gDocCompra.nlNumItem, row.key, mnTipoMonto, mnTipoCargo}, err);
                if (!err.ok())
                    MsgBox(vt::books::dbErrorText(err.number, err.text), Buttons::Ok, Icon::Critical);
            }
            modelo->removeRow(fila);
        }
    }
    CalcularTotales();
    grdMonCtas->setFocus();
}

bool LibComMonCtas::GuardarMontoSinCuenta()
{
    gMensaje.clear();
    RegComDetalle line{gDocCompra.nlNumItem, -1, static_cast<uint8_t>(mnTipoMonto), static_cast<uint8_t>(mnTipoCargo),
                       TnoSinCta->value()};
    gBARegCom_UpdateDetalle(line);
    if (!gMensaje.isEmpty()) {
        // The amount is not in the book: say so and stay, rather than report a total not stored.
        MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return false;
    }
    CalcularTotales();
    *totalDelPar(gDocCompra, mnTipoMonto, mnTipoCargo) = TnoTotalMonto->value();
    return true;
}

void LibComMonCtas::cmdCerrar_Click()
{
    if (GuardarMontoSinCuenta()) {
        cerrando_ = true;
        accept();
    }
}

void LibComMonCtas::closeEvent(QCloseEvent* event)
{
    if (!cerrando_ && !GuardarMontoSinCuenta()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
