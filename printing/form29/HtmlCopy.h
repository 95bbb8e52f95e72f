#pragma once
// The HTML copy of the open month's Form 29: the period's template of the PAR folder with every
// "$name$" placeholder (any letter case) replaced by the month's printed value, written in
// Windows-1252 with CRLF line ends into the taxpayer's F29_HTML folder.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace vt::printing {

// Placeholder and value.
using HtmlReplacements = std::vector<std::pair<QString, QString>>;

// The open month's HTML copy: <program>/../Ruts/<8 digits>/F29_HTML/<8 digits>.F29.<mm>.<yyyy>.htm.
QString f29HtmlPath();
QString f29HtmlFileName();
QString f29HtmlFolder();
// A value made safe for the page: "&", "<", ">" and quotes as entities.
QString htmlEscape(const QString& value);

} // namespace vt::printing

void GeneraHtmlF29();
// Replaces rows 0..n of the table in every line of origen into destino; false (after a box with
// the path) when a file cannot be opened.
bool ReemplazaMarcasArchivo(const QString& origen, const QString& destino, const vt::printing::HtmlReplacements& marcas,
                            int n);
