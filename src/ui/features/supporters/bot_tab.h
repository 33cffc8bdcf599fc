#pragma once

#include "kit/wheel_pull.h"
#include "models/supporter/supporter.h"
#include "services/records/supporter_repository.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace solmek {

class Clipboard;
class CoreServices;

// The associates page's "Bot" tab: the leader's supporter card (its QR picture, its id, the
// link to share or copy, a new card on request), the offer to generate one when there is none,
// and the four steps from card to confirmed supporter. It checks for the card when it starts.
class BotTab : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, error, generate, card };

    BotTab(CoreServices &services, Clipboard &clipboard, QWidget *parent = nullptr);
    ~BotTab() override;

    // ---- state, as shown ----
    View shownView() const;
    const std::optional<supporter::VelsaronCard> &card() const { return m_card; }
    const std::optional<QString> &errorText() const { return m_error; }
    // Whether the QR box shows a picture (else the placeholder).
    bool showsQrPicture() const { return !m_qr.isNull(); }
    QScrollArea *scrollArea() const { return m_scroll; }

    // The bytes of a QR text: after the first "," of a "data:image" address, decoded as
    // standard base64; empty when that is not base64.
    static QByteArray base64ToBytes(const QString &text);

Q_SIGNALS:
    // The wheel went on up past the tab's top: the page refreshes.
    void pulled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> checkExistingCard();
    QCoro::Task<void> generateCard();
    QCoro::Task<void> refreshCard();
    void copyLink();
    void shareCard();
    void showCard(std::optional<supporter::VelsaronCard> card);
    void rebuildCardArea();
    QWidget *buildLoadingCard();
    QWidget *buildErrorCard();
    QWidget *buildGenerateCard();
    QWidget *buildVelsaronCard();
    QWidget *buildInstructions();
    QWidget *buildInstructionStep(const QString &number, const QString &title, const QString &description);

    SupporterService m_service;
    Clipboard &m_clipboard;
    bool m_loading = false;
    bool m_hasCard = false;
    std::optional<supporter::VelsaronCard> m_card;
    std::optional<QString> m_error;
    QPixmap m_qr;

    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_areaLayout = nullptr;
    QWidget *m_area = nullptr;
    WheelPull m_pull;
};

} // namespace solmek
