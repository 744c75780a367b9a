/*
 * Fills an existing .xlsx file in place by editing its XML, so that what is not touched passes
 * through as it was loaded. Opening finds the first worksheet through the workbook's
 * relationships, reads the shared strings and gives each row and cell an explicit position. The
 * cell methods then search and change that one parsed sheet by row and column, both counted from
 * 1, and rely on those positions. Deleting a row renumbers what lies below it, together with
 * formulas, merged ranges and defined names. Saving works on copies of the package and the trees,
 * so the loaded template stays usable afterwards. Apart from the reference helpers, nothing here
 * may be called before an open that returned true.
 */
#include "platform/spreadsheet/XlsxTemplate.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "platform/spreadsheet/XlsxWriter.h"

namespace {

// Compares names with any namespace prefix cut off, because the file's producer is free to choose
// the prefix: "r:id" and "rel:id" both answer to "id". The first match in attribute order wins;
// without one the result is a null string.
QString attributeByLocalName(const XmlNode& n, const QString& local)
{
    for (const auto& a : n.attributes) {
        const qsizetype colon = a.first.indexOf(QLatin1Char(':'));
        if ((colon < 0 ? a.first : a.first.mid(colon + 1)) == local)
            return a.second;
    }
    return {};
}

// The package path of a relationship target seen from `base` ("xl/").
QString resolveTarget(const QString& base, const QString& target)
{
    // A leading slash means the target counts from the package root, so the base is not applied.
    // Entry names carry no leading slash, hence the cut.
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    // Resolves the path segment by segment: "xl/" with "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml", and "../docs/a.xml" drops the "xl" and gives "docs/a.xml".
    QStringList parts = (base + target).split(QLatin1Char('/'));
    QStringList out;
    for (const QString& p : parts) {
        if (p == QLatin1String(".."))
            out.removeLast();
        else if (!p.isEmpty() && p != QLatin1String("."))
            out.append(p);
    }
    return out.join(QLatin1Char('/'));
}

// Moves each end of a range, or a single reference, up by one when it lies below the deleted row.
// With row 5 deleted, "A4:C7" becomes "A4:C6" and "C8" becomes "C7". Column letters and "$" signs
// are kept, and an end that does not parse as a cell reference is left as it is.
QString shiftRange(const QString& range, int deletedRow)
{
    QStringList ends = range.split(QLatin1Char(':'));
    for (QString& e : ends) {
        int r = 0, c = 0;
        if (XlsxRef::parse(e, r, c) && r > deletedRow) {
            const qsizetype digits = e.indexOf(QRegularExpression(QStringLiteral("\\d")));
            e = e.left(digits) + QString::number(r - 1);
        }
    }
    return ends.join(QLatin1Char(':'));
}

// True only when both ends lie on the given row: for row 5, "B5:D5" does and "B5:D6" does not. An
// end that cannot be parsed also gives false, so deleteRow keeps such a merge.
bool rangeWithinRow(const QString& range, int row)
{
    for (const QString& e : range.split(QLatin1Char(':'))) {
        int r = 0, c = 0;
        if (!XlsxRef::parse(e, r, c) || r != row)
            return false;
    }
    return true;
}

// Takes out value, formula and inline string together with the type attribute, which describes the
// value just removed. Other attributes stay, above all the style, so a filled cell keeps the
// template's look. With no type left the cell counts as numeric, which setCellNumber relies on.
void clearValue(XmlNode& cell)
{
    cell.children.removeIf([](const XmlNode& n) {
        return !n.isText && (n.localName() == QLatin1String("v") || n.localName() == QLatin1String("f") ||
                             n.localName() == QLatin1String("is"));
    });
    cell.removeAttribute(QStringLiteral("t"));
}

// Adjusts the formulas of one cell. The "ref" attribute, the area a shared or array formula
// covers, has to move along with the formula text. References without a sheet name mean the sheet
// the cell stands on, so they are the ones moved here.
void shiftFormulasIn(XmlNode& node, int deletedRow)
{
    for (XmlNode& ch : node.children) {
        if (ch.isText)
            continue;
        if (ch.localName() == QLatin1String("f")) {
            if (ch.hasAttribute(QStringLiteral("ref")))
                ch.setAttribute(QStringLiteral("ref"), shiftRange(ch.attribute(QStringLiteral("ref")), deletedRow));
            for (XmlNode& t : ch.children)
                if (t.isText)
                    t.text = XlsxRef::shiftRowsUp(t.text, deletedRow, QString(), true);
        }
    }
}
}  // namespace

// Accepts one to three letters and a row number, each optionally preceded by "$"; ranges and sheet
// names do not match. Row and column count from 1. Without a match the outputs are left untouched.
// A row of 0 is refused, and so is one too large for an int, since toInt then yields 0.
bool XlsxRef::parse(const QString& ref, int& row, int& col)
{
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?(\\d+)$"));
    const auto m = re.match(ref);
    if (!m.hasMatch())
        return false;
    // Letters are digits of a base 26 number without a zero: "AB" gives 1, then 1 * 26 + 2 = 28.
    col = 0;
    for (QChar ch : m.captured(1).toUpper())
        col = col * 26 + (ch.unicode() - u'A' + 1);
    row = m.captured(2).toInt();
    return row > 0;
}

// Scans the formula once from left to right and copies everything except the row numbers it
// lowers, so spacing, "$" signs and letter case survive. A reference with a sheet name moves if
// that name is sheetName, one without moves if moveUnqualified is set. With row 5 deleted, "$B$7"
// becomes "$B$6" and "B4" stays.
QString XlsxRef::shiftRowsUp(const QString& formula, int deletedRow, const QString& sheetName, bool moveUnqualified)
{
    static const QRegularExpression cellRef(QStringLiteral("\\$?[A-Za-z]{1,3}\\$?(\\d+)"));
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; };
    QString out;
    QString qualifier;  // sheet name of the reference that follows, when one was just read
    bool qualified = false;
    qsizetype i = 0;
    const qsizetype n = formula.size();
    while (i < n) {
        const QChar c = formula.at(i);
        if (c == u'"' || c == u'\'') {
            // A text literal, or a quoted sheet name before "!".
            qsizetype j = i + 1;
            QString inner;
            while (j < n) {
                // A doubled quote stands for one quote character inside the literal and does not
                // end it: 'It''s'!A1 yields the sheet name It's. The raw text is what gets copied
                // to the output; the unescaped form serves only the name comparison.
                if (formula.at(j) == c) {
                    if (j + 1 < n && formula.at(j + 1) == c) {
                        inner += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                inner += formula.at(j++);
            }
            // If the closing quote is missing, j equals n: the rest of the formula is copied and i
            // lands past the end, which stops the loop.
            out += formula.mid(i, j + 1 - i);
            i = j + 1;
            if (c == u'\'' && i < n && formula.at(i) == u'!') {
                qualifier = inner;
                qualified = true;
                out += u'!';
                ++i;
            }
            continue;
        }
        if (isWordChar(c) || c == u'$') {
            // Anchored at i, so the pattern cannot skip ahead to a later reference. What follows
            // the match decides whether it is one: in "LOG10(" the bracket marks a function, in
            // "Q1!A1" the exclamation mark makes Q1 a sheet name, and another word character means
            // a longer name.
            const auto m = cellRef.match(formula, i, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
            const qsizetype end = m.hasMatch() ? m.capturedEnd() : -1;
            const bool isRef = m.hasMatch() &&
                               (end >= n || (!isWordChar(formula.at(end)) && formula.at(end) != u'(' &&
                                             formula.at(end) != u'!'));
            if (isRef) {
                // Sheet names are compared without regard to case, as spreadsheets treat them.
                const bool move = qualified ? qualifier.compare(sheetName, Qt::CaseInsensitive) == 0
                                            : moveUnqualified;
                const int row = m.captured(1).toInt();
                if (move && row > deletedRow)
                    out += formula.mid(i, m.capturedStart(1) - i) + QString::number(row - 1);
                else
                    out += m.captured(0);
                i = end;
                // "A1:B2" keeps the qualifier for its second end.
                if (!(i < n && formula.at(i) == u':'))
                    qualified = false;
                else
                    out += formula.at(i++);
                continue;
            }
            // Consumes the whole word at once. Going on one character at a time would find a false
            // reference in the tail of a name, such as the A7 in "TOTAL_A7".
            qsizetype j = i;
            while (j < n && (isWordChar(formula.at(j)) || formula.at(j) == u'$'))
                ++j;
            const QString word = formula.mid(i, j - i);
            out += word;
            i = j;
            if (i < n && formula.at(i) == u'!') {
                qualifier = word;
                qualified = true;
                out += u'!';
                ++i;
            } else {
                // A defined name or function uses up the sheet name before it, which must not
                // carry over to the next reference.
                qualified = false;
            }
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

bool XlsxTemplate::open(const QString& path, QString& error)
{
    // The list is appended to below, and cells refer to it by position. Strings left from an
    // earlier open would shift every index.
    m_sharedStrings.clear();
    if (!m_package.load(path, error))
        return false;
    if (!m_workbook.parse(m_package.entry(QStringLiteral("xl/workbook.xml")), error)) {
        // Here error still holds the parser's message; it is wrapped with the file and the part it
        // came from.
        error = QStringLiteral("%1: xl/workbook.xml: %2").arg(path, error);
        return false;
    }
    XmlTree rels;
    if (!rels.parse(m_package.entry(QStringLiteral("xl/_rels/workbook.xml.rels")), error)) {
        error = QStringLiteral("%1: xl/_rels/workbook.xml.rels: %2").arg(path, error);
        return false;
    }
    // The first sheet is the first in the workbook's own list. Its part may have any file name, so
    // the path is found by matching the relationship id.
    const XmlNode* sheets = m_workbook.root().child(QStringLiteral("sheets"));
    const XmlNode* first = sheets ? sheets->child(QStringLiteral("sheet")) : nullptr;
    if (!first) {
        error = QStringLiteral("%1: the workbook holds no worksheet").arg(path);
        return false;
    }
    m_sheetName = first->attribute(QStringLiteral("name"));
    const QString relId = attributeByLocalName(*first, QStringLiteral("id"));
    m_sheetPath.clear();
    QString sharedPath;
    for (const XmlNode& rel : rels.root().children) {
        if (rel.isText)
            continue;
        const QString target = resolveTarget(QStringLiteral("xl/"), rel.attribute(QStringLiteral("Target")));
        if (rel.attribute(QStringLiteral("Id")) == relId)
            m_sheetPath = target;
        if (rel.attribute(QStringLiteral("Type")).endsWith(QLatin1String("/sharedStrings")))
            sharedPath = target;
    }
    if (m_sheetPath.isEmpty() || !m_sheet.parse(m_package.entry(m_sheetPath), error)) {
        error = QStringLiteral("%1: the first worksheet cannot be read %2").arg(path, error);
        return false;
    }
    if (!sharedPath.isEmpty() && m_package.contains(sharedPath)) {
        XmlTree shared;
        if (!shared.parse(m_package.entry(sharedPath), error)) {
            error = QStringLiteral("%1: %2: %3").arg(path, sharedPath, error);
            return false;
        }
        // Each string item adds an entry even when its text is empty, because a cell names its
        // string by its index among these items.
        for (const XmlNode& si : shared.root().children) {
            if (si.isText || si.localName() != QLatin1String("si"))
                continue;
            QString text;
            for (const XmlNode& part : si.children)  // <t>, or rich-text runs <r><t>; not phonetic runs
                if (!part.isText && part.localName() != QLatin1String("rPh"))
                    text += part.innerText();
            m_sharedStrings.append(text);
        }
    }
    // The other methods use sheetData() without testing for null; this check is what allows that.
    if (!sheetData()) {
        error = QStringLiteral("%1: the first worksheet has no cell data").arg(path);
        return false;
    }
    // Rows and cells may leave out their positions; give every one its reference.
    int rowNo = 0;
    for (XmlNode* row : sheetData()->childrenNamed(QStringLiteral("row"))) {
        // A row without a number follows the one before it: rows marked 3, unmarked, 7 become 3,
        // 4, 7. Cells are treated the same way by column, and their references are rewritten with
        // the row's number. findCell compares these references as plain text and needs them in
        // this uniform form.
        rowNo = row->hasAttribute(QStringLiteral("r")) ? row->attribute(QStringLiteral("r")).toInt() : rowNo + 1;
        row->setAttribute(QStringLiteral("r"), QString::number(rowNo));
        int colNo = 0;
        for (XmlNode* cell : row->childrenNamed(QStringLiteral("c"))) {
            int r = 0, c = 0;
            if (XlsxRef::parse(cell->attribute(QStringLiteral("r")), r, c))
                colNo = c;
            else
                ++colNo;
            cell->setAttribute(QStringLiteral("r"), XlsxSheet::cellName(rowNo, colNo));
        }
    }
    return true;
}

XmlNode* XlsxTemplate::sheetData()
{
    return m_sheet.root().child(QStringLiteral("sheetData"));
}

const XmlNode* XlsxTemplate::sheetData() const
{
    return m_sheet.root().child(QStringLiteral("sheetData"));
}

// The highest number of a row that holds at least one cell, 0 if there is none. Rows that carry
// only formatting, such as a height, do not count.
int XlsxTemplate::rowCount() const
{
    int rows = 0;
    for (const XmlNode& row : sheetData()->children)
        if (!row.isText && row.child(QStringLiteral("c")))
            rows = std::max(rows, row.attribute(QStringLiteral("r")).toInt());
    return rows;
}

// The highest column of any cell present, 0 if there is none. An empty cell that exists only for
// its style counts too.
int XlsxTemplate::columnCount() const
{
    int cols = 0;
    for (const XmlNode& row : sheetData()->children)
        for (const XmlNode& cell : row.children) {
            int r = 0, c = 0;
            if (!cell.isText && XlsxRef::parse(cell.attribute(QStringLiteral("r")), r, c))
                cols = std::max(cols, c);
        }
    return cols;
}

// Returns null for a cell that is not in the file. The pointer goes into the sheet tree, so it
// must not be kept across calls that insert or delete rows or cells.
const XmlNode* XlsxTemplate::findCell(int row, int col) const
{
    const QString rowText = QString::number(row);
    const QString ref = XlsxSheet::cellName(row, col);
    for (const XmlNode& r : sheetData()->children) {
        if (r.isText || r.attribute(QStringLiteral("r")) != rowText)
            continue;
        for (const XmlNode& c : r.children)
            if (!c.isText && c.attribute(QStringLiteral("r")) == ref)
                return &c;
    }
    return nullptr;
}

// Finds the cell or creates it, with its row if need be, at the place that keeps rows and columns
// ascending, as the file format requires. Both searches stop at the first larger position and
// insert before it: asked for B in a row holding A and C, it inserts before C. A created cell has
// no style. The reference returned holds only until the next insertion or deletion.
XmlNode& XlsxTemplate::cellFor(int row, int col)
{
    XmlNode* data = sheetData();
    qsizetype at = 0;
    XmlNode* rowNode = nullptr;
    for (; at < data->children.size(); ++at) {
        XmlNode& r = data->children[at];
        if (r.isText)
            continue;
        const int no = r.attribute(QStringLiteral("r")).toInt();
        if (no == row)
            rowNode = &r;
        if (no >= row)
            break;
    }
    if (!rowNode) {
        XmlNode r = XmlNode::element(QStringLiteral("row"));
        r.setAttribute(QStringLiteral("r"), QString::number(row));
        data->children.insert(at, r);
        // Taken by index after the insertion, since inserting may move the list's elements in
        // memory.
        rowNode = &data->children[at];
    }
    const QString ref = XlsxSheet::cellName(row, col);
    qsizetype pos = 0;
    for (; pos < rowNode->children.size(); ++pos) {
        XmlNode& c = rowNode->children[pos];
        int r = 0, cc = 0;
        if (c.isText || !XlsxRef::parse(c.attribute(QStringLiteral("r")), r, cc))
            continue;
        if (cc == col)
            return c;
        if (cc > col)
            break;
    }
    XmlNode c = XmlNode::element(QStringLiteral("c"));
    c.setAttribute(QStringLiteral("r"), ref);
    rowNode->children.insert(pos, c);
    return rowNode->children[pos];
}

// Gives the stored text, not what a viewer displays: a date comes back as its day number and a
// formula as its last stored result. A missing cell, or a shared string index that is malformed or
// out of range, gives an empty result.
QString XlsxTemplate::cellText(int row, int col) const
{
    const XmlNode* cell = findCell(row, col);
    if (!cell)
        return {};
    const QString type = cell->attribute(QStringLiteral("t"));
    if (type == QLatin1String("inlineStr")) {
        const XmlNode* is = cell->child(QStringLiteral("is"));
        QString text;
        if (is)
            for (const XmlNode& part : is->children)
                if (!part.isText && part.localName() != QLatin1String("rPh"))
                    text += part.innerText();
        return text;
    }
    const XmlNode* v = cell->child(QStringLiteral("v"));
    const QString value = v ? v->innerText() : QString();
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        return ok && index >= 0 && index < m_sharedStrings.size() ? m_sharedStrings.at(index) : QString();
    }
    return value;
}

// Stores the text inside the cell, so the shared string table needs no change and no other cell
// that uses the same string is affected. Empty text leaves the cell in place without a value, its
// style kept.
void XlsxTemplate::setCellText(int row, int col, const QString& text)
{
    XmlNode& cell = cellFor(row, col);
    clearValue(cell);
    if (text.isEmpty())
        return;
    cell.setAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
    XmlNode t = XmlNode::element(QStringLiteral("t"));
    // Without this attribute a reader may drop the blanks at either end of the text.
    if (text.trimmed() != text)
        t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    t.children.append(XmlNode::textNode(text));
    XmlNode is = XmlNode::element(QStringLiteral("is"));
    is.children.append(t);
    cell.children.append(is);
}

void XlsxTemplate::setCellNumber(int row, int col, double value)
{
    XmlNode& cell = cellFor(row, col);
    clearValue(cell);
    XmlNode v = XmlNode::element(QStringLiteral("v"));
    // Writes the fewest digits that read back as the same double, with a point as decimal
    // separator whatever the system locale: 0.1 is stored as "0.1".
    v.children.append(XmlNode::textNode(QString::number(value, 'g', QLocale::FloatingPointShortest)));
    cell.children.append(v);
}

// Stores the date as a count of days with the time as a fraction, in the workbook's own date
// system. Noon on 1 January 2024 is 45292.5 counted from 1899-12-30, the base that matches the
// 1900 system from March 1900 on, and 43830.5 in the 1904 system. Only the number is written;
// showing it as a date is up to the cell's style.
void XlsxTemplate::setCellDate(int row, int col, const QDateTime& value)
{
    const XmlNode* pr = m_workbook.root().child(QStringLiteral("workbookPr"));
    const QString date1904 = pr ? pr->attribute(QStringLiteral("date1904")) : QString();
    const QDate epoch = date1904 == QLatin1String("1") || date1904 == QLatin1String("true") ? QDate(1904, 1, 1)
                                                                                             : QDate(1899, 12, 30);
    const double day = double(epoch.daysTo(value.date())) + value.time().msecsSinceStartOfDay() / 86400000.0;
    setCellNumber(row, col, day);
}

void XlsxTemplate::deleteRow(int row)
{
    XmlNode* data = sheetData();
    // Removal comes before renumbering: once the row below has taken this number, the two could no
    // longer be told apart.
    data->children.removeIf([&](const XmlNode& r) {
        return !r.isText && r.attribute(QStringLiteral("r")).toInt() == row;
    });
    for (XmlNode& r : data->children) {
        if (r.isText)
            continue;
        // Read before the attribute is rewritten, because the cells further down are judged by the
        // row's old number.
        const int no = r.attribute(QStringLiteral("r")).toInt();
        if (no > row)
            r.setAttribute(QStringLiteral("r"), QString::number(no - 1));
        for (XmlNode& c : r.children) {
            if (c.isText)
                continue;
            if (no > row)
                c.setAttribute(QStringLiteral("r"), shiftRange(c.attribute(QStringLiteral("r")), row));
            // Runs for rows above the deleted one as well, since their formulas may point below
            // it.
            shiftFormulasIn(c, row);
        }
    }
    if (XmlNode* merges = m_sheet.root().child(QStringLiteral("mergeCells"))) {
        // Merges wholly inside the deleted row go first, while the ranges still carry their old
        // numbers. After the shift, a merge from the row below would look like one of them.
        merges->children.removeIf([&](const XmlNode& m) {
            return !m.isText && rangeWithinRow(m.attribute(QStringLiteral("ref")), row);
        });
        int count = 0;
        for (XmlNode* m : merges->childrenNamed(QStringLiteral("mergeCell"))) {
            m->setAttribute(QStringLiteral("ref"), shiftRange(m->attribute(QStringLiteral("ref")), row));
            ++count;
        }
        // The format does not allow an empty mergeCells element, so it goes with its last entry.
        // The pointer merges is not used after that.
        if (count == 0)
            m_sheet.root().children.removeIf([](const XmlNode& n) {
                return !n.isText && n.localName() == QLatin1String("mergeCells");
            });
        else if (merges->hasAttribute(QStringLiteral("count")))
            merges->setAttribute(QStringLiteral("count"), QString::number(count));
    }
    // Defined names belong to the workbook, so only references that name this sheet are moved:
    // with row 5 deleted, $A$7 after this sheet's name becomes $A$6, while the same address on
    // another sheet stays.
    if (XmlNode* names = m_workbook.root().child(QStringLiteral("definedNames")))
        for (XmlNode* name : names->childrenNamed(QStringLiteral("definedName")))
            for (XmlNode& t : name->children)
                if (t.isText)
                    t.text = XlsxRef::shiftRowsUp(t.text, row, m_sheetName, false);
}

bool XlsxTemplate::saveAs(const QString& path, QString& error) const
{
    // All changes for saving are made on copies. The loaded sheet keeps its stored formula
    // results, so cellText still finds them after a save.
    ZipPackage out = m_package;
    XmlTree sheet = m_sheet;
    if (XmlNode* dim = sheet.root().child(QStringLiteral("dimension"))) {
        const int rows = rowCount(), cols = columnCount();
        dim->setAttribute(QStringLiteral("ref"), rows && cols ? QStringLiteral("A1:") + XlsxSheet::cellName(rows, cols)
                                                              : QStringLiteral("A1"));
    }
    // A formula's stored result is the template's, stale once cells were filled: leave it
    // out, so that the reader works every formula out (readers that take stored results as
    // they stand would show the old one).
    for (XmlNode* row : sheet.root().child(QStringLiteral("sheetData"))->childrenNamed(QStringLiteral("row")))
        for (XmlNode* cell : row->childrenNamed(QStringLiteral("c")))
            if (cell->child(QStringLiteral("f"))) {
                // The type attribute describes the stored result, for example text or an error,
                // and has to go with it. The formula itself stays.
                cell->children.removeIf([](const XmlNode& n) { return !n.isText && n.localName() == QLatin1String("v"); });
                cell->removeAttribute(QStringLiteral("t"));
            }
    out.setEntry(m_sheetPath, sheet.serialize());

    // Cells moved and values changed: let the viewer rebuild its calculation chain
    // and recalculate every formula when the file is opened.
    XmlTree workbook = m_workbook;
    XmlNode* calc = workbook.root().child(QStringLiteral("calcPr"));
    if (!calc) {
        // calcPr follows definedNames (or sheets) in the workbook's element order.
        qsizetype at = 0;
        for (qsizetype i = 0; i < workbook.root().children.size(); ++i) {
            const XmlNode& n = workbook.root().children[i];
            if (!n.isText && (n.localName() == QLatin1String("sheets") || n.localName() == QLatin1String("definedNames")))
                at = i + 1;
        }
        workbook.root().children.insert(at, XmlNode::element(QStringLiteral("calcPr")));
        calc = &workbook.root().children[at];
    }
    calc->setAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
    out.setEntry(QStringLiteral("xl/workbook.xml"), workbook.serialize());
    // The calculation chain lists the cells that hold formulas, and spreadsheet programs rebuild
    // it when it is absent. Its content type entry and its relationship must go as well, or the
    // package would refer to a part that does not exist. One filter serves both lists: the first
    // names the part in PartName, the second in Target. If either list cannot be parsed, the
    // method returns before anything is written to path.
    if (out.contains(QStringLiteral("xl/calcChain.xml"))) {
        out.removeEntry(QStringLiteral("xl/calcChain.xml"));
        for (const QString& part : {QStringLiteral("[Content_Types].xml"), QStringLiteral("xl/_rels/workbook.xml.rels")}) {
            XmlTree tree;
            if (!tree.parse(out.entry(part), error))
                return false;
            tree.root().children.removeIf([](const XmlNode& n) {
                return !n.isText && (n.attribute(QStringLiteral("PartName")).endsWith(QLatin1String("calcChain.xml")) ||
                                     n.attribute(QStringLiteral("Target")).endsWith(QLatin1String("calcChain.xml")));
            });
            out.setEntry(part, tree.serialize());
        }
    }
    return out.save(path, error);
}
