// The helpers the book windows share, on real combo boxes: sort orders, establishments,
// activities, receipt kinds and return terms, the day check, the VAT of a net amount and the
// centring of a window.

#include "books/store/BookWindowRules.h"
#include "books/store/ui/AyudasLibro.h"
#include "tests/books/BooksAccessFixture.h"

#include <QComboBox>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

namespace {

// Captions in row order, so one comparison checks wording, order and row count together.
QStringList texts(const QComboBox& c)
{
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.itemText(i);
    return out;
}

// A row without item data converts to 0, so it cannot be told apart from a row whose code really
// is 0.
QList<int> data(const QComboBox& c)
{
    QList<int> out;
    for (int i = 0; i < c.count(); ++i)
        out << c.itemData(i).toInt();
    return out;
}

// The empty subclass only gives these tests a suite name of their own; the set-up comes from the
// shared fixture.
class WindowHelpersTest : public vt::test::BooksAccessFixture {};

TEST_F(WindowHelpersTest, SortCombosPerBook)
{
    QWidget libRet;
    auto* orden = new QComboBox(&libRet);
    // LlenaComboOrden receives the window and not this combo, so the combo has to be a child of it
    // and carry this object name.
    orden->setObjectName(QStringLiteral("cmbOrden"));
    QComboBox cmbAux;
    // Both sort orders start away from 0, so the zeros checked after the call prove that filling
    // the combo resets them.
    gSesionLibros.nOrden = 4;
    gSesionLibros.nOrdenExp = 5;
    LlenaComboOrden(libRet, 2, cmbAux);
    EXPECT_EQ(texts(*orden), (QStringList{"<Ingreso>", "RUT", "Tipo Retención", "Dato Usuario", "RUT y Dato Usuario",
                                          "Dato Usuario y Rut"}));
    // Codes are not row numbers: row 2, "Tipo Retención", carries 6. Read the chosen order from
    // the item data, never from the index.
    EXPECT_EQ(data(*orden), (QList<int>{0, 1, 6, 3, 4, 5}));
    EXPECT_EQ(orden->currentIndex(), 0);
    EXPECT_EQ(gSesionLibros.nOrden, 0);
    EXPECT_EQ(gSesionLibros.nOrdenExp, 0);
    EXPECT_EQ(texts(cmbAux), QStringList{"<Ingreso>"});

    QWidget libCom;
    auto* ordenCom = new QComboBox(&libCom);
    ordenCom->setObjectName(QStringLiteral("cmbOrden"));
    QComboBox cmbOrdenExp;
    // This row must survive: the third argument is appended to, not cleared, so filling the same
    // combo twice would repeat its rows.
    cmbOrdenExp.addItem(QStringLiteral("kept"));
    LlenaComboOrden(libCom, 3, cmbOrdenExp);
    EXPECT_EQ(texts(*ordenCom),
              (QStringList{"<Ingreso>", "RUT", "Dato Usuario", "RUT y Dato Usuario", "Dato Usuario y RUT"}));
    EXPECT_EQ(texts(cmbOrdenExp), (QStringList{"kept", "<Ingreso>", "Dato Usuario"}));
}

TEST_F(WindowHelpersTest, OrderByLists)
{
    struct Caso {
        int16_t codigo;
        const char* clave;
        const char* prefijo;
        const char* lista;
    };
    // Code 4 with RUT and prefix V gives "V.sRut, sCodDatoUsuario": the prefix goes on some
    // columns only, and an empty prefix adds no dot. Codes 2 and 9 give an empty list, which would
    // leave an ORDER BY without columns.
    for (const Caso& c :
         {Caso{4, "RUT", "V", "V.sRut, sCodDatoUsuario"}, Caso{4, "REF", "V", "nlNumItemRefExp, sCodDatoUsuario"},
          Caso{6, "RUT", "R", "nbTipo, R.sRut"}, Caso{0, "RUT", "", "nlNumItem"}, Caso{0, "REF", "F", "F.nlNumItem"},
          Caso{1, "rut", "F", "nlNumItemRefExp"}, Caso{5, "RUT", "F", "sCodDatoUsuario, F.sRut"},
          Caso{3, "RUT", "F", "sCodDatoUsuario"}, Caso{7, "REF", "V", "V.nEstadoFact"}, Caso{2, "RUT", "V", ""},
          Caso{9, "RUT", "V", ""}}) {
        EXPECT_EQ(CampoOrden(c.codigo, QString::fromLatin1(c.clave), QString::fromLatin1(c.prefijo)),
                  QString::fromLatin1(c.lista))
            << c.codigo << " " << c.clave;
    }
}

TEST_F(WindowHelpersTest, EstablishmentComboOfTheMonth)
{
    vt::db::Database& def = openDefinitions();
    exec(def, QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc) VALUES (2, 'SUC2', 'Dos')"));
    exec(def, QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (2, 10, 1)"));
    exec(def, QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (2, 9, 0)"));
    exec(def, QStringLiteral("UPDATE SucDetalles SET nEstado = 0 WHERE nlNumItemSuc = 1 AND nMesWrk = 9"));

    QWidget ventana;
    auto* combo = new QComboBox(&ventana);
    combo->setObjectName(QStringLiteral("cmbCodSuc"));
    // The month is taken from the session, so it has to be set before the combo is filled.
    gSesionLibros.nMes = 10;
    LlenaComboSucursales(ventana);
    EXPECT_EQ(texts(*combo), (QStringList{"CASMAT", "SUC2"}));
    EXPECT_EQ(data(*combo), (QList<int>{1, 2}));
    EXPECT_EQ(gSesionLibros.nlNumItemSuc, 1);
    EXPECT_TRUE(boxes().isEmpty());

    gSesionLibros.nMes = 9;
    LlenaComboSucursales(ventana);
    // With no active establishment in month 9 the earlier rows are replaced by a single
    // placeholder, and the session's establishment number moves from 1 to 9 instead of keeping the
    // old choice.
    EXPECT_EQ(texts(*combo), QStringList{"NO DEF."});
    EXPECT_EQ(gSesionLibros.nlNumItemSuc, 9);
    EXPECT_EQ(boxes(), QStringList{"No se encuentran definidas Sucursales para el Libro Seleccionado."});
}

TEST_F(WindowHelpersTest, ActivityCombo)
{
    vt::db::Database& def = openDefinitions();
    QComboBox cmbAct;
    // The template enables activity 0 only.
    LlenaComboActividades(cmbAct, 1, -1);
    EXPECT_EQ(texts(cmbAct), QStringList{"Afecta a IVA Con PPM"});
    // The last argument names an activity to list even though it is not enabled; -1 asks for none.
    // Here code 2 joins the enabled code 0.
    LlenaComboActividades(cmbAct, 1, 2);
    EXPECT_EQ(texts(cmbAct), (QStringList{"Afecta a IVA Con PPM", "Talleres Artesanales"}));
    EXPECT_EQ(data(cmbAct), (QList<int>{0, 2}));

    // The sales window on its export tab shortens the PPM captions.
    QWidget libVta;
    libVta.setObjectName(QStringLiteral("LibVta"));
    auto* tabs = new QTabWidget(&libVta);
    tabs->setObjectName(QStringLiteral("tabVentas"));
    // The tab widget takes ownership of its pages, and the window on the stack owns the tab
    // widget.
    tabs->addTab(new QWidget, QStringLiteral("Nacionales"));
    tabs->addTab(new QWidget, QStringLiteral("Exportaciones"));
    tabs->setCurrentIndex(1);
    libVta.show();
    // The call gets no reference to the sales window, so the object names and the current tab set
    // above are all that links them.
    LlenaComboActividades(cmbAct, 1, -1);
    EXPECT_EQ(texts(cmbAct), QStringList{"Con PPM"});
    tabs->setCurrentIndex(0);
    LlenaComboActividades(cmbAct, 1, -1);
    EXPECT_EQ(texts(cmbAct), QStringList{"Afecta a IVA Con PPM"});

    // An establishment without activity rows gets the four fixed ones.
    exec(def, QStringLiteral("DELETE FROM ParamActividad WHERE nlNumItemSuc = 1"));
    LlenaComboActividades(cmbAct, 1, -1);
    EXPECT_EQ(data(cmbAct), (QList<int>{0, 1, 2, 3}));
}

TEST_F(WindowHelpersTest, ReceiptKindsAndReturnTerms)
{
    QComboBox combo;
    struct Caso {
        int anio, mes;
        bool afecto, exento;
        int16_t actual;
        QList<int> tipos;
    };
    // Kind 3 is absent in January 2015 and present in February. With only the first flag set kind
    // 2 drops out, unless it is the current kind: {0, 1, 3} becomes {0, 1, 3, 2}. With only the
    // second flag, a current kind of 1 brings back 1 and 3.
    for (const Caso& c : {Caso{2015, 1, false, false, -1, {0, 1, 2}}, Caso{2015, 2, false, false, -1, {0, 1, 2, 3}},
                          Caso{2021, 3, true, false, -1, {0, 1, 3}}, Caso{2021, 3, true, false, 2, {0, 1, 3, 2}},
                          Caso{2021, 3, true, true, -1, {0, 1, 3, 2}}, Caso{2021, 3, false, true, 1, {1, 3, 2}},
                          Caso{2021, 3, false, true, -1, {2}}, Caso{2015, 1, false, true, 0, {0, 2}}}) {
        // The period reaches the filler through these globals, so they must be set before each
        // call.
        gAnoTrabajo = static_cast<int16_t>(c.anio);
        gMesTrabajo = static_cast<int16_t>(c.mes);
        LlenaComboTipoBoleta(combo, c.afecto, c.exento, c.actual);
        EXPECT_EQ(data(combo), c.tipos) << c.anio << c.mes << " " << c.afecto << c.exento << " " << c.actual;
    }
    // The combo still holds the last case, {0, 2}, so row 0 is kind 0.
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Ventas con Boletas"));

    LlenaComboPlazoDevolucionBol(combo, true, false, -1);
    EXPECT_EQ(texts(combo), (QStringList{"Igual o Inferior a 3 meses", "Superior a 3 meses"}));
    // The current term 1 stays listed beside 2, just as a current receipt kind does.
    LlenaComboPlazoDevolucionBol(combo, false, true, 1);
    EXPECT_EQ(data(combo), (QList<int>{1, 2}));
    LlenaComboPlazoDevolucionBol(combo, false, false, -1);
    EXPECT_EQ(data(combo), (QList<int>{0, 1, 2}));
    // This list spells out "tres meses" where the receipts one writes "3 meses", so captions
    // cannot be compared across the two.
    LlenaComboPlazoDevolucion(combo);
    EXPECT_EQ(texts(combo), (QStringList{"Igual o Inferior a 3 meses", "Superior a tres meses"}));
}

TEST_F(WindowHelpersTest, DayCheck)
{
    QWidget ventana;
    auto* dia = new QComboBox(&ventana);
    // Text can only be typed into an editable combo; otherwise setEditText would have no effect.
    dia->setEditable(true);
    for (int d = 1; d <= 31; ++d)
        dia->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    ventana.show();

    struct Caso {
        const char* texto;
        int16_t mes, anio;
        bool valido;
    };
    // 2020 is a leap year, so day 29 of February passes there and fails in 2021. Empty text,
    // letters and 0 are refused like a day past the end of the month.
    for (const Caso& c :
         {Caso{"29", 2, 2020, true}, Caso{"29", 2, 2021, false}, Caso{"30", 2, 2020, false}, Caso{"31", 4, 2021, false},
          Caso{"31", 12, 2021, true}, Caso{"", 1, 2021, false}, Caso{"x", 1, 2021, false}, Caso{"0", 1, 2021, false}}) {
        // Messages pile up across cases; without clearing, a valid day would appear to have raised
        // the previous case's box.
        install.messages().clear();
        dia->setEditText(QString::fromLatin1(c.texto));
        EXPECT_EQ(ValidaDiaTexto(*dia, c.mes, c.anio), c.valido) << c.texto << " " << c.mes << "/" << c.anio;
        if (!c.valido) {
            // A refused day is also overwritten with "01", so the typed text is lost.
            EXPECT_EQ(dia->currentText(), QStringLiteral("01"));
            EXPECT_EQ(boxes(), QStringList{"El día ingresado no es válido."});
        } else {
            EXPECT_TRUE(boxes().isEmpty());
        }
    }
}

TEST_F(WindowHelpersTest, VatOfANetAmount)
{
    gTasaIva = 19;
    struct Caso {
        double neto, iva;
    };
    // At 19 percent, 1003 gives 190.57 and rounds up to 191, while 1002 gives 190.38 and rounds
    // down to 190. A negative net yields 0, not a negative tax.
    for (const Caso& c : {Caso{0, 0}, Caso{-100, 0}, Caso{1000, 190}, Caso{1003, 191}, Caso{1002, 190}}) {
        double neto = c.neto;
        // Starting at -1 shows that the result is written even when the tax is 0.
        double iva = -1;
        CalculaIVA(neto, iva);
        EXPECT_EQ(iva, c.iva) << c.neto;
    }
}

TEST_F(WindowHelpersTest, CentringAndViewOptions)
{
    int x = 0;
    int y = 0;
    // Half of the free space on each axis: (1024 - 400) / 2 = 312 and (768 - 300) / 2 = 234.
    vt::books::centeredPosition(1024, 768, 400, 300, x, y);
    EXPECT_EQ(x, 312);
    EXPECT_EQ(y, 234);

    QWidget ventana;
    ventana.resize(400, 300);
    ventana.show();
    CentrarForm(ventana);
    const QRect pantalla = ventana.screen()->geometry();
    // The tolerance absorbs integer rounding, since the centre of a rectangle with an even size
    // falls between two pixels.
    EXPECT_NEAR(ventana.frameGeometry().center().x(), pantalla.center().x(), 2);
    EXPECT_NEAR(ventana.frameGeometry().center().y(), pantalla.center().y(), 2);

    EXPECT_EQ(OpcionVistaLibro(3), 0);
    EXPECT_EQ(TextoVistaLibro(0), QString());
}

} // namespace
