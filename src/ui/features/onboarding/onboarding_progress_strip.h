#pragma once

#include <QWidget>

class QLabel;

namespace solmek {

// A thin strip with the user's setup progress: "Setup progress: <done> of <total> steps"
// over a bar filled to that share.
class OnboardingProgressStrip : public QWidget {
    Q_OBJECT
public:
    OnboardingProgressStrip(int completed, int total, QWidget *parent = nullptr);

    void setProgress(int completed, int total);
    int completed() const { return m_completed; }
    int total() const { return m_total; }
    QLabel *label() const { return m_label; }
    static QString textFor(int completed, int total);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_completed = 0;
    int m_total = 0;
    QLabel *m_label = nullptr;
};

} // namespace solmek
