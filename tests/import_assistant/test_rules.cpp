// Rules of the wizard: page flow, the date check, the filter cells, the ruler, the record-type
// lists and the field association.

#include "import_assistant/BookDefinitions.h"
#include "import_assistant/ImportRun.h"
#include "import_assistant/Results.h"
#include "import_assistant/SampleWorkbooks.h"
#include "import_assistant/WizardFlow.h"
#include "import_assistant/WizardRules.h"

#include <gtest/gtest.h>

using namespace vt::ia;

// Runs each row of a table through recorrido, which takes the page being left, the page asked for
// and the state, and answers the page that ends up shown together with both button states.
TEST(PageFlow, PageShownAndButtons)
{
    // The page asked for (to) and the page expected (shown) are separate because the flow can pass
    // over pages: asking for 1 from 0 with nothing pending ends on 2.
    struct Case {
        const char* name;
        int from;
        int to;
        EstadoFlujo estado;
        int shown;
        Boton siguiente;
        Boton anterior;
    };
    // The states build on one another by copy, so the order of these lines matters: pendientes and
    // continuar add to periodo, and existente adds to archivo. A flag set later on periodo would
    // not reach the copies.
    EstadoFlujo nada;
    EstadoFlujo periodo;
    periodo.periodoElegido = true;
    EstadoFlujo pendientes = periodo;
    pendientes.hayPendientes = true;
    EstadoFlujo continuar = pendientes;
    continuar.continuarPendiente = true;
    EstadoFlujo archivo = periodo;
    archivo.libroYArchivo = true;
    // Left equal to archivo on purpose of the case: hayPlantillas stays at its default, which is
    // what sends the step from 2 to 3 on to page 4.
    EstadoFlujo sinPlantillas = archivo;
    EstadoFlujo existente = archivo;
    existente.hayPlantillas = true;
    existente.plantillaExistente = true;
    // The same target page can end differently by direction. Page 7 reached from 6 moves on to 8,
    // while reached from 8 it falls back to 6; page 1 with nothing pending likewise gives 2 going
    // forward and 0 going back.
    const Case cases[] = {
        {"start, period incomplete", 0, 0, nada, 0, Boton::Inactivo, Boton::Inactivo},
        {"start", 0, 0, periodo, 0, Boton::Activo, Boton::Inactivo},
        {"no pending: straight to page 2", 0, 1, periodo, 2, Boton::Inactivo, Boton::Activo},
        {"no pending, file chosen", 0, 1, archivo, 2, Boton::Activo, Boton::Activo},
        {"back from 2 without pending", 2, 1, periodo, 0, Boton::Activo, Boton::Inactivo},
        {"pending listed", 0, 1, pendientes, 1, Boton::Activo, Boton::Activo},
        {"continue a pending process", 1, 2, continuar, 11, Boton::Activo, Boton::Activo},
        {"book without templates", 2, 3, sinPlantillas, 4, Boton::SinCambio, Boton::SinCambio},
        {"existing template", 3, 4, existente, 10, Boton::Inactivo, Boton::SinCambio},
        {"back from 10 with existing template", 10, 9, existente, 3, Boton::Activo, Boton::SinCambio},
        {"page 7 forward", 6, 7, archivo, 8, Boton::SinCambio, Boton::SinCambio},
        {"page 7 back", 8, 7, archivo, 6, Boton::Activo, Boton::SinCambio},
        {"back from 11 continuing", 11, 10, continuar, 1, Boton::Activo, Boton::Activo},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure below, since the three checks share the same lines for
        // every row.
        SCOPED_TRACE(c.name);
        const PaginaFinal f = recorrido(c.from, c.to, c.estado);
        EXPECT_EQ(f.pagina, c.shown);
        EXPECT_EQ(f.siguiente, c.siguiente);
        EXPECT_EQ(f.anterior, c.anterior);
    }
}

TEST(PageFlow, CaptionSteps)
{
    // Up to page 7 these samples show the page number plus one, and from 8 on the number itself.
    // Pages 7 and 8 therefore share step 8, in keeping with page 7 being passed through in both
    // directions.
    const std::pair<int, int> steps[] = {{0, 1}, {6, 7}, {7, 8}, {8, 8}, {12, 12}};
    for (const auto& [page, step] : steps) {
        EXPECT_EQ(pasoMostrado(page), step) << page;
    }
    EXPECT_EQ(tituloPaso(QStringLiteral("Asistente"), 8), QStringLiteral("Asistente. Paso 8 de 13."));
    // Equal page numbers carry no direction of their own: the answer depends on the page, forward
    // for 10 and not for 3.
    EXPECT_TRUE(esAdelante(10, 10));
    EXPECT_FALSE(esAdelante(3, 3));
}

TEST(WizardRules, RegionalDateCheck)
{
    // Day, month and a four-digit year with two-digit day and month pass, with either a slash or a
    // dash. A one-digit pattern, the month first or a dot as separator is enough to refuse the
    // format.
    const std::pair<const char*, bool> cases[] = {
        {"dd/MM/yyyy", true}, {"dd-MM-yyyy", true}, {"d/M/yyyy", false}, {"MM/dd/yyyy", false}, {"dd.MM.yyyy", false}};
    for (const auto& [format, ok] : cases) {
        EXPECT_EQ(gbVerificarConfiguracionRegionalFecha(QLatin1String(format)), ok) << format;
    }
}

TEST(WizardRules, FilterCells)
{
    // The optional separates three outcomes: no value for tab and enter, an empty string for
    // backspace, and the text of the cell for other keys. A space becomes ESP, which can be told
    // from an empty cell.
    EXPECT_EQ(teclaFiltro(QLatin1Char(' ')), std::optional<QString>(QStringLiteral("ESP")));
    EXPECT_EQ(teclaFiltro(QChar(8)), std::optional<QString>(QString()));
    EXPECT_EQ(teclaFiltro(QChar(9)), std::nullopt);
    EXPECT_EQ(teclaFiltro(QChar(13)), std::nullopt);
    EXPECT_EQ(teclaFiltro(QChar(0x00D1)), std::optional<QString>(QStringLiteral("Ñ")));
    // The cell text and the stored filter convert both ways, so ESP and a single space must stay a
    // pair; an empty filter stays an empty cell.
    EXPECT_EQ(filtroDeCelda(QStringLiteral("ESP")), QStringLiteral(" "));
    EXPECT_EQ(celdaDeFiltro(QStringLiteral(" ")), QStringLiteral("ESP"));
    EXPECT_EQ(celdaDeFiltro(QString()), QString());
}

TEST(WizardRules, RulerBreaks)
{
    // A break is placed by a press, optional moves and a release, in that order. The object keeps
    // its breaks and its scroll through the whole test, so each step below starts from what the
    // earlier ones left.
    Regla r;
    r.presiona(0); // the first column never takes a break
    r.suelta();
    EXPECT_TRUE(r.saltos().empty());

    r.presiona(10);
    r.mueve(80); // a drag stays within 1 to 71
    // The move to 80 is ignored, not clamped to 71: the ghost stays at the pressed column 10.
    EXPECT_EQ(r.fantasma(), 10);
    r.mueve(71);
    r.suelta();
    // The break lands where the ghost last stood, not where the press was, and the release sets
    // the ghost back to -1.
    EXPECT_EQ(r.saltos(), std::vector<int>{71});
    EXPECT_EQ(r.fantasma(), -1);

    r.presiona(71); // on a break: none more
    r.suelta();
    EXPECT_EQ(r.saltos().size(), 1u);
    r.presiona(90); // a press beyond column 71 places it there
    r.suelta();
    EXPECT_EQ(r.saltos(), (std::vector<int>{71, 90}));
    r.quita(71);
    EXPECT_EQ(r.saltos(), std::vector<int>{90});

    // Scrolled right by 5: a press on the view's column 10 is column 15 of the text.
    r.desplaza(5);
    r.presiona(10);
    r.suelta();
    // Breaks are kept in the order they were placed, not sorted. The fields checked further down
    // still come out in column order: breaks 90 and 15 with a longest line of 100 give starts 1,
    // 16 and 91 with lengths 15, 75 and 10.
    EXPECT_EQ(r.saltos(), (std::vector<int>{90, 15}));
    EXPECT_EQ(r.columnaVista(15), 10);
    r.desplaza(20);
    EXPECT_FALSE(r.visible(15));
    EXPECT_TRUE(r.visible(90));
    // The fields are read unscrolled, the longest line closing the last one.
    EXPECT_EQ(r.campos(100), (std::vector<std::pair<int, int>>{{1, 15}, {16, 75}, {91, 10}}));

    Regla copia;
    // The arguments are a start column and a length, and the break falls on the field's last
    // column: 1 + 8 - 1 = 8. The next field starts at 9, so its break before is that same 8, and
    // its end is 9 + 4 - 1 = 12.
    copia.agregaDeCopia(1, 8); // starts at column 1: no break before it
    copia.agregaDeCopia(9, 4); // its break before stands already
    EXPECT_EQ(copia.saltos(), (std::vector<int>{8, 12}));
}

TEST(WizardRules, RecordTypesAndAssociation)
{
    // The fifth value of each field marks it obligatory with O or optional with N; the association
    // checks below depend on Rut and Número being obligatory and Nombre not.
    RegistroDocumento reg{
        12,
        QStringLiteral("Compras"),
        {CampoDocumento{1, QStringLiteral("cRut"), {}, QStringLiteral("Rut"), QStringLiteral("O"), {}},
         CampoDocumento{2, QStringLiteral("cNombre"), {}, QStringLiteral("Nombre"), QStringLiteral("N"), {}},
         CampoDocumento{3, QStringLiteral("lNumDoc"), {}, QStringLiteral("Número"), QStringLiteral("O"), {}}}};
    ArbolRegistros arbol{{reg}, {}};
    // The answer tells whether the record was already in archivo before the call, so the first
    // call returns false even though it leaves one record there.
    EXPECT_FALSE(arbol.MasRegistros());
    EXPECT_EQ(arbol.archivo.size(), 1u);
    EXPECT_TRUE(arbol.MasRegistros()); // going back and forward moves nothing more
    EXPECT_EQ(arbol.archivo.size(), 1u);

    Asociacion a;
    a.carga(arbol.archivo.front(), {QStringLiteral("Campo_1"), QStringLiteral("Campo_2"), QStringLiteral("Campo_3")});
    // The prefix is three characters wide in both cases, with the star only on obligatory fields,
    // so the names line up.
    EXPECT_EQ(a.filas()[0].texto, QStringLiteral(" * Rut"));
    EXPECT_EQ(a.filas()[1].texto, QStringLiteral("   Nombre"));
    EXPECT_FALSE(a.ControlDeOBL());
    // Takes the row of the document field and the index of the file field, both from 0, and
    // returns the pair to select next.
    EXPECT_EQ(a.asigna(0, 0), std::make_pair(1, 1));
    EXPECT_EQ(a.asigna(2, 1), std::make_pair(2, 2)); // no free row below: stays
    // Satisfied although row 1 is still free, because Nombre is optional; only the two obligatory
    // rows count.
    EXPECT_TRUE(a.ControlDeOBL());
    // The order is counted from 1 while asigna counts from 0: file field 1 is reported as 2. That
    // leaves 0 free to mean no association, as checked after quitaTodo.
    EXPECT_EQ(a.OrdenCampoAsociado(QStringLiteral("Número")), 2);
    // Replacing: the old field is free again.
    EXPECT_TRUE(a.ocupada(1));
    // File field 1 belonged to row 2. Giving it to row 1 takes it away from Número, which is
    // obligatory, so the control fails again.
    a.asigna(1, 1);
    EXPECT_FALSE(a.filas()[2].asignada);
    EXPECT_FALSE(a.ControlDeOBL());
    EXPECT_EQ(a.OrdenCampoAsociado(QStringLiteral("Nombre")), 2);
    a.quitaTodo();
    EXPECT_EQ(a.OrdenCampoAsociado(QStringLiteral("Rut")), 0);
    EXPECT_TRUE(std::none_of(a.filas().begin(), a.filas().end(), [](const Asociacion::Fila& f) { return f.asignada; }));
}

TEST(WizardRules, FieldChecksOfTheEditor)
{
    struct Case {
        const char* dato;
        int mesano;
        const char* fechas;
        const char* origen;
        bool malo;
    };
    // The process period is March 2021 throughout. Month and year must match it, a date may be
    // earlier but not later, FC is refused with origin N and accepted with S, and a field of
    // another name is not checked at all.
    const Case cases[] = {
        {"Mes", 3, "", "", false},
        {"Mes", 4, "", "", true},
        {"Año", 2020, "", "", true},
        {"Fecha Documento", 0, "01/04/2021", "", true},
        {"Fecha Documento", 0, "31/03/2021", "", false},
        {"Fecha Documento", 0, "2020-12-01", "", false},
        {"Tipo Documento", 0, "FC", "N", true},
        {"Tipo Documento", 0, "fa", "n", false},
        {"Tipo Documento", 0, "FC", "S", false},
        {"Otro", 99, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dato);
        bool malo = false;
        // The result comes back through the flag passed by reference. The field name is converted
        // from UTF-8 because of the ñ in Año; the other texts are plain ASCII.
        ValidaMesAno(1, QString::fromUtf8(c.dato), c.mesano, malo, QLatin1String(c.fechas), QLatin1String(c.origen), 3,
                     2021);
        EXPECT_EQ(malo, c.malo);
        bool sinVentana = false;
        // With 0 as the first argument the same values leave the flag untouched, including those
        // refused above.
        ValidaMesAno(0, QString::fromUtf8(c.dato), c.mesano, sinVentana, QLatin1String(c.fechas),
                     QLatin1String(c.origen), 3, 2021);
        EXPECT_FALSE(sinVentana);
    }
    // A valid value does not clear a flag that is already set, so one flag can gather the result
    // of several fields.
    bool yaMalo = true;
    ValidaMesAno(1, QStringLiteral("Mes"), 3, yaMalo, QString(), QString(), 3, 2021);
    EXPECT_TRUE(yaMalo);
    // Whole calendar months are counted, whatever the day: (2021 - 2020) * 12 + 3 - 12 = 3. A date
    // after the process month gives a negative number.
    EXPECT_EQ(mesesHastaProceso(QDate(2020, 12, 31), 3, 2021), 3);
    EXPECT_EQ(mesesHastaProceso(QDate(2021, 4, 1), 3, 2021), -1);
}

TEST(WizardRules, SampleWorkbooksAndResultsQueries)
{
    // The 2021 layout starts with September of that year, so 9 selects it and 8 does not. The
    // first argument is not the book id used by the workbook tests, where Remuneraciones is 10.
    EXPECT_EQ(libroEjemplo(1, 9, 2021), QStringLiteral("Libro de Remuneraciones2021.xls"));
    EXPECT_EQ(libroEjemplo(1, 8, 2021), QStringLiteral("Libro de Remuneraciones.xls"));
    EXPECT_EQ(libroEjemplo(2, 10, 2021), QStringLiteral("Libro de Retenciones2021.xls"));
    // Only the first two kinds are shown with a second layout; purchases keep one name even in
    // October 2021.
    EXPECT_EQ(libroEjemplo(3, 10, 2021), QStringLiteral("Libro de Compras.xls"));
    EXPECT_EQ(libroEjemplo(8, 1, 2021), QStringLiteral("Libro Guía de Despacho.xls"));
    EXPECT_TRUE(libroEjemplo(9, 1, 2021).isEmpty());

    // The second argument picks the rows: 0 takes all of them, 1 those with a blank state and -1
    // those marked x. The text is compared exactly, including the two spaces before ORDER BY in
    // the filtered forms.
    EXPECT_EQ(consultaResultados(QStringLiteral("t_R1"), 0, QStringLiteral("lRegNum"), false),
              QStringLiteral("SELECT * FROM t_R1 ORDER BY lRegNum ASC;"));
    EXPECT_EQ(consultaResultados(QStringLiteral("t_R1"), 1, QStringLiteral("nErrType"), true),
              QStringLiteral("SELECT * FROM t_R1 WHERE cRegstate = ' '  ORDER BY nErrType DESC;"));
    EXPECT_EQ(consultaResultados(QStringLiteral("t_R1"), -1, QStringLiteral("lRegNum"), false),
              QStringLiteral("SELECT * FROM t_R1 WHERE cRegstate = 'x'  ORDER BY lRegNum ASC;"));

    // The certificate kinds have their names; the books of the book list (9 to 16) and any other
    // kind are not recognised.
    EXPECT_EQ(procesoDePlantilla(1), QStringLiteral(" Remuneraciones"));
    EXPECT_EQ(procesoDePlantilla(2), QStringLiteral(" Gratificaciones"));
    EXPECT_EQ(procesoDePlantilla(5), QStringLiteral(" Trabajo Pesado"));
    // Each name is compared with its leading space, the one for unrecognised kinds included.
    for (int libro : {9, 12, 16, 40})
        EXPECT_EQ(procesoDePlantilla(libro), QStringLiteral(" No Reconocido")) << libro;
}
