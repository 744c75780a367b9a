/*
 * Unpacks a saved .xlsx and flattens sheet1.xml and the style sheet into maps that a test queries
 * by cell reference or column number. The constructor does all the reading, and ok() turns true
 * only when it gets to its end, so a test checks that before any lookup. A cell keeps just an
 * index into the style list, which style() follows. The row source at the end hands out its tables
 * by their exact SQL text.
 */
#include "tests/spreadsheet/XlsxReadBack.h"

#include "platform/spreadsheet/ZipPackage.h"

namespace ombrit::test {

namespace {
QString builtinFormat(int id)
{
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 3: return QStringLiteral("#,##0");
    case 14: return QStringLiteral("m/d/yyyy");
    // Any other id gets a label that shows it, so id 9 gives "builtin 9" and a failed comparison
    // names the number.
    default: return QStringLiteral("builtin %1").arg(id);
    }
}
}  // namespace

XlsxReadBack::XlsxReadBack(const QString& path)
{
    ZipPackage pkg;
    QString error;
    if (!pkg.load(path, error))
        return;
    XmlTree sheet, styles, shared;
    m_sheetXml = QString::fromUtf8(pkg.entry(QStringLiteral("xl/worksheets/sheet1.xml")));
    if (!sheet.parse(pkg.entry(QStringLiteral("xl/worksheets/sheet1.xml")), error) ||
        !styles.parse(pkg.entry(QStringLiteral("xl/styles.xml")), error))
        return;
    QStringList strings;
    // This part is optional: without it the list stays empty and an "s" cell reads as empty text.
    // Text nodes between the entries are skipped, because a cell refers to an entry by its
    // position among the elements alone.
    if (pkg.contains(QStringLiteral("xl/sharedStrings.xml")) &&
        shared.parse(pkg.entry(QStringLiteral("xl/sharedStrings.xml")), error))
        for (const XmlNode& si : shared.root().children)
            if (!si.isText)
                strings << si.innerText();

    for (XmlNode* row : sheet.root().child(QStringLiteral("sheetData"))->childrenNamed(QStringLiteral("row")))
        for (XmlNode* c : row->childrenNamed(QStringLiteral("c"))) {
            Cell cell;
            cell.exists = true;
            cell.type = c->attribute(QStringLiteral("t"));
            cell.style = c->attribute(QStringLiteral("s")).toInt();
            if (const XmlNode* v = c->child(QStringLiteral("v")))
                cell.value = v->innerText();
            if (const XmlNode* f = c->child(QStringLiteral("f")))
                cell.formula = f->innerText();
            // For type "s" the stored value is an index: a value of "2" takes the third shared
            // string.
            if (cell.type == QLatin1String("s"))
                cell.text = strings.value(cell.value.toInt());
            else if (cell.type == QLatin1String("inlineStr"))
                cell.text = c->child(QStringLiteral("is"))->innerText();
            else
                cell.text = cell.value;
            m_cells.insert(c->attribute(QStringLiteral("r")), cell);
        }
    if (XmlNode* cols = sheet.root().child(QStringLiteral("cols")))
        for (XmlNode* col : cols->childrenNamed(QStringLiteral("col")))
            for (int i = col->attribute(QStringLiteral("min")).toInt(); i <= col->attribute(QStringLiteral("max")).toInt(); ++i)
                m_widths.insert(i, col->attribute(QStringLiteral("width")).toDouble());

    QMap<int, QString> formats;
    if (XmlNode* numFmts = styles.root().child(QStringLiteral("numFmts")))
        for (XmlNode* f : numFmts->childrenNamed(QStringLiteral("numFmt")))
            formats.insert(f->attribute(QStringLiteral("numFmtId")).toInt(), f->attribute(QStringLiteral("formatCode")));
    QList<XmlNode*> fonts = styles.root().child(QStringLiteral("fonts"))->childrenNamed(QStringLiteral("font"));
    QList<XmlNode*> borders = styles.root().child(QStringLiteral("borders"))->childrenNamed(QStringLiteral("border"));
    for (XmlNode* xf : styles.root().child(QStringLiteral("cellXfs"))->childrenNamed(QStringLiteral("xf"))) {
        Style s;
        const int fmt = xf->attribute(QStringLiteral("numFmtId")).toInt();
        // A code defined in the file itself wins over the built-in table.
        s.numberFormat = formats.contains(fmt) ? formats.value(fmt) : builtinFormat(fmt);
        // An index outside the list gives a null pointer here, hence the checks on font and,
        // further down, on the border.
        XmlNode* font = fonts.value(xf->attribute(QStringLiteral("fontId")).toInt());
        s.bold = font && font->child(QStringLiteral("b"));
        if (font && font->child(QStringLiteral("sz")))
            s.fontSize = font->child(QStringLiteral("sz"))->attribute(QStringLiteral("val")).toDouble();
        if (XmlNode* al = xf->child(QStringLiteral("alignment")))
            s.align = al->attribute(QStringLiteral("horizontal"));
        if (XmlNode* b = borders.value(xf->attribute(QStringLiteral("borderId")).toInt())) {
            if (XmlNode* t = b->child(QStringLiteral("top")))
                s.top = t->attribute(QStringLiteral("style"));
            if (XmlNode* t = b->child(QStringLiteral("bottom")))
                s.bottom = t->attribute(QStringLiteral("style"));
        }
        // Each xf adds exactly one entry, in file order, since a cell's s attribute is a position
        // in this list.
        m_styles.append(s);
    }
    m_ok = true;
}

XlsxReadBack::Style XlsxReadBack::style(const QString& ref) const
{
    // An unknown reference gives a default cell with style 0, so the answer is then the first
    // style of the file.
    return m_styles.value(m_cells.value(ref).style);
}

double XlsxReadBack::columnWidth(int col) const
{
    return m_widths.value(col);
}

bool MemoryRows::Open(const QString& sql, QString& error)
{
    // Noted before the lookup, so statements that fail are listed too.
    opened << sql;
    if (!tables.contains(sql)) {
        // The last word of the statement stands as the table name: "SELECT * FROM items" reports
        // 'ombrit.items'.
        error = QStringLiteral("Table 'ombrit.%1' doesn't exist").arg(sql.section(QLatin1Char(' '), -1));
        return false;
    }
    m_current = tables.value(sql);
    return true;
}

}  // namespace ombrit::test
