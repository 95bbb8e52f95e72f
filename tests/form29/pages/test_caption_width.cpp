// A caption's two-line width: the narrowest width at which the text takes two lines, found with as
// few layouts of the text as can settle it, is the one each width laid out on its own gives.

#include "form29/pages/internal/CaptionWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTextLayout>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

// The definition: the narrowest width from half the natural width up that fits, each width laid
// out in a layout of its own, widths fitting from some width on.
int twoLineWidthByDefinition(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    QString lineas = text;
    lineas.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lineas, font);
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opcion);
    int natural = fm.horizontalAdvance(text);
    if (!lineas.contains(QChar::LineSeparator)) {
        layout.beginLayout();
        QTextLine linea = layout.createLine();
        linea.setLineWidth(1e6);
        layout.endLayout();
        if (linea.textLength() == lineas.size())
            natural = qRound(linea.cursorToX(int(lineas.size())));
    }
    const auto fits = [&](int ancho) {
        layout.beginLayout();
        for (QTextLine linea = layout.createLine(); linea.isValid(); linea = layout.createLine())
            linea.setLineWidth(ancho);
        layout.endLayout();
        qreal altura = 0;
        for (int i = 0; i < layout.lineCount(); ++i)
            altura += (i > 0 ? fm.leading() : 0) + layout.lineAt(i).height();
        return layout.lineCount() <= 2 && qCeil(altura) <= 2 * fm.lineSpacing();
    };
    int bajo = natural / 2;
    int alto = natural + 1;
    while (bajo < alto) {
        const int medio = (bajo + alto) / 2;
        if (fits(medio))
            alto = medio;
        else
            bajo = medio + 1;
    }
    return bajo + fm.averageCharWidth();
}

} // namespace

TEST(CaptionWidth, EqualsEachWidthLaidOutOnItsOwn)
{
    const char* textos[] = {
        "Ventas y/o Servicios prestados Exentos o No Gravados del giro",
        "Notas de Crédito emitidas por Facturas asociadas al Giro y Notas de Crédito recibidas de terceros por "
        "retención parcial de cambio de sujeto.",
        "IVA",
        "Remanente de crédito fiscal mes anterior",
        "Crédito por Impuesto Específico al Petróleo Diésel (Art. 7° Ley N° 18.502, Arts. 1° y 3° D.S. N° 311/86)",
        "Una palabra larguísimaquenocabeenningunamitad y otras",
        "Primera línea\ny la segunda de un texto partido",
        "Tasa ≥ 10% · con signos de otra letra ∑ ≠ ≈",
        "   espacios al comienzo y al final   ",
    };
    QFont normal = QApplication::font();
    normal.setPointSizeF(normal.pointSizeF() - 1);
    QFont negrita = normal;
    negrita.setBold(true);
    for (const QFont& font : {QApplication::font(), normal, negrita})
        for (const char* t : textos) {
            SCOPED_TRACE(font.key().toStdString() + " | " + t);
            const QString texto = QString::fromUtf8(t);
            EXPECT_EQ(vt::pages::twoLineWidth(font, texto), twoLineWidthByDefinition(font, texto));
        }
}
