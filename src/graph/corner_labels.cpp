#include "corner_labels.h"

#include "canvas_ops.h"
#include "graph_colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>

TCornerLabelKey CornerLabelKeyOf(const QImage& picture, const QFont& font, QSize size, int32_t margin, int32_t res)
{
    TCornerLabelKey key;
    key.Font = font;
    key.Size = size;
    key.PictureSize = picture.size();
    key.Format = picture.format();
    key.DotsPerMeterX = picture.dotsPerMeterX();
    key.DotsPerMeterY = picture.dotsPerMeterY();
    key.Margin = margin;
    key.Res = res;
    return key;
}

QList<QRect> PaintCornerLabelText(QPainter& painter, QSize size, int32_t margin, int32_t res)
{
    const int32_t m = margin, W = size.width(), H = size.height();
    // Both labels keep inside the plot along its bottom and top border, a little off the border
    // lines (where the thresholds rest by default) and far enough along them from the corners
    // that neither the handles there, with the ring the keys draw around one, nor a curve that
    // leaves a corner at 45 degrees or steeper crosses them.
    const int32_t offBorder = 4;
    const int32_t alongBorder = 18;
    const QFontMetrics metrics(painter.font(), painter.device());
    const int32_t originRoom = W - 2 * m - 2 * alongBorder;
    QList<QRect> boxes;
    boxes << TextAt(painter, QPoint(m + alongBorder, H - m - offBorder - metrics.height()), QStringLiteral("[0,0]"),
                    GraphColor::Plot, originRoom);
    const QString range = QStringLiteral("[%1,%1]").arg(res);
    const int32_t rangeWidth = std::min<int32_t>(metrics.horizontalAdvance(range), 60);
    boxes << TextAt(painter, QPoint(W - m - alongBorder - rangeWidth, m + offBorder + 1), range, GraphColor::Plot,
                    rangeWidth);
    return boxes;
}

QList<TCornerLabelBox> DrawCornerLabelText(const TCornerLabelKey& key)
{
    // Only the boxes are read back, and every pixel of them is drawn.
    QImage picture(key.PictureSize, key.Format);
    if (picture.isNull())
        return {};
    picture.setDotsPerMeterX(key.DotsPerMeterX);
    picture.setDotsPerMeterY(key.DotsPerMeterY);
    QPainter painter(&picture);
    // The state the graph's painter is in when it comes to the labels.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(key.Font);
    painter.setPen(GraphColor::LabelText);
    const QList<QRect> boxes = PaintCornerLabelText(painter, key.Size, key.Margin, key.Res);
    painter.end();
    QList<TCornerLabelBox> drawn;
    for (const QRect& box : boxes)
        if (const QRect inside = box & picture.rect(); !inside.isEmpty())
            drawn.append({inside, picture.copy(inside)});
    return drawn;
}

namespace {
// The one preparing thread and the window's thread meet here.
struct Preparation {
    std::mutex Lock;
    std::condition_variable Changed;
    enum { Idle, Waiting, Asked, Drawn } Now = Idle;
    TCornerLabelKey Key;
    QList<TCornerLabelBox> Boxes;
};

Preparation& Shared()
{
    static Preparation shared;
    return shared;
}
} // namespace

std::unique_ptr<QThread> BeginPreparingCornerLabels(const TCornerLabelKey& expected)
{
    Preparation& p = Shared();
    {
        const std::lock_guard<std::mutex> hold(p.Lock);
        if (p.Now != Preparation::Idle)
            return nullptr;
        p.Now = Preparation::Waiting;
    }
    std::unique_ptr<QThread> thread(QThread::create([expected] {
        // The font's look-up, its glyphs and its shaping are kept for this thread: the labels
        // asked for later find them ready, whatever the resolution.
        DrawCornerLabelText(expected);
        {
            QImage digits(QSize(120, 20), expected.Format);
            digits.setDotsPerMeterX(expected.DotsPerMeterX);
            digits.setDotsPerMeterY(expected.DotsPerMeterY);
            QPainter painter(&digits);
            painter.setFont(expected.Font);
            painter.drawText(QPoint(0, 15), QStringLiteral("0123456789"));
        }
        Preparation& p = Shared();
        std::unique_lock<std::mutex> hold(p.Lock);
        p.Changed.wait(hold, [&p] { return p.Now != Preparation::Waiting; });
        if (p.Now != Preparation::Asked)
            return;
        const TCornerLabelKey key = p.Key;
        hold.unlock();
        QList<TCornerLabelBox> boxes = DrawCornerLabelText(key);
        hold.lock();
        p.Boxes = std::move(boxes);
        p.Now = Preparation::Drawn;
        p.Changed.notify_all();
    }));
    thread->start();
    return thread;
}

std::optional<QList<TCornerLabelBox>> TakePreparedCornerLabels(const TCornerLabelKey& key)
{
    Preparation& p = Shared();
    std::unique_lock<std::mutex> hold(p.Lock);
    if (p.Now != Preparation::Waiting)
        return std::nullopt;
    p.Key = key;
    p.Now = Preparation::Asked;
    p.Changed.notify_all();
    p.Changed.wait(hold, [&p] { return p.Now == Preparation::Drawn; });
    p.Now = Preparation::Idle;
    return std::exchange(p.Boxes, {});
}

void DismissCornerLabelPreparation()
{
    Preparation& p = Shared();
    const std::lock_guard<std::mutex> hold(p.Lock);
    if (p.Now == Preparation::Waiting) {
        p.Now = Preparation::Idle;
        p.Changed.notify_all();
    }
}
