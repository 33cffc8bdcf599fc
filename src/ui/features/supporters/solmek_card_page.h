#pragma once

#include "models/supporter/supporter.h"
#include "platform/clipboard.h"
#include "platform/share_sheet.h"
#include "services/records/supporter_repository.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QPixmap>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace solmek {

class CleanButton;

// The leader's own supporter card: its QR code and share link, generated when there is none and
// replaced after a warning; "Copy Link" and "Download" (the QR picture to the share sheet).
class SolmekCardPage : public AppScaffold {
    Q_OBJECT
public:
    enum class View { loading, error, noCard, card };

    // `clipboard` and `shareSheet` null: the system's clipboard, no share sheet.
    explicit SolmekCardPage(Clipboard *clipboard = nullptr, ShareSheet *shareSheet = nullptr,
                            QWidget *parent = nullptr);
    ~SolmekCardPage() override;

    View shownView() const;
    const std::optional<supporter::VelsaronCard> &card() const { return m_card; }
    bool isGenerating() const { return m_generating; }
    // Whether the QR box shows a picture (else the placeholder).
    bool showsQrPicture() const { return !m_qr.isNull(); }
    // The path of the last QR picture left on disk for want of a share sheet.
    const QString &savedPath() const { return m_savedPath; }

private:
    QCoro::Task<void> loadCard();
    QCoro::Task<void> generateCard();
    QCoro::Task<void> showRegenerateDialog();
    QCoro::Task<void> copyLink();
    QCoro::Task<void> downloadQR();
    void rebuild();
    void syncChrome();
    void decodeQr();
    QWidget *buildContent();
    QWidget *buildNoCardState();
    QWidget *buildErrorState();
    QWidget *buildQrImage(QWidget *parent);

    SupporterRepository m_repository;
    QtClipboard m_systemClipboard;
    Clipboard *m_clipboard;
    NoShareSheet m_noShareSheet;
    ShareSheet *m_shareSheet;
    bool m_loading = true;
    bool m_generating = false;
    std::optional<supporter::VelsaronCard> m_card;
    std::optional<QString> m_error;
    QPixmap m_qr;
    QString m_savedPath;
    bool m_hadCard = false;

    QWidget *m_holder = nullptr;
    QVBoxLayout *m_holderLayout = nullptr;
    QWidget *m_body = nullptr;
};

} // namespace solmek
