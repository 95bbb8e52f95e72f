// The stored layouts of the pre-printed Form 29 pages, the layout preview's moves and the layout
// window, over a real print-layout database in a temporary installation.
#include "platform/db/Recordset.h"
#include "platform/msg/ScriptedMessages.h"
#include "printing/form29/FormLayouts.h"
#include "printing/form29/ItemLists.h"
#include "printing/form29/PrintStore.h"
#include "printing/reports/LayoutPreview.h"
#include "printing/ui/CFGPRT.h"
#include "printing/ui/PreviewCFG.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/support/EmptyBooks.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

const QString kRut = QStringLiteral("12.345.678-5");
const QString kFrente = QStringLiteral("Form292016.rpt");

// A front template with the header items and a few codes, every field on the page.
void registerFront()
{
    vt::report::ReportTemplate t;
    t.file = kFrente;
    int y = 600;
    for (const char* p : {"Cod_15_Mes1", "Cod_15_mes2", "Cod_15_anio", "Cod_03_n1", "Cod_03_n3", "Cod_03_dv", "TipoEmp",
                          "Cod_538", "Cod_583", "Cod_721", "Cod_764"}) {
        // The field carries the parameter's name, by which a stored layout finds and moves it; the
        // text beside it only labels the row. Eleven rows, 400 apart, run from 600 to 4600.
        t.fields.push_back({QString::fromLatin1(p), 3000, y, 1500, 2});
        t.texts.push_back({600, y, QString::fromLatin1(p)});
        y += 400;
    }
    // The codes a stored front layout gains since 2014, in a column of their own.
    y = 600;
    for (int c : {722, 723, 724, 730, 729, 751, 755, 756, 757, 758, 759, 760, 761, 762, 763, 765, 766}) {
        t.fields.push_back({QStringLiteral("Cod_%1").arg(c), 8000, y, 1500, 2});
        t.texts.push_back({6500, y, QString::number(c)});
        y += 400;
    }
    t.lines.push_back({500, 500, 11700, 500});
    vt::report::registerTemplate(t);
}

// The front template with a field for every item of the period's initial front list.
void registerWholeFront(const ListCod& items)
{
    // Registered under the same file name as the small front template, so a test that needs every
    // item calls this before it opens the window.
    vt::report::ReportTemplate t;
    t.file = kFrente;
    int y = 300;
    for (const auto& c : items) {
        // Integer division starts a new column every 15000. The 49th item has y at 14700 and
        // stands at 3000 across and 15000 down; the 50th has y at 15000 and moves to 6000 across
        // and 300 down.
        t.fields.push_back({c->NomParam, 3000 + (y / 15000) * 3000, 300 + y % 15000, 1500, 2});
        y += 300;
    }
    vt::report::registerTemplate(t);
}

class Layouts : public ::testing::Test {
protected:
    // Order counts here: the template database must exist before AbreFormImp can copy it, and the
    // period, the taxpayer and the printed values must be set before a test builds a list from
    // them.
    Layouts()
    {
        registerFront();
        vt::db::Error err;
        EXPECT_TRUE(vt::printing::createFormImpTemplate(vt::printing::formImpTemplatePath(), err))
            << err.text.toStdString();
        gRutContribuyenteFmt = kRut;
        gAnoTrabajo = 2016;
        gMesTrabajo = 3;
        GuardaVar(gImpresionF29, QStringLiteral("Rut"), kRut);
        GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("03"));
        GuardaVar(gImpresionF29, QStringLiteral("Agno"), QStringLiteral("2016"));
        // Indexed by the code number itself, so position 538 holds what code 538 prints. With 1001
        // entries the highest usable code is 1000.
        gValoresImpresionF29 = QVector<QString>(1001);
        gValoresImpresionF29[538] = QStringLiteral("1.500");
        gValoresImpresionF29[764] = QStringLiteral("77");
        EXPECT_FALSE(AbreFormImp(db, err)); // the first call copies the template into place
        EXPECT_TRUE(AbreFormImp(db, err)) << err.text.toStdString();
    }
    // The window test registers a routine that refers to one of its local variables; leaving it
    // registered would let a later test call it after that variable is gone.
    ~Layouts() override { vt::session::routines() = {}; }

    // Builds a layout from name, parameter, left and top of each item. The two margins differ so
    // that a swap between them would show in what is read back.
    static Formulario layout(std::initializer_list<std::tuple<const char*, const char*, double, double>> items)
    {
        Formulario f;
        f.Fuente = QStringLiteral("Courier New");
        f.FontSize = 10;
        f.MargenIzq = 300;
        f.MargenDer = 450;
        for (const auto& [nombre, param, x, y] : items)
            f.Codigos->Add(QString::fromLatin1(nombre), QString::fromLatin1(param), x, y, QString(), 0);
        return f;
    }
    // One text per item row in the form order, code, number, left: "2 Cod_538 538 400" is the
    // third item, standing 400 from the left. The top position is not part of it, so these
    // comparisons do not cover it.
    QStringList stored(qint64 id)
    {
        vt::db::Error err;
        QStringList filas;
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM CODIGOS_FORM WHERE ID_FORMULARIO = ? ORDER BY ORDEN"),
                                   {id}, err);
        for (; !rs.eof(); rs.moveNext())
            filas << QStringLiteral("%1 %2 %3 %4")
                         .arg(rs.value("ORDEN").toInt())
                         .arg(rs.value("CODIGO").toString())
                         .arg(rs.value("TIDU").toInt())
                         .arg(rs.value("LEFT").toDouble());
        return filas;
    }
    // Gives each item as parameter, left and value, so "Cod_538@400=1.500" is placed at 400 and
    // prints 1.500, while a left of -1 marks an item without a stored position. List order is kept
    // and therefore compared too.
    static QStringList names(const ListCod& l)
    {
        QStringList n;
        for (const auto& c : l)
            n << QStringLiteral("%1@%2=%3").arg(c->NomParam).arg(c->Izq).arg(c->Valor);
        return n;
    }

    // Must stay declared before the books, which are built inside its program folder. Members are
    // destroyed in reverse order, so the database and the books go before the installation they
    // live in.
    TempInstall install;
    // An empty month of the books, from which the front's sales by activity are worked out.
    EmptyBooks libros{install.programFolder(), 3, 2016};
    vt::db::Database db;
};

TEST(LayoutTemplateRule, FileByPageAndPeriod)
{
    struct Case {
        int16_t pagina, ano, mes;
        const char* archivo;
    };
    // The rows sit at the changes of form. The front alone needs three files within the autumn of
    // 2014: Form292013 for September, Form292014 for October and Form29201501 for November; June
    // and July 2015 differ as well. The last row shows that the 2016 file still serves in 2020.
    for (const Case& c :
         {Case{1, 2015, 7, "Form29201503.rpt"}, Case{1, 2015, 6, "Form29201502.rpt"},
          Case{1, 2014, 10, "Form292014.rpt"}, Case{2, 2014, 10, "Form29Rev2014.rpt"},
          Case{1, 2014, 9, "Form292013.rpt"}, Case{2, 2014, 9, "Form29Rev2010.rpt"}, Case{1, 2013, 4, "Form292011.rpt"},
          Case{1, 2010, 7, "Form2909.rpt"}, Case{2, 2010, 7, "Form29Rev.rpt"}, Case{1, 2014, 11, "Form29201501.rpt"},
          Case{1, 2020, 3, "Form292016.rpt"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2%3").arg(c.pagina).arg(c.ano).arg(c.mes).toStdString());
        EXPECT_EQ(vt::printing::plantillaPaginaF29(c.pagina, c.ano, c.mes), QString::fromLatin1(c.archivo));
    }
}

TEST(LayoutModel, KeysAndRemoval)
{
    ListCod l;
    ASSERT_TRUE(l.Add("a", "Cod_1", -1, -1, "", 0, true, "k"));
    // A key already in use is refused with a null result and the list stays as it was, which is
    // why the count below is 3 after four calls. Items added without a key do not clash with one
    // another.
    EXPECT_EQ(l.Add("b", "Cod_2", -1, -1, "", 0, true, "k"), nullptr);
    l.Add("b", "Cod_2", 1, 2, "", 0);
    l.Add("c", "Cod_3", 1, 2, "", 0);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_TRUE(l.Item(3)->Visible);
    // Positions count from 1 and close up after a removal, so b takes the first place. The key
    // goes with its item, and position 3 no longer exists for the second removal.
    ASSERT_TRUE(l.Remove(1));
    EXPECT_EQ(l.Item(1)->Nombre, "b");
    EXPECT_EQ(l.Item(2)->Nombre, "c");
    EXPECT_EQ(l.Item(QStringLiteral("k")), nullptr);
    EXPECT_FALSE(l.Remove(3));
    // The number is taken only from a plain code name. A header item such as Cod_15_mes2 gives 0
    // although its name also holds a number.
    EXPECT_EQ(codTidu(QStringLiteral("Cod_766")), 766);
    EXPECT_EQ(codTidu(QStringLiteral("Cod_15_mes2")), 0);
    EXPECT_FALSE(TIDUSENCERO(QStringLiteral("Cod_15_Mes2")));
}

TEST_F(Layouts, SavesReloadAndKeepTheirKey)
{
    vt::db::Error err;
    auto f = layout({{"caracter1_Mes", "Cod_15_Mes1", 100, 200},
                     {"Caracter3_RUT", "Cod_03_n3", 1200, 300},
                     {"Cod_538", "Cod_538", 400, 500},
                     {"Cod_721", "Cod_721", 10, 20}});
    // The apostrophe would end a text literal if the name were pasted into the SQL statement, so
    // it shows that the font is stored exactly as given.
    f.Fuente = QStringLiteral("O'Brien Sans");
    ASSERT_TRUE(vt::printing::saveLayout(db, 1, kRut, kFrente, f, err)) << err.text.toStdString();
    ASSERT_TRUE(vt::printing::saveLayout(db, 2, kRut, kFrente, layout({{"Cod_538", "Cod_538", 1, 1}}), err));
    const auto personal = vt::printing::findLayout(db, kRut, kFrente, err);
    const auto general = vt::printing::findLayout(db, QStringLiteral("TODOS"), kFrente, err);
    ASSERT_TRUE(personal && general);
    EXPECT_EQ(personal->fuente, "O'Brien Sans");
    EXPECT_EQ(personal->mrgDer, 450);
    // Items are numbered from 0 in the order they were added. Header items get number 0 and real
    // codes their own number, which is how the two kinds are told apart in these rows.
    EXPECT_EQ(stored(personal->id),
              (QStringList{"0 Cod_15_Mes1 0 100", "1 Cod_03_n3 0 1200", "2 Cod_538 538 400", "3 Cod_721 721 10"}));

    // The reload: header items with their values, the codes added since at -1, the stored codes.
    ListCod l;
    ASSERT_TRUE(CargaConfigCodigosANV(db, personal->id, l, 2016, 3, err));
    // Twenty-two items: the two stored header items, eighteen added codes and the two stored
    // codes, in that order. Mes1 is 0 as the first digit of month 03, n3 is 3 from the taxpayer
    // number, and 764 shows its printed text 77 although it has no stored position.
    EXPECT_EQ(names(l),
              (QStringList{"Cod_15_Mes1@100=0", "Cod_03_n3@1200=3", "Cod_722@-1=",   "Cod_723@-1=", "Cod_724@-1=",
                           "Cod_730@-1=",       "Cod_729@-1=",      "Cod_751@-1=",   "Cod_755@-1=", "Cod_756@-1=",
                           "Cod_757@-1=",       "Cod_758@-1=",      "Cod_759@-1=",   "Cod_760@-1=", "Cod_761@-1=",
                           "Cod_762@-1=",       "Cod_763@-1=",      "Cod_764@-1=77", "Cod_765@-1=", "Cod_766@-1=",
                           "Cod_538@400=1.500", "Cod_721@10="}));

    // A second save keeps the key and rewrites the items from ORDEN 0.
    ASSERT_TRUE(vt::printing::saveLayout(
        db, 1, kRut, kFrente, layout({{"Cod_721", "Cod_721", 5, 5}, {"caracter1_Mes", "Cod_15_Mes1", 7, 7}}), err));
    // The key must survive because the item rows refer to it. The old items are replaced, not
    // added to: four rows become two.
    EXPECT_EQ(vt::printing::findLayout(db, kRut, kFrente, err)->id, personal->id);
    EXPECT_EQ(stored(personal->id), (QStringList{"0 Cod_721 721 5", "1 Cod_15_Mes1 0 7"}));

    // General with replacement, the general layout having items: the personal one of the template goes.
    ASSERT_TRUE(vt::printing::saveLayout(db, 1, kRut, QStringLiteral("Form29Rev2014.rpt"),
                                         layout({{"Cod_6", "Cod_6", 1, 1}}), err));
    // A general layout with items was stored for this template near the start of the test, and
    // that is the condition for the replacement to remove the personal one.
    ASSERT_TRUE(vt::printing::saveLayout(db, 3, kRut, kFrente, layout({{"Cod_538", "Cod_538", 9, 9}}), err));
    EXPECT_FALSE(vt::printing::findLayout(db, kRut, kFrente, err));
    // The item rows must go together with their layout, or they would remain without an owner.
    EXPECT_TRUE(stored(personal->id).isEmpty());
    // The replacement is limited to the template being saved; the taxpayer's layout for another
    // page stays.
    EXPECT_TRUE(vt::printing::findLayout(db, kRut, QStringLiteral("Form29Rev2014.rpt"), err));
}

TEST_F(Layouts, GeneralReplacementOfANewGeneralLayoutKeepsPersonalOnes)
{
    vt::db::Error err;
    ASSERT_TRUE(vt::printing::saveLayout(db, 1, kRut, kFrente, layout({{"Cod_538", "Cod_538", 4, 4}}), err));
    // The same call as in the test before, but no general layout exists yet, so this one is
    // created and the personal layout is left alone.
    ASSERT_TRUE(vt::printing::saveLayout(db, 3, kRut, kFrente, layout({{"Cod_538", "Cod_538", 9, 9}}), err));
    EXPECT_TRUE(vt::printing::findLayout(db, kRut, kFrente, err));
}

TEST_F(Layouts, AFailedSaveKeepsTheStoredLayout)
{
    vt::db::Error err;
    ASSERT_TRUE(vt::printing::saveLayout(db, 2, kRut, kFrente, layout({{"Cod_538", "Cod_538", 4, 4}}), err));
    // The trigger makes the database refuse one particular code, which stands in for a write error
    // in the middle of a save.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON CODIGOS_FORM WHEN NEW.CODIGO = "
                                          "'Cod_9' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"),
                           err))
        << err.text.toStdString();
    // The refused code comes second, after an item that the database accepts, and the font changes
    // as well. If the save were not undone as a whole, Tahoma or the position 8 would be found
    // below instead of Courier New and 4.
    auto nueva = layout({{"Cod_538", "Cod_538", 8, 8}, {"Cod_9", "Cod_9", 1, 1}});
    nueva.Fuente = QStringLiteral("Tahoma");
    EXPECT_FALSE(vt::printing::saveLayout(db, 2, kRut, kFrente, nueva, err));
    // The refused save has filled the error; it is emptied so that the lookup starts without it.
    err.clear();
    const auto general = vt::printing::findLayout(db, QStringLiteral("TODOS"), kFrente, err);
    ASSERT_TRUE(general);
    EXPECT_EQ(general->fuente, "Courier New");
    EXPECT_EQ(stored(general->id), QStringList{"0 Cod_538 538 4"});
}

TEST_F(Layouts, FrontListsOfStoredLayouts)
{
    vt::db::Error err;
    // Code rows without header rows: the whole initial front list, each code with its printed text.
    ASSERT_TRUE(vt::printing::saveLayout(db, 1, kRut, kFrente, layout({{"Cod_538", "Cod_538", 4, 4}}), err));
    ListCod inicial;
    ASSERT_TRUE(CargaConfigCodigosANV(db, vt::printing::findLayout(db, kRut, kFrente, err)->id, inicial, 2016, 3, err));
    ListCod periodo;
    CargaItemsAnversoF29(periodo);
    EXPECT_EQ(names(inicial), names(periodo));
    EXPECT_TRUE(names(inicial).contains(QStringLiteral("Cod_538@-1=1.500")));
    EXPECT_TRUE(names(inicial).contains(QStringLiteral("Cod_764@-1=77")));

    // Header rows alone: the header items, no codes; 583 marks only with the identification mark.
    ASSERT_TRUE(vt::printing::saveLayout(
        db, 2, kRut, kFrente, layout({{"Digito_verif", "Cod_03_dv", 1, 1}, {"TipoEmp", "TipoEmp", 2, 2}}), err));
    ListCod cabecera;
    gTipoRutContribuyente = 1;
    ASSERT_TRUE(
        CargaConfigCodigosANV(db, vt::printing::findLayout(db, "TODOS", kFrente, err)->id, cabecera, 2016, 3, err));
    // The values do not come from the stored rows: the check digit 5 is that of the taxpayer
    // number. No codes are added when the layout stores none, unlike the layout with both kinds of
    // rows.
    EXPECT_EQ(names(cabecera), (QStringList{"Cod_03_dv@1=5", "TipoEmp@2=0"}));

    ASSERT_TRUE(vt::printing::saveLayout(db, 2, kRut, QStringLiteral("Form29201501.rpt"),
                                         layout({{"caracter1_Mes", "Cod_15_Mes1", 1, 1}, {"Cod_583", "Cod_583", 3, 3}}),
                                         err));
    const auto id = vt::printing::findLayout(db, "TODOS", QStringLiteral("Form29201501.rpt"), err)->id;
    for (const bool marca : {false, true}) {
        gModificaAntecedentes = marca;
        ListCod l;
        ASSERT_TRUE(CargaConfigCodigosANV(db, id, l, 2014, 11, err));
        // Stored codes follow the added ones, so the last item is 583. Its X depends on the
        // changed identification alone, while the item itself is listed either way.
        EXPECT_EQ(l.Item(l.Count())->Valor, marca ? "X" : "");
        // Two stored items and nine added codes make eleven. The number added follows the period:
        // November 2014 gains nine, March 2016 in the test above eighteen.
        EXPECT_EQ(l.Count(), 2 + 6 + 3); // header, the codes of any period and of 201410 added, 583
    }
}

TEST_F(Layouts, LoadingPositionsMovesOnlyWhatIsStored)
{
    vt::db::Error err;
    ASSERT_TRUE(vt::printing::saveLayout(
        db, 2, kRut, kFrente, layout({{"caracter1_Mes", "Cod_15_Mes1", 11, 12}, {"Cod_538", "Cod_538", 13, 14}}), err));
    ListCod l;
    // The list is in a different order from the stored rows and holds one code, 721, which they
    // lack. The match goes by parameter: 721 keeps -1, and neither the order nor the values
    // change.
    l.Add("caracter1_Mes", "Cod_15_Mes1", -1, -1, "0", 0);
    l.Add("Cod_721", "Cod_721", -1, -1, "", 0);
    l.Add("Cod_538", "Cod_538", -1, -1, "v", 0);
    ASSERT_TRUE(
        vt::printing::loadStoredPositions(db, vt::printing::findLayout(db, "TODOS", kFrente, err)->id, 1, l, err));
    EXPECT_EQ(names(l), (QStringList{"Cod_15_Mes1@11=0", "Cod_721@-1=", "Cod_538@13=v"}));
}

TEST_F(Layouts, PreviewMovesStopAtTheEdge)
{
    vt::printing::LayoutPreview p;
    p.ReportPath = install.path(QStringLiteral("PAR/") + kFrente);
    p.SectionIndex = 2;
    p.Formu.MargenDer = 40;
    p.Formu.MargenIzq = 40;
    p.Formu.Codigos->Add("a", "Cod_538", 100, 30, "1", 0);
    p.Formu.Codigos->Add("b", "Cod_721", 100, 50, "2", 0);
    vt::report::ReportError error;
    ASSERT_TRUE(p.carga(QStringLiteral("Arial"), QStringLiteral("10"), error)) << error.description.toStdString();
    EXPECT_EQ(p.initial().Codigos->Item(1)->Arriba, 30);

    // 30 less 50 would be -20, so the code stops at 0 and the message is given.
    EXPECT_EQ(p.moveCodes({"Cod_538"}, vt::printing::Direccion::Arriba, 50),
              QStringList{"Ha llegado al límite de movimiento para este código."});
    // 50 less 50 lands exactly on the edge, which is still allowed and gives no message.
    EXPECT_TRUE(p.moveCodes({"Cod_721"}, vt::printing::Direccion::Arriba, 50).isEmpty());
    EXPECT_EQ(p.moveSheet(vt::printing::Direccion::Arriba, 50),
              "Ha llegado al mímino admitido para el Margen Superior.");
    // A margin is not cut down to the edge as a code is: 40 less 50 is refused and the margin
    // stays 40. The move of 100 to the right then gives the 140 checked below; cutting to 0 would
    // have given 100.
    EXPECT_EQ(p.moveSheet(vt::printing::Direccion::Izquierda, 50),
              "Ha llegado al mímino admitido para el Margen Izquierdo.");
    EXPECT_TRUE(p.moveSheet(vt::printing::Direccion::Derecha, 100).isEmpty());
    // Must run before the positions are read from Formu, since it brings the moved codes back into
    // that list.
    p.ActualizaCodigos();
    EXPECT_EQ(p.Formu.Codigos->Item(1)->Arriba, 0);
    EXPECT_EQ(p.Formu.Codigos->Item(2)->Arriba, 0);
    EXPECT_EQ(p.Formu.MargenDer, 40);
    EXPECT_EQ(p.Formu.MargenIzq, 140);

    p.ReportPath = install.path(QStringLiteral("PAR/Nada.rpt"));
    // A missing template is reported through the result and the error, number 1, not by an
    // exception.
    EXPECT_FALSE(p.carga(QString(), QString(), error));
    EXPECT_EQ(error.number, 1);
    EXPECT_TRUE(error.description.startsWith(QStringLiteral("Error al cargar reporte: No se encuentra el archivo")));
}

TEST_F(Layouts, WindowOpensWithThePersonalLayoutAndSwitchesToTheGeneral)
{
    vt::db::Error err;
    // The two layouts put code 538 at 4000 and at 900, so the position tells which one the window
    // has applied, independently of its title.
    ASSERT_TRUE(vt::printing::saveLayout(
        db, 1, kRut, kFrente, layout({{"caracter1_Mes", "Cod_15_Mes1", 100, 700}, {"Cod_538", "Cod_538", 4000, 3500}}),
        err));
    ASSERT_TRUE(vt::printing::saveLayout(
        db, 2, kRut, kFrente, layout({{"caracter1_Mes", "Cod_15_Mes1", 900, 30}, {"Cod_538", "Cod_538", 900, 900}}),
        err));
    // The window is given no connection and reaches the stored layouts on its own, so the test
    // lets go of its own first.
    db.close();
    gSalidaPrtMenu = {};
    CFGPRT w;
    w.Carga_Cfgprt(1);
    EXPECT_EQ(w.windowTitle(), "Impresion Formulario 29 / Configuración : PERSONALIZADA ");
    // Kept across the change to the general layout: the same document is read again afterwards, so
    // the change has to move its fields and not put another document in its place.
    auto* doc = w.CFG1->core().report();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->firstField("Cod_538")->left, 4000);
    EXPECT_EQ(doc->parameter("Cod_538"), "1.500");
    w.show();
    snapshot(w, QStringLiteral("CFGPRT"));

    w.CmdGeneral->click();
    EXPECT_EQ(w.windowTitle(), "Impresion Formulario 29 / Configuración : GENERAL ");
    EXPECT_EQ(doc->firstField("Cod_538")->left, 900);

    // Codes mode: tick the first code and move it up past the edge.
    w.CFG1->optCodigos->click();
    // In the general layout the first item stands only 30 from the top, so the move upwards runs
    // into the edge and brings the message.
    w.CFG1->LstCod->item(0)->setCheckState(Qt::Checked);
    w.CFG1->Command1->click();
    EXPECT_EQ(install.messages().boxTexts().value(0), "Ha llegado al límite de movimiento para este código.");

    // Closing after a print asks how to store the layout.
    int preguntas = 0;
    // Takes the place of the question window, so that closing does not wait for an answer and the
    // calls can be counted.
    vt::session::routines().windows[QStringLiteral("MsgImpFORM29")] = [&] { ++preguntas; };
    w.CmdCerrar->click();
    EXPECT_EQ(preguntas, 1);
}

TEST_F(Layouts, WindowWithoutStoredLayoutShowsTheInitialOne)
{
    ListCod inicial;
    CargaItemsAnversoF29(inicial);
    // The small template of the fixture lacks fields for many initial items, so one with a field
    // for each item is registered before the window loads the page.
    registerWholeFront(inicial);
    db.close();
    CFGPRT w;
    w.Carga_Cfgprt(1);
    EXPECT_EQ(w.windowTitle(), "Impresion Formulario 29 / Configuración : INICIAL ");
    EXPECT_EQ(w.CFG1->Formu.Codigos->Count(), inicial.Count());
    // With no personal layout stored, the button only gives the message, and that must be the one
    // box shown since the window opened.
    w.CmdPersonal->click();
    EXPECT_EQ(install.messages().boxTexts(), QStringList{"No existe configuración Personalizada para ser cargada"});
}

} // namespace
} // namespace vt::test
