// The properties of a template: its name, book, description, file type and separators, work folder and the
// fields of its record types. Its rules are in import_assistant/BookDefinitions.h.

#include "import_assistant/ui/frmPropiedades.h"

#include "import_assistant/BookDefinitions.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// Builds one read-only value of the form. The text can be selected with the mouse, so a folder or
// a name can be copied; the parent owns the label.
QLabel* valor(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// One legend panel, tied to its book by titulo, which must match the book's title letter for
// letter. Entries not given in lineas are null pointers, and the first null ends the list, so no
// gap may be left in the middle. The Retenciones panel fills 5 of the 18 places and Compras, the
// longest, 16; giving more than 18 does not compile.
struct Leyenda {
    // Used as the panel's object name and read as Latin-1, so it should stay plain ASCII; titulo
    // and lineas are read as UTF-8 and may carry accents.
    const char* frame;
    const char* titulo;
    // Headings start with "#", entries follow them.
    std::array<const char*, 18> lineas;
};

// clang-format off
constexpr std::array<Leyenda, 6> kLeyendas{{
    {"Retenciones", "Libro de Retenciones",
     {"#Tipos de Retenciones", "34: Línea 43 Cód. 50 (Rentas Capitales Mobiliarios)", "36: Línea 45 Cód. 151 (Honorarios)",
      "10: Línea 46 Cód. 153 (Participaciones a Directores 10%)", "39: Línea 48 Cód. 56 (Retención a Mineros)"}},
    {"Compras", "Libro de Compras",
     {"#Tipos de Documento", "fa : Factura", "nd : Nota de Débito", "nc : Nota de Crédito", "ot : Otros",
      "fc : Factura Compra", "ex : Factura Exenta", "ncfc : Nota de Crédito Factura Compra",
      "ndfc : Nota de Débito Factura Compra", "ti : Impuesto de timbres y estampillas", "#Es Origen Nacional/Doc Elec? ",
      "s : Si", "n : No", "#Supera Límite de ingresos para recuperar IEPD? ", "s : Si", "n : No"}},
    {"FacturaVentaNacional", "Libro de Ventas Factura Venta Nacional",
     {"#Tipos de Documento", "fa : Factura", "nd : Nota de Débito", "nc : Nota de Crédito", "ot : Otros",
      "fc : Factura Compra", "ex : Factura Exenta", "#Actividades de PPM", "cp : Afecta a IVA con PPM",
      "sp : Afecta a IVA sin PPM", "ta : Talleres Artesanales", "am : Actividades Mineras",
      "#Factura es Nula/Doc Elec. ?", "s : Si", "n : No"}},
    {"Exportaciones", "Libro de Ventas Exportación",
     {"#Tipos de Documento", "fa : Factura", "nd : Nota de Débito", "nc : Nota de Crédito", "#Actividades de PPM",
      "cp : Afecta a IVA con PPM", "sp : Afecta a IVA sin PPM", "ta : Talleres Artesanales", "am : Actividades Mineras",
      "#Documento es Nulo", "s : Si", "n : No"}},
    {"Boleta", "Libro de Ventas con Boletas",
     {"#Tipo de Venta", "d : Venta con Boleta", "r : Ventas Menores", "ex :  Ventas Exentas",
      "pe: Vale comprobante pago medio electrónico", "#Actividades de PPM", "cp : Afecta a IVA con PPM",
      "sp : Afecta a IVA sin PPM", "ta : Talleres Artesanales", "am : Actividades Mineras", "#Nula Doc Elec. ?",
      "s : Si", "n : No"}},
    {"BoletaDevolucion", "Libro de Ventas Devolución de Ventas con Boletas",
     {"#Actividades de PPM", "cp : Afecta a IVA con PPM", "sp : Afecta a IVA sin PPM", "ta : Talleres Artesanales",
      "am : Actividades Mineras", "#Tipo de Devolución", "0 : Igual o Inferior a 3 Meses", "1 : Superior a 3 Meses",
      "2 : Dev. Boletas Exentas", "#Doc Elec. ?", "s : Si", "n : No"}},
}};
// clang-format on

} // namespace

// Everything is copied from the template into labels and cells here and p is not kept, so later
// changes to the template do not show in an open window. The file type decides which of the
// details are visible.
frmPropiedades::frmPropiedades(const Plantilla& p, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPropiedades"));
    setWindowTitle(QStringLiteral("Propiedades de Plantilla."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // Blanks and case are ignored, so " csv " counts as CSV. Any other value, an empty one
    // included, is presented as fixed width.
    const bool csv = p.cTipoArch.trimmed().toUpper() == QLatin1String("CSV");
    f->addRow(QStringLiteral("Nombre :"), valor(QStringLiteral("lblNombre"), QLatin1Char(' ') + p.cNombre, this));
    f->addRow(QStringLiteral("Proceso :"),
              valor(QStringLiteral("lblProceso"), vt::ia::procesoDePlantilla(p.lIdDoc), this));
    f->addRow(QStringLiteral("Descripción :"), valor(QStringLiteral("lblDescripcion"), p.cDesc, this));
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(valor(QStringLiteral("lblTipoArchivo"),
                          csv ? QStringLiteral(" CSV (Delimitado)") : QStringLiteral(" Largo Fijo"), this));
    // A tab would be invisible in the label, so it is shown by name, while a separator such as ";"
    // appears as it is. The comparison is made without trimmed(), which would remove the tab
    // itself.
    auto* sep = valor(QStringLiteral("lblSeparador"),
                      p.cSepCampo == QLatin1String("\t") ? QStringLiteral("TAB") : p.cSepCampo, this);
    sep->setFrameShape(QFrame::Box);
    // A separator has no meaning for fixed width files, so the label is built in both cases but
    // shown only for CSV.
    sep->setVisible(csv);
    tipo->addWidget(sep);
    tipo->addStretch();
    f->addRow(QStringLiteral("Tipo de Archivo :"), tipo);
    f->addRow(QStringLiteral("Origen Archivo :"),
              valor(QStringLiteral("lblOrigen"), QLatin1Char(' ') + p.cCodigoChar, this));
    // Only a point is recognised; any other content, even an empty one, is shown as a comma.
    f->addRow(QStringLiteral("Separador Decimal :"),
              valor(QStringLiteral("lblSeparadorDecimal"),
                    p.cSepDec.trimmed() == QLatin1String(".") ? QStringLiteral(" Punto \".\" ")
                                                              : QStringLiteral(" Coma \",\" "),
                    this));
    f->addRow(QStringLiteral("Directorio de Archivos :"),
              valor(QStringLiteral("lblDirectorio"), QLatin1Char(' ') + p.cPathWork, this));
    v->addLayout(f);
    auto* grid = new QTableWidget(0, 4, this);
    grid->setObjectName(QStringLiteral("FGCampos"));
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Campo"), QStringLiteral("Orden"), QStringLiteral("Posición"), QStringLiteral("Largo")});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The fields of all the record types go into one list, in the template's order, with nothing
    // marking where a type begins. With two types of 3 and 4 fields the grid has 7 rows, and the
    // second type's first field is in row 3.
    for (const RegistroPlantilla& reg : p.registros)
        for (const CampoPlantilla& c : reg.oCampos) {
            // The row count before the insertion is the index of the new last row. This relies on
            // the grid not being sorted while it is filled: with sorting on, a row could move
            // between one setItem() and the next.
            const int r = grid->rowCount();
            grid->insertRow(r);
            // The order of these texts is the order of the column headings, and the column numbers
            // hidden below depend on it too.
            const QStringList celdas{c.cNomUser, QString::number(c.lCmpOrd), QString::number(c.lCmpPos),
                                     QString::number(c.lCmpLen)};
            for (int k = 0; k < 4; ++k)
                grid->setItem(r, k, new QTableWidgetItem(celdas.at(k)));
        }
    // A delimited field is located by its order and a fixed width field by its position and
    // length. All four cells are filled in either case, and the columns that do not apply are
    // hidden: 2 and 3 for CSV, 1 for fixed width.
    grid->setColumnHidden(1, !csv);
    grid->setColumnHidden(2, csv);
    grid->setColumnHidden(3, csv);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    v->addWidget(grid, 1);
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    // Nothing can be edited here, so closing needs no check and no question.
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(cerrar, 0, Qt::AlignRight);
    resize(560, 460);
}

// Looks up the legend by the book's title, which is why callers must pass the title and not a
// code. A title without a legend gives no error: the window opens with just its close button.
FormInformacion::FormInformacion(const QString& tituloLibro, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInformacion"));
    setWindowTitle(QStringLiteral("Form1"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto* v = new QVBoxLayout(this);
    const QString titulo = tituloLibro.trimmed();
    // This book has no entry in kLeyendas, so its title has to be set apart from the loop;
    // otherwise the window would keep the provisional one.
    if (titulo == QLatin1String("Libro de Remuneraciones"))
        setWindowTitle(titulo);
    // The six titles are all different, so at most one panel is added. Outer blanks were trimmed,
    // but case and accents must match: "Libro de compras" finds nothing.
    for (const Leyenda& l : kLeyendas) {
        if (titulo != QString::fromUtf8(l.titulo))
            continue;
        setWindowTitle(titulo);
        auto* frame = new QGroupBox(this);
        frame->setObjectName(QLatin1String(l.frame));
        auto* fv = new QVBoxLayout(frame);
        // Stops at the first unused place. Without this test a null pointer would be turned into
        // an empty string, and each spare place would add a blank label to the panel.
        for (const char* linea : l.lineas) {
            if (!linea)
                break;
            const QString t = QString::fromUtf8(linea);
            // "#Tipos de Documento" becomes a bold "Tipos de Documento", while "fa : Factura" is
            // indented by four spaces under it. The mark is only for this code and is not shown.
            auto* lbl = new QLabel(t.startsWith(QLatin1Char('#')) ? t.mid(1) : QStringLiteral("    ") + t, frame);
            if (t.startsWith(QLatin1Char('#')))
                lbl->setStyleSheet(QStringLiteral("font-weight: bold;"));
            fv->addWidget(lbl);
        }
        v->addWidget(frame);
    }
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(cerrar, 0, Qt::AlignRight);
}

// Asks how existing data is to be replaced and leaves the answer in modo_ as the index of the
// chosen option. The argument changes only the wording of the third option, not the number of
// options or their values.
frmListoBV::frmListoBV(int idProcesoPendiente, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListoBV"));
    setWindowTitle(QStringLiteral("Envio de datos a BV-Certificados."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("QDialog { background: white; } QRadioButton { color: #000080; }"));
    auto* v = new QVBoxLayout(this);
    auto* lbl =
        new QLabel(QStringLiteral("Debe seleccionar una opción para indicar como se borrarán los datos existentes "
                                  "en certificados."),
                   this);
    lbl->setObjectName(QStringLiteral("lblListo"));
    lbl->setWordWrap(true);
    v->addWidget(lbl);
    // The position in this array is the value stored in modo_: 0 for one certificate, 1 for each
    // Rut in the file, 2 for each dividend and series or each month. Reordering the texts would
    // change what callers receive.
    const std::array<QString, 3> textos{
        QStringLiteral("Escoja esta opción cuando desee reemplazar todos los datos existentes de un certificado en "
                       "particular."),
        QStringLiteral(
            "Escoja esta opción cuando desee reemplazar todos los datos existentes de cada Rut que aparezca en "
            "el archivo de carga."),
        idProcesoPendiente == 0
            ? QStringLiteral("Escoja esta opción cuando desee reemplazar todos los datos existentes de cada "
                             "Dividendo/Serie que aparezca en el archivo de carga.")
            : QStringLiteral("Escoja esta opción cuando desee reemplazar todos los datos existentes de cada Mes que "
                             "aparezca en el archivo de carga.")};
    // Radio buttons with the same parent exclude each other by default, so no button group is
    // needed here.
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(textos[static_cast<size_t>(i)], this);
        o->setObjectName(QStringLiteral("optBorrar(%1)").arg(i));
        // setChecked() does not emit clicked, so marking the first option does not run the lambda
        // below. If the user accepts without choosing, modo_ still has its initial value.
        o->setChecked(i == 0);
        // The index is captured by value because the lambda runs long after the loop variable is
        // gone. Choosing the third button, "optBorrar(2)", sets modo_ to 2.
        connect(o, &QRadioButton::clicked, this, [this, i] { modo_ = i; });
        v->addWidget(o);
    }
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(aceptar, 0, Qt::AlignRight);
}
