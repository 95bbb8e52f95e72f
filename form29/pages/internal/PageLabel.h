#pragma once
// The labels of a Form 29 page: a page sizes over a hundred of them, and a plain label lays its
// text out (and shapes it) again for every size asked, three times for its hints alone, though an
// unwrapped text is the same size at any width. This one keeps the sizes it measured while its
// text and font stay, and answers with the sizes a plain label gives.

#include <QFont>
#include <QLabel>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace vt::pages {

class PageLabel : public QLabel {
public:
    explicit PageLabel(const QString& text, QWidget* parent = nullptr);
    ~PageLabel() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // The narrowest width at which the text, word-wrapped, takes at most two lines (see
    // twoLineWidth), from the text as the label lays it out.
    int twoLineWidth() const;

private:
    // True when the label shows plain text with nothing around it, the case answered here; any
    // other (rich text, margins, a frame, a shortcut) is left to the plain label.
    bool answersItself() const;
    // The size of the text broken at lineWidth (any width when not wrapped), as the font metrics'
    // bounding rectangle gives it; measured once per width while the text and font stay.
    QSize textSize(int lineWidth) const;
    QSize measureText(int lineWidth) const;
    // Keeps a size measured at lineWidth, the oldest other than the one-line size going first
    // when enough are kept.
    QSize keepSize(int lineWidth, QSize size) const;
    // Forgets the sizes kept when the text or the font changed.
    void keepSizesForText() const;
    // The label's size at width w (-1: its preferred width), as a plain label computes it.
    QSize sizeForWidth(int w) const;

    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable std::vector<std::pair<int, QSize>> sizes_;
    // The hints, with what they were measured for.
    struct Hints {
        QString text;
        QFont font;
        int alignment = 0;
        QSize minimum, maximum;
        QSize sh, msh;
    };
    mutable std::unique_ptr<Hints> hints_;
};

} // namespace vt::pages
