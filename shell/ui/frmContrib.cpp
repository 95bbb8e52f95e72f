// The taxpayer, year and month choice window. Its rules are in shell/TaxpayerChoice.h.

#include "shell/ui/frmContrib.h"

#include "admin/AdminOperation.h"
#include "admin/DbfHelpers.h"
#include "admin/SessionStart.h"
#include "admin/SharedInstallation.h"
#include "admin/TaxpayerLists.h"
#include "admin/TaxpayerTake.h"
#include "admin/Usuario.h"
#include "admin/ui/TaxpayerListWidgets.h"
#include "books/store/BooksUpgrade.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/ui/PictureButtons.h"
#include "form29/Checks.h"
#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "form29/Form29Steps.h"
#include "form29/PageVersions.h"
#include "platform/db/AliasManager.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "shell/PeriodOpen.h"
#include "shell/ShellState.h"
#include "shell/TaxpayerChoice.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

// Rows as high as the font's whole line and the accents of capitals (Ñ, É) above it: a row of the
// font's height cuts them at its top.
class FilaCompleta : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Measures how far the accented capitals rise above the font's ascent and adds that room
    // twice, above and below, plus one pixel on each side. With an ascent of 12 and accents
    // reaching 15 above the baseline, sobre is 3; a line spacing of 17 over a hint of 16 then
    // gives 17 + 2 * 4 = 25. When the accents fit within the ascent, the row grows by 2 only.
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(opcion, indice);
        const QFontMetrics fm(opcion.font);
        const int sobre = std::max(0, -fm.tightBoundingRect(QStringLiteral("ÑÉÁÓÚÍ")).top() - fm.ascent());
        // The text is centred in the row: the room above it is half of what the row adds.
        s.setHeight(std::max(s.height(), fm.lineSpacing()) + 2 * (sobre + 1));
        return s;
    }
};

// The position is the zero-based month used by the Meses combo and by the stored choice;
// gMesTrabajo and mesAbierto count from 1, hence the - 1 wherever they index this table. The names
// are plain ASCII, which is why fromLatin1 reads them correctly.
const char* const kMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                              "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
} // namespace

// Lays out the window, fills the year and month combos and loads the list, which already selects a
// row and its stored period. The order matters at the end: the combos must have their items before
// TVContrib runs, because List1_Click looks the stored year up in them.
frmContrib::frmContrib(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmContrib"));
    setWindowTitle(QStringLiteral("Contribuyentes"));
    setModal(true);

    // The rows are plain text set in columns by padding, so the list and its heading need the same
    // fixed-width font. The heading pads its first two titles to 30 and 19 characters, which puts
    // Estado at column 49 of the 62 the list makes room for.
    const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* cabecera = new QLabel(this);
    cabecera->setFont(fija);
    cabecera->setText(QStringLiteral("Nombre Abreviado").leftJustified(30) + QStringLiteral("R.U.T.").leftJustified(19)
                      + QStringLiteral("Estado"));
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setFont(fija);
    // setItemDelegate does not take ownership; the delegate is freed because the list is its
    // parent.
    List1_->setItemDelegate(new FilaCompleta(List1_));
    List1_->setMinimumSize(QFontMetrics(fija).horizontalAdvance(QString(62, QLatin1Char('M'))) + 24, 260);
    List2_ = new QListWidget(this);
    List2_->setObjectName(QStringLiteral("List2"));
    List2_->hide();

    auto* lblRut = new QLabel(QStringLiteral("R.U.T. :"), this);
    txtRut_ = new QLineEdit(this);
    txtRut_->setObjectName(QStringLiteral("txtRut"));
    // Wide enough for the widest R.U.T. typed with its dots, inside the box's frame and margins.
    txtRut_->setMinimumWidth(txtRut_->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999-K"))
                             + 2 * txtRut_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, txtRut_) + 8);
    lblRut->setBuddy(txtRut_);
    auto* lblAnio = new QLabel(QStringLiteral("Año Declaración : "), this);
    Anio_ = new QComboBox(this);
    Anio_->setObjectName(QStringLiteral("Anio"));
    lblAnio->setBuddy(Anio_);
    auto* lblMes = new QLabel(QStringLiteral("Mes Declaración : "), this);
    Meses_ = new QComboBox(this);
    Meses_->setObjectName(QStringLiteral("Meses"));
    lblMes->setBuddy(Meses_);

    auto* msg =
        new QLabel(QStringLiteral("Usted posee un gran número de contribuyentes, el cuadro de selección mostrará "
                                  "un máximo de 50 contribuyentes. Utilice la búsqueda rápida para acceder al "
                                  "contribuyente deseado."),
                   this);
    msg->setObjectName(QStringLiteral("LblMsg"));
    msg->setWordWrap(true);
    auto* todos = new BtnTR(this);
    todos->setObjectName(QStringLiteral("Command1"));
    todos->loadStoredProperties(QStringLiteral("Ver Todos"), true, 0);
    todos->setFixedSize(todos->size());
    auto* ok = new BtnTR(this);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->loadStoredProperties(QStringLiteral("Seleccionar"), true, 0);
    ok->setFixedSize(ok->size());
    auto* cancel = new BtnTR(this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->loadStoredProperties(QStringLiteral("Cerrar"), true, 0);
    cancel->setFixedSize(cancel->size());

    auto* filtros = new QGridLayout;
    filtros->addWidget(lblRut, 0, 0);
    filtros->addWidget(txtRut_, 0, 1);
    filtros->addWidget(lblAnio, 0, 2);
    filtros->addWidget(Anio_, 0, 3);
    filtros->addWidget(lblMes, 0, 4);
    filtros->addWidget(Meses_, 0, 5);
    auto* aviso = new QHBoxLayout;
    aviso->addWidget(msg, 1);
    aviso->addWidget(todos);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(ok);
    botones->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cabecera);
    layout->addWidget(List1_, 1);
    layout->addLayout(aviso);
    layout->addLayout(filtros);
    layout->addLayout(botones);
    setTabOrder(List1_, txtRut_);
    setTabOrder(txtRut_, Anio_);
    setTabOrder(Anio_, Meses_);

    connect(ok, &BtnTR::Click, this, &frmContrib::Ok_Click);
    connect(cancel, &BtnTR::Click, this, &frmContrib::cancel_click);
    connect(todos, &BtnTR::Click, this, &frmContrib::Command1_Click);
    connect(List1_, &QListWidget::itemDoubleClicked, this, &frmContrib::Ok_Click);
    // textEdited comes only from the user's typing, so a text set by code would not start a
    // search.
    connect(txtRut_, &QLineEdit::textEdited, this, &frmContrib::txtRut_Change);

    // Form_Load
    for (const char* m : kMeses)
        Meses_->addItem(QString::fromLatin1(m));
    for (int a = 2010; a <= vt::session::kReleaseYear; ++a)
        Anio_->addItem(QString::number(a));
    Anio_->setCurrentIndex(gAnoTrabajo != 0 ? 10 : 0);
    Meses_->setCurrentIndex(gMesTrabajo >= 1 && gMesTrabajo <= 12 ? gMesTrabajo - 1 : 0);
    {
        // The watch for a held administration database covers just this first load. Its text is
        // copied to listaRetenida before the block ends, because parada is gone after it.
        const vt::admin::AdminHoldStop parada;
        TVContrib();
        listaRetenida = parada.text();
    }
    // Connected after the first load, which calls List1_Click itself once the row is settled. From
    // here on, moving through the list brings up each taxpayer's stored period.
    connect(List1_, &QListWidget::currentRowChanged, this, [this](int) { List1_Click(); });
}

void frmContrib::showEvent(QShowEvent* event)
{
    // Before the main window shows there is no parent to centre on: the screen is the reference.
    if (!centrada_) {
        // The size must be final before centring, or the position would be worked out from another
        // size. centrada_ makes this happen at the first showing only, so a window the user has
        // moved is not pulled back.
        adjustSize();
        CentrarForm(*this);
        centrada_ = true;
    }
    QDialog::showEvent(event);
}

// Reloads the list and looks for the row whose folder is gCarpetaRut, the open taxpayer.
// filaRecordada_ keeps that row for cancel_click; -1 means there is none to go back to, even
// though the first row is then selected.
void frmContrib::TVContrib()
{
    RecargaContribuyentes(List2_, List1_);
    filaRecordada_ = -1;
    for (int i = 0; i < List1_->count(); ++i)
        if (vt::shell::folderNameOfRow(List1_->item(i)->text()) == gCarpetaRut && !gCarpetaRut.isEmpty())
            filaRecordada_ = static_cast<int16_t>(i);
    if (List1_->count() > 0) {
        // The signal is blocked and List1_Click called by hand, so the period is read exactly
        // once, also when the row was already the current one and no signal would come.
        const QSignalBlocker bloqueo(List1_);
        List1_->setCurrentRow(filaRecordada_ >= 0 ? filaRecordada_ : 0);
    }
    if (List1_->count() > 0)
        List1_Click();
}

// Leaves the combo as it is when the year is not listed. The callers look the year up with
// findText first, because they need another course in that case.
void frmContrib::selectYear(const QString& anio)
{
    for (int i = 0; i < Anio_->count(); ++i) {
        if (Anio_->itemText(i).trimmed() == anio.trimmed()) {
            Anio_->setCurrentIndex(i);
            return;
        }
    }
}

void frmContrib::fail()
{
    vt::msg::beep(vt::msg::Beep::Exclamation);
    vt::msg::MsgBox(vt::shell::annexInUseText(), Buttons::Ok, Icon::Exclamation);
    CerrarTodasDbf();
    nReturn = -1;
    // Set before reject(), whose override would otherwise pass to cancel_click and try to reopen
    // the earlier period after the tables have been closed.
    cerrando_ = true;
    reject();
}

// Sets the year and month combos for the selected row: the stored period when its year is listed,
// else today's month when this year is listed, else the first year and January. A choice that
// cannot be read closes the window through fail().
void frmContrib::List1_Click()
{
    // Clearing the list can leave no current item, and a window already on its way out must not
    // read another choice.
    if (cerrando_ || !List1_->currentItem())
        return;
    const QString carpeta = vt::shell::folderNameOfRow(List1_->currentItem()->text());
    vt::shell::AnnexChoice elegido;
    if (!vt::shell::readAnnexChoice(carpeta, elegido)) {
        fail();
        return;
    }
    const QString anioGuardado = QString::number(elegido.year);
    // Belongs to the current row only, so it is emptied first. A stored month 0 of 2009, before
    // the list's 2010, becomes "Enero 2009"; the combos still take the fallback below, and
    // cancel_click uses the text to avoid opening that fallback.
    periodoFueraDeLista_.clear();
    if (elegido.found && Anio_->findText(anioGuardado) < 0 && elegido.monthIndex >= 0 && elegido.monthIndex < 12)
        periodoFueraDeLista_ = QString::fromLatin1(kMeses[elegido.monthIndex]) + QLatin1Char(' ') + anioGuardado;
    if (elegido.found && Anio_->findText(anioGuardado) >= 0) {
        selectYear(anioGuardado);
        if (elegido.monthIndex >= 0 && elegido.monthIndex < 12)
            Meses_->setCurrentIndex(elegido.monthIndex);
        return;
    }
    const QDate hoy = QDate::currentDate();
    if (Anio_->findText(QString::number(hoy.year())) >= 0) {
        Meses_->setCurrentIndex(hoy.month() - 1);
        selectYear(QString::number(hoy.year()));
    } else {
        Anio_->setCurrentIndex(0);
        Meses_->setCurrentIndex(0);
    }
}

void frmContrib::txtRut_Change()
{
    List2_->clear();
    List1_->clear();
    QString texto = txtRut_->text();
    // The search text goes without its dots: "12.345.678" is looked up as "12345678".
    texto.remove(QLatin1Char('.'));
    {
        const QSignalBlocker bloqueo(List1_);
        BuscaContribuyentes(List2_, List1_, texto, 50);
        // No row is left selected after a search, so Ok_Click asks for a taxpayer instead of
        // taking the first match. The remembered row is dropped as well, since its number referred
        // to the list just replaced.
        List1_->setCurrentRow(-1);
    }
    filaRecordada_ = -1;
}

void frmContrib::Command1_Click()
{
    if (vt::msg::MsgBox(QStringLiteral("Esta operación puede demorar. ¿Esta seguro de continuar?"), Buttons::YesNo,
                        Icon::None, QStringLiteral(" "))
        != vt::msg::Answer::Yes)
        return;
    // The button and the notice are not members and are found by the object names given in the
    // constructor. Renaming either there without changing it here would make this a call on a null
    // pointer.
    findChild<QWidget*>(QStringLiteral("Command1"))->hide();
    findChild<QWidget*>(QStringLiteral("LblMsg"))->hide();
    List2_->clear();
    List1_->clear();
    {
        const QSignalBlocker bloqueo(List1_);
        ListaContribuyentes(List2_, List1_);
        List1_->setCurrentRow(-1);
    }
    filaRecordada_ = -1;
}

// Leaves without a choice (bSeleccion 2) when there is no remembered row, for the reserved user,
// or when the row lies past the end of the list. Otherwise it selects that row and reopens its
// period through Ok_Click, with the same checks as a choice made by hand.
void frmContrib::cancel_click()
{
    if (filaRecordada_ == -1 || gIdUsuario == Usuario::ReservedId || filaRecordada_ >= List1_->count()) {
        bSeleccion = 2;
        reject();
        return;
    }
    List1_->setCurrentRow(filaRecordada_);
    // The row's stored period is the last one chosen, perhaps the refused choice: the way out goes
    // back to the one that was open.
    if (mesAbierto >= 1 && mesAbierto <= 12 && Anio_->findText(QString::number(anioAbierto)) >= 0) {
        // The combos are about to show the period that was open, which is listed, so the note
        // about an unlisted one left by List1_Click no longer applies. A mesAbierto of 3 selects
        // index 2, Marzo.
        periodoFueraDeLista_.clear();
        selectYear(QString::number(anioAbierto));
        Meses_->setCurrentIndex(mesAbierto - 1);
    }
    // A December close records January of the year after the list's last: reopening would fall back
    // to the list's first month and lay out that year in place of the one open.
    if (!periodoFueraDeLista_.isEmpty()) {
        const bool abierto = !gRutContribuyenteFmt.isEmpty() && gMesTrabajo >= 1 && gMesTrabajo <= 12;
        vt::msg::MsgBox(QStringLiteral("El período ") + periodoFueraDeLista_
                            + QStringLiteral(" de este contribuyente no está entre los años de esta versión (")
                            + Anio_->itemText(0) + QStringLiteral(" a ") + Anio_->itemText(Anio_->count() - 1)
                            + QStringLiteral("); ")
                            + (abierto ? QStringLiteral("sigue abierto ") + QString::fromLatin1(kMeses[gMesTrabajo - 1])
                                             + QLatin1Char(' ') + QString::number(gAnoTrabajo) + QLatin1Char('.')
                                       : QStringLiteral("no se abre otro período en su lugar.")),
                        Buttons::Ok, Icon::Exclamation);
        bSeleccion = 2;
        reject();
        return;
    }
    regreso = true;
    Ok_Click();
    // Refused, the way out leads out all the same: never back to this window, which would try it again.
    if (!cerrando_) {
        bSeleccion = 2;
        cerrando_ = true;
        QDialog::reject();
    }
}

// The Escape key and the window's close button arrive here too. cancel_click sets bSeleccion to 2
// before calling reject() again, so the second pass goes straight to QDialog::reject and the two
// do not loop.
void frmContrib::reject()
{
    // Left with bSeleccion 1, the caller would open a period nobody chose.
    if (!cerrando_ && bSeleccion != 2) {
        cancel_click();
        return;
    }
    QDialog::reject();
}

// Works in a fixed order: checks that can refuse, taking the taxpayer, closing the old period,
// setting the session's globals, preparing the files, and recording the choice. Only the end of
// this path sets bSeleccion to 1 and accepts the window.
void frmContrib::Ok_Click()
{
    const int mes = Meses_->currentIndex() + 1;
    const int anio = Anio_->currentText().toInt();
    // A refused choice leaves the open period as it was: check before releasing anything.
    switch (vt::shell::periodCheck(mes, anio)) {
    case vt::shell::PeriodCheck::Before2004:
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Sr. Usuario:  Recuerde que, sus declaraciones anteriores al período "
                                       "Septiembre/2004 deberán ser realizadas usando la versión anterior de este "
                                       "producto."),
                        Buttons::Ok, Icon::Information);
        return;
    case vt::shell::PeriodCheck::Ask2017:
        if (vt::msg::MsgBox(QStringLiteral("Si ingresa en este periodo existe la posibilidad de que deba ingresar "
                                           "nuevos datos debido a las últimas mejoras incorporadas al sistema. ")
                                + QLatin1Char('\n') + QStringLiteral("¿Esta seguro de querer continuar?"),
                            Buttons::YesNo, Icon::None, QStringLiteral("Vantorel"))
            != vt::msg::Answer::Yes) {
            vt::msg::MsgBox(QStringLiteral("Recuerde que puede ingresar a este periodo utilizando Vantorel 2017 si "
                                           "desea revisar sin modificar."),
                            Buttons::Ok, Icon::Exclamation);
            return;
        }
        break;
    case vt::shell::PeriodCheck::Accepted: break;
    }
    QListWidgetItem* fila = List1_->currentItem();
    if (!fila || List1_->currentRow() < 0) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Seleccione un contribuyente."), Buttons::Ok, Icon::Exclamation);
        return;
    }
    const int32_t elegido = fila->data(Qt::UserRole).toInt();
    if (const auto shared =
            vt::admin::checkTaxpayerFolder(vt::folders::taxpayerFolder(vt::shell::folderNameOfRow(fila->text())));
        !shared.allowed) {
        vt::msg::beep();
        vt::msg::MsgBox(shared.message, Buttons::Ok, Icon::Critical);
        return;
    }
    // Another program holding the administration database stops the choice at its first wait, told once.
    std::optional<vt::admin::AdminHoldStop> parada(std::in_place);
    // Tells the user when the watch met a held database, and returns true so the caller stops. It
    // is asked after taking the taxpayer and again after loading the record; each true answer ends
    // Ok_Click, so the message comes once.
    const auto retenida = [&] {
        if (!parada->met())
            return false;
        vt::msg::beep();
        vt::msg::MsgBox(parada->text(), Buttons::Ok, Icon::Exclamation);
        return true;
    };
    // The hold, the taxpayer's record and its representative: one connection, up to the books.
    std::optional<vt::admin::AdminRun> run(std::in_place);
    // The mark this run holds is released and the chosen taxpayer taken in one step.
    auto& estado = vt::shell::state();
    const auto toma = vt::admin::takeChosenTaxpayer(gIdProducto, gIdUsuario, elegido, estado.hold);
    // retenida() comes first so that its message is shown before leaving. A Refused or Failed
    // result returns with no message from here, and the earlier period has not been closed yet.
    if (retenida() || toma == vt::admin::ChoiceResult::Refused || toma == vt::admin::ChoiceResult::Failed)
        return;

    // The period that was open is closed.
    if (!gRutContribuyenteFmt.isEmpty()) {
        run.reset(); // the page's close may ask the user
        CierraPaginaF29();
        gRsF29.close();
        vt::db::Error ignorado;
        vt::f29::f29AliasManager().closeAlias(gAliasF29, ignorado);
        // Still needs the folder of the taxpayer being left, so it must run before gCarpetaRut
        // takes the new row's folder below.
        CerrarDbfMaestroContrib(gCarpetaRut, estado.gProductoDbf);
        run.emplace();
    }
    gMesTrabajo = static_cast<int16_t>(mes);
    gAnoTrabajo = static_cast<int16_t>(anio);
    gContribCargado = -1;
    gRutContribuyenteFmt = vt::shell::rutOfRow(fila->text());
    gCarpetaRut = vt::shell::folderNameOfRow(fila->text());
    vt::fs::ensureFolder(vt::session::taxpayerFolder());
    gIdContribuyente = elegido;
    CargaContribuyente();
    // After a hold was met the representative is not looked up, as the record may not have been
    // read. One is assigned only when the taxpayer has none.
    if (!parada->met() && !TieneRepresentante())
        AsignaRepresentante();
    run.reset();
    // The period that was open is closed and the chosen taxpayer's record could not be read: no
    // period is open, and the taxpayer is given back.
    if (retenida()) {
        vt::admin::giveBackTaxpayer(estado.hold);
        // An empty gRutContribuyenteFmt is how this window knows that no period is open: the next
        // Ok_Click skips the closing steps, and cancel_click does not say that one is still open.
        gRutContribuyenteFmt.clear();
        return;
    }
    parada.reset();
    // A compaction copy beside a missing Form 29 database is its data: it goes back before any
    // template could take the name.
    {
        const QString base = vt::shell::periodF29Path();
        const QString paso = vt::fs::findFile(vt::shell::pasoPath(base));
        // Renames only when the database is missing and the copy is there; with both present
        // neither is touched. It must come before copyTaxpayerTemplates.
        if (vt::fs::findFile(base).isEmpty() && !paso.isEmpty())
            vt::fs::renameFile(paso, vt::fs::nativePath(base));
    }
    vt::f29::copyTaxpayerTemplates(anio);
    double numErr = 0;
    int paso = 0;
    dbcUpdateNUMDOCTXT_FC(numErr, paso);
    dbcUpdateNUMDOCTXT_RETENCION(numErr, paso);
    dbcUpdateNUMDOCTXT_VentasNac(numErr, paso);
    dbcUpdateNUMDOCTXT_VentasExp(numErr, paso);
    dbcUpdateTblComData_NCFC(numErr, paso);
    // Stores the zero-based month and the year's text, the pair List1_Click reads back: Mayo 2019
    // is kept as 4 and "2019". This comes after the files are ready, and a failed write closes the
    // window through fail().
    if (!vt::shell::writeAnnexChoice(gCarpetaRut, Meses_->currentIndex(), Anio_->currentText())) {
        fail();
        return;
    }
    estado.gTituloPrincipal = vt::shell::mainTitle(gNomCortoContribuyente, gRutContribuyenteFmt, mes, anio);
    bSeleccion = 1;
    nReturn = 0;
    // Tells cancel_click, when it called this method, that the reopening went through; it also
    // keeps a later reject() from starting the way back again.
    cerrando_ = true;
    accept();
}
