// The tax authority's check of a Form 29 upload file.

#include "platform/sii/UploadCheck.h"

#include <QFile>
#include <QRegularExpression>

namespace vt::sii {
namespace {

// Checks an upload file's fixed layout behind a replaceable checker. The default one reads the
// file and hands its bytes to checkUploadBytes(), which walks the records and leaves each detail
// field to validField(). Zero accepts, a positive number is the refused record (1 also for a wrong
// total size), and -1 means the file could not be opened.
class ShapeChecker : public UploadChecker {
public:
    int16_t nuc_sii(const QString& argument) override
    {
        QString path = argument;
        // Only the one blank the caller appends is cut.
        if (path.endsWith(QLatin1Char(' ')))
            path.chop(1);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        return checkUploadBytes(file.readAll());
    }
};

std::unique_ptr<UploadChecker>& current()
{
    static std::unique_ptr<UploadChecker> instance = std::make_unique<ShapeChecker>();
    return instance;
}

bool validField(const QByteArray& f)
{
    // The lookahead fixes 15 characters after the sign, and the rest allows at most one point:
    // "1234+000000000012.50" passes, "1234+00000000001.2.3" does not.
    static const QRegularExpression amount(QStringLiteral("^\\d{4}[+-](?=[0-9.]{15}$)0*[1-9]?[0-9]*\\.?[0-9]*$"));
    static const QRegularExpression text(QStringLiteral("^\\d{4} .{15}$"));
    if (f == QByteArray(20, ' '))
        return true;
    // Latin-1 gives one character per byte, so the patterns' widths count bytes.
    const QString s = QString::fromLatin1(f);
    return amount.match(s).hasMatch() || text.match(s).hasMatch();
}

} // namespace

UploadChecker& checker() { return *current(); }

std::unique_ptr<UploadChecker> install(std::unique_ptr<UploadChecker> replacement)
{
    // Moved out first, since the assignment below would otherwise destroy the checker being
    // returned.
    std::unique_ptr<UploadChecker> previous = std::move(current());
    current() = replacement ? std::move(replacement) : std::make_unique<ShapeChecker>();
    return previous;
}

int16_t checkUploadBytes(const QByteArray& bytes)
{
    // Zero is a multiple of 82, so an empty file needs its own test.
    if (bytes.isEmpty() || bytes.size() % 82 != 0)
        return 1;
    const int records = static_cast<int>(bytes.size() / 82);
    static const QRegularExpression header(
        QStringLiteral("^0\\d{4}(0[1-9]|1[0-2])0029(\\d{6})[0-9 ]\\d{7}[0-9K]006020{10}0{33}WIN    $"));
    for (int r = 0; r < records; ++r) {
        const QByteArray rec = bytes.mid(qsizetype(r) * 82, 82);
        // The line feed may stand only at offset 81, so shifted records and CR LF endings are
        // refused.
        if (rec.at(81) != '\n' || rec.left(81).contains('\n') || rec.contains('\r'))
            return static_cast<int16_t>(r + 1);
        if (r == 0) {
            const auto m = header.match(QString::fromLatin1(rec.left(81)));
            // The six-digit count includes the header: 164 bytes need "000002", and a header alone
            // is refused.
            if (!m.hasMatch() || m.captured(2).toInt() != records || records < 2)
                return 1;
            continue;
        }
        if (rec.at(0) != '1')
            return static_cast<int16_t>(r + 1);
        // Fields start at offsets 1, 21, 41 and 61; the last ends at 80, just before the line
        // feed.
        for (int f = 0; f < 4; ++f)
            if (!validField(rec.mid(1 + f * 20, 20)))
                return static_cast<int16_t>(r + 1);
    }
    return 0;
}

} // namespace vt::sii
