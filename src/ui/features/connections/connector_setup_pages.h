#pragma once

#include "shell/app_scaffold.h"

#include "models/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace solmek {

class CoreServices;
class ElegantSegmentedControl;
class PrimaryButton;
class TextActionButton;
class WizardPager;
class WizardProgress;
class WizardStatusArea;

// One numbered row of an instruction step.
struct WizardInstructionRow {
    QString title;
    QString detail;
};

// The frame of a connector set up with keys or files on its own full page: "Connect " and the
// vendor, a row of progress segments, a pager of steps that only the wizard's buttons move
// (`go`), and a bottom bar with "Back" and one primary action. The three-step wizards run
// instructions → entry → done and close with true from "Back to settings"; the five-step ones
// close with true once they provisioned. Leaving by the shell's back closes with nothing.
//
// A wizard subclasses this: its constructor builds the step pages through buildStep and the
// building blocks below, then calls buildFrame. What the user typed lives in the wizard's
// fields only, and they are emptied when the page closes.
class ConnectorSetupPage : public AppScaffold {
    Q_OBJECT
public:
    // A connector whose wizard is not built yet: its title and one line.
    ConnectorSetupPage(const QString &vendor, QWidget *parent = nullptr);
    ~ConnectorSetupPage() override;

    // Closes the page with what it ends with; the opener gets it once.
    void finish(std::optional<bool> result);
    bool isFinished() const { return m_finished; }

    const QString &vendor() const { return m_vendor; }
    int stepCount() const { return m_stepCount; }
    // The step shown (`_step`), whether the one request is in flight (`_busy`) and the last
    // failure (`_error`).
    int step() const { return m_step; }
    bool isBusy() const { return m_busy; }
    const std::optional<QString> &error() const { return m_error; }

    // Moves to step `index` (`_go`): outside 0..N-1 nothing happens; else the step, the
    // progress and the bar change at once and the pager slides there.
    void go(int index);

    // What the frame shows (null on a page without a wizard).
    WizardProgress *progressIndicator() const { return m_progress; }
    WizardPager *pager() const { return m_pager; }
    QWidget *bottomNav() const { return m_bottomNav; }
    TextActionButton *backButton() const { return m_back; }
    PrimaryButton *primaryButton() const { return m_primary; }

    // The bottom bar of the current step, as the frame's tables give it.
    struct BarState {
        bool shown = true;
        bool backShown = false;
        bool backEnabled = true;
        QString primaryLabel;
        bool primaryEnabled = false;
        std::function<void()> primaryAction;
    };
    BarState currentBar() const { return barState(); }

    // `text` with its first "Exception: " removed.
    static QString withoutExceptionPrefix(QString text);

Q_SIGNALS:
    void finished(std::optional<bool> result);
    // `_step` changed (before the slide).
    void stepChanged(int step);
    // `_busy` or `_error` changed.
    void stateChanged();

protected:
    // A wizard of `stepCount` steps (3, or 5 for the ones that provision apps).
    ConnectorSetupPage(CoreServices &services, const QString &vendor, int stepCount, QWidget *parent = nullptr);

    CoreServices &services() const { return *m_services; }

    // Builds every step (buildStep), the progress and the bar, and shows step 0. Called once,
    // at the end of the wizard's constructor.
    void buildFrame();
    virtual QWidget *buildStep(int index);

    // The bar of the current step. The default follows the frame's tables; a five-step wizard
    // gives its last step's action by overriding it.
    virtual BarState barState() const;
    // The entry step: are the required fields filled (after trimming), and its labels.
    virtual bool canSubmit() const { return false; }
    virtual QString saveLabel() const { return QStringLiteral("Save key"); }
    virtual QString busyLabel() const { return QStringLiteral("Saving…"); }
    // Five-step wizards: what "Validate" on step 2 does (default: go to step 3).
    virtual void validate();

    // The save cycle (`_submit`) of the three-step wizards: nothing while busy or when
    // canSubmit is false; else busy, `save()`, then the done step, or the failure's words
    // (failureText of the text less its first "Exception: ") on the entry step.
    void submit();
    // The wizard's request; throws on a refusal or a failed request.
    virtual QCoro::Task<void> save();
    // The save succeeded: what the done step reads is recorded here, with `_busy` cleared.
    virtual void saved() {}
    // The words a failure's text shows as (a wizard may map known codes to sentences).
    virtual QString failureText(const QString &text) const { return text; }

    // Redraws what follows the state: progress, bar, the status areas; then stateRefreshed.
    void refresh();
    virtual void stateRefreshed() {}
    void setBusy(bool busy);
    void setError(std::optional<QString> error);
    // The last step of the five-step wizards: posts `body` to `path` on the auth host, then closes
    // the page with true, or shows the failure (kept until it is replaced). Nothing while busy.
    void provision(const QString &path, OrderedJson body);

    // Building blocks of the steps.
    // `_buildInstructionsStep`'s list: heading, lead, numbered rows (the last with the last-row
    // flag) and the note card; `note` empty: no card.
    QWidget *buildInstructionsList(const QString &heading, const QString &lead, const QList<WizardInstructionRow> &rows,
                                   const QString &note) const;
    // `_buildNumberedStep`.
    static QWidget *buildNumberedStep(int number, const QString &title, const QString &detail, bool last);
    // `_buildFieldLabel`.
    static QWidget *buildFieldLabel(const QString &text);
    // A field with `_inputDecoration` (its hint, the secondary background, an accent outline
    // while focused); a secret one shows "•" for each character. Every edit refreshes the bar;
    // Enter does nothing. The page empties it when it closes.
    QLineEdit *inputField(const QString &label, const QString &hint, bool secret);
    // The entry step's list: heading, lead, each field under its label, then the status area
    // (spinner and busy text, the error box).
    QWidget *buildEntryList(const QString &heading, const QString &lead, const QList<QLineEdit *> &fields,
                            const QString &busyText);
    // The same with rows of a label and any control (a choice between fields).
    using LabelledRow = std::pair<QString, QWidget *>;
    QWidget *buildEntryList(const QString &heading, const QString &lead, const QList<LabelledRow> &rows,
                            const QString &busyText);
    // `_buildDoneStep`: "<vendor> connected", the sentence and "Back to settings" (true).
    QWidget *buildDoneStep(const QString &sentence) const;
    // A status area that follows `_busy` and `_error` (the five-step wizards place their own).
    WizardStatusArea *statusArea(const QString &busyText);

    // The trimmed text of a field.
    static QString trimmed(const QLineEdit *field);

private:
    void clearFields();
    void applyBar();

    CoreServices *m_services = nullptr;
    QString m_vendor;
    int m_stepCount = 0;
    int m_step = 0;
    bool m_busy = false;
    std::optional<QString> m_error;
    bool m_finished = false;

    QVBoxLayout *m_column = nullptr;
    WizardProgress *m_progress = nullptr;
    WizardPager *m_pager = nullptr;
    QWidget *m_bottomNav = nullptr;
    QWidget *m_line = nullptr;
    TextActionButton *m_back = nullptr;
    PrimaryButton *m_primary = nullptr;
    QList<QPointer<QLineEdit>> m_fields;
    QList<QPointer<WizardStatusArea>> m_statusAreas;
};

// The five connectors that save the user's own API key as a user connection.
class ApiKeySetupPage : public ConnectorSetupPage {
    Q_OBJECT
public:
    struct Texts {
        QString vendor;       // "OpenAI"
        QString provider;     // "openai"
        QString purpose;      // "VIDEO_GEN"
        QString fallbackCode; // "openai_save_failed"
        QString heading;
        QString lead;
        QList<WizardInstructionRow> rows;
        QString note;
        QString entryHeading;
        QString entryLead;
        QString keyHint;
        std::optional<QString> endpointHint; // Azure OpenAI's second field
        QString doneSentence;
    };

    QLineEdit *keyField() const { return m_keyController; }
    QLineEdit *endpointField() const { return m_endpointController; }
    const Texts &texts() const { return m_texts; }

protected:
    ApiKeySetupPage(CoreServices &services, Texts texts, QWidget *parent);

    QWidget *buildStep(int index) override;
    bool canSubmit() const override;
    QString saveLabel() const override;
    QCoro::Task<void> save() override;

private:
    Texts m_texts;
    QLineEdit *m_keyController = nullptr;
    QLineEdit *m_endpointController = nullptr;
};

class AlohaaSetupPage : public ApiKeySetupPage {
    Q_OBJECT
public:
    explicit AlohaaSetupPage(CoreServices &services, QWidget *parent = nullptr);
};
class BolnaSetupPage : public ApiKeySetupPage {
    Q_OBJECT
public:
    explicit BolnaSetupPage(CoreServices &services, QWidget *parent = nullptr);
};
class HeygenSetupPage : public ApiKeySetupPage {
    Q_OBJECT
public:
    explicit HeygenSetupPage(CoreServices &services, QWidget *parent = nullptr);
};
class OpenAiSetupPage : public ApiKeySetupPage {
    Q_OBJECT
public:
    explicit OpenAiSetupPage(CoreServices &services, QWidget *parent = nullptr);
};
class AzureOpenAiSetupPage : public ApiKeySetupPage {
    Q_OBJECT
public:
    explicit AzureOpenAiSetupPage(CoreServices &services, QWidget *parent = nullptr);
};

// The five connectors whose keys the auth host tests against the vendor before it keeps them.
class AuthHostSetupPage : public ConnectorSetupPage {
    Q_OBJECT
public:
    struct Field {
        QString key; // the body's key
        QString label;
        QString hint;
        bool secret = false;
        Qt::InputMethodHints hints = Qt::ImhNone;
    };
    // A refusal's code and the sentence it shows.
    struct ErrorCode {
        QString code;
        QString message;
    };
    struct Texts {
        QString vendor;
        QString path; // on the auth host
        QString fallbackCode;
        QString heading;
        QString lead;
        QList<WizardInstructionRow> rows;
        QString note;
        QString entryHeading;
        QString entryLead;
        QList<Field> fields;
        QList<ErrorCode> codes; // sought in this order
        QString doneSentence;
    };

    // The field of that body key (null when the wizard has none).
    QLineEdit *field(const QString &key) const;
    const Texts &texts() const { return m_texts; }

    // The sentence of the first code, in table order, found in `text` (case-sensitive); else
    // `text` itself.
    static QString messageFor(const QList<ErrorCode> &codes, const QString &text);

protected:
    AuthHostSetupPage(CoreServices &services, Texts texts, QWidget *parent);

    QWidget *buildStep(int index) override;
    bool canSubmit() const override;
    QString saveLabel() const override { return QStringLiteral("Test and save"); }
    QString busyLabel() const override { return QStringLiteral("Checking…"); }
    QCoro::Task<void> save() override;
    QString failureText(const QString &text) const override { return messageFor(m_texts.codes, text); }

    // The body: every field trimmed, in field order.
    virtual OrderedJson body() const;
    // The entry step's rows, label and control; a wizard may put a choice between them.
    virtual QList<LabelledRow> entryRows() const;
    QLabel *doneSentenceLabel() const { return m_doneSentence; }

private:
    Texts m_texts;
    QList<QLineEdit *> m_fields;
    QLabel *m_doneSentence = nullptr;
};

class MailgunSetupPage : public AuthHostSetupPage {
    Q_OBJECT
public:
    explicit MailgunSetupPage(CoreServices &services, QWidget *parent = nullptr);
    // "us" or "eu" (`_region`).
    QString region() const { return m_region; }
    ElegantSegmentedControl *regionControl() const { return m_regionControl; }

protected:
    OrderedJson body() const override;
    QList<LabelledRow> entryRows() const override;

private:
    QString m_region = QStringLiteral("us");
    ElegantSegmentedControl *m_regionControl = nullptr;
};

class JiraSetupPage : public AuthHostSetupPage {
    Q_OBJECT
public:
    explicit JiraSetupPage(CoreServices &services, QWidget *parent = nullptr);

protected:
    bool canSubmit() const override;
};

class TwilioSetupPage : public AuthHostSetupPage {
    Q_OBJECT
public:
    explicit TwilioSetupPage(CoreServices &services, QWidget *parent = nullptr);
    // The vendor's account identifiers begin with it.
    static inline const QString accountSidPrefix = QStringLiteral("AC");

protected:
    bool canSubmit() const override;
};

class TelegramSetupPage : public AuthHostSetupPage {
    Q_OBJECT
public:
    explicit TelegramSetupPage(CoreServices &services, QWidget *parent = nullptr);
    // A made-up token of the vendor's form, for the hint and the instructions.
    static inline const QString sampleToken = QStringLiteral("507318264:QxWvTrPnMkJuYfDsAzLyUeIoBc");
};

class RazorpayByokSetupPage : public AuthHostSetupPage {
    Q_OBJECT
public:
    explicit RazorpayByokSetupPage(CoreServices &services, QWidget *parent = nullptr);
    // The vendor's key ids begin with it; a secret shorter than this is not one.
    static inline const QString keyIdPrefix = QStringLiteral("rzp_");
    static constexpr int minimumSecretLength = 16;
    // The key id the save succeeded with (`_connectedKeyId`).
    const std::optional<QString> &connectedKeyId() const { return m_connectedKeyId; }

protected:
    bool canSubmit() const override;
    void saved() override;
    void stateRefreshed() override;

private:
    std::optional<QString> m_connectedKeyId;
};

#define SOLMEK_SETUP_PAGE(Name, Title)                                                                                 \
    class Name : public ConnectorSetupPage {                                                                           \
    public:                                                                                                            \
        explicit Name(QWidget *parent = nullptr) : ConnectorSetupPage(QStringLiteral(Title), parent) {}                \
    };

// AppStoreConnectSetupPage and GooglePlayConsoleSetupPage: app_store_connect_setup_page.h,
// google_play_console_setup_page.h.

#undef SOLMEK_SETUP_PAGE

// The set-up page a connect of these keys opens instead of OAuth, tested in a fixed order.
struct ConnectorSetupTarget {
    QString pageName;                 // the page's class name
    std::optional<QString> routeName; // "wizard:byok-razorpay" for Razorpay
    std::function<ConnectorSetupPage *()> make;
};
std::optional<ConnectorSetupTarget> connectorSetupTargetFor(const QString &provider,
                                                            const std::optional<QString> &product);

// Shows the page over the whole window of `from` and completes with what it closed with.
// Tests replace the opener to answer in the page's place.
using ConnectorSetupOpener = std::function<QCoro::Task<std::optional<bool>>(QWidget *from, ConnectorSetupTarget)>;
QCoro::Task<std::optional<bool>> openConnectorSetupPage(QWidget *from, ConnectorSetupTarget target);
void setConnectorSetupOpener(ConnectorSetupOpener opener);

} // namespace solmek
