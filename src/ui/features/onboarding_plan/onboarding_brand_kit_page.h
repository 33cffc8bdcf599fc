#pragma once

#include "repositories/brand_kit_repository.h"
#include "services/records/onboarding_brand_kit_ack_api.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace solmek {

class OnboardingPlanFrame;
class PollClock;
class PrimaryButton;
class TextActionButton;

// The optional brand kit step: the default kit's name, logo, three colours and voice in a short
// form, saved (a new kit or the loaded one) and acknowledged, or skipped.
class OnboardingBrandKitPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingBrandKitPage(QString routePath = QStringLiteral("/onboarding/brand-kit"),
                                    QWidget *parent = nullptr);

    // Tests hand in their own clock (the pause before the walker).
    void setClock(PollClock &clock);

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    bool isDone() const { return m_done; }
    bool isUploading() const { return m_uploading; }
    std::optional<QString> error() const { return m_error; }
    std::optional<QString> logoFileId() const { return m_logoFileId; }
    OnboardingPlanFrame *frame() const { return m_frame; }
    // The default kit could not be read (other than "there is none"): Save makes no kit until a
    // read answers, since one may exist.
    bool defaultReadFailed() const { return m_readFailed; }

    static inline const QString readFailedText =
        QStringLiteral("I couldn't load your brand kit, so saving now could make a second one. Try again.");

    // The MIME type of an image by its name's extension.
    static QString guessImageMime(const QString &fileName);

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> pickLogo();
    QCoro::Task<void> save();
    QCoro::Task<void> skip();

    void rebuild();
    void buildForm(QVBoxLayout *column);
    QWidget *buildSkeleton();
    QWidget *buildDone();
    void refreshLogo();
    void refreshActions();

    BrandKitRepository m_repo;
    OnboardingBrandKitAckApi m_ackApi;
    bool m_loading = true;
    bool m_busy = false;
    bool m_done = false;
    bool m_skipped = false;
    bool m_uploading = false;
    bool m_readFailed = false;
    std::optional<QString> m_error;
    std::optional<QString> m_brandKitId;
    // The kit a save created while its acknowledgement failed: the next save updates it.
    std::optional<QString> m_createdKitId;
    std::optional<QString> m_logoFileId;

    OnboardingPlanFrame *m_frame = nullptr;
    QPointer<QLineEdit> m_name;
    QPointer<QPlainTextEdit> m_voice;
    QPointer<QLineEdit> m_primary;
    QPointer<QLineEdit> m_secondary;
    QPointer<QLineEdit> m_accent;
    QPointer<QWidget> m_logoArea;
    QPointer<QWidget> m_errorHolder;
    QPointer<TextActionButton> m_skipButton;
    QPointer<PrimaryButton> m_saveButton;
};

} // namespace solmek
