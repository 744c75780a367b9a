/*
 * Keeps window layouts as key and value lines in an INI text file, holding every line's raw text
 * so that comments and unknown lines survive a save. The constructor loads the file into content_,
 * which all reads search. A write changes content_ at once and is also queued in pending_; the
 * disk is touched only by UpdateFile. That call reloads the file, replays the queue on it and
 * saves, so keys changed there by others since loading are kept unless they were written here too.
 */
#include "platform/ui/qoLayoutFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TqoLayoutFile::TqoLayoutFile(const QString& fileName) : fileName_(fileName), content_(load(fileName)) {}

namespace {
QString& chosenFileName()
{
    static QString name;
    return name;
}
}  // namespace

QString TqoLayoutFile::DefaultFileName()
{
    // A name set beforehand wins. Otherwise the file lies beside the program and only the last
    // suffix is replaced: tool.v2.exe gives tool.v2.Ini.
    if (!chosenFileName().isEmpty())
        return chosenFileName();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.dir().filePath(program.completeBaseName() + QStringLiteral(".Ini"));
}

void TqoLayoutFile::SetDefaultFileName(const QString& fileName)
{
    chosenFileName() = fileName;
}

QString TqoLayoutFile::SectionName(const QString& ownerName, const QString& windowName)
{
    return ownerName + u'_' + windowName;
}

TqoLayoutFile::Content TqoLayoutFile::load(const QString& fileName)
{
    Content content;
    // This nameless section also guarantees that content.last() exists below, and it is all a
    // missing file yields.
    content.append(Section());  // lines before the first section header
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return content;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        // Text ending in a newline splits into one empty last piece. Keeping it would add a blank
        // line at every save, since render ends each line with a newline.
        if (i == lines.size() - 1 && raw.isEmpty())
            break;
        const QString t = raw.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            content.append(Section{t.mid(1, t.size() - 2).trimmed(), {}});
            continue;
        }
        // The first equals sign divides the line, so "A=b=c" gives key A and value "b=c". Lines
        // without a usable key get an empty one and are carried along as raw text.
        const qsizetype eq = raw.indexOf(u'=');
        if (eq > 0 && !t.startsWith(u';') && !raw.left(eq).trimmed().isEmpty())
            content.last().lines.append({raw.left(eq).trimmed(), raw.mid(eq + 1).trimmed(), raw});
        else
            content.last().lines.append({QString(), QString(), raw});
    }
    return content;
}

// Names match without regard to case, and the first of several equal sections wins. put follows
// the same rule, so a written value is found again by the next read.
const TqoLayoutFile::Section* TqoLayoutFile::find(const Content& c, const QString& section)
{
    for (const Section& s : c)
        if (!s.name.isEmpty() && s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

void TqoLayoutFile::put(Content& c, const QString& section, const QString& key, const QString& value)
{
    Section* target = nullptr;
    for (Section& s : c)
        if (!s.name.isEmpty() && s.name.compare(section, Qt::CaseInsensitive) == 0) {
            target = &s;
            break;
        }
    if (!target) {
        c.append(Section{section, {}});
        target = &c.last();
    }
    for (Line& l : target->lines)
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) {
            l.value = value;
            // The key keeps the spelling it has in the file; only the value is replaced, and
            // spaces around the equals sign go.
            l.raw = l.key + u'=' + value;
            return;
        }
    // After the section's last key, ahead of the blank lines that separate it from the next.
    qsizetype at = target->lines.size();
    while (at > 0 && target->lines[at - 1].key.isEmpty() && target->lines[at - 1].raw.trimmed().isEmpty())
        --at;
    // A comment line is not blank and stops the walk back, so a new key lands below it.
    target->lines.insert(at, {key, value, key + u'=' + value});
}

QByteArray TqoLayoutFile::render(const Content& c)
{
    QString out;
    for (const Section& s : c) {
        if (!s.name.isEmpty())
            out += u'[' + s.name + QStringLiteral("]\n");
        for (const Line& l : s.lines)
            out += l.raw + u'\n';
    }
    return out.toUtf8();
}

// A key that is present with an empty value returns the empty text, not def.
QString TqoLayoutFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    if (const Section* s = find(content_, section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0)
                return l.value;
    return def;
}

int TqoLayoutFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    // A missing key reads as empty text, which is no number, so it ends in def just as unreadable
    // text does.
    const int v = ReadString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? v : def;
}

bool TqoLayoutFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    // Any number but 0 is true; a word such as "True" is no number and gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TqoLayoutFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Changing content_ lets later reads see the value before it is saved. The queue is replayed
    // in order, so the last write of a key wins.
    put(content_, section, key, value);
    pending_.append({section, {key, value}});
}

void TqoLayoutFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TqoLayoutFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

TqoWindowLayout TqoLayoutFile::ReadLayout(const QString& section) const
{
    TqoWindowLayout layout;
    layout.Maximized = ReadString(section, QStringLiteral("WindowState"), QString())
                           .trimmed() == QLatin1String("wsMaximized");
    // An empty optional tells a missing or unreadable number apart from a stored 0.
    auto optionalInt = [&](const char* key) -> std::optional<int> {
        bool ok = false;
        const int v = ReadString(section, QLatin1String(key), QString()).trimmed().toInt(&ok);
        return ok ? std::optional<int>(v) : std::nullopt;
    };
    layout.Width = optionalInt("Width");
    layout.Height = optionalInt("Height");
    layout.OrderFieldIdx = optionalInt("OrderFieldIdx");
    layout.OrderModeIdx = optionalInt("OrderModeIdx");
    layout.MaxRecords = ReadInteger(section, QStringLiteral("MaxRecords"), 50);
    layout.DoOrder = ReadBool(section, QStringLiteral("DoOrder"), false);
    if (const Section* s = find(content_, section)) {
        const QString prefix = QStringLiteral("ColWidth_");
        for (const Line& l : s->lines) {
            if (!l.key.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            bool okIndex = false, okWidth = false;
            // "ColWidth_3=120" sets column 3 to 120; a suffix that is no number, or a negative
            // one, is skipped.
            const int i = l.key.mid(prefix.size()).toInt(&okIndex);
            const int w = l.value.trimmed().toInt(&okWidth);
            if (okIndex && okWidth && i >= 0)
                layout.ColWidths.insert(i, w);
        }
    }
    return layout;
}

void TqoLayoutFile::WriteWindow(const QString& section, bool maximized, int width, int height)
{
    WriteString(section, QStringLiteral("WindowState"),
                maximized ? QStringLiteral("wsMaximized") : QStringLiteral("wsNormal"));
    WriteInteger(section, QStringLiteral("Width"), width);
    WriteInteger(section, QStringLiteral("Height"), height);
}

void TqoLayoutFile::WriteColumnWidths(const QString& section, const QList<int>& widths)
{
    // The list position becomes the key's number, the form ReadLayout parses: widths 80 and 120
    // give ColWidth_0=80 and ColWidth_1=120.
    for (int i = 0; i < widths.size(); ++i)
        WriteInteger(section, QStringLiteral("ColWidth_%1").arg(i), widths[i]);
}

void TqoLayoutFile::WriteOrder(const QString& section, int orderFieldIdx, int orderModeIdx)
{
    WriteInteger(section, QStringLiteral("OrderFieldIdx"), orderFieldIdx);
    WriteInteger(section, QStringLiteral("OrderModeIdx"), orderModeIdx);
}

void TqoLayoutFile::WriteMaxRecords(const QString& section, const QString& rowLimitText)
{
    bool ok = false;
    const int n = rowLimitText.trimmed().toInt(&ok);
    // Text that is no number stores 50, the same default ReadLayout uses for a missing key.
    WriteInteger(section, QStringLiteral("MaxRecords"), ok ? n : 50);
}

void TqoLayoutFile::WriteDoOrder(const QString& section, bool doOrder)
{
    WriteBool(section, QStringLiteral("DoOrder"), doOrder);
}

bool TqoLayoutFile::UpdateFile()
{
    Content fresh = load(fileName_);
    for (const auto& [section, kv] : pending_)
        put(fresh, section, kv.first, kv.second);
    // QSaveFile writes to a temporary file and replaces the real one at commit, so a failed save
    // leaves the old file as it was.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(render(fresh));
    if (!file.commit())
        return false;
    // The queue is emptied only after a successful commit; the early returns keep it, so a later
    // call can try the same writes again.
    pending_.clear();
    content_ = fresh;
    return true;
}
