// The month's export shipments of the sworn statement: a grid of bills of lading with their exchange rate
// and FOB values, the two FOB totals, extraction from the sales book, and the way to the statement's other
// details. Its rules are in exchange/refund/ExportShipments.h.

#include "exchange/ui/Dbx14.h"

#include "admin/SessionStart.h"
#include "common/Conversions.h"
#include "common/ui/AmountEditor.h"
#include "common/ui/GridModels.h"
#include "common/ui/PictureButtons.h"
#include "exchange/ui/Dbx15.h"
#include "form29/dialogs/DialogParts.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using vt::ui::CellFormat;
using vt::ui::GridColumn;

namespace {

// The cellRefused handler compares the refusal with this text to tell a missing bill of lading
// from other errors, so check and handler must share the one constant.
const QString kSinConocimiento =
    QStringLiteral("Debe ingresar el No. Conocimiento de Embarques antes de continuar con el resto de los datos.");

void muestraError(const vt::db::Error& err)
{
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
}

// A cell's number: stored as a number, or typed text read the regional way.
double numero(const QVariant& v)
{
    // An empty cell counts as 0, so it adds nothing to the totals.
    if (v.isNull())
        return 0;
    if (v.typeId() != QMetaType::QString)
        return v.toDouble();
    return TextoAReal(v.toString());
}

} // namespace

// The model's checks and signals are wired before any row is loaded, and carga comes last because
// it fills the total labels and switches buttons created further up.
Dbx14::Dbx14(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx14"));
    setWindowTitle(QStringLiteral("Detalle Exportaciones Declaración Jurada (Devolución IVA Exportadores)"));
    modelo = new vt::ui::EditableGridModel(
        {GridColumn{QStringLiteral("No. Embarque"), QStringLiteral("EMBEXTRA"), CellFormat::Text, 0, 120, true},
         GridColumn{QStringLiteral("Fecha"), QStringLiteral("FECHA1"), CellFormat::Text, 0, 90, true},
         GridColumn{QStringLiteral("Tipo Cambio"), QStringLiteral("TIPO"), CellFormat::Number, 4, 110, true},
         GridColumn{QStringLiteral("US$ F.O.B."), QStringLiteral("USFOB"), CellFormat::Number, 4, 130, true},
         GridColumn{QStringLiteral("$ F.O.B."), QStringLiteral("FOB"), CellFormat::Amount, 0, 130, true},
         GridColumn{QStringLiteral("Decl. Exp."), QStringLiteral("DECL"), CellFormat::Text, 0, 150, true},
         GridColumn{QStringLiteral("Fecha"), QStringLiteral("FECHA2"), CellFormat::Text, 0, 90, true}},
        this);
    // The grid then ends in a blank row for a new shipment; Add_Click relies on it being the last
    // one.
    modelo->setAllowAdd(true);
    Detalles = new QTableView(this);
    Detalles->setObjectName(QStringLiteral("Detalles"));
    Detalles->setModel(modelo);
    vt::ui::applyColumns(Detalles, modelo->columns());
    Detalles->verticalHeader()->setDefaultSectionSize(22);
    // The dialog's eventFilter gets the table's Insert and Delete keys, and its show and resize
    // events for lining up the totals.
    Detalles->installEventFilter(this);
    modelo->attach(Detalles);
    // The rate and FOB cells take figures typed the regional way ("520.000"), as the amount fields do.
    vt::ui::useAmountEditors(Detalles, *modelo);

    // The cell checks, with the typed limits of each column.
    static const int kLimite[] = {15, 10, 20, 20, 20, 40, 10};
    // Answers an empty text to accept the cell, or the reason to refuse it. It works on its own
    // copy of the text; what gets stored is settled in reviseCell.
    modelo->checkCell = [this](int fila, int columna, const QVariant& valor) -> QString {
        QString texto = valor.toString();
        if (texto.size() > kLimite[columna])
            texto = texto.left(kLimite[columna]);
        // Column 0 is exempt, being the number itself. A date typed in a line whose number is
        // still empty is refused with kSinConocimiento.
        if (columna != 0 && modelo->index(fila, 0).data(Qt::EditRole).toString().isEmpty())
            return kSinConocimiento;
        // The amount editor hands a number it has read already; a text is what it could not read.
        if (valor.typeId() == QMetaType::Double)
            return QString();
        const QString m = vt::exchange::checkShipmentCell(columna, texto);
        // "-" stands for a refusal already told to the user. It becomes one space: not empty, so
        // the cell is still refused, yet blank once trimmed, so the cellRefused handler stays
        // quiet.
        return m == QLatin1String("-") ? QStringLiteral(" ") : m;
    };
    // Turns the entry into what the model stores: a number below zero becomes 0 (-5 is stored as
    // 0), a text in columns 2 to 4 becomes a number, and the other columns keep text.
    modelo->reviseCell = [this](int fila, int columna, QVariant& valor) {
        if (valor.typeId() == QMetaType::Double) {
            valor = std::max(valor.toDouble(), 0.0);
        } else {
            QString texto = valor.toString();
            // The answer is dropped here; what counts is the text as it stands after the call.
            vt::exchange::checkShipmentCell(columna, texto);
            if (columna >= 2 && columna <= 4)
                valor = TextoAReal(texto);
            else
                valor = texto;
        }
        const QVariant antes = modelo->index(fila, columna).data(Qt::EditRole);
        // This has to be decided now, while the model still holds the old value; celdaGuardada
        // reads the flag after the store. Retyping a rate of 520 over 520 leaves it false, so a
        // peso FOB entered by hand is not recalculated. A blank row or an empty cell counts as
        // changed.
        celdaCambiada_ = modelo->isNewRow(fila) || antes.isNull() || antes != valor;
        return true;
    };
    connect(modelo, &vt::ui::EditableGridModel::cellRefused, this, [this](int fila, int, const QString& mensaje) {
        // The date check has shown its own message.
        if (mensaje.trimmed().isEmpty())
            return;
        vt::msg::beep();
        vt::msg::MsgBox(mensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
        // Told, the cursor goes to the bill of lading the line lacks.
        if (mensaje == kSinConocimiento && fila < modelo->rowCount())
            Detalles->setCurrentIndex(modelo->index(fila, 0));
    });
    connect(modelo, &vt::ui::EditableGridModel::cellStored, this, &Dbx14::celdaGuardada);
    // Writes a finished row to the database. Setting aceptada to false, for a missing number or a
    // failed save, tells the model that the row was not taken.
    connect(modelo, &vt::ui::EditableGridModel::rowAccepted, this, [this](int fila, bool& aceptada) {
        QString sinNumero = modelo->index(fila, 0).data(Qt::EditRole).toString();
        if (!vt::exchange::checkShipmentCell(0, sinNumero).isEmpty()) {
            vt::msg::beep();
            vt::msg::MsgBox(QStringLiteral("El No. Conocimiento de Embarques no puede ser nulo."), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Exclamation, vt::msg::programTitle());
            aceptada = false;
            return;
        }
        vt::exchange::Embarque e = embarque(fila);
        vt::db::Error err;
        if (!vt::exchange::saveShipment(gMesTrabajo, e, err)) {
            muestraError(err);
            aceptada = false;
            return;
        }
        // A new row has a null key until this point. The key from the save is what later lets the
        // row be deleted from the database and found in guardado_.
        modelo->setKey(fila, e.cor);
        // The baseline must follow each save, before the totals are shown. If 100 were left here
        // for a row saved at 150, changing it later to 170 would add 70 to the stored sum instead
        // of 20.
        guardado_[e.cor.toLongLong()] = {e.usFob, e.fob};
        MostrarTotales();
    });
    connect(Detalles->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { HabilitarBotonesEmbarques(); });

    // The label indexes are the grid's column numbers, 3 for US$ and 4 for pesos, so each label
    // can take the width of its own column.
    for (int i : {3, 4}) {
        Texto[i] = new QLabel(QStringLiteral("0"), this);
        Texto[i]->setObjectName(QStringLiteral("Texto(%1)").arg(i));
        Texto[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Texto[i]->setFrameShape(QFrame::Panel);
        Texto[i]->setFrameShadow(QFrame::Sunken);
        Texto[i]->setFixedWidth(Detalles->columnWidth(i));
    }
    // The caption fills the width left of the US$ column, so that each total stands under its column.
    auto* totales = new QHBoxLayout;
    totales->setSpacing(0);
    lblTotal_ = new QLabel(QStringLiteral("Total : "), this);
    lblTotal_->setObjectName(QStringLiteral("Label1"));
    lblTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totales->addWidget(lblTotal_);
    totales->addWidget(Texto[3]);
    totales->addWidget(Texto[4]);
    totales->addStretch();

    Add = vt::dialogs::pictureButton(this, QStringLiteral("Add"), QStringLiteral("Agregar"));
    Del = vt::dialogs::pictureButton(this, QStringLiteral("Del"), QStringLiteral("Eliminar"));
    // The two long captions take the wide kind of picture button.
    const auto botonAncho = [this](const QString& nombre, const QString& titulo) {
        auto* b = new BtnTR(this);
        b->setObjectName(nombre);
        b->loadStoredProperties(titulo, true, 3);
        b->setFixedSize(b->size());
        return b;
    };
    cmdExtraer = botonAncho(QStringLiteral("cmdExtraer"), QStringLiteral("Extraer Libros Aux."));
    Otros = botonAncho(QStringLiteral("Otros"), QStringLiteral("Imprimir.otros det."));
    Ok = vt::dialogs::pictureButton(this, QStringLiteral("Ok"), QStringLiteral("Cerrar"));
    connect(Add, &BtnTR::Click, this, &Dbx14::Add_Click);
    connect(Del, &BtnTR::Click, this, &Dbx14::Del_Click);
    connect(cmdExtraer, &BtnTR::Click, this, &Dbx14::cmdExtraer_Click);
    connect(Otros, &BtnTR::Click, this, &Dbx14::Otros_Click);
    connect(Ok, &BtnTR::Click, this, &Dbx14::Ok_Click);
    auto* botones = new QHBoxLayout;
    for (auto* b : {Add, Del, cmdExtraer, Otros, Ok})
        botones->addWidget(b);
    botones->addStretch();
    vt::dialogs::addHelpButtons(this, botones);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Detalles, 1);
    raiz->addLayout(totales);
    raiz->addLayout(botones);
    int ancho = Detalles->verticalHeader()->width() + 30;
    for (int c = 0; c < 7; ++c)
        ancho += Detalles->columnWidth(c);
    resize(std::max(ancho + 24, 820), 420);
    carga();
}

// Replaces the grid with the month's stored rows. If the read fails, the grid and guardado_ stay
// as they were.
void Dbx14::carga()
{
    std::vector<vt::exchange::Embarque> filas;
    vt::db::Error err;
    if (!vt::exchange::loadShipments(gMesTrabajo, filas, err)) {
        muestraError(err);
        return;
    }
    std::vector<vt::ui::EditableGridModel::Row> rows;
    guardado_.clear();
    for (const auto& e : filas) {
        // The values go in grid column order; embarque, MostrarTotales and celdaGuardada address
        // them by position, so a column moved here must move there too.
        rows.push_back({e.cor, {e.embExtra, e.fecha1, e.tipo, e.usFob, e.fob, e.decl, e.fecha2}});
        guardado_[e.cor.toLongLong()] = {e.usFob, e.fob};
    }
    modelo->setRows(std::move(rows));
    MostrarTotales();
    HabilitarBotonesEmbarques();
}

// The reverse of the mapping in carga, with texts trimmed and amounts read by numero. The row must
// exist in rows(), since at() throws outside its range; a row not yet saved yields a null cor.
vt::exchange::Embarque Dbx14::embarque(int fila) const
{
    const auto& r = modelo->rows().at(size_t(fila));
    const auto v = [&](int c) { return r.values.at(size_t(c)); };
    return {r.key,        v(0).toString().trimmed(), v(1).toString().trimmed(), numero(v(2)), numero(v(3)),
            numero(v(4)), v(5).toString().trimmed(), v(6).toString().trimmed()};
}

bool Dbx14::MostrarTotales()
{
    // The sums of the stored rows, moved on by what the rows typed and not yet written change.
    double suma[2] = {0, 0};
    vt::db::Error err;
    if (!vt::exchange::shipmentSum(gMesTrabajo, QStringLiteral("USFOB"), suma[0], err)
        || !vt::exchange::shipmentSum(gMesTrabajo, QStringLiteral("FOB"), suma[1], err)) {
        muestraError(err);
        return false;
    }
    for (int fila = 0; fila < static_cast<int>(modelo->rows().size()); ++fila) {
        if (!modelo->isDirty(fila))
            continue;
        const auto& r = modelo->rows().at(size_t(fila));
        // A row without a key has no stored share, so its whole amount is added; a stored one adds
        // the difference. With a stored sum of 1000, a row changed from 200 to 250 gives 1050, and
        // a new unsaved row of 80 brings it to 1130.
        const auto it = r.key.isNull() ? guardado_.end() : guardado_.find(r.key.toLongLong());
        for (size_t i = 0; i < 2; ++i)
            suma[i] += numero(r.values.at(3 + i)) - (it != guardado_.end() ? it->second[i] : 0);
    }
    // These labels are also the source of the figures GrabarTotalesFOB writes, so their format
    // must remain readable by TextoAReal.
    Texto[3]->setText(vt::locale::formatAmount(suma[0]));
    Texto[4]->setText(vt::locale::formatAmount(suma[1]));
    return true;
}

void Dbx14::celdaGuardada(int fila, int columna)
{
    const auto e = embarque(fila);
    // Reading the flag also resets it to true, so a store that reviseCell did not precede counts
    // as a change.
    const bool cambiada = std::exchange(celdaCambiada_, true);
    // The peso FOB follows the rate and the US$ amount. A figure typed straight into column 4
    // stands until one of those two changes.
    if ((columna == 2 || columna == 3) && cambiada)
        modelo->setCell(fila, 4, vt::exchange::pesoFob(e.usFob, e.tipo));
    MostrarTotales();
    // On to the next cell of the row, unless the user has left the row meanwhile (a click on another
    // row, "Agregar"): the cursor stays where they took it.
    if (columna < 6)
        QTimer::singleShot(0, this, [this, fila, columna] {
            if (Detalles->currentIndex().row() == fila)
                Detalles->setCurrentIndex(modelo->index(fila, columna + 1));
        });
}

void Dbx14::HabilitarBotonesEmbarques()
{
    const QModelIndex actual = Detalles->currentIndex();
    const bool nueva = actual.isValid() && modelo->isNewRow(actual.row());
    // True on a typed row that has not been saved yet. The test for the blank row comes first, so
    // rows() is not indexed with it.
    const bool escribiendo = actual.isValid() && !nueva && modelo->isDirty(actual.row())
                             && modelo->rows().at(size_t(actual.row())).key.isNull();
    // On the blank row there is nothing to delete but adding is allowed; on an unsaved typed row
    // both are off; on a stored row both are on, even with changes pending.
    Del->Enabled(!nueva && !escribiendo);
    Add->Enabled(!escribiendo);
}

void Dbx14::Add_Click()
{
    const QModelIndex nueva = modelo->index(modelo->rowCount() - 1, 0);
    Detalles->setCurrentIndex(nueva);
    Detalles->edit(nueva);
    // Comes after the cursor move, because arriving on the blank row runs
    // HabilitarBotonesEmbarques, which would switch the button on again.
    Add->Enabled(false);
}

void Dbx14::EliminarEmbarque()
{
    const QModelIndex actual = Detalles->currentIndex();
    if (!actual.isValid() || modelo->isNewRow(actual.row()))
        return;
    const int fila = actual.row();
    if (modelo->index(fila, 0).data(Qt::EditRole).toString().trimmed().isEmpty())
        return;
    if (vt::msg::MsgBox(QStringLiteral("¿ Está seguro que desea eliminar el registro seleccionado ?"),
                        vt::msg::Buttons::YesNo, vt::msg::Icon::Exclamation, vt::msg::programTitle(), 2)
        != vt::msg::Answer::Yes)
        return;
    const QVariant cor = modelo->rows().at(size_t(fila)).key;
    vt::db::Error err;
    // The database goes first, so a failed deletion leaves the row in the grid. A row without a
    // key was not saved and is just taken off the grid.
    if (!cor.isNull() && !vt::exchange::deleteShipment(gMesTrabajo, cor, err)) {
        muestraError(err);
        return;
    }
    if (!cor.isNull())
        guardado_.erase(cor.toLongLong());
    modelo->removeRow(fila);
    // The month record holds the FOB totals, so they are summed again and rewritten once the row
    // is gone.
    GrabarTotalesFOB();
}

void Dbx14::Del_Click()
{
    EliminarEmbarque();
    Detalles->setCurrentIndex(modelo->index(0, 0));
}

void Dbx14::cmdExtraer_Click()
{
    if (vt::msg::MsgBox(QStringLiteral("¿Está seguro que desea extraer la información referente a Ventas de "
                                       "Exportación desde Libros Auxiliares?. ¡Recuerde!: Si Ud. posteriormente hace "
                                       "modificaciones en Libros Auxiliares de Ventas, debe reprocesar esta "
                                       "Declaración Jurada."),
                        vt::msg::Buttons::YesNo, vt::msg::Icon::Exclamation, vt::msg::programTitle(), 2)
        != vt::msg::Answer::Yes)
        return;
    vt::db::Error err;
    if (!vt::exchange::extractShipments(gMesTrabajo, err)) {
        muestraError(err);
        return;
    }
    // The grid is read again because the extraction works on the stored shipments. The month
    // record's totals are not written here but on opening the other details or on closing.
    carga();
}

bool Dbx14::GrabarTotalesFOB()
{
    // What is written is what the stored rows add up to, read again.
    if (!MostrarTotales())
        return false;
    vt::db::Error err;
    // The peso total goes first and the US$ total second, the reverse of the column order.
    if (vt::exchange::GrabarTotalesFOB(TextoAReal(Texto[4]->text()), TextoAReal(Texto[3]->text()), err))
        return true;
    muestraError(err);
    return false;
}

void Dbx14::Otros_Click()
{
    // The statement prints the stored rows and the month record's totals: the row being typed first.
    if (!modelo->finishEditing() || !GrabarTotalesFOB())
        return;
    if (LeeConstanteContribProd(QStringLiteral("Msg2")) == 0) {
        vt::msg::beep();
        // The window is looked up by name among the registered routines; if it is absent or empty,
        // the beep is all that happens and the details open anyway.
        const auto& ventanas = vt::session::routines().windows;
        if (const auto it = ventanas.find(QStringLiteral("Msg4")); it != ventanas.end() && it->second)
            it->second();
    }
    Dbx15 detalles(this);
    vt::msg::runModal(detalles);
}

void Dbx14::Ok_Click() { accept(); }

// Accepting, rejecting and closing a QDialog all end here, which makes it the one place for the
// last write.
void Dbx14::done(int r)
{
    // Any way out writes the row being typed (refused, the window stays, told why), then the month
    // record's FOB totals.
    if (!cerrado_) {
        if (!modelo->finishEditing())
            return;
        // Set once the pending row is settled, so a further call goes straight to QDialog::done
        // without writing again. If the totals fail to be written, the error is shown and the
        // window still closes.
        cerrado_ = true;
        GrabarTotalesFOB();
    }
    QDialog::done(r);
}

void Dbx14::alineaTotales()
{
    // The left edge of the US$ column in dialog coordinates. With the column at 350 and a left
    // margin of 9, the caption becomes 341 wide, but not narrower than its own text.
    const int x = Detalles->viewport()->mapTo(this, QPoint(Detalles->columnViewportPosition(3), 0)).x();
    const QMargins margenes = layout()->contentsMargins();
    lblTotal_->setFixedWidth(std::max(x - margenes.left(), lblTotal_->sizeHint().width()));
}

bool Dbx14::eventFilter(QObject* watched, QEvent* event)
{
    // There is no return here: the table still has to handle its own show and resize events.
    if (watched == Detalles && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        alineaTotales();
    if (watched == Detalles && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Insert) {
            Add_Click();
            // Returning true consumes the key, so the table does not act on it as well.
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            EliminarEmbarque();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
