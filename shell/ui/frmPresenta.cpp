// The splash window: product and version, closed by its timer, which first stores the built-in monthly
// economic values.

#include "shell/ui/frmPresenta.h"

#include "admin/SessionStart.h"
#include "admin/SiembraParametros.h"
#include "common/ui/DateSelector.h"
#include "shell/Sections.h"
#include "shell/ShellState.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

// Shows a modal splash for the given number of seconds, then seeds the parameters and closes
// itself. The constructor builds the labels, calls FijaCarpetas and starts the timer last, so the
// folders call is made before the seeding in tmrPresenta_Timer.
frmPresenta::frmPresenta(int segundos, QWidget* parent) : QDialog(parent, Qt::SplashScreen)
{
    setObjectName(QStringLiteral("frmPresenta"));
    setModal(true);
    resize(vt::shell::twipsToPixels(7260), vt::shell::twipsToPixels(6750));
    setStyleSheet(QStringLiteral("frmPresenta { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1d4e89, "
                                 "stop:1 #0b2545); } QLabel { color: white; }"));

    auto* producto = new QLabel(QStringLiteral("Vantorel "), this);
    producto->setObjectName(QStringLiteral("lblProducto"));
    QFont grande = producto->font();
    grande.setPointSize(28);
    grande.setBold(true);
    producto->setFont(grande);
    auto* version = new QLabel(QStringLiteral("Versión: ") + vt::shell::programVersion(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* proteccion = new QLabel(QStringLiteral("Libros de IVA y Formulario 29"), this);
    proteccion->setObjectName(QStringLiteral("lblProteccion"));
    auto* web = new QLabel(QStringLiteral("www.vantorel.cl"), this);
    web->setObjectName(QStringLiteral("lblWeb"));
    auto* copy = new QLabel(QStringLiteral("© Vantorel"), this);
    copy->setObjectName(QStringLiteral("lblCopyRight"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addStretch();
    layout->addWidget(producto, 0, Qt::AlignHCenter);
    layout->addWidget(proteccion, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(web, 0, Qt::AlignHCenter);
    layout->addWidget(copy, 0, Qt::AlignHCenter);

    CentrarPresentacion(this);
    FijaCarpetas();
    tmrPresenta_ = new QTimer(this);
    tmrPresenta_->setObjectName(QStringLiteral("tmrPresenta"));
    tmrPresenta_->setSingleShot(true);
    // The timer counts in milliseconds: 3 seconds become 3000. With 0 it fires as soon as the
    // event loop runs.
    tmrPresenta_->setInterval(segundos * 1000);
    connect(tmrPresenta_, &QTimer::timeout, this, &frmPresenta::tmrPresenta_Timer);
    tmrPresenta_->start();
}

void frmPresenta::tmrPresenta_Timer()
{
    // The method is public and can be called before the time is up; stopping the timer first keeps
    // it from seeding a second time.
    tmrPresenta_->stop();
    // Runs before accept(), so the seeding has been attempted by the time the window closes. The
    // splash stays up meanwhile.
    SiembraParametrosAdmin();
    accept();
}
