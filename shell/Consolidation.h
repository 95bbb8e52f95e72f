#pragma once
// The consolidation of establishments: the month's figures of the four books over all the
// taxpayer's establishments, tab by tab, as the consolidation window shows them. The window's
// layout is data here (rows of each tab); each loader gives a tab's figures, captions and the
// rows the period shows, and the window only places them.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <map>
#include <vector>

namespace vt::shell {

// The tabs in order, with their captions.
enum class ConsolidationTab {
    RemF29,
    RemCentral,
    RetF29,
    RetCentral,
    ComF29Anverso,
    ComF29Reverso,
    ComCentral,
    VtaF29Anverso,
    VtaF29Reverso,
    VtaCentral,
    Form50,
};
QStringList consolidationTabCaptions();

// A Form 29 tab's row: line, description, left code and field (-1 none), right code and field.
// The row's own labels are named by its right field: "lblLinea(f)", "lblDescrip(f)",
// "lblCodIzq(f)", "lblCodDer(f)"; a heading row has no field (derecho -1) and shows its texts.
struct F29Row {
    const char* linea;
    const char* descripcion;
    const char* codigoIzq;
    int izquierdo;
    const char* codigoDer;
    int derecho;
    const char* columnas[2]; // a heading row: its two column captions
};
const std::vector<F29Row>& f29Rows(ConsolidationTab tab);

// A row of a summary tab: its frame, caption and the name of its amount label or field. Rows of
// two fields (purchases centralisation) name the second one too.
struct SummaryRow {
    const char* marco;
    const char* texto;
    const char* campo;
    const char* campo2;
};
const std::vector<SummaryRow>& summaryRows(ConsolidationTab tab);

// What a loader gives: amounts by field or label name, captions by label name, rows shown or
// hidden by field name, and commands enabled or disabled by name.
struct TabFigures {
    std::map<QString, double> valores;
    std::map<QString, QString> textos;
    std::map<QString, bool> visibles;
    std::map<QString, bool> habilitados;
};

// Code 544 of the purchases front tab: the month record's ndc544A (Null 0) when the national
// sales are totalized (tipoIngreso 1), else by the period yyyymm: X ndc544, Y ndc544POR, A the
// figure of documents after June 2008, B up to then, otroMes: code 544 purchases dated in
// another month.
double consolidatedCode544(int16_t tipoIngreso, const QVariant& ndc544A, int periodo, double X, double Y, double A,
                           double B, bool otroMes);

// The loaders: every establishment, month nMes of the books session (see each for exceptions).
TabFigures CargarRemuneracionesF29();
TabFigures CargarRemuneracionesCentral();
TabFigures CargarRetencionesF29();
TabFigures CargarRetencionesCentral();
// tipoIngresoVentas: the national sales entry mode the window found at its load.
TabFigures CargarComprasF29Anverso(int16_t tipoIngresoVentas);
TabFigures CargarComprasF29Reverso();
TabFigures CargarComprasCentral();
TabFigures CargarVentasF29Anverso();
TabFigures CargarVentasF29Reverso();
TabFigures CargarVentasCentral();

// The Form 50 tab: the section list (the last item by the books session's year) and a section's
// rows from gLineasF50.
QStringList f50SectionItems(int anio);
struct F50Row {
    bool visible = true;
    QString linea, descripcion, cod1, tasa, cod2, cod3, cod4;
    double base = 0, retenido = 0, credito = 0, impuesto = 0;
};
std::vector<F50Row> f50Section(int seccion, int anio);

// The code, line and caption the sales-lines detail gets from a front-tab sales field; false for
// a field without navigation.
struct SalesNavigation {
    QString codigo;
    int16_t linea = 0;
    QString titulo;
};
bool salesNavigation(int campo, SalesNavigation& destino);

} // namespace vt::shell
