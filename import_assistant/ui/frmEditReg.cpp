// The record editor: one imported record of the process, field by field, with its error marks and status
// line; values are typed in a box laid over the value cell and checked as it loses the focus; "&Aceptar"
// checks the record and saves it after a confirmation, "&Cancelar" asks before losing changes. Its rules
// are in import_assistant/RecordEditor.h.

#include "import_assistant/ui/frmEditReg.h"

#include "import_assistant/SourceText.h"
#include "import_assistant/ui/frmPropiedades.h"
#include "platform/msg/Messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// Both failing checks in aceptar() show this same text, so the grid's marks and the status line
// have to tell the user which field is at fault.
const QString kControl = QStringLiteral("Los valores de los Campos, no satisfacen la validación.\nRealice las "
                                        "correcciones o presione el botón Cancelar.");

} // namespace

// The grid is filled while bGrillaActiva_ is still false, so neither grid handler answers; only
// then is the flag raised and the box placed on the first value. The edited record is owned by the
// dialog, but registro, icn and iplp are kept as references and must outlive it.
frmEditReg::frmEditReg(vt::ia::Edicion edicion, RegistroMotor& registro, vt::db::Database& icn, vt::db::Database& iplp,
                       const QString& tabla, const QString& canonico, const QString& libro, QWidget* parent)
    : QDialog(parent), e_(std::move(edicion)), registro_(registro), icn_(icn), iplp_(iplp), tabla_(tabla),
      canonico_(canonico)
{
    setObjectName(QStringLiteral("frmEditReg"));
    setWindowTitle(QStringLiteral("Wizard - Edición de Registro."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* estado = new QHBoxLayout;
    imgError_ = new QLabel(this);
    imgError_->setObjectName(QStringLiteral("imgError"));
    lblErrReg_ = new QLabel(this);
    lblErrReg_->setObjectName(QStringLiteral("lblErrReg"));
    lblErrReg_->setStyleSheet(QStringLiteral("color: #000080;"));
    estado->addWidget(imgError_);
    estado->addWidget(lblErrReg_, 1);
    v->addLayout(estado);
    // Row r of the grid is e_.filas[r], an index the other methods use without a check. The row
    // count is fixed here, so the number of filas must not change while the dialog lives. Columns
    // are caption, value and error.
    FGEdit_ = new QTableWidget(static_cast<int>(e_.filas.size()), 3, this);
    FGEdit_->setObjectName(QStringLiteral("FGEdit"));
    FGEdit_->horizontalHeader()->hide();
    FGEdit_->verticalHeader()->hide();
    FGEdit_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGEdit_->setSelectionMode(QAbstractItemView::SingleSelection);
    FGEdit_->setFixedSize(720, 320);
    FGEdit_->setColumnWidth(0, 230);
    FGEdit_->setColumnWidth(1, 150);
    FGEdit_->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(FGEdit_);
    // The box is a child of the viewport, not of the grid, so the rectangles that visualItemRect()
    // returns can be used as its geometry without any conversion.
    txtEdit_ = new QLineEdit(FGEdit_->viewport());
    txtEdit_->setObjectName(QStringLiteral("txtEdit"));
    txtEdit_->setFrame(false);
    txtEdit_->setStyleSheet(QStringLiteral("color: blue;"));
    txtEdit_->installEventFilter(this);
    // This hidden box only carries the book title to the information button, which reads it when
    // clicked.
    Text1_ = new QLineEdit(libro, this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->hide();
    auto* botones = new QHBoxLayout;
    auto* info = new QPushButton(QStringLiteral("&Información"), this);
    info->setObjectName(QStringLiteral("cmdInformacion"));
    // The information window has no legend for this book, so the button is not offered for it.
    info->setVisible(libro.trimmed() != QLatin1String("Libro de Remuneraciones"));
    auto* bAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    bAceptar->setObjectName(QStringLiteral("cmdEdit(1)"));
    auto* bCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    bCancelar->setObjectName(QStringLiteral("cmdEdit(0)"));
    botones->addWidget(info);
    botones->addStretch();
    botones->addWidget(bAceptar);
    botones->addWidget(bCancelar);
    v->addLayout(botones);
    connect(info, &QPushButton::clicked, this, [this] {
        FormInformacion ventana(Text1_->text(), this);
        vt::msg::runModal(ventana);
    });
    connect(bAceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(bCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    // Moving the current cell from inside this handler fires it again. A click on cell (4, 2) sets
    // (4, 1) and returns, and the nested call, now on column 1, has already placed the box.
    // Without the return, ponEditor() would run twice.
    connect(FGEdit_, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        if (!bGrillaActiva_)
            return;
        // Only value cells are edited.
        if (columna != 1 && fila >= 0) {
            FGEdit_->setCurrentCell(fila, 1);
            return;
        }
        ponEditor();
    });
    // Typing is mirrored into the cell under the box, but e_ is not touched here: the typed text
    // reaches the record only through revisa().
    connect(txtEdit_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (bGrillaActiva_ && FGEdit_->currentRow() >= 0)
            FGEdit_->item(FGEdit_->currentRow(), 1)->setText(t);
    });
    // The cells must exist before the flag is raised, because the textChanged handler uses the
    // current value item without testing it for null.
    muestra();
    bGrillaActiva_ = true;
    // With no rows there is no cell to select: the current row stays at -1 and ponEditor() returns
    // at once.
    FGEdit_->setCurrentCell(0, 1);
    ponEditor();
    setTabOrder(txtEdit_, bAceptar);
    setTabOrder(bAceptar, bCancelar);
    setTabOrder(bCancelar, info);
}

// Also serves for repainting: the first call for a row creates its three items and later calls
// only change them. The grid owns the items.
void frmEditReg::muestraFila(int fila)
{
    const vt::ia::FilaEdicion& f = e_.filas[static_cast<size_t>(fila)];
    // The value cell gets the display form of the value, not the value itself, so cell text must
    // not be read back as if it were the field's content.
    const QString textos[3] = {f.caption, vt::ia::textoVisible(f.valor), f.error};
    for (int k = 0; k < 3; ++k) {
        if (!FGEdit_->item(fila, k))
            FGEdit_->setItem(fila, k, new QTableWidgetItem);
        FGEdit_->item(fila, k)->setText(textos[k]);
    }
    QTableWidgetItem* error = FGEdit_->item(fila, 2);
    error->setIcon(f.marca ? style()->standardIcon(QStyle::SP_MessageBoxCritical) : QIcon());
    error->setForeground(f.marca ? QColor(200, 0, 0) : palette().text().color());
    FGEdit_->item(fila, 0)->setBackground(palette().button());
}

// The flag is put back to what it was rather than set to true, because the constructor calls this
// before the grid is active and the other callers call it afterwards.
void frmEditReg::muestra()
{
    const bool activa = bGrillaActiva_;
    bGrillaActiva_ = false;
    for (int r = 0; r < FGEdit_->rowCount(); ++r)
        muestraFila(r);
    lblErrReg_->setText(e_.estado);
    imgError_->setPixmap(
        style()
            ->standardIcon(e_.estadoError ? QStyle::SP_MessageBoxCritical : QStyle::SP_DialogApplyButton)
            .pixmap(16, 16));
    fitRows();
    bGrillaActiva_ = activa;
}

void frmEditReg::fitRows()
{
    // A long name wraps to two lines in its cell: a row of one line's height cuts the accents and
    // diaereses of the first line and the foot of the second.
    const int alto = FGEdit_->verticalHeader()->defaultSectionSize();
    // With a default height of 30, a row measured at 22 is raised to 30 and one measured at 44
    // stays at 44.
    for (int r = 0; r < FGEdit_->rowCount(); ++r) {
        FGEdit_->resizeRowToContents(r);
        if (FGEdit_->rowHeight(r) < alto)
            FGEdit_->setRowHeight(r, alto);
    }
    // New heights shift the rows below, so the box would be left over the wrong place. In the
    // constructor's call no row is current yet and the box is left alone. The one pixel taken off
    // each side keeps the cell's edge visible.
    if (const int fila = FGEdit_->currentRow(); fila >= 0 && FGEdit_->item(fila, 1))
        txtEdit_->setGeometry(FGEdit_->visualItemRect(FGEdit_->item(fila, 1)).adjusted(1, 1, -1, -1));
}

void frmEditReg::ponEditor()
{
    const int fila = FGEdit_->currentRow();
    if (fila < 0)
        return;
    const QRect celda = FGEdit_->visualItemRect(FGEdit_->item(fila, 1));
    txtEdit_->setGeometry(celda.adjusted(1, 1, -1, -1));
    // Loading the box is not typing: with the flag down, textChanged does not write the text back
    // into the cell.
    const bool activa = bGrillaActiva_;
    bGrillaActiva_ = false;
    txtEdit_->setText(vt::ia::textoVisible(e_.filas[static_cast<size_t>(fila)].valor));
    bGrillaActiva_ = activa;
    txtEdit_->show();
    // During construction the dialog is not visible yet and the focus is not requested.
    if (isVisible())
        txtEdit_->setFocus();
}

// Works on the grid's current row, so a caller that moves to another row has to call it before the
// move; afterwards the box's text would be checked against the wrong field.
void frmEditReg::revisa()
{
    const int fila = FGEdit_->currentRow();
    if (fila < 0)
        return;
    // Untouched, the field is checked as read: the mark shown stands for the byte of the file.
    const QString& valor = e_.filas[static_cast<size_t>(fila)].valor;
    // This is a copy, so it does not depend on the row's valor while revisaCampo() works on e_.
    const QString texto = txtEdit_->text() == vt::ia::textoVisible(valor) ? valor : txtEdit_->text();
    vt::ia::revisaCampo(e_, fila, texto, registro_, iplp_);
    muestraFila(fila);
    lblErrReg_->setText(e_.estado);
    // The whole grid is repainted, not just the checked row, so whatever the check left in the
    // other rows and in the status is shown too.
    muestra();
    const bool activa = bGrillaActiva_;
    bGrillaActiva_ = false;
    // The box is loaded again from the record, so it shows what was stored after the check, which
    // need not be what was typed.
    txtEdit_->setText(vt::ia::textoVisible(e_.filas[static_cast<size_t>(fila)].valor));
    bGrillaActiva_ = activa;
}

// The focus loss is only observed and still goes on to the box. The keys that change row are
// consumed, and the move itself brings the box along through currentCellChanged. With six rows,
// Down on row 2 checks row 2 and goes to row 3.
bool frmEditReg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEdit_ && event->type() == QEvent::FocusOut && bGrillaActiva_)
        revisa();
    if (watched == txtEdit_ && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const int fila = FGEdit_->currentRow();
        const int ultima = FGEdit_->rowCount() - 1;
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (fila < ultima) {
                revisa();
                FGEdit_->setCurrentCell(fila + 1, 1);
            }
            // Consumed on the last row as well: a Return that went on to the dialog would press
            // its default button.
            return true;
        }
        // On the first row Up is not consumed and takes the normal path.
        if (k->key() == Qt::Key_Up && fila > 0) {
            revisa();
            FGEdit_->setCurrentCell(fila - 1, 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog answers Escape with reject(), which would skip the question cancelar() asks about
// changes.
void frmEditReg::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close it: only its two buttons do.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// Each failed check, and any answer but Yes, returns with the dialog open and the edits intact.
void frmEditReg::aceptar()
{
    // The box loses the focus to the button: its value is checked first.
    revisa();
    if (!vt::ia::ValidaDatos(e_, registro_, iplp_)) {
        muestra();
        MsgBox(kControl, Buttons::Ok, Icon::Exclamation, QStringLiteral("Control de Datos"));
        FGEdit_->setCurrentCell(0, 1);
        return;
    }
    muestra();
    if (!vt::ia::ValidaPeriodo(e_)) {
        muestra();
        MsgBox(kControl, Buttons::Ok, Icon::Exclamation, QStringLiteral("Control de Datos"));
        return;
    }
    // An unchanged record is accepted without writing, and grabado_ stays false. The opener must
    // therefore ask grabado(), not the dialog's result, to know whether something was saved.
    if (!vt::ia::CambioDatos(e_)) {
        accept();
        return;
    }
    if (MsgBox(QStringLiteral("¿ Actualizar registro con los Nuevos Datos ?"), Buttons::YesNo, Icon::Question,
               QStringLiteral("Confirmación."))
        != vt::msg::Answer::Yes)
        return;
    vt::db::Error err;
    // When the write fails, the error is shown and the dialog stays open, so the user can try
    // again or cancel.
    if (!vt::ia::ReemplazaCampos(e_, registro_, icn_, tabla_, canonico_, err)) {
        MsgBox(QStringLiteral("Numero     : %1\nDescripcion : %2").arg(err.number).arg(err.text), Buttons::Ok,
               Icon::None, QStringLiteral("ReemplazaCampos"));
        return;
    }
    // Set before accept(), so that code answering the dialog's closing signals already sees it.
    grabado_ = true;
    accept();
}

// The question appears only if there are changes, since && stops at a false CambioDatos(). That
// test looks at e_ and not at the box, so text still in the box would go unnoticed without
// revisa().
void frmEditReg::cancelar()
{
    // The box loses the focus to the button: its value is checked first.
    revisa();
    if (vt::ia::CambioDatos(e_)
        && MsgBox(QStringLiteral("Se han detectado Cambios en algunos campos.\n¿ Desea perder estas modificaciones ?"),
                  Buttons::YesNo, Icon::Information, QStringLiteral("Confirmación."))
               != vt::msg::Answer::Yes)
        return;
    reject();
}
