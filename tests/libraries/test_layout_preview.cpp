// Pellion's layout classes and layout preview: a layout built through the library's classes shows
// in its preview on the program's Form 29 page template, the host's own layout follows what the
// user does there, and a load that cannot be shown says why.

#include "libraries/Pellion/Formulario.h"
#include "libraries/Pellion/ui/ExtCpoParam.h"
#include "libraries/Pellion/ui/PreviewCFG.h"
#include "platform/msg/ScriptedMessages.h"
#include "printing/ui/PreviewCFG.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace vt::test {
namespace {

const QString kFrente = QStringLiteral("Form292016.rpt");

TEST(PellionLayoutClasses, AddKeysAndSharedCodes)
{
    Pellion::ListCod lista;
    const auto a = lista.Add(QStringLiteral("Mes"), QStringLiteral("Cod_15_Mes1"), 10.5, -1, QStringLiteral("0"), 2);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Nombre, "Mes");
    EXPECT_EQ(a->NomParam, "Cod_15_Mes1");
    EXPECT_EQ(a->Izq, 10.5);
    EXPECT_EQ(a->Arriba, -1);
    EXPECT_EQ(a->Valor, "0");
    EXPECT_EQ(a->Tipo, 2);
    EXPECT_TRUE(a->Visible) << "Add without Visible gives a visible code";

    const auto b =
        lista.Add(QStringLiteral("538"), QStringLiteral("Cod_538"), 1, 2, QString(), 1, false, QStringLiteral("k538"));
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->Visible);
    EXPECT_FALSE(
        lista.Add(QStringLiteral("otro"), QStringLiteral("Cod_583"), 0, 0, QString(), 0, true, QStringLiteral("k538")))
        << "a key already held is refused";
    lista.Add(QStringLiteral("583"), QStringLiteral("Cod_583"), 0, 0, QString(), 0);
    EXPECT_EQ(lista.Count(), 3);

    // Item gives the code itself, by position or key; a change through it is the list's.
    EXPECT_EQ(lista.Item(2), b);
    EXPECT_EQ(lista.Item(QVariant(QStringLiteral("k538"))), b);
    lista.Item(1)->Arriba = 700;
    EXPECT_EQ(a->Arriba, 700);

    EXPECT_TRUE(lista.Remove(1));
    EXPECT_EQ(lista.Item(1), b);
    EXPECT_EQ(lista.Item(2)->NomParam, "Cod_583");
    EXPECT_FALSE(lista.Remove(3));

    // Codigos is shared: replacing it leaves the old list to whoever holds it.
    Pellion::Formulario f;
    EXPECT_EQ(f.Codigos->Count(), 0);
    EXPECT_EQ(f.FontSize, 9);
    auto vieja = f.Codigos;
    f.Codigos = std::make_shared<Pellion::ListCod>(lista);
    EXPECT_EQ(f.Codigos->Count(), 2);
    EXPECT_EQ(vieja->Count(), 0);
}

class PellionPreview : public ::testing::Test {
protected:
    PellionPreview()
    {
        preview.setReportPath(install.path(QStringLiteral("PAR/") + kFrente));
        preview.setSectionIndex(2);
        control = preview.findChild<::PreviewCFG*>();
    }
    // A layout in Courier New 10 with margins 300/450: the month at the template's place, code
    // 538 placed, code 583 placed but not offered for adjustment.
    std::shared_ptr<Pellion::Codigo> llena(Pellion::Formulario& f)
    {
        f.Fuente = QStringLiteral("Courier New");
        f.FontSize = 10;
        f.MargenIzq = 300;
        f.MargenDer = 450;
        f.Codigos->Add(QStringLiteral("Mes"), QStringLiteral("Cod_15_Mes1"), -1, -1, QStringLiteral("0"), 0);
        auto c538 = f.Codigos->Add(QStringLiteral("Código 538"), QStringLiteral("Cod_538"), 4000, 3500,
                                   QStringLiteral("1.500"), 1);
        f.Codigos->Add(QStringLiteral("Código 583"), QStringLiteral("Cod_583"), 6000, 5000, QStringLiteral("7"), 1,
                       false);
        return c538;
    }
    vt::report::ReportDocument* carga()
    {
        int32_t numero = -1;
        QString descripcion;
        EXPECT_TRUE(preview.carga(numero, descripcion)) << descripcion.toStdString();
        EXPECT_EQ(numero, 0);
        return control->core().report();
    }

    TempInstall install;
    Pellion::PreviewCFG preview;
    ::PreviewCFG* control = nullptr;
};

TEST_F(PellionPreview, ALayoutBuiltThroughTheLibraryShows)
{
    ASSERT_TRUE(control);
    llena(*preview.Formu());
    auto* doc = carga();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->parameter("Cod_538"), "1.500");
    EXPECT_EQ(doc->firstField("Cod_538")->left, 4000);
    EXPECT_EQ(doc->firstField("Cod_538")->top, 3500);
    EXPECT_EQ(doc->firstField("Cod_583")->left, 6000) << "a code not offered is still placed";
    EXPECT_EQ(doc->parameter("Cod_583"), "7");
    const auto* plantilla = vt::report::findTemplate(kFrente);
    ASSERT_TRUE(plantilla);
    const auto mes = std::find_if(plantilla->fields.begin(), plantilla->fields.end(),
                                  [](const auto& c) { return c.parameter == QLatin1String("Cod_15_Mes1"); });
    ASSERT_NE(mes, plantilla->fields.end());
    EXPECT_EQ(doc->firstField("Cod_15_Mes1")->left, mes->left) << "a code at -1 stays where the template has it";
    EXPECT_EQ(doc->firstField("Cod_538")->fontName, "Courier New");
    EXPECT_EQ(doc->firstField("Cod_538")->fontSize, 10);
    EXPECT_EQ(doc->leftMargin, 300);
    EXPECT_EQ(doc->topMargin, 450);

    auto* lista = preview.findChild<QListWidget*>(QStringLiteral("LstCod"));
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(1)->text(), "Código 538");
    EXPECT_TRUE(preview.findChild<QGroupBox*>(QStringLiteral("FrmAjuste"))->isEnabled());
    preview.show();
    snapshot(preview, QStringLiteral("PellionPreviewCFG"));
}

TEST_F(PellionPreview, TheHostsLayoutFollowsThePreview)
{
    const std::shared_ptr<Pellion::Formulario> f = preview.Formu();
    const auto c538 = llena(*f);
    carga();
    f->Nombre = QStringLiteral("Mi diseño");

    // A sheet move and a font pick reach the host's layout at once.
    control->Command3->click();
    EXPECT_EQ(f->MargenIzq, 350);
    control->CmbFte->setCurrentIndex(control->CmbFte->findText(QStringLiteral("Verdana")));
    emit control->CmbFte->activated(control->CmbFte->currentIndex());
    EXPECT_EQ(f->Fuente, "Verdana");
    // So does a size typed into its list.
    control->CmbFontsize->lineEdit()->selectAll();
    QTest::keyClicks(control->CmbFontsize->lineEdit(), QStringLiteral("11"));
    EXPECT_EQ(f->FontSize, 11);

    // A code moved on the page reaches the host's own code object only through ActualizaCodigos,
    // and so does a code the host added after the load.
    control->optCodigos->click();
    control->LstCod->item(1)->setCheckState(Qt::Checked);
    control->Command4->click();
    EXPECT_EQ(c538->Arriba, 3500);
    const auto tarde = f->Codigos->Add(QStringLiteral("Otra vez 583"), QStringLiteral("Cod_583"), -1, -1, QString(), 1);
    preview.ActualizaCodigos();
    EXPECT_EQ(f->Codigos->Item(2), c538);
    EXPECT_EQ(c538->Arriba, 3550);
    EXPECT_EQ(c538->Izq, 4000);
    EXPECT_EQ(tarde->Izq, 6000);
    EXPECT_GE(f->Codigos->Item(1)->Izq, 0) << "the month takes the position shown";

    // Back to the initial configuration: a new list of every code, all offered; the name stays.
    const auto antes = f->Codigos;
    install.messages().queueAnswer(vt::msg::Answer::Ok);
    control->Command6->click();
    ASSERT_NE(f->Codigos, antes);
    ASSERT_EQ(f->Codigos->Count(), 3);
    EXPECT_TRUE(f->Codigos->Item(3)->Visible);
    EXPECT_EQ(f->Codigos->Item(2)->Arriba, 3500);
    EXPECT_EQ(f->MargenIzq, 300);
    EXPECT_EQ(f->Fuente, "Courier New");
    EXPECT_EQ(f->Nombre, "Mi diseño");
    preview.ActualizaCodigos();
    EXPECT_EQ(f->Codigos->Item(2)->Arriba, 3500);
}

TEST_F(PellionPreview, ReplacedLayoutsAndLoadsThatCannotShow)
{
    // A replacement is the layout loaded next; a null one is refused, a null code list is empty.
    auto otro = std::make_shared<Pellion::Formulario>();
    otro->Codigos->Add(QStringLiteral("538"), QStringLiteral("Cod_538"), -1, -1, QStringLiteral("otro"), 1);
    preview.setFormu(otro);
    preview.setFormu(nullptr);
    ASSERT_EQ(preview.Formu(), otro);
    EXPECT_EQ(carga()->parameter("Cod_538"), "otro");
    otro->Codigos = nullptr;
    carga();
    EXPECT_FALSE(preview.findChild<QGroupBox*>(QStringLiteral("FrmAjuste"))->isEnabled());

    struct Case {
        const char* ruta;
        int16_t seccion;
        const char* parametro;
        bool ok;
        const char* texto;
    };
    for (const Case& c : {Case{"", 2, "Cod_538", true, ""}, Case{"PAR/Form292016.rpt", -1, "Cod_538", true, ""},
                          Case{"PAR/NoExiste.rpt", 2, "Cod_538", false, "No se encuentra el archivo"},
                          Case{"PAR/Form292016.rpt", 2, "Cod_9999", false, "No existe el parámetro Cod_9999"}}) {
        SCOPED_TRACE(std::string(c.ruta) + " " + c.parametro);
        Pellion::PreviewCFG p;
        p.setReportPath(*c.ruta ? install.path(QString::fromLatin1(c.ruta)) : QString());
        p.setSectionIndex(c.seccion);
        p.Formu()->Codigos->Add(QStringLiteral("x"), QString::fromLatin1(c.parametro), -1, -1, QString(), 0);
        int32_t numero = 0;
        QString descripcion;
        EXPECT_EQ(p.carga(numero, descripcion), c.ok);
        EXPECT_EQ(numero, c.ok ? 0 : 1);
        if (c.ok)
            EXPECT_TRUE(descripcion.isEmpty()) << descripcion.toStdString();
        else
            EXPECT_TRUE(
                descripcion.startsWith(QStringLiteral("Error al cargar reporte: ") + QString::fromUtf8(c.texto)))
                << descripcion.toStdString();
        EXPECT_FALSE(p.findChild<::PreviewCFG*>()->core().loaded());
    }
}

TEST(PellionReportLister, ListsTheForm29PagesThePreviewShows)
{
    TempInstall install;
    Pellion::ExtCpoParam lister;
    lister.ReportPath = install.path(QStringLiteral("PAR/") + kFrente);
    ASSERT_TRUE(lister.CargaReporte());
    EXPECT_EQ(lister.findChild<QListWidget*>(QStringLiteral("LstCod"))
                  ->findItems(QStringLiteral("Cod_538"), Qt::MatchExactly)
                  .size(),
              1);
}

} // namespace
} // namespace vt::test
