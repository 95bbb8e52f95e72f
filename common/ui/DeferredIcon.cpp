// A picture made the first time it is drawn or measured.

#include "common/ui/DeferredIcon.h"

#include <QIconEngine>
#include <memory>

namespace vt::ui {
namespace {

// Stands in for a picture that is not made yet. Drawing, sizes, pixmaps and the name all go
// through icon(), which runs the shared function on first use and answers from the kept result
// afterwards.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<std::function<QIcon()>> make) : make_(std::move(make)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Answered without icon(), since a mere null test would otherwise make the picture; it stays
    // false even if the function gives a null icon.
    bool isNull() override { return false; }
    // A clone taken before first use shares the function but runs it for itself; one taken later
    // copies the finished icon.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& icon()
    {
        if (make_) {
            icon_ = (*make_)();
            // The empty pointer marks the picture as made, so even a null result is not asked for
            // again.
            make_.reset();
        }
        return icon_;
    }
    std::shared_ptr<std::function<QIcon()>> make_;
    QIcon icon_;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make)
{
    // The QIcon owns the engine and deletes it.
    return QIcon(new DeferredIconEngine(std::make_shared<std::function<QIcon()>>(std::move(make))));
}

} // namespace vt::ui
