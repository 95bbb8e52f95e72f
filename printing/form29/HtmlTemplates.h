#pragma once
// The installed HTML pages of the Form 29 layouts: one table of every placeholder the period's
// copy fills, each under the caption of its line of the form and its code, the two check boxes
// as inputs.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vt::printing {

// The template of a period ("f292016_0.htm"...).
QString htmlTemplateName(int16_t anio, int16_t mes);
// The codes of group D of a period (none before 201410).
QStringList htmlCodesOfPeriod(int16_t anio, int16_t mes);
// The placeholders a template of that period holds, in table order (for the installed pages).
QStringList htmlPlaceholdersOfPeriod(int16_t anio, int16_t mes);
// The installed pages of the eleven layouts: their names, one written to a path, all into a
// folder (false when one cannot be written).
QStringList htmlTemplateNames();
bool writeHtmlTemplate(const QString& name, const QString& path);
bool writeHtmlTemplates(const QString& folder);
// A row of a code as the pages' tables hold it (its line's caption, the code, the value), for a code
// the period's template has no placeholder for.
QString htmlCodeRow(int16_t code, const QString& value);

} // namespace vt::printing
