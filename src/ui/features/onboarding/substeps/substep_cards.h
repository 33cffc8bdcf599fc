#pragma once

#include "models/onboarding/substep_contract.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace solmek {

class CleanButton;
class GlyphButton;
class KitButton;
class QuestionCard;
class TextActionButton;
struct PickedFile;
struct QuestionResponse;

using SubstepCommit = std::function<void(const SubstepResult &)>;

// What every walker card shares: it holds its descriptor, shows the config's "question" and
// "rationale" as plain text, and hands one answer to onCommit. "Skip for now" commits
// {"skipped": true}, so no card can trap the walk.
class SubstepCard : public QWidget {
    Q_OBJECT
public:
    SubstepCard(const char *name, SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);

    const SubstepDescriptor &descriptor() const { return m_descriptor; }
    QLabel *questionLabel() const { return m_question; }
    QLabel *rationaleLabel() const { return m_rationale; }
    TextActionButton *skipButton() const { return m_skip; }
    bool hasCommitted() const { return m_committed; }
    // Answerable again, with what the person entered, after the walker failed to save it.
    void rearm();

    // Config reads that fall back to none on a value of the wrong type.
    std::optional<QString> configString(const QString &key) const;
    std::optional<int> configInt(const QString &key) const;
    // The string entries of a list; none when the key is not a list.
    std::optional<QStringList> configStrings(const QString &key) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Hands the answer over once; later calls do nothing.
    void commit(const SubstepResult &result);
    // `order`: the keys' order on the wire, where the answer has one.
    void commitOutputs(const QJsonObject &outputs, const QStringList &order = {});
    // Puts the card's own controls between the heading and "Skip for now".
    void addBody(QWidget *widget);
    // The kit's question cards draw their own heading.
    void hideHeading();
    // What "Skip for now" answers; {"skipped": true} unless a card says otherwise.
    virtual void onSkip();
    void setSkipAlignment(Qt::Alignment alignment);
    // Under "Skip for now": for what answers the skip's neighbours (a card's own message).
    void addAfterSkip(QWidget *widget);
    void setHeading(const std::optional<QString> &text);

private:
    SubstepDescriptor m_descriptor;
    SubstepCommit m_onCommit;
    QVBoxLayout *m_column = nullptr;
    QLabel *m_question = nullptr;
    QLabel *m_rationale = nullptr;
    TextActionButton *m_skip = nullptr;
    Qt::Alignment m_skipAlignment = Qt::AlignRight;
    bool m_committed = false;
};

// In their own namespace: the chat has a GoalProposalCard of its own.
namespace substeps {

// "single-select": a radio question over the config's "options"; commits {"picked": value}.
class SingleSelectCard : public SubstepCard {
    Q_OBJECT
public:
    SingleSelectCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);
    QuestionCard *question() const { return m_card; }

private:
    QuestionCard *m_card = nullptr;
};

// "multi-select": commits {"picked": [values in pick order]}; an empty answer commits nothing.
class MultiSelectCard : public SubstepCard {
    Q_OBJECT
public:
    MultiSelectCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);
    QuestionCard *question() const { return m_card; }

private:
    QuestionCard *m_card = nullptr;
};

// "text": a prose question; commits {"text": trimmed} unless blank.
class TextEditCard : public SubstepCard {
    Q_OBJECT
public:
    TextEditCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);
    QuestionCard *question() const { return m_card; }

private:
    QuestionCard *m_card = nullptr;
};

// One row of the connect table: a known provider's name, badge and auth-host path.
struct OauthProvider {
    QString displayName;
    QColor badge;
    QString iconAsset;
    char32_t glyph = 0;
    QString connectPath;

    // Looked up lower-cased; none for a provider the client cannot connect.
    static std::optional<OauthProvider> find(const QString &provider);
};

// "oauth": opens the provider's connect page on the auth host in the browser; "I've connected"
// then commits {"provider", "connected": true} on the user's word.
class OauthSubstepCard : public SubstepCard {
    Q_OBJECT
public:
    OauthSubstepCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);

    CleanButton *launchButton() const { return m_launch; }
    CleanButton *confirmButton() const { return m_confirm; }
    QLabel *errorLabel() const { return m_error; }
    bool isLaunched() const { return m_launched; }
    // The address "Connect" opens; empty for an unknown provider.
    QUrl connectUrl() const;

private:
    void launch();
    void sync();

    QString m_provider;
    std::optional<OauthProvider> m_row;
    bool m_launched = false;
    QLabel *m_hint = nullptr;
    QLabel *m_error = nullptr;
    CleanButton *m_launch = nullptr;
    CleanButton *m_confirm = nullptr;
};

// "api-key-paste": a masked key field with reveal and paste; "Save" commits {"apiKey": trimmed}.
// The key stays in the field and the commit; nothing logs it.
class ApiKeyPasteCard : public SubstepCard {
    Q_OBJECT
public:
    ApiKeyPasteCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);

    class QLineEdit *keyField() const { return m_field; }
    GlyphButton *revealButton() const { return m_reveal; }
    GlyphButton *pasteButton() const { return m_paste; }
    CleanButton *saveButton() const { return m_save; }
    bool isRevealed() const { return m_revealed; }

private:
    void toggleReveal();
    void paste();
    void save();
    void sync();

    class QLineEdit *m_field = nullptr;
    GlyphButton *m_reveal = nullptr;
    GlyphButton *m_paste = nullptr;
    CleanButton *m_save = nullptr;
    bool m_revealed = false;
};

// "file-upload": picks one local file and commits its name, path and size; nothing is uploaded.
class FileUploadCard : public SubstepCard {
    Q_OBJECT
public:
    FileUploadCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);

    KitButton *dropTarget() const { return m_drop; }
    TextActionButton *changeButton() const { return m_change; }
    CleanButton *continueButton() const { return m_continue; }
    QLabel *errorLabel() const { return m_error; }
    QLabel *formatsLabel() const { return m_formats; }
    bool isPicking() const { return m_picking; }
    std::optional<QStringList> acceptedFormats() const { return m_formatsList; }

    // 512 B, 1.5 KB, 1.0 MB.
    static QString humanSize(qint64 bytes);

private:
    QCoro::Task<void> pick();
    void sync();

    std::optional<QStringList> m_formatsList;
    struct Picked {
        QString fileName;
        std::optional<QString> filePath;
        qint64 size = 0;
    };
    std::optional<Picked> m_picked;
    bool m_picking = false;
    KitButton *m_drop = nullptr;
    TextActionButton *m_change = nullptr;
    CleanButton *m_continue = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_formats = nullptr;
};

} // namespace substeps

} // namespace solmek
