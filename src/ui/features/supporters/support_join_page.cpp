/*
 * Shows the leader behind a card id, lets the user pledge support, and then offers an upgrade or
 * the way home. The page is a small state machine: coroutines change m_loading, m_error, m_success
 * and m_card, shownView() turns those into one view, and rebuild() swaps in a body built for it.
 * The constructor starts loadCard(), whose card the pledge and upgrade steps need before they will
 * send anything. Each coroutine runs detached from the button that started it and watches the page
 * through a QPointer, because the page can be destroyed while a request is pending. Leaving for
 * the supporter home is preceded by an attempt to refresh the session.
 */
#include "features/supporters/support_join_page.h"

#include "app/service_locator.h"
#include "features/supporters/supporter_parts.h"
#include "features/supporters/supporters_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/progress_indicator.h"
#include "platform/router/url_router.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_exception.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("SupportJoinPage");
const QString kAlready = QStringLiteral("You are already supporting this leader.");
constexpr int kMaxWidth = 520;
constexpr int kAvatar = 96;
constexpr int kBigGlyph = 56;

// A glyph of the icon font in a colour, for a view that says the same in words.
class JoinGlyph : public QWidget {
public:
    // An invalid fill means no disc. With a valid one the widget is twice the glyph size, so size
    // 36 gives a 72 by 72 square with room around the glyph, while size 56 without a fill stays 56
    // by 56.
    JoinGlyph(char32_t glyph, int size, QColor ink, QColor fill, QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_size(size), m_ink(ink), m_fill(fill)
    {
        setFixedSize(fill.isValid() ? size * 2 : size, fill.isValid() ? size * 2 : size);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The disc goes down before the glyph, which would otherwise be covered. rect() is square,
        // so the ellipse is a circle.
        if (m_fill.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_fill);
            p.drawEllipse(rect());
        }
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_ink);
    }

private:
    char32_t m_glyph;
    int m_size;
    QColor m_ink;
    QColor m_fill;
};

// The failure's text as the server's refusal reads: the exception's text, and for an HTTP
// error also the body's "message" and "error".
QString failureText(const std::exception &error)
{
    QString text = QString::fromUtf8(error.what());
    // A refusal's wording may be only in the response body, so searching what() alone could miss
    // it. A what() of "Refused" and a message of "already supporting" give "Refused already
    // supporting " to search.
    if (const auto *dio = dynamic_cast<const DioException *>(&error)) {
        // A body that is not a JSON object becomes an empty object here, and missing or non-string
        // fields become empty strings, so such a response adds nothing but spaces.
        const QJsonObject body = dio->body().toObject();
        text += u' ' + body.value(QStringLiteral("message")).toString() + u' ' +
                body.value(QStringLiteral("error")).toString();
    }
    return text;
}

// Wraps a column so that it stays in the middle and never grows past kMaxWidth. The holder's
// layout reparents the column to the holder; the holder itself has no parent until the caller
// places it.
QWidget *centred(QWidget *column)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(AppTheme::space16, AppTheme::space24, AppTheme::space16, AppTheme::space24);
    column->setMaximumWidth(kMaxWidth);
    row->addStretch(1);
    // The factor of 100 against 1 on either side gives the column nearly all the width until it
    // reaches its maximum. In a row 968 wide it stops at 520 and each side takes 224.
    row->addWidget(column, 100);
    row->addStretch(1);
    return holder;
}

} // namespace

// Builds the fixed top bar once and leaves an empty layout below it for the changing body.
// m_bodyLayout has to exist before rebuild() is called, since that is where each body goes.
SupportJoinPage::SupportJoinPage(const QString &cardId, QWidget *parent) : QWidget(parent), m_cardId(cardId)
{
    setObjectName(QStringLiteral("supportJoinPage"));
    const SupportersStyle style = SupportersStyle::forWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(AppTheme::space8, AppTheme::space8, AppTheme::space16, AppTheme::space8);
    auto *back = new GlyphButton(Glyph::arrowLeft, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("supportJoinBack"));
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (UrlRouter *router = UrlRouter::of(this))
            router->pop();
    });
    barRow->addWidget(back);
    barRow->addWidget(new ElidedText(QStringLiteral("Support Leader"), style.sheetName, AppTheme::txtPrimary, 1, bar),
                      1);
    outer->addWidget(bar);
    m_bodyLayout = new QVBoxLayout;
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_bodyLayout, 1);
    rebuild();
    // A QCoro task starts running at once, so loadCard() has already put up the loading view when
    // it first suspends, and the rest follows from the event loop.
    runDetached(loadCard(), this, kTag);
}

SupportJoinPage::~SupportJoinPage() = default;

// The order of the tests is the priority: loading hides an error, and an error hides an earlier
// success. A failed upgrade therefore shows the error view although m_success is still true.
SupportJoinPage::View SupportJoinPage::shownView() const
{
    if (m_loading)
        return View::loading;
    if (m_error)
        return View::error;
    return m_success ? View::success : View::initial;
}

// Falls back to neutral words when there is no card, no leader or an empty name, so the success
// sentence stays readable.
QString SupportJoinPage::leaderName() const
{
    if (m_card && m_card->leader && !m_card->leader->name.isEmpty())
        return m_card->leader->name;
    return QStringLiteral("this leader");
}

void SupportJoinPage::rebuild()
{
    // These buttons belong to the body about to be discarded. Clearing the pointers first means
    // that only a button built for the new view is set afterwards, which is why the coroutines
    // test them for null.
    m_pledge = m_office = m_home = nullptr;
    QWidget *next = nullptr;
    switch (shownView()) {
    case View::loading: {
        next = new QWidget;
        auto *box = new QVBoxLayout(next);
        auto *spinner = new CircularLoader(next);
        spinner->setAccessibleName(QStringLiteral("Loading"));
        box->addStretch(1);
        box->addWidget(spinner, 0, Qt::AlignHCenter);
        box->addStretch(1);
        break;
    }
    case View::error: next = buildErrorState(); break;
    case View::success: next = buildSuccessState(); break;
    case View::initial: next = buildInitialState(); break;
    }
    // rebuild() can run inside a click on a button of the old body: "Try Again" calls loadCard(),
    // which rebuilds before its first suspension. deleteLater() keeps that button alive until the
    // click handler has returned; an immediate delete would destroy it while in use.
    if (m_body) {
        m_bodyLayout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = next;
    m_bodyLayout->addWidget(m_body, 1);
    m_body->show();
}

// Needs m_card to be set. That holds because loadCard() turns an answer without a card into an
// error, and the error view is chosen before this one.
QWidget *SupportJoinPage::buildInitialState()
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *column = new QWidget;
    auto *box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(AppTheme::space16);

    auto *cardBody = new QWidget;
    auto *cardBox = new QVBoxLayout(cardBody);
    cardBox->setContentsMargins(0, 0, 0, 0);
    cardBox->setSpacing(AppTheme::space12);
    const std::optional<supporter::VelsaronCardLeaderInfo> &leader = m_card->leader;
    // The avatar receives the name as it is, even when empty; only the text below it uses the
    // fallback words.
    const QString name = leader ? leader->name : QString();
    auto *avatar = new SupporterAvatar(name, SupportersStyle::accent(), kAvatar, cardBody);
    avatar->setObjectName(QStringLiteral("supportJoinAvatar"));
    cardBox->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *nameText = new ElidedText(name.isEmpty() ? QStringLiteral("this leader") : name, style.sheetName,
                                    AppTheme::txtPrimary, 2, cardBody);
    nameText->setObjectName(QStringLiteral("supportJoinName"));
    nameText->setAlignment(Qt::AlignHCenter);
    cardBox->addWidget(nameText);
    if (leader && leader->introduction && !leader->introduction->isEmpty()) {
        auto *intro = new ElidedText(*leader->introduction, style.body, AppTheme::txtSecondary, 0, cardBody);
        intro->setObjectName(QStringLiteral("supportJoinIntro"));
        intro->setAlignment(Qt::AlignHCenter);
        cardBox->addWidget(intro);
    }
    auto *hint = new ElidedText(
        QStringLiteral("Show your support for this leader"), style.body,
        [](const QWidget *w) { return AppTheme::toneText(SupportersStyle::accent(), w); }, 0, cardBody);
    hint->setAlignment(Qt::AlignHCenter);
    // A plain child widget does not paint its palette's Window colour by itself, so the tint set
    // below shows only with this switched on.
    hint->setAutoFillBackground(true);
    QPalette tinted = hint->palette();
    tinted.setColor(QPalette::Window, SupportersStyle::tint(SupportersStyle::accent(), this));
    hint->setPalette(tinted);
    hint->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    cardBox->addWidget(hint);
    box->addWidget(new ElegantCard(cardBody,
                                   QMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24),
                                   ElegantElevation::lifted));

    QPointer<SupportJoinPage> guard(this);
    m_pledge = new CleanButton(
        QStringLiteral("Pledge My Support"),
        [guard] {
            // Ignores a click while a request is running; pledgeSupport() makes the same check, so
            // the rule also holds for other callers.
            if (guard && !guard->m_pledging)
                runDetached(guard->pledgeSupport(), guard.data(), kTag);
        },
        CleanButtonVariant::primary, column);
    m_pledge->setObjectName(QStringLiteral("supportJoinPledge"));
    m_pledge->setFillWidth(true);
    // Carries a running request over to the new button if the view is rebuilt in the meantime.
    m_pledge->setLoading(m_pledging);
    box->addWidget(m_pledge);
    box->addStretch(1);
    scroll->setWidget(centred(column));
    return scroll;
}

QWidget *SupportJoinPage::buildSuccessState()
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    auto *column = new QWidget;
    auto *box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(AppTheme::space16);
    box->addStretch(1);
    const QColor green = AppTheme::toneSuccess();
    // The glyph size is 56 / 2 + 8 = 36, and with its disc the widget measures 72, a little larger
    // than the 56 of the bare error glyph.
    box->addWidget(
        new JoinGlyph(Glyph::circleCheck, kBigGlyph / 2 + 8, green, SupportersStyle::tint(green, this), column), 0,
        Qt::AlignHCenter);
    auto *heading =
        new ElidedText(QStringLiteral("Successfully Confirmed!"), style.sheetName, AppTheme::txtPrimary, 1, column);
    heading->setAlignment(Qt::AlignHCenter);
    box->addWidget(heading);
    auto *line = new ElidedText(QStringLiteral("You are now supporting ") + leaderName() +
                                    QStringLiteral(" as a Goal Supporter"),
                                style.body, AppTheme::txtSecondary, 0, column);
    line->setObjectName(QStringLiteral("supportJoinSuccessLine"));
    line->setAlignment(Qt::AlignHCenter);
    box->addWidget(line);
    QPointer<SupportJoinPage> guard(this);
    m_office = new CleanButton(
        QStringLiteral("Register as Office Bot"),
        [guard] {
            if (guard && !guard->m_pledging)
                runDetached(guard->upgradeToOfficeBot(), guard.data(), kTag);
        },
        CleanButtonVariant::outline, column);
    m_office->setObjectName(QStringLiteral("supportJoinOffice"));
    m_office->setFillWidth(true);
    m_office->setLoading(m_pledging);
    box->addWidget(m_office);
    m_home = new CleanButton(
        QStringLiteral("Go to Home"),
        [guard] {
            if (guard)
                runDetached(guard->goToSupporterHome(), guard.data(), kTag);
        },
        CleanButtonVariant::primary, column);
    m_home->setObjectName(QStringLiteral("supportJoinHome"));
    m_home->setFillWidth(true);
    box->addWidget(m_home);
    box->addStretch(1);
    return centred(column);
}

// Reads *m_error, so it may be built only while an error is set, as shownView() ensures. The same
// view serves failed loads, pledges and upgrades, and its button always reloads the card rather
// than repeating the failed request.
QWidget *SupportJoinPage::buildErrorState()
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    auto *column = new QWidget;
    auto *box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(AppTheme::space16);
    box->addStretch(1);
    box->addWidget(new JoinGlyph(Glyph::circleAlert, kBigGlyph, AppTheme::schemeError(), QColor(), column), 0,
                   Qt::AlignHCenter);
    auto *text = new ElidedText(*m_error, style.body, AppTheme::txtPrimary, 0, column);
    text->setObjectName(QStringLiteral("supportJoinError"));
    text->setAlignment(Qt::AlignHCenter);
    box->addWidget(text);
    QPointer<SupportJoinPage> guard(this);
    auto *retry = new PrimaryButton(
        QStringLiteral("Try Again"),
        [guard] {
            if (guard)
                runDetached(guard->loadCard(), guard.data(), kTag);
        },
        column);
    retry->setObjectName(QStringLiteral("supportJoinRetry"));
    box->addWidget(retry, 0, Qt::AlignHCenter);
    box->addStretch(1);
    return centred(column);
}

// Fetches the card and settles the page in either the error view or a view that can rely on
// m_card. The results are gathered in locals and written to the page only after the guard check.
QCoro::Task<void> SupportJoinPage::loadCard()
{
    QPointer<SupportJoinPage> guard(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    std::optional<QString> failure;
    std::optional<supporter::VelsaronCard> card;
    try {
        auto call = m_repository.getVelsaronCardById(this, m_cardId);
        card = co_await std::move(call);
    } catch (const std::exception &error) {
        // The choice rests on the exception's text: one containing "404" is reported as a missing
        // card, anything else, such as a timeout, as a general failure that may pass.
        failure = QString::fromUtf8(error.what()).contains(QLatin1String("404"))
                      ? QStringLiteral("Card not found. Please check the link and try again.")
                      : QStringLiteral("Failed to load card. Please try again.");
    }
    // The page may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!guard)
        co_return;
    // An answer without a card is a card that is not there.
    if (!failure && !card)
        failure = QStringLiteral("Card not found. Please check the link and try again.");
    // After a failure the local card is empty, so this also drops a card from an earlier load.
    m_card = card;
    m_error = failure;
    m_loading = false;
    rebuild();
}

// Sends the pledge at the regular level. An exception and an empty answer both count as failure,
// and the outcome then selects the error or the success view.
QCoro::Task<void> SupportJoinPage::pledgeSupport()
{
    if (!m_card || m_pledging)
        co_return;
    QPointer<SupportJoinPage> guard(this);
    // Set before the first suspension, so a second click finds it already true and sends no second
    // request.
    m_pledging = true;
    m_error.reset();
    // Only the button changes here; the body is not rebuilt until the answer arrives, so the
    // leader's card stays visible meanwhile.
    if (m_pledge)
        m_pledge->setLoading(true);
    supporter::ConfirmSupportRequest request;
    request.cardId = m_cardId;
    request.supportLevel = supporter::SupportLevel::regular;
    request.subcategory = QStringLiteral("General Supporter");
    std::optional<QString> failure;
    try {
        auto call = m_repository.confirmSupport(request);
        if (!co_await std::move(call))
            failure = QStringLiteral("Failed to pledge support. Please try again.");
    } catch (const std::exception &error) {
        // A refusal because the pledge already exists gets its own message, found by searching the
        // text and the response body. It still ends in the error view, not the success view.
        failure = failureText(error).contains(QLatin1String("already supporting"))
                      ? kAlready
                      : QStringLiteral("Failed to pledge support. Please try again.");
    }
    if (!guard)
        co_return;
    m_pledging = false;
    m_error = failure;
    m_success = !failure;
    rebuild();
}

// Confirms the same card again, now at the sensitive level with the "Office" subcategory. On
// success it refreshes the session and leaves the page instead of rebuilding it.
QCoro::Task<void> SupportJoinPage::upgradeToOfficeBot()
{
    if (!m_card || m_pledging)
        co_return;
    QPointer<SupportJoinPage> guard(this);
    m_pledging = true;
    m_error.reset();
    if (m_office)
        m_office->setLoading(true);
    supporter::ConfirmSupportRequest request;
    request.cardId = m_cardId;
    request.supportLevel = supporter::SupportLevel::sensitive;
    request.subcategory = QStringLiteral("Office");
    // Starts as false so that an exception and an empty answer take the same failure path below.
    bool upgraded = false;
    try {
        auto call = m_repository.confirmSupport(request);
        upgraded = (co_await std::move(call)).has_value();
    } catch (const std::exception &) {
    }
    if (!guard)
        co_return;
    if (!upgraded) {
        m_pledging = false;
        // m_success is left untouched, so after "Try Again" reloads the card the user is back at
        // the success view and can choose the upgrade again.
        m_error = QStringLiteral("Failed to upgrade. Please try again.");
        rebuild();
        co_return;
    }
    try {
        auto refresh = ServiceLocator::instance().authService().fetchSessionContext(this);
        co_await std::move(refresh);
    } catch (const std::exception &) {
        // A failed refresh does not hold the way home.
    }
    // The refresh was a second wait, so the earlier check no longer proves that the page exists.
    if (!guard)
        co_return;
    showSuccess(this, QStringLiteral("Upgraded to Office Bot"));
    if (UrlRouter *router = UrlRouter::of(this))
        router->go(QStringLiteral("/supporter-home"));
}

// Waits for the session refresh before navigating, so that when it succeeds the supporter home
// opens after the new session context has been fetched.
QCoro::Task<void> SupportJoinPage::goToSupporterHome()
{
    QPointer<SupportJoinPage> guard(this);
    try {
        auto refresh = ServiceLocator::instance().authService().fetchSessionContext(this);
        co_await std::move(refresh);
    } catch (const std::exception &) {
        // A failed refresh does not hold the way home.
    }
    if (!guard)
        co_return;
    if (UrlRouter *router = UrlRouter::of(this))
        router->go(QStringLiteral("/supporter-home"));
}

} // namespace solmek
