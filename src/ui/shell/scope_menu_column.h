#pragma once

#include "models/subject.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace solmek {

class ScopeContextViewModel;

// The shell's column beside the "/scope" pages: the workspace's operated subjects grouped by
// category, to pick one as the current scope or go back to everything.
class ScopeMenuColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr int columnWidth = 280;
    static inline const QString everythingLabel = QStringLiteral("Everything you run");
    static inline const QString operatesSubjectsLocation = QStringLiteral("/profile/operates-subjects");

    // Reads the root scope context of the tree it is shown in; `scope` overrides that lookup.
    explicit ScopeMenuColumn(ScopeContextViewModel *scope = nullptr, QWidget *parent = nullptr);

    // Category words: "REGION" -> "constituency", "ORGANIZATION" -> "branch", "PLACE" -> "site",
    // "FARM" -> "farm", anything else "place" (compared upper-cased).
    static QString categorySingular(const QString &category);
    // The singular capitalised with a plain "s": "Constituencys", "Branchs", "Places".
    static QString categoryGroupLabel(const QString &category);
    // Sorted by the lower-cased name.
    static QList<Subject> alphabetical(QList<Subject> subjects);
    // Categories (as sent) in the order of their first subject; subjects keep their order.
    static QList<QPair<QString, QList<Subject>>> groupByCategory(const QList<Subject> &subjects);
    static QString headerLabel(const QStringList &categories);

    // What the column shows, top to bottom, for tests: "header:…", "all[*]", "section:…",
    // "subject:<name>[*]", "add:…" (a "*" marks the selected row).
    QStringList rowsForTesting() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ScopeContextViewModel *scope() const;
    void rebuild();
    void goToOperatesSubjects();

    QPointer<ScopeContextViewModel> m_scope;
    bool m_connected = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QStringList m_rows;
};

} // namespace solmek
