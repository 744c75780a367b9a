#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

// The template of a report: pages with bands, bands with objects. Measures are millimetres;
// an object's position is relative to its band. The file format is described in
// templates/README.md.

enum class ReportObjectKind { Text, Line, Rect, Picture };
enum ReportFrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct ReportObject {
    ReportObjectKind kind = ReportObjectKind::Text;
    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    // text
    QString text;
    bool expressions = true;  // false: the text is shown as it stands, brackets and all
    QString displayFormat;
    QChar decimalSeparator, thousandSeparator;  // null: the environment's
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10;  // points
    bool bold = false, italic = false, underline = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool stretch = false;  // grows downwards (and grows its band) to hold all its lines
    // frame sides of a text; line, rectangle and frame width
    int frame = 0;
    double lineWidth = 0.2;
    // picture
    QImage picture;

    // Text given by the program: shown as it stands, never read as expressions.
    void setText(const QString& value);
};

enum class ReportBandKind {
    ReportTitle, PageHeader, ColumnHeader, MasterData, DetailData, GroupHeader, GroupFooter,
    Summary, PageFooter
};

struct ReportBand {
    ReportBandKind kind = ReportBandKind::MasterData;
    QString name;
    double height = 5;
    QString dataset;                    // master and detail data
    QString master;                     // detail data: its master band (default: the one above)
    QString masterField, detailField;   // detail data: rows whose detailField equals masterField
    QString condition;                  // group header: the expression whose change starts a group
    QString data;                       // group header: the data band it groups (default: next)
    QString group;                      // group footer: its header (default: innermost open)
    bool notOnFirstPage = false;        // page header
    bool startNewPage = false;
    std::vector<std::unique_ptr<ReportObject>> objects;

    bool isData() const { return kind == ReportBandKind::MasterData || kind == ReportBandKind::DetailData; }
};

struct ReportPageDef {
    QString name;
    double width = 210, height = 297;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    std::vector<std::unique_ptr<ReportBand>> bands;

    bool landscape() const { return width > height; }
};

class ReportTemplate {
public:
    QString name;
    std::vector<std::unique_ptr<ReportPageDef>> pages;

    // One empty A4 portrait page with 10 mm margins.
    static ReportTemplate empty();
    bool fromXml(const QString& xml, QString* error = nullptr);
    QString toXml() const;

    ReportObject* findObject(const QString& name) const;  // null when absent
    ReportBand* findBand(const QString& name) const;
    QList<ReportObject*> objects(ReportObjectKind kind) const;
};

QString reportBandKindName(ReportBandKind kind);
