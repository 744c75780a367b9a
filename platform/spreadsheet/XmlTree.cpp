/*
 * Turns XML into a tree of value nodes and back. XmlTree::parse() builds the tree from a stack of
 * open elements, the XmlNode methods look up and edit it, and serialize() walks it recursively.
 * Children are matched by local name, while attributes are matched by their full written name,
 * prefix included.
 */
#include "platform/spreadsheet/XmlTree.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

XmlNode XmlNode::element(const QString& name)
{
    XmlNode n;
    n.name = name;
    return n;
}

XmlNode XmlNode::textNode(const QString& text)
{
    XmlNode n;
    n.isText = true;
    n.text = text;
    return n;
}

QString XmlNode::attribute(const QString& name) const
{
    // A missing attribute and an empty one both come back as an empty string; hasAttribute() tells
    // them apart.
    for (const auto& a : attributes)
        if (a.first == name)
            return a.second;
    return {};
}

bool XmlNode::hasAttribute(const QString& name) const
{
    for (const auto& a : attributes)
        if (a.first == name)
            return true;
    return false;
}

void XmlNode::setAttribute(const QString& name, const QString& value)
{
    for (auto& a : attributes)
        if (a.first == name) {
            // Overwritten in place, so the attribute keeps its position; a new one goes to the
            // end.
            a.second = value;
            return;
        }
    attributes.append({name, value});
}

void XmlNode::removeAttribute(const QString& name)
{
    attributes.removeIf([&](const QPair<QString, QString>& a) { return a.first == name; });
}

QString XmlNode::localName() const
{
    // "x:row" gives "row"; a name without a colon is returned whole.
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

XmlNode* XmlNode::child(const QString& local)
{
    // The pointer leads into `children` and holds only until that list is changed; adding or
    // removing a sibling can move the nodes. The same goes for childrenNamed().
    for (XmlNode& c : children)
        if (!c.isText && c.localName() == local)
            return &c;
    return nullptr;
}

const XmlNode* XmlNode::child(const QString& local) const
{
    for (const XmlNode& c : children)
        if (!c.isText && c.localName() == local)
            return &c;
    return nullptr;
}

QList<XmlNode*> XmlNode::childrenNamed(const QString& local)
{
    QList<XmlNode*> out;
    for (XmlNode& c : children)
        if (!c.isText && c.localName() == local)
            out.append(&c);
    return out;
}

QString XmlNode::innerText() const
{
    if (isText)
        return text;
    QString out;
    for (const XmlNode& c : children)
        out += c.innerText();
    return out;
}

bool XmlTree::parse(const QByteArray& xml, QString& error)
{
    m_root = XmlNode();
    QXmlStreamReader reader(xml);
    // With namespace processing off, prefixes stay in the names and xmlns declarations arrive as
    // ordinary attributes, so both are written back as they were read.
    reader.setNamespaceProcessing(false);
    QList<XmlNode> stack;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            XmlNode n = XmlNode::element(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : reader.attributes())
                n.attributes.append({a.qualifiedName().toString(), a.value().toString()});
            stack.append(n);
            break;
        }
        case QXmlStreamReader::EndElement: {
            // An element is complete only at its end tag, and is then copied into its parent. For
            // <a><b>x</b></a> the stack goes a, then a b; x joins b, b joins a, and a, with
            // nothing left above it, becomes the root.
            XmlNode done = stack.takeLast();
            if (stack.isEmpty()) {
                m_root = done;
                haveRoot = true;
            } else {
                stack.last().children.append(done);
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // Whitespace between elements is kept as text nodes too. Text outside the root has no
            // parent and is dropped, as are comments and processing instructions.
            if (!stack.isEmpty())
                stack.last().children.append(XmlNode::textNode(reader.text().toString()));
            break;
        default:
            break;
        }
    }
    // A root alone is not enough: the reader can still report an error after the root's end tag.
    // The former tree is already gone when this fails.
    if (reader.hasError() || !haveRoot) {
        error = reader.hasError() ? reader.errorString() : QStringLiteral("empty XML document");
        return false;
    }
    return true;
}

namespace {
void writeNode(QXmlStreamWriter& w, const XmlNode& n)
{
    if (n.isText) {
        // The writer escapes characters such as & and <, so nodes hold plain, unescaped text.
        w.writeCharacters(n.text);
        return;
    }
    w.writeStartElement(n.name);
    for (const auto& a : n.attributes)
        w.writeAttribute(a.first, a.second);
    for (const XmlNode& c : n.children)
        writeNode(w, c);
    w.writeEndElement();
}
}  // namespace

QByteArray XmlTree::serialize() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    writeNode(w, m_root);
    w.writeEndDocument();
    return out;
}
