#pragma once

#include "services/records/onboarding_walker_api.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace solmek {

// A thin strip with the user's setup progress: "Setup progress: <done> of <total> steps"
// over a bar filled to that share. Given the numbers it shows them; given none it reads the walker
// state once when it is made (with the client it is handed, else one of its own), until the host
// hands it numbers, which always win. A research hook may show under it.
class OnboardingProgressStrip : public QWidget {
    Q_OBJECT
public:
    OnboardingProgressStrip(int completed, int total, QWidget *parent = nullptr);
    explicit OnboardingProgressStrip(std::optional<OnboardingWalkerApi> api, QWidget *parent = nullptr);

    void setProgress(int completed, int total);
    // True once numbers are shown: handed by the host, or read.
    bool isReady() const { return m_ready; }
    int completed() const { return m_completed; }
    int total() const { return m_total; }
    QLabel *label() const { return m_label; }
    // A research hook under the progress line, "And btw, " and the trimmed text in italics;
    // none or blank hides it. Plain text.
    void setHookText(const std::optional<QString> &text);
    QLabel *hookLabel() const { return m_hook; }
    static QString textFor(int completed, int total);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    QCoro::Task<void> fetchProgress(OnboardingWalkerApi api);
    void display(int completed, int total);

    bool m_hostGiven = false;
    bool m_ready = false;
    int m_completed = 0;
    int m_total = 0;
    QLabel *m_label = nullptr;
    QLabel *m_hook = nullptr;
};

} // namespace solmek
