/*
 * Builds the whole view once, in the constructor: the error is translated into a title, a message
 * and a call to action, and these fill a card that is padded and handed to a width-limiting
 * layout. The call to action decides both whether a button exists, through ctaLabel(), and what
 * runAction() does when it is pressed. Retry goes back to the caller's callback, while reconnect
 * and sign in navigate to fixed routes. The error has no setter, so a different failure needs a
 * new view.
 */
#include "kit/friendly_error_view.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/readable_width_layout.h"
#include "services/http/error_translator.h"
#include "utils/context_utils.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kMaxWidth = 1280;
constexpr int kSidePadding = 96;
} // namespace

QString FriendlyErrorView::ctaLabel(FriendlyErrorCta cta)
{
    // Without a default label, a compiler that warns about unhandled enumerators points out a new
    // call to action here. The empty result for none is what keeps the constructor from making a
    // button.
    switch (cta) {
    case FriendlyErrorCta::retry: return QStringLiteral("Try again");
    case FriendlyErrorCta::reconnect: return QStringLiteral("Open Connections");
    case FriendlyErrorCta::signIn: return QStringLiteral("Sign in");
    case FriendlyErrorCta::none: break;
    }
    return {};
}

FriendlyErrorView::FriendlyErrorView(std::exception_ptr error, std::optional<QString> subject,
                                     std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent), m_friendly(translateError(error, subject)), m_onRetry(std::move(onRetry))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new ElegantSurfaceLabel(m_friendly.title, AppTheme::sectionCaption(),
                                          [](const QWidget *c) { return AppTheme::txtPrimary(c); });
    title->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(AppTheme::space6);
    auto *message = new ElegantSurfaceLabel(m_friendly.message, AppTheme::bodyMedium(),
                                            [](const QWidget *c) { return AppTheme::txtSecondary(c); });
    message->setWordWrap(true);
    column->addWidget(message);

    const QString label = ctaLabel(m_friendly.cta);
    if (!label.isEmpty()) {
        // A retry without a callback still gets its button, but with an empty action. The other
        // calls to action need nothing from the caller, so their action is set regardless of
        // m_onRetry.
        std::function<void()> action;
        if (m_friendly.cta != FriendlyErrorCta::retry || m_onRetry)
            action = [this] { runAction(); };
        m_button = new PrimaryButton(label, action);
        column->addSpacing(AppTheme::space16);
        column->addWidget(m_button, 0, Qt::AlignRight);
    }

    m_card = new ElegantCard(content, QMargins(16, 16, 16, 16), ElegantElevation::standard);
    m_card->setAccentColor(AppTheme::accent());

    // The card's own margins pad its text inside the border; this wrapper keeps the space outside
    // it.
    auto *spaced = new QWidget;
    auto *spacing = new QVBoxLayout(spaced);
    spacing->setContentsMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20);
    spacing->addWidget(m_card);

    auto *centre = new ReadableWidthLayout(this, kMaxWidth, kSidePadding);
    centre->setWidget(spaced);
    // Maximum makes the height hint an upper bound, so spare height in a page does not stretch the
    // view.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void FriendlyErrorView::runAction()
{
    switch (m_friendly.cta) {
    case FriendlyErrorCta::retry:
        if (m_onRetry)
            m_onRetry();
        break;
    case FriendlyErrorCta::reconnect: {
        runDetached(ContextUtils::safeNavigate(this, QStringLiteral("/settings")), this,
                    QStringLiteral("FriendlyErrorView"));
        break;
    }
    case FriendlyErrorCta::signIn: {
        runDetached(ContextUtils::safeNavigate(this, QStringLiteral("/login")), this,
                    QStringLiteral("FriendlyErrorView"));
        break;
    }
    case FriendlyErrorCta::none: break;
    }
}

} // namespace solmek
