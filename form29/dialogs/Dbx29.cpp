// The 14 bis notice: the action stops until the taxpayer's regime is indicated.

#include "form29/dialogs/Dbx29.h"

#include "admin/TaxpayerRules.h"
#include "common/ui/PictureButtons.h"
#include "form29/dialogs/DialogParts.h"
#include "session/UserSession.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace vt::dialogs {

// Builds a warning notice with an icon beside three stacked texts and one button that accepts it.
// The constructor lays everything out once, and load() then sets label 0 from gTipoAviso14Bis as
// it stands at that moment, so load() has to run before the dialog is shown.
Dbx29::Dbx29(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx29"));
    setWindowTitle(QStringLiteral("Vantorel"));
    auto* raiz = new QVBoxLayout(this);
    auto* cuerpo = new QGridLayout;
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Picture1"));
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(37, 37));
    cuerpo->addWidget(imagen, 0, 0, 3, 1, Qt::AlignCenter);
    const char* textos[3] = {
        "", "ADVERTENCIA :", "Seleccione la opción [Datos del Contribuyente] para efectuar esta operación."};
    // Creation follows the order on the grid, 1 then 0 then 2, while each label keeps its own
    // index in the array and in its object name.
    for (int i : {1, 0, 2}) {
        lbl14Bis[i] = new QLabel(QString::fromUtf8(textos[i]), this);
        lbl14Bis[i]->setObjectName(QStringLiteral("lbl14Bis(%1)").arg(i));
        lbl14Bis[i]->setWordWrap(true);
        lbl14Bis[i]->setFixedWidth(240);
    }
    QFont negrita = lbl14Bis[1]->font();
    negrita.setBold(true);
    lbl14Bis[1]->setFont(negrita);
    cuerpo->addWidget(lbl14Bis[1], 0, 1);
    cuerpo->addWidget(lbl14Bis[0], 1, 1);
    cuerpo->addWidget(lbl14Bis[2], 2, 1);
    cuerpo->setColumnMinimumWidth(0, 50);
    raiz->addLayout(cuerpo);
    auto* aceptar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    connect(aceptar, &BtnTR::Click, this, &QDialog::accept);
    raiz->addLayout(closingRow(this, aceptar, false));
    // The layout holds the window to its size hint, so it follows the height of whatever text
    // load() puts in label 0.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
}

void Dbx29::load() { lbl14Bis[0]->setText(vt::admin::aviso14BisText(gTipoAviso14Bis)); }

} // namespace vt::dialogs
