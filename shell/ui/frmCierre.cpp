// The month-close choice window of the books: proposes the month after the stored close point, stores the
// chosen one and writes that month's book totals for the Form 29. Its rules are in shell/BooksClosePoint.h
// and MonthClose.h.

#include "shell/ui/frmCierre.h"

#include "books/store/ParametrosLibros.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "shell/BooksClosePoint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Lets the user pick the month at which the books are closed, and records it. The constructor
// fills the month list from this table and preselects a proposal worked out from the stored close
// point and the session's year. Accepting writes the year and the month back to the books'
// parameters, then has the month's totals written; cancelling writes nothing. The position in the
// table carries the month throughout: position 0 is January, so the month number is the position
// plus one.
constexpr const char* kMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                  "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
}

frmCierre::frmCierre(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCierre"));
    setWindowTitle(QStringLiteral("Cierre de Mes"));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Seleccione Mes de Ciere"), this);
    auto* g = new QGridLayout(marco);
    auto* lblMes = new QLabel(QStringLiteral("Mes :"), marco);
    lblMes->setObjectName(QStringLiteral("lblMes"));
    cmbMes_ = new QComboBox(marco);
    cmbMes_->setObjectName(QStringLiteral("cmbMes"));
    // Links the caption to the list for keyboard focus; a buddy only takes effect through a
    // mnemonic in the caption.
    lblMes->setBuddy(cmbMes_);
    auto* lblAnio = new QLabel(QStringLiteral("Año :"), marco);
    lblAnio->setObjectName(QStringLiteral("lblAño"));
    LblYear_ = new QLabel(marco);
    LblYear_->setObjectName(QStringLiteral("LblYear"));
    g->addWidget(lblMes, 0, 0);
    g->addWidget(cmbMes_, 0, 1);
    g->addWidget(lblAnio, 0, 2);
    g->addWidget(LblYear_, 0, 3);
    raiz->addWidget(marco);
    auto* lblCierre = new QLabel(this);
    lblCierre->setObjectName(QStringLiteral("lblCierre"));
    lblCierre->setWordWrap(true);
    raiz->addWidget(lblCierre);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    botones->addWidget(aceptar);
    botones->addWidget(cerrar);
    raiz->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, &frmCierre::cmdAceptar_Click);
    connect(cerrar, &QPushButton::clicked, this, &frmCierre::cmdCerrar_Click);

    // Form_Load
    lblCierre->setText(QStringLiteral("El proceso de cierre, realiza el traspaso de datos desde libros ")
                       + QStringLiteral("Auxiliares a Vantorel Avanzado."));
    // The names are plain ASCII, so Latin-1 decoding is enough, and they are added in calendar
    // order because cmdAceptar_Click() derives the month from the position.
    for (const char* m : kMeses)
        cmbMes_->addItem(QString::fromLatin1(m));
    // Both stored values and the session's year go into the proposal, which returns a year text
    // and a list position counted from 0, not a month number.
    const auto p = vt::shell::proposedClose(LeeParametroLibros(QStringLiteral("Cierre_Mes")),
                                            LeeParametroLibros(QStringLiteral("Cierre_Año")), gSesionLibros.nAno);
    LblYear_->setText(p.anio);
    // Only preselects: the user may choose any of the twelve months, but the year is a plain label
    // and stays as proposed.
    cmbMes_->setCurrentIndex(p.posicion);
}

void frmCierre::cmdAceptar_Click()
{
    // A combo box without a selection reports -1, which would otherwise be stored as month 0. The
    // window stays open with the focus on the list.
    if (cmbMes_->currentIndex() < 0) {
        vt::msg::MsgBox(QStringLiteral("Debe indicar el mes de Cierre"), vt::msg::Buttons::Ok, vt::msg::Icon::Critical,
                        vt::msg::programTitle());
        cmbMes_->setFocus();
        return;
    }
    // The year is read back from the label that showed the proposal, so what is stored is what the
    // user saw.
    const auto anio = static_cast<int16_t>(vt::locale::Val(LblYear_->text()));
    // List positions start at 0 and months at 1: "Septiembre" is at position 8 and gives 9.
    const auto mes = static_cast<int16_t>(cmbMes_->currentIndex() + 1);
    GrabaParametroLibros(QStringLiteral("Cierre_Año"), QString::number(anio), QStringLiteral("Año de Cierre"));
    GrabaParametroLibros(QStringLiteral("Cierre_Mes"), QString::number(mes), QStringLiteral("Mes de Cierre"));
    // Takes the month first and the year second, the reverse of the order in which they are stored
    // above.
    GrabaIniLibros(mes, anio);
    accept();
}

void frmCierre::cmdCerrar_Click() { reject(); }
