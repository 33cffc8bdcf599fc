#pragma once

#include "kit/elegant_card.h"
#include "kit/kit_button.h"
#include "models/reports/reports_list.h"
#include "models/reports/special_reports_list.h"
#include "models/reports_kind.h"
#include "utils/report_region_groups.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class ElidedText;
class LoadingIndicator;
class PrimaryButton;

using OpenReport = std::function<void(const QString &reportId)>;
// Given the pressed button, so the look-back menu opens beside it.
using CompileAction = std::function<void(QWidget *anchor)>;

// "Compile mine now"; while compiling it is disabled and a spinner takes the label's place.
class CompileButton : public QWidget {
    Q_OBJECT
public:
    CompileButton(bool compiling, CompileAction onCompile, QWidget *parent = nullptr);

    PrimaryButton *button() const { return m_button; }
    bool isCompiling() const { return m_compiling; }

private:
    PrimaryButton *m_button = nullptr;
    LoadingIndicator *m_spinner = nullptr;
    bool m_compiling = false;
};

// One period of a subject's or goal's card: live when it has a report (or, for the archive
// row, older reports); only a live report row opens anything.
class ReportStripRow : public KitButton {
    Q_OBJECT
public:
    ReportStripRow(const QString &label, const std::optional<ReportSlot> &slot, std::optional<qint64> olderCount,
                   QColor color, OpenReport open, QWidget *parent = nullptr);

    bool isLive() const { return m_live; }
    // A live row with a report: the only kind a tap opens.
    bool opens() const { return m_opens; }
    QString summary() const { return m_summary; }
    // "—" without a report; "None yet", or "N older report(s) in the archive".
    static QString summaryText(const std::optional<ReportSlot> &slot, std::optional<qint64> olderCount);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    bool m_live = false;
    bool m_opens = false;
    QString m_summary;
};

// A subject's or goal's card: its name, a line under it, and the four period rows.
class ReportRowCard : public ElegantCard {
    Q_OBJECT
public:
    static ReportRowCard *forSubject(const SubjectReportRow &row, const OpenReport &open, QWidget *parent = nullptr);
    static ReportRowCard *forGoal(const GoalReportRow &row, const OpenReport &open, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QList<ReportStripRow *> strips() const { return m_strips; }
    // A category as the card shows it: the known ones in words, others as they came.
    static QString humanCategory(const QString &category);

private:
    ReportRowCard(const QString &key, const QString &title, const QString &subtitle,
                  const std::optional<ReportSlot> &yesterday, const std::optional<ReportSlot> &lastWeek,
                  const std::optional<ReportSlot> &lastMonth, qint64 olderCount, const OpenReport &open,
                  QWidget *parent);

    QString m_title;
    QList<ReportStripRow *> m_strips;
};

// The header of a state's section: name, subject count and a marker of whether it is open.
class RegionHeader : public KitButton {
    Q_OBJECT
public:
    RegionHeader(const QString &state, int count, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_expanded = false;
};

// One state of the subjects: closed at first; its districts and cards are built the first
// time it opens, so a long closed list costs only its headers.
class RegionSection : public QWidget {
    Q_OBJECT
public:
    RegionSection(const ReportStateGroup &group, const QList<SubjectReportRow> &subjects, OpenReport open,
                  QWidget *parent = nullptr);

    RegionHeader *header() const { return m_header; }
    bool isExpanded() const { return m_header->isExpanded(); }
    // Nothing until first opened.
    QWidget *body() const { return m_body; }
    static QString countText(int count);

private:
    void toggle();
    void buildBody();

    ReportStateGroup m_group;
    QList<SubjectReportRow> m_rows; // only this state's rows, by their index in the list
    OpenReport m_open;
    RegionHeader *m_header = nullptr;
    QWidget *m_body = nullptr;
};

// A mentions dossier or an audit that opens its own page.
class ReportSpecialCard : public ElegantCard {
    Q_OBJECT
public:
    ReportSpecialCard(const SpecialReportItem &item, std::function<void()> onTap, QWidget *parent = nullptr);
};

// The cards of the states with nothing to list.
namespace ReportsStates {
QWidget *loading();
// "I couldn't load your reports." with "Try again".
QWidget *error(std::function<void()> retry);
// "NOTHING HERE YET", the kind's words and, when given, the compile button.
QWidget *empty(ReportsKind kind, CompileAction onCompile, bool compiling);
QString emptyText(ReportsKind kind);
// "Want a fresh dossier on top of these?" beside the compile button.
QWidget *compileBar(bool compiling, CompileAction onCompile);
} // namespace ReportsStates

} // namespace solmek
