#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// A small element tree read and written with Qt's XML stream classes. Names stay as
// written (prefix included) and attributes keep their order, so a part of an Office
// package survives a read-edit-write round trip unchanged where it was not edited.
struct XmlNode {
    bool isText = false;
    QString name;  // qualified element name; empty for a text node
    QList<QPair<QString, QString>> attributes;
    QString text;  // text nodes only
    QList<XmlNode> children;

    static XmlNode element(const QString& name);
    static XmlNode textNode(const QString& text);

    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    void setAttribute(const QString& name, const QString& value);
    void removeAttribute(const QString& name);

    // Children by local name (the part after any prefix).
    XmlNode* child(const QString& localName);
    const XmlNode* child(const QString& localName) const;
    QList<XmlNode*> childrenNamed(const QString& localName);
    QString localName() const;
    // The concatenated text of every text node below.
    QString innerText() const;
};

class XmlTree {
public:
    bool parse(const QByteArray& xml, QString& error);
    QByteArray serialize() const;

    XmlNode& root() { return m_root; }
    const XmlNode& root() const { return m_root; }

private:
    XmlNode m_root;
};
