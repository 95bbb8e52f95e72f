#pragma once
// How wide a page's word-wrapped caption must be to take at most two lines.

#include <QFont>
#include <QString>

namespace vt::pages {

// The narrowest width, in pixels, at which a word-wrapped text in font takes at most two lines as a
// label breaks it (two lines of the font high), with the label's small allowance added. A text
// that cannot take two lines gets its natural width.
int twoLineWidth(const QFont& font, const QString& text);

} // namespace vt::pages
