#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace solmek {

class OnboardingChromeShell;
class PrimaryButton;

// The frame of a form-like onboarding step inside the onboarding chrome (no back, the skip
// menu): a title, a subtitle, the step's body and a Continue button, in a centred column that
// always scrolls; the skeleton alone while loading. The body is told the number of columns
// (two from 480 px) whenever it changes.
class OnboardingStepScaffold : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString title;
        QString subtitle;
        QWidget *body = nullptr;
        std::function<void(int columns)> onColumns;
        QString continueLabel = QStringLiteral("Continue");
        std::function<void()> onContinue;
    };

    // Of the width available: the column's width, the number of columns and the side margin
    // inside the column.
    struct Layout {
        int contentWidth = 0;
        int columns = 1;
        int sideMargin = 0;
        bool operator==(const Layout &) const = default;
    };
    static Layout layoutFor(int available);

    explicit OnboardingStepScaffold(Inputs inputs, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void setCanContinue(bool can);
    void setSaving(bool saving);
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    int columns() const { return m_layout.columns; }
    Layout currentLayout() const { return m_layout; }

    OnboardingChromeShell *shell() const { return m_shell; }
    PrimaryButton *continueButton() const { return m_continue; }
    QWidget *column() const { return m_column; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange();
    void syncButton();

    Inputs m_inputs;
    Layout m_layout{0, 0, 0};
    bool m_canContinue = false;
    bool m_saving = false;
    bool m_loading = false;

    OnboardingChromeShell *m_shell = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_holder = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    PrimaryButton *m_continue = nullptr;
};

} // namespace solmek
