#pragma once

#include "models/competitor.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>

namespace solmek {

// One channel the add dialog offers: its wire key, the address shown before the field, an
// example handle and the address forms a pasted profile link is stripped of.
struct CompetitorPlatformRule {
    QString platform;
    QString prefix;
    QString hint;
    QList<QRegularExpression> urlPatterns; // anchored, case-insensitive
};

// The five channels in dialog order: TWITTER, LINKEDIN, INSTAGRAM, YOUTUBE, TIKTOK.
const QList<CompetitorPlatformRule> &competitorPlatformRules();

enum class HandleStep {
    // While typing: a trailing "/" stays, so a LinkedIn path typed by hand keeps its "in/".
    live,
    // At submit: trailing slashes go as well.
    submit,
};

// The handle in `raw`: trimmed, the rule's address forms stripped, one leading "@" removed,
// cut at the first "?" and then the first "#"; at submit, trailing "/" removed too.
QString normalizeCompetitorHandle(const CompetitorPlatformRule &rule, const QString &raw, HandleStep step);

// First letters of the first and the last word, upper-cased; "?" without a word.
QString competitorInitials(const QString &name);
// A stored handle without its leading "in/" or else "company/".
QString competitorDisplayHandle(const QString &handle);
// "1 channel", "2 channels" …
QString competitorChannelCount(qsizetype count);

// The search texts of each person (name, then each account's handle, display name and label),
// lower-cased once per load, so a keystroke only compares.
class CompetitorSearchIndex {
public:
    void rebuild(const QList<CompetitorPerson> &persons);
    // Whether `person` shows for `query` (trimmed, lower-cased; empty: every person).
    bool matches(const CompetitorPerson &person, const QString &query) const;

    static QString searchTextOf(const CompetitorPerson &person);

private:
    QHash<QString, QString> m_texts; // by competitorUserId
};

} // namespace solmek
