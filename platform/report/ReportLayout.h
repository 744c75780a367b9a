#pragma once
#include "platform/report/ReportEnvironment.h"
#include "platform/report/ReportTemplate.h"

#include <QHash>
#include <QRectF>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class ReportDataset;

// The inner margin of a text object, on each side, in millimetres.
constexpr double ReportTextPadding = 0.5;

// Height in millimetres that a text needs at the object's font and width, wrapped to that width.
double reportTextHeight(const ReportObject& object, const QString& text, double width);
// Width in millimetres of a text on one line in the object's font at `points` (0: its own size),
// without the inner margins.
double reportTextWidth(const ReportObject& object, const QString& text, double points = 0);

// The smallest font size, in points, a text is shrunk to; below it a text is no longer read.
constexpr double ReportMinimumFontSize = 6;
// A number or date, which never wraps, may go a little smaller still: a column holds the
// largest quantity the entry takes whole rather than marked.
constexpr double ReportMinimumFigureSize = 5;

// How a text is set into its box. A text that does not fit at the object's size is shrunk
// (down to the minimum); one whose box may grow (stretch) wraps and grows instead, a number or a
// date never wraps. A word wider than its box (a long code) is shrunk, and where even the
// minimum is too wide, broken over lines. What fits in neither way is marked as overflowing.
// The lines a text is set in at `points` when its box wraps it: the page is painted on these
// lines, so the painter never breaks a text where the layout did not count a line.
QStringList reportWrapLines(const ReportObject& object, const QString& text, double points);

struct ReportTextFit {
    double fontSize = 0;   // 0: the object's own size
    double height = 0;     // the box's height: the object's, or more when it stretches
    bool overflow = false;
};
ReportTextFit reportFitText(const ReportObject& object, const QString& text, bool oneLine);

// Whether a text with a display format ends in an expression after other text, as ": [Tgl]"
// or "Jumlah [Tgl]": its last value is the figure or date the format is for, the rest a
// caption's colon or words.
bool reportTextEndsInValue(const ReportObject& object);

// One positioned object of a laid-out page; measures in millimetres from the page's top left.
struct ReportItem {
    ReportObjectKind kind = ReportObjectKind::Text;
    QString name;
    QRectF rect;
    QString text;
    QVariant value;          // the value of a text that is one expression alone (typed export)
    // A text that ends in its value after other text (reportTextEndsInValue: ": 05 Maret
    // 2026"): the text before it and that value, for a workbook to write in cells of their own.
    QString lead;
    QVariant endValue;
    QString displayFormat;
    // The font size in points where it differs from the object's: a text too large for its
    // box is shown smaller, never cut off.
    double fontSize = 0;
    // The text does not fit its box even at the smallest size: the painter marks it.
    bool overflow = false;
    const ReportObject* object = nullptr;  // font, alignment, frame, picture; owned by the template
    ReportBandKind bandKind = ReportBandKind::MasterData;
    int bandSeq = 0;         // which band placement of the report the item belongs to
};

struct ReportPage {
    int number = 0;
    double width = 210, height = 297;
    std::vector<ReportItem> items;

    // Texts on the page, top to bottom and left to right (handy for checks and searches).
    QStringList texts() const;
    const ReportItem* findText(const QString& text) const;
};

// Lays a template out into pages over the bound data sets. Each finished page goes to the sink
// and is not kept, so memory does not grow with the report; a template that shows
// [TotalPages#] is laid out twice, the first time only to count. [Date] and [Time] are the
// moment the run (or the index) began, on every page.
class ReportLayout {
public:
    using Sink = std::function<bool(ReportPage& page)>;  // false stops the run
    ReportLayout(const ReportTemplate& reportTemplate,
                 const QHash<QString, const ReportDataset*>& datasets,  // keys in lower case
                 const ReportEnvironment& environment);
    ~ReportLayout();
    bool run(const Sink& sink);
    // Lays the report out once without keeping any page, noting only where each page starts
    // (its rows, totals and groups), so that any page can then be laid out again alone, exactly
    // as run() gives it, and a long report costs no memory per page but its note.
    bool index();
    // Page `index` (0-based) of the last index(); the data sets must not have changed since
    // (rows added after the last one aside).
    bool layOutPage(int index, ReportPage& page);
    int pageCount() const;
    QString errorString() const;

    // Laying out while the rows are read. Fetch reads more rows into the data sets that are
    // not complete yet (Complete says which are) and may let events run; false: no more will
    // come, and the layout stops. A detail band's rows are taken as complete once a row of a
    // later master row has been read: the reader gives a detail's rows in its master's order.
    // index() checks that once all is read and, where it did not hold, indexes again.
    using Fetch = std::function<bool()>;
    using Complete = std::function<bool(const ReportDataset*)>;
    void setFetch(Fetch fetch, Complete complete);
    // Heard as index() begins each page (the pages before it done); false stops the index,
    // which then keeps the pages it finished.
    using Progress = std::function<bool(int pagesDone)>;
    void setProgress(Progress progress);
    // The pages index() has finished so far: all of them once it has ended well.
    int pagesDone() const;
    bool indexing() const;
    // True after index() was stopped by Progress or Fetch.
    bool stoppedEarly() const;
    // How far the index has come through its master rows, 0 to 1.
    double position() const;
    // Lays pages out from the notes of another layout of the same template and data sets,
    // which may still be indexing beside it: pages up to its pagesDone().
    void followIndexOf(const ReportLayout& indexer);

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
