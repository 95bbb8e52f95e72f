// The sworn statement's other details: zone, folios, the month's sales and FOB value, the credits with
// their suggested values and limits, the refund requested in pesos and UTM, and up to three legal
// representatives; it prints the statement and exports it to a spreadsheet. Its rules are in
// exchange/refund/StatementFigures.h and StatementOutput.h.

#include "exchange/ui/Dbx15.h"

#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "exchange/ui/Dbx16.h"
#include "form29/dialogs/DialogParts.h"
#include "form29/output/PrintPreparationF29.h"
#include "platform/msg/Messages.h"
#include "printing/form29/PrintStore.h"
#include "session/F29State.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vt::exchange::Figuras;

namespace {

// Fifteen nines stay below 2^53 (about 9.007e15), so a double holds each whole amount up to this
// limit exactly.
constexpr double kMaxMonto = 999999999999999.0;

// Gives the field's text as it is displayed, not its number: textos() hands the statement the same
// figures the user sees.
QString textoNumero(const TextNumero* t) { return t->text().trimmed(); }

} // namespace

// Builds the grid row by row with fila as the running row, then the buttons, then the connections,
// and fills the fields last. Amounts the user may not type are created disabled, so they change
// only through muestra().
Dbx15::Dbx15(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx15"));
    setWindowTitle(QStringLiteral("Otros Detalles Devolución IVA Exportadores"));
    auto* g = new QGridLayout;
    int fila = 0;
    // Puts the label on the current row without moving on: fila is captured by reference, and the
    // row advances only where its last field is added with fila++.
    const auto rotulo = [&](const QString& texto, int col = 0) {
        auto* l = new QLabel(texto, this);
        g->addWidget(l, fila, col);
        return l;
    };
    const auto monto = [&](const QString& nombre, bool bloqueado, int decimales = 0, double maximo = kMaxMonto) {
        auto* t = vt::dialogs::amountField(this, nombre, 0, maximo, decimales);
        t->setEnabled(!bloqueado);
        return t;
    };

    rotulo(QStringLiteral(" Zona Tributación del SII"));
    tglZona = new TextGeneral(this);
    tglZona->setObjectName(QStringLiteral("tglZona"));
    tglZona->setMaxLength(50);
    g->addWidget(tglZona, fila++, 1, 1, 3);

    rotulo(QStringLiteral(" Ventas Netas Internas Folio No"));
    tnoVta1 = monto(QStringLiteral("tnoVta1"), false, 0, 999999999);
    g->addWidget(tnoVta1, fila, 1);
    rotulo(QStringLiteral(" Libro Ventas"), 2);
    tnoLibro = monto(QStringLiteral("tnoLibro"), true);
    g->addWidget(tnoLibro, fila++, 3);

    rotulo(QStringLiteral(" Ventas Externas Folio No"));
    tnoVta2 = monto(QStringLiteral("tnoVta2"), false, 0, 999999999);
    g->addWidget(tnoVta2, fila, 1);
    rotulo(QStringLiteral(" Valor FOB"), 2);
    tnoFOB = monto(QStringLiteral("tnoFOB"), true);
    g->addWidget(tnoFOB, fila++, 3);

    const auto filaMonto = [&](const QString& texto, TextNumero* t) {
        rotulo(texto, 0);
        g->addWidget(t, fila++, 3);
    };
    tnoTotal = monto(QStringLiteral("tnoTotal"), true);
    filaMonto(QStringLiteral(" Total de Ventas en el Mes"), tnoTotal);
    // The index follows the calculation, not the screen: 0 is the month's credit, 1 the
    // accumulated remainder, 2 the period's refund (MONDEV) and 3 the limited remainder (REMACU).
    // They are placed below in the order 0, 2, 1, 3, so keep the index when moving a row.
    for (int i = 0; i < 4; ++i)
        tnoDecl[i] = monto(QStringLiteral("tnoDecl(%1)").arg(i), false);
    filaMonto(QStringLiteral(" Monto Crédito Fiscal del Mes"), tnoDecl[0]);
    tnoPor = monto(QStringLiteral("tnoPor"), true, 2, 999999999);
    filaMonto(QStringLiteral(" Porcentaje Vtas. Externas"), tnoPor);
    filaMonto(QStringLiteral(" Monto Devolución Crédito Período"), tnoDecl[2]);
    tnoIng = monto(QStringLiteral("tnoIng"), false);
    filaMonto(QStringLiteral(" Mon. Créd. Fiscal acum. meses que no ha efec. vtas. internas o exp."), tnoIng);
    tnoTotIng = monto(QStringLiteral("tnoTotIng"), true);
    filaMonto(QStringLiteral(" Mon. tot. Dev. Créd. Fiscal mes y acum. que no ha efec. vtas. int. o exp."), tnoTotIng);
    filaMonto(QStringLiteral(" Remanente Crédito Fiscal acumulado por ventas internas"), tnoDecl[1]);
    // Created empty because its text carries the VAT rate, which is set once the window is built.
    // It must come before the fila++ of its field, or it would land one row lower.
    Label1_9 = rotulo(QString());
    Label1_9->setObjectName(QStringLiteral("Label1(9)"));
    g->addWidget(tnoDecl[3], fila++, 3);
    ReCalculo = new QPushButton(QStringLiteral("R"), this);
    ReCalculo->setObjectName(QStringLiteral("ReCalculo"));
    ReCalculo->setFixedSize(31, 25);
    ReCalculo->setAutoDefault(false); // Enter in the figures is not a recalculation
    // fila is already 11 here, so the button goes to row 8, beside tnoTotIng. A row added or
    // removed between that one and this line changes the 3.
    g->addWidget(ReCalculo, fila - 3, 4);

    rotulo(QStringLiteral(" Monto Total devolución Solicitada en $"));
    tnoPesos = monto(QStringLiteral("tnoPesos"), true);
    g->addWidget(tnoPesos, fila, 1);
    rotulo(QStringLiteral(" En UTM"), 2);
    tnoUTM = monto(QStringLiteral("tnoUTM"), true, 2, 999999999);
    g->addWidget(tnoUTM, fila++, 3);

    for (int i = 0; i < 3; ++i) {
        rotulo(QStringLiteral("R.U.T. del Representante (%1)").arg(i + 1));
        trtRut[i] = new TextRut(this);
        trtRut[i]->setObjectName(QStringLiteral("trtRut(%1)").arg(i));
        trtRut[i]->setAceptaficticio(false);
        g->addWidget(trtRut[i], fila, 1);
        rotulo(QStringLiteral("Nombre del Representante (%1)").arg(i + 1), 2);
        tglNombre[i] = new TextGeneral(this);
        tglNombre[i]->setObjectName(QStringLiteral("tglNombre(%1)").arg(i));
        g->addWidget(tglNombre[i], fila++, 3);
    }
    g->setColumnMinimumWidth(1, 150);
    g->setColumnMinimumWidth(3, 260);

    CmdExportar = vt::dialogs::pictureButton(this, QStringLiteral("CmdExportar"), QStringLiteral("Exp.Excel"));
    ImprimirCR = vt::dialogs::pictureButton(this, QStringLiteral("ImprimirCR"), QStringLiteral("Imprimir"));
    Cerrar = vt::dialogs::pictureButton(this, QStringLiteral("Cerrar"), QStringLiteral("Cerrar"));
    SSInfoPrt = new QLabel(this);
    SSInfoPrt->setObjectName(QStringLiteral("SSInfoPrt"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(SSInfoPrt, 1);
    botones->addWidget(CmdExportar);
    botones->addWidget(ImprimirCR);
    botones->addWidget(Cerrar);
    vt::dialogs::addHelpButtons(this, botones);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addLayout(botones);

    connect(ReCalculo, &QPushButton::clicked, this, &Dbx15::ReCalculo_Click);
    connect(CmdExportar, &BtnTR::Click, this, &Dbx15::CmdExportar_Click);
    connect(ImprimirCR, &BtnTR::Click, this, &Dbx15::ImprimirCR_Click);
    connect(Cerrar, &BtnTR::Click, this, &Dbx15::Cerrar_Click);
    // "Cerrar" is the window's own way out and its save: Escape does what it does.
    vt::ui::escapePresses(this, {Cerrar});
    // A blank zone is stored as one space, not as an empty text; CargaValoresSugeridos trims it,
    // so it comes back as an empty field.
    connect(tglZona, &QLineEdit::editingFinished, this, [this] {
        guarda({{QStringLiteral("ZONA"),
                 tglZona->text().trimmed().isEmpty() ? QStringLiteral(" ") : tglZona->text().trimmed()}});
    });
    // The folio is stored as text. The cast to an integer matters: QString::number on a double
    // keeps six significant digits, so folio 123456789 would be stored as "1.23457e+08".
    connect(tnoVta1, &TextNumero::LostFocus, this, [this] {
        guarda({{QStringLiteral("FOLIO1"), QString::number(qlonglong(tnoVta1->value()))}});
    });
    connect(tnoVta2, &TextNumero::LostFocus, this, [this] {
        guarda({{QStringLiteral("FOLIO2"), QString::number(qlonglong(tnoVta2->value()))}});
    });
    // The typed amount is stored first as it stands. The recalculation that follows may then
    // change other figures, and aplica() stores those that calculo_ marks.
    connect(tnoIng, &TextNumero::LostFocus, this, [this] {
        guarda({{QStringLiteral("MCREFIS"), tnoIng->value()}});
        RecalculaValores();
    });
    // The refund is stored as typed, then checked by the recalculation; when that marks MONDEV,
    // aplica() stores the resulting figure over this one. The field for REMACU below works the
    // same way.
    connect(tnoDecl[2], &TextNumero::LostFocus, this, [this] {
        guarda({{QStringLiteral("MONDEV"), tnoDecl[2]->value()}});
        RecalculaValores();
    });
    connect(tnoDecl[3], &TextNumero::LostFocus, this, [this] {
        guarda({{QStringLiteral("REMACU"), tnoDecl[3]->value()}});
        RecalculaValores();
    });
    // The credit of the month and the accumulated remainder are not stored by this window: each
    // opening takes them from the suggestion source again. Leaving them only recalculates, and
    // their navigation opens the monthly detail.
    for (int i = 0; i < 2; ++i) {
        connect(tnoDecl[i], &TextNumero::LostFocus, this, &Dbx15::RecalculaValores);
        tnoDecl[i]->setNavegar(true);
        // i is captured by value, since the loop variable is gone by the time the signal arrives.
        connect(tnoDecl[i], &TextNumero::Navegar, this, [this, i] { tnoDecl_Navegar(i); });
    }

    Label1_9->setText(QStringLiteral(" Rem. acumulado hasta un monto de ") + vt::exchange::vatRateText(gTasaIvaF29)
                      + QStringLiteral("% (Valor FOB Vtas. Externas)"));
    // Must stay last: it writes into the fields and, when the source cannot be read, disables the
    // buttons, so all of them have to exist by now.
    CargaValoresSugeridos();
}

// Gathers what the calculation is bounded by: the VAT rate, the following month's UTM and ndc77 of
// the F29 record. ndc77 stays 0 when the record set is closed or empty. The record set is shared,
// and this call leaves it on its first row.
vt::exchange::Limites Dbx15::limites() const
{
    double ndc77 = 0;
    if (gRsF29.isOpen() && gRsF29.moveFirst())
        ndc77 = gRsF29.value(QStringLiteral("ndc77")).toDouble();
    return {gTasaIvaF29, gUtmMesSiguiente, ndc77};
}

// Reads the figures back from the text of the fields, so a recalculation starts from what is
// displayed, with the decimals each field shows. muestra() is its counterpart: a figure added to
// one must be added to the other, or it is lost on the next recalculation.
Figuras Dbx15::figuras() const
{
    Figuras f;
    f.libro = TextoAReal(tnoLibro->text());
    f.fob = TextoAReal(tnoFOB->text());
    f.total = TextoAReal(tnoTotal->text());
    f.por = TextoAReal(tnoPor->text());
    f.ing = TextoAReal(tnoIng->text());
    f.totIng = TextoAReal(tnoTotIng->text());
    f.pesos = TextoAReal(tnoPesos->text());
    f.utm = TextoAReal(tnoUTM->text());
    for (int i = 0; i < 4; ++i)
        f.decl[size_t(i)] = TextoAReal(tnoDecl[i]->text());
    return f;
}

void Dbx15::muestra(const Figuras& f)
{
    tnoLibro->setValue(f.libro);
    tnoFOB->setValue(f.fob);
    tnoTotal->setValue(f.total);
    tnoPor->setValue(f.por);
    tnoIng->setValue(f.ing);
    tnoTotIng->setValue(f.totIng);
    tnoPesos->setValue(f.pesos);
    tnoUTM->setValue(f.utm);
    for (int i = 0; i < 4; ++i)
        tnoDecl[i]->setValue(f.decl[size_t(i)]);
}

// Stores the given statement columns and leaves the others out of the call. A failure is told to
// the user here; the caller gets no result and goes on.
void Dbx15::guarda(const std::map<QString, QVariant>& columnas)
{
    QString error;
    if (!vt::exchange::storeStatementColumns(columnas, error))
        vt::msg::MsgBox(error, vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
}

// Finishes both kinds of recalculation. The fields are refreshed before the warnings, so the user
// reads each message with the resulting figures already on screen.
void Dbx15::aplica(const vt::exchange::Resultado& r, const Figuras& f)
{
    muestra(f);
    for (const QString& aviso : r.avisos) {
        vt::msg::beep();
        vt::msg::MsgBox(aviso, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
    }
    // Only the columns the result marks are collected, and they go in a single store. With mondev
    // and devsolutm marked and remacu not, REMACU keeps its stored value; with none marked nothing
    // is written.
    std::map<QString, QVariant> c;
    if (r.mondev)
        c[QStringLiteral("MONDEV")] = f.decl[2];
    if (r.remacu)
        c[QStringLiteral("REMACU")] = f.decl[3];
    if (r.devsolutm)
        c[QStringLiteral("DEVSOLUTM")] = f.utm;
    if (!c.empty())
        guarda(c);
}

// One snapshot of the fields goes through calculo_ and back by way of aplica(). It runs on
// opening, when an editable amount loses focus and after the monthly detail closes, so the derived
// figures follow their inputs.
void Dbx15::RecalculaValores()
{
    Figuras f = figuras();
    const auto r = calculo_.RecalculaValores(f, limites());
    aplica(r, f);
}

// Unlike RecalculaValores, this asks for the suggested values, which may replace amounts the user
// typed. Hence the question first: any answer but Yes leaves fields and stored columns as they
// were.
void Dbx15::ReCalculo_Click()
{
    vt::msg::beep();
    if (vt::msg::MsgBox(QStringLiteral("ATENCION : Este Recálculo puede actualizar algunos de los datos "
                                       "ingresados.\r\r¿Desea obtener los valores SUGERIDOS por Vantorel?"),
                        vt::msg::Buttons::YesNo, vt::msg::Icon::Exclamation, vt::msg::programTitle())
        != vt::msg::Answer::Yes)
        return;
    Figuras f = figuras();
    const auto r = calculo_.recalculoSugerido(f, limites());
    aplica(r, f);
}

// Fills the window from three places: the register of representatives, the suggestion source and
// the F29 record. The representatives come first, so they are shown even when the source fails.
void Dbx15::CargaValoresSugeridos()
{
    std::array<vt::exchange::Representante, 3> reps;
    // The count is kept because printing registers only the rows beyond it.
    registrados_ = vt::exchange::loadRepresentatives(gIdContribuyente, reps);
    for (int i = 0; i < 3; ++i) {
        trtRut[i]->setValue(reps[size_t(i)].rut);
        tglNombre[i]->setText(reps[size_t(i)].nombre);
    }
    const auto fuente = vt::exchange::readSuggestionSource();
    if (!fuente.fallo.isEmpty()) {
        // Suggestions of figures never read would be printed, exported and kept as 0.
        fuenteLeida_ = false;
        vt::msg::MsgBox(fuente.fallo + QStringLiteral("\nCierre esta ventana e ingrese nuevamente."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
        // The list type is spelled out because the buttons are of different classes, and a plain
        // braced list of unlike pointers has no common type to deduce.
        for (QWidget* b : std::initializer_list<QWidget*>{ReCalculo, CmdExportar, ImprimirCR})
            b->setEnabled(false);
        // Nor shown as figures.
        for (TextNumero* n : findChildren<TextNumero*>())
            n->clear();
        // With fuenteLeida_ false, Cerrar_Click leaves without its save, so the emptied fields do
        // not replace the stored columns.
        return;
    }
    const auto s = vt::exchange::suggestedFigures(fuente);
    Figuras f;
    f.libro = s.libro;
    f.decl[0] = s.credito;
    f.decl[1] = s.remanente;
    // Without an F29 record the zone and folios stay blank, and only the figures from the
    // suggestion source are filled in.
    if (gRsF29.isOpen() && gRsF29.moveFirst()) {
        const auto v = [](const char* c) { return gRsF29.value(QString::fromLatin1(c)); };
        tglZona->setText(v("ZONA").toString().trimmed());
        tnoVta1->setValue(TextoAReal(v("FOLIO1").toString()));
        tnoVta2->setValue(TextoAReal(v("FOLIO2").toString()));
        // The FOB total is only read here. This window shows it in a disabled field and has no
        // store for TOTFOB.
        f.fob = v("TOTFOB").toDouble();
        f.decl[2] = v("MONDEV").toDouble();
        f.decl[3] = v("REMACU").toDouble();
        f.ing = v("MCREFIS").toDouble();
    }
    // The order matters: RecalculaValores takes its input from the fields, so the loaded figures
    // must be shown before it runs.
    muestra(f);
    RecalculaValores();
}

// Opens the monthly detail of one credit line. The source is read again rather than kept from the
// opening, so the line amount is the current one; if it cannot be read, the field keeps its
// figure.
void Dbx15::tnoDecl_Navegar(int indice)
{
    // The same number selects the field and the credit line, and only 0 and 1 are connected to a
    // detail.
    if (indice != 0 && indice != 1)
        return;
    const auto fuente = vt::exchange::readSuggestionSource();
    if (!fuente.fallo.isEmpty()) {
        vt::msg::MsgBox(fuente.fallo, vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
        return;
    }
    const double linea = vt::exchange::creditLineAmount(indice, fuente);
    Dbx16 detalle(indice, linea, this);
    vt::msg::runModal(detalle);
    // Only an accepted detail (1) replaces the figure. Dbx16 stores its own row before answering
    // 1, so nothing is stored for the field here.
    if (detalle.respuesta() == 1)
        tnoDecl[indice]->setValue(detalle.montoFinal());
    RecalculaValores();
}

// Printing and exporting both call this before anything else. It counts the rows as typed,
// registered or not, and shows the message itself, so the caller just returns on false.
bool Dbx15::hayRepresentante()
{
    if (vt::exchange::countedRepresentatives(textos().representantes) > 0)
        return true;
    vt::msg::beep();
    vt::msg::MsgBox(QStringLiteral("Usted debe ingresar al menos un Representante Legal.\nCorrija antes de imprimir."),
                    vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
    return false;
}

// Collects the statement's contents as displayed. The credit and the accumulated amount also go as
// numbers, beside the texts.
vt::exchange::TextosDeclaracion Dbx15::textos() const
{
    vt::exchange::TextosDeclaracion t;
    t.zona = tglZona->text();
    t.folio1 = textoNumero(tnoVta1);
    t.libro = textoNumero(tnoLibro);
    t.folio2 = textoNumero(tnoVta2);
    t.fob = textoNumero(tnoFOB);
    t.total = textoNumero(tnoTotal);
    t.por = textoNumero(tnoPor);
    t.pesos = textoNumero(tnoPesos);
    t.utm = textoNumero(tnoUTM);
    for (int i = 0; i < 4; ++i)
        t.decl[size_t(i)] = textoNumero(tnoDecl[i]);
    t.credito = tnoDecl[0]->value();
    t.ing = tnoIng->value();
    for (int i = 0; i < 3; ++i)
        t.representantes[size_t(i)] = {trtRut[i]->text().trimmed(), tglNombre[i]->text()};
    return t;
}

// Checks for a representative, registers new ones, and only then loads the print values. The
// registration may change what the fields hold, so it has to come first.
void Dbx15::ImprimirCR_Click()
{
    if (!hayRepresentante())
        return;
    auto t = textos();
    // With one representative registered and a count of 3, the loop below handles rows 1 and 2.
    // registrados_ then becomes 3, and printing again registers nobody.
    const int r = vt::exchange::countedRepresentatives(t.representantes);
    // Rows typed beyond the registered ones join the register (once: the register then holds them).
    for (int k = registrados_; k < r && k < 3; ++k) {
        auto& fila = t.representantes[size_t(k)];
        // The row is passed in to be filled, and its RUT and name go back to the fields, so the
        // window shows the representative as registered.
        vt::exchange::GrabaRepLegal(trtRut[k]->value(), tglNombre[k]->text(), fila);
        trtRut[k]->setValue(fila.rut);
        tglNombre[k]->setText(fila.nombre);
    }
    // The larger value is kept: clearing a row on screen lowers the count but does not take
    // anybody out of the register.
    registrados_ = std::max(registrados_, r);
    vt::msg::BusyCursor reloj;
    SSInfoPrt->setText(QStringLiteral("Imprimiendo...Espere por favor"));
    vt::db::Error err;
    // The texts are gathered afresh because t was taken before the registration wrote to the
    // fields. Three outcomes follow: values loaded and printed, an error shown, or false without
    // an error, which ends quietly.
    if (vt::exchange::CargaValoresDeclaracion(gImpresionF29, textos(), false, err)) {
        PreparaImpresionF29(3);
    } else if (!err.ok()) {
        vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
    }
    // Reached by all three outcomes, so the waiting notice does not stay behind after an error.
    SSInfoPrt->clear();
}

// Exporting does not touch the register: representatives typed beyond the registered ones go out
// from the fields, and a later print still registers them.
void Dbx15::CmdExportar_Click()
{
    if (!hayRepresentante())
        return;
    vt::db::Error err;
    if (vt::exchange::CargaValoresDeclaracion(gImpresionF29, textos(), true, err)) {
        vt::exchange::ExportaDeclaracionJurada(gImpresionF29);
    } else if (!err.ok()) {
        vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
    }
}

// The window's normal end. It stores the editable columns again together with the UTM refund, so a
// field whose own store on losing focus has not run yet is included.
void Dbx15::Cerrar_Click()
{
    if (!fuenteLeida_) {
        reject(); // nothing it shows was read whole
        return;
    }
    guarda({{QStringLiteral("ZONA"),
             tglZona->text().trimmed().isEmpty() ? QStringLiteral(" ") : tglZona->text().trimmed()},
            {QStringLiteral("FOLIO1"), QString::number(qlonglong(tnoVta1->value()))},
            {QStringLiteral("FOLIO2"), QString::number(qlonglong(tnoVta2->value()))},
            {QStringLiteral("MONDEV"), tnoDecl[2]->value()},
            {QStringLiteral("REMACU"), tnoDecl[3]->value()},
            {QStringLiteral("MCREFIS"), tnoIng->value()},
            {QStringLiteral("DEVSOLUTM"), tnoUTM->value()}});
    accept();
}
