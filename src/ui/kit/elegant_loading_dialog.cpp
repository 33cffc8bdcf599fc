/*
 * Builds a centred card with a spinner and a message, and runs its life through a controller.
 * open() sets m_showing, counts a modal in ModalPresence and pushes the dialog. The dialog's
 * finished signal leads to onDialogClosed(), which undoes both and emits closed() from the event
 * loop, so that show() can end. dismiss() starts the same path, while dispose() just blocks later
 * opens and message changes and leaves an open dialog up.
 */
#include "kit/elegant_loading_dialog.h"

#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "state/modal_presence.h"
#include "theme/app_theme.h"
#include "theme/styles/scrim_style.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QTimer>

namespace solmek {

namespace {
constexpr int kOuterInset = 20;
constexpr int kMaxWidth = 320;
} // namespace

ElegantLoadingDialog::ElegantLoadingDialog(const QString &message, bool barrierDismissible, QWidget *parent)
    : OverlayEntry(parent)
{
    setBarrierColor(ScrimStyle::dialog().color);
    setBarrierDismissible(barrierDismissible);
    setEscapeDismissible(barrierDismissible);
    auto *row = new QWidget();
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *spinner = new CircularLoader();
    layout->addWidget(spinner, 0, Qt::AlignVCenter);
    m_text = new ElidedText(message, AppTheme::bodyMedium(), &AppTheme::txtPrimary);
    layout->addWidget(m_text, 1);
    auto *card = new ElegantCard(row, QMargins(20, 20, 20, 20), ElegantElevation::lifted);
    card->setAccessibleName(message);
    setContent(card);
}

void ElegantLoadingDialog::setMessage(const QString &message)
{
    m_text->setText(message);
    if (content())
        content()->setAccessibleName(message);
    // A new text can change the card's height, so the card is measured and centred again.
    layoutContent();
}

QString ElegantLoadingDialog::message() const { return m_text->text(); }

void ElegantLoadingDialog::layoutContent()
{
    QWidget *card = content();
    if (!card)
        return;
    const int w = std::min({kMaxWidth, std::max(0, width() - 2 * kOuterInset), card->sizeHint().width()});
    // A window 300 wide gives a card of 260, and from 360 on the card stays at 320.
    const int cardW = std::max(w, std::min(kMaxWidth, std::max(0, width() - 2 * kOuterInset)));
    const int h = card->hasHeightForWidth() ? card->heightForWidth(cardW) : card->sizeHint().height();
    card->setGeometry((width() - cardW) / 2, (height() - h) / 2, cardW, h);
}

ElegantLoadingController::ElegantLoadingController(QWidget *context, const QString &message, bool barrierDismissible,
                                                   QObject *parent)
    : QObject(parent), m_context(context), m_barrierDismissible(barrierDismissible), m_message(message)
{
}

ElegantLoadingController::~ElegantLoadingController()
{
    if (m_dialog) {
        // Cut first, so that finish() can't call back into a controller being destroyed. m_showing
        // therefore stays set, and the exit() below evens out the count.
        disconnect(m_dialog, nullptr, this, nullptr);
        m_dialog->finish();
    }
    if (m_showing)
        ModalPresence::instance()->exit();
}

void ElegantLoadingController::open()
{
    if (m_showing || m_disposed)
        return;
    OverlayHost *host = OverlayHost::of(m_context);
    if (!host) {
        // Without a host no dialog will close later, so a release asked for earlier happens here.
        if (m_releaseWhenClosed)
            deleteLater();
        return;
    }
    m_showing = true;
    ModalPresence::instance()->enter();
    auto *dialog = new ElegantLoadingDialog(m_message, m_barrierDismissible);
    m_dialog = dialog;
    // Closing is handled by signal, never by resuming a coroutine inside the close.
    connect(dialog, &OverlayEntry::finished, this, &ElegantLoadingController::onDialogClosed);
    host->push(dialog);
    // Carries out a dismiss() that came after m_showing was set but before m_dialog was. It waits
    // until the dialog has been pushed.
    if (m_closePending) {
        m_closePending = false;
        dialog->finish();
    }
}

void ElegantLoadingController::onDialogClosed()
{
    if (!m_showing)
        return;
    m_showing = false;
    m_dialog = nullptr;
    ModalPresence::instance()->exit();
    // m_releaseWhenClosed is read when the timer fires, so a releaseWhenClosed() called straight
    // after dismiss() still counts.
    QTimer::singleShot(0, this, [this] {
        Q_EMIT closed();
        if (m_releaseWhenClosed)
            deleteLater();
    });
}

QCoro::Task<void> ElegantLoadingController::show()
{
    open();
    // With nothing showing there may be no closed() to wait for. If the dialog was already up,
    // this call waits for that same close.
    if (!m_showing)
        co_return;
    co_await qCoro(this, &ElegantLoadingController::closed);
}

void ElegantLoadingController::releaseWhenClosed()
{
    m_releaseWhenClosed = true;
    if (!m_showing)
        QTimer::singleShot(0, this, [this] { deleteLater(); });
}

void ElegantLoadingController::dismiss()
{
    if (!m_showing)
        return;
    if (!m_dialog) {
        m_closePending = true;
        return;
    }
    m_dialog->finish();
}

void ElegantLoadingController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
}

void ElegantLoadingController::setMessage(const QString &message)
{
    if (m_disposed)
        return;
    m_message = message;
    if (m_dialog)
        m_dialog->setMessage(message);
}

} // namespace solmek
