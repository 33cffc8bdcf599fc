/*
 * Shows how the setup went: a success card with figures, the list of steps, the supporter card
 * when there is one, and the way on to the home page. The constructor builds the first view and
 * starts a fetch; its result is stored as summary or error, and rebuild() then replaces the whole
 * column with the skeleton, the error view or the content. A summary without a supporter card is
 * fetched once more after a delay, and a failure of that second fetch leaves the view as it is.
 * Both coroutines check that the page still exists before they go on using it.
 */
#include "features/onboarding/onboarding_summary_page.h"

#include "features/onboarding/onboarding_qa_style.h"
#include "features/onboarding/onboarding_step_list_skeleton.h"
#include "features/onboarding/research_parts.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "platform/poll_clock.h"
#include "services/records/onboarding_repository.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/context_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QBuffer>
#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

using Style = OnboardingQAStyle;
const QString kTag = QStringLiteral("OnboardingSummaryPage");
// Milliseconds, so the second look comes 4 seconds after the first summary.
constexpr int kRefetchMs = 4000;
constexpr int kSkeletonRows = 5;

QColor toneInk(SummaryBadgeTone tone, const QWidget *context)
{
    switch (tone) {
    case SummaryBadgeTone::success: return AppTheme::toneText(Style::success(), context);
    case SummaryBadgeTone::warning: return AppTheme::toneText(Style::warning(), context);
    case SummaryBadgeTone::error: return AppTheme::toneText(Style::error(), context);
    case SummaryBadgeTone::neutral: return AppTheme::txtTertiary(context);
    }
    // Reached for a value outside the enum; it falls back to the neutral ink, as toneFill below
    // does with the neutral fill.
    return AppTheme::txtTertiary(context);
}

QColor toneFill(SummaryBadgeTone tone, const QWidget *context)
{
    switch (tone) {
    case SummaryBadgeTone::success: return withAlpha(Style::success(), Style::successFillAlpha);
    case SummaryBadgeTone::warning: return withAlpha(Style::warning(), Style::warningFillAlpha);
    case SummaryBadgeTone::error: return withAlpha(Style::error(), Style::errorFillAlpha);
    case SummaryBadgeTone::neutral: return AppTheme::bgCard(context);
    }
    return AppTheme::bgCard(context);
}

// A glyph of the icon font, optionally in a tinted circle; the colour is read at paint time.
class Mark : public QWidget {
public:
    using Ink = std::function<QColor(const QWidget *)>;
    // A circle of 0 means the bare glyph, whose square is 4 px larger than the glyph: a 16 px
    // glyph gets 20 by 20.
    Mark(char32_t glyph, Ink ink, int glyphSize, int circle, QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_ink(std::move(ink)), m_glyphSize(glyphSize), m_circle(circle)
    {
        const int side = circle > 0 ? circle : glyphSize + 4;
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = m_ink(this);
        if (m_circle > 0) {
            p.setPen(Qt::NoPen);
            // The circle is a faint version of the glyph's own ink, so one colour function settles
            // both.
            p.setBrush(withAlpha(ink, Style::heroTintAlpha));
            p.drawEllipse(QRectF(rect()));
        }
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_glyphSize, ink);
    }

private:
    char32_t m_glyph;
    Ink m_ink;
    int m_glyphSize;
    int m_circle;
};

// A small chip: a text on a fill, both read at paint time.
class StatusChip : public QLabel {
public:
    // The size is measured once from the text, so the chip is meant for a text that does not
    // change. Measuring and painting have to use the same font, or the text would no longer fit
    // its padding.
    StatusChip(QString text, Mark::Ink ink, Mark::Ink fill, QWidget *parent)
        : QLabel(parent), m_text(std::move(text)), m_ink(std::move(ink)), m_fill(std::move(fill))
    {
        setText(m_text);
        setAccessibleName(m_text);
        const QFontMetrics metrics(Style::smallStrong().font());
        setFixedSize(metrics.horizontalAdvance(m_text) + 2 * Style::badgePadH, metrics.height() + 2 * Style::badgePadV);
    }
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill(this));
        p.drawRoundedRect(QRectF(rect()), Style::badgeRadius, Style::badgeRadius);
        p.setFont(Style::smallStrong().font());
        p.setPen(m_ink(this));
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    Mark::Ink m_ink;
    Mark::Ink m_fill;
};

// The standard card box behind its children; `success` takes the success-tinted box.
class CardBox : public QWidget {
public:
    CardBox(bool success, QWidget *parent) : QWidget(parent), m_success(success) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        BoxDecoration box = AppTheme::cleanCardDecorationThemed(this);
        if (m_success) {
            // The success colour at 6 % is blended over the card's normal colour, and the border
            // uses the same colour at 25 %. Both are worked out at paint time from the current
            // theme.
            box = AppTheme::cleanCardDecorationThemed(
                this, blendOver(withAlpha(Style::success(), 0.06), AppTheme::bgCard(this)),
                withAlpha(Style::success(), 0.25));
        }
        AppTheme::paintDecoration(p, QRectF(rect()), box);
    }

private:
    bool m_success;
};

// The QR picture on white, scaled to fit; a placeholder glyph when it could not be read.
class QrBox : public QWidget {
public:
    // No image is a normal case: decodeQr gives none for a value it refuses, and the box then
    // shows the placeholder and says so in its accessible name.
    QrBox(std::optional<QImage> image, QWidget *parent) : QWidget(parent), m_image(std::move(image))
    {
        setObjectName(QStringLiteral("summaryQr"));
        setFixedSize(Style::qrBox, Style::qrBox);
        setAccessibleName(m_image ? QStringLiteral("Supporter QR code") : QStringLiteral("QR code unavailable"));
    }
    bool hasImage() const { return m_image.has_value(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(Style::qrPaper());
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::boxRadius, Style::boxRadius);
        const QRectF inner =
            QRectF(rect()).adjusted(Style::qrPadding, Style::qrPadding, -Style::qrPadding, -Style::qrPadding);
        if (!m_image) {
            LucideIcon::paint(p, inner, Glyph::qrCode, Style::qrPlaceholderIcon, AppTheme::txtTertiary());
            return;
        }
        // Fits the picture inside the padding without distorting it and centres it: in an inner
        // box of 160 by 160, a picture of 200 by 100 becomes 160 by 80 with 40 px free above and
        // below.
        const QSizeF fitted = QSizeF(m_image->size()).scaled(inner.size(), Qt::KeepAspectRatio);
        const QRectF target(inner.center().x() - fitted.width() / 2, inner.center().y() - fitted.height() / 2,
                            fitted.width(), fitted.height());
        // Crisp modules: a QR code is scaled without smoothing.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(target, *m_image);
    }

private:
    std::optional<QImage> m_image;
};

QLabel *heading(const QString &text, QWidget *parent)
{
    QLabel *label = research_ui::plain(text, Style::sectionHeading(), parent);
    research_ui::setMuted(label, &AppTheme::txtTertiary);
    return label;
}

} // namespace

// The label has to be in m_label before the last line, because sizeHint measures that member and
// the result is fixed for good.
SummaryStatBadge::SummaryStatBadge(QString label, SummaryBadgeTone tone, QWidget *parent)
    : QLabel(parent), m_label(std::move(label)), m_tone(tone)
{
    setObjectName(QStringLiteral("summaryBadge"));
    setText(m_label);
    setAccessibleName(m_label);
    setFixedSize(sizeHint());
}

// Measures with the font that paintEvent sets, not with the widget's own font, so that text and
// box agree.
QSize SummaryStatBadge::sizeHint() const
{
    const QFontMetrics metrics(Style::smallStrong().font());
    return {metrics.horizontalAdvance(m_label) + 2 * Style::badgePadH, metrics.height() + 2 * Style::badgePadV};
}

void SummaryStatBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(toneFill(m_tone, this));
    p.drawRoundedRect(QRectF(rect()), Style::badgeRadius, Style::badgeRadius);
    p.setFont(Style::smallStrong().font());
    p.setPen(toneInk(m_tone, this));
    p.drawText(rect(), Qt::AlignCenter, m_label);
}

// The scrolling shell is built once and stays; later changes touch just the contents of m_column.
// The first rebuild() gives the page something to show before the fetch has an answer.
OnboardingSummaryPage::OnboardingSummaryPage(QWidget *parent) : QWidget(parent), m_clock(&PollClock::system())
{
    setObjectName(QStringLiteral("onboardingSummaryPage"));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    const int pad = Style::summaryPadding;
    centre->setContentsMargins(pad, pad, pad, pad);
    auto *content = new QWidget(holder);
    content->setObjectName(QStringLiteral("summaryContent"));
    // On a wide window the content stops growing here, while a narrower one lets it shrink with
    // the page.
    content->setMaximumWidth(Style::summaryMaxWidth);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(AppTheme::space16);
    centre->addWidget(content);
    scroll->setWidget(holder);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    rebuild();
    runDetached(fetchSummary(false), this, kTag);
}

OnboardingSummaryPage::~OnboardingSummaryPage() = default;

// Keeps a pointer, so the clock has to outlive its use by the page. It is read when the second
// fetch is scheduled; a clock set after that does not move a timer already running.
void OnboardingSummaryPage::setClock(PollClock &clock) { m_clock = &clock; }

// Searches the whole widget tree below the page. The result matches what is shown because
// rebuild() takes old widgets out of the tree at once rather than when they are deleted.
QList<SummaryStatBadge *> OnboardingSummaryPage::badges() const { return findChildren<SummaryStatBadge *>(); }

// A skipped step counts as a success: 6 completed and 1 skipped of 8 give 7 / 8, or 87.5. With no
// steps the rate is 0, which also avoids a division by zero.
double OnboardingSummaryPage::successRate(const OnboardingSummary &summary)
{
    if (summary.totalCount == 0)
        return 0;
    return double(summary.completedCount + summary.skippedCount) / double(summary.totalCount) * 100.0;
}

// Halves round away from zero, so 87.5 becomes 88.
int OnboardingSummaryPage::roundedRate(double rate) { return int(std::round(rate)); }

// Takes the rate before rounding, and both limits belong to the better tone: 7 of 8 is 87.5 and
// success, 4 of 8 is exactly 50 and warning, 3 of 8 is 37.5 and error.
SummaryBadgeTone OnboardingSummaryPage::rateTone(double rate)
{
    if (rate >= 80)
        return SummaryBadgeTone::success;
    if (rate >= 50)
        return SummaryBadgeTone::warning;
    return SummaryBadgeTone::error;
}

// Turns a data URL or bare base64 text into a picture, or gives nothing when any step fails. The
// checks go from cheap to costly: text length, base64, picture size from the header, and last the
// pixels.
std::optional<QImage> OnboardingSummaryPage::decodeQr(const QString &value)
{
    // Base64 has no comma, so whatever follows the last one is the payload:
    // "data:image/png;base64,AAAA" leaves "AAAA". Without a comma the whole value is taken. The
    // part before it is dropped and not looked at.
    const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
    const QString text = comma >= 0 ? value.mid(comma + 1) : value;
    // Only the text itself is read: nothing is fetched, and an oversized value is refused
    // before it is decoded.
    if (text.isEmpty() || text.size() > Style::qrMaxBase64)
        return std::nullopt;
    // Surrounding white space is removed first, because in this mode one foreign character fails
    // the whole text; by default Qt would skip it and decode the rest.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    QBuffer buffer;
    // Data can be set only while the buffer is closed, so this comes before open. The buffer is
    // declared before the reader and so outlives it.
    buffer.setData(decoded.decoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes without decoding the pixels, so a small file that claims huge dimensions is
    // turned away before memory is taken for them. A format that cannot tell its size in advance
    // is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > Style::qrMaxSide || size.height() > Style::qrMaxSide)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

// Loads the summary and shows the outcome. isRetry marks the delayed second look, which differs in
// two ways: its failure does not replace a summary already shown, and its success does not
// schedule another look.
QCoro::Task<void> OnboardingSummaryPage::fetchSummary(bool isRetry)
{
    // The page may be destroyed while the coroutine waits. The guarded pointer turns null then,
    // and it is checked before any member is used again.
    QPointer<OnboardingSummaryPage> self(this);
    std::optional<OnboardingSummary> summary;
    QString failure;
    // Exceptions become a text here, so that failure and success continue below on one path, after
    // the check that the page still exists.
    try {
        auto read = OnboardingRepository::getSummary(this);
        summary = co_await std::move(read);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!self)
        co_return;
    if (!summary) {
        // Both conditions are needed: with no earlier summary to keep, even a second look has to
        // show its error.
        if (isRetry && m_summary) {
            // The silent second look: what is shown stays.
            qDebug().noquote() << QStringLiteral("[OnboardingSummaryPage] Second summary fetch failed: ") + failure;
            co_return;
        }
        m_error = QStringLiteral("Failed to load summary: ") + failure;
        m_loading = false;
        rebuild();
        co_return;
    }
    // The three members are set before rebuild(), which chooses the view from them; an error left
    // over from an earlier try would otherwise hide the new summary.
    m_summary = summary;
    m_loading = false;
    m_error.reset();
    rebuild();
    // Scheduled only when the card is missing, by a fetch that is not itself the second look, and
    // when no timer is waiting. The last part keeps another load from starting a second timer
    // beside the first.
    if (!isRetry && !m_summary->supporterCard && !m_refetch) {
        m_refetch = m_clock->every(kRefetchMs, this, [this] {
            // The clock repeats, but one tick is wanted, so an empty handle means that the tick
            // has been used.
            if (!m_refetch)
                return;
            // Once: the handle goes with its first tick.
            m_refetch.release()->deleteLater();
            runDetached(fetchSummary(true), this, kTag);
        });
    }
}

// Looks up the home route for the role and then goes there; both page buttons use it. The page can
// vanish during the lookup, so it is checked before being passed on. After the navigation no
// member is touched, so no second check is needed.
QCoro::Task<void> OnboardingSummaryPage::navigateToHome()
{
    QPointer<OnboardingSummaryPage> self(this);
    auto route = RoleBasedNavigation::getHomeRoute(this);
    const QString path = co_await std::move(route);
    if (!self)
        co_return;
    auto go = ContextUtils::safeNavigate(this, path);
    co_await std::move(go);
}

// Empties the column and fills it again from the current state. Nothing of the old view is reused,
// so a pointer to one of its widgets must not be kept across this call.
void OnboardingSummaryPage::rebuild()
{
    // takeAt hands over the layout item but not its widget, so each is disposed of separately;
    // spacers have just the item. The loop looks at widgets and not into nested layouts, so
    // content should be added to m_column as a widget, as the build methods do.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Out of the tree at once: what the page holds is only what it shows.
            w->hide();
            w->setParent(nullptr);
            // Deletion waits for the event loop, because a rebuild can be set off by a button that
            // is itself being removed and whose click is still being handled.
            w->deleteLater();
        }
        delete item;
    }
    // The button it pointed to is on its way out. It stays null in the loading and error views;
    // buildContent sets it again.
    m_continue = nullptr;
    // The order is the priority: loading comes before an error, and an error before the content.
    if (m_loading) {
        m_column->addWidget(new OnboardingStepListSkeleton(kSkeletonRows, m_column->parentWidget()));
        m_column->addStretch(1);
        return;
    }
    if (m_error) {
        buildErrorState();
        return;
    }
    buildContent();
}

// Adds the parts from top to bottom, so the order of the calls is the order on the page. The steps
// and the supporter card leave themselves out when there is nothing to show.
void OnboardingSummaryPage::buildContent()
{
    QWidget *parent = m_column->parentWidget();
    m_column->addWidget(buildSuccessCard());
    buildStepsList();
    if (m_summary && m_summary->supporterCard)
        buildSupporterCard(*m_summary->supporterCard);
    m_continue = new PrimaryButton(
        QStringLiteral("Continue to Dashboard"), [this] { runDetached(navigateToHome(), this, kTag); }, parent);
    m_continue->setObjectName(QStringLiteral("summaryContinue"));
    m_continue->setGlyph(Glyph::arrowRight);
    m_column->addSpacing(AppTheme::space8);
    m_column->addWidget(m_continue, 0, Qt::AlignHCenter);
    m_column->addStretch(1);
}

// Returns the card for the caller to place. Its parent is already the content widget, so it is
// owned even before it joins the layout.
QWidget *OnboardingSummaryPage::buildSuccessCard()
{
    QWidget *parent = m_column->parentWidget();
    auto *card = new CardBox(true, parent);
    card->setObjectName(QStringLiteral("summarySuccessCard"));
    auto *column = new QVBoxLayout(card);
    const int pad = AppTheme::space24;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new Mark(
                          Glyph::circleCheck, [](const QWidget *w) { return AppTheme::toneText(Style::success(), w); },
                          Style::heroIcon, Style::heroCircle, card),
                      0, Qt::AlignHCenter);
    QLabel *title = research_ui::plain(QStringLiteral("You're all set!"), Style::heroTitle(), card);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel *line = research_ui::plain(QStringLiteral("Your account has been configured and is ready to use."),
                                      Style::body(), card);
    line->setAlignment(Qt::AlignCenter);
    research_ui::setMuted(line, &AppTheme::txtSecondary);
    column->addWidget(line);
    // Without a summary the card ends with its greeting, and the badges are left out.
    if (!m_summary)
        return card;
    const OnboardingSummary &s = *m_summary;
    const double rate = successRate(s);
    auto *badges = new QWidget(card);
    auto *row = new QHBoxLayout(badges);
    row->setContentsMargins(0, AppTheme::space4, 0, 0);
    row->setSpacing(AppTheme::space8);
    row->addStretch(1);
    // The two figures count differently: with 6 completed and 1 skipped of 8, the first badge
    // reads "88% success" and the next "6/8 steps", since skipped steps raise the rate but not the
    // count.
    row->addWidget(
        new SummaryStatBadge(QString::number(roundedRate(rate)) + QStringLiteral("% success"), rateTone(rate), badges));
    row->addWidget(new SummaryStatBadge(QString::number(s.completedCount) + QLatin1Char('/') +
                                            QString::number(s.totalCount) + QStringLiteral(" steps"),
                                        SummaryBadgeTone::neutral, badges));
    const QString duration = s.formattedDuration();
    if (!duration.isEmpty())
        row->addWidget(new SummaryStatBadge(QStringLiteral("in ") + duration, SummaryBadgeTone::neutral, badges));
    row->addStretch(1);
    column->addWidget(badges);
    return card;
}

// With no summary or no steps, the heading is left out along with the list.
void OnboardingSummaryPage::buildStepsList()
{
    if (!m_summary || m_summary->steps.isEmpty())
        return;
    QWidget *parent = m_column->parentWidget();
    m_column->addSpacing(AppTheme::space8);
    m_column->addWidget(heading(QStringLiteral("SETUP SUMMARY"), parent));
    for (const OnboardingStepSummary &step : m_summary->steps) {
        // The values of a pending step, which a step in progress keeps. Completed and failed
        // replace all four; skipped changes the glyph and the label and stays in the neutral
        // colours.
        char32_t glyph = Glyph::circle;
        Mark::Ink ink = [](const QWidget *w) { return AppTheme::txtTertiary(w); };
        Mark::Ink fill = [](const QWidget *w) { return AppTheme::bgSecondary(w); };
        QString label = QStringLiteral("Pending");
        switch (step.status) {
        case OnboardingStepState::completed:
            glyph = Glyph::circleCheck;
            ink = [](const QWidget *w) { return AppTheme::toneText(Style::success(), w); };
            fill = [](const QWidget *) { return Style::doneLabelFill(); };
            label = QStringLiteral("Done");
            break;
        case OnboardingStepState::failed:
            glyph = Glyph::circleAlert;
            ink = [](const QWidget *w) { return AppTheme::toneText(Style::error(), w); };
            fill = [](const QWidget *) { return Style::failedLabelFill(); };
            label = QStringLiteral("Failed");
            break;
        case OnboardingStepState::skipped:
            glyph = Glyph::skipForward;
            label = QStringLiteral("Skipped");
            break;
        case OnboardingStepState::pending:
        case OnboardingStepState::inProgress: break;
        }
        auto *card = new CardBox(false, parent);
        card->setObjectName(QStringLiteral("summaryStep"));
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
        row->setSpacing(AppTheme::space12);
        // A circle of 0 gives the bare glyph. The mark and the chip at the end receive the same
        // ink function, so their colours agree.
        row->addWidget(new Mark(glyph, ink, Style::stepIcon, 0, card), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppTheme::space2);
        texts->addWidget(research_ui::plain(step.title, Style::stepTitle(), card));
        if (step.message) {
            QLabel *message = research_ui::plain(*step.message, Style::small(), card);
            research_ui::setMuted(message, &AppTheme::txtTertiary);
            texts->addWidget(message);
        }
        // The texts take the spare width, which moves the status chips to the right edge, one
        // below the other.
        row->addLayout(texts, 1);
        auto *chip = new StatusChip(label, ink, fill, card);
        chip->setObjectName(QStringLiteral("summaryStepStatus"));
        row->addWidget(chip, 0, Qt::AlignVCenter);
        m_column->addWidget(card);
    }
}

// The link row is shown for any supporter card, the QR box only when the card has a picture value.
// A value that cannot be decoded still gets its box, with the placeholder inside.
void OnboardingSummaryPage::buildSupporterCard(const SupporterCardSummary &supporter)
{
    QWidget *parent = m_column->parentWidget();
    m_column->addSpacing(AppTheme::space8);
    m_column->addWidget(heading(QStringLiteral("YOUR SUPPORTER CARD"), parent));
    auto *card = new CardBox(false, parent);
    card->setObjectName(QStringLiteral("summarySupporterCard"));
    auto *column = new QVBoxLayout(card);
    const int pad = AppTheme::space20;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AppTheme::space16);
    QLabel *caption =
        research_ui::plain(QStringLiteral("Share this QR code to grow your supporter base"), Style::body(), card);
    caption->setAlignment(Qt::AlignCenter);
    research_ui::setMuted(caption, &AppTheme::txtSecondary);
    column->addWidget(caption);
    if (supporter.qrCodeDataUrl)
        column->addWidget(new QrBox(decodeQr(*supporter.qrCodeDataUrl), card), 0, Qt::AlignHCenter);
    auto *linkRow = new ResearchSurface(false, card);
    linkRow->setObjectName(QStringLiteral("summaryLinkRow"));
    linkRow->setFill(&AppTheme::bgSecondary);
    linkRow->setRadius(Style::boxRadius);
    auto *linkLayout = new QHBoxLayout(linkRow);
    linkLayout->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space8, AppTheme::space8);
    QLabel *link = research_ui::plain(supporter.supportLink, Style::body(), linkRow);
    link->setObjectName(QStringLiteral("summaryLink"));
    // Lets the link be marked and copied by hand as well as with the button.
    link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    linkLayout->addWidget(link, 1);
    auto *copy = new GlyphButton(Glyph::copy, QStringLiteral("Copy link"), linkRow);
    copy->setObjectName(QStringLiteral("summaryCopyLink"));
    // Copied for the click handler, because the argument refers into m_summary, which a later
    // fetch replaces.
    const QString text = supporter.supportLink;
    connect(copy, &QAbstractButton::clicked, this, [this, text] { copyLink(text); });
    linkLayout->addWidget(copy, 0, Qt::AlignVCenter);
    column->addWidget(linkRow);
    m_column->addWidget(card);
}

void OnboardingSummaryPage::copyLink(const QString &link)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(link);
    showSuccess(this, QStringLiteral("Link copied"));
}

// Offers two ways on: loading again, or leaving for the home page without a summary.
void OnboardingSummaryPage::buildErrorState()
{
    QWidget *parent = m_column->parentWidget();
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("summaryError"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppTheme::space24 * 2, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new Mark(
                          Glyph::circleAlert, [](const QWidget *w) { return AppTheme::toneText(Style::error(), w); },
                          Style::errorIcon, Style::errorCircle, box),
                      0, Qt::AlignHCenter);
    QLabel *title = research_ui::plain(QStringLiteral("Could not load summary"), Style::question(), box);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel *text = research_ui::plain(m_error.value_or(QString()), Style::body(), box);
    text->setAlignment(Qt::AlignCenter);
    research_ui::setMuted(text, &AppTheme::txtSecondary);
    column->addWidget(text);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    row->addStretch(1);
    // Passes false, so this counts as a first load: another failure updates the message, and a
    // success may schedule the second look.
    auto *retry = new CleanButton(
        QStringLiteral("Retry"), [this] { runDetached(fetchSummary(false), this, kTag); }, CleanButtonVariant::outline,
        box);
    retry->setObjectName(QStringLiteral("summaryRetry"));
    row->addWidget(retry);
    auto *anyway = new PrimaryButton(
        QStringLiteral("Continue Anyway"), [this] { runDetached(navigateToHome(), this, kTag); }, box);
    anyway->setObjectName(QStringLiteral("summaryContinueAnyway"));
    row->addWidget(anyway);
    row->addStretch(1);
    column->addSpacing(AppTheme::space8);
    column->addLayout(row);
    m_column->addWidget(box);
    m_column->addStretch(1);
}

// The colour is asked for at each paint, so a repaint after a theme change shows the new one.
void OnboardingSummaryPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
