/*
 * Shows one competitor on a page of its own: header, tracked accounts, a note and a recent
 * activity list with a platform filter. The constructor builds three panels for loading, error and
 * content, wires the record model and starts the load. After that the model drives the page: its
 * signals lead to syncView, which shows one panel, and a new record first goes through
 * buildContent, which rebuilds the content panel and ends in buildActivity. A filter tap goes
 * through select and rebuilds the activity alone. Taps on linked rows meet in openLink, which
 * decides whether the address may leave the app.
 */
#include "features/profile/competitor_detail_page.h"

#include "app/core_services.h"
#include "features/profile/competitor_card.h"
#include "features/profile/competitors_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/svg_asset.h"
#include "kit/wrap_row_layout.h"
#include "platform/ui_host.h"
#include "services/records/competitor_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "utils/competitor_activity.h"
#include "utils/competitor_handles.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = CompetitorsStyle;

const QString kModule = QStringLiteral("competitors.detail");
const QString kCouldNotLoad = QStringLiteral("Could not load competitor");
constexpr int kHeaderAvatar = 56;
constexpr int kAccountTile = 32;
constexpr int kActivityTile = 24;
// Shared by the platform mark inside a tile and the external-link mark at the end of a row, so
// changing it resizes both.
constexpr int kDetailGlyph = 14;

// A rounded tile in the platform's colour at 10 % with its mark, or the generic globe.
class PlatformTile : public QWidget {
public:
    // Side and radius are the caller's because the page uses two sizes: account rows take tiles of
    // 32 and activity rows tiles of 24.
    PlatformTile(const QString &platform, int side, qreal radius, QWidget *parent)
        : QWidget(parent), m_platform(platform), m_radius(radius)
    {
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = Style::detailAccent(m_platform);
        QColor fill = accent;
        fill.setAlphaF(0.10f);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        p.fillPath(box, fill);
        const QColor ink = AppTheme::toneText(accent, this);
        // Centres the mark in the tile: a side of 32 leaves (32 - 14) / 2 = 9 on each edge and a
        // side of 24 leaves 5. Dividing by 2.0 keeps the half pixel when the difference is odd.
        const QRectF glyph((width() - kDetailGlyph) / 2.0, (height() - kDetailGlyph) / 2.0, kDetailGlyph, kDetailGlyph);
        const std::optional<QString> asset = providerIconAsset(m_platform);
        if (asset && !SvgAsset::resolve(*asset).isEmpty())
            SvgAsset::paint(p, glyph, *asset, ink);
        else
            LucideIcon::paint(p, glyph, Glyph::globe, kDetailGlyph, ink);
    }

private:
    QString m_platform;
    qreal m_radius;
};

// One row of a card: the tile, a title over a line, and the external-link mark when it links.
class LinkRow : public KitButton {
public:
    // The row is told whether it links but never sees the address. A caller that passes links as
    // true must also connect clicked, or the row looks live and does nothing.
    LinkRow(const QString &platform, int tile, qreal radius, const QString &title, int titleLines, const QString &line,
            bool links, QWidget *parent)
        : KitButton(parent), m_links(links)
    {
        // The row is a button even without a link, so it has to be taken out of the tab order and
        // given the plain arrow, or it would invite a press that leads nowhere.
        setFocusPolicy(links ? Qt::StrongFocus : Qt::NoFocus);
        setCursor(links ? Qt::PointingHandCursor : Qt::ArrowCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
        row->setSpacing(AppTheme::space12);
        row->addWidget(new PlatformTile(platform, tile, radius, this), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppTheme::space2);
        m_title = new ElidedText(title, AppTheme::labelMediumStrong(), AppTheme::txtPrimary, titleLines, this);
        texts->addWidget(m_title);
        m_line = new ElidedText(line, AppTheme::labelSmall(), AppTheme::txtTertiary, 1, this);
        texts->addWidget(m_line);
        row->addLayout(texts, 1);
        if (links) {
            row->addWidget(new PaintedGlyph(Glyph::externalLink, kDetailGlyph, &AppTheme::txtTertiary, this), 0,
                           Qt::AlignVCenter);
        }
        setAccessibleName(title);
        // The external-link mark is only visual, so the description says the same in words for a
        // screen reader.
        setAccessibleDescription(links ? line + QStringLiteral(", opens in the browser") : line);
    }
    QString titleText() const { return m_title->text(); }
    QString lineText() const { return m_line->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The card behind draws the background, so a row without a link has nothing of its own to
        // paint and shows no hover or focus.
        if (!m_links)
            return;
        QPainter p(this);
        paintHoverOverlay(p, Style::cardRadius);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), Style::cardRadius, this);
    }

private:
    bool m_links;
    ElidedText *m_title = nullptr;
    ElidedText *m_line = nullptr;
};

// A choice chip of the activity filter; the chosen one filled in indigo.
class FilterChip : public KitButton {
public:
    // The chip is checkable but knows nothing of its siblings. Keeping exactly one chosen is the
    // job of CompetitorDetailPage::select, which sets the state of each chip after a click.
    FilterChip(const QString &label, QWidget *parent) : KitButton(parent)
    {
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(label);
        m_label = label;
    }
    // Measures with the same text style that paintEvent draws with; if the two differed, the label
    // could outgrow its chip.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(AppTheme::labelMediumStrong().applyTo(font()));
        return {fm.horizontalAdvance(m_label) + 2 * AppTheme::space12, fm.height() + 2 * AppTheme::space6};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half of the height rounds the ends fully, which gives a pill at whatever font size is in
        // use.
        const qreal radius = box.height() / 2;
        // The chosen chip has no outline, as its fill already sets it off; the others need one to
        // stand out from the page.
        p.setPen(isChecked() ? Qt::NoPen : QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(isChecked() ? Style::selectedChip() : AppTheme::bgSecondary(this));
        p.drawRoundedRect(box, radius, radius);
        paintHoverOverlay(p, radius);
        p.setFont(AppTheme::labelMediumStrong().applyTo(font()));
        p.setPen(isChecked() ? AppTheme::onAccent() : AppTheme::txtPrimary(this));
        p.drawText(rect(), Qt::AlignCenter, m_label);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box, radius, this);
    }

private:
    QString m_label;
};

// A card box holding rows with inset hairlines between them.
class RowsCard : public QWidget {
public:
    explicit RowsCard(QWidget *parent) : QWidget(parent)
    {
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
        m_column->setSpacing(0);
    }
    // Puts a line before each row but the first, so three rows get two lines and no line touches
    // the top or bottom edge of the card. Rows must be added through here, since a row put
    // straight into the layout would get no line.
    void addRow(QWidget *row)
    {
        if (m_column->count() > 0) {
            // This widget paints nothing; it reserves one pixel of height, and the card draws the
            // line where the layout has placed it. Its parent must be the card itself, because
            // paintEvent uses its geometry as card coordinates.
            auto *line = new QWidget(this);
            line->setFixedHeight(1);
            line->setObjectName(QStringLiteral("hairline"));
            auto *inset = new QHBoxLayout;
            inset->setContentsMargins(AppTheme::space16, 0, AppTheme::space16, 0);
            inset->addWidget(line);
            m_column->addLayout(inset);
            m_lines.append(line);
        }
        m_column->addWidget(row);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::cardRadius, Style::cardRadius);
        p.setPen(QPen(AppTheme::bdrHairline(this), 0.5));
        for (QWidget *line : std::as_const(m_lines)) {
            // The ends come from the laid out placeholder, so the inset is set in addRow alone and
            // the line follows when the card is resized.
            const QRect r = line->geometry();
            p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        }
    }

private:
    QVBoxLayout *m_column = nullptr;
    QList<QWidget *> m_lines;
};

// The faint tinted box of a note, with a faint border.
class NoteBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrHairline(this), 1));
        p.setBrush(AppTheme::subtleOverlay(0.04, this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::cardRadius, Style::cardRadius);
    }
};

// A faint box with an icon and text: the analytics note and the empty activity.
QWidget *noteBox(char32_t glyph, const QString &title, const QString &line, ElidedText **lineOut, QWidget *parent)
{
    // An empty title leaves out the heading, which is how the empty activity note gets its single
    // line of text. The box belongs to the given parent, and the caller still has to place it in a
    // layout.
    auto *box = new NoteBox(parent);
    box->setObjectName(QStringLiteral("competitorNote"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new PaintedGlyph(glyph, AppTheme::space20, &AppTheme::txtSecondary, box), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    if (!title.isEmpty()) {
        auto *head = new ElidedText(title, AppTheme::labelMediumStrong(), AppTheme::txtPrimary, 0, box);
        head->setAccessibleName(title);
        texts->addWidget(head);
    }
    auto *text = new ElidedText(line, AppTheme::labelSmall(), AppTheme::txtSecondary, 0, box);
    text->setAccessibleName(line);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    // Hands back the text label and not the box, so that the caller can read the wording later;
    // the pointer lives no longer than the box. Null means the caller has no use for it.
    if (lineOut)
        *lineOut = text;
    return box;
}

// Picks the friendliest name there is, treating an empty string like an absent one: with the
// display name "" and the username "ann" the title is "ann". The handle is the last resort and is
// returned as it stands.
QString accountTitle(const CompetitorAccount &a)
{
    if (a.displayName && !a.displayName->isEmpty())
        return *a.displayName;
    if (a.platformUsername && !a.platformUsername->isEmpty())
        return *a.platformUsername;
    return a.platformHandle;
}

// Runs while the base class is being initialised, before the page has members of its own. That is
// why it is a free function, and why the body starts out empty and is filled by the constructor
// afterwards.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Competitor");
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("competitorDetailBody"));
    inputs.showBack = true;
    inputs.scrollable = true;
    return inputs;
}

} // namespace

CompetitorDetailPage::CompetitorDetailPage(CoreServices &services, const QString &competitorUserId, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent),
      m_services(services),
      m_id(competitorUserId),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("competitorDetailPage"));
    // The same widget scaffoldInputs() created. The three panels go into one column of it, and
    // since syncView shows one at a time they never stack up.
    QWidget *body = AppScaffold::inputs().body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);

    m_loading = new QWidget(body);
    auto *loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->setContentsMargins(Style::emptyPadding, Style::emptyPadding, Style::emptyPadding,
                                      Style::emptyPadding);
    auto *spinner = new CircularLoader(m_loading);
    spinner->setAccessibleName(QStringLiteral("Loading competitor"));
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    column->addWidget(m_loading);

    m_error = new QWidget(body);
    auto *errorColumn = new QVBoxLayout(m_error);
    errorColumn->setContentsMargins(Style::bodyPadding, Style::bodyPadding, Style::bodyPadding, Style::bodyPadding);
    errorColumn->setSpacing(0);
    errorColumn->addWidget(new PaintedGlyph(Glyph::circleAlert, 40, &AppTheme::txtSecondary, m_error), 0,
                           Qt::AlignHCenter);
    errorColumn->addSpacing(AppTheme::space12);
    m_errorText = new ElidedText(kCouldNotLoad, AppTheme::labelLarge(), AppTheme::txtPrimary, 0, m_error);
    m_errorText->setAlignment(Qt::AlignHCenter);
    m_errorText->setAccessibleName(kCouldNotLoad);
    errorColumn->addWidget(m_errorText);
    errorColumn->addSpacing(AppTheme::space16);
    // m_model is still unset at this point. The closure reads it through the page when tapped, by
    // which time the constructor has assigned it.
    m_retry = new TextActionButton(
        QStringLiteral("Try again"), [this] { m_model->reload(); }, m_error);
    m_retry->setGlyph(Glyph::refreshCw);
    m_retry->setAccessibleName(QStringLiteral("Try again"));
    errorColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addWidget(m_error);

    m_content = new QWidget(body);
    m_content->setObjectName(QStringLiteral("competitorDetailContent"));
    m_contentColumn = new QVBoxLayout(m_content);
    m_contentColumn->setContentsMargins(Style::bodyPadding, Style::bodyPadding, Style::bodyPadding, Style::bodyPadding);
    m_contentColumn->setSpacing(0);
    column->addWidget(m_content);
    column->addStretch(1);

    // The newest load wins: a retry supersedes an answer still on its way.
    m_model = new RecordModel<CompetitorDetail>(
        [&services](QString id, QObject *owner) -> QCoro::Task<std::optional<CompetitorDetail>> {
            auto request = services.competitors().getCompetitorDetail(owner, id);
            std::optional<CompetitorDetail> detail = co_await std::move(request);
            co_return detail;
        },
        [](const CompetitorDetail &d) { return d.person.competitorUserId; }, this);
    // Both connections are made before load(), so no signal of the first load can be missed. A
    // plain state change only switches panels; the costly rebuild of the content is kept for a
    // changed record.
    connect(m_model, &RecordModelBase::changed, this, [this] { syncView(); });
    connect(m_model, &RecordModelBase::recordChanged, this, [this] { onRecordChanged(); });
    m_context = new SingleEntityScreenContext(this, kModule, [this] { return serialize(); });
    // Sets the panels and the title before the load begins. It has to come after m_model is
    // created, because shown() asks the model for its state.
    syncView();
    m_model->load(m_id);
}

CompetitorDetailPage::~CompetitorDetailPage() = default;

// Loaded is not enough for content: a load may end well and still bring no detail, and that counts
// as an error. States other than loading and loaded share the error panel too, so the retry is
// within reach in each of them.
CompetitorDetailPage::Shown CompetitorDetailPage::shown() const
{
    switch (m_model->state()) {
    case RecordModelBase::State::loading: return Shown::loading;
    case RecordModelBase::State::loaded: return detail() ? Shown::content : Shown::error;
    default: return Shown::error;
    }
}

QString CompetitorDetailPage::title() const { return detail() ? detail()->person.name : QStringLiteral("Competitor"); }

QString CompetitorDetailPage::trackedLine() const { return m_trackedLine ? m_trackedLine->text() : QString(); }

QString CompetitorDetailPage::windowText() const { return m_window ? m_window->text() : QString(); }

// Non-empty only while the empty note stands in for the rows. It asks isHidden() and not
// isVisible(), because the latter is also false when the page itself is not on screen.
QString CompetitorDetailPage::emptyText() const
{
    return m_empty && !m_empty->isHidden() && m_activityRows.isEmpty() ? m_empty->text() : QString();
}

// Only the activity rows depend on the time, so only they are rebuilt. Before a detail has arrived
// the clock is just stored, and buildActivity reads it later.
void CompetitorDetailPage::setClockForTesting(Clock clock)
{
    m_clock = std::move(clock);
    if (detail())
        buildActivity();
}

// Gives nothing until a detail is there, so the context never describes a half loaded page. The
// activity count is that of the whole list, whatever filter is chosen.
std::optional<QJsonObject> CompetitorDetailPage::serialize() const
{
    if (!detail())
        return std::nullopt;
    const CompetitorDetail &d = *detail();
    return QJsonObject{{QStringLiteral("id"), d.person.competitorUserId},
                       {QStringLiteral("name"), d.person.name},
                       {QStringLiteral("platforms"), QJsonArray::fromStringList(d.person.platforms())},
                       {QStringLiteral("trackedAccountCount"), int(d.person.accounts.size())},
                       {QStringLiteral("recentActivityCount"), int(d.activity.size())},
                       {QStringLiteral("activityWindowHours"), d.activityWindowHours}};
}

// Derives everything from the model and keeps no state, so it may be called at any time and as
// often as needed. The title is set here too, since it changes from the generic word to the name
// once a detail is there.
void CompetitorDetailPage::syncView()
{
    const Shown view = shown();
    m_loading->setVisible(view == Shown::loading);
    m_error->setVisible(view == Shown::error);
    m_content->setVisible(view == Shown::content);
    setChrome(title(), {});
}

// The content is built before the panels switch, so the content panel is never shown with the
// parts of the previous record.
void CompetitorDetailPage::onRecordChanged()
{
    buildContent();
    syncView();
}

void CompetitorDetailPage::buildContent()
{
    // Built again for each answer: a detail holds few enough parts.
    while (QLayoutItem *item = m_contentColumn->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so the two go separately.
        // deleteLater() waits for the event loop, which keeps a widget alive if one of its own
        // handlers is still running. Spacing items have no widget and are simply deleted.
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // These lists hold plain pointers to children of the widgets just given up, so they are
    // emptied before anything can walk them.
    m_accountRows.clear();
    m_chips.clear();
    m_activityRows.clear();
    if (!detail())
        return;
    const CompetitorDetail &d = *detail();
    const CompetitorPerson &person = d.person;
    QPointer<CompetitorDetailPage> guard(this);

    auto *header = new QWidget(m_content);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(AppTheme::space16);
    headerRow->addWidget(new CompetitorAvatar(competitorInitials(person.name), kHeaderAvatar, header), 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(AppTheme::space4);
    auto *name = new ElidedText(person.name, AppTheme::headlineMedium(), AppTheme::txtPrimary, 1, header);
    name->setAccessibleName(person.name);
    names->addWidget(name);
    m_trackedLine =
        new ElidedText(competitorTrackedLine(person), AppTheme::labelMedium(), AppTheme::txtSecondary, 0, header);
    m_trackedLine->setAccessibleName(m_trackedLine->text());
    names->addWidget(m_trackedLine);
    // Only the first non-empty label is shown, even when later accounts carry others; this is the
    // same choice CompetitorCard::labelText makes.
    for (const CompetitorAccount &a : person.accounts) {
        if (a.label && !a.label->isEmpty()) {
            auto *label = new ElidedText(*a.label, AppTheme::labelMedium(), AppTheme::txtSecondary, 1, header);
            label->setItalic(true);
            label->setAccessibleName(*a.label);
            names->addWidget(label);
            break;
        }
    }
    headerRow->addLayout(names, 1);
    m_contentColumn->addWidget(header);

    if (!person.accounts.isEmpty()) {
        m_contentColumn->addSpacing(AppTheme::space20);
        auto *accounts = new RowsCard(m_content);
        accounts->setObjectName(QStringLiteral("competitorAccounts"));
        for (const CompetitorAccount &a : person.accounts) {
            // One value decides both the look of the row and whether a click is connected, so a
            // row that appears to link has an address behind it. The closure copies the address
            // and does not depend on the record, which a later load may replace.
            const std::optional<QString> url = competitorProfileUrl(a);
            auto *row = new LinkRow(a.platform, kAccountTile, AppTheme::space6, accountTitle(a), 1,
                                    competitorPlatformLabel(a.platform) + QStringLiteral(" \u00b7 @") +
                                        competitorDisplayHandle(a.platformHandle),
                                    url.has_value(), accounts);
            if (url) {
                connect(row, &QAbstractButton::clicked, this, [guard, address = *url] {
                    if (guard)
                        guard->openLink(address);
                });
            }
            accounts->addRow(row);
            m_accountRows.append(row);
        }
        m_contentColumn->addWidget(accounts);
    }

    m_contentColumn->addSpacing(AppTheme::space24);
    m_contentColumn->addWidget(noteBox(Glyph::chartLine, QStringLiteral("Follower growth \u2014 coming soon"),
                                       QStringLiteral("We'll plot competitor follower counts over time once the "
                                                      "collection pipeline ships. Activity feed below works today."),
                                       nullptr, m_content));

    m_contentColumn->addSpacing(AppTheme::space24);
    auto *heading = new QWidget(m_content);
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(AppTheme::space8);
    auto *recent =
        new ElidedText(QStringLiteral("Recent activity"), AppTheme::headlineSmall(), AppTheme::txtPrimary, 1, heading);
    recent->setAccessibleName(recent->text());
    headingRow->addWidget(recent);
    m_window = new ElidedText(competitorWindowText(d.activityWindowHours), AppTheme::labelMedium(),
                              AppTheme::txtTertiary, 1, heading);
    m_window->setAccessibleName(m_window->text());
    headingRow->addWidget(m_window);
    headingRow->addStretch(1);
    m_contentColumn->addWidget(heading);

    m_chipsHolder = new QWidget(m_content);
    auto *wrap = new WrapRowLayout(m_chipsHolder, AppTheme::space8, AppTheme::space8);
    wrap->setContentsMargins(0, AppTheme::space12, 0, 0);
    const QStringList platforms = competitorActivityPlatforms(d.activity);
    // The chosen filter outlives a rebuild as long as the new activity still offers it. If a
    // reload drops that platform, the choice goes back to "ALL"; otherwise the list would be
    // filtered by something no chip shows.
    if (!platforms.contains(m_selected))
        m_selected = QStringLiteral("ALL");
    for (const QString &platform : platforms) {
        auto *chip = new FilterChip(competitorFilterLabel(platform), m_chipsHolder);
        chip->setChecked(platform == m_selected);
        // A tap on the chosen chip keeps it chosen.
        connect(chip, &QAbstractButton::clicked, this, [guard, platform] {
            if (guard)
                guard->select(platform);
        });
        wrap->addWidget(chip);
        // Appended in the order of the platforms list, with none skipped: select() matches chips
        // to platforms by index alone.
        m_chips.append(chip);
    }
    // A single choice filters nothing, so the chips appear from two entries on. They are still
    // created when hidden, which keeps m_chips in step with the list.
    m_chipsHolder->setVisible(platforms.size() > 1);
    m_contentColumn->addWidget(m_chipsHolder);
    m_contentColumn->addSpacing(AppTheme::space12);
    m_activityHolder = new QWidget(m_content);
    auto *activityColumn = new QVBoxLayout(m_activityHolder);
    activityColumn->setContentsMargins(0, 0, 0, 0);
    m_contentColumn->addWidget(m_activityHolder);
    // Must come last: it fills m_activityHolder and filters by m_selected, both of which are
    // settled just above.
    buildActivity();
}

// Replaces what is inside the activity holder and leaves the rest of the page alone, so a filter
// tap does not rebuild the header or the chips. It needs the holder and a detail, and does nothing
// without them.
void CompetitorDetailPage::buildActivity()
{
    if (!m_activityHolder || !detail())
        return;
    QLayout *column = m_activityHolder->layout();
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The rows and the empty note take turns, so both are reset before either is made; emptyText()
    // reads the pair to tell which one is on show.
    m_activityRows.clear();
    m_empty = nullptr;
    const CompetitorDetail &d = *detail();
    const QList<CompetitorActivityItem> shown = competitorFilteredActivity(d.activity, m_selected);
    // Two reasons for an empty list get two wordings: no activity at all names the length of the
    // window in days, while activity hidden by the filter points to the filter.
    if (shown.isEmpty()) {
        const QString text = d.activity.isEmpty() ? QStringLiteral("No activity from this competitor in the last ") +
                                                        QString::number(competitorWindowDays(d.activityWindowHours)) +
                                                        QStringLiteral(" days.")
                                                  : QStringLiteral("No activity matches the current filter.");
        column->addWidget(noteBox(Glyph::inbox, QString(), text, &m_empty, m_activityHolder));
        return;
    }
    // Read once for the whole list, so that all rows measure their age from the same moment and
    // two items of equal time cannot show different ages.
    const QDateTime now = m_clock();
    QPointer<CompetitorDetailPage> guard(this);
    auto *card = new RowsCard(m_activityHolder);
    card->setObjectName(QStringLiteral("competitorActivity"));
    for (const CompetitorActivityItem &item : shown) {
        // An address that is present but empty counts as none, so the row gets neither the link
        // mark nor a click.
        const bool links = item.sourceUrl && !item.sourceUrl->isEmpty();
        auto *row = new LinkRow(item.platform, kActivityTile, AppTheme::space4, item.title, 2,
                                competitorSourceLabel(item.source) + QStringLiteral(" \u00b7 ") +
                                    competitorRelativeTime(item.createdAt, now),
                                links, card);
        if (links) {
            connect(row, &QAbstractButton::clicked, this, [guard, address = *item.sourceUrl] {
                if (guard)
                    guard->openLink(address);
            });
        }
        card->addRow(row);
        m_activityRows.append(row);
    }
    column->addWidget(card);
}

// Sets each chip anew instead of only the tapped one. A checkable button has already flipped
// itself when clicked arrives, so a tap on the chosen chip has just unticked it, and this loop
// ticks it again.
void CompetitorDetailPage::select(const QString &platform)
{
    m_selected = platform;
    for (int i = 0; i < m_chips.size(); ++i) {
        const QStringList platforms = detail() ? competitorActivityPlatforms(detail()->activity) : QStringList();
        // Chip i stands for platform i. With "ALL", "A" and "B" in the list, choosing "B" ticks
        // chip 2 and unticks 0 and 1. value() tolerates an index past the end, which matters when
        // there is no detail and the list is empty.
        m_chips[i]->setChecked(platforms.value(i) == m_selected);
    }
    buildActivity();
}

void CompetitorDetailPage::openLink(const QString &address)
{
    // Only web addresses leave the app; a "javascript:" or file link from a collector does nothing.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
        return;
    // There may be no host instance, in which case the tap has no effect.
    if (UiHost *host = UiHost::instance())
        host->openExternalUrl(url);
}

} // namespace solmek
