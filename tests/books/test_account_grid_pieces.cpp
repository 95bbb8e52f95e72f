// The pieces that the account composition dialogs of the purchases and sales books build alike:
// their buttons, the check of a typed cell and the return to the current line once the lines are
// read again.

#include "books/store/ui/GrillaCuentas.h"
#include "common/ui/GridModels.h"
#include "tests/books/BooksAccessFixture.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using vt::books::BotonesCuentas;

class AccountGridPieces : public vt::test::BooksAccessFixture {};

std::vector<vt::ui::GridColumn> columnas()
{
    return {{QStringLiteral("Nº Cuenta"), QStringLiteral("cuenta"), vt::ui::CellFormat::Text, 0, 0, true},
            {QStringLiteral("Descripción"), QStringLiteral("nombre"), vt::ui::CellFormat::Text, 0, 0, false},
            {QStringLiteral("Mon.Ext."), QStringLiteral("monExt"), vt::ui::CellFormat::Number, 4, 0, true},
            {QStringLiteral("Pesos"), QStringLiteral("pesos"), vt::ui::CellFormat::Amount, 0, 0, true}};
}

TEST_F(AccountGridPieces, ButtonsStandAndTabInTheOrderOfTheirDialog)
{
    struct Caso {
        bool cancelarAntesDeCerrar;
        QStringList orden;
    };
    const Caso casos[] = {
        {false, {QStringLiteral("CmdEliminar"), QStringLiteral("cmdCerrar"), QStringLiteral("cmdCancelar")}},
        {true, {QStringLiteral("CmdEliminar"), QStringLiteral("cmdCancelar"), QStringLiteral("cmdCerrar")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cancelarAntesDeCerrar);
        QDialog d;
        auto* raiz = new QVBoxLayout(&d);
        const BotonesCuentas b = vt::books::crearBotonesCuentas(&d, raiz, nullptr, c.cancelarAntesDeCerrar);
        EXPECT_EQ(b.eliminar->text(), QStringLiteral("Eliminar"));
        EXPECT_EQ(b.cerrar->text(), QStringLiteral("&Cerrar"));
        EXPECT_EQ(b.cancelar->text(), QStringLiteral("&Cancelar"));

        QStringList enFila;
        auto* fila = raiz->itemAt(0)->layout();
        for (int i = 0; i < fila->count(); ++i)
            if (QWidget* w = fila->itemAt(i)->widget())
                enFila << w->objectName();
        EXPECT_EQ(enFila, c.orden);

        QStringList tab{b.eliminar->objectName()};
        for (QWidget* w = b.eliminar->nextInFocusChain(); tab.size() < 3; w = w->nextInFocusChain())
            tab << w->objectName();
        EXPECT_EQ(tab, c.orden);

        vt::books::mostrarBotonesCuentas(b, false, true, false);
        EXPECT_TRUE(b.eliminar->isHidden() && !b.eliminar->isEnabled());
        EXPECT_TRUE(!b.cerrar->isHidden() && b.cerrar->isEnabled());
        EXPECT_TRUE(b.cancelar->isHidden() && !b.cancelar->isEnabled());
    }
}

TEST_F(AccountGridPieces, TypedCellChecks)
{
    vt::ui::EditableGridModel m(columnas());
    m.setRows({{QVariant(), {QStringLiteral("1-100"), QStringLiteral("Ventas"), 0.0, 0.0}},
               {QVariant(), {QString(), QString(), 0.0, 0.0}}});
    const QString repetida = QStringLiteral("repetida");
    const auto revisar = vt::books::revisionCeldaCuenta(
        &m, 0, 2, 3,
        [](const QString& cuenta) { return cuenta == QLatin1String("1-100") || cuenta == QLatin1String("1-200"); },
        [](int32_t) { return true; }, repetida);
    const QString antes = QStringLiteral("Debe ingresar el Numero de Cuenta antes del Monto");
    const QString noExiste = QStringLiteral("La Cuenta Ingresada no existe.");
    struct Caso {
        int fila, columna;
        QVariant valor;
        QString mensaje;
    };
    const Caso casos[] = {
        {1, 2, 5.0, antes},                        // first amount column, no account yet
        {1, 3, 5.0, antes},                        // the last one as well
        {0, 3, 5.0, {}},                           // the line has its account
        {0, 1, QStringLiteral("x"), {}},           // the name is not checked
        {0, 0, QStringLiteral("  "), {}},          // an emptied account is told when the line is written
        {0, 0, QStringLiteral("9-999"), noExiste}, // not one offered
        {0, 0, QStringLiteral(" 1-100 "), {}},     // the line's own account again is no repeat
        {1, 0, QStringLiteral("1-200"), repetida}, // another line's account
        {0, 0, QStringLiteral("1-200"), repetida}, // changed to another line's account
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3").arg(c.fila).arg(c.columna).arg(c.valor.toString()).toStdString());
        EXPECT_EQ(revisar(c.fila, c.columna, c.valor), c.mensaje);
    }
}

TEST_F(AccountGridPieces, ReadingTheLinesAgainKeepsTheCurrentLine)
{
    vt::ui::EditableGridModel m(columnas());
    const auto lineas = [&m](int n) {
        std::vector<vt::ui::EditableGridModel::Row> filas;
        for (int i = 0; i < n; ++i)
            filas.push_back({i + 1, {QString::number(i + 1), QString(), 1.0, 1.0}});
        m.setRows(std::move(filas));
    };
    QTableView grilla;
    grilla.setModel(&m);
    lineas(3);

    vt::books::releerLineas(&grilla, &m, 3, [&] { lineas(3); });
    EXPECT_FALSE(grilla.currentIndex().isValid()); // no line was current

    grilla.setCurrentIndex(m.index(1, 0));
    vt::books::releerLineas(&grilla, &m, 3, [&] { lineas(3); });
    EXPECT_EQ(grilla.currentIndex(), m.index(1, 3));

    grilla.setCurrentIndex(m.index(2, 0));
    vt::books::releerLineas(&grilla, &m, 2, [&] { lineas(1); });
    EXPECT_EQ(grilla.currentIndex(), m.index(0, 2)); // fewer lines now: the last one
}

} // namespace
