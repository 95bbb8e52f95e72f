#pragma once
// How wide a page's word-wrapped caption must be to take at most two lines.

#include <QFont>
#include <QSize>
#include <QString>

class QTextLayout;

namespace vt::pages {

// The narrowest width, in pixels, at which a word-wrapped text in font takes at most two lines as a
// label breaks it (two lines of the font high), with the label's small allowance added. A text
// that cannot take two lines gets its natural width.
// When oneLine is given and the text lies on one line, it gets the text's size on one line as a
// label measures it (left unset otherwise).
int twoLineWidth(const QFont& font, const QString& text, QSize* oneLine = nullptr);

// The text as a label lays it out: a line feed breaks the line.
QString labelLayoutText(const QString& text);
// Breaks a layout of labelLayoutText as a label does: at words, left to right.
void labelLayout(QTextLayout& layout);

} // namespace vt::pages
