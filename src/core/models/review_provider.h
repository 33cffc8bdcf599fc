#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// What the pages call a review source. The list compares the value as received, the detail
// page in lower case.
struct ReviewProvider {
    QString value;
    QString listLabel;   // the filter's and the row titles' label
    QString displayName; // the detail page's source line and "Open on …"
    QString detailTitle; // the detail page's title when the subject has no name

    // The three known sources, in the filter's order.
    static const QList<ReviewProvider> &known();
    // The known source of `value` compared exactly; none for another value.
    static std::optional<ReviewProvider> listed(const QString &value);
    // The detail page's view of `value` (lower-cased): a known source, else the value itself
    // as its name and "Review" as the title.
    static ReviewProvider forDetail(const QString &value);
};

// The list's state filter: "drafted", "replied", "new", "all", with their labels.
struct ReviewStateFilter {
    QString value;
    QString label;

    static const QList<ReviewStateFilter> &all();
    // "Drafted" for a value not in the table.
    static QString labelOf(const QString &value);
};

} // namespace solmek
