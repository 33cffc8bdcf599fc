/*
 * Builds a small form of three buttons about one tracker and turns a press into one
 * TrackingHealthDecision. The severity fixes the wording and the order of the buttons once, in the
 * constructor. A press goes through run, which answers at once for an acknowledgement and
 * otherwise starts send, whose request ends in the answered signal or in an error line. The busy
 * flag and the error text are the shared state, and refresh copies both onto the widgets.
 * showTrackingHealthSheet wraps the form in a modal sheet and hands the decision to its caller as
 * a coroutine result.
 */
#include "features/dashboard/tracking_health_sheet.h"

#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_toast.h"
#include "kit/text_color.h"
#include "services/dashboard/tracking_health_api.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The last error's box: a light red fill and border.
class LastErrorBox : public QWidget {
public:
    explicit LastErrorBox(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(DashboardStyle::dangerHighlight(), 1));
        p.setBrush(DashboardStyle::dangerSplash());
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
        // the widget: at a width of 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to
        // 100.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl,
                          AppTheme::radiusControl);
    }
};

} // namespace

// The severity is compared once, here, and only the resulting flag is kept. Any other text, such
// as "Broken" or an empty string, gives the quiet wording.
TrackingHealthSheet::TrackingHealthSheet(QString trackerId, QString title, QString subtitle, QString severity,
                                         std::optional<QString> lastError, QWidget *parent)
    : QWidget(parent), m_trackerId(std::move(trackerId)), m_broken(severity == QStringLiteral("broken"))
{
    setObjectName(QStringLiteral("trackingHealthSheet"));
    const DashboardStyle style = DashboardStyle::forWidget(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppTheme::space8);
    auto *heading = dashboardLabel(title, this);
    heading->setWordWrap(true);
    heading->setFont(style.tileTitle.font());
    v->addWidget(heading);
    if (!subtitle.isEmpty()) {
        auto *sub = dashboardLabel(subtitle, this);
        sub->setWordWrap(true);
        sub->setFont(AppTheme::labelSmall().font());
        setTextColor(sub, &AppTheme::txtSecondary);
        v->addWidget(sub);
    }
    auto *headline = dashboardLabel(
        m_broken ? QStringLiteral("This one looks broken.") : QStringLiteral("This tracker has gone quiet."), this);
    headline->setFont(AppTheme::labelMediumStrong().font());
    v->addWidget(headline);
    auto *paragraph = dashboardLabel(
        m_broken ? QStringLiteral("I've been getting errors when I try to pull from it. Want me to flag it for someone "
                                  "to look at?")
                 : QStringLiteral("Sometimes that's fine — nothing happened in your business that needs tracking. "
                                  "Other times it's broken and you don't know yet."),
        this);
    paragraph->setWordWrap(true);
    paragraph->setFont(AppTheme::bodySmall().font());
    setTextColor(paragraph, &AppTheme::txtSecondary);
    v->addWidget(paragraph);
    // Trimming serves only the test, so an error of nothing but spaces gets no box, while any
    // other is shown as it came.
    if (lastError && !lastError->trimmed().isEmpty()) {
        auto *box = new LastErrorBox(this);
        box->setObjectName(QStringLiteral("lastError"));
        auto *inner = new QVBoxLayout(box);
        inner->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
        auto *text = dashboardLabel(QStringLiteral("Last error: ") + *lastError, box);
        text->setWordWrap(true);
        text->setFont(style.monospace.applyTo(QFontDatabase::systemFont(QFontDatabase::FixedFont)));
        inner->addWidget(text);
        v->addWidget(box);
    }
    // Created empty and hidden, so that a later failure has its place above the buttons; refresh
    // fills and shows it.
    m_errorLabel = dashboardLabel(QString(), this);
    m_errorLabel->setObjectName(QStringLiteral("sheetError"));
    m_errorLabel->setFont(AppTheme::labelSmall().font());
    setTextColor(m_errorLabel, DashboardStyle::reviewErrorText());
    m_errorLabel->hide();
    v->addWidget(m_errorLabel);

    // Both helpers append to m_buttons as they create, so the order of the calls below is also the
    // order in the list. A button added without them would stay enabled during a request, since
    // refresh walks that list.
    const auto primary = [this](const QString &label, Step step) {
        auto *button = new CleanButton(
            label, [this, step] { run(step); }, CleanButtonVariant::primary, this);
        button->setFillWidth(true);
        m_buttons.append(button);
        return button;
    };
    const auto text = [this](const QString &label, Step step, bool quiet) {
        auto *button = new TextActionButton(
            label, [this, step] { run(step); }, this);
        if (quiet)
            followTheme(button, [button] { button->setContentColor(AppTheme::txtSecondary(button)); });
        m_buttons.append(button);
        return button;
    };
    // The likeliest answer takes the primary button: reporting for a broken tracker, accepting for
    // a quiet one. Each branch offers the same three steps, and the last one is drawn in the
    // quieter colour.
    if (m_broken) {
        v->addWidget(primary(QStringLiteral("Looks broken — fix it"), Step::reportBroken));
        v->addWidget(text(QStringLiteral("Pause this tracker"), Step::pause, false), 0, Qt::AlignHCenter);
        v->addWidget(text(QStringLiteral("Dismiss for now"), Step::acknowledge, true), 0, Qt::AlignHCenter);
    } else {
        v->addWidget(primary(QStringLiteral("Yes, expected"), Step::acknowledge));
        v->addWidget(text(QStringLiteral("Looks broken — fix it"), Step::reportBroken, false), 0, Qt::AlignHCenter);
        v->addWidget(text(QStringLiteral("Pause this tracker"), Step::pause, true), 0, Qt::AlignHCenter);
    }
}

// The busy check comes before the choice of step, so an acknowledgement can't be given either
// while a pause or a report is under way.
void TrackingHealthSheet::run(Step step)
{
    if (m_busy)
        return;
    if (step == Step::acknowledge) {
        // Accepting the silence sends nothing.
        Q_EMIT answered(TrackingHealthDecision::acknowledged);
        return;
    }
    // The coroutine runs up to its first suspension within this call, so m_busy is already set
    // when control returns to the event loop and a second press finds it.
    runDetached(send(step), this, QStringLiteral("V2Dashboard"));
}

// Must follow a change of m_busy or m_error that should be seen, as neither updates the widgets by
// itself.
void TrackingHealthSheet::refresh()
{
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
    for (ElegantButtonBase *button : std::as_const(m_buttons)) {
        if (auto *clean = qobject_cast<CleanButton *>(button))
            // The spinner stands in the primary button only when it is the one that sends.
            clean->setLoading(m_busy && m_broken);
        button->setEnabled(!m_busy);
    }
}

QCoro::Task<void> TrackingHealthSheet::send(Step step)
{
    // The sheet may be destroyed while the request is awaited. After the await, this pointer has
    // to be tested before a member is touched; step lives in the coroutine's own frame and stays
    // valid.
    QPointer<TrackingHealthSheet> self(this);
    m_busy = true;
    // A retry clears the previous failure first, so the old line disappears while the new request
    // runs.
    m_error.reset();
    refresh();
    try {
        auto request =
            step == Step::pause ? TrackingHealthApi::pause(m_trackerId) : TrackingHealthApi::reportBroken(m_trackerId);
        co_await std::move(request);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[V2Dashboard] tracker call failed: ") + QString::fromUtf8(e.what());
        const QString failure = step == Step::pause ? QStringLiteral("I couldn't pause this tracker — try again?")
                                                    : QStringLiteral("I couldn't send the report — try again?");
        // The call outlives a sheet closed meanwhile; its failure then reaches the window.
        if (!self) {
            showError(nullptr, failure);
            co_return;
        }
        // Busy is cleared before refresh, which then enables the buttons again next to the error
        // line, so the same step can be retried or another chosen.
        m_busy = false;
        m_error = failure;
        refresh();
        co_return;
    }
    if (!self)
        co_return;
    // The signal comes last because its receiver may close the sheet. The buttons aren't enabled
    // again here, as the answer has been given.
    m_busy = false;
    Q_EMIT answered(step == Step::pause ? TrackingHealthDecision::paused : TrackingHealthDecision::reportedBroken);
}

// The texts are taken by value, so the coroutine owns them and can move them into the sheet.
// Without a context no sheet is created and the result is none.
QCoro::Task<std::optional<TrackingHealthDecision>> showTrackingHealthSheet(QWidget *context, QString trackerId,
                                                                           QString title, QString subtitle,
                                                                           QString severity,
                                                                           std::optional<QString> lastError)
{
    if (!context)
        co_return std::nullopt;
    auto *sheet = new TrackingHealthSheet(std::move(trackerId), std::move(title), std::move(subtitle),
                                          std::move(severity), std::move(lastError));
    // The decision travels through the modal sheet as an int and is cast back at the end. With the
    // sheet as the connection's context, the handler goes when the sheet does.
    QObject::connect(sheet, &TrackingHealthSheet::answered, sheet,
                     [sheet](TrackingHealthDecision decision) { popElegantSheet(sheet, int(decision)); });
    ElegantSheetOptions options;
    options.title = QStringLiteral("Tracker check-in");
    options.scrollable = true;
    auto shown = showElegantSheet<int>(context, sheet, options);
    const std::optional<int> answer = co_await std::move(shown);
    // This tests whether there is a value, not what it is: acknowledged travels as 0 and still
    // counts as an answer, while a sheet closed without a decision gives none.
    if (!answer)
        co_return std::nullopt;
    co_return static_cast<TrackingHealthDecision>(*answer);
}

} // namespace solmek
