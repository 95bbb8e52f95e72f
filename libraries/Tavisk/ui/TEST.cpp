// The library's test window: on loading it reads parameter 1 and shows its year in a box. Its rules are in
// libraries/Tavisk/Parametro.h.

#include "libraries/Tavisk/ui/TEST.h"

#include "libraries/Tavisk/Parametro.h"
#include "platform/msg/Messages.h"

namespace Tavisk {

TEST::TEST(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("TEST"));
    resize(312, 206); // 4680 by 3090 twips
}

void TEST::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (cargada_)
        return;
    cargada_ = true;
    Parametro parametro;
    parametro.ID_PAR = 1;
    parametro.Traer();
    vt::msg::MsgBox(QString::number(parametro.PAR_ANIO), vt::msg::Buttons::Ok);
}

} // namespace Tavisk
