/*
 * Turns laid-out pages into compressed byte arrays and back. build() runs the report and hands
 * each page to pack(), which writes an item as an object number, a byte of flags and only the
 * parts those flags announce; page() reads them in the same order, so a change to one needs the
 * same change in the other. The object numbers are shared by all pages through m_objects, with
 * m_index as its reverse. The objects themselves are only pointed to and must live as long as the
 * pages are read.
 */
#include "platform/report/ReportPageStore.h"

#include "platform/report/Report.h"
#include "platform/report/ReportValue.h"

#include <QDataStream>
#include <QIODevice>
#include <QDateTime>

namespace {

// All eight bits are in use: a further flag needs a wider type in both pack() and page().
enum ItemFlag : quint8 {
    NewBand = 1,    // band number, kind and top follow
    FullRect = 2,   // the whole rectangle follows
    Height = 4,     // a stretched height follows
    HasText = 8,
    HasValue = 16,
    Resized = 32,   // the font size the text was set in follows
    Overflow = 64,
    HasLead = 128,  // the text before its end value, and that value
};

// Values a text can carry: the types the engine computes with; any other through QVariant.
enum ValueTag : quint8 { Invalid, Null, String, LongLong, Double, Decimal, Bool, Date, DateTime, Other };

void writeValue(QDataStream& out, const QVariant& v)
{
    const int type = v.metaType().id();
    // This test has to come first, since an invalid variant counts as null too.
    if (!v.isValid()) {
        out << quint8(Invalid);
    } else if (v.isNull()) {
        // A null keeps its type's id. Ids of custom types such as ReportDecimal are given out at
        // run time, so the bytes hold good only within the running program.
        out << quint8(Null) << qint32(type);
    } else if (type == QMetaType::QString) {
        out << quint8(String) << v.toString().toUtf8();
    } else if (type == QMetaType::LongLong) {
        out << quint8(LongLong) << v.toLongLong();
    } else if (type == QMetaType::Double) {
        out << quint8(Double) << v.toDouble();
    } else if (type == qMetaTypeId<ReportDecimal>()) {
        out << quint8(Decimal) << v.value<ReportDecimal>().units;
    } else if (type == QMetaType::Bool) {
        out << quint8(Bool) << v.toBool();
    } else if (type == QMetaType::QDate) {
        out << quint8(Date) << v.toDate();
    } else if (type == QMetaType::QDateTime) {
        out << quint8(DateTime) << v.toDateTime();
    } else {
        // The variant writes its own type ahead of its data, so an int, for one, comes back as an
        // int and not as a qlonglong. The type needs stream operators.
        out << quint8(Other) << v;
    }
}

// Each case must take exactly the bytes writeValue() put after its tag, or everything later on the
// page is read from the wrong place. Invalid has no data and falls to the default.
QVariant readValue(QDataStream& in)
{
    quint8 tag = Invalid;
    in >> tag;
    switch (tag) {
    case Null: {
        qint32 type = 0;
        in >> type;
        return QVariant(QMetaType(type));
    }
    case String: {
        QByteArray utf8;
        in >> utf8;
        return QString::fromUtf8(utf8);
    }
    case LongLong: {
        qint64 n = 0;
        in >> n;
        return n;
    }
    case Double: {
        double d = 0;
        in >> d;
        return d;
    }
    case Decimal: {
        qint64 units = 0;
        in >> units;
        return QVariant::fromValue(ReportDecimal{units});
    }
    case Bool: {
        bool b = false;
        in >> b;
        return b;
    }
    case Date: {
        QDate d;
        in >> d;
        return d;
    }
    case DateTime: {
        QDateTime d;
        in >> d;
        return d;
    }
    case Other: {
        QVariant v;
        in >> v;
        return v;
    }
    default:
        return {};
    }
}

}  // namespace

bool ReportPageStore::build(Report& report)
{
    clear();
    const bool ok = report.run([this](ReportPage& page) {
        m_pages.push_back(pack(page));
        return true;
    });
    // A failed run may already have packed some pages; they are dropped so that no partial report
    // remains.
    if (!ok) clear();
    return ok;
}

// Pages, objects and index go together: a packed page holds positions in m_objects and means
// nothing without them.
void ReportPageStore::clear()
{
    m_pages.clear();
    m_pages.shrink_to_fit();
    m_objects.clear();
    m_index.clear();
}

qint64 ReportPageStore::bytes() const
{
    qint64 n = 0;
    for (const QByteArray& p : m_pages) n += p.size();
    return n;
}

QByteArray ReportPageStore::pack(const ReportPage& page)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Items of one page share its left margin: an item's left is the margin plus its object's.
    const double x0 = page.items.empty() || !page.items.front().object
                          ? 0 : page.items.front().rect.left() - page.items.front().object->left;
    out << qint32(page.number) << page.width << page.height << x0 << quint32(page.items.size());
    // The band written last, as page() will remember it. A first item in band 0 differs from -1
    // and so writes its band.
    int seq = -1;
    ReportBandKind kind = ReportBandKind::MasterData;
    double top = 0;
    for (const ReportItem& it : page.items) {
        const ReportObject* o = it.object;
        int index = m_index.value(o, -1);
        // An object gets its number when first met on any page. A null object gets one as well and
        // comes back as null.
        if (index < 0) {
            index = int(m_objects.size());
            m_objects.push_back(o);
            m_index.insert(o, index);
        }
        const double left = o ? o->left : 0, width = o ? o->width : 0, height = o ? o->height : 0;
        const double objectTop = o ? o->top : 0;
        // Items of a band usually share this value: tops of 55 and 62 with object tops of 5 and 12
        // both give 50, so the second item need not repeat the band. Subtracting and adding
        // doubles back can miss the last digit, hence the exact test below.
        const double bandTop = it.rect.top() - objectTop;
        quint8 flags = 0;
        if (it.bandSeq != seq || it.bandKind != kind || bandTop != top) flags |= NewBand;
        // The position is written only where the object's own would not give it back exactly.
        if (x0 + left != it.rect.left() || width != it.rect.width() || bandTop + objectTop != it.rect.top())
            flags |= FullRect;
        else if (it.rect.height() != height)
            flags |= Height;
        if (!it.text.isEmpty()) flags |= HasText;
        if (it.value.isValid()) flags |= HasValue;
        if (it.fontSize > 0) flags |= Resized;
        if (it.overflow) flags |= Overflow;
        if (it.endValue.isValid()) flags |= HasLead;
        // Always present, and ahead of the optional parts, because the flags tell page() which of
        // them follow.
        out << quint32(index) << flags;
        if (flags & NewBand) {
            seq = it.bandSeq;
            kind = it.bandKind;
            top = bandTop;
            out << qint32(seq) << quint8(kind) << top;
        }
        if (flags & FullRect)
            out << it.rect.left() << it.rect.top() << it.rect.width() << it.rect.height();
        else if (flags & Height)
            out << it.rect.height();
        if (flags & HasText) out << it.text.toUtf8();
        if (flags & HasValue) writeValue(out, it.value);
        if (flags & Resized) out << it.fontSize;
        if (flags & HasLead) {
            // Written even when empty, so that the flag always stands for two parts.
            out << it.lead.toUtf8();
            writeValue(out, it.endValue);
        }
    }
    // Level 1 is zlib's fastest, chosen over the smallest result.
    return qCompress(data, 1);
}

ReportPage ReportPageStore::page(int index) const
{
    ReportPage page;
    if (index < 0 || index >= count()) return page;
    const QByteArray data = qUncompress(m_pages[size_t(index)]);
    QDataStream in(data);
    qint32 number = 0;
    quint32 items = 0;
    double x0 = 0;
    in >> number >> page.width >> page.height >> x0 >> items;
    page.number = number;
    page.items.reserve(items);
    // These live outside the loop because an item without NewBand takes the band of the item
    // before it.
    qint32 seq = 0;
    quint8 kind = 0;
    double top = 0;
    for (quint32 i = 0; i < items && in.status() == QDataStream::Ok; ++i) {
        quint32 objectIndex = 0;
        quint8 flags = 0;
        in >> objectIndex >> flags;
        ReportItem it;
        const ReportObject* o = objectIndex < m_objects.size() ? m_objects[objectIndex] : nullptr;
        it.object = o;
        // What the object already knows is not packed but taken from it again.
        if (o) {
            it.kind = o->kind;
            it.name = o->name;
            if (o->kind == ReportObjectKind::Text) it.displayFormat = o->displayFormat;
        }
        if (flags & NewBand) in >> seq >> kind >> top;
        it.bandSeq = seq;
        it.bandKind = ReportBandKind(kind);
        if (flags & FullRect) {
            double x = 0, y = 0, w = 0, h = 0;
            in >> x >> y >> w >> h;
            it.rect = QRectF(x, y, w, h);
        } else {
            double h = o ? o->height : 0;
            if (flags & Height) in >> h;
            // The same sums that pack() compared with the item's rectangle, so they give the same
            // doubles.
            it.rect = QRectF(x0 + (o ? o->left : 0), top + (o ? o->top : 0), o ? o->width : 0, h);
        }
        if (flags & HasText) {
            QByteArray utf8;
            in >> utf8;
            it.text = QString::fromUtf8(utf8);
        }
        if (flags & HasValue) it.value = readValue(in);
        if (flags & Resized) in >> it.fontSize;
        if (flags & HasLead) {
            QByteArray utf8;
            in >> utf8;
            it.lead = QString::fromUtf8(utf8);
            it.endValue = readValue(in);
        }
        // This flag has no data behind it: the bit is the value.
        it.overflow = flags & Overflow;
        page.items.push_back(std::move(it));
    }
    return page;
}
