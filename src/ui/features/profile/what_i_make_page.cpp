/*
 * Turns the skills catalogue into a list of switches and saves each press. load() reads the
 * catalogue into m_skills, showState() flattens it through rowsOf() into m_rows, and buildItem()
 * makes the widget for a row, entering a skill's switch in m_switches by key. A press runs
 * toggle(), which changes m_skills first, asks the repository, then settles or reverts the entry.
 * The page may be gone or the list replaced while either coroutine waits, so both hold a QPointer,
 * load() compares its number with m_loadSeq, and toggle() looks its skill up again by key.
 */
#include "features/profile/what_i_make_page.h"

#include "features/profile/brand_kit_rows.h"
#include "kit/elegant_card.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "services/records/skill_repository.h"
#include "theme/app_theme.h"
#include "utils/focus_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/permission_utils.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("WhatIMakePage");
constexpr int kCardPadding = 16;

// The gap belongs to the row itself, as the holder's bottom margin. The layout hands `row` to the
// holder, so deleting the holder deletes both.
QWidget *spaced(QWidget *row, int below)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, below);
    layout->addWidget(row);
    return holder;
}

} // namespace

const QString WhatIMakePage::permission = QStringLiteral("skill_management");
const QString WhatIMakePage::loadFailed = QStringLiteral("Could not load. Pull down to try again.");

// Called while the base class is still being constructed, so `page` is only captured here: none of
// its members is initialised yet.
SetupListPage::Inputs WhatIMakePage::pageInputs(WhatIMakePage *page)
{
    SetupListPage::Inputs in;
    in.title = QStringLiteral("What I can make");
    in.introId = QStringLiteral("what-i-make");
    in.introKicker = QStringLiteral("What");
    in.introTitle = QStringLiteral("I can make");
    in.introDescription = QStringLiteral("Ivra can draft, write, and produce content on your behalf. Turn on the types "
                                         "of output you want it to create for you.");
    in.introExample = QStringLiteral("\"Draft a two-page proposal I can download and send.\"");
    // Agrees with m_loading's initial true, so the skeleton stands from the start.
    in.isLoading = true;
    in.skeletonCount = 4;
    in.itemBuilder = [page](QWidget *, int index) { return page->buildItem(index); };
    in.onRefresh = [page]() { return page->load(); };
    return in;
}

WhatIMakePage::WhatIMakePage(QWidget *parent) : SetupListPage(pageInputs(this), parent)
{
    setObjectName(QStringLiteral("whatIMakePage"));
    runDetached(load(), this, kTag);
}

bool WhatIMakePage::canManage() const
{
    return PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), permission);
}

// Flattens the catalogue for a list that knows only row numbers. Skills a (docs), b (images), c
// (docs) give five rows: label "Docs", a, c, label "Images", b. An empty catalogue gives one
// default Row, whose kind is `empty`, so the list still has something to build.
QList<WhatIMakePage::Row> WhatIMakePage::rowsOf(const QList<SkillCatalogItem> &skills)
{
    if (skills.isEmpty())
        return {Row{}};
    // QHash keeps no order, so this list remembers which category came first.
    QStringList categories;
    QHash<QString, QStringList> keys;
    for (const SkillCatalogItem &skill : skills) {
        if (!keys.contains(skill.category))
            categories.append(skill.category);
        keys[skill.category].append(skill.key);
    }
    QList<Row> out;
    for (const QString &category : std::as_const(categories)) {
        QString caption = category;
        // An empty category has no first letter to raise; its label row keeps an empty caption.
        if (!caption.isEmpty())
            caption[0] = caption.at(0).toUpper();
        out.append({Row::Kind::label, caption});
        for (const QString &key : keys.value(category))
            out.append({Row::Kind::skill, key});
    }
    return out;
}

// The first match, or -1. Positions are not kept across a wait, since a load can replace m_skills.
qsizetype WhatIMakePage::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_skills.size(); ++i) {
        if (m_skills.at(i).key == key)
            return i;
    }
    return -1;
}

// ---- load ----

QCoro::Task<void> WhatIMakePage::load(bool silent)
{
    QPointer<WhatIMakePage> guard(this);
    const int seq = ++m_loadSeq;
    // A silent load leaves what is on screen until its answer comes.
    if (!silent) {
        m_loading = true;
        m_error.reset();
        showState();
    }
    std::optional<QList<SkillCatalogItem>> skills;
    try {
        auto call = SkillRepository::list(this);
        skills = co_await std::move(call);
    } catch (const std::exception &) {
        // The repository has logged it.
    }
    // The guard is tested first because m_loadSeq goes with the page. With loads 4 and 5 both
    // running, the answer to 4 finds m_loadSeq at 5 and is dropped, whichever arrives first.
    if (!guard || seq != m_loadSeq)
        co_return;
    m_loading = false;
    if (skills)
        m_skills = *skills;
    else
        m_error = loadFailed;
    showState();
}

// ---- rows ----

void WhatIMakePage::showState()
{
    // Made before anything changes and kept to the end of the function, because the rebuild below
    // takes away the row that may hold the focus.
    QWidget *focused = QApplication::focusWidget();
    std::optional<FocusKeeper> keeper;
    if (focused && isAncestorOf(focused))
        keeper.emplace(this, AppScaffold::inputs().body);
    if (listInputs().isLoading != m_loading)
        setLoading(m_loading);
    if (listInputs().error != m_error)
        setError(m_error);
    if (m_loading || m_error)
        return;
    m_rows = rowsOf(m_skills);
    // The map is emptied before buildItem() fills it anew. Going through 0 makes the count change
    // even when the new list is as long as the old one.
    m_switches.clear();
    setItemCount(0);
    setItemCount(int(m_rows.size()));
}

QWidget *WhatIMakePage::buildItem(int index)
{
    // value() gives a default Row for an index out of range, which ends as the empty card.
    const Row row = m_rows.value(index);
    if (row.kind == Row::Kind::empty) {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(AppTheme::space6);
        column->addWidget(new ElegantSurfaceLabel(QStringLiteral("Nothing here yet"), AppTheme::labelLarge(),
                                                  &AppTheme::txtPrimary, body));
        auto *text = new ElegantSurfaceLabel(
            QStringLiteral("More outputs will appear here as Ivra expands what it can create for you."),
            AppTheme::labelMedium(), &AppTheme::txtSecondary, body);
        text->setWordWrap(true);
        column->addWidget(text);
        auto *card = new ElegantCard(body, QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding));
        card->setObjectName(QStringLiteral("skillsEmpty"));
        return card;
    }
    if (row.kind == Row::Kind::label) {
        auto *label = new ElegantSectionLabel(row.text);
        label->setObjectName(QStringLiteral("skillCategory"));
        return spaced(label, AppTheme::space8);
    }
    const qsizetype at = indexOf(row.text);
    // The row's skill is no longer in m_skills; a blank widget still fills its place.
    if (at < 0)
        return new QWidget;
    const SkillCatalogItem &skill = m_skills.at(at);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space6);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space12);
    top->addWidget(new ElidedText(skill.label, AppTheme::headlineMedium(), &AppTheme::txtPrimary, 0, body), 1);
    auto *toggle = new KitSwitch(skill.label, body);
    toggle->setObjectName(QStringLiteral("skillSwitch"));
    toggle->setProperty("skillKey", skill.key);
    QPointer<WhatIMakePage> guard(this);
    // The handler takes a copy of the key, since `skill` refers into m_skills and that list can be
    // replaced while the switch lives.
    const QString key = skill.key;
    connect(toggle, &QAbstractButton::clicked, this, [guard, key] {
        if (guard)
            runDetached(guard->toggle(key), guard.data(), kTag);
    });
    top->addWidget(toggle, 0, Qt::AlignTop);
    column->addLayout(top);
    auto *description = new ElidedText(skill.description, AppTheme::labelMedium(), &AppTheme::txtSecondary, 0, body);
    column->addWidget(description);
    auto *card = new ElegantCard(body, QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding));
    card->setObjectName(QStringLiteral("skillCard"));
    // Entered first: refreshSwitch() finds the switch through this map.
    m_switches.insert(key, toggle);
    refreshSwitch(key);
    return spaced(card, AppTheme::space12);
}

void WhatIMakePage::refreshSwitch(const QString &key)
{
    KitSwitch *toggle = m_switches.value(key);
    const qsizetype at = indexOf(key);
    if (!toggle || at < 0)
        return;
    // setChecked() emits toggled; the blocker keeps this move from passing for the user's.
    const QSignalBlocker quiet(toggle);
    toggle->setChecked(m_skills.at(at).isEnabled);
    toggle->setEnabled(canManage() && !m_busy.contains(key));
}

// ---- toggle ----

QCoro::Task<void> WhatIMakePage::toggle(QString key)
{
    // A second press on the same key is ignored until the first is answered; other skills can be
    // switched meanwhile.
    const qsizetype at = indexOf(key);
    if (at < 0 || m_busy.contains(key))
        co_return;
    QPointer<WhatIMakePage> guard(this);
    const bool previous = m_skills.at(at).isEnabled;
    m_busy.insert(key);
    m_skills[at] = m_skills.at(at).withEnabled(!previous);
    // A load begun before this switch would bring back its old position.
    ++m_loadSeq;
    refreshSwitch(key);
    std::optional<SkillCatalogItem> answer;
    try {
        auto call = SkillRepository::setEnabled(key, !previous);
        answer = co_await std::move(call);
    } catch (const std::exception &) {
        // The repository has logged it; the toast below says it.
    }
    if (!guard)
        co_return;
    // Looked up again, as a load begun during the wait may have moved or dropped the skill. If it
    // is gone, the answer has nowhere to go.
    const qsizetype now = indexOf(key);
    if (answer && now >= 0) {
        // The server's copy, under the key that was switched.
        SkillCatalogItem settled = *answer;
        settled.key = key;
        m_skills[now] = settled;
    } else if (!answer) {
        // Only the flag goes back: the list may have been read again meanwhile.
        if (now >= 0)
            m_skills[now] = m_skills.at(now).withEnabled(previous);
        showError(this, QStringLiteral("Could not save. Please try again."));
    }
    // Comes before refreshSwitch(), which would otherwise leave the switch disabled.
    m_busy.remove(key);
    refreshSwitch(key);
}

} // namespace solmek
