#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

class IngestionProgressStrip;
class OnboardingProgressStrip;
class PageTopBar;

// The frame of the onboarding pages, which sit outside the desktop shell: a tinted background,
// a top bar with the onboarding actions, the progress strips and the page. On a window of at
// least 840 px the ingestion strip floats in the lower left corner instead of under the bar.
class OnboardingChromeShell : public QWidget {
    Q_OBJECT
public:
    static constexpr int floatingInset = 16;

    struct Inputs {
        QWidget *child = nullptr;
        OnboardingProgressStrip *progressStrip = nullptr;
        IngestionProgressStrip *ingestionStrip = nullptr;
        std::optional<bool> showBack;
        std::function<void()> onBack;
        bool showSkip = false;
    };

    explicit OnboardingChromeShell(Inputs inputs, QWidget *parent = nullptr);

    PageTopBar *topBar() const { return m_topBar; }
    QWidget *child() const { return m_inputs.child; }
    // True while the ingestion strip floats over the page's lower left corner.
    bool ingestionFloats() const { return m_floating; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void arrange();

    Inputs m_inputs;
    PageTopBar *m_topBar = nullptr;
    QVBoxLayout *m_column = nullptr;
    bool m_floating = false;
};

} // namespace solmek
