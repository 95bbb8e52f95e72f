// A page's label answers every size question as a plain label with the same text, font and
// settings does, also after its text or font changed, so that a page lays out to the same pixels.

#include "form29/pages/internal/PageLabel.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct LabelCase {
    const char* text;
    bool wrap;
    Qt::Alignment alignment;
    int minimumWidth;
};

void expectSameSizes(const QLabel& plain, const vt::pages::PageLabel& page)
{
    EXPECT_EQ(page.minimumSizeHint(), plain.minimumSizeHint());
    EXPECT_EQ(page.sizeHint(), plain.sizeHint());
    for (int w : {0, 1, 40, 97, 150, 233, 310, 480, 800, 2000})
        EXPECT_EQ(page.heightForWidth(w), plain.heightForWidth(w)) << "width " << w;
}

void configure(QLabel& l, const LabelCase& c, const QFont& font)
{
    l.setFont(font);
    l.setWordWrap(c.wrap);
    l.setAlignment(c.alignment);
    if (c.minimumWidth > 0)
        l.setMinimumWidth(c.minimumWidth);
}

} // namespace

TEST(PageLabel, SizesAsAPlainLabel)
{
    const LabelCase cases[] = {
        {"Ventas y/o Servicios prestados Exentos o No Gravados del giro", true, Qt::AlignLeft | Qt::AlignVCenter, 0},
        {"Ventas y/o Servicios prestados Exentos o No Gravados del giro", true, Qt::AlignLeft | Qt::AlignVCenter, 230},
        {"Notas de Crédito emitidas por Facturas asociadas al Giro y Notas de Crédito recibidas de terceros por "
         "retención parcial de cambio de sujeto.",
         true, Qt::AlignLeft | Qt::AlignVCenter, 0},
        {"Primera línea\ny la segunda de un texto partido", true, Qt::AlignLeft | Qt::AlignVCenter, 120},
        {"Tasa ≥ 10% · con signos de otra letra ∑ ≠ ≈", true, Qt::AlignCenter, 0},
        {"Una palabra larguísimaquenocabeenningunamitad y otras", true, Qt::AlignCenter, 0},
        {"IVA", true, Qt::AlignCenter, 0},
        {"", true, Qt::AlignLeft, 0},
        {"", false, Qt::AlignLeft, 0},
        {"37", false, Qt::AlignRight | Qt::AlignVCenter, 18},
        {"538", false, Qt::AlignRight | Qt::AlignVCenter, 0},
        {"+", false, Qt::AlignCenter, 12},
        {"   espacios al comienzo y al final   ", false, Qt::AlignLeft, 0},
        {"Tab\tentre palabras y un\rretorno", false, Qt::AlignLeft, 0},
        {"Tab\tentre palabras y un\rretorno", true, Qt::AlignLeft, 0},
        {"Remanente de crédito fiscal mes anterior", false, Qt::AlignLeft, 0},
    };
    QFont normal = QApplication::font();
    normal.setPointSizeF(normal.pointSizeF() - 1);
    QFont negrita = normal;
    negrita.setBold(true);
    for (const QFont& font : {normal, negrita})
        for (const LabelCase& c : cases) {
            SCOPED_TRACE(font.key().toStdString() + " | " + c.text + (c.wrap ? " | wrapped" : ""));
            const QString texto = QString::fromUtf8(c.text);
            QLabel plain(texto);
            vt::pages::PageLabel page(texto);
            configure(plain, c, font);
            configure(page, c, font);
            expectSameSizes(plain, page);
        }
}

// Sizes kept for one text or font are not answered for the next: captions change by period.
TEST(PageLabel, FollowsItsTextAndFont)
{
    const LabelCase c{"Débito", true, Qt::AlignLeft | Qt::AlignVCenter, 0};
    QLabel plain(QStringLiteral("Débito"));
    vt::pages::PageLabel page(QStringLiteral("Débito"));
    configure(plain, c, QApplication::font());
    configure(page, c, QApplication::font());
    expectSameSizes(plain, page);
    const QString largo = QStringLiteral("Adiciones al Débito por IEPD, Ley 20.765, de los meses anteriores");
    plain.setText(largo);
    page.setText(largo);
    {
        SCOPED_TRACE("new text");
        expectSameSizes(plain, page);
    }
    QFont chica = page.font();
    chica.setPointSize(7);
    plain.setFont(chica);
    page.setFont(chica);
    {
        SCOPED_TRACE("new font");
        expectSameSizes(plain, page);
    }
}

// A caption given its two-line width before it is first measured, as a page does, sizes as a plain
// label given the same width; dragged through many widths, as a resized window asks, every answer
// stays a plain label's, also for the widths asked again after the many. One caption holds a
// character of a fallback font, which its two-line search measures another way.
TEST(PageLabel, SizesAtItsTwoLineWidthAndThroughADraggedWidth)
{
    for (const char* texto : {"Crédito por Impuesto Específico al Petróleo Diésel (Art. 7° Ley N° 18.502)",
                              "Notas de Débito emitidas asociadas al Giro y Notas de Débito recibidas de terceros"}) {
        SCOPED_TRACE(texto);
        const LabelCase c{texto, true, Qt::AlignLeft | Qt::AlignVCenter, 0};
        vt::pages::PageLabel page(QString::fromUtf8(c.text));
        QLabel plain(QString::fromUtf8(c.text));
        configure(plain, c, QApplication::font());
        configure(page, c, QApplication::font());
        const int ancho = page.twoLineWidth();
        plain.setMinimumWidth(ancho);
        page.setMinimumWidth(ancho);
        expectSameSizes(plain, page);
        for (int w = 100; w < 900; w += 7)
            ASSERT_EQ(page.heightForWidth(w), plain.heightForWidth(w)) << "width " << w;
        expectSameSizes(plain, page);
    }
}
