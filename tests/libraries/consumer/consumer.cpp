// Uses each library as an outside program would: an import of taxpayers from a text file, the
// classes of the register and the parameters over what it imported, the help and parameter
// controls, a page layout shown in the layout preview. Arguments: the text file to import and the installation root it logs into.
// Exit code 0 when everything answered as expected; the first failure is printed.

#include <libraries/Mirenda/Catalogos.h>
#include <libraries/Mirenda/Constante.h>
#include <libraries/Mirenda/Contribuyente.h>
#include <libraries/Mirenda/Producto.h>
#include <libraries/Mirenda/Rep_Legal.h>
#include <libraries/Mirenda/Usuario.h>
#include <libraries/Mirenda/ui/TEST.h>
#include <libraries/Pellion/Ayuda.h>
#include <libraries/Pellion/Formulario.h>
#include <libraries/Pellion/Instalacion.h>
#include <libraries/Pellion/ui/BVHelpCtrl.h>
#include <libraries/Pellion/ui/ExtCpoParam.h>
#include <libraries/Pellion/ui/ParamControl.h>
#include <libraries/Pellion/ui/PreviewCFG.h>
#include <libraries/Surrow/Surrow_DATOS.h>
#include <libraries/Tavisk/Parametro.h>
#include <libraries/Tavisk/ui/TEST.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <cstdio>

// Runs one straight sequence of checks in which a mismatch returns through falla, which prints one
// line to stderr and gives 1 as the exit code. The order matters: the import comes first, because
// the later checks look for its taxpayer and representative and build the log's path from the name
// it hands back. Layout and window checks follow, sharing one layout object or comparing a message
// box's text with a row read separately from the register.
static int falla(const QString& texto)
{
    std::fprintf(stderr, "consumer: %s\n", qPrintable(texto));
    return 1;
}

// Shows the window and answers the box its loading shows; gives the box's text.
static QString textoAlCargar(QWidget& ventana)
{
    // This text is what comes back when no message box appears during show(), so the caller's
    // comparison fails and prints it.
    QString texto = QStringLiteral("(no box)");
    QTimer reloj;
    // The lambda captures by reference, which holds because the timer is a local of the same
    // function and is destroyed before those references go.
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texto = caja->text();
            caja->accept();
        }
    });
    // The timer must be running before show(): a modal box opened while the window loads keeps
    // show() from returning. Its nested event loop still delivers the 20 ms ticks, and accept()
    // ends that loop.
    reloj.start(20);
    ventana.show();
    return texto;
}

int main(int argc, char* argv[])
{
    // Qt requires the application object before any widget. It also takes its own options out of
    // argc and argv, so the count below sees the program name and the two arguments.
    QApplication app(argc, argv);
    if (argc != 3)
        return falla(QStringLiteral("usage: consumer <text file> <installation root>"));
    const QString archivo = QString::fromLocal8Bit(argv[1]);
    const QString raiz = QString::fromLocal8Bit(argv[2]);

    Importar::Surrow_DATOS surrow;
    QVariant mensaje, nombre;
    // Success is a null return value; the closing message and the log's file name come back
    // through the two arguments.
    if (!surrow.Importar_Contrib(archivo, mensaje, nombre).isNull())
        return falla(QStringLiteral("Importar_Contrib answered a value"));
    // Only the start is compared, so whatever follows this sentence may vary.
    if (!mensaje.toString().startsWith(QStringLiteral("El proceso de importación ha finalizado.")))
        return falla(QStringLiteral("closing message: ") + mensaje.toString());
    QFile log(raiz + QStringLiteral("/LOGs/") + nombre.toString());
    if (nombre.toString().isEmpty() || !log.open(QIODevice::ReadOnly))
        return falla(QStringLiteral("no log named ") + nombre.toString());
    const QByteArray lineas = log.readAll();
    for (const char* esperada : {"LINEA 1: OK !!. Contribuyente Ingresado Correctamente.",
                                 "LINEA 2: OK !!. Representante Ingresado y Asociado Correctamente."}) {
        // The search is done on raw bytes, and both expected lines are plain ASCII, so the log's
        // encoding of accented letters does not affect it.
        if (!lineas.contains(esperada))
            return falla(QStringLiteral("the log lacks ") + QLatin1String(esperada));
    }

    // The imported taxpayer and its representative through Mirenda's lists.
    Mirenda::ListContribuyente contribuyentes;
    contribuyentes.Contribuyentes();
    std::shared_ptr<Mirenda::Contribuyente> importado;
    for (const auto& c : contribuyentes.NewEnum())
        if (c->NC_RUT == QStringLiteral("12345678-5"))
            importado = c;
    if (!importado)
        return falla(QStringLiteral("the imported taxpayer is not listed"));
    // A fresh object given only the key: the surname can match only if Traer() filled it from the
    // stored row.
    Mirenda::Contribuyente leido;
    leido.ID_CONTRIB = importado->ID_CONTRIB;
    if (!leido.Traer() || leido.NC_PATERNO != QStringLiteral("Paterno"))
        return falla(QStringLiteral("the imported taxpayer is not read"));
    Mirenda::ListRep_Legal representantes;
    representantes.Rep_LegalesContrib(leido.ID_CONTRIB);
    // Lists count from 1, and the count is tested first so that Item(1) is not asked of an empty
    // list.
    if (representantes.Count() != 1 || representantes.Item(1)->REP_NOMBRE != QStringLiteral("Ana"))
        return falla(QStringLiteral("the imported representative is not listed"));
    Mirenda::ListRegion regiones;
    regiones.Regiones();
    Mirenda::ListProducto productos;
    productos.ProductosAnio(2021);
    Mirenda::ListConstante constantes;
    constantes.Constantes();
    // A product id of 0 counts as not found here, as does a null item for the constant.
    if (regiones.Count() == 0 || productos.ProductoPorCodigo(2, 2021) == 0 || !constantes.Item(QStringLiteral("UTA")))
        return falla(QStringLiteral("the catalogues are empty"));
    Tavisk::ListTipoParametro tipos;
    tipos.TiposParam();
    Tavisk::ListParametro utm;
    utm.ParametrosAnioTipo(2021, 2);
    // Twelve rows means one for each month of the year.
    if (tipos.Count() != 6 || utm.Count() != 12)
        return falla(QStringLiteral("parameter types or the UTM of 2021 not read"));

    const QString ruta = Pellion::RutaInstalacion();
    if (QDir(ruta).canonicalPath() != QDir(raiz).canonicalPath())
        return falla(QStringLiteral("installation root: ") + ruta);
    const QString locator = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vantorel/system/Tolvane.ini");
    // Compared as exact text, unlike the root above, where both paths are made canonical first.
    if (Pellion::LeeIni(locator, QStringLiteral("Key"), QStringLiteral("Key1")) != ruta)
        return falla(QStringLiteral("the locator read through LeeIni differs"));
    Pellion::ParamControl parametros;
    parametros.setCodigo_Producto(2);
    parametros.ActivarControl();
    parametros.show();
    auto* pestanas = parametros.findChild<QTabBar*>(QStringLiteral("TabGeneral"));
    // Tab indexes start at 0, so index 5 is the last of the six.
    if (!pestanas || pestanas->count() != 6 || pestanas->tabText(5) != QStringLiteral("OTROS"))
        return falla(QStringLiteral("the parameter control lacks its tabs"));

    if (!Pellion::CadenaConexionAyuda().contains(QStringLiteral("Help.mdb")))
        return falla(QStringLiteral("help connection: ") + Pellion::CadenaConexionAyuda());
    Pellion::BVHelpCtrl ayuda;
    ayuda.show();
    auto* clave = ayuda.findChild<QLineEdit*>(QStringLiteral("TxtKey"));
    auto* lista = ayuda.findChild<QListWidget*>(QStringLiteral("List1"));
    if (!clave || !lista || !ayuda.findChild<QPushButton*>(QStringLiteral("Command1")))
        return falla(QStringLiteral("the help control lacks its controls"));
    // Each call must reach the same list: Clear() on one result has to show in the Count() of the
    // next.
    Pellion::listaTemaGlobal().Clear();
    if (Pellion::listaTemaGlobal().Count() != 0)
        return falla(QStringLiteral("the global topic list is not empty after Clear"));

    // A layout of the installation's Form 29 front page, shown and read back.
    Pellion::PreviewCFG preview;
    preview.setReportPath(raiz + QStringLiteral("/PAR/Form292016.rpt"));
    preview.setSectionIndex(2);
    auto diseno = std::make_shared<Pellion::Formulario>();
    diseno->MargenIzq = 200;
    // The top goes in as -1 and the returned pointer is kept. After ActualizaCodigos() the same
    // object must hold a top of 0 or more, while its left stays 4000.
    const std::shared_ptr<Pellion::Codigo> codigo = diseno->Codigos->Add(
        QStringLiteral("Código 538"), QStringLiteral("Cod_538"), 4000, -1, QStringLiteral("1.500"), 1);
    // Apart from its parameter name, this code carries the defaults of a newly built Codigo.
    Pellion::Codigo suelto;
    suelto.NomParam = QStringLiteral("Cod_583");
    diseno->Codigos->Add(suelto.Nombre, suelto.NomParam, suelto.Izq, suelto.Arriba, suelto.Valor, suelto.Tipo);
    preview.setFormu(diseno);
    int32_t numero = 0;
    QString descripcion;
    if (!preview.carga(numero, descripcion))
        return falla(QStringLiteral("the layout preview did not load: ") + descripcion);
    preview.show();
    // Reads the positions back into the shared layout, so it has to come after carga() and before
    // the comparison.
    preview.ActualizaCodigos();
    if (codigo->Izq != 4000 || codigo->Arriba < 0 || diseno->Fuente != QStringLiteral("Arial"))
        return falla(QStringLiteral("the layout read back differs"));
    // The picture is written only when the variable names a folder; unset and empty are treated
    // alike.
    if (const QString carpeta = qEnvironmentVariable("VT_SAVE_PNG"); !carpeta.isEmpty())
        preview.grab().save(carpeta + QStringLiteral("/consumer-PreviewCFG.png"));
    Pellion::ExtCpoParam lister;
    lister.Formu = diseno;
    lister.SectionIndex = 2;

    // Read first to give the expected text: the box shown by Mirenda's window must carry this
    // user's name.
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
    // The box holds text, so the numeric year is converted before comparing.
    if (anio != QString::number(parametro.PAR_ANIO))
        return falla(QStringLiteral("Tavisk's TEST showed ") + anio);
    return 0;
}
