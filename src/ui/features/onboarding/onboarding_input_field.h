#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace solmek {

class OnboardingBusyButton;

// A labelled answer box of the onboarding cards with its own "Continue" button. The button
// sends the trimmed text and is enabled only with text, while nothing loads and the host
// allows it; Enter starts a new line, never a send.
class OnboardingInputField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        std::optional<QString> hint;
        std::optional<QString> supportingText;
        int maxLines = 1;
        bool isLoading = false;
        std::function<void(const QString &)> onSubmit;
        std::optional<QString> initialValue;
        QWidget *footer = nullptr; // owned by the field once given
        bool canSubmit = true;
    };
    explicit OnboardingInputField(Options options, QWidget *parent = nullptr);

    void setLoading(bool loading);
    void setCanSubmit(bool canSubmit);
    bool isLoading() const { return m_loading; }
    bool hasText() const { return m_hasText; }

    QPlainTextEdit *editor() const { return m_editor; }
    OnboardingBusyButton *continueButton() const { return m_continue; }

private:
    void onTextChanged();
    void handleSubmit();
    void sync();

    std::function<void(const QString &)> m_onSubmit;
    bool m_loading = false;
    bool m_canSubmit = true;
    bool m_hasText = false;
    QPlainTextEdit *m_editor = nullptr;
    OnboardingBusyButton *m_continue = nullptr;
};

} // namespace solmek
