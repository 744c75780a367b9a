/*
 * Keeps name=value entries as plain strings in memory and converts the whole list at once on load
 * and save. Reading and changing a value both go through IndexOfName, so they agree on which
 * duplicate counts. A load splits the file into lines, checks the mark on the first and only then
 * deciphers the rest.
 */
#include "foundation/config/qoMCF.h"

#include <QFile>
#include <QSaveFile>

int TqoMCF::IndexOfName(const QString& Name) const
{
    for (int i = 0; i < Strings.size(); ++i) {
        const QString& line = Strings[i];
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TqoMCF::Values(const QString& Name) const
{
    const int i = IndexOfName(Name);
    return i < 0 ? QString() : Strings[i].mid(Strings[i].indexOf(u'=') + 1);
}

void TqoMCF::SetValue(const QString& Name, const QString& Value)
{
    const int i = IndexOfName(Name);
    // Only the first match is removed, so a later duplicate of the name would be found from then
    // on.
    if (Value.isEmpty()) {
        if (i >= 0)
            Strings.removeAt(i);
        return;
    }
    const QString entry = Name + u'=' + Value;
    if (i >= 0)
        Strings[i] = entry;
    else
        Strings.append(entry);
}

bool TqoMCF::LoadFromFile(const QString& FileName, QString* Error)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (Error)
            *Error = f.errorString();
        return false;
    }
    const QByteArray data = f.readAll();
    if (f.error() != QFile::NoError) {
        if (Error)
            *Error = f.errorString();
        return false;
    }

    // Lines end with CR LF, a lone CR or a lone LF; a final line ending opens no new line.
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] == '\r' || data[i] == '\n') {
            lines.append(data.mid(start, i - start));
            if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < data.size())
        lines.append(data.mid(start));

    bool ok = false;
    const qint32 mark = lines.isEmpty() ? 0 : lines.first().trimmed().toInt(&ok);
    // Only the low 16 bits count. SaveToFile writes 0x4F4D ^ 0x2B7A = 0x6437, that is 25655; a
    // first line that is no number counts as 0 and fails the check.
    const quint16 low = quint16((ok ? quint32(mark) : 0u) & 0xFFFFu);
    if (quint16(low ^ MarkMask) != MarkConstant) {
        if (Error)
            *Error = QStringLiteral("Invalid MCF file: ") + FileName;
        return false;
    }

    // Nothing above touches Strings, which is what keeps the old entries on a failed load.
    Strings.clear();
    for (qsizetype i = 1; i < lines.size(); ++i)
        Strings.append(QString::fromUtf8(Cipher.Decode(lines[i])));
    return true;
}

bool TqoMCF::SaveToFile(const QString& FileName, QString* Error) const
{
    QByteArray out = QByteArray::number(MarkConstant ^ MarkMask) + "\r\n";
    for (const QString& entry : Strings)
        out += Cipher.Encode(entry.toUtf8()) + "\r\n";

    QSaveFile f(FileName);
    // Without the fallback, a folder that takes no temporary file gives an error instead of a
    // write in place that could stop halfway.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)
        || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(out) != out.size() || !f.commit()) {
        if (Error)
            *Error = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}
