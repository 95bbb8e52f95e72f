#pragma once
// The import assistant's pages as a user works them: a control found by name, "Siguiente", and
// the field-association page, where each of the book's fields, by its shown name, is chosen in
// the field list and assigned to the next source column with "Asignar".

#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace vt::test {

// A control of the assistant by its name; a missing one fails the test.
template <typename T>
T* findControl(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    if (!c)
        ADD_FAILURE() << "no control " << name.toStdString();
    return c;
}
inline void pressNext(QWidget& wizard) { findControl<QPushButton>(wizard, QStringLiteral("cbBoton(3)"))->click(); }

// Assigns nombres[k] to source column k (the columns grid's row fila holds the sample values).
// cadaAsignacion runs around each click: before(k) answers what after(k) checks.
inline void assignFields(QWidget& wizard, const QStringList& nombres, int fila,
                         const std::function<std::function<void()>(int)>& cadaAsignacion = {})
{
    auto* campos = wizard.findChild<QTableWidget*>(QStringLiteral("FGCampoAsociado"));
    auto* columnas = wizard.findChild<QTableWidget*>(QStringLiteral("FGCamposArch"));
    auto* asignar = wizard.findChild<QPushButton*>(QStringLiteral("cmdAsociar(0)"));
    ASSERT_TRUE(campos && columnas && asignar);
    for (int k = 0; k < nombres.size(); ++k) {
        int campo = -1;
        for (int r = 0; r < campos->rowCount(); ++r)
            if (campos->item(r, 0)->text().mid(3) == nombres.at(k))
                campo = r;
        ASSERT_GE(campo, 0) << nombres.at(k).toStdString();
        campos->setCurrentCell(campo, 0);
        columnas->setCurrentCell(fila, k);
        const std::function<void()> despues = cadaAsignacion ? cadaAsignacion(k) : std::function<void()>();
        asignar->click();
        if (despues)
            despues();
    }
}

// The check of the columns grid around each assignment: the grid stays where it was while the next
// source column is fully shown; otherwise that column becomes the leftmost one shown (or the grid
// is as far right as it goes). `desplazadas` counts the assignments that scrolled.
inline std::function<std::function<void()>(int)> nextColumnScrollCheck(QTableWidget* columnas, int fila,
                                                                       int& desplazadas)
{
    return [columnas, fila, &desplazadas](int k) -> std::function<void()> {
        const int siguiente = k + 1;
        if (siguiente >= columnas->columnCount())
            return {};
        const int antes = columnas->horizontalScrollBar()->value();
        return [columnas, fila, &desplazadas, siguiente, antes] {
            QScrollBar* barra = columnas->horizontalScrollBar();
            const QRect r = columnas->visualRect(columnas->model()->index(fila, siguiente));
            if (barra->value() == antes) {
                EXPECT_TRUE((r.left() >= 0 && r.right() <= columnas->viewport()->rect().right())
                            || barra->value() == barra->maximum())
                    << siguiente;
                return;
            }
            ++desplazadas;
            EXPECT_TRUE(r.left() == 0 || barra->value() == barra->maximum()) << siguiente;
        };
    };
}

} // namespace vt::test
