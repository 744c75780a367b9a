/*
 * Turns report templates into XML and back, and looks up the parts of a loaded template. Reading
 * runs top down: fromXml hands the stream to Reader, whose readPage, readBand and readObject each
 * consume one element and fill the tree of pages, bands and objects. toXml walks the same tree and
 * passes the finished text through readableXml. Both directions share the tables of band, object
 * and paper names, so a name that is written can be read again. A failed load leaves the template
 * as it was and reports the first error with its line.
 */
#include "platform/report/ReportTemplate.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Clears the flag along with setting the text, so a value such as [Total] keeps its brackets.
// Assigning text directly leaves the flag as it was.
void ReportObject::setText(const QString& value)
{
    text = value;
    expressions = false;
}

namespace {

// Read by readBand and, through reportBandKindName, by toXml. A kind without a row would be
// written with an empty type, which readBand refuses, so a new enum value needs its row here.
const struct { ReportBandKind kind; const char* name; } BandNames[] = {
    {ReportBandKind::ReportTitle, "reportTitle"}, {ReportBandKind::PageHeader, "pageHeader"},
    {ReportBandKind::ColumnHeader, "columnHeader"}, {ReportBandKind::MasterData, "masterData"},
    {ReportBandKind::DetailData, "detailData"}, {ReportBandKind::GroupHeader, "groupHeader"},
    {ReportBandKind::GroupFooter, "groupFooter"}, {ReportBandKind::Summary, "summary"},
    {ReportBandKind::PageFooter, "pageFooter"},
};

// toXml opens an object's element when its kind has a row here but closes one regardless, so a
// kind without a row would make it close the band instead.
const struct { ReportObjectKind kind; const char* name; } ObjectNames[] = {
    {ReportObjectKind::Text, "text"}, {ReportObjectKind::Line, "line"},
    {ReportObjectKind::Rect, "rect"}, {ReportObjectKind::Picture, "picture"},
};

// Sizes in millimetres as the word portrait means them in a template; landscape swaps the two.
const struct { const char* name; double width, height; } Papers[] = {
    {"A4", 210, 297}, {"A3", 297, 420}, {"HalfPage", 210, 148.5},
};

// Ten significant digits hide the binary noise of a double: 0.1 + 0.2 is written as 0.3. Font
// sizes, which are points, go through here too.
QString fmtMm(double v) { return QString::number(v, 'g', 10); }

// Expressions are full of double quotes (Dataset."Field"); the writer escapes them everywhere,
// which makes templates hard to read. Text content needs no escaping of quotes, and an attribute
// holding double quotes but no single ones can be delimited by single quotes.
QString readableXml(const QString& xml)
{
    // Matches a whole attribute whose value holds at least one escaped double quote and no
    // apostrophe. A value with both kinds of quote does not match and keeps its escapes, since
    // single quotes could not delimit it.
    static const QRegularExpression attr(QStringLiteral("(\\s[A-Za-z]+)=\"([^\"']*&quot;[^\"']*)\""));
    QString out;
    out.reserve(xml.size());
    int i = 0;
    // Each round copies the text up to the next tag and then the tag itself, because quotes in
    // text can simply be bare while those in attributes need new delimiters.
    while (i < xml.size()) {
        const int open = xml.indexOf(QLatin1Char('<'), i);
        const int textEnd = open < 0 ? int(xml.size()) : open;
        // An entity that is literally part of a text survives this, because the writer has already
        // escaped its ampersand and the sequence searched for no longer occurs in it.
        out += QStringView(xml).mid(i, textEnd - i).toString().replace(QLatin1String("&quot;"), QLatin1String("\""));
        if (open < 0) break;
        // The first closing bracket ends the tag because QXmlStreamWriter escapes that character
        // inside attribute values. XML from another source need not do so.
        const int close = xml.indexOf(QLatin1Char('>'), open);
        QString tag = xml.mid(open, (close < 0 ? xml.size() : close + 1) - open);
        auto it = attr.globalMatch(tag);
        QString fixed;
        int last = 0;
        while (it.hasNext()) {
            const auto m = it.next();
            fixed += QStringView(tag).mid(last, m.capturedStart() - last).toString();
            fixed += m.captured(1) + QStringLiteral("='") + m.captured(2).replace(QLatin1String("&quot;"), QLatin1String("\"")) + QLatin1Char('\'');
            // Counts in tag, not in fixed, which grows shorter than its source as entities are
            // replaced.
            last = int(m.capturedEnd());
        }
        out += fixed + QStringView(tag).mid(last).toString();
        i = close < 0 ? int(xml.size()) : close + 1;
    }
    return out;
}

// Each read method starts with the stream on the start tag of its element and, on success,
// normally leaves it on the matching end tag, which lets the caller's readNextStartElement find
// the next sibling. Broken XML between child elements merely ends the loops in readBand and
// readPage, which then return true; fromXml checks for it afterwards.
class Reader {
public:
    explicit Reader(const QString& xml) : x(xml) {}
    QXmlStreamReader x;
    QString error;

    // Returns false so that a caller can report and leave in one statement.
    bool fail(const QString& message)
    {
        // Later calls made while the readers unwind cannot replace the first message.
        if (error.isEmpty())
            error = QStringLiteral("Template baris %1: %2").arg(x.lineNumber()).arg(message);
        return false;
    }

    // Refuses a misspelt attribute instead of dropping it silently. An attribute added to a read
    // method must also join the list passed here, or files that use it stop loading.
    bool checkAttributes(const QStringList& allowed)
    {
        for (const auto& a : x.attributes())
            if (!allowed.contains(a.name().toString()))
                return fail(QStringLiteral("atribut \"%1\" tidak dikenal pada <%2>.")
                                .arg(a.name().toString(), x.name().toString()));
        return true;
    }

    // The default replaces an absent attribute, not an empty one: an empty font gives an empty
    // family. Call it while the stream is on the start tag, because the attributes belong to the
    // current token.
    QString str(const char* name, const QString& def = {}) const
    {
        const auto a = x.attributes();
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : def;
    }

    bool num(const char* name, double& out)
    {
        const QString s = str(name);
        if (s.isEmpty()) return true;
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok || v < 0) return fail(QStringLiteral("nilai %1=\"%2\" bukan ukuran yang sah.").arg(QLatin1String(name), s));
        out = v;
        return true;
    }

    // Absent or empty keeps the caller's value, as in num. Case matters, so True is an error.
    bool flag(const char* name, bool& out)
    {
        const QString s = str(name);
        if (s.isEmpty()) return true;
        if (s == QLatin1String("true") || s == QLatin1String("1")) out = true;
        else if (s == QLatin1String("false") || s == QLatin1String("0")) out = false;
        else return fail(QStringLiteral("nilai %1=\"%2\" harus true atau false.").arg(QLatin1String(name), s));
        return true;
    }

    // Expects a freshly built object, because absent attributes keep its defaults and frame sides
    // are added to those already set. One attribute list serves all four kinds: a line with a font
    // loads, though toXml will not write that font back.
    bool readObject(ReportObjectKind kind, ReportObject& o)
    {
        o.kind = kind;
        if (!checkAttributes({"name", "left", "top", "width", "height", "font", "size", "bold", "italic",
                              "underline", "align", "valign", "wrap", "stretch", "frame", "lineWidth",
                              "format", "decimalSeparator", "thousandSeparator", "expressions"}))
            return false;
        o.name = str("name");
        if (!num("left", o.left) || !num("top", o.top) || !num("width", o.width) || !num("height", o.height)
            || !num("size", o.fontSize) || !num("lineWidth", o.lineWidth) || !flag("bold", o.bold)
            || !flag("italic", o.italic) || !flag("underline", o.underline) || !flag("wrap", o.wordWrap)
            || !flag("stretch", o.stretch) || !flag("expressions", o.expressions))
            return false;
        o.fontFamily = str("font", o.fontFamily);
        o.displayFormat = str("format");
        const QString ds = str("decimalSeparator"), ts = str("thousandSeparator");
        // Each separator is a single QChar. An empty attribute counts as absent and leaves the
        // null character in place.
        if (ds.size() > 1 || ts.size() > 1) return fail(QStringLiteral("pemisah harus satu karakter."));
        if (!ds.isEmpty()) o.decimalSeparator = ds[0];
        if (!ts.isEmpty()) o.thousandSeparator = ts[0];
        Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
        const QString ha = str("align", QStringLiteral("left")), va = str("valign", QStringLiteral("top"));
        if (ha == QLatin1String("center")) h = Qt::AlignHCenter;
        else if (ha == QLatin1String("right")) h = Qt::AlignRight;
        else if (ha == QLatin1String("justify")) h = Qt::AlignJustify;
        else if (ha != QLatin1String("left")) return fail(QStringLiteral("align=\"%1\" tidak dikenal.").arg(ha));
        if (va == QLatin1String("center")) v = Qt::AlignVCenter;
        else if (va == QLatin1String("bottom")) v = Qt::AlignBottom;
        else if (va != QLatin1String("top")) return fail(QStringLiteral("valign=\"%1\" tidak dikenal.").arg(va));
        // The two parts occupy different bits, so toXml can take them apart again with Qt's
        // alignment masks.
        o.alignment = h | v;
        const QString fr = str("frame");
        // Sides may be parted by spaces, commas or bars and come in any order: left,top gives 1 |
        // 2 = 3. Naming all four gives 15, the same as all, and none adds nothing.
        for (const QString& side : fr.split(QRegularExpression(QStringLiteral("[ ,|]+")), Qt::SkipEmptyParts)) {
            if (side == QLatin1String("all")) o.frame |= FrameAll;
            else if (side == QLatin1String("left")) o.frame |= FrameLeft;
            else if (side == QLatin1String("top")) o.frame |= FrameTop;
            else if (side == QLatin1String("right")) o.frame |= FrameRight;
            else if (side == QLatin1String("bottom")) o.frame |= FrameBottom;
            else if (side != QLatin1String("none")) return fail(QStringLiteral("frame=\"%1\" tidak dikenal.").arg(side));
        }
        // Must follow the reading of the attributes, because it moves the stream to the end tag. A
        // nested element is an error here. The body of a line or rectangle is read and ignored.
        const QString body = x.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (x.hasError()) return fail(x.errorString());
        // Text keeps its body exactly, spaces and line breaks included, while a picture is trimmed
        // and decoded from base64. A picture without a body is valid and stays null. The image
        // format is recognised from the bytes, so it need not be PNG.
        if (kind == ReportObjectKind::Text)
            o.text = body;
        else if (kind == ReportObjectKind::Picture && !body.trimmed().isEmpty()
                 && !o.picture.loadFromData(QByteArray::fromBase64(body.trimmed().toLatin1())))
            return fail(QStringLiteral("gambar %1 tidak bisa dibaca.").arg(o.name));
        return true;
    }

    bool readBand(ReportBand& b)
    {
        if (!checkAttributes({"type", "name", "height", "dataset", "master", "masterField", "detailField",
                              "condition", "data", "group", "notOnFirstPage", "startNewPage"}))
            return false;
        const QString type = str("type");
        bool known = false;
        for (const auto& bn : BandNames)
            if (type == QLatin1String(bn.name)) { b.kind = bn.kind; known = true; }
        // The type has no default: when absent it is an empty string, matches no row and fails
        // here.
        if (!known) return fail(QStringLiteral("jenis band \"%1\" tidak dikenal.").arg(type));
        b.name = str("name");
        b.dataset = str("dataset");
        b.master = str("master");
        b.masterField = str("masterField");
        b.detailField = str("detailField");
        b.condition = str("condition");
        b.data = str("data");
        b.group = str("group");
        if (!num("height", b.height) || !flag("notOnFirstPage", b.notOnFirstPage) || !flag("startNewPage", b.startNewPage))
            return false;
        while (x.readNextStartElement()) {
            bool matched = false;
            // After readObject the stream stands on the end tag of the same name, so no later row
            // matches and the element is read once.
            for (const auto& on : ObjectNames) {
                if (x.name() == QLatin1String(on.name)) {
                    matched = true;
                    auto o = std::make_unique<ReportObject>();
                    if (!readObject(on.kind, *o)) return false;
                    b.objects.push_back(std::move(o));
                }
            }
            if (!matched) return fail(QStringLiteral("elemen <%1> tidak dikenal dalam band.").arg(x.name().toString()));
        }
        return true;
    }

    // The order of steps decides the size: the paper gives the base, the orientation swaps it, and
    // explicit width and height override the result. Landscape A4 becomes 297 x 210, while width
    // 100 and height 200 stay as given even with landscape.
    bool readPage(ReportPageDef& p)
    {
        if (!checkAttributes({"name", "paper", "orientation", "width", "height", "marginLeft", "marginTop",
                              "marginRight", "marginBottom"}))
            return false;
        p.name = str("name");
        const QString paper = str("paper", QStringLiteral("A4"));
        bool known = false;
        for (const auto& pp : Papers)
            if (paper == QLatin1String(pp.name)) { p.width = pp.width; p.height = pp.height; known = true; }
        if (!known) return fail(QStringLiteral("kertas \"%1\" tidak dikenal.").arg(paper));
        const QString orient = str("orientation", QStringLiteral("portrait"));
        if (orient == QLatin1String("landscape")) std::swap(p.width, p.height);
        else if (orient != QLatin1String("portrait")) return fail(QStringLiteral("orientation=\"%1\" tidak dikenal.").arg(orient));
        if (!num("width", p.width) || !num("height", p.height) || !num("marginLeft", p.marginLeft)
            || !num("marginTop", p.marginTop) || !num("marginRight", p.marginRight) || !num("marginBottom", p.marginBottom))
            return false;
        // Some printable area must remain: on portrait A4, side margins of 105 each add up to 210
        // and are refused. Margins not given count with their default of 10, so a page 20 wide
        // needs smaller ones.
        if (p.width <= p.marginLeft + p.marginRight || p.height <= p.marginTop + p.marginBottom)
            return fail(QStringLiteral("halaman lebih kecil dari marginnya."));
        while (x.readNextStartElement()) {
            if (x.name() != QLatin1String("band"))
                return fail(QStringLiteral("elemen <%1> tidak dikenal dalam halaman.").arg(x.name().toString()));
            auto b = std::make_unique<ReportBand>();
            if (!readBand(*b)) return false;
            p.bands.push_back(std::move(b));
        }
        return true;
    }
};

}  // namespace

QString reportBandKindName(ReportBandKind kind)
{
    for (const auto& bn : BandNames)
        if (bn.kind == kind) return QLatin1String(bn.name);
    return {};
}

// Size and margins come from the defaults in ReportPageDef, so changing those changes this page
// too.
ReportTemplate ReportTemplate::empty()
{
    ReportTemplate t;
    t.pages.push_back(std::make_unique<ReportPageDef>());
    t.pages.back()->name = QStringLiteral("Page1");
    return t;
}

// Builds a separate template and moves it over this one at the end, so a failure changes neither
// name nor pages. Success destroys the old tree, and with it whatever earlier pointers from
// findObject, findBand or objects referred to. error may be null and is written only on failure.
bool ReportTemplate::fromXml(const QString& xml, QString* error)
{
    Reader r(xml);
    ReportTemplate t;
    // Turns true once a report root with known attributes is found; the steps after that can only
    // turn it back.
    bool ok = false;
    if (r.x.readNextStartElement()) {
        if (r.x.name() != QLatin1String("report")) {
            r.fail(QStringLiteral("elemen utama harus <report>."));
        } else if (r.checkAttributes({"name", "version"})) {
            t.name = r.str("name");
            ok = true;
            while (ok && r.x.readNextStartElement()) {
                if (r.x.name() != QLatin1String("page")) {
                    ok = r.fail(QStringLiteral("elemen <%1> tidak dikenal dalam report.").arg(r.x.name().toString()));
                    break;
                }
                auto p = std::make_unique<ReportPageDef>();
                ok = r.readPage(*p);
                // Runs even when readPage failed, which does no harm to the result because t is
                // then discarded as a whole.
                t.pages.push_back(std::move(p));
            }
        }
    }
    // readNextStartElement returns false both at an end tag and on broken XML, so this check tells
    // a finished report from one cut short.
    if (ok && r.x.hasError()) ok = r.fail(r.x.errorString());
    if (ok && t.pages.empty()) ok = r.fail(QStringLiteral("template tidak punya halaman."));
    // Covers input in which no root element could be read, such as an empty string, where none of
    // the earlier fail calls has run.
    if (!ok && r.error.isEmpty()) r.fail(r.x.hasError() ? r.x.errorString() : QStringLiteral("bukan template laporan."));
    if (!ok) {
        if (error) *error = r.error;
        return false;
    }
    *this = std::move(t);
    return true;
}

// Many values equal to their defaults are left out, so changing a default in the structs also
// changes what files already saved mean.
QString ReportTemplate::toXml() const
{
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    if (!name.isEmpty()) w.writeAttribute(QStringLiteral("name"), name);
    for (const auto& p : pages) {
        w.writeStartElement(QStringLiteral("page"));
        if (!p->name.isEmpty()) w.writeAttribute(QStringLiteral("name"), p->name);
        bool paperWritten = false;
        // Sizes are compared exactly and the first fit wins. HalfPage at 210 x 148.5 is written as
        // portrait although it is wider than high, since the word refers to the table and not to
        // the shape.
        for (const auto& pp : Papers) {
            const bool portrait = p->width == pp.width && p->height == pp.height;
            const bool land = p->width == pp.height && p->height == pp.width;
            if (!paperWritten && (portrait || land)) {
                w.writeAttribute(QStringLiteral("paper"), QLatin1String(pp.name));
                w.writeAttribute(QStringLiteral("orientation"), portrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
                paperWritten = true;
            }
        }
        // No orientation is needed here: readPage starts from A4 and then takes both numbers as
        // they stand.
        if (!paperWritten) {
            w.writeAttribute(QStringLiteral("width"), fmtMm(p->width));
            w.writeAttribute(QStringLiteral("height"), fmtMm(p->height));
        }
        w.writeAttribute(QStringLiteral("marginLeft"), fmtMm(p->marginLeft));
        w.writeAttribute(QStringLiteral("marginTop"), fmtMm(p->marginTop));
        w.writeAttribute(QStringLiteral("marginRight"), fmtMm(p->marginRight));
        w.writeAttribute(QStringLiteral("marginBottom"), fmtMm(p->marginBottom));
        for (const auto& b : p->bands) {
            w.writeStartElement(QStringLiteral("band"));
            w.writeAttribute(QStringLiteral("type"), reportBandKindName(b->kind));
            // An empty string can be left out because str gives an empty string for an absent
            // attribute.
            auto opt = [&](const char* n, const QString& v) { if (!v.isEmpty()) w.writeAttribute(QLatin1String(n), v); };
            opt("name", b->name);
            w.writeAttribute(QStringLiteral("height"), fmtMm(b->height));
            opt("dataset", b->dataset);
            opt("master", b->master);
            opt("masterField", b->masterField);
            opt("detailField", b->detailField);
            opt("condition", b->condition);
            opt("data", b->data);
            opt("group", b->group);
            if (b->notOnFirstPage) w.writeAttribute(QStringLiteral("notOnFirstPage"), QStringLiteral("true"));
            if (b->startNewPage) w.writeAttribute(QStringLiteral("startNewPage"), QStringLiteral("true"));
            for (const auto& o : b->objects) {
                for (const auto& on : ObjectNames)
                    if (on.kind == o->kind) w.writeStartElement(QLatin1String(on.name));
                opt("name", o->name);
                w.writeAttribute(QStringLiteral("left"), fmtMm(o->left));
                w.writeAttribute(QStringLiteral("top"), fmtMm(o->top));
                w.writeAttribute(QStringLiteral("width"), fmtMm(o->width));
                w.writeAttribute(QStringLiteral("height"), fmtMm(o->height));
                // Font, alignment, format and frame are saved for texts alone; set on another kind
                // of object, they are lost on saving.
                if (o->kind == ReportObjectKind::Text) {
                    // Written unconditionally, because an absent font reads back as Arial.
                    w.writeAttribute(QStringLiteral("font"), o->fontFamily);
                    w.writeAttribute(QStringLiteral("size"), fmtMm(o->fontSize));
                    if (o->bold) w.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
                    if (o->italic) w.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
                    if (o->underline) w.writeAttribute(QStringLiteral("underline"), QStringLiteral("true"));
                    const Qt::Alignment h = o->alignment & Qt::AlignHorizontal_Mask;
                    const Qt::Alignment v = o->alignment & Qt::AlignVertical_Mask;
                    if (h != Qt::AlignLeft)
                        w.writeAttribute(QStringLiteral("align"), h == Qt::AlignHCenter ? QStringLiteral("center")
                                         : h == Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("justify"));
                    if (v != Qt::AlignTop)
                        w.writeAttribute(QStringLiteral("valign"), v == Qt::AlignVCenter ? QStringLiteral("center") : QStringLiteral("bottom"));
                    // wrap and expressions default to true and are written when false; the other
                    // flags default to false and are written when true.
                    if (!o->wordWrap) w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("false"));
                    if (o->stretch) w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("true"));
                    if (!o->expressions) w.writeAttribute(QStringLiteral("expressions"), QStringLiteral("false"));
                    opt("format", o->displayFormat);
                    if (!o->decimalSeparator.isNull()) w.writeAttribute(QStringLiteral("decimalSeparator"), QString(o->decimalSeparator));
                    if (!o->thousandSeparator.isNull()) w.writeAttribute(QStringLiteral("thousandSeparator"), QString(o->thousandSeparator));
                    if (o->frame) {
                        // The full value 15 becomes the short form all, while 5, for example,
                        // becomes left right.
                        QStringList sides;
                        if (o->frame == FrameAll) sides << QStringLiteral("all");
                        else {
                            if (o->frame & FrameLeft) sides << QStringLiteral("left");
                            if (o->frame & FrameTop) sides << QStringLiteral("top");
                            if (o->frame & FrameRight) sides << QStringLiteral("right");
                            if (o->frame & FrameBottom) sides << QStringLiteral("bottom");
                        }
                        w.writeAttribute(QStringLiteral("frame"), sides.join(QLatin1Char(' ')));
                    }
                }
                // A text without a frame drops its line width, which then reads back as the
                // default 0.2.
                if (o->kind != ReportObjectKind::Picture && (o->kind != ReportObjectKind::Text || o->frame))
                    w.writeAttribute(QStringLiteral("lineWidth"), fmtMm(o->lineWidth));
                // Content comes last because it closes the start tag, after which no attribute can
                // follow.
                if (o->kind == ReportObjectKind::Text) {
                    w.writeCharacters(o->text);
                } else if (o->kind == ReportObjectKind::Picture && !o->picture.isNull()) {
                    // Pictures are encoded anew as PNG whatever format they were loaded from.
                    // Base64 turns the bytes into plain characters that XML can hold.
                    QByteArray png;
                    QBuffer buf(&png);
                    buf.open(QIODevice::WriteOnly);
                    o->picture.save(&buf, "PNG");
                    w.writeCharacters(QString::fromLatin1(png.toBase64()));
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return readableXml(out);
}

// Takes the first match in page, band and object order, ignoring case, so a later duplicate cannot
// be reached by name. Unnamed objects are skipped, which makes an empty name find nothing. The
// template keeps ownership, yet the object can be changed through the pointer even when the
// template is const.
ReportObject* ReportTemplate::findObject(const QString& objectName) const
{
    for (const auto& p : pages)
        for (const auto& b : p->bands)
            for (const auto& o : b->objects)
                if (!o->name.isEmpty() && o->name.compare(objectName, Qt::CaseInsensitive) == 0)
                    return o.get();
    return nullptr;
}

// Follows the rules of findObject. Bands and objects are searched apart, so a band and an object
// may share a name.
ReportBand* ReportTemplate::findBand(const QString& bandName) const
{
    for (const auto& p : pages)
        for (const auto& b : p->bands)
            if (!b->name.isEmpty() && b->name.compare(bandName, Qt::CaseInsensitive) == 0)
                return b.get();
    return nullptr;
}

// Lists matches in document order, unnamed ones included. The pointers are borrowed and must not
// be deleted or kept beyond the life of their objects.
QList<ReportObject*> ReportTemplate::objects(ReportObjectKind kind) const
{
    QList<ReportObject*> out;
    for (const auto& p : pages)
        for (const auto& b : p->bands)
            for (const auto& o : b->objects)
                if (o->kind == kind) out << o.get();
    return out;
}
