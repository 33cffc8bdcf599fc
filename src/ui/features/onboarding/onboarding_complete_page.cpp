/*
 * Builds the closing screen of onboarding from an optional WalkerCompletion: a glyph, a title, a
 * line about the first report, a card of five counted rows and a button to the dashboard. The
 * constructor works the texts out once, so wording such as "today" holds for the moment the page
 * was made. heroLineFor picks the sentence and asks formatFirstBriefingAt for day and clock, while
 * tilesFor turns the completion into row data for SummaryCard. The button runs openDashboard,
 * which drops the cached session before it navigates.
 */
#include "features/onboarding/onboarding_complete_page.h"

#include "app/service_locator.h"
#include "features/onboarding/onboarding_finish_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_surface_label.h"
#include "services/auth/auth_service.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingFinishStyle;

// Process-wide replacements for the clock and time zone, shared by all pages. While empty, the
// system's own are used.
std::function<QDateTime()> g_now;
std::optional<QTimeZone> g_zone;

QDateTime currentTime() { return g_now ? g_now() : QDateTime::currentDateTime(); }
QTimeZone currentZone() { return g_zone ? *g_zone : QTimeZone::systemTimeZone(); }

// Plain text is forced so that characters such as "<" in a value show as they are instead of being
// taken for markup. Wrapping is on by default; a caller needing one line turns it off afterwards.
ElegantSurfaceLabel *text(const QString &value, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                          QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(value, style, std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAccessibleName(value);
    return label;
}

// The hero's mark, drawn from the icon font.
class HeroGlyph : public QWidget {
public:
    explicit HeroGlyph(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(Style::heroGlyph, Style::heroGlyph);
        setAccessibleName(QStringLiteral("Set-up complete"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), Glyph::circleCheckBig, Style::heroGlyph,
                          AppTheme::accentAdapted(Style::heroInk(), this));
    }
};

// A caption of at most two lines, the second cut with an ellipsis.
class CaptionLabel : public ElegantSurfaceLabel {
public:
    CaptionLabel(const QString &value, QWidget *parent)
        : ElegantSurfaceLabel(value, Style::rowCaption(), &AppTheme::txtTertiary, parent)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAccessibleName(value);
        // Caps the height at the number of lines paintEvent draws, so a long caption cannot
        // stretch its row.
        setMaximumHeight(fontMetrics().lineSpacing() * Style::rowCaptionLines);
    }

protected:
    // Lays the text out by hand, because the stock label wraps but does not cut wrapped text with
    // an ellipsis.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(textColor());
        const QFontMetricsF fm(font());
        QTextLayout layout(text(), font());
        layout.beginLayout();
        qreal y = 0;
        int shown = 0;
        while (shown < Style::rowCaptionLines) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The width must be set before the line's length is read, as it decides where the line
            // breaks.
            line.setLineWidth(width());
            ++shown;
            const bool last = shown == Style::rowCaptionLines;
            const QString rest = text().mid(line.textStart());
            // Text left over after the last permitted line means it has to be cut. For 90
            // characters with line one taking 40 and line two 38, 78 is less than 90, so
            // everything from character 40 on is elided to the width. A caption that ends on this
            // line is drawn whole.
            if (last && line.textStart() + line.textLength() < text().size()) {
                p.drawText(QPointF(0, y + fm.ascent()), fm.elidedText(rest, Qt::ElideRight, width()));
                break;
            }
            p.drawText(QPointF(0, y + fm.ascent()), rest.left(line.textLength()));
            y += fm.lineSpacing();
        }
        layout.endLayout();
    }
};

// One row's texts, already formatted for display, so the widgets do no counting.
struct SummaryTile {
    QString title;
    QString value;
    QString caption;
};

// One summary row: the value in its own column, then the title over the caption.
class SummaryRow : public QWidget {
public:
    // The row names itself "title: value", so the figure is announced together with what it
    // counts.
    SummaryRow(const SummaryTile &tile, bool shaded, QWidget *parent) : QWidget(parent), m_shaded(shaded)
    {
        setObjectName(QStringLiteral("summaryRow"));
        setAccessibleName(tile.title + QStringLiteral(": ") + tile.value);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Style::rowPadding, Style::rowPadding, Style::rowPadding, Style::rowPadding);
        row->setSpacing(AppTheme::space12);
        auto *value = text(tile.value, Style::rowValue(), &AppTheme::txtPrimary, this);
        value->setObjectName(QStringLiteral("summaryValue"));
        value->setWordWrap(false);
        // The same width in each row lines the titles up in one column, however many digits the
        // values have.
        value->setFixedWidth(Style::rowValueWidth);
        row->addWidget(value, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppTheme::space2);
        auto *title = text(tile.title, Style::rowTitle(), &AppTheme::txtPrimary, this);
        title->setObjectName(QStringLiteral("summaryTitle"));
        texts->addWidget(title);
        auto *caption = new CaptionLabel(tile.caption, this);
        caption->setObjectName(QStringLiteral("summaryCaption"));
        texts->addWidget(caption);
        row->addLayout(texts, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_shaded ? AppTheme::bgSecondary(this) : AppTheme::bgCard(this));
    }

private:
    bool m_shaded = false;
};

// The clean card around the rows; the rows are clipped to its inner radius.
class SummaryCard : public QWidget {
public:
    SummaryCard(const QList<SummaryTile> &tiles, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("summaryCard"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(Style::summaryPadding, Style::summaryPadding, Style::summaryPadding,
                                   Style::summaryPadding);
        column->setSpacing(0);
        m_rows = new QWidget(this);
        auto *rows = new QVBoxLayout(m_rows);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        // Shades every second row, starting with the second: of five rows, those at index 1 and 3.
        for (qsizetype i = 0; i < tiles.size(); ++i)
            rows->addWidget(new SummaryRow(tiles.at(i), i % 2 == 1, m_rows));
        column->addWidget(m_rows);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        BoxDecoration box = AppTheme::cleanCardDecorationThemed(this);
        // Only the card's face and border are wanted here; the box is a local copy, so other cards
        // keep their shadows.
        box.shadows.clear();
        AppTheme::paintDecoration(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), box);
    }
    // Child widgets paint over their parent and ignore its rounded outline, so the shaded rows
    // would show square corners without this mask. Qt lets the layout act on a resize before this
    // handler runs, so m_rows already has its new size. The mask is rebuilt each time because it
    // does not scale with the widget.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), m_rows->size()), Style::summaryClip, Style::summaryClip);
        m_rows->setMask(QRegion(clip.toFillPolygon().toPolygon()));
    }

private:
    QWidget *m_rows = nullptr;
};

// The order here is the order on screen. The first row counts the modules and lists their names as
// its caption, "A · B"; with none, a reassuring sentence fills the place where the list would be
// blank.
QList<SummaryTile> tilesFor(const WalkerCompletion &c)
{
    const QString modules = c.modulesActivated.isEmpty()
                                ? QStringLiteral("We'll pull these together as the engine settles. You can add more "
                                                 "anytime from settings.")
                                : c.modulesActivated.join(QStringLiteral(" · "));
    return {
        {QStringLiteral("Ways we're working for you"), QString::number(c.modulesActivated.size()), modules},
        {QStringLiteral("Calls we'll make on your behalf"), QString::number(c.mandatesCount),
         QStringLiteral("Judgement calls we'll make so you don't have to think about them")},
        {QStringLiteral("What we're watching for you"), QString::number(c.subjectsCount),
         QStringLiteral("People, organisations, places, and topics on your radar")},
        {QStringLiteral("Signals streaming in"), QString::number(c.streamsCount),
         QStringLiteral("Sources we listen to around the clock so nothing slips past")},
        {QStringLiteral("Accounts feeding the engine"), QString::number(c.connectionsCount),
         QStringLiteral("Accounts we'll post from, reply on, and read signal out of")},
    };
}

// Twelve-hour clock with a fixed English suffix, independent of the locale. Hour 0 and hour 12
// both show as 12: 0:05 gives "12:05 AM", 12:30 gives "12:30 PM" and 15:07 gives "3:07 PM".
// Minutes are padded to two digits.
QString clockText(const QTime &time)
{
    const int hour = time.hour();
    const int shown = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
    return QString::number(shown) + QLatin1Char(':') +
           QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) +
           (hour >= 12 ? QStringLiteral(" PM") : QStringLiteral(" AM"));
}

// Takes QDate's numbering, 1 for Monday to 7 for Sunday. An invalid date yields 0, which has no
// entry here, so callers must pass the day of a valid date.
QString weekdayName(int dayOfWeek)
{
    static const char *const names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    return QLatin1String(names[(dayOfWeek - 1) % 7]);
}

} // namespace

// Call before creating the page, which reads the clock in its constructor only. Both values are
// replaced together; an empty function and nullopt bring the system's clock and zone back.
void OnboardingCompletePage::setClockForTesting(std::function<QDateTime()> now, std::optional<QTimeZone> zone)
{
    g_now = std::move(now);
    g_zone = std::move(zone);
}

// Turns an ISO timestamp into words such as "tomorrow at 9:00 AM", or nullopt if it cannot be
// parsed, which lets heroLineFor fall back to another sentence. A time of 07:00 UTC, read in a
// zone two hours ahead, becomes 9:00 AM. Days other than today and tomorrow, earlier ones too, are
// given by weekday name.
std::optional<QString> OnboardingCompletePage::formatFirstBriefingAt(const QString &text, const QDateTime &now,
                                                                     const QTimeZone &zone)
{
    QDateTime at = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    // A time without an offset is already local.
    if (at.timeSpec() == Qt::LocalTime)
        at = QDateTime(at.date(), at.time(), zone);
    const QDateTime local = at.toTimeZone(zone);
    // Both moments are moved to the same zone before their dates are compared. At 23:30 UTC it is
    // already the next day two hours further east, and "today" must mean the day in `zone`.
    const QDate today = now.toTimeZone(zone).date();
    const QDate day = local.date();
    const QString clock = clockText(local.time());
    if (day == today)
        return QStringLiteral("today at ") + clock;
    // Calendar days, so the day after a clock change is still "tomorrow".
    if (day == today.addDays(1))
        return QStringLiteral("tomorrow at ") + clock;
    return weekdayName(day.dayOfWeek()) + QStringLiteral(" at ") + clock;
}

// The most specific sentence that holds wins: a readable report time, then the promise of signals
// if there is a stream or a connection, then the prompt to connect an account. A report time that
// cannot be parsed does not end the search; it drops through to the counts.
QString OnboardingCompletePage::heroLineFor(const std::optional<WalkerCompletion> &completion, const QDateTime &now,
                                            const QTimeZone &zone)
{
    if (!completion)
        return QStringLiteral("Here's what we'll be doing for you. Numbers will firm up as the engine finishes "
                              "setting things up.");
    if (completion->firstBriefingAt) {
        if (const std::optional<QString> when = formatFirstBriefingAt(*completion->firstBriefingAt, now, zone))
            return QStringLiteral("Your first morning report is set for ") + *when + QLatin1Char('.');
    }
    if (completion->streamsCount > 0 || completion->connectionsCount > 0)
        return QStringLiteral("First signals usually land within a day.");
    return QStringLiteral("I'll get to work as soon as you connect an account.");
}

OnboardingCompletePage::OnboardingCompletePage(const std::optional<WalkerCompletion> &completion, QWidget *parent)
    : QWidget(parent), m_completion(completion)
{
    setObjectName(QStringLiteral("onboardingCompletePage"));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("completeBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    auto *body = new QWidget(holder);
    // In a window wider than this cap, the layout centres the body in the spare width; in a
    // narrower one the body shrinks with it.
    body->setMaximumWidth(Style::completeMaxWidth);
    centre->addWidget(body);
    scroll->setWidget(holder);

    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(AppTheme::space24);
    column->addWidget(new HeroGlyph(body), 0, Qt::AlignHCenter);
    column->addSpacing(AppTheme::space12);
    auto *title = text(QStringLiteral("You're set up. The engine is at work for you."), Style::heroTitle(),
                       &AppTheme::txtPrimary, body);
    title->setObjectName(QStringLiteral("completeTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(AppTheme::space8);
    m_heroLine =
        text(heroLineFor(m_completion, currentTime(), currentZone()), Style::heroLine(), &AppTheme::txtSecondary, body);
    m_heroLine->setObjectName(QStringLiteral("completeHeroLine"));
    m_heroLine->setAlignment(Qt::AlignCenter);
    column->addWidget(m_heroLine);
    column->addSpacing(AppTheme::space24);
    // With no completion, the card is still shown, filled from a default WalkerCompletion, while
    // the hero line says that the numbers will firm up.
    column->addWidget(new SummaryCard(tilesFor(m_completion.value_or(WalkerCompletion())), body));
    column->addSpacing(AppTheme::space24);
    m_open = new PrimaryButton(
        QStringLiteral("Open dashboard"), [this] { openDashboard(); }, body);
    m_open->setObjectName(QStringLiteral("open-dashboard-button"));
    column->addWidget(m_open, 0, Qt::AlignHCenter);
    // Takes up spare height, so the content stays together at the top of a tall window instead of
    // spreading out.
    column->addStretch(1);

    OnboardingChromeShell::Inputs inputs;
    inputs.child = scroll;
    // Set-up is finished at this point, so the chrome offers neither a way back nor a skip, and
    // the dashboard button is the page's own way on.
    inputs.showBack = false;
    inputs.showSkip = false;
    auto *shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shell);
}

void OnboardingCompletePage::openDashboard()
{
    // The held session still says "onboarding"; the home decision must read a fresh one.
    ServiceLocator::instance().authService().clearCachedSessionContext();
    RoleBasedNavigation::go(this, RoleBasedNavigation::homeForBreakpoint(this));
}

// An empty variant stands for "no completion", which keeps that case distinct from a completion
// whose counts are all zero.
QVariant OnboardingCompletePage::completionArgument() const
{
    return m_completion ? QVariant::fromValue(*m_completion) : QVariant();
}

} // namespace solmek
