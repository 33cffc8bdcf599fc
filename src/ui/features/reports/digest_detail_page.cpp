/*
 * Loads one brief, shows its text under an audio player and has the audio generated when the brief
 * has none. The page opens on a skeleton; loadDigest stores the result and rebuild swaps in the
 * content or the empty state, as shown() decides. A press on the card runs togglePlayPause, which
 * drives the player, while refreshPlayer turns m_playback and m_generating into what the card
 * displays. The coroutines may resume after the page is gone, so they hold a QPointer and test it
 * before touching members again.
 */
#include "features/reports/digest_detail_page.h"

#include "features/chat/api.h"
#include "features/dashboard/api.h"
#include "features/reports/digest_player_card.h"
#include "features/reports/digest_style.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/list_page_frame.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/dashboard/digest_service.h"
#include "services/records/digest_repository.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/error_text.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace solmek {

namespace {

using S = DigestStyle;

const QString kTag = QStringLiteral("DigestDetail");
const QString kFallbackTitle = QStringLiteral("Digest");

// Starts out empty; rebuild fills it. rebuild casts this layout to QVBoxLayout without a check, so
// it must stay one.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("digestBody"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return body;
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The host is required as well as the scheme, which turns away addresses such as "http:/path"
    // that name no server.
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

// The player fetches the address by itself, without the session's token: only the web's
// own schemes go to it.
bool isPlayableAddress(const QString &address) { return isWebAddress(QUrl(address)); }

// A link of the brief: an in-app path takes the markdown view's usual way. Any other address
// leaves the client only when it is a web one (a document may open in the side panel): a
// brief is written from outside sources, and mailto:, file: or an app's own scheme would hand
// it to whatever the system has registered.
bool openBriefLink(UnifiedMarkdownWidget *view, const QString &link)
{
    // False hands the link back to the view. True means it has been dealt with, and that includes
    // a refused link and one that no host could open.
    if (link.startsWith(QLatin1Char('/')))
        return false;
    // Strict parsing makes a malformed address invalid instead of repairing it, and isWebAddress
    // then refuses it.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(url)) {
        qDebug().noquote() << QStringLiteral("[DigestDetail] Refused a link of scheme \"%1\"").arg(url.scheme());
        return true;
    }
    // The side panel gets the first try; only a link it does not take goes on to the host.
    if (view->tryOpenInArtifactPanel(link))
        return true;
    UiHost *host = UiHost::instance();
    if (host && host->canOpenExternalUrl(url))
        host->openExternalUrl(url);
    return true;
}

// Colours are read at paint time, so a switch of mode repaints them right.
QColor accentInk(const QWidget *w) { return AppTheme::accentAdapted(AppTheme::accent(), w); }
QColor mutedInk(const QWidget *w) { return DigestStyle::forWidget(w).mutedInk; }

ElidedText *textLabel(const QString &text, const TextStyle &style, ElidedText::ColorToken color, const QString &name)
{
    auto *label = new ElidedText(text, style, color, 1);
    label->setObjectName(name);
    return label;
}

// The placeholder while the brief loads: a card block, then five bars.
class DigestSkeleton : public QWidget {
public:
    DigestSkeleton()
    {
        setObjectName(QStringLiteral("digestSkeleton"));
        // Adds up the same pieces that paintEvent draws from the top down. A change to one has to
        // be made in the other, or the last bars fall outside the widget.
        setMinimumHeight(S::pagePad * 2 + S::skeletonCard + S::skeletonGap +
                         S::skeletonBars * (S::skeletonBar + S::skeletonBarGap));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const DigestStyle style = DigestStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(style.shimmer);
        const qreal w = width() - 2.0 * S::pagePad;
        qreal y = S::pagePad;
        p.drawRoundedRect(QRectF(S::pagePad, y, w, S::skeletonCard), S::playerRadius, S::playerRadius);
        y += S::skeletonCard + S::skeletonGap;
        for (int i = 0; i < S::skeletonBars; ++i) {
            p.drawRoundedRect(QRectF(S::pagePad, y, w, S::skeletonBar), S::skeletonBarRadius, S::skeletonBarRadius);
            y += S::skeletonBar + S::skeletonBarGap;
        }
    }
};

class GlyphMark : public QWidget {
public:
    GlyphMark(char32_t glyph, int size) : m_glyph(glyph), m_size(size) { setFixedSize(size, size); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, mutedInk(this));
    }

private:
    char32_t m_glyph;
    int m_size;
};

// Returned without a parent; adding it to the body's layout in rebuild gives it one.
QWidget *emptyState()
{
    const DigestStyle style = DigestStyle::forWidget();
    auto *view = new ListPageFrameState(QAccessible::Grouping, false);
    view->setObjectName(QStringLiteral("digestEmpty"));
    view->setAccessibleName(QStringLiteral("No digest available"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(S::pagePad, S::pagePad, S::pagePad, S::pagePad);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(new GlyphMark(Glyph::newspaper, S::emptyIcon), 0, Qt::AlignHCenter);
    column->addSpacing(S::emptyIconGap);
    ElidedText *title = textLabel(QStringLiteral("No digest available"), style.emptyTitle, AppTheme::txtSecondary,
                                  QStringLiteral("digestEmptyTitle"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(S::emptyLineGap);
    ElidedText *line = textLabel(QStringLiteral("Check back later for your daily brief"), style.emptyLine,
                                 AppTheme::txtSecondary, QStringLiteral("digestEmptyLine"));
    column->addWidget(line, 0, Qt::AlignHCenter);
    // Twice the stretch of the one above, so a third of the spare height lies over the message and
    // it sits a little above the middle.
    column->addStretch(2);
    return view;
}

} // namespace

// Delegates with the system clock and the media player; the other constructor lets the caller
// supply both.
DigestDetailPage::DigestDetailPage(const std::optional<QString> &id, QWidget *parent)
    : DigestDetailPage(
          id, PollClock::system(),
          [](QObject *owner) -> DigestAudioPlayer * { return new MediaDigestAudioPlayer(owner); }, parent)
{
}

DigestDetailPage::DigestDetailPage(const std::optional<QString> &id, PollClock &clock, PlayerFactory makePlayer,
                                   QWidget *parent)
    : AppScaffold(
          [this] {
              // This runs before the base class is constructed. `this` is only stored for the
              // later onBack call; no member may be read here.
              Inputs inputs;
              inputs.title = kFallbackTitle;
              inputs.body = makeBody();
              inputs.showBack = true;
              inputs.onBack = [this] { goBackOrDashboard(); };
              inputs.scrollable = true;
              inputs.maxContentWidth = S::maxContentWidth;
              return inputs;
          }(),
          parent),
      m_id(id),
      m_clock(clock)
{
    setObjectName(QStringLiteral("digestDetailPage"));
    setFocusPolicy(Qt::ClickFocus);
    m_context =
        new SingleEntityScreenContext(this, QStringLiteral("digests.detail"),
                                      [page = QPointer<DigestDetailPage>(this)]() -> std::optional<OrderedJson> {
                                          // The context may ask before the brief is loaded or
                                          // after the page is gone; in both cases it gets nothing.
                                          if (!page || !page->m_digest)
                                              return std::nullopt;
                                          return serialize(*page->m_digest);
                                      });
    // An empty factory, or one that returns null, leaves the page without a player: the brief
    // still shows and togglePlayPause returns at once.
    m_player = makePlayer ? makePlayer(this) : nullptr;
    // A player made without a parent is adopted, so that it belongs to the page either way.
    if (m_player && !m_player->parent())
        m_player->setParent(this);
    // The skeleton goes up before the read starts, so there is a view in place for loadDigest to
    // replace.
    rebuild();
    runDetached(loadDigest(), this, kTag);
    followDigestPlayer(m_player, this, m_playback, [this] { refreshPlayer(); });
}

DigestDetailPage::~DigestDetailPage()
{
    // The player goes first, so nothing it reports on its way out reaches a half-gone page.
    if (m_player) {
        // Disconnecting comes before deleting, since the deletion itself may emit signals. Left to
        // its QObject parent, the player would go only after this class's members, m_playback
        // among them, had been destroyed.
        m_player->disconnect(this);
        delete m_player.data();
    }
}

QVariantMap DigestDetailPage::arguments() const
{
    // Without an id the page shows the latest brief, and the empty map says just that.
    if (!m_id)
        return {};
    return {{QStringLiteral("id"), *m_id}};
}

DigestDetailPage::Shown DigestDetailPage::shown() const
{
    // Loading is tested first: until the read is back a missing brief means "not yet", afterwards
    // it means there is none to show.
    if (m_loading)
        return Shown::skeleton;
    return m_digest ? Shown::content : Shown::empty;
}

QString DigestDetailPage::pageTitle() const
{
    return m_digest ? DigestService::digestName(m_digest->digestType) : kFallbackTitle;
}

QString DigestDetailPage::formatDuration(qint64 ms)
{
    // Negative times count as zero and fractions of a second are dropped: 65,999 ms gives 65
    // seconds and "1:05". Minutes are not split into hours, so 3,600,000 ms reads "60:00".
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    return QString::number(seconds / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

OrderedJson DigestDetailPage::serialize(const Digest &digest)
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), digest.id)
        .insert(QStringLiteral("digestType"), digest.digestType)
        .insert(QStringLiteral("createdAt"), digest.createdAt.toString(Qt::ISODateWithMs));
    // A blank summary is left out altogether, so a reader of the JSON sees the key only when there
    // is text behind it. The brief's full content is not part of this object.
    if (digest.summary && !digest.summary->trimmed().isEmpty())
        json.insert(QStringLiteral("summary"), *digest.summary);
    json.insert(QStringLiteral("hasAudio"), digest.hasAudio());
    return json;
}

QCoro::Task<void> DigestDetailPage::loadDigest()
{
    QPointer<DigestDetailPage> self(this);
    std::optional<Digest> loaded;
    if (m_id) {
        auto reading = DigestRepository::getDigest(this, *m_id);
        loaded = co_await std::move(reading);
    } else {
        auto reading = DigestRepository::getLatestDigest(this);
        loaded = co_await std::move(reading);
    }
    // The page may have been closed during the read; from here on members are touched, so this
    // test has to come first.
    if (!self)
        co_return;
    m_digest = std::move(loaded);
    // Must be cleared before rebuild, because shown() would otherwise pick the skeleton again.
    m_loading = false;
    rebuild();
}

// A press pauses when playing. Otherwise it has missing audio generated, sets the source if that
// has not been done, and plays, all within this one call.
QCoro::Task<void> DigestDetailPage::togglePlayPause()
{
    QPointer<DigestDetailPage> self(this);
    // A press while the audio is being made does nothing: one request at a time.
    if (!m_digest || m_generating || !m_player)
        co_return;
    try {
        if (m_playback.playing) {
            m_player->pause();
            co_return;
        }
        if (!m_digest->hasAudio()) {
            // Set before the wait: this flag is what turns further presses away while the request
            // is running, and it switches the card to its preparing text.
            m_generating = true;
            refreshPlayer();
            auto generating = DigestRepository::generateAudio(this, m_digest->id);
            const std::optional<QJsonObject> data = co_await std::move(generating);
            if (!self)
                co_return;
            const QJsonValue url = data ? data->value(QStringLiteral("audioUrl")) : QJsonValue();
            m_generating = false;
            // No answer, an answer without the key, and an empty address all end here: a missing
            // value is not a string. m_digest is tested again because the coroutine was suspended
            // in between.
            if (!url.isString() || url.toString().isEmpty() || !m_digest) {
                refreshPlayer();
                showError(this, QStringLiteral("Failed to generate audio"));
                co_return;
            }
            // Only this page's copy changes; the backend keeps the address for the next read.
            QJsonObject json = m_digest->toJson();
            json.insert(QStringLiteral("audioUrl"), url.toString());
            // The copy is rebuilt through its JSON form, so hasAudio and audioUrl both come from
            // the new address when read below.
            m_digest = Digest::fromJson(json);
            refreshPlayer();
        }
        // The player was tested before the wait and may have gone since.
        if (!m_player)
            co_return;
        // The source is set once per page, so a press after a pause resumes the loaded audio
        // instead of loading it from the start.
        if (!m_sourceLoaded) {
            const QString address = m_digest->audioUrl.value_or(QString());
            // The exception goes to the handler below, so a refused address ends in the same
            // message as a failed playback.
            if (!isPlayableAddress(address))
                throw std::runtime_error("The audio address is not http(s)");
            m_player->setSource(QUrl(address));
            m_sourceLoaded = true;
        }
        // Set before play, so the card looks busy while the audio is still being fetched.
        m_playback.busy = true;
        refreshPlayer();
        m_player->play();
        // play can emit signals before it returns, so the page and the player are tested again. If
        // playback has already begun the busy mark goes now; otherwise it stays on past this call.
        if (self && m_player && m_player->isPlaying() && m_playback.busy) {
            m_playback.busy = false;
            refreshPlayer();
        }
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[DigestDetail] Audio error: ") + exceptionText(std::current_exception());
        if (!self)
            co_return;
        // Both flags are cleared whichever step failed. A left-over m_generating would make this
        // method turn away every later press.
        m_generating = false;
        m_playback.busy = false;
        refreshPlayer();
        showError(this, QStringLiteral("Failed to play audio"));
    }
}

// Takes a fraction of the duration: 0.25 of 240,000 ms seeks to 60,000 ms. While the duration is
// still 0 the target is 0 too.
void DigestDetailPage::seekTo(qreal progress)
{
    if (m_player)
        m_player->seek(qRound64(progress * qreal(m_playback.duration)));
}

void DigestDetailPage::refreshPlayer()
{
    // The skeleton and the empty state have no card, so a player signal that arrives then changes
    // nothing on screen.
    if (!m_card || !m_digest)
        return;
    DigestPlayerCard::View view;
    view.busy = m_playback.busy || m_generating;
    view.playing = m_playback.playing;
    // The order matters: a brief whose audio is being generated has none yet and would otherwise
    // show the tap text.
    if (m_generating)
        view.title = QStringLiteral("Preparing audio...");
    else if (m_digest->hasAudio() || m_playback.playing)
        view.title = QStringLiteral("Listen to your brief");
    else
        view.title = QStringLiteral("Tap to generate audio");
    view.line = m_generating
                    ? QStringLiteral("This may take a few seconds")
                    : formatDuration(m_playback.position) + QStringLiteral(" / ") + formatDuration(m_playback.duration);
    // A duration below 1 ms means it is not known yet; the bar stays at the start and the division
    // is avoided. Otherwise 30,000 of 120,000 ms gives 0.25.
    view.progress = m_playback.duration < 1 ? 0.0 : qreal(m_playback.position) / qreal(m_playback.duration);
    m_card->setView(view);
}

void DigestDetailPage::rebuild()
{
    QWidget *body = inputs().body;
    const FocusKeeper focus(this, body);
    if (m_view) {
        // deleteLater takes effect only when control is back in the event loop. Hiding the old
        // view at once keeps it from showing beside the new one until then.
        m_view->hide();
        m_view->deleteLater();
    }
    // Both pointers lead into the view that is about to go. Clearing them keeps refreshPlayer off
    // the old card; buildContent sets them anew.
    m_card = nullptr;
    m_markdown = nullptr;
    switch (shown()) {
    case Shown::skeleton: {
        auto *skeleton = new ListPageFrameState(QAccessible::StaticText, true);
        skeleton->setObjectName(QStringLiteral("digestLoading"));
        skeleton->setAccessibleName(QStringLiteral("Loading digest"));
        auto *column = new QVBoxLayout(skeleton);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new DigestSkeleton);
        column->addStretch(1);
        m_view = skeleton;
        break;
    }
    case Shown::empty: m_view = emptyState(); break;
    // shown() returns content only when m_digest holds a brief, which is what permits reading it
    // here without a test.
    case Shown::content: m_view = buildContent(*m_digest); break;
    }
    static_cast<QVBoxLayout *>(body->layout())->addWidget(m_view, 1);
    // A newly built card knows nothing of the playback, so it gets the current state right after
    // it is in place.
    refreshPlayer();
    showChrome();
}

QWidget *DigestDetailPage::buildContent(const Digest &digest)
{
    const DigestStyle style = DigestStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("digestContent"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QWidget(view);
    auto *headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(S::pagePad, S::pagePad, S::pagePad, S::blockEnd);
    headColumn->setSpacing(0);
    auto *when = new QHBoxLayout;
    when->setContentsMargins(0, 0, 0, 0);
    when->setSpacing(S::dateGap);
    // Today comes from the page's clock, not from the system directly, so the date line follows
    // the clock passed in.
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs()).date();
    when->addWidget(textLabel(digest.formattedDate(today), style.date, accentInk, QStringLiteral("digestDate")));
    when->addWidget(textLabel(digest.timeOfDay(), style.time, AppTheme::txtSecondary, QStringLiteral("digestTime")));
    when->addStretch(1);
    headColumn->addLayout(when);
    headColumn->addSpacing(S::playerGap);
    m_card = new DigestPlayerCard(head);
    // The page is the context of both connections, so they end with it. The coroutine is started
    // detached because a signal handler cannot wait for it.
    connect(m_card, &DigestPlayerCard::playPressed, this, [this] { runDetached(togglePlayPause(), this, kTag); });
    connect(m_card, &DigestPlayerCard::seekRequested, this, [this](qreal progress) { seekTo(progress); });
    headColumn->addWidget(m_card);
    column->addWidget(head);

    auto *text = new QWidget(view);
    text->setObjectName(QStringLiteral("digestText"));
    auto *textColumn = new QVBoxLayout(text);
    textColumn->setContentsMargins(S::pagePad, S::pagePad, S::pagePad, S::contentBottom);
    // The brief is laid out once; the player's ticks never reach it.
    m_markdown = new UnifiedMarkdownWidget(digest.content, MarkdownWidgetVariant::digest, {}, text);
    m_markdown->setObjectName(QStringLiteral("digestMarkdown"));
    m_markdown->setLinkHandler([view = m_markdown](const QString &link) { return openBriefLink(view, link); });
    textColumn->addWidget(m_markdown);
    column->addWidget(text);
    column->addStretch(1);
    return view;
}

void DigestDetailPage::showChrome()
{
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    // Before the load and when there is no brief the list stays empty, so no history button
    // appears.
    if (m_digest) {
        // The builder and the click handler run later than this method, possibly after the page
        // has gone, so they hold a guarded pointer and not `this`.
        QPointer<DigestDetailPage> guard(this);
        actions->append([guard] {
            auto *button = new GlyphButton(Glyph::history, QStringLiteral("View History"));
            button->setObjectName(QStringLiteral("digestHistory"));
            button->setToolTip(QStringLiteral("View History"));
            button->setGlyphSize(S::historyActionGlyph);
            QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
                if (!guard)
                    return;
                if (UrlRouter *router = UrlRouter::of(guard))
                    router->push(QStringLiteral("/digests"));
            });
            return button;
        });
    }
    setChrome(pageTitle(), actions);
}

void DigestDetailPage::goBackOrDashboard()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // Where there is no earlier page to return to, popping is not possible and the dashboard is
    // opened instead. Without a router nothing happens.
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/dashboard"));
}

} // namespace solmek
