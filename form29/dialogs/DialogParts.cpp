// Pieces every code detail dialog shares: the line heading (Picture1(0), Linea, Picture1(1), TotLin), the
// picture buttons, the amount fields that answer their own refusals, and the guide and help buttons ("L",
// "?") with F1.

#include "form29/dialogs/DialogParts.h"

#include <algorithm>

#include "common/Conversions.h"
#include "common/SystemFiles.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/F29Base.h"
#include "form29/recalc/OlderLayout.h"
#include "form29/ui/CodeLineLabel.h"
#include "form29/ui/FieldErrors.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/HeldFile.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "session/F29State.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace vt::dialogs {

namespace {

QLabel* picture(QWidget* parent, const QString& name)
{
    auto* p = new QLabel(parent);
    p->setObjectName(name);
    p->setFixedSize(16, 16);
    p->setPixmap(parent->style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16));
    return p;
}

QPushButton* smallButton(QWidget* parent, const char* name, const char* caption, const QString& tip)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setFixedSize(31, 25);
    return b;
}

} // namespace

CodeHeading addCodeHeading(QDialog* dialog, QBoxLayout* layout)
{
    auto* fila = new QHBoxLayout;
    CodeHeading h;
    fila->addWidget(picture(dialog, QStringLiteral("Picture1(0)")));
    h.Linea = new QLabel(dialog);
    h.Linea->setObjectName(QStringLiteral("Linea"));
    fila->addWidget(h.Linea);
    fila->addWidget(picture(dialog, QStringLiteral("Picture1(1)")));
    h.TotLin = amountField(dialog, QStringLiteral("TotLin"), 0, 999999999999999.0);
    h.TotLin->setEnabled(false);
    fila->addWidget(h.TotLin);
    fila->addStretch();
    layout->addLayout(fila);
    return h;
}

void showCodeHeading(const CodeHeading& heading)
{
    MuestraLineaCodigo(heading.Linea);
    heading.TotLin->setValue(TextoAReal(gMontoLineaF29));
}

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

namespace {
// Failures told so far, for the loads that watch them.
quint64 fallasDichas = 0;
} // namespace

void showStoreFailure(const vt::db::Error& err)
{
    ++fallasDichas;
    vt::msg::MsgBox(err.text, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
}

BtnTR* pictureButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new BtnTR(parent);
    b->setObjectName(name);
    b->loadStoredProperties(caption, true, 0);
    // The button draws at its picture's size, which a long caption widens; a layout must not
    // shrink it away.
    b->setFixedSize(std::max(94, b->width()), 36);
    return b;
}

void checkFieldBeingLeft(QWidget* window)
{
    if (auto* campo = qobject_cast<TextNumero*>(window ? window->focusWidget() : nullptr))
        campo->checkAsLeft();
}

TextNumero* amountField(QWidget* parent, const QString& name, double minimo, double maximo, int decimales)
{
    auto* t = new TextNumero(parent);
    t->setObjectName(name);
    t->setMinimo(minimo);
    t->setMaximo(maximo);
    t->setDecimales(decimales);
    // A detail dialog answers an entry past a limit with its own message and cap.
    t->setLimitesAlSalir(true);
    t->setMinimumWidth(110);
    t->setValue(0);
    QObject::connect(t, &TextNumero::Error, t, [t](int32_t codigo) { vt::f29::answerFieldError(t, codigo); });
    return t;
}

void addHelpButtons(QDialog* dialog, QHBoxLayout* row)
{
    auto* libro = smallButton(dialog, "Libro", "L", QStringLiteral("Guía de Libros Auxiliares"));
    auto* ayuda = smallButton(dialog, "Help", "?", QStringLiteral("Ayuda en Línea"));
    // The guide and help take no Tab stop of their own: the amounts and the closing button do.
    libro->setFocusPolicy(Qt::ClickFocus);
    ayuda->setFocusPolicy(Qt::ClickFocus);
    // Nor are they the dialog's default: Enter in the dialog is its own (its amounts check what was
    // typed), never a help page.
    libro->setAutoDefault(false);
    ayuda->setAutoDefault(false);
    QObject::connect(libro, &QPushButton::clicked, dialog, [] { vt::showBooksGuide(1); });
    QObject::connect(ayuda, &QPushButton::clicked, dialog, [] { vt::showHelp(1); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    QObject::connect(f1, &QShortcut::activated, dialog, [] { vt::showHelp(1); });
    row->addWidget(libro);
    row->addWidget(ayuda);
}

void showHelpIndexPage() { vt::openHelpDocument(gRutaPrograma.trimmed() + QStringLiteral("/AyudaF29/index.htm")); }

void addHelpButtons(QDialog* dialog, QHBoxLayout* row, HelpKey key, BookGuide book, int bookContext)
{
    addHelpButtons(dialog, row);
    auto* libro = dialog->findChild<QPushButton*>(QStringLiteral("Libro"));
    auto* ayuda = dialog->findChild<QPushButton*>(QStringLiteral("Help"));
    libro->disconnect();
    QObject::connect(libro, &QPushButton::clicked, dialog, [book, bookContext] {
        if (gBloqueoDetalleF29 != -1)
            vt::showBooksGuide(bookContext);
        else if (book == BookGuide::Choosing)
            showHelpIndexPage();
    });
    if (key == HelpKey::Page) {
        ayuda->disconnect();
        QObject::connect(ayuda, &QPushButton::clicked, dialog, [] { showHelpIndexPage(); });
    }
}

void addOlderHelpButtons(QDialog* dialog, QHBoxLayout* row, int helpContext, int bookContext)
{
    addHelpButtons(dialog, row, HelpKey::Key, BookGuide::Choosing, bookContext);
    auto* ayuda = dialog->findChild<QPushButton*>(QStringLiteral("Help"));
    ayuda->disconnect();
    QObject::connect(ayuda, &QPushButton::clicked, dialog, [helpContext] { vt::showHelp(helpContext); });
    for (auto* f1 : dialog->findChildren<QShortcut*>()) {
        if (f1->key() != QKeySequence(Qt::Key_F1))
            continue;
        f1->disconnect();
        QObject::connect(f1, &QShortcut::activated, dialog, [helpContext] { vt::showHelp(helpContext); });
    }
}

QHBoxLayout* buttonRow(QDialog* dialog, BtnTR* button, bool helpButtons)
{
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(button);
    fila->addStretch();
    if (helpButtons)
        addHelpButtons(dialog, fila);
    return fila;
}

QHBoxLayout* closingRow(QDialog* dialog, BtnTR* button, bool helpButtons)
{
    // The button is the dialog's own way out: Escape does what it does (what it stores, a refused figure told
    // first), never a close that drops what was typed. A dialog with a cancel of its own says so after this.
    vt::ui::escapePresses(dialog, {button});
    return buttonRow(dialog, button, helpButtons);
}

QHBoxLayout* closingRow(QDialog* dialog, BtnTR* button, HelpKey key, BookGuide book)
{
    QHBoxLayout* fila = closingRow(dialog, button, false);
    addHelpButtons(dialog, fila, key, book);
    return fila;
}

QString totalText(double value) { return vt::locale::Format(value, QStringLiteral("#,##0;(#,##0)")); }

void figuresNotRead(QDialog* dialog, const vt::db::Error& err)
{
    // A hold is told as every load tells it, naming the file; the dialogs read the Form 29 file.
    if (vt::db::heldByAnotherProgram(err)) {
        ++fallasDichas;
        vt::msg::MsgBox(vt::db::readFailureText(vt::f29::f29Database().path(), err), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Critical);
    } else {
        showStoreFailure(err);
    }
    if (dialog->isVisible())
        dialog->reject();
}

namespace {
// The dialog's own fields, the heading's amount aside.
std::vector<double> valoresCampos(const QDialog* dialog)
{
    std::vector<double> v;
    for (const TextNumero* t : dialog->findChildren<TextNumero*>())
        if (t->objectName() != QLatin1String("TotLin"))
            v.push_back(t->value());
    return v;
}
} // namespace

void LoadedFields::take(const QDialog* dialog) { valores_ = valoresCampos(dialog); }

bool LoadedFields::untouched(const QDialog* dialog) const { return valoresCampos(dialog) == valores_; }

bool LoadedFields::untouchedEmpty(const QDialog* dialog) const
{
    return std::all_of(valores_.begin(), valores_.end(), [](double v) { return v == 0; }) && untouched(dialog);
}

LoadWatch::LoadWatch() : dichas_(fallasDichas) {}

bool LoadWatch::reads(bool leido, const QString& archivo, const vt::db::Error& err)
{
    if (fallida_)
        return false;
    if (fallasDichas != dichas_) {
        fallida_ = true;
        return false;
    }
    if (leido && !retenidos_.met())
        return true;
    fallida_ = true;
    vt::msg::MsgBox(retenidos_.met() ? retenidos_.text() : vt::db::readFailureText(archivo, err), vt::msg::Buttons::Ok,
                    vt::msg::Icon::Critical);
    return false;
}

bool LoadWatch::loaded() { return reads(true, QString(), {}); }

} // namespace vt::dialogs
