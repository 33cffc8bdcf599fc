/*
 * Loads the profile, the prompts and the first decisions, and shows them as the hub with its
 * cards, rows and dividers. m_profile, m_prompts and m_decisions hold the loaded state; rebuild
 * reads them and replaces the whole content widget rather than updating it, after a load, a change
 * between wide and narrow, or a prompt edit. The competitors section is the exception: it is moved
 * from one content widget to the next. Editors and tracker pages are pushed on the UrlRouter, and
 * where the hub needs their outcome a coroutine awaits it, then uses a QPointer to see whether the
 * page still exists.
 */
#include "features/profile/profile_page.h"

#include "app/core_services.h"
#include "features/profile/competitors_section.h"
#include "features/profile/instructions_page.h"
#include "features/profile/profile_avatar.h"
#include "features/profile/profile_decisions_section.h"
#include "features/profile/profile_hub_parts.h"
#include "features/profile/profile_hub_style.h"
#include "features/profile/research_context_page.h"
#include "features/profile/tracker_form_page.h"
#include "features/profile/tracker_list_page.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dialogs.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "models/pagination_params.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/http/data_cache.h"
#include "services/http/dio_exception.h"
#include "services/records/decision_repository.h"
#include "services/records/user_service.h"
#include "shell/app_quit.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

using S = ProfileHubStyle;

const QString kTag = QStringLiteral("ProfilePage");

// One row of a fixed table. The key names a prompt in kCreationPrompts and a tracker type in
// kTrackers; the icon is a file name without folder and extension, as HubRow expects.
struct RowEntry {
    const char *key;
    const char *title;
    const char *icon;
    const char *subtitle;
};

// Each key here must also be in promptKeys(), because fetchData copies just those keys. A row with
// another key would open its editor with an empty text.
const RowEntry kCreationPrompts[] = {
    {"tweetCreationPrompt", "Tweet Creation", "x", "Guide how tweets are crafted"},
    {"linkedinPostCreationPrompt", "LinkedIn Post", "linkedin", "Shape your professional posts"},
    {"posterCreationPrompt", "Poster Creation", "media", "Set poster design guidelines"},
    {"videoCreationPrompt", "Video Creation", "play", "Direct video content style"},
    {"memeCreationPrompt", "Meme Creation", "magic", "Tune meme tone and humor"},
};

// Feeds both the hub's tracker card and the Add Tracker dialog, so a new entry appears in the two
// places.
const RowEntry kTrackers[] = {
    {"news", "News", "newspaper", "Track news sources"},        {"twitter", "Twitter / X", "x", "Follow accounts"},
    {"youtube", "YouTube", "youtube", "Track channels"},        {"facebook", "Facebook", "facebook", "Monitor pages"},
    {"instagram", "Instagram", "instagram", "Follow accounts"},
};

void log(const QString &line) { qDebug().noquote() << line; }

// A JSON value as the text a prompt shows: text as it is, a number as its digits.
QString promptText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        // Whole numbers go through qint64 because QString::number on a double keeps 6 significant
        // digits: 1500000 would read "1.5e+06" instead of "1500000". A value such as 2.5 takes the
        // other branch and stays "2.5".
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, a missing key, an array or an object gives an empty text, which the cards treat as
    // nothing entered.
    return {};
}

// The small outlined "Add" chip in the accent colour.
class AddChip : public KitButton {
public:
    explicit AddChip(QWidget *parent) : KitButton(parent)
    {
        setObjectName(QStringLiteral("hubAddTracker"));
        setText(QStringLiteral("Add"));
        setAccessibleName(QStringLiteral("Add"));
        setAccessibleDescription(QStringLiteral("Add Tracker"));
        setFixedHeight(AppTheme::space24 + AppTheme::space4);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(AppTheme::labelMediumStrong().font());
        // Leaves room for the left padding, the icon box, the gap and the label, with the rest as
        // right padding. It has to stay in step with the offsets used in paintEvent.
        return {metrics.horizontalAdvance(text()) + S::chevron + 3 * AppTheme::space8, height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTheme::accent(), 1));
        p.setBrush(isHovered() ? AppTheme::accentBgTint(AppTheme::accent(), this) : Qt::transparent);
        // A radius of half the height turns the box into a pill.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        LucideIcon::paint(p, QRectF(AppTheme::space8, 0, S::chevron, height()), Glyph::plus, S::chevron - 2,
                          AppTheme::accent());
        p.setFont(AppTheme::labelMediumStrong().font());
        p.setPen(AppTheme::accent());
        // The rectangle runs past the right edge, which does no harm: the label is left-aligned,
        // so its start alone fixes the position.
        p.drawText(QRectF(AppTheme::space8 + S::chevron + AppTheme::space4, 0, width(), height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// A block of the skeleton: the secondary text colour, faint.
class Block : public QWidget {
public:
    Block(int w, int h, bool round, QWidget *parent) : QWidget(parent), m_round(round)
    {
        // A width of 0 means no fixed width, so the layout stretches the block; the height is
        // always fixed.
        if (w > 0)
            setFixedWidth(w);
        setFixedHeight(h);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppTheme::txtSecondary(this);
        fill.setAlphaF(S::skeletonAlpha);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // Half the height as radius makes a square block a circle: the 56 px avatar block gets a
        // radius of 28.
        const qreal r = m_round ? height() / 2.0 : S::skeletonRadius;
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    bool m_round;
};

// Hands the widget back, so that it can be named within an addWidget call.
QWidget *named(QWidget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A titled section: the header above its body.
QWidget *section(const char *name, QWidget *header, QWidget *body)
{
    auto *box = new QWidget;
    box->setObjectName(QLatin1String(name));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::headerGap);
    // Header and body both become children of the box and are deleted with it, so callers pass
    // them without a parent.
    header->setParent(box);
    column->addWidget(header);
    body->setParent(box);
    column->addWidget(body);
    return box;
}

// Runs while the AppScaffold base is still waiting for its arguments, so there is no page to
// capture yet. The callbacks hold the body instead and climb its parents to the ProfilePage when
// they are tapped.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Personalize");
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("profileHubBody"));
    inputs.showBack = true;
    inputs.scrollable = true;
    inputs.onBack = [guard = QPointer<QWidget>(inputs.body)] {
        // The QPointer turns null once the body is gone; the loop then does not run and the tap
        // has no effect.
        for (QWidget *w = guard; w; w = w->parentWidget()) {
            if (auto *page = qobject_cast<ProfilePage *>(w)) {
                runDetached(page->handleBack(), page, kTag);
                return;
            }
        }
    };
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    // A builder rather than a finished widget: each call makes a new button without a parent, and
    // the click connection ends with that button.
    actions->append([guard = QPointer<QWidget>(inputs.body)]() -> QWidget * {
        auto *button = new GlyphButton(Glyph::refreshCw, QStringLiteral("Refresh"));
        button->setObjectName(QStringLiteral("profileRefresh"));
        button->setToolTip(QStringLiteral("Refresh"));
        QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
            for (QWidget *w = guard; w; w = w->parentWidget()) {
                if (auto *page = qobject_cast<ProfilePage *>(w)) {
                    runDetached(page->refreshData(), page, kTag);
                    return;
                }
            }
        });
        return button;
    });
    inputs.actions = actions;
    return inputs;
}

} // namespace

ProfilePage::ProfilePage(CoreServices &services, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_services(services)
{
    setObjectName(QStringLiteral("profileHubPage"));
    // The body keeps this one layout for the life of the page; rebuild changes the content widget
    // inside it.
    m_column = new QVBoxLayout(inputs().body);
    m_column->setContentsMargins(0, 0, 0, 0);
    // One section follows the hub through every rebuild: it loads itself once.
    m_competitors = new CompetitorsSection(m_services);
    m_competitors->setObjectName(QStringLiteral("hubCompetitors"));
    m_competitors->hide();
    // Parked under the body, hidden and in no layout, until buildContent takes it in.
    m_competitors->setParent(inputs().body);
    // Must be known before rebuild, which chooses the layout by it. resizeEvent later compares
    // against the same value.
    m_wide = WidgetContext::isExpanded(this);
    rebuild();
    // The constructor does not wait for the load; the view built above stands until fetchData
    // rebuilds it.
    runDetached(fetchData(), this, kTag);
}

ProfilePage::~ProfilePage() = default;

// Decides which prompts fetchData takes from the server's answer; other keys in that answer are
// ignored. The list is built once, at the first call.
const QStringList &ProfilePage::promptKeys()
{
    static const QStringList keys{
        QStringLiteral("relevancePrompt"),
        QStringLiteral("tweetCreationPrompt"),
        QStringLiteral("linkedinPostCreationPrompt"),
        QStringLiteral("posterCreationPrompt"),
        QStringLiteral("videoCreationPrompt"),
        QStringLiteral("memeCreationPrompt"),
    };
    return keys;
}

ProfilePage::Shown ProfilePage::shown() const
{
    // Loading comes first, so a reload shows the skeleton even while an earlier profile is still
    // held.
    if (m_loading)
        return Shown::skeleton;
    return m_profile ? Shown::content : Shown::failure;
}

// Empty before a profile has been loaded as well as for a missing field, so the builders need no
// check of their own.
QString ProfilePage::profileText(const char *key) const
{
    if (!m_profile)
        return {};
    return promptText(m_profile->value(QLatin1String(key)));
}

// Gives the object names of the sections from top to bottom as they are laid out now. For the
// loaded hub, a wide page has "hubTrackers" right after "hubProfileCard", a narrow one
// "hubResearch".
QStringList ProfilePage::sectionOrder() const
{
    QStringList out;
    if (!m_content)
        return out;
    auto *layout = m_content->layout();
    for (int i = 0; layout && i < layout->count(); ++i) {
        // The closing stretch is a layout item without a widget and is left out.
        if (QWidget *w = layout->itemAt(i)->widget())
            out << w->objectName();
    }
    return out;
}

// ---- loads ----

QCoro::Task<void> ProfilePage::fetchData()
{
    QPointer<ProfilePage> self(this);
    // Each load takes the next number and may change the page just while it is still the latest.
    // If load 1 is waiting when load 2 starts, load 1 later finds 1 against 2 and returns without
    // touching the state.
    const quint64 sequence = ++m_loadSequence;
    // refreshData has already switched to loading and rebuilt, so this test spares a second
    // rebuild.
    if (!m_loading) {
        m_loading = true;
        rebuild();
    }
    DecisionRepository &decisions = m_services.decisions();
    try {
        auto readingProfile = UserService::fetchUserProfile(this);
        const std::optional<QJsonObject> profile = co_await std::move(readingProfile);
        // Throwing sends an unusable answer down the same path as a failed request, to the outer
        // catch.
        if (!profile)
            throw std::runtime_error("the profile is not a JSON object");
        QJsonObject promptsBody;
        // Has its own try because the prompts are optional: on failure the hub still appears, with
        // every prompt empty. The decisions below are handled alike, while a failed profile ends
        // the load.
        try {
            auto readingPrompts = UserService::fetchUserPrompts(this);
            const QJsonValue body = co_await std::move(readingPrompts);
            // An answer that is no object leaves promptsBody empty and is not counted as an error.
            if (body.isObject())
                promptsBody = body.toObject();
        } catch (const std::exception &e) {
            log(QStringLiteral("Error fetching prompts: ") + failureMessage(e));
        }
        QMap<QString, QString> prompts;
        // Inserts an entry for each known key, with an empty text where the answer has none.
        for (const QString &key : promptKeys())
            prompts.insert(key, promptText(promptsBody.value(key)));
        QList<Decision> firstDecisions;
        try {
            auto readingDecisions = decisions.getDecisions(this, PaginationParams{1, 5});
            const PaginatedResponse<Decision> page = co_await std::move(readingDecisions);
            // When the request throws, this is skipped and the list stays empty, so the section
            // shows its card of no decisions.
            firstDecisions = page.items;
        } catch (const std::exception &e) {
            log(QStringLiteral("Error fetching decisions: ") + failureMessage(e));
        }
        // A newer load has the last word, and ends the loading itself.
        if (!self || sequence != m_loadSequence)
            co_return;
        // The results are stored together after the last wait, with no suspension before the
        // rebuild, so the view does not mix two loads. m_loading has to be false by then, or
        // shown() would still ask for the skeleton.
        m_profile = *profile;
        m_prompts = prompts;
        m_decisions = firstDecisions;
        m_loading = false;
        rebuild();
    } catch (const std::exception &e) {
        if (!self || sequence != m_loadSequence)
            co_return;
        log(QStringLiteral("Profile page error: ") + failureMessage(e));
        // m_profile is left as it was: after a failed reload the earlier content returns, and the
        // failure view appears just when no profile was ever stored.
        m_loading = false;
        rebuild();
    }
}

QCoro::Task<void> ProfilePage::refreshData()
{
    m_loading = true;
    rebuild();
    // Both entries must go before fetchData starts, so that the load cannot be answered from the
    // stored copies.
    DataCache::clear(QString::fromLatin1(UserService::profileCacheKey));
    DataCache::clear(QString::fromLatin1(UserService::promptsCacheKey));
    // The section does its own loading, so fetchData does not cover it.
    if (m_competitors)
        m_competitors->reload();
    auto load = fetchData();
    co_await std::move(load);
}

// ---- the view ----

void ProfilePage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    const bool wide = WidgetContext::isExpanded(this);
    // Only crossing between narrow and wide rebuilds; any other resize is left to the layouts.
    if (wide != m_wide) {
        m_wide = wide;
        rebuild();
    }
}

void ProfilePage::rebuild()
{
    // The section sits inside the old content after an earlier build and would be deleted with it,
    // so it is moved back to the body first.
    if (m_competitors) {
        m_competitors->hide();
        m_competitors->setParent(inputs().body);
    }
    if (m_content) {
        // Deletion waits for the event loop, and a hidden widget takes no room in the layout until
        // then. It has to wait because rebuild can run inside a click on a child of this very
        // content: Retry starts fetchData, which rebuilds at once.
        m_content->hide();
        m_content->deleteLater();
    }
    // These point into the content that is about to be deleted. The builder for the current state
    // sets its own again, so null means the widget is not on show.
    m_retry = nullptr;
    m_research = nullptr;
    m_relevance = nullptr;
    m_trackerRows.clear();
    m_promptRows.clear();
    m_addTracker = nullptr;
    m_decisionsSection = nullptr;
    switch (shown()) {
    case Shown::skeleton: m_content = buildSkeleton(m_wide); break;
    case Shown::failure: m_content = buildFailure(); break;
    case Shown::content: m_content = buildContent(m_wide); break;
    }
    m_column->addWidget(m_content);
    // Sent last, when m_content and the widget pointers already describe the new view.
    Q_EMIT contentChanged();
}

QWidget *ProfilePage::buildContent(bool wide)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("profileHubContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::sectionGap);
    column->addWidget(buildProfileCard(wide));
    // Wide and narrow hold the same three sections; the research card comes last of them when wide
    // and first when narrow.
    if (wide) {
        column->addWidget(buildTrackers(wide));
        column->addWidget(buildCreationPrompts(wide));
        column->addWidget(buildResearch(wide));
    } else {
        column->addWidget(buildResearch(wide));
        column->addWidget(buildTrackers(wide));
        column->addWidget(buildCreationPrompts(wide));
    }
    column->addWidget(named(new HubDivider(QStringLiteral("WHAT MATTERS TO YOU"), false), "hubMattersDivider"));
    QPointer<ProfilePage> self(this);
    // The section just names a location; the routing stays with the page, and the guard covers a
    // page that is already gone.
    m_decisionsSection = new ProfileDecisionsSection(m_decisions, wide, [self](const QString &location) {
        if (self)
            self->openLocation(location);
    });
    column->addWidget(m_decisionsSection);
    if (m_competitors) {
        m_competitors->setParent(content);
        // rebuild hid the section explicitly, and Qt keeps such a child hidden when its parent is
        // shown, so it must be shown by hand.
        m_competitors->show();
        column->addWidget(m_competitors);
    }
    column->addWidget(named(new HubDivider(QStringLiteral("ARCHIVED"), true), "hubArchivedDivider"));
    column->addWidget(buildRelevance(wide));
    // Takes up spare height, so the sections stay together at the top.
    column->addStretch(1);
    return content;
}

QWidget *ProfilePage::buildProfileCard(bool wide)
{
    const ProfileHubStyle style = S::forWidget(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::rowGap);
    auto *row = new QHBoxLayout;
    row->setSpacing(S::rowGap);
    // The person glyph stands in for a missing picture.
    auto *avatar = new ProfileAvatar(profileText("avatar"), QString(), std::nullopt, ProfileAvatar::Form::header, body);
    avatar->setAccessibleName(QStringLiteral("Profile picture"));
    row->addWidget(avatar, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    // Together with the stretch after the email, this centres the two lines beside the avatar.
    texts->addStretch(1);
    auto *name = new ElidedText(profileText("name"), style.name, &AppTheme::txtPrimary, 1, body);
    name->setObjectName(QStringLiteral("hubProfileName"));
    texts->addWidget(name);
    auto *email = new ElidedText(profileText("email"), style.email, &AppTheme::txtSecondary, 1, body);
    email->setObjectName(QStringLiteral("hubProfileEmail"));
    texts->addWidget(email);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    column->addLayout(row);
    const QString introduction = profileText("introduction");
    // Without an introduction the rule is left out too, so the card does not end in a bare line.
    if (!introduction.isEmpty()) {
        column->addWidget(hubRule(0, body));
        auto *intro = new ElidedText(introduction, style.introduction, &AppTheme::txtSecondary, wide ? 3 : 4, body);
        intro->setObjectName(QStringLiteral("hubProfileIntroduction"));
        column->addWidget(intro);
    }
    auto *card = new CleanContainer(body, QMargins(S::cardPad, S::cardPad, S::cardPad, S::cardPad), S::cardRadius);
    card->setObjectName(QStringLiteral("hubProfileCard"));
    return card;
}

QWidget *ProfilePage::buildResearch(bool wide)
{
    const QString context = profileText("researchContext");
    // The cut is for display alone: openResearchContext reads the full text from the profile
    // again, so the editor never receives the shortened one.
    const QString shownText = hubCut(context, wide ? kResearchWide : kResearchNarrow);
    // Wide cards show the cut text with no line limit (0), narrow ones also stop at
    // kResearchNarrowLines. The link text depends on the full context: "Add Context" when it is
    // empty, "Edit" otherwise.
    m_research = new HubTextCard(shownText, QStringLiteral("Tap to add your research context..."),
                                 wide ? 0 : kResearchNarrowLines,
                                 context.isEmpty() ? QStringLiteral("Add Context") : QStringLiteral("Edit"));
    m_research->setObjectName(QStringLiteral("hubResearchCard"));
    QPointer<ProfilePage> self(this);
    connect(m_research, &QAbstractButton::clicked, this, [self] {
        if (self)
            runDetached(self->openResearchContext(), self, kTag);
    });
    return section("hubResearch", hubSectionHeader(QStringLiteral("WHAT I KNOW ABOUT YOU")), m_research);
}

QWidget *ProfilePage::buildTrackers(bool wide)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch lets the title take the free width and pushes the chip to the right edge.
    row->addWidget(hubSectionHeader(QStringLiteral("WHAT DO YOU WANT ME TO TRACK FOR YOU?"), header), 1);
    m_addTracker = new AddChip(header);
    QPointer<ProfilePage> self(this);
    connect(m_addTracker, &QAbstractButton::clicked, this, [self] {
        if (self)
            runDetached(self->showAddTrackerDialog(), self, kTag);
    });
    row->addWidget(m_addTracker, 0, Qt::AlignVCenter);
    const int tile = wide ? S::wideTile : S::narrowTile;
    QList<QWidget *> rows;
    for (const RowEntry &row : kTrackers) {
        // Created without a parent; hubSettingsCard adopts it below.
        auto *item = new HubRow(QLatin1String(row.icon), QLatin1String(row.title), QLatin1String(row.subtitle), tile);
        const QString type = QLatin1String(row.key);
        connect(item, &QAbstractButton::clicked, this, [self, type] {
            if (self)
                self->openTracker(type);
        });
        m_trackerRows << item;
        rows << item;
    }
    // Card padding, tile and gap add up to where the titles begin, so the rules line up with the
    // text. The narrow tile, 40 instead of 36, moves them 4 px to the right.
    return section("hubTrackers", header, hubSettingsCard(rows, S::cardPad + tile + S::rowGap));
}

QWidget *ProfilePage::buildCreationPrompts(bool wide)
{
    const int tile = wide ? S::wideTile : S::narrowTile;
    QPointer<ProfilePage> self(this);
    QList<QWidget *> rows;
    for (const RowEntry &row : kCreationPrompts) {
        auto *item = new HubRow(QLatin1String(row.icon), QLatin1String(row.title), QLatin1String(row.subtitle), tile);
        // The handler captures the key, not the prompt text, so openInstructions looks up the text
        // that is current at the tap.
        const QString key = QLatin1String(row.key);
        const QString title = QLatin1String(row.title);
        connect(item, &QAbstractButton::clicked, this, [self, key, title] {
            if (self)
                runDetached(self->openInstructions(key, title), self, kTag);
        });
        m_promptRows << item;
        rows << item;
    }
    return section("hubCreationPrompts", hubSectionHeader(QStringLiteral("HOW SHOULD I CREATE CONTENT FOR YOU?")),
                   hubSettingsCard(rows, S::cardPad + tile + S::rowGap));
}

QWidget *ProfilePage::buildRelevance(bool wide)
{
    const QString text = m_prompts.value(QStringLiteral("relevancePrompt"));
    // Unlike the research card, this one has the same character limit for both widths, and the
    // line limit alone depends on the width. The editor gets the full text from m_prompts.
    m_relevance = new HubTextCard(
        hubCut(text, kRelevanceLimit), QStringLiteral("Tap to define what content matters to you..."),
        wide ? 0 : kRelevanceNarrowLines, text.isEmpty() ? QStringLiteral("Add Prompt") : QStringLiteral("Edit"));
    m_relevance->setObjectName(QStringLiteral("hubRelevanceCard"));
    QPointer<ProfilePage> self(this);
    connect(m_relevance, &QAbstractButton::clicked, this, [self] {
        if (self)
            runDetached(self->openInstructions(QStringLiteral("relevancePrompt"), QStringLiteral("Relevance Prompt")),
                        self, kTag);
    });
    return section("hubRelevance", hubSectionHeader(QStringLiteral("WHAT MAKES SOMETHING RELEVANT FOR YOU?")),
                   m_relevance);
}

QWidget *ProfilePage::buildFailure()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("profileHubFailure"));
    auto *column = new QVBoxLayout(box);
    column->setSpacing(S::rowGap);
    // Paired with the stretch at the end, this keeps the message in the middle of the height.
    column->addStretch(1);
    auto *glyph = new PaintedGlyph(Glyph::circleAlert, S::failureGlyph, &AppTheme::txtSecondary, box);
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    auto *text = new ElidedText(QStringLiteral("Failed to load profile data"), S::forWidget(this).failure,
                                &AppTheme::txtPrimary, 0, box);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    QPointer<ProfilePage> self(this);
    auto *retry = new CleanButton(
        QStringLiteral("Retry"),
        [self] {
            // Retry calls fetchData directly: unlike refreshData, it clears no cache entries and
            // does not reload the competitors.
            if (self)
                runDetached(self->fetchData(), self, kTag);
        },
        CleanButtonVariant::primary, box);
    retry->setObjectName(QStringLiteral("profileHubRetry"));
    m_retry = retry;
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QWidget *ProfilePage::buildSkeleton(bool wide)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("profileHubSkeleton"));
    // The blocks carry no text, so this name is what tells assistive tools that the page is
    // loading.
    box->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::sectionGap);
    auto *cardBody = new QWidget;
    auto *cardRow = new QHBoxLayout(cardBody);
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->setSpacing(S::rowGap);
    cardRow->addWidget(new Block(S::avatar, S::avatar, true, cardBody));
    auto *bars = new QVBoxLayout;
    bars->addWidget(new Block(160, 16, false, cardBody));
    bars->addWidget(new Block(220, 12, false, cardBody));
    cardRow->addLayout(bars, 1);
    column->addWidget(
        new CleanContainer(cardBody, QMargins(S::cardPad, S::cardPad, S::cardPad, S::cardPad), S::cardRadius));
    // The placeholders stand side by side when wide and below one another when narrow; their equal
    // stretch shares the space evenly.
    auto *sections = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    sections->setSpacing(S::sectionGap);
    for (int i = 0; i < 3; ++i) {
        auto *placeholder = new QVBoxLayout;
        placeholder->setSpacing(AppTheme::space8);
        placeholder->addWidget(new Block(140, 12, false, box));
        placeholder->addWidget(new Block(200, 10, false, box));
        auto *rowsBody = new QWidget;
        auto *rows = new QVBoxLayout(rowsBody);
        rows->setSpacing(S::rowGap);
        for (int r = 0; r < 3; ++r) {
            auto *line = new QHBoxLayout;
            line->addWidget(new Block(S::wideTile, S::wideTile, false, rowsBody));
            auto *texts = new QVBoxLayout;
            // Width 0 lets both bars fill the space beside the tile.
            texts->addWidget(new Block(0, 12, false, rowsBody));
            texts->addWidget(new Block(0, 10, false, rowsBody));
            line->addLayout(texts, 1);
            rows->addLayout(line);
        }
        placeholder->addWidget(
            new CleanContainer(rowsBody, QMargins(S::cardPad, S::cardPad, S::cardPad, S::cardPad), S::cardRadius));
        sections->addLayout(placeholder, 1);
    }
    column->addLayout(sections);
    column->addStretch(1);
    return box;
}

// ---- what the hub opens ----

void ProfilePage::openLocation(const QString &location)
{
    // Without a router above the page the tap does nothing; the other openers here treat that case
    // the same way.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(location);
}

// Edits one prompt and shows the new text before the server has confirmed it, going back to the
// old one if the save fails. Key and title are taken by value because the coroutine outlives the
// call that started it, and references could dangle after the first suspension.
QCoro::Task<void> ProfilePage::openInstructions(QString key, QString title)
{
    QPointer<ProfilePage> self(this);
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        co_return;
    const QString current = m_prompts.value(key);
    auto pushing = router->pushPage(QStringLiteral("profile-instructions"),
                                    [title, current] { return new InstructionsPage(title, current); });
    const std::optional<QVariant> result = co_await std::move(pushing);
    // Left without saving: nothing to send.
    if (!self || !result || !result->isValid())
        co_return;
    // An empty string still makes a valid QVariant, so a result that clears the prompt gets this
    // far and is saved.
    const QString text = result->toString();
    // Read again rather than taken from current: a reload may have replaced the prompts while the
    // editor was open, and a rollback should return to the newer text.
    const QString old = m_prompts.value(key);
    m_prompts.insert(key, text);
    rebuild();
    try {
        // The save belongs to the session; the cached prompts are dropped once it succeeds.
        auto saving = UserService::updatePrompt(key, text);
        co_await std::move(saving);
    } catch (const std::exception &e) {
        log(QStringLiteral("[ProfilePage] Prompt update failed for ") + key + QStringLiteral(": ") + failureMessage(e));
        if (self) {
            // Undoes the early change, so the card no longer shows a text that was not saved.
            self->m_prompts.insert(key, old);
            self->rebuild();
        }
        // Outside the check of the page on purpose of reach: the toast goes through UiHost, so the
        // failure is reported even if the hub was closed during the save.
        if (UiHost *host = UiHost::instance()) {
            ToastRequest toast;
            toast.title = QStringLiteral("Failed to update");
            toast.message = QStringLiteral("Please try again.");
            toast.variant = ToastVariant::error;
            host->showToast(toast);
        }
    }
}

QCoro::Task<void> ProfilePage::openResearchContext()
{
    QPointer<ProfilePage> self(this);
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        co_return;
    // The full text from the profile, not the shortened one on the card.
    const QString context = profileText("researchContext");
    auto pushing = router->pushPage(QStringLiteral("profile-research-context"),
                                    [context] { return new ResearchContextPage(context); });
    co_await std::move(pushing);
    // It saves by itself; whatever it did, the hub shows the server's truth again.
    if (self) {
        // refreshData rather than fetchData, because the cached profile has to be dropped for the
        // edit to show.
        auto refreshing = self->refreshData();
        co_await std::move(refreshing);
    }
}

void ProfilePage::openTracker(const QString &type)
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // The factory captures the services and the type, not the page, so it does not depend on the
    // hub being alive when it runs. The result of the list is not awaited, so closing it starts no
    // reload here.
    CoreServices *services = &m_services;
    runDetached(router->pushPage(QStringLiteral("profile-trackers"),
                                 [services, type] { return new TrackerListPage(*services, type); }),
                this, kTag);
}

QCoro::Task<void> ProfilePage::showAddTrackerDialog()
{
    QPointer<ProfilePage> self(this);
    // Lives in the coroutine's frame, so it lasts until this function ends, the wait for
    // addTracker included, and is also released on the early returns.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(this);
    if (!host)
        co_return;
    auto *dialog = new ElegantDialogFrame(QStringLiteral("Add Tracker"));
    dialog->setObjectName(QStringLiteral("addTrackerDialog"));
    dialog->setMaxCardWidth(S::dialogWidth);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space4);
    auto *line = new ElidedText(QStringLiteral("Choose a content source to track"), AppTheme::labelMedium(),
                                &AppTheme::txtSecondary, 0, body);
    column->addWidget(line);
    // The buttons capture this guard, so a click that arrives after the dialog is gone does
    // nothing.
    QPointer<ElegantDialogFrame> guard(dialog);
    for (const RowEntry &row : kTrackers) {
        auto *item = new HubRow(QLatin1String(row.icon), QLatin1String(row.title), QLatin1String(row.subtitle),
                                S::dialogTile, body);
        item->setObjectName(QStringLiteral("addTrackerItem"));
        const QString type = QLatin1String(row.key);
        // Each row ends the dialog with its tracker type, for example "youtube", and the waiting
        // coroutine below carries on with it.
        QObject::connect(item, &QAbstractButton::clicked, item, [guard, type] {
            if (guard)
                guard->finish(type);
        });
        column->addWidget(item);
    }
    auto *cancel = new CleanButton(
        QStringLiteral("Cancel"),
        [guard] {
            if (guard)
                guard->finish();
        },
        CleanButtonVariant::ghost, body);
    cancel->setObjectName(QStringLiteral("addTrackerCancel"));
    column->addSpacing(AppTheme::space8);
    column->addWidget(cancel, 0, Qt::AlignRight);
    dialog->setBody(body, AppTheme::space8);
    dialog->setSafeButton(cancel);
    auto result = dialog->result();
    host->push(dialog);
    // Cancel finishes without a value. The check that follows takes an empty optional and an
    // invalid QVariant alike as no choice, and it also stops when the page has gone.
    const std::optional<QVariant> chosen = co_await std::move(result);
    if (!self || !chosen || !chosen->isValid())
        co_return;
    auto adding = self->addTracker(chosen->toString());
    co_await std::move(adding);
}

// Opens the form for one tracker type and reloads the hub if it reports success. The type is taken
// by value, since the factory and the wait outlast the caller's string.
QCoro::Task<void> ProfilePage::addTracker(QString type)
{
    QPointer<ProfilePage> self(this);
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        co_return;
    CoreServices *services = &m_services;
    auto pushing = router->pushPage(QStringLiteral("profile-tracker-add"),
                                    [services, type] { return new TrackerFormPage(*services, type); });
    const std::optional<QVariant> result = co_await std::move(pushing);
    // An absent result or one that reads as false means nothing was added, so the hub keeps its
    // content and skips the reload.
    if (self && result && result->toBool()) {
        auto loading = self->fetchData();
        co_await std::move(loading);
    }
}

// ---- leaving ----

QCoro::Task<void> ProfilePage::handleBack()
{
    QPointer<ProfilePage> self(this);
    UrlRouter *router = UrlRouter::of(this);
    // With a page beneath, back just pops this one and returns at once, touching nothing of the
    // page afterwards. As the last page, it asks whether to leave the app instead.
    if (router && router->canPop()) {
        router->pop();
        co_return;
    }
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Are you sure you want to exit?");
    auto asking = showElegantConfirm(this, QStringLiteral("Exit App"), QStringLiteral("Exit"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // A dialog closed without an answer gives an empty optional and counts as no, just like false.
    if (self && confirmed && *confirmed)
        AppQuit::request();
}

} // namespace solmek
