#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// What the window-layout file holds for one window. Absent keys stay empty; the window
// then keeps its design value (size, column width), its default order, a limit of 50 and
// the Order box unticked.
struct TqoWindowLayout {
    bool Maximized = false;         // WindowState: only "wsMaximized" means maximized
    std::optional<int> Width;
    std::optional<int> Height;
    QMap<int, int> ColWidths;       // ColWidth_<i>, 0-based in grid order
    std::optional<int> OrderFieldIdx;
    std::optional<int> OrderModeIdx;
    int MaxRecords = 50;
    bool DoOrder = false;
};

// The window-layout file: an INI text file ("[Section]", "key=value" lines) beside the
// program's configuration files, one section per list or lookup window named by its owner's name, "_" and its
// own name. Sections and keys match without regard to case. Numbers are decimal text,
// Booleans "1" or "0". Writes are collected and put into the file by UpdateFile, which
// reads the file afresh first (other windows may have written meanwhile) and replaces it
// atomically. A missing or unreadable file reads as empty.
class TqoLayoutFile {
public:
    explicit TqoLayoutFile(const QString& fileName = DefaultFileName());

    // The file the settings chose (SetDefaultFileName), else the program's file name with
    // its extension replaced by ".Ini", in its folder.
    static QString DefaultFileName();
    static void SetDefaultFileName(const QString& fileName);
    static QString SectionName(const QString& ownerName, const QString& windowName);
    QString FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The default when the key is absent or not a whole number.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // A whole number other than 0 is true; the default when absent or not a number.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // Every key of the layout a window keeps, read at once.
    TqoWindowLayout ReadLayout(const QString& section) const;
    // WindowState, Width and Height: the size is the maximized size when maximized.
    void WriteWindow(const QString& section, bool maximized, int width, int height);
    void WriteColumnWidths(const QString& section, const QList<int>& widths);
    void WriteOrder(const QString& section, int orderFieldIdx, int orderModeIdx);
    // The row-limit text as a whole number; 50 when it is not one.
    void WriteMaxRecords(const QString& section, const QString& rowLimitText);
    void WriteDoOrder(const QString& section, bool doOrder);

    // Writes the collected changes; false when the file could not be written.
    bool UpdateFile();

private:
    struct Line {
        QString key;    // empty for a comment or blank line
        QString value;
        QString raw;
    };
    struct Section {
        QString name;
        QList<Line> lines;
    };
    using Content = QList<Section>;

    static Content load(const QString& fileName);
    static const Section* find(const Content& c, const QString& section);
    static void put(Content& c, const QString& section, const QString& key, const QString& value);
    static QByteArray render(const Content& c);

    QString fileName_;
    Content content_;
    QList<std::pair<QString, std::pair<QString, QString>>> pending_;
};
