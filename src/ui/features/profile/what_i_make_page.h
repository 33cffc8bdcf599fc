#pragma once

#include "features/profile/brand_kit_rows.h"
#include "models/skill_catalog_item.h"
#include "shell/setup_list_page.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

// What the assistant may make for the user: the skills catalogue by category, one switch each.
// A switch moves at once and the server's answer settles it; a refusal puts back only its flag.
class WhatIMakePage : public SetupListPage {
    Q_OBJECT
public:
    static const QString permission;
    static const QString loadFailed;

    explicit WhatIMakePage(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const QList<SkillCatalogItem> &skills() const { return m_skills; }
    bool isBusy(const QString &key) const { return m_busy.contains(key); }
    // The switch shown for the skill, or null.
    KitSwitch *switchFor(const QString &key) const { return m_switches.value(key); }
    bool canManage() const;

    // One row of the list: a category's label, a skill, or the empty card.
    struct Row {
        enum class Kind { label, skill, empty } kind = Kind::empty;
        QString text; // the label's caption, or the skill's key
    };
    // Categories in the order of their first skill, each capitalised, its skills in list order.
    static QList<Row> rowsOf(const QList<SkillCatalogItem> &skills);

private:
    static Inputs pageInputs(WhatIMakePage *page);
    QCoro::Task<void> load(bool silent = false);
    QCoro::Task<void> toggle(QString key);
    void showState();
    void refreshSwitch(const QString &key);
    QWidget *buildItem(int index);
    qsizetype indexOf(const QString &key) const;

    QList<SkillCatalogItem> m_skills;
    QList<Row> m_rows;
    bool m_loading = true;
    std::optional<QString> m_error;
    QSet<QString> m_busy;
    QHash<QString, QPointer<KitSwitch>> m_switches;
    // Each load takes the next number; a switch voids the loads begun before it.
    int m_loadSeq = 0;
};

} // namespace solmek
