// The library's test window: on loading it reads user 1 and shows the user's name in a box. Its rules are
// in libraries/Mirenda/Usuario.h.

#include "libraries/Mirenda/ui/TEST.h"

#include "libraries/Mirenda/Usuario.h"
#include "platform/msg/Messages.h"

namespace Mirenda {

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
    Usuario usuario;
    usuario.Id_Usuario = 1;
    usuario.Traer();
    vt::msg::MsgBox(usuario.USR_NOMBRE, vt::msg::Buttons::Ok);
}

} // namespace Mirenda
