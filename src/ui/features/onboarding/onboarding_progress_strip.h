#pragma once

#include "services/records/onboarding_walker_api.h"

#include <QWidget>

#include <optional>

class QLabel;
class QVariantAnimation;

namespace solmek {

class SetupProgressBar;

// The greeting over the user's setup progress: "Hi, <name>. Let's get you set up quickly.", an
// optional "And btw, <hook>" line, then "Setup progress" with "<done> of <total>" and a bar
// filled to that share. Handed numbers by its host it shows them; handed none it reads the
// walker state once (with the client it is given, else one of its own) until the host hands it
// numbers, which always win. Nothing shows until it has numbers, nor while the total is 0.
class OnboardingProgressStrip : public QWidget {
    Q_OBJECT
public:
    OnboardingProgressStrip(int completed, int total, QWidget *parent = nullptr);
    explicit OnboardingProgressStrip(std::optional<OnboardingWalkerApi> api, QWidget *parent = nullptr);

    void setProgress(int completed, int total);
    // True once it has numbers: handed by the host, or read (a failed read leaves 0 of 0).
    bool isReady() const { return m_ready; }
    int completed() const { return m_completed; }
    int total() const { return m_total; }
    // Something is drawn: ready with a total above 0.
    bool hasContent() const { return m_ready && m_total != 0; }
    // Share of the track the fill reaches once its animation ends, 0..1.
    qreal fraction() const;
    // The count at the right of the progress row: "<done> of <total>".
    QLabel *label() const { return m_count; }
    QLabel *greetingLabel() const { return m_greeting; }
    // A research hook under the greeting, "And btw, " and the trimmed text in italics; none or
    // blank hides it. Plain text.
    void setHookText(const std::optional<QString> &text);
    QLabel *hookLabel() const { return m_hook; }

    static QString greetingFor(const std::optional<QString> &name);
    static QString countText(int completed, int total);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QCoro::Task<void> fetchProgress(OnboardingWalkerApi api);
    void display(int completed, int total);
    void refreshGreeting();

    bool m_hostGiven = false;
    bool m_ready = false;
    int m_completed = 0;
    int m_total = 0;
    QWidget *m_body = nullptr;
    QLabel *m_greeting = nullptr;
    QLabel *m_hook = nullptr;
    QLabel *m_count = nullptr;
    SetupProgressBar *m_bar = nullptr;
};

} // namespace solmek
