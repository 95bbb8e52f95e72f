// The taxpayer window's two lists (RUT and detail) filled with the taxpayers the user may open. Its rules
// are in admin/TaxpayerLists.h.

#include "admin/ui/TaxpayerListWidgets.h"

#include "admin/AdminOperation.h"
#include "admin/SessionStart.h"
#include "admin/TaxpayerLists.h"
#include "platform/msg/Messages.h"

#include <QListWidget>
#include <QWidget>
#include <algorithm>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

constexpr int kRefillMaximum = 50;

const char* const kNoTaxpayers = "No hay Contribuyentes asignados a este Usuario. Use el Administrador para hacerlo.";

using Row = vt::admin::TaxpayerListRow;

void append(QListWidget* listaRut, QListWidget* listaDetalle, const Row& row)
{
    const QString rut = vt::admin::rutForLists(row.rut);
    listaRut->addItem(rut);
    listaRut->item(listaRut->count() - 1)->setData(Qt::UserRole, row.taxpayerId);
    listaDetalle->addItem(vt::admin::detailEntry(row.shortName, rut, TextoEstadoDeclaracion(row.taxpayerId)));
    listaDetalle->item(listaDetalle->count() - 1)->setData(Qt::UserRole, row.taxpayerId);
}

// LblMsg and Command1 of the taxpayer window, shown or hidden together.
void showNotice(QListWidget* listaRut, bool visible)
{
    QWidget* window = listaRut ? listaRut->window() : nullptr;
    if (!window)
        return;
    for (const char* name : {"LblMsg", "Command1"})
        if (auto* w = window->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(visible);
}

bool fill(QListWidget* listaRut, QListWidget* listaDetalle, bool search, const QString& text, int maximum, bool notice,
          bool warnWhenEmpty)
{
    {
        // The selection and each row's declaration state: one connection for all of them.
        const vt::admin::AdminRun run;
        const std::vector<Row> rows = vt::admin::taxpayerSelection(search, text);
        if (notice)
            showNotice(listaRut, maximum >= 0 && static_cast<int>(rows.size()) > maximum);
        const size_t count =
            maximum < 0 ? rows.size() : std::min(rows.size(), static_cast<size_t>(std::max(maximum, 0)));
        for (size_t i = 0; i < count; ++i)
            append(listaRut, listaDetalle, rows[i]);
    }
    if (listaRut->count() > 0)
        return true;
    // Another program holds the administration database: the list was not read, and its caller says so.
    if (vt::admin::administrationHeld())
        return false;
    vt::msg::beep();
    if (warnWhenEmpty)
        vt::msg::MsgBox(QString::fromUtf8(kNoTaxpayers), Buttons::Ok, Icon::Exclamation);
    return false;
}

} // namespace

bool ListaContribuyentes(QListWidget* listaRut, QListWidget* listaDetalle)
{
    return fill(listaRut, listaDetalle, false, QString(), -1, false, true);
}

bool RecargaContribuyentes(QListWidget* listaRut, QListWidget* listaDetalle)
{
    return fill(listaRut, listaDetalle, false, QString(), kRefillMaximum, true, true);
}

bool BuscaContribuyentes(QListWidget* listaRut, QListWidget* listaDetalle, const QString& texto, int16_t maximo)
{
    return fill(listaRut, listaDetalle, true, texto, maximo, true, false);
}
