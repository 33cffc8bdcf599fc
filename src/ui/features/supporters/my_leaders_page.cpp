/*
 * Shows the leaders a user supports as a list of cards and keeps it in step with edits. The
 * constructor makes a list model around a repository call, hands it to a list frame with builders
 * for the rows and the skeleton, empty and error views, and then starts the first load. A tap on a
 * card's edit button runs a coroutine that pushes the edit page, waits for its result and reloads
 * the model when the support was saved or withdrawn. Rows are built from the model by index, so
 * the model decides what the list shows.
 */
#include "features/supporters/my_leaders_page.h"

#include "app/core_services.h"
#include "features/supporters/edit_support_page.h"
#include "features/supporters/leader_card.h"
#include "features/supporters/supporters_style.h"
#include "kit/centered_on_desktop.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/page_intro_card.h"
#include "kit/text_color.h"
#include "kit/virtual_row_viewport.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/records/supporter_repository.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("MyLeadersPage");
// Used for the real rows and for the skeleton alike, so that the cards do not shift sideways when
// loading ends.
constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;

// The large icon of the empty and error views. It keeps a finished colour taken at build time, and
// is marked as decoration since the text below it carries the message.
class BigGlyph : public QWidget {
public:
    BigGlyph(char32_t glyph, QColor color, QWidget *parent) : QWidget(parent), m_glyph(glyph), m_color(color)
    {
        setFixedSize(SupportersStyle::emptyIcon, SupportersStyle::emptyIcon);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, SupportersStyle::emptyIcon, m_color);
    }

private:
    char32_t m_glyph;
    QColor m_color;
};

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("leadersBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

// Evaluated for the base class constructor, before the page's own members exist. The body
// therefore starts as an empty column that the page fills later.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("My Leaders");
    inputs.body = makeBody();
    inputs.introCard = new PageIntroCard(
        QStringLiteral("my-leaders"), QStringLiteral("Support"),
        QStringLiteral("Leaders you've backed — when they ask you to post / share, you'll see it in your Broadcast "
                       "Requests."),
        QStringLiteral("Who do you"),
        QStringLiteral("the two senior politicians whose campaigns you regularly amplify."));
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// Wraps the repository call as a fetch for the list model. The query is ignored, since the call
// takes no page or filter, and the complete answer goes back as one page. The repository is held
// by reference and must outlive the model that keeps this function.
ListModel<QJsonObject>::Fetch leadersFetch(SupporterRepository &repository)
{
    return [&repository](ListQuery, QObject *owner) -> QCoro::Task<ListPage<QJsonObject>> {
        auto call = repository.getMyLeaders(owner);
        // An exception from the call is not caught here; it passes to whoever awaits the fetch.
        QList<QJsonObject> entries = co_await std::move(call);
        ListPage<QJsonObject> page;
        page.items = std::move(entries);
        co_return page;
    };
}

} // namespace

MyLeadersPage::MyLeadersPage(CoreServices &services, const PollClock *clock, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_services(services), m_clock(clock ? *clock : PollClock::system())
{
    setObjectName(QStringLiteral("myLeadersPage"));
    // Taken back from the scaffold, which got the body through scaffoldInputs.
    m_body = AppScaffold::inputs().body;
    m_model = new ListModel<QJsonObject>(leadersFetch(services.supporters()), this);

    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Leaders");
    texts.loading = QStringLiteral("Loading leaders");
    texts.empty = QStringLiteral("Not supporting anyone yet");
    texts.error = QStringLiteral("Failed to load leaders");
    texts.retry = QStringLiteral("Try Again");
    ListPageFrame::Options options;
    options.padding = QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, SupportersStyle::endGap);
    options.maxRowWidth = kMaxWidth;
    options.sidePadding = kGutter;
    // This and the builders below hold the bare `this`, so the frame must not call them once the
    // page is gone.
    options.onPull = [this] { m_model->reload(); };
    options.skeleton = [this] { return buildSkeleton(); };
    options.emptyView = [this] { return buildEmptyView(); };
    // The frame's message is dropped: the view shows its own fixed text and needs just the retry
    // action.
    options.errorView = [this](const QString &, std::function<void()> retry) {
        return buildErrorView(std::move(retry));
    };
    m_frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, m_body);
    m_frame->setObjectName(QStringLiteral("leadersContent"));
    m_body->layout()->addWidget(m_frame);
    // The load starts last, when the frame is already in place to follow the model.
    m_model->reload();
}

MyLeadersPage::~MyLeadersPage() = default;

// Asks the frame for the cards among its built rows, so rows without a widget are not included.
QList<LeaderCard *> MyLeadersPage::cards() const { return m_frame->builtRowsOf<LeaderCard>(); }

// Returns a holder without a parent, which the caller takes over; its layout makes the holder the
// card's parent.
QWidget *MyLeadersPage::buildRow(int index)
{
    auto *card = new LeaderCard(m_model->rowAt(index), m_clock);
    QPointer<MyLeadersPage> guard(this);
    // The entry is read from the card at the tap and copied into the coroutine's parameter, so the
    // edit does not depend on the card after that.
    connect(card, &LeaderCard::editRequested, this, [guard, card] {
        if (guard)
            runDetached(guard->editSupport(card->entry()), guard.data(), kTag);
    });
    auto *holder = new QWidget;
    auto *c = new QVBoxLayout(holder);
    // The gap between cards is part of the row itself, as a bottom margin.
    c->setContentsMargins(0, 0, 0, SupportersStyle::cardGap);
    c->addWidget(card);
    return holder;
}

QWidget *MyLeadersPage::buildEmptyView()
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("leadersEmptyView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    // Stretches of 1 above and 2 below put the content a third of the way down the spare height:
    // of 300 spare pixels, about 100 go above it.
    column->addStretch(1);
    column->addWidget(new BigGlyph(Glyph::users, AppTheme::txtTertiary(this), view), 0, Qt::AlignHCenter);
    auto *title =
        new ElidedText(QStringLiteral("Not supporting anyone yet"), style.emptyTitle, AppTheme::txtPrimary, 0, view);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *line = new ElidedText(QStringLiteral("Scan a Solmek Card to pledge your support to a leader"),
                                style.emptyLine, AppTheme::txtSecondary, 0, view);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    QPointer<MyLeadersPage> guard(this);
    m_scan = new PrimaryButton(
        QStringLiteral("Scan QR Code"),
        [guard] {
            if (guard)
                showInfo(guard.data(), QStringLiteral("QR Scanner coming soon"));
        },
        view);
    m_scan->setObjectName(QStringLiteral("leadersScan"));
    column->addWidget(m_scan, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return view;
}

// `retry` comes from the frame and is moved into the button, which runs it on a tap.
QWidget *MyLeadersPage::buildErrorView(std::function<void()> retry)
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("leadersErrorView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    column->addWidget(new BigGlyph(Glyph::circleAlert, AppTheme::schemeError(), view), 0, Qt::AlignHCenter);
    auto *text =
        new ElidedText(QStringLiteral("Failed to load leaders"), style.emptyTitle, AppTheme::txtPrimary, 0, view);
    text->setObjectName(QStringLiteral("leadersErrorText"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto *button = new PrimaryButton(QStringLiteral("Try Again"), std::move(retry), view);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return view;
}

QWidget *MyLeadersPage::buildSkeleton()
{
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("leadersSkeleton"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    column->setSpacing(SupportersStyle::cardGap);
    // A width of 0 lets the bar take the width its layout offers. A round bar needs a real width,
    // because its mask is cut from w and h.
    const auto bar = [this](int w, int h, bool round) {
        auto *b = new QWidget;
        // A plain widget fills itself with its palette's window colour only when this flag is set.
        b->setAutoFillBackground(true);
        setPaletteColor(b, QPalette::Window, &AppTheme::shimmerBg);
        b->setFixedHeight(h);
        if (w > 0)
            b->setFixedWidth(w);
        if (round)
            b->setMask(QRegion(0, 0, w, h, QRegion::Ellipse));
        return b;
    };
    for (int i = 0; i < 3; ++i) {
        auto *card = new QWidget;
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(SupportersStyle::cardPadding, SupportersStyle::cardPadding,
                                SupportersStyle::cardPadding, SupportersStyle::cardPadding);
        row->setSpacing(AppTheme::space12);
        row->addWidget(bar(SupportersStyle::leaderAvatar, SupportersStyle::leaderAvatar, true), 0, Qt::AlignTop);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(AppTheme::space8);
        lines->addWidget(bar(0, SupportersStyle::skeletonBar, false));
        lines->addWidget(bar(0, SupportersStyle::skeletonBar, false));
        lines->addStretch(1);
        row->addLayout(lines, 1);
        column->addWidget(card);
    }
    column->addStretch(1);
    return new CenteredOnDesktop(list, kMaxWidth, kGutter);
}

// Opens the edit page for one support and reloads the list after a change. `entry` is taken by
// value, since the coroutine goes on after its caller has returned. Without a router nothing
// opens.
QCoro::Task<void> MyLeadersPage::editSupport(QJsonObject entry)
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        co_return;
    QPointer<MyLeadersPage> guard(this);
    const QJsonObject leader = entry.value(QLatin1String("leader")).toObject();
    const QString id = leader.value(QLatin1String("id")).toString();
    const QString name = leader.value(QLatin1String("name")).toString();
    const QString category = entry.value(QLatin1String("category")).toString();
    // The builder captures this pointer and copies of the strings instead of the page, so it does
    // not need the page to be there still.
    CoreServices *services = &m_services;
    auto pushed = router->pushPage(QStringLiteral("edit-support"), [services, id, name, category]() -> QWidget * {
        return new EditSupportPage(*services, id, name, category);
    });
    const std::optional<QVariant> result = co_await std::move(pushed);
    // The page may have been destroyed during the wait, so the guard is tested before m_model is
    // touched.
    if (!guard || !result)
        co_return;
    // The stored type is checked first because QVariant converts freely: the text "withdrawn"
    // would also give true from toBool. A false or a value of another type leaves the list as it
    // is.
    const bool saved = result->typeId() == QMetaType::Bool && result->toBool();
    const bool withdrawn = result->typeId() == QMetaType::QString && result->toString() == QLatin1String("withdrawn");
    if (saved || withdrawn)
        m_model->reload();
}

} // namespace solmek
