// Tab follows the screen: rows top to bottom, left to right, a framed group taken whole.
#include "common/ui/TabOrder.h"
#include "tests/support/TabChain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QStringList names(const QList<QWidget*>& widgets)
{
    QStringList out;
    for (const QWidget* w : widgets)
        out << w->objectName();
    return out;
}

template <typename T>
T* make(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

TEST(TabOrder, FollowsTheScreenWhateverTheOrderOfCreation)
{
    QWidget window;
    auto* root = new QVBoxLayout(&window);
    auto* head = new QGridLayout;
    root->addLayout(head);
    // Created bottom-up and right to left, as a window that adds fields by type does.
    auto* razon = make<QLineEdit>(&window, "razon");
    auto* rut = make<QLineEdit>(&window, "rut");
    auto* electronico = make<QCheckBox>(&window, "electronico");
    auto* tipo = make<QComboBox>(&window, "tipo");
    head->addWidget(new QLabel("Tipo"), 0, 0);
    head->addWidget(tipo, 0, 1);
    head->addWidget(electronico, 0, 2);
    head->addWidget(rut, 1, 1);
    head->addWidget(razon, 1, 2);
    // Two framed columns: the left one is walked whole before the right one.
    auto* columnas = new QHBoxLayout;
    root->addLayout(columnas);
    auto* montos = make<QGroupBox>(&window, "montos");
    auto* otros = make<QGroupBox>(&window, "otros");
    columnas->addWidget(montos);
    columnas->addWidget(otros);
    auto* m = new QVBoxLayout(montos);
    auto* exento = make<QLineEdit>(montos, "exento");
    auto* neto = make<QLineEdit>(montos, "neto");
    m->addWidget(neto);
    m->addWidget(exento);
    auto* o = new QVBoxLayout(otros);
    o->addWidget(make<QLineEdit>(otros, "dato"));
    auto* oculto = make<QLineEdit>(otros, "oculto");
    o->addWidget(oculto);
    oculto->hide();
    auto* pie = new QHBoxLayout;
    root->addLayout(pie);
    pie->addWidget(make<QPushButton>(&window, "cancelar"), 0, Qt::AlignRight);
    pie->insertWidget(0, make<QPushButton>(&window, "aceptar"));

    vt::ui::tabInVisualOrder(&window);
    window.show();
    QApplication::processEvents();
    const QStringList expected = {"tipo",   "electronico", "rut",     "razon",   "neto",
                                  "exento", "dato",        "aceptar", "cancelar"};
    EXPECT_EQ(names(vt::test::tabChain(window)), expected);

    // A field shown later takes its place on the screen.
    oculto->show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(names(vt::test::tabChain(window)), (QStringList{"tipo", "electronico", "rut", "razon", "neto", "exento",
                                                              "dato", "oculto", "aceptar", "cancelar"}));
}

} // namespace
