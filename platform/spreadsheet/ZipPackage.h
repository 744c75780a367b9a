#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The entries of a zip file held in memory, in their stored order, so a package can be
// read, edited and written again under another name.
class ZipPackage {
public:
    struct Entry {
        QString name;
        QByteArray data;
    };

    bool load(const QString& path, QString& error);
    // Writes to a temporary file beside the target and renames it, so a failed write
    // never leaves half a file under the target's name.
    bool save(const QString& path, QString& error) const;

    bool contains(const QString& name) const;
    QByteArray entry(const QString& name) const;
    void setEntry(const QString& name, const QByteArray& data);
    void removeEntry(const QString& name);
    const QList<Entry>& entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};
