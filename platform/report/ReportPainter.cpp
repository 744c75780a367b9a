#include "platform/report/ReportPainter.h"

#include "platform/report/ReportLayout.h"

#include <QPaintDevice>
#include <QPainter>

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
            QFont f(o->fontFamily);
            // the font's em in device pixels, expressed in the device's points
            const double points = it.fontSize > 0 ? it.fontSize : o->fontSize;
            f.setPointSizeF(std::max(0.1, points * 25.4 / 72 * k * 72 / dpi));
            f.setBold(o->bold);
            f.setItalic(o->italic);
            f.setUnderline(o->underline);
            p.setFont(f);
            const double pad = ReportTextPadding * k;
            int flags = int(o->alignment);
            if (o->wordWrap) flags |= Qt::TextWordWrap;
            p.drawText(r.adjusted(pad, pad, -pad, -pad), flags, it.text);
            break;
        }
        }
    }
    p.restore();
}

}  // namespace ReportPainter
