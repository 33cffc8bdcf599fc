#include "features/connections/connector_setup_pages.h"

#include "app/core_services.h"
#include "app/service_locator.h"
#include "features/connections/app_store_connect_setup_page.h"
#include "features/connections/connector_wizard_parts.h"
#include "features/connections/google_play_console_setup_page.h"
#include "features/connections/store_key_loader.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/painted_glyph.h"
#include "kit/tinted_box.h"
#include "platform/router/url_router.h"
#include "services/auth/key_setup_service.h"
#include "services/http/dio_exception.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <type_traits>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("[ConnectorSetup]");

ConnectorSetupOpener &opener()
{
    static ConnectorSetupOpener hook;
    return hook;
}

QWidget *leastBody(const QString &vendor)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space8);
    column->addWidget(
        new ElegantSurfaceLabel(QStringLiteral("Set up ") + vendor, AppTheme::headlineSmall(), AppTheme::txtPrimary));
    auto *text = new ElegantSurfaceLabel(QStringLiteral("Keys for this service are entered on this page."),
                                         AppTheme::bodySmall(), AppTheme::txtSecondary);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(1);
    return body;
}

AppScaffold::Inputs scaffoldInputs(const QString &vendor, QWidget *body, ConnectorSetupPage *page)
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Connect ") + vendor;
    inputs.body = body;
    inputs.showBack = true;
    // Leaving before the done step closes without a result.
    inputs.onBack = [page] { page->finish(std::nullopt); };
    return inputs;
}

template <typename Page>
ConnectorSetupTarget target(const char *name, std::optional<QString> route = std::nullopt)
{
    return {QString::fromLatin1(name), std::move(route), []() -> ConnectorSetupPage * {
                if constexpr (std::is_constructible_v<Page, CoreServices &>)
                    return new Page(ServiceLocator::instance().services());
                else
                    return new Page;
            }};
}

// A field whose Enter does nothing: the entry step submits by its button only.
class EnterSwallower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The scrolling list of an instruction or entry step.
QWidget *scrollingList(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

QVBoxLayout *listColumn(QWidget *content)
{
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    return column;
}

ElegantSurfaceLabel *wrapped(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color));
    label->setWordWrap(true);
    return label;
}

// The tinted circle of a numbered row.
class StepNumber : public QWidget {
public:
    explicit StepNumber(int number) : m_text(QString::number(number))
    {
        setFixedSize(kSize, kSize);
        setAccessibleName(m_text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::accentBgTint(AppTheme::accent(), this));
        painter.drawEllipse(rect());
        painter.setPen(AppTheme::accentText(AppTheme::accent(), 1.0, this));
        QFont font = AppTheme::labelMediumStrong().font();
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    static constexpr int kSize = AppTheme::space24 + AppTheme::space4;
    QString m_text;
};

} // namespace

// ---- the frame

ConnectorSetupPage::ConnectorSetupPage(const QString &vendor, QWidget *parent)
    : AppScaffold(scaffoldInputs(vendor, leastBody(vendor), this), parent), m_vendor(vendor)
{
    setObjectName(QStringLiteral("connectorSetupPage"));
}

ConnectorSetupPage::ConnectorSetupPage(CoreServices &services, const QString &vendor, int stepCount, QWidget *parent)
    : AppScaffold(scaffoldInputs(vendor, new QWidget, this), parent),
      m_services(&services),
      m_vendor(vendor),
      m_stepCount(stepCount)
{
    setObjectName(QStringLiteral("connectorSetupPage"));
    m_column = new QVBoxLayout(inputs().body);
    m_column->setContentsMargins(0, AppTheme::space16, 0, 0);
    m_column->setSpacing(0);
}

ConnectorSetupPage::~ConnectorSetupPage()
{
    // What was typed goes with the page, whoever closes it.
    clearFields();
}

void ConnectorSetupPage::finish(std::optional<bool> result)
{
    if (m_finished)
        return;
    m_finished = true;
    clearFields();
    Q_EMIT finished(result);
}

void ConnectorSetupPage::clearFields()
{
    for (const QPointer<QLineEdit> &field : std::as_const(m_fields)) {
        if (field)
            field->setText(QString()); // also forgets the undo history
    }
}

QWidget *ConnectorSetupPage::buildStep(int) { return new QWidget; }

void ConnectorSetupPage::buildFrame()
{
    if (!m_column || m_pager)
        return;
    m_progress = new WizardProgress(m_stepCount);
    auto *progressRow = new QHBoxLayout;
    progressRow->setContentsMargins(AppTheme::space24, 0, AppTheme::space24, 0);
    progressRow->addWidget(m_progress);
    m_column->addLayout(progressRow);

    m_pager = new WizardPager;
    for (int i = 0; i < m_stepCount; ++i)
        m_pager->addPage(buildStep(i));
    // The page view reports where it came to rest; `go` has already set the same step.
    connect(m_pager, &WizardPager::pageChanged, this, [this](int index) {
        if (index != m_step) {
            m_step = index;
            refresh();
        }
    });
    m_column->addWidget(m_pager, 1);

    m_bottomNav = new QWidget;
    m_bottomNav->setObjectName(QStringLiteral("wizardBottomNav"));
    auto *bar = new QHBoxLayout(m_bottomNav);
    bar->setContentsMargins(AppTheme::space24, AppTheme::space12, AppTheme::space24, AppTheme::space12);
    m_back = new TextActionButton(QStringLiteral("Back"));
    m_back->setObjectName(QStringLiteral("wizardBack"));
    bar->addWidget(m_back);
    bar->addStretch(1);
    m_primary = new PrimaryButton;
    m_primary->setObjectName(QStringLiteral("wizardPrimary"));
    bar->addWidget(m_primary);
    // The bar's top border line.
    auto *line = new TintedBox([](const QWidget *w) { return AppTheme::bdrLight(w); });
    line->setFixedHeight(1);
    m_column->addWidget(line);
    m_column->addWidget(m_bottomNav);
    m_line = line;
    refresh();
}

ConnectorSetupPage::BarState ConnectorSetupPage::barState() const
{
    BarState bar;
    QPointer<ConnectorSetupPage> self(const_cast<ConnectorSetupPage *>(this));
    const auto goTo = [self](int step) {
        return [self, step] {
            if (self)
                self->go(step);
        };
    };
    bar.backShown = m_step > 0;
    bar.primaryLabel = QStringLiteral("Continue");
    bar.primaryEnabled = true;
    bar.primaryAction = goTo(m_step + 1);
    if (m_stepCount == 5) {
        // Five steps: no bar while validating; Back is never held by a request.
        bar.shown = m_step != 3;
        bar.backEnabled = true;
        if (m_step == 2) {
            bar.primaryLabel = QStringLiteral("Validate");
            bar.primaryEnabled = canSubmit();
            bar.primaryAction = [self] {
                if (self)
                    self->validate();
            };
        } else if (m_step == 4) {
            bar.primaryLabel = QString();
            bar.primaryEnabled = false;
            bar.primaryAction = nullptr;
        }
        return bar;
    }
    if (m_step == m_stepCount - 1) {
        bar.shown = false;
        return bar;
    }
    if (m_step == 1) {
        bar.backEnabled = !m_busy;
        bar.primaryLabel = m_busy ? busyLabel() : saveLabel();
        bar.primaryEnabled = !m_busy && canSubmit();
        bar.primaryAction = [self] {
            if (self)
                self->submit();
        };
    }
    return bar;
}

void ConnectorSetupPage::validate() { go(3); }

void ConnectorSetupPage::applyBar()
{
    if (!m_bottomNav)
        return;
    const BarState bar = barState();
    m_bottomNav->setVisible(bar.shown);
    m_line->setVisible(bar.shown);
    m_back->setVisible(bar.backShown);
    QPointer<ConnectorSetupPage> self(this);
    m_back->setOnPressed(bar.backShown && bar.backEnabled ? std::function<void()>([self] {
        if (self)
            self->go(self->m_step - 1);
    })
                                                          : std::function<void()>());
    m_primary->setText(bar.primaryLabel);
    m_primary->setVisible(!bar.primaryLabel.isEmpty());
    m_primary->setOnPressed(bar.primaryEnabled ? bar.primaryAction : std::function<void()>());
}

void ConnectorSetupPage::refresh()
{
    if (m_progress)
        m_progress->setCurrent(m_step);
    applyBar();
    for (const QPointer<WizardStatusArea> &area : std::as_const(m_statusAreas)) {
        if (area)
            area->follow(m_busy, m_error);
    }
    stateRefreshed();
}

void ConnectorSetupPage::go(int index)
{
    if (index < 0 || index >= m_stepCount)
        return;
    m_step = index;
    refresh();
    Q_EMIT stepChanged(m_step);
    if (m_pager)
        m_pager->moveTo(index);
}

void ConnectorSetupPage::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
    Q_EMIT stateChanged();
}

void ConnectorSetupPage::setError(std::optional<QString> error)
{
    m_error = std::move(error);
    refresh();
    Q_EMIT stateChanged();
}

QString ConnectorSetupPage::withoutExceptionPrefix(QString text)
{
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    if (at >= 0)
        text.remove(at, qsizetype(sizeof("Exception: ") - 1));
    return text;
}

void ConnectorSetupPage::submit()
{
    // One request at a time: a quick second press finds the page busy.
    if (m_busy || !canSubmit())
        return;
    m_busy = true;
    m_error.reset();
    refresh();
    Q_EMIT stateChanged();
    QPointer<ConnectorSetupPage> self(this);
    runDetached(
        [](QPointer<ConnectorSetupPage> self) -> QCoro::Task<void> {
            std::optional<QString> failure;
            try {
                auto saving = self->save();
                co_await std::move(saving);
            } catch (const KeySetupRefused &e) {
                failure = e.message();
            } catch (const DioException &e) {
                failure = e.message();
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
            // The answer of a page that has closed is dropped.
            if (!self || self->m_finished)
                co_return;
            self->m_busy = false;
            if (failure) {
                self->m_error = self->failureText(withoutExceptionPrefix(*failure));
                self->refresh();
                Q_EMIT self->stateChanged();
                co_return;
            }
            self->saved();
            self->refresh();
            Q_EMIT self->stateChanged();
            self->go(self->m_stepCount - 1);
        }(self),
        this, kTag);
}

QCoro::Task<void> ConnectorSetupPage::save() { co_return; }

QString ConnectorSetupPage::trimmed(const QLineEdit *field) { return field ? field->text().trimmed() : QString(); }

// ---- building blocks

QWidget *ConnectorSetupPage::buildInstructionsList(const QString &heading, const QString &lead,
                                                   const QList<WizardInstructionRow> &rows, const QString &note) const
{
    auto *content = new QWidget;
    QVBoxLayout *column = listColumn(content);
    column->addWidget(wrapped(heading, AppTheme::headlineSmall(), AppTheme::txtPrimary));
    column->addWidget(wrapped(lead, AppTheme::bodySmall(), AppTheme::txtSecondary));
    column->addSpacing(AppTheme::space8);
    for (int i = 0; i < rows.size(); ++i)
        column->addWidget(buildNumberedStep(i + 1, rows.at(i).title, rows.at(i).detail, i == rows.size() - 1));
    if (!note.isEmpty()) {
        column->addSpacing(AppTheme::space8);
        auto *inner = new QWidget;
        auto *row = new QHBoxLayout(inner);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppTheme::space12);
        row->addWidget(new PaintedGlyph(Glyph::lock, AppTheme::space16 + AppTheme::space2, &AppTheme::txtTertiary), 0,
                       Qt::AlignTop);
        row->addWidget(wrapped(note, AppTheme::bodySmall(), AppTheme::txtSecondary), 1);
        auto *card = new ElegantCard(
            inner, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16));
        card->setObjectName(QStringLiteral("wizardNote"));
        column->addWidget(card);
    }
    column->addStretch(1);
    return scrollingList(content);
}

QWidget *ConnectorSetupPage::buildNumberedStep(int number, const QString &title, const QString &detail, bool last)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("wizardNumberedStep"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, last ? 0 : AppTheme::space8);
    layout->setSpacing(AppTheme::space12);
    layout->addWidget(new StepNumber(number), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    texts->addWidget(wrapped(title, AppTheme::labelMediumStrong(), AppTheme::txtPrimary));
    texts->addWidget(wrapped(detail, AppTheme::bodySmall(), AppTheme::txtSecondary));
    layout->addLayout(texts, 1);
    return row;
}

QWidget *ConnectorSetupPage::buildFieldLabel(const QString &text)
{
    return new ElegantSurfaceLabel(text, AppTheme::labelMediumStrong(), AppTheme::txtPrimary);
}

QLineEdit *ConnectorSetupPage::inputField(const QString &label, const QString &hint, bool secret)
{
    auto *field = new QLineEdit;
    field->setObjectName(secret ? QStringLiteral("wizardSecretField") : QStringLiteral("wizardField"));
    field->setAccessibleName(label);
    field->setPlaceholderText(hint);
    field->setFont(AppTheme::bodyMedium().font());
    field->setMinimumHeight(PrimaryButton::kHeight);
    field->setClearButtonEnabled(false);
    if (secret) {
        field->setEchoMode(QLineEdit::Password);
        // No substitution or prediction may change a key.
        field->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase |
                                   Qt::ImhHiddenText);
        // Nothing of a key to another program either.
        field->setContextMenuPolicy(Qt::NoContextMenu);
    }
    const auto decorate = [field] {
        // Read from the parent: the field's own palette is the one its style sheet set.
        const QWidget *context = field->parentWidget();
        const QString outline = field->hasFocus() ? AppTheme::accent().name() : AppTheme::bdrNeutral(context).name();
        field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: %3px solid %4;"
                                            " border-radius: %5px; padding: 0 %6px; lineedit-password-character: %7; }")
                                 .arg(AppTheme::bgSecondary(context).name(), AppTheme::txtPrimary(context).name())
                                 .arg(field->hasFocus() ? 2 : 1)
                                 .arg(outline)
                                 .arg(AppTheme::radiusMenu)
                                 .arg(AppTheme::space12)
                                 .arg(int(u'•')));
    };
    decorate();
    // The outline follows the focus, and the colours the mode.
    class Decorator : public QObject {
    public:
        Decorator(QLineEdit *field, std::function<void()> apply) : QObject(field), m_apply(std::move(apply))
        {
            field->installEventFilter(this);
            connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { this->apply(); });
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            // A style sheet sets a palette itself: the mode is followed by the application's
            // change only, and never from within an apply.
            switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::ApplicationPaletteChange: apply(); break;
            default: break;
            }
            return false;
        }

    private:
        void apply()
        {
            if (m_applying)
                return;
            m_applying = true;
            m_apply();
            m_applying = false;
        }

        std::function<void()> m_apply;
        bool m_applying = false;
    };
    new Decorator(field, decorate);
    field->installEventFilter(new EnterSwallower(field));
    // Typed or pasted, the bar follows at once; text and focus stay as they are.
    connect(field, &QLineEdit::textChanged, this, [this] { applyBar(); });
    m_fields.append(field);
    return field;
}

WizardStatusArea *ConnectorSetupPage::statusArea(const QString &busyText)
{
    auto *area = new WizardStatusArea(busyText);
    area->follow(m_busy, m_error);
    m_statusAreas.append(area);
    return area;
}

QWidget *ConnectorSetupPage::buildEntryList(const QString &heading, const QString &lead,
                                            const QList<QLineEdit *> &fields, const QString &busyText)
{
    QList<LabelledRow> rows;
    for (QLineEdit *field : fields)
        rows.append({field->accessibleName(), field});
    return buildEntryList(heading, lead, rows, busyText);
}

QWidget *ConnectorSetupPage::buildEntryList(const QString &heading, const QString &lead, const QList<LabelledRow> &rows,
                                            const QString &busyText)
{
    auto *content = new QWidget;
    QVBoxLayout *column = listColumn(content);
    column->addWidget(wrapped(heading, AppTheme::headlineSmall(), AppTheme::txtPrimary));
    column->addWidget(wrapped(lead, AppTheme::bodySmall(), AppTheme::txtSecondary));
    for (const auto &[label, control] : rows) {
        column->addSpacing(AppTheme::space8);
        column->addWidget(buildFieldLabel(label));
        column->addWidget(control, 0, qobject_cast<QLineEdit *>(control) ? Qt::Alignment() : Qt::AlignLeft);
    }
    column->addWidget(statusArea(busyText));
    column->addStretch(1);
    return scrollingList(content);
}

QWidget *ConnectorSetupPage::buildDoneStep(const QString &sentence) const
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    column->addWidget(new PaintedGlyph(Glyph::circleCheckBig, AppTheme::space24 * 3, AppTheme::accent()), 0,
                      Qt::AlignHCenter);
    auto *title = new ElegantSurfaceLabel(m_vendor + QStringLiteral(" connected"), AppTheme::headlineMedium(),
                                          AppTheme::txtPrimary);
    title->setObjectName(QStringLiteral("wizardDoneTitle"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto *text = wrapped(sentence, AppTheme::bodyMedium(), AppTheme::txtSecondary);
    text->setObjectName(QStringLiteral("wizardDoneSentence"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addSpacing(AppTheme::space12);
    QPointer<ConnectorSetupPage> self(const_cast<ConnectorSetupPage *>(this));
    auto *back = new PrimaryButton(QStringLiteral("Back to settings"), [self] {
        if (self)
            self->finish(true);
    });
    back->setObjectName(QStringLiteral("wizardBackToSettings"));
    column->addWidget(back, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

// ---- opening

std::optional<ConnectorSetupTarget> connectorSetupTargetFor(const QString &provider,
                                                            const std::optional<QString> &product)
{
    const auto either = [&](const char *key) {
        return provider == QLatin1String(key) || (product && *product == QLatin1String(key));
    };
    if (either("app_store_connect"))
        return target<AppStoreConnectSetupPage>("AppStoreConnectSetupPage");
    if (either("google_play_console"))
        return target<GooglePlayConsoleSetupPage>("GooglePlayConsoleSetupPage");
    if (either("razorpay"))
        return target<RazorpayByokSetupPage>("RazorpayByokSetupPage", QStringLiteral("wizard:byok-razorpay"));
    struct ByProvider {
        const char *key;
        ConnectorSetupTarget (*make)();
    };
    static const ByProvider byProvider[] = {
        {"alohaa", [] { return target<AlohaaSetupPage>("AlohaaSetupPage"); }},
        {"bolna", [] { return target<BolnaSetupPage>("BolnaSetupPage"); }},
        {"heygen", [] { return target<HeygenSetupPage>("HeygenSetupPage"); }},
        {"azure_openai", [] { return target<AzureOpenAiSetupPage>("AzureOpenAiSetupPage"); }},
        {"openai", [] { return target<OpenAiSetupPage>("OpenAiSetupPage"); }},
        {"jira", [] { return target<JiraSetupPage>("JiraSetupPage"); }},
        {"twilio", [] { return target<TwilioSetupPage>("TwilioSetupPage"); }},
        {"telegram", [] { return target<TelegramSetupPage>("TelegramSetupPage"); }},
        {"mailgun", [] { return target<MailgunSetupPage>("MailgunSetupPage"); }},
    };
    for (const ByProvider &entry : byProvider) {
        if (provider == QLatin1String(entry.key))
            return entry.make();
    }
    return std::nullopt;
}

void setConnectorSetupOpener(ConnectorSetupOpener hook) { opener() = std::move(hook); }

QCoro::Task<std::optional<bool>> openConnectorSetupPage(QWidget *from, ConnectorSetupTarget target)
{
    if (opener()) {
        auto task = opener()(from, std::move(target));
        const std::optional<bool> result = co_await std::move(task);
        co_return result;
    }
    if (UrlRouter *router = from ? UrlRouter::of(from) : nullptr) {
        QPointer<UrlRouter> guard(router);
        const auto make = target.make;
        auto pushing = router->pushPage(target.routeName.value_or(target.pageName), [make, guard]() -> QWidget * {
            ConnectorSetupPage *page = make();
            QObject::connect(page, &ConnectorSetupPage::finished, page, [guard](std::optional<bool> result) {
                if (!guard)
                    return;
                if (result)
                    guard->pop(QVariant(*result));
                else
                    guard->pop();
            });
            return page;
        });
        const std::optional<QVariant> closed = co_await std::move(pushing);
        if (!closed || !closed->isValid())
            co_return std::nullopt;
        co_return closed->toBool();
    }
    // No router (a page shown on its own): the set-up page covers the window instead.
    if (!from || !from->window())
        co_return std::nullopt;
    QWidget *window = from->window();
    QPointer<ConnectorSetupPage> page = target.make();
    page->setParent(window);
    page->setGeometry(window->rect());
    page->raise();
    page->show();
    std::optional<bool> result;
    QObject::connect(page, &ConnectorSetupPage::finished, page, [&result](std::optional<bool> r) { result = r; });
    co_await qCoro(page.data(), &ConnectorSetupPage::finished);
    if (page)
        page->deleteLater();
    co_return result;
}

void ConnectorSetupPage::provision(const QString &path, OrderedJson body)
{
    if (isBusy())
        return;
    setBusy(true);
    QPointer<ConnectorSetupPage> self(this);
    runDetached(
        [](QPointer<ConnectorSetupPage> self, KeySetupService *service, QString path,
           OrderedJson body) -> QCoro::Task<void> {
            std::optional<StoreCallFailure> failure;
            try {
                // The connection is the session's: the call outlives the page.
                auto posting = service->postToAuthHost(nullptr, path, std::move(body));
                co_await std::move(posting);
            } catch (const std::exception &e) {
                failure = StoreCallFailure::of(e);
            }
            if (!self || self->isFinished())
                co_return;
            self->setBusy(false);
            if (failure) {
                self->setError(failure->text);
                co_return;
            }
            self->finish(true);
        }(self, &services().keySetup(), path, std::move(body)),
        this, kTag);
}

} // namespace solmek
