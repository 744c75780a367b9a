#include "platform/report/ReportPainter.h"

#include "platform/report/ReportFont.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportValue.h"

#include <QPaintDevice>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

// A device sets its glyphs at a whole number of pixels: on a screen a text comes out up to a few
// per cent wider than the page measured it (8 points at 96 dpi are 10.7 pixels, set at 11), and
// a figure fitted to its box would lose its first digit, the lines of a wrapped text run past
// its foot. Such a text is set a pixel smaller until it fits, measured on the device, as the page
// shrinks a text to its box; one line, as on the page, fits any height.
void fitToRoom(QPainter& p, QFont f, const QRectF& room, int flags, const QString& text)
{
    const bool lines = text.contains(QLatin1Char('\n'));
    const auto need = [&] { return p.boundingRect(QRectF(0, 0, room.width(), 1e6), flags, text).size(); };
    QSizeF size = need();
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    double pixels = std::round(f.pointSizeF() * dpi / 72);
    while ((size.width() > room.width() || (lines && size.height() > room.height())) && pixels > 1) {
        const double ratio = std::min(room.width() / size.width(), lines ? room.height() / size.height() : 1.0);
        pixels = std::max(1.0, std::min(pixels - 1, std::floor(pixels * ratio)));
        f.setPixelSize(int(pixels));
        p.setFont(f);
        size = need();
    }
}

}  // namespace

namespace ReportPainter {

void paintPage(QPainter& p, const ReportPage& page, double k)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, page.width * k, page.height * k), Qt::white);
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    auto px = [k](const QRectF& r) { return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k); };
    for (const ReportItem& it : page.items) {
        const ReportObject* o = it.object;
        if (!o) continue;
        const QRectF r = px(it.rect);
        QPen pen(Qt::black, std::max(0.5, o->lineWidth * k));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (it.kind) {
        case ReportObjectKind::Line:
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ReportObjectKind::Rect:
            p.drawRect(r);
            break;
        case ReportObjectKind::Picture:
            if (!o->picture.isNull()) {
                const QSizeF s = QSizeF(o->picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(r.topLeft(), s), o->picture);
            }
            break;
        case ReportObjectKind::Text: {
            if (o->frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
            if (o->frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
            if (o->frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
            if (o->frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
            QFont f = reportFont(*o);
            // the font's em in device pixels, expressed in the device's points
            const double points = it.fontSize > 0 ? it.fontSize : o->fontSize;
            f.setPointSizeF(std::max(0.1, points * 25.4 / 72 * k * 72 / dpi));
            f.setUnderline(o->underline);
            p.setFont(f);
            const double pad = ReportTextPadding * k;
            const QRectF inner = r.adjusted(pad, pad, -pad, -pad);
            const bool oneLine = ReportValue::isNumber(it.value) || ReportValue::isDate(it.value);
            int flags = int(o->alignment);
            if (o->wordWrap && !oneLine) flags |= Qt::TextWordWrap;
            if (!it.overflow) {
                // The device's glyphs differ a little from the measuring font's: breaking the
                // text again here could take a line more than the box was given.
                const QString shown = flags & Qt::TextWordWrap
                    ? reportWrapLines(*o, it.text, points).join(QLatin1Char('\n')) : it.text;
                flags &= ~int(Qt::TextWordWrap);
                // A text larger on the device than on the page first takes the margin on the side
                // it runs towards (below, as much as the page lets a last line reach), then is set
                // smaller; one that fits stands where it did.
                QRectF room = inner;
                if (o->alignment & Qt::AlignHCenter) room.adjust(-pad, 0, pad, 0);
                else if (o->alignment & Qt::AlignRight) room.setLeft(r.left());
                else room.setRight(r.right());
                if (o->alignment & Qt::AlignVCenter) room.adjust(0, -pad / 2, 0, pad / 2);
                else if (o->alignment & Qt::AlignBottom) room.setTop(r.top());
                else room.setBottom(r.bottom());
                fitToRoom(p, f, room, flags, shown);
                // Not clipped: a line may reach into the box's margin (the layout lets it), and
                // the underscore lies at the very foot of the line, past the inner rectangle.
                p.drawText(room, flags | Qt::TextDontClip, shown);
                break;
            }
            // Too large even at the smallest size: never a figure without its leading digits,
            // and a cut text ends in a mark.
            p.save();
            p.setClipRect(r);
            const QFontMetricsF fm(f, p.device());
            if (oneLine) {
                const int n = std::max(1, int(inner.width() / fm.horizontalAdvance(QLatin1Char('#'))));
                p.drawText(inner, int(o->alignment), QString(n, QLatin1Char('#')));
            } else if (!(flags & Qt::TextWordWrap) && !it.text.contains(QLatin1Char('\n'))) {
                p.drawText(inner, flags, fm.elidedText(it.text, Qt::ElideRight, inner.width()));
            } else {
                p.drawText(inner, flags, it.text);
                const QString mark = QStringLiteral("\u2026");
                const QRectF m(inner.right() - fm.horizontalAdvance(mark), inner.bottom() - fm.height(),
                               fm.horizontalAdvance(mark), fm.height());
                p.fillRect(m, Qt::white);
                p.drawText(m, int(Qt::AlignRight | Qt::AlignBottom), mark);
            }
            p.restore();
            break;
        }
        }
    }
    p.restore();
}

}  // namespace ReportPainter
