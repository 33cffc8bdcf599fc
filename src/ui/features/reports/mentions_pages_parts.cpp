/*
 * Builds the loading, error, pending and empty views of the mentions pages and swaps them in and
 * out of a page's body. The builders create their widget without a parent; it gets one when the
 * caller adds it to a layout, as replace() does. body() and replace() belong together: the first
 * makes a holder that ends in a stretch, the second keeps the current view above that stretch. The
 * object names set here identify the widgets, and some are shared by views of the same kind.
 */
#include "features/reports/mentions_pages_parts.h"

#include "features/reports/mentions_report_style.h"
#include "features/reports/reports_page_style.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/loading_indicators.h"
#include "kit/painted_glyph.h"
#include "kit/shimmer_loader.h"
#include "services/http/dio_exception.h"
#include "services/http/error_translator.h"
#include "theme/glyphs.h"

#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace MentionsViews {

namespace {

using S = MentionsReportStyle;

// The accessible name is set to the full text, so it does not depend on how much of the label is
// drawn. Pass false for `centred` to keep the label's default alignment.
ElidedText *line(const QString &text, const TextStyle &style, ElidedText::ColorToken color, QWidget *parent,
                 const char *name, bool centred = true)
{
    auto *label = new ElidedText(text, style, color, 0, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(text);
    if (centred)
        label->setAlignment(Qt::AlignHCenter);
    return label;
}

// Installs a QVBoxLayout on the new widget, which the callers rely on when they cast layout() back
// to that type. The margins start at zero and some callers replace them.
QWidget *column(QWidget **content, int spacing)
{
    auto *c = new QWidget;
    auto *layout = new QVBoxLayout(c);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    *content = c;
    return c;
}

CleanContainer *card(QWidget *content, const char *name)
{
    auto *box = new CleanContainer(content, QMargins(S::cardPadding, S::cardPadding, S::cardPadding, S::cardPadding),
                                   S::cardRadius);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

QWidget *loadingBlocks()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("mentionsLoading"));
    view->setAccessibleName(QStringLiteral("Loading mentions"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(S::blockGap);
    // The first block takes firstBlockHeight and the rest blockHeight.
    for (int i = 0; i < S::loadingBlocks; ++i)
        layout->addWidget(new ShimmerLoader(std::nullopt, i == 0 ? S::firstBlockHeight : S::blockHeight, S::cardRadius,
                                            ShimmerShape::rectangle, {}, view));
    return view;
}

// Shares its object name with loadingBlocks(); the accessible name tells the two apart.
QWidget *loadingSpinner()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("mentionsLoading"));
    view->setAccessibleName(QStringLiteral("Loading dossier"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, S::spinnerSpace, 0, S::spinnerSpace);
    layout->addWidget(new LoadingIndicator(view), 0, Qt::AlignHCenter);
    return view;
}

QWidget *retryCard(const QString &heading, std::function<void()> retry)
{
    const MentionsReportStyle style = S::get();
    QWidget *content = nullptr;
    column(&content, ReportsPageStyle::cardSpacing);
    content->layout()->addWidget(line(heading, style.stateText, AppTheme::txtPrimary, content, "mentionsErrorHeading"));
    auto *button = new TextActionButton(QStringLiteral("Try again"), std::move(retry), content);
    button->setObjectName(QStringLiteral("mentionsRetry"));
    button->setAccessibleName(QStringLiteral("Try again"));
    // The cast is needed for the alignment argument, which QLayout::addWidget() does not take. It
    // holds because column() installed a QVBoxLayout.
    static_cast<QVBoxLayout *>(content->layout())->addWidget(button, 0, Qt::AlignHCenter);
    CleanContainer *box = card(content, "mentionsError");
    box->setMaximumWidth(S::errorCardWidth);
    // The card's width is capped, so a plain holder takes the full width of the page and centres
    // the card in it.
    auto *holder = new QWidget;
    auto *centre = new QVBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(box, 0, Qt::AlignHCenter);
    return holder;
}

QWidget *errorView(const QString &heading, const QString &text)
{
    const MentionsReportStyle style = S::get();
    QWidget *view = nullptr;
    column(&view, ReportsPageStyle::cardSpacing);
    view->setObjectName(QStringLiteral("mentionsErrorView"));
    auto *layout = static_cast<QVBoxLayout *>(view->layout());
    // Replaces the zero margins from column() with space above and below only.
    layout->setContentsMargins(0, S::reportPadding, 0, S::reportPadding);
    layout->addWidget(new PaintedGlyph(Glyph::triangleAlert, S::errorGlyph, S::negative(), view), 0, Qt::AlignHCenter);
    layout->addWidget(line(heading, style.stateTitle, AppTheme::txtPrimary, view, "mentionsErrorHeading"));
    layout->addWidget(line(text, style.stateText, AppTheme::txtSecondary, view, "mentionsErrorText"));
    return view;
}

QWidget *pendingView(const QString &title, const QString &text)
{
    const MentionsReportStyle style = S::get();
    QWidget *view = nullptr;
    column(&view, ReportsPageStyle::cardSpacing);
    view->setObjectName(QStringLiteral("mentionsPendingView"));
    auto *layout = static_cast<QVBoxLayout *>(view->layout());
    // Uses the same vertical space as loadingSpinner(), so the spinner keeps its distance from the
    // top when a loading view gives way to a pending one.
    layout->setContentsMargins(0, S::spinnerSpace, 0, S::spinnerSpace);
    layout->addWidget(new LoadingIndicator(view), 0, Qt::AlignHCenter);
    layout->addWidget(line(title, style.stateTitle, AppTheme::txtPrimary, view, "mentionsNoteTitle"));
    layout->addWidget(line(text, style.stateText, AppTheme::txtSecondary, view, "mentionsNoteText"));
    return view;
}

QWidget *emptyCard(const QString &label, const QString &text)
{
    const MentionsReportStyle style = S::get();
    QWidget *content = nullptr;
    column(&content, ReportsPageStyle::stripGap);
    auto *caption = new ElegantSectionLabel(label, content);
    caption->setObjectName(QStringLiteral("mentionsEmptyCaption"));
    content->layout()->addWidget(caption);
    // The text is not centred here, unlike in the other views, because it sits under a section
    // label.
    content->layout()->addWidget(
        line(text, style.emptyText, AppTheme::txtSecondary, content, "mentionsEmptyText", false));
    return card(content, "mentionsEmpty");
}

QWidget *emptyText(const QString &text)
{
    const MentionsReportStyle style = S::get();
    // The label is made before its container and has no parent yet; addWidget() below hands it to
    // the view.
    ElidedText *label = line(text, style.emptyText, AppTheme::txtSecondary, nullptr, "mentionsEmptyText");
    QWidget *view = nullptr;
    column(&view, 0);
    view->setObjectName(QStringLiteral("mentionsEmpty"));
    view->layout()->setContentsMargins(0, S::reportPadding, 0, S::reportPadding);
    view->layout()->addWidget(label);
    return view;
}

QWidget *body(const char *name)
{
    auto *b = new QWidget;
    b->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(b);
    layout->setContentsMargins(ReportsPageStyle::listLeft, ReportsPageStyle::listTop, ReportsPageStyle::listRight,
                               ReportsPageStyle::listBottom);
    layout->setSpacing(ReportsPageStyle::formGap);
    // The stretch takes up spare height, so a short view stays at the top of the page instead of
    // being spread over it.
    layout->addStretch(1);
    return b;
}

// `body` must have a QVBoxLayout, as the holder from body() does, since the cast is not checked.
// `old` is the caller's own pointer and is updated to the new view; it may be null on the first
// call.
void replace(QWidget *body, QWidget *&old, QWidget *view)
{
    if (old) {
        // Hidden at once so that the two views are not seen together. The deletion waits for the
        // event loop, because the call can come from a signal of a child of the old view, such as
        // the button in retryCard().
        old->hide();
        old->deleteLater();
    }
    old = view;
    // Index 0 puts the view above the stretch that body() added.
    static_cast<QVBoxLayout *>(body->layout())->insertWidget(0, view);
}

// For other exceptions the first "Exception: " is cut out, so "Exception: no data" becomes "no
// data". The result is empty if nothing else was in the message, and callers have to allow for
// that.
QString failureText(const std::exception &error)
{
    // A failed request reads as the person is told it, never as the client's exception text.
    if (dynamic_cast<const DioException *>(&error))
        return failureTextForView(error);
    QString text = QString::fromUtf8(error.what());
    const QString prefix = QStringLiteral("Exception: ");
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0)
        text.remove(at, prefix.size());
    return text;
}

} // namespace MentionsViews

} // namespace solmek
