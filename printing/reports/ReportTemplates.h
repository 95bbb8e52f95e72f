#pragma once
// The report templates, drawn by code and registered by file name in one table, and the open
// report the layout preview works on: parameter values, field positions, fonts, highlight colours
// and page margins, all in twips. A path whose file name is not in the table fails as a missing
// file.

#include <QHash>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>
#include <optional>

namespace vt::report {

// A parameter field of section 2, where the printed items are positioned.
// The parameter kReportTitleField prints the control's report title.
inline const QString kReportTitleField = QStringLiteral("{ReportTitle}");
struct TemplateField {
    QString parameter;
    int left = 0, top = 0, width = 1000;
    int16_t alignment = 1; // 1 left, 2 right, 3 centred
    QString whenEmpty;     // printed when the value is empty (an amount without a figure reads "0")
    // Put before a value read from a table page's row (a total reads "$" as its parameter does).
    QString rowPrefix;
    // A box of a pre-printed sheet: a wider value is shrunk and cut to its width, so that it does
    // not run into the next box.
    bool fitsBox = false;
    // With fitsBox: a value no legible size holds on one line is broken at its blanks into up to
    // this many lines, at a size at which they share the box's height (twips).
    int16_t lines = 1;
    int height = 0;
};

// Fixed drawing of the page (frames, captions), in twips from the page origin; a text with a
// switch is drawn while that parameter's value is "true".
struct TemplateText {
    int left = 0, top = 0;
    QString text;
    QString shownBy;
    int16_t fontSize = 9; // Arial, points
    QString shownWith;    // when set, drawn only while that parameter has a value
};
struct TemplateLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString shownWith; // as TemplateText's
};

// A column of a row list: a field of its table and where its value is printed.
struct TemplateColumn {
    QString field;
    int left = 0, width = 1000;
    int16_t alignment = 1; // as TemplateField
    QString format;        // a Format pattern for the value; empty: the value as read
};

// The rows of a table of the report's data file 0, one printed line each from top down. A line
// that would pass bottom starts a new page, which draws the texts, lines and fields again.
struct TemplateRows {
    QString table;   // a table, or a FROM list with joins
    QString orderBy; // ORDER BY field list; empty: the table's order (a sort field comes first)
    int top = 0, lineHeight = 240, bottom = 15000;
    QVector<TemplateColumn> columns;
    // Condition on the rows; each "{NAME}" in it is bound to the value of that parameter.
    QString where;
    // The parameter whose value "true" prints the rows (empty: always printed).
    QString shownBy;
    // Column captions, drawn on the pages of rows only: fixed, and fields of parameters.
    QVector<TemplateText> captions;
    QVector<TemplateField> captionFields;
    // A column whose field is "{NAME}" prints the field this table gives for the caption in
    // parameter NAME; nothing when the caption has none.
    QHash<QString, QString> fieldOfCaption;
    // A book's detail pages (0 remunerations, 1 withholdings, 2 purchases, 3 sales) printed with
    // the book's direct-print layout for the month {MES} and establishment {CODSUC} (0: all), in
    // place of the row list; -1 prints the row list.
    int16_t directBook = -1;
};

// A page printed after the rows while its parameter's value is "true" (always when shownBy is
// empty). With a table the page is printed once per row of that table of data file `dataFile`,
// and a field whose parameter names a column of the row prints the row's value as an amount.
// With `establishmentsFile` too, each row's page is headed by its own establishment (its
// nlNumItemSuc in that data file's Sucursales) in place of the report's PARAM1 line, and the row
// of all establishments (99) by none: a page of one establishment's figures, or of all, never
// carries the line of the first establishment the report was handed.
struct TemplatePage {
    QString shownBy;
    QVector<TemplateText> texts;
    QVector<TemplateField> fields;
    QString table;
    int dataFile = 0;
    QString orderBy;
    int establishmentsFile = -1;
};

// A template wider than high prints in landscape.
struct ReportTemplate {
    QString file; // file name, as the callers name it ("Form292016.rpt")
    // The named section that holds the fields (section 2), whose font a report control may set.
    QString fieldSection = QStringLiteral("HEADER");
    int pageWidth = 12240, pageHeight = 20160;
    // The paper the page is laid on (1 letter, 5 legal); 0 leaves the printer's paper as it is.
    int16_t paperSize = 0;
    QVector<TemplateField> fields;
    QVector<TemplateText> texts;
    QVector<TemplateLine> lines;
    std::optional<TemplateRows> rows; // none: a page of fields only
    QVector<TemplatePage> closingPages;
};

// The establishment line of a book report's header ("PARAM1") at `left`, `width` wide, under the
// taxpayer's lines: an establishment with a long name and address breaks onto a second line above
// the header's rule, or prints smaller, and stays inside the page.
TemplateField establishmentField(int left, int width);
// The taxpayer's name line of a book report's header ("Nombre") at `left`, `width` wide: a long name
// prints smaller, whole and inside the page, above the RUT's line.
TemplateField companyNameField(int left, int width);
// The header's rule under that line (twips from the top): a page that prints the line starts what
// follows below it.
constexpr int kReglaCabecera = 2050;

// Adds or replaces a template under its file name (compared without letter case).
void registerTemplate(const ReportTemplate& plantilla);
const ReportTemplate* findTemplate(const QString& fileName);
// Registers `fill`, which registers templates, to run once before the next registration or look-up
// (in the order they were given): a start that prints nothing does not draw them.
void registerTemplateSource(std::function<void()> fill);

struct ReportError {
    int number = 0;
    QString description;
};

inline constexpr uint32_t kBlanco = 0xFFFFFF, kNegro = 0x000000, kRojo = 0xFF0000;

// One field object of the open report.
struct FieldObject {
    QString parameter;
    int left = 0, top = 0, width = 0;
    int16_t alignment = 1;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 9;
    uint32_t backColor = kBlanco; // 0xRRGGBB
    uint32_t borderColor = kNegro;
    bool fitsBox = false; // as the template's field
    int16_t lines = 1;    // as the template's field
    int height = 0;       // as the template's field
};

// The engine's open report: a copy of the template that the caller changes.
class ReportDocument {
public:
    // Opens the template a path names (its file name is looked up in the table).
    static std::optional<ReportDocument> open(const QString& path, ReportError& error);

    const ReportTemplate& plantilla() const { return plantilla_; }
    // Sections are numbered 1 to kSections; the fields live in section 2.
    static constexpr int kSections = 5;
    static bool validSection(int index) { return index >= 1 && index <= kSections; }
    QVector<FieldObject>& section(int index) { return index == 2 ? campos_ : vacia_; }
    // The value printed in the parameter's fields; false when the template has no such parameter.
    bool setParameter(const QString& nombre, const QString& valor);
    QString parameter(const QString& nombre) const { return valores_.value(nombre); }
    // Whether a switch parameter holds "true" (any letter case).
    bool isOn(const QString& nombre) const;
    // The first field of a parameter; nullptr when none.
    FieldObject* firstField(const QString& parametro);

    int leftMargin = 0;
    int topMargin = 0;

private:
    ReportTemplate plantilla_;
    QVector<FieldObject> campos_;
    QVector<FieldObject> vacia_;
    QHash<QString, QString> valores_;
};

} // namespace vt::report
