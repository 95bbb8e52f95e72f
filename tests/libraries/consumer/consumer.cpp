// Uses each library as an outside program would: an import of taxpayers from a text file and the
// help control. Arguments: the text file to import and the installation root it logs into.
// Exit code 0 when everything answered as expected; the first failure is printed.

#include <libraries/Mirenda/Usuario.h>
#include <libraries/Mirenda/ui/TEST.h>
#include <libraries/Pellion/Ayuda.h>
#include <libraries/Pellion/ui/BVHelpCtrl.h>
#include <libraries/Surrow/Surrow_DATOS.h>
#include <libraries/Tavisk/Parametro.h>
#include <libraries/Tavisk/ui/TEST.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

static int falla(const QString& texto)
{
    std::fprintf(stderr, "consumer: %s\n", qPrintable(texto));
    return 1;
}

// Shows the window and answers the box its loading shows; gives the box's text.
static QString textoAlCargar(QWidget& ventana)
{
    QString texto = QStringLiteral("(no box)");
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texto = caja->text();
            caja->accept();
        }
    });
    reloj.start(20);
    ventana.show();
    return texto;
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return falla(QStringLiteral("usage: consumer <text file> <installation root>"));
    const QString archivo = QString::fromLocal8Bit(argv[1]);
    const QString raiz = QString::fromLocal8Bit(argv[2]);

    Importar::Surrow_DATOS surrow;
    QVariant mensaje, nombre;
    if (!surrow.Importar_Contrib(archivo, mensaje, nombre).isNull())
        return falla(QStringLiteral("Importar_Contrib answered a value"));
    if (!mensaje.toString().startsWith(QStringLiteral("El proceso de importación ha finalizado.")))
        return falla(QStringLiteral("closing message: ") + mensaje.toString());
    QFile log(raiz + QStringLiteral("/LOGs/") + nombre.toString());
    if (nombre.toString().isEmpty() || !log.open(QIODevice::ReadOnly))
        return falla(QStringLiteral("no log named ") + nombre.toString());
    const QByteArray lineas = log.readAll();
    for (const char* esperada : {"LINEA 1: OK !!. Contribuyente Ingresado Correctamente.",
                                 "LINEA 2: OK !!. Representante Ingresado y Asociado Correctamente."}) {
        if (!lineas.contains(esperada))
            return falla(QStringLiteral("the log lacks ") + QLatin1String(esperada));
    }

    if (!Pellion::CadenaConexionAyuda().contains(QStringLiteral("Help.mdb")))
        return falla(QStringLiteral("help connection: ") + Pellion::CadenaConexionAyuda());
    Pellion::BVHelpCtrl ayuda;
    ayuda.show();
    auto* clave = ayuda.findChild<QLineEdit*>(QStringLiteral("TxtKey"));
    auto* lista = ayuda.findChild<QListWidget*>(QStringLiteral("List1"));
    if (!clave || !lista || !ayuda.findChild<QPushButton*>(QStringLiteral("Command1")))
        return falla(QStringLiteral("the help control lacks its controls"));
    Pellion::listaTemaGlobal().Clear();
    if (Pellion::listaTemaGlobal().Count() != 0)
        return falla(QStringLiteral("the global topic list is not empty after Clear"));

    Mirenda::Usuario usuario;
    usuario.Id_Usuario = 1;
    if (!usuario.Traer())
        return falla(QStringLiteral("user 1 not read"));
    Mirenda::TEST pruebaMirenda;
    const QString nombre1 = textoAlCargar(pruebaMirenda);
    if (nombre1 != usuario.USR_NOMBRE || pruebaMirenda.windowTitle() != QStringLiteral("TEST"))
        return falla(QStringLiteral("Mirenda's TEST showed ") + nombre1);

    Tavisk::Parametro parametro;
    parametro.ID_PAR = 1;
    if (!parametro.Traer())
        return falla(QStringLiteral("parameter 1 not read"));
    Tavisk::TEST pruebaTavisk;
    const QString anio = textoAlCargar(pruebaTavisk);
    if (anio != QString::number(parametro.PAR_ANIO))
        return falla(QStringLiteral("Tavisk's TEST showed ") + anio);
    return 0;
}
