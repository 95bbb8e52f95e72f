// The import as the Surrow library hands it out: made with its default constructor, it asks about
// an existing taxpayer of the older master in the yes-to-all dialog, and the answer is obeyed.
// The library carries its own platform services, so it finds the installation through the user's
// configuration folder, pointed here at a temporary one.

#include "libraries/Surrow/Surrow_DATOS.h"
#include "platform/dbf/Dbf.h"
#include "platform/ini/Ini.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Builds a table at path with one 30-wide character field per name in columnas, plus one record
// when fila has values. Values pair with columns by position, so fila may not be longer than
// columnas. A failed ASSERT leaves only this helper; the calling test goes on.
void tabla(const QString& path, const QStringList& columnas, const QStringList& fila)
{
    QList<vt::dbf::FieldDef> campos;
    for (const QString& c : columnas)
        campos.append({c, 'C', 30, 0});
    ASSERT_EQ(vt::dbf::Engine::createTable(path, campos), vt::dbf::Status::Ok);
    auto& e = vt::dbf::engine();
    ASSERT_GT(e.use(path, QStringLiteral("T"), vt::dbf::kModeExclusive), 0);
    // An empty fila gives a table with its structure and no records, as USUARIOS and PROPUSUA are
    // made below.
    if (!fila.isEmpty()) {
        e.appendBlank();
        for (int i = 0; i < fila.size(); ++i)
            e.put(columnas[i], fila[i]);
    }
    e.commit();
    // The table was opened exclusively, so it is closed before the import has to read it.
    e.close();
}

TEST(SurrowLibrary, DefaultAsksInTheDialog)
{
    vt::test::AdminInstall install;
    install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_ESTADO, NC_NOMCORTO) VALUES ('9876543-3', 1, "
                                "'Viejo')"));
    // The master writes the RUT with dots, 9.876.543-3, and the database holds 9876543-3; the
    // import must match them as one taxpayer.
    tabla(install.path(QStringLiteral("PAR/NCONTRIB.dbf")), {QStringLiteral("RUTCONTR"), QStringLiteral("NOMCORTO")},
          {QStringLiteral("9.876.543-3"), QStringLiteral("Nuevo")});
    tabla(install.path(QStringLiteral("PAR/USUARIOS.dbf")), {QStringLiteral("USUARIO"), QStringLiteral("RUTCONTR")},
          {});
    tabla(install.path(QStringLiteral("PAR/PROPUSUA.dbf")), {QStringLiteral("USUARIO"), QStringLiteral("F29")}, {});

    QTemporaryDir config;
    ASSERT_TRUE(QDir().mkpath(config.path() + QStringLiteral("/Vantorel/system")));
    ASSERT_NE(vt::ini::writeString(config.path() + QStringLiteral("/Vantorel/system/Tolvane.ini"),
                                   QStringLiteral("Key"), QStringLiteral("Key1"), install.root()),
              0);
    const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());

    QStringList preguntas;
    QTimer usuario;
    // The import blocks inside its modal dialog, whose own event loop still runs timers, so this
    // tick answers for the user. Ticks with no dialog up do nothing.
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo)
            return;
        auto* mensaje = dialogo->findChild<QLabel*>(QStringLiteral("Mensaje"));
        auto* no = dialogo->findChild<QPushButton*>(QStringLiteral("BtnNo"));
        // The text is taken before the click ends the dialog. One entry per answer also lets the
        // comparison below catch a second question.
        preguntas << (mensaje ? mensaje->text() : QString());
        if (no)
            no->click();
        else
            dialogo->close();
    });
    usuario.start(20);
    QVariant mensaje, nombre;
    {
        // The inner scope destroys the importer while the timer and the temporary configuration
        // folder are still in place.
        Importar::Surrow_DATOS surrow;
        EXPECT_TRUE(surrow.Importar_BV2008(mensaje, nombre));
    }
    usuario.stop();
    qputenv("XDG_CONFIG_HOME", antes);

    EXPECT_EQ(preguntas, (QStringList{QStringLiteral("El contribuyente Nuevo  RUT: 9876543-3  ya existe.\r\n ¿Desea "
                                                     "sobreescribir la información?")}));
    // After No, the stored short name stays Viejo and is not replaced by the master's Nuevo.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT NC_NOMCORTO FROM ADM_NCONTRIB WHERE NC_RUT = '9876543-3'")),
              QVariant(QStringLiteral("Viejo")));
    EXPECT_TRUE(QFile::exists(install.path(QStringLiteral("LOGs/")) + nombre.toString()));
}

} // namespace
