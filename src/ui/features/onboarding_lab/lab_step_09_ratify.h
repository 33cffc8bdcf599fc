#pragma once

#include "features/onboarding_lab/lab_persona.h"

#include <QWidget>

#include <optional>

namespace solmek {

// One account chip of the ratify screen: a platform key and the name on the chip.
struct RatifyAccount {
    QString platform;
    QString name;
};

struct RatifyAccountGroup {
    QString label;
    QList<RatifyAccount> accounts;
    std::optional<QString> note;
};

struct RatifyTopicGroup {
    QString label;
    QStringList topics;
    QString kind; // "keyword", "keyword-intent" or "keyword-competitor"
};

struct RatifyAction {
    QString when;
    QString what;
};

// Declaration order is the kind's index: 0 the dossier, anything higher the audit.
enum class RatifyReportKind { mentionsDossier, smAudit };

struct RatifyReport {
    RatifyReportKind kind = RatifyReportKind::mentionsDossier;
    QString cadence;
};

// The whole content of the ratify screen of one persona.
struct RatifyConfig {
    QString tag;
    QString title;
    std::optional<QString> subtitle;
    QString intro;
    QList<RatifyAccountGroup> accountGroups;
    std::optional<QString> whyAccounts;
    QList<RatifyTopicGroup> topicGroups;
    std::optional<QString> whyTopics;
    QString cadence;
    QList<RatifyAction> actions;
    QList<RatifyReport> reports;
    QString why;
};

// The persona's configuration, or the fallback for any other id.
RatifyConfig ratifyConfigFor(const QString &personaId);

// Chip 9: the plan to ratify, from the persona's configuration; the mode does not reach it.
class Step8RatifyContent : public QWidget {
    Q_OBJECT
public:
    explicit Step8RatifyContent(const Persona &persona, QWidget *parent = nullptr);

    // The report kind's title, glyph and description.
    struct ReportMeta {
        QString title;
        char32_t glyph;
        QString description;
    };
    static ReportMeta reportMeta(RatifyReportKind kind);
    // The chip's brand colour: of a brand key, else the secondary text colour.
    static bool isBrandKey(const QString &key);
    static char32_t neutralIcon(const QString &key);
};

} // namespace solmek
