#pragma once
// A data package for the open taxpayer loaded from the main window: the files of a folder packed
// by our own packing with the taxpayer's password, chosen in the received data file window of
// "Cargar Archivos de Datos..." and loaded.

#include "exchange/loading/ReceivedPackages.h"
#include "exchange/loading/internal/ZipArchives.h"
#include "exchange/ui/frmDirectorio.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>

#include <gtest/gtest.h>

namespace vt::test {

// What the main window handed the received data file window.
struct VentanaRecibidos {
    QString filtro, titulo, producto;
    int16_t anchoNombre = 0;
};

// Packs origen/*.* into ruta and loads it; the boxes are cleared first.
inline VentanaRecibidos cargaPaqueteRecibido(ShellInstall& install, MdiMain& main, const QString& origen,
                                             const QString& ruta)
{
    const int16_t si = -1, no = 0;
    EXPECT_EQ(ComprimeZip(origen + QStringLiteral("/*.*"), ruta, si, vt::exchange::packagePassword(), no), 0);
    VentanaRecibidos ventana;
    install.messages().clear();
    install.messages().queueFile(ruta);
    install.messages().onModal([&](QDialog& d) {
        if (auto* w = qobject_cast<frmDirectorio*>(&d)) {
            ventana = {w->cFilter, w->cDialogTitle, w->cNombreProducto, w->nWidthFileName};
            w->bt_Directory_Click();
            w->cmdCargarDatos_Click();
            w->Aceptar_Click();
        } else {
            install.play(d);
        }
    });
    main.command(QStringLiteral("menRecep"))->trigger();
    return ventana;
}

} // namespace vt::test
