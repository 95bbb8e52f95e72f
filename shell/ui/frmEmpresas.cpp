// The open taxpayer's identification as the administration database holds it (read-only; the administration
// console edits it) and the Art. Its rules are in shell/TaxpayerData.h.

#include "shell/ui/frmEmpresas.h"

#include "admin/Actividad.h"
#include "admin/Comuna.h"
#include "admin/Contribuyente.h"
#include "admin/Region.h"
#include "admin/Rep_Legal.h"
#include "admin/TaxpayerLists.h"
#include "common/ui/PictureButtons.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "shell/TaxpayerData.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
namespace empresa = vt::shell::empresa;

namespace {

// Lays out one read-only box per row of kFilas and keeps it in campos_ under its control name, by
// which llenarCampos later finds it. The constructor loads the record and the stored Art. 14 bis
// answer while bSinoCargado is false, so that showing a stored SI neither asks nor saves. From
// then on a click on SI or NO goes through SINO_Click straight to the store, with no separate save
// step. The Actualizar button runs the administration calls and fills the same boxes again. The
// button, Escape and the close box all check that SI or NO is marked before the window closes.
struct Fila {
    // numero and control are read as Latin-1 and caption as UTF-8, so accented text belongs in
    // caption. An empty numero leaves the first column blank for that row.
    const char* numero;
    const char* caption;
    // Key of the box in campos_ as well as its object name. It must be unique, and a name changed
    // here must be changed in llenarCampos too.
    const char* control;
};
// The fields as laid out, with their Form 29 box numbers.
constexpr Fila kFilas[] = {
    {"01", " Razón Social / Apellido Paterno", "tglDatEmp(0)"},
    {"02", " Apellido Materno", "tglDatEmp(1)"},
    {"05", " Nombres", "tglDatEmp(2)"},
    {"06", "Calle", "tglDatEmp(3)"},
    {"610", "No.", "tglDatEmp(4)"},
    {"611", "Departamento", "tglDatEmp(5)"},
    {"612", "Villa o Población", "tglDatEmp(7)"},
    {"", "Región (Metropolitana=13)", "NC_REGION"},
    {"08", "Comuna", "NC_COMUNA"},
    {"613", "Código Area", "tglDatEmp(9)"},
    {"09", "Teléfono", "tglDatEmp(6)"},
    {"601", "Fax", "tglDatEmp(13)"},
    {"604", "Celular", "tglDatEmp(14)"},
    {"44", "Domicilio Postal", "tglDatEmp(15)"},
    {"726", "Comuna Postal", "NC_COMUNA2"},
    {"55", "Correo Electrónico", "tglDatEmp(16)"},
    {"", "Clasificador de Actividades Económicas", "NC_ACTIV"},
    {"", "Actividad, profesión o giro del negocio", "tglDatEmp(11)"},
    {"", "Cód.act.econ.", "tglDatEmp(12)"},
    {"313", "R.U.T. del Contador", "trtContador"},
    {"", "Apellido Paterno del Contador", "tglDatEmp(8)"},
    {"314", "R.U.T. del Representante", "trtRep"},
    {"", "Apellido Paterno Representante Legal", "tglDatEmp(10)"},
};

// Empty parts keep their separators: an empty middle part leaves two spaces in a row, and three
// empty parts give two spaces, not an empty text.
QString nombres(const QString& a, const QString& b, const QString& c)
{
    return a + QLatin1Char(' ') + b + QLatin1Char(' ') + c;
}

} // namespace

// The boxes and both radio buttons must exist before llenarCampos runs, since it writes to them by
// name and index.
frmEmpresas::frmEmpresas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEmpresas"));
    setWindowTitle(QStringLiteral("Identificación del Contribuyente"));
    auto* rejilla = new QGridLayout;
    int fila = 0;
    for (const Fila& f : kFilas) {
        auto* numero = new QLabel(QString::fromLatin1(f.numero), this);
        numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* caption = new QLabel(QString::fromUtf8(f.caption).trimmed(), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(f.control));
        edit->setReadOnly(true);
        edit->setMinimumWidth(360);
        campos_[edit->objectName()] = edit;
        rejilla->addWidget(numero, fila, 0);
        rejilla->addWidget(caption, fila, 1);
        rejilla->addWidget(edit, fila, 2);
        ++fila;
    }
    auto* panArt14Bis = new QGroupBox(QStringLiteral("Acogido al Art 14 Bis"), this);
    panArt14Bis->setObjectName(QStringLiteral("panArt14Bis"));
    auto* opciones = new QHBoxLayout(panArt14Bis);
    auto* grupo = new QButtonGroup(this);
    grupo->setExclusive(false); // both may be cleared
    for (int i = 0; i < 2; ++i) {
        SINO[size_t(i)] = new QRadioButton(i == 0 ? QStringLiteral("SI") : QStringLiteral("NO"), panArt14Bis);
        SINO[size_t(i)]->setObjectName(QStringLiteral("SINO(%1)").arg(i));
        // Radio buttons with the same parent exclude one another by default, which would keep code
        // from clearing the marked one. With that off here and in the group, the click handler has
        // to keep the pair consistent itself.
        SINO[size_t(i)]->setAutoExclusive(false);
        opciones->addWidget(SINO[size_t(i)]);
        // clicked is not emitted by setChecked, so code that marks a button must call SINO_Click
        // itself. Clicking a button already marked would unmark it, hence setChecked(true); 1 - i
        // is the other button.
        connect(SINO[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            SINO[size_t(i)]->setChecked(true);
            SINO[size_t(1 - i)]->setChecked(false);
            SINO_Click(i);
        });
    }
    opciones->addStretch();
    cmdAceptar = new BtnTR(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->loadStoredProperties(QStringLiteral("Actualizar"), true, 0);
    cmdAceptar->setFixedSize(cmdAceptar->size());
    cmdCancelar = new BtnTR(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->loadStoredProperties(QStringLiteral("Cerrar"), true, 0);
    cmdCancelar->setFixedSize(cmdCancelar->size());
    connect(cmdAceptar, &BtnTR::Click, this, &frmEmpresas::cmdAceptar_Click);
    connect(cmdCancelar, &BtnTR::Click, this, &frmEmpresas::cmdCancelar_Click);
    auto* botones = new QHBoxLayout;
    botones->addWidget(panArt14Bis, 1);
    botones->addWidget(cmdAceptar, 0, Qt::AlignBottom);
    botones->addWidget(cmdCancelar, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rejilla);
    layout->addLayout(botones);

    // The flag must be false during this first load: SINO_Click(0) then returns at once instead of
    // asking the user to confirm an answer already stored.
    bSinoCargado = false;
    llenarCampos();
    bSinoCargado = true;
    // From January 2017 a taxpayer with no answer gets NO, marked and saved at once. Periods are
    // compared as text, which follows date order while both have six digits with the year first:
    // "201612" is below "201701", so there the pair stays blank and the user has to choose.
    if (PeriodoActual() >= QStringLiteral("201701") && !SINO[0]->isChecked() && !SINO[1]->isChecked()) {
        SINO[1]->setChecked(true);
        SINO_Click(1);
    }
}

// at() throws std::out_of_range for a name that kFilas lacks, so a mistyped name fails here
// instead of returning null.
QLineEdit* frmEmpresas::campo(const QString& nombre) const { return campos_.at(nombre); }

void frmEmpresas::llenarCampos()
{
    int valor = 0;
    if (empresa::lee14Bis(gIdContribuyente, valor)) {
        // A stored 1 selects index 0, SI; any other stored value selects index 1, NO.
        const int indice = valor == 1 ? 0 : 1;
        SINO[size_t(indice)]->setChecked(true);
        SINO[size_t(1 - indice)]->setChecked(false);
        SINO_Click(indice);
    } else {
        SINO[0]->setChecked(false);
        SINO[1]->setChecked(false);
        vt::msg::MsgBox(QStringLiteral("Determine si el contribuyente esta acogido al Art. 14 BIS"), Buttons::Ok,
                        Icon::Information);
    }

    Contribuyente c;
    // The key is set before Traer, as with the other records read below.
    c.ID_CONTRIB = gIdContribuyente;
    c.Traer();
    const std::pair<const char*, QString> textos[] = {
        {"tglDatEmp(0)", c.NC_PATERNO},
        {"tglDatEmp(1)", c.NC_MATERNO},
        {"tglDatEmp(2)", c.NC_NOMBRE},
        {"tglDatEmp(3)", c.NC_CALLE},
        {"tglDatEmp(4)", c.NC_NRO},
        {"tglDatEmp(5)", c.NC_DEPTO},
        {"tglDatEmp(7)", c.NC_VILLA},
        {"tglDatEmp(9)", c.NC_CODAREA},
        {"tglDatEmp(6)", c.NC_FONO},
        {"tglDatEmp(13)", c.NC_FAX},
        {"tglDatEmp(14)", c.NC_CELULAR},
        {"tglDatEmp(15)", c.NC_DIR_POSTAL},
        {"tglDatEmp(16)", c.NC_CORREO},
        {"tglDatEmp(11)", c.NC_GIRO},
        {"tglDatEmp(8)", nombres(c.NC_NOMCONT, c.NC_PATCONT, c.NC_MATCONT)},
        {"trtContador", empresa::rutMostrado(c.NC_RUTCONT)},
    };
    // The list order is free, because each text finds its box by name and not by position.
    for (const auto& [nombre, texto] : textos)
        campo(QString::fromLatin1(nombre))->setText(texto);

    Actividad a;
    a.ID_ACTIV = c.ID_ACTIV;
    // An id of 0 means no activity is set: nothing is read and the boxes get what a newly built
    // Actividad holds. Region and both comunas follow the same pattern.
    if (c.ID_ACTIV > 0)
        a.Traer();
    campo(QStringLiteral("NC_ACTIV"))->setText(empresa::textoActividad(a.ACT_CODIGO, a.ACT_DESCRIPCION));
    campo(QStringLiteral("tglDatEmp(12)"))->setText(a.ACT_CODIGO);
    Region r;
    r.ID_REGION = c.ID_REGION;
    // A region the list up to 2018 lacks (Ñuble, 16) is named by the list from 2019.
    if (c.ID_REGION > 0 && !r.Traer())
        r.Traer2019();
    campo(QStringLiteral("NC_REGION"))->setText(r.REG_NOMBRE);
    Comuna comuna;
    comuna.ID_COMUNA = c.ID_COMUNA;
    if (c.ID_COMUNA > 0)
        comuna.Traer();
    campo(QStringLiteral("NC_COMUNA"))->setText(comuna.COM_NOMBRE);
    Comuna postal;
    postal.ID_COMUNA = c.ID_COMUNA_POSTAL;
    if (c.ID_COMUNA_POSTAL > 0)
        postal.Traer();
    campo(QStringLiteral("NC_COMUNA2"))->setText(postal.COM_NOMBRE);

    // An id below 1 means there is no representative. Both boxes are then given an empty text,
    // since nombres would return two spaces.
    const int32_t idRep = empresa::idRepresentante(gIdContribuyente, gIdProducto);
    Rep_Legal rep;
    if (idRep >= 1) {
        rep.ID_REP = idRep;
        rep.Traer();
    }
    campo(QStringLiteral("trtRep"))->setText(idRep >= 1 ? empresa::rutMostrado(rep.REP_RUT) : QString());
    campo(QStringLiteral("tglDatEmp(10)"))
        ->setText(idRep >= 1 ? nombres(rep.REP_Nombre, rep.REP_Paterno, rep.REP_Materno) : QString());
    // A value longer than its box shows from its start, as it is read.
    for (const auto& [nombre, caja] : campos_)
        caja->setCursorPosition(0);
}

// Expects the buttons to show the new state already; it stores the answer and touches the marks
// only when SI is refused.
void frmEmpresas::SINO_Click(int index)
{
    if (index == 0) {
        if (!bSinoCargado)
            return;
        // From January 2015 SI needs a confirmation; for "201412" it is saved without asking.
        // Anything but Yes puts the mark back on NO and stores false, so screen and store agree.
        if (PeriodoActual() >= QStringLiteral("201501")
            && vt::msg::MsgBox(QStringLiteral("Atención,  podrán acogerse a este beneficio solo los contribuyentes "
                                              "acogidos al 31/12/2014. ¿Desea marcar la opción Si?"),
                               Buttons::YesNo)
                   != Answer::Yes) {
            SINO[0]->setChecked(false);
            SINO[1]->setChecked(true);
            empresa::guarda14Bis(gIdContribuyente, false);
            return;
        }
        empresa::guarda14Bis(gIdContribuyente, true);
        return;
    }
    empresa::guarda14Bis(gIdContribuyente, false);
}

void frmEmpresas::cmdAceptar_Click()
{
    // Both buttons stay disabled until the reload ends, so neither a second refresh nor a close by
    // button can start in the middle of it.
    cmdAceptar->Enabled(false);
    cmdCancelar->Enabled(false);
    AbrirAdministrador();
    CargaContribuyente();
    // Comes last so that the boxes show the record as the two calls before it left it.
    llenarCampos();
    cmdAceptar->Enabled(true);
    cmdCancelar->Enabled(true);
}

// Unlike Escape and the close box, which refuse silently, the button tells the user why the window
// stays open.
void frmEmpresas::cmdCancelar_Click()
{
    if (!SINO[0]->isChecked() && !SINO[1]->isChecked()) {
        vt::msg::MsgBox(QStringLiteral("debe determinar si esta acogido al Art. 14 bis"), Buttons::Ok,
                        Icon::Information);
        return;
    }
    accept();
}

void frmEmpresas::reject()
{
    // Closed only once the 14 bis choice exists.
    if (SINO[0]->isChecked() || SINO[1]->isChecked())
        QDialog::reject();
}

// The close box arrives here first, so the same condition is tested; ignoring the event keeps the
// window open.
void frmEmpresas::closeEvent(QCloseEvent* event)
{
    if (SINO[0]->isChecked() || SINO[1]->isChecked())
        QDialog::closeEvent(event);
    else
        event->ignore();
}
