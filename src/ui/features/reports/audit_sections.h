#pragma once

#include "kit/kit_button.h"
#include "models/audit_report.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace solmek {

// The header of a collapsible audit section: the title and a disclosure arrow; it reads as a
// button that is expandable, and expanded while its section is open.
class AuditSectionHeader : public KitButton {
    Q_OBJECT
public:
    explicit AuditSectionHeader(const QString &title, QWidget *parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    QSize sizeHint() const override;
    int side() const { return m_side; }
    void setSide(int side) { m_side = side; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_open = false;
    int m_side = 16;
};

// A full-width card with a collapsible section. Its content is built the first time it opens,
// so a closed section costs only its header.
class AuditSection : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *()>;

    AuditSection(const QString &title, Builder builder, bool initiallyExpanded, bool wide, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isExpanded() const { return m_expanded; }
    bool isBuilt() const { return m_content != nullptr; }
    AuditSectionHeader *header() const { return m_header; }
    QWidget *content() const { return m_content; }
    void setExpanded(bool expanded);

private:
    QString m_title;
    Builder m_builder;
    bool m_expanded = false;
    AuditSectionHeader *m_header = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_content = nullptr;
};

// The renderers of an audit's analysis. Each takes the value under its key and treats a value
// of another kind as absent; elements of the wrong kind in a list are skipped.
namespace AuditSections {

// The text form of any JSON value (a number as written, an object as compact JSON).
QString textForm(const QJsonValue &value);
// "Positive 62%", "Neutral 28%", "Negative 10%": the values rounded, halves away from zero.
QStringList sentimentLabels(const QJsonObject &breakdown);
// The segment weights: the nearest integers to each share of the total times 100; empty when
// the total is 0.
QList<int> sentimentWeights(const QJsonObject &breakdown);
// The preview of a post: its first 100 characters and "..." when longer.
QString postPreview(const QString &content);
// "You", then the name under auditedUsers, else "Competitor " and the position from 0.
QStringList accountTabLabels(const AuditReport &report);
// Whether analysis[key] is a map that holds `accountId`.
bool hasUserData(const QJsonObject &analysis, const QString &key, const QString &accountId);

QWidget *statusHeader(const AuditReport &report);
// The overview: teaser, "Executive Briefing" (open), "Competitive Analysis" (closed) when given.
QList<QWidget *> overview(const QJsonObject &analysis, bool wide);
// The five sections of one account, each only when the analysis holds the account under it.
QList<QWidget *> perUser(const QJsonObject &analysis, const QString &accountId, bool wide);

QWidget *competitiveAnalysis(const QJsonObject &analysis);
QWidget *narratives(const QJsonValue &value);
QWidget *opportunities(const QJsonValue &value);
QWidget *contentEffectiveness(const QJsonValue &value);
QWidget *audienceIntelligence(const QJsonValue &value);
QWidget *sentimentBar(const QJsonObject &breakdown);
QWidget *recommendations(const QJsonValue &value);

} // namespace AuditSections

} // namespace solmek
