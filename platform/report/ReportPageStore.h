#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

#include "platform/report/ReportLayout.h"

class Report;
struct ReportObject;

// The laid-out pages of a report held compactly: each page is packed as the layout gives it
// (an item is its object's number, its text and value, and its position only where the
// object's own does not give it) and compressed; a page is unpacked, exactly as laid out, when
// it is shown, printed or written. A long report thus costs a few bytes per text, not its
// laid-out objects. The pages point into the report's template: a changed template needs a
// new build.
class ReportPageStore {
public:
    // Lays the report out into the store; false with the report's error.
    bool build(Report& report);
    // Packs a page laid out elsewhere after the ones held.
    void add(const ReportPage& page) { m_pages.push_back(pack(page)); }
    void clear();
    int count() const { return int(m_pages.size()); }
    ReportPage page(int index) const;
    // The packed size of all pages.
    qint64 bytes() const;

private:
    QByteArray pack(const ReportPage& page);

    std::vector<QByteArray> m_pages;
    std::vector<const ReportObject*> m_objects;
    QHash<const ReportObject*, int> m_index;
};
