/*
 * Shows a modal card with a spinner and two fixed lines of text, and reports its presence to
 * ModalPresence. open() creates it and pushes it on the context's overlay host; the back inputs
 * end it through finish(). The card holds no link to the upload it stands for. The constructor's
 * enter() is matched by one exit(), made on finished or in the destructor, with m_counted telling
 * whether it is still due.
 */
#include "shell/log_upload_card.h"

#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "state/modal_presence.h"
#include "theme/app_theme.h"
#include "theme/styles/scrim_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kOuterInset = AppTheme::space20;
constexpr int kMaxWidth = 320;
constexpr int kPadding = AppTheme::space20;
constexpr int kGap = AppTheme::space16;
} // namespace

LogUploadCard::LogUploadCard(QWidget *parent) : OverlayEntry(parent)
{
    setObjectName(QStringLiteral("logUploadCard"));
    setBarrierColor(ScrimStyle::dialog().color);
    setBarrierDismissible(true);
    setEscapeDismissible(true);
    auto *row = new QWidget();
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    auto *spinner = new CircularLoader();
    layout->addWidget(spinner, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(AppTheme::space4);
    texts->addWidget(new ElidedText(title, AppTheme::bodyMedium(), &AppTheme::txtPrimary));
    texts->addWidget(new ElidedText(hint, AppTheme::labelSmall(), &AppTheme::txtTertiary));
    layout->addLayout(texts, 1);
    auto *card = new ElegantCard(row, QMargins(kPadding, kPadding, kPadding, kPadding), ElegantElevation::lifted);
    card->setAccessibleName(title);
    card->setAccessibleDescription(hint);
    setContent(card);
    // Counted from construction, not from the push, so the destructor also balances a card that
    // was never shown.
    ModalPresence::instance()->enter();
    m_counted = true;
    connect(this, &OverlayEntry::finished, this, [this] {
        if (m_counted) {
            m_counted = false;
            ModalPresence::instance()->exit();
        }
    });
}

LogUploadCard::~LogUploadCard()
{
    if (m_counted)
        ModalPresence::instance()->exit();
}

// Looks for the host first, so without one no card is created or counted.
LogUploadCard *LogUploadCard::open(const QWidget *context)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        return nullptr;
    auto *card = new LogUploadCard;
    host->push(card);
    return card;
}

void LogUploadCard::layoutContent()
{
    QWidget *card = content();
    if (!card)
        return;
    // Kept at zero or more, since an overlay narrower than both insets would give a negative
    // width.
    const int room = std::max(0, width() - 2 * kOuterInset);
    const int cardW = std::min(kMaxWidth, room);
    const int h = card->hasHeightForWidth() ? card->heightForWidth(cardW) : card->sizeHint().height();
    // Centres the card: in an overlay 1000 px wide it is 320 px wide and starts at x = 340.
    card->setGeometry((width() - cardW) / 2, (height() - h) / 2, cardW, h);
}

// Alt+Left, the usual desktop shortcut for going back, counts as the back key; other keys go on to
// the base class.
void LogUploadCard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Back || (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier)) {
        finish();
        return;
    }
    OverlayEntry::keyPressEvent(event);
}

void LogUploadCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        finish();
        return;
    }
    OverlayEntry::mouseReleaseEvent(event);
}

} // namespace solmek
