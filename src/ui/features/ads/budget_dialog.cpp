/*
 * Asks for a new campaign budget and sends it through the ads view model. showBudgetDialog() puts
 * a BudgetDialog on the overlay host and waits for its result. Inside, the amount field and the
 * cadence toggle report back through callbacks, and onSave() checks the input. A valid amount goes
 * to save(), a detached coroutine that holds copies and guarded pointers, so the request can
 * outlive the dialog. While the answer is pending, setSaving() locks the form and m_saving keeps a
 * second request out. Once it arrives, save() closes the dialog first and then shows the toast.
 */
#include "features/ads/budget_dialog.h"

#include "features/ads/ads_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/progress_indicator.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_color.h"
#include "models/analytics/ads_platform.h"
#include "platform/overlay_host.h"
#include "state/modal_presence.h"
#include "utils/format_money.h"
#include "utils/format_utils.h"
#include "utils/run_detached.h"
#include "view_models/ads_view_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <functional>

namespace solmek {

namespace {

using Style = AdsStyle;

// These two values travel unchanged from a toggle option through m_cadence into
// setCampaignBudget(). They also decide which segment is selected, and kLifetime picks the wording
// of the success toast.
const QString kDaily = QStringLiteral("DAILY");
const QString kLifetime = QStringLiteral("LIFETIME");

// The label of the platform the campaign's text names; Meta when it names none.
QString platformLabel(const AdCampaignMetrics &campaign)
{
    const std::optional<AdsPlatform> platform = fromWire<AdsPlatform>(campaign.platform);
    return label(platform.value_or(AdsPlatform::meta));
}

// One segment of the cadence toggle: the card colour with a soft shadow when selected,
// transparent otherwise; the change of look eases over 120 ms.
class SegmentItem : public KitButton {
public:
    SegmentItem(const QString &label, QWidget *parent) : KitButton(parent)
    {
        SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
        setText(label);
        setFocusPolicy(Qt::StrongFocus);
        m_anim = new QVariantAnimation(this);
        m_anim->setDuration(Style::segmentMs);
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_mix = v.toReal();
            update();
        });
    }

    void setSelected(bool selected, bool animate)
    {
        // An equal state is skipped only when nothing is moving, so a call with `animate` false
        // can still cut a running fade short and land on the target at once.
        if (selected == m_selected && m_anim->state() != QAbstractAnimation::Running)
            return;
        m_selected = selected;
        SelectableButtonAccessible::setSelected(this, selected);
        m_anim->stop();
        const qreal target = selected ? 1.0 : 0.0;
        if (!animate || !isVisible()) {
            m_mix = target;
            update();
            return;
        }
        // Starting from the current mix keeps a quick change of mind smooth: a segment stopped at
        // 0.4 on its way to 1 fades from 0.4 back to 0 instead of jumping to 1 first.
        m_anim->setStartValue(m_mix);
        m_anim->setEndValue(target);
        m_anim->start();
    }
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override
    {
        // Measured in the selected font for both states, so the hint does not change with the
        // selection. The height is 38 - 2 * 3 = 32, which is what the strip leaves between its
        // pads.
        const QFontMetrics fm(Style::forWidget(this).segmentSelected.font());
        return {fm.horizontalAdvance(text()) + 2 * Style::bodyGap, Style::toggleHeight - 2 * Style::togglePad};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Style style = Style::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The bottom pixel is kept free for the shadow, which is the same box moved down by one.
        // In a segment 32 high the card covers 0 to 31 and the shadow 1 to 32, so one pixel of it
        // shows beneath.
        const QRectF box = QRectF(rect()).adjusted(0, 0, 0, -1);
        if (m_mix > 0) {
            p.setOpacity(m_mix);
            QPainterPath shadow;
            shadow.addRoundedRect(box.translated(0, 1), Style::segmentRadius, Style::segmentRadius);
            p.fillPath(shadow, style.segmentShadow);
            QPainterPath fill;
            fill.addRoundedRect(box, Style::segmentRadius, Style::segmentRadius);
            p.fillPath(fill, style.segmentFill);
            p.setOpacity(1);
        }
        // Ink and font follow m_selected and switch at once; only the card and its shadow fade
        // with m_mix. A disabled segment is grey even when it is selected.
        QColor ink = m_selected ? style.segmentInk : style.segmentIdleInk;
        if (!isEnabled())
            ink = style.mutedGrey;
        p.setFont((m_selected ? style.segmentSelected : style.segmentIdle).font());
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box, Style::segmentRadius, this);
    }

private:
    bool m_selected = false;
    qreal m_mix = 0;
    QVariantAnimation *m_anim = nullptr;
};

// A rounded strip of equal-width segments; choosing one calls `onChanged` with its value. Without
// a callback it is disabled.
class SegmentedToggle : public QWidget {
public:
    struct Option {
        QString value;
        QString label;
    };

    SegmentedToggle(QList<Option> options, QString value, std::function<void(const QString &)> onChanged,
                    QWidget *parent)
        : QWidget(parent), m_options(std::move(options)), m_value(std::move(value))
    {
        setObjectName(QStringLiteral("cadenceToggle"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Style::togglePad, Style::togglePad, Style::togglePad, Style::togglePad);
        row->setSpacing(0);
        for (const Option &option : m_options) {
            auto *item = new SegmentItem(option.label, this);
            // The value is captured by copy, while the callback is looked up at click time, so
            // setOnChanged() can swap it without reconnecting. The click itself changes no look:
            // the callback has to call setValue() for the selection to move.
            connect(item, &QAbstractButton::clicked, this, [this, v = option.value] {
                if (m_onChanged)
                    m_onChanged(v);
            });
            row->addWidget(item, 1);
            m_items.append(item);
        }
        setOnChanged(std::move(onChanged));
        sync(false);
    }

    void setValue(const QString &value)
    {
        m_value = value;
        sync(true);
    }
    // None disables the toggle.
    void setOnChanged(std::function<void(const QString &)> onChanged)
    {
        m_onChanged = std::move(onChanged);
        for (SegmentItem *item : m_items)
            item->setEnabled(bool(m_onChanged));
    }
    QSize sizeHint() const override
    {
        // The row shares its width equally, so each segment has to fit the widest label: with
        // hints of 60 and 100 the strip asks for 2 * 100 + 2 * 3 = 206, not 166.
        int widest = 0;
        for (SegmentItem *item : m_items)
            widest = std::max(widest, item->sizeHint().width());
        return {widest * int(m_items.size()) + 2 * Style::togglePad, Style::toggleHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath strip;
        strip.addRoundedRect(QRectF(rect()), Style::toggleRadius, Style::toggleRadius);
        p.fillPath(strip, Style::forWidget(this).track);
    }

private:
    // Relies on m_items[i] belonging to m_options[i], the order in which the constructor adds
    // them. A value that matches no option leaves every segment unselected.
    void sync(bool animate)
    {
        for (qsizetype i = 0; i < m_items.size(); ++i)
            m_items[i]->setSelected(m_options[i].value == m_value, animate);
    }

    QList<Option> m_options;
    QString m_value;
    std::function<void(const QString &)> m_onChanged;
    QList<SegmentItem *> m_items;
};

// The amount field: digits and "." only, the currency prefix before the typed text.
class AmountField : public ElegantTextField {
public:
    AmountField(const QString &prefix, std::function<void()> onSubmit, QWidget *parent)
        : ElegantTextField(options(std::move(onSubmit)), parent)
    {
        setObjectName(QStringLiteral("amountField"));
        lineEdit()->setAccessibleName(QStringLiteral("Amount"));
        lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        m_prefix = new QLabel(prefix, lineEdit());
        m_prefix->setObjectName(QStringLiteral("currencyPrefix"));
        m_prefix->setFont(lineEdit()->font());
        m_prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_prefix->adjustSize();
        lineEdit()->setTextMargins(m_prefix->width() + Style::prefixGap, 0, 0, 0);
        placePrefix();
    }
    QString prefix() const { return m_prefix->text(); }

protected:
    void relayout() override
    {
        ElegantTextField::relayout();
        placePrefix();
    }
    void changeEvent(QEvent *event) override
    {
        ElegantTextField::changeEvent(event);
        if (m_prefix && event->type() == QEvent::PaletteChange)
            placePrefix();
    }

private:
    // Static because its result is an argument of the base constructor, when no member of
    // AmountField exists yet.
    static ElegantTextFieldOptions options(std::function<void()> onSubmit)
    {
        ElegantTextFieldOptions o;
        o.hint = QStringLiteral("0");
        o.autofocus = true;
        // Limits the characters, not the shape: "1.2.3" and an empty field pass here and are
        // turned down in onSave().
        o.inputValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")));
        o.onFieldSubmitted = [submit = std::move(onSubmit)](const QString &) { submit(); };
        return o;
    }
    // Keeps the label and the text margin in step: a prefix 8 wide plus the gap of 4 starts the
    // typed text at 12. It runs again after a relayout or a palette change, because the height and
    // font of the line edit or the theme's colour may be different by then.
    void placePrefix()
    {
        if (!m_prefix)
            return;
        setPaletteColor(m_prefix, QPalette::WindowText, &AppTheme::txtSecondary);
        m_prefix->setFont(lineEdit()->font());
        m_prefix->adjustSize();
        lineEdit()->setTextMargins(m_prefix->width() + Style::prefixGap, 0, 0, 0);
        m_prefix->move(0, (lineEdit()->height() - m_prefix->height()) / 2);
    }

    QLabel *m_prefix = nullptr;
};

// The campaign is held as a copy, and the view model and the context as QPointer, so the dialog
// can tell when either is gone. m_cadence starts at daily through its member initialiser, which
// has run by the time the constructor body builds the toggle from it.
class BudgetDialog : public ElegantDialogFrame {
public:
    BudgetDialog(AdsViewModel &ads, AdCampaignMetrics campaign, QWidget *context)
        : ElegantDialogFrame(QStringLiteral("Adjust budget")),
          m_ads(&ads),
          m_campaign(std::move(campaign)),
          m_context(context)
    {
        setObjectName(QStringLiteral("budgetDialog"));
        const Style style = Style::forWidget(context);
        const QString platform = platformLabel(m_campaign);

        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        const QString what = m_campaign.name.isEmpty()
                                 ? QStringLiteral("I'll update the budget on ") + platform + QStringLiteral(".")
                                 : QStringLiteral("I'll update \"") + m_campaign.name + QStringLiteral("\" on ") +
                                       platform + QStringLiteral(".");
        column->addWidget(text(what, style.bodyText, &AppTheme::txtSecondary, body));
        column->addSpacing(Style::sectionGap);
        column->addWidget(text(QStringLiteral("Amount"), style.fieldCaption, &AppTheme::txtPrimary, body));
        column->addSpacing(Style::captionGap);
        m_amount = new AmountField(
            budgetCurrencyHint(m_campaign.metrics.currency), [this] { onSave(); }, body);
        column->addWidget(m_amount);
        column->addSpacing(Style::sectionGap);
        column->addWidget(text(QStringLiteral("Cadence"), style.fieldCaption, &AppTheme::txtPrimary, body));
        column->addSpacing(Style::captionGap);
        m_toggle = new SegmentedToggle({{kDaily, QStringLiteral("Daily")}, {kLifetime, QStringLiteral("Lifetime cap")}},
                                       m_cadence, cadenceSetter(), body);
        column->addWidget(m_toggle);
        setBody(body, Style::bodyGap);

        m_cancel = addSecondaryButton(QStringLiteral("Cancel"), [this] { finish(); });
        addButtonGap(Style::bodyGap);
        m_save = addPrimaryButton(QStringLiteral("Save"), [this] { onSave(); });
        m_save->setAccessibleName(QStringLiteral("Save"));
        m_spinner = new CircularLoader(m_save);
        m_spinner->setFixedSize(Style::spinnerSide, Style::spinnerSide);
        m_spinner->setColor(style.spinnerInk);
        m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_spinner->hide();
        // The amount is what the dialog is for: it takes the focus when the dialog opens.
        setFocusProxy(m_amount->lineEdit());
    }

private:
    static ElidedText *text(const QString &line, const TextStyle &style, ElidedText::ColorToken color, QWidget *parent)
    {
        auto *out = new ElidedText(line, style, color, 0, parent);
        out->setAccessibleName(line);
        return out;
    }

    // Makes a fresh callback on each call, because setSaving() disables the toggle by dropping the
    // old one and needs another to enable it again. The callback stores the value for onSave() and
    // passes it back to the toggle, which closes the loop from click to selected segment.
    std::function<void(const QString &)> cadenceSetter()
    {
        return [this](const QString &value) {
            m_cadence = value;
            m_toggle->setValue(value);
        };
    }

    // Save itself stays enabled while busy; onSave() turns further presses away through m_saving.
    void setSaving(bool saving)
    {
        m_saving = saving;
        m_amount->setFieldEnabled(!saving);
        m_toggle->setOnChanged(saving ? std::function<void(const QString &)>() : cadenceSetter());
        m_cancel->setEnabled(!saving);
        // The width stays that of the label, so the row does not jump.
        m_save->setMinimumWidth(saving ? m_save->width() : 0);
        m_save->setText(saving ? QString() : QStringLiteral("Save"));
        m_save->setAccessibleDescription(saving ? QStringLiteral("Busy") : QString());
        m_spinner->move((m_save->width() - m_spinner->width()) / 2, (m_save->height() - m_spinner->height()) / 2);
        m_spinner->setVisible(saving);
    }

    // The line under the field changes the card's height: the card is placed again.
    void setFieldError(std::optional<QString> error)
    {
        if (m_amount->errorText() == error)
            return;
        m_amount->setErrorText(std::move(error));
        m_amount->updateGeometry();
        layoutContent();
    }

    void onSave()
    {
        if (m_saving || isFinished())
            return;
        bool number = false;
        const double amount = m_amount->text().trimmed().toDouble(&number);
        if (!number || !(amount > 0)) {
            setFieldError(QStringLiteral("Enter an amount greater than zero."));
            return;
        }
        setSaving(true);
        setFieldError(std::nullopt);
        // Settled while the dialog is still there: the toast goes to the calling widget, or to the
        // dialog's window when that widget is already gone.
        QPointer<QWidget> toastContext = m_context ? m_context.data() : window();
        if (!m_campaign.adAccountId || m_campaign.adAccountId->isEmpty()) {
            setSaving(false);
            showError(toastContext, QStringLiteral("I can't update the budget — the ad account context didn't come "
                                                   "through."));
            finish();
            return;
        }
        // The arguments are values or guarded pointers and save() is static, so the coroutine
        // never reaches through `this` once the dialog has been destroyed.
        runDetached(save(QPointer<BudgetDialog>(this), m_ads, toastContext, m_campaign, amount, m_cadence), nullptr,
                    QStringLiteral("BudgetDialog"));
    }

    // The change belongs to the session, not to the dialog: its toast is shown even when the
    // dialog was closed meanwhile.
    static QCoro::Task<void> save(QPointer<BudgetDialog> dialog, QPointer<AdsViewModel> ads,
                                  QPointer<QWidget> toastContext, AdCampaignMetrics campaign, double amount,
                                  QString cadence)
    {
        AdsMutationResult result;
        if (ads) {
            auto change = ads->setCampaignBudget(campaign.platform, campaign.adAccountId.value_or(QString()),
                                                 campaign.id, amount, cadence, campaign.metrics.currency);
            result = co_await std::move(change);
        }
        // Tested after the wait, since the dialog may have been destroyed during it; the same goes
        // for the toast's widget below.
        if (dialog)
            dialog->finish();
        if (!toastContext)
            co_return;
        if (result.ok) {
            const QString per = cadence == kLifetime ? QStringLiteral("lifetime cap") : QStringLiteral("day");
            showSuccess(toastContext, QStringLiteral("Bumped to ") +
                                          formatMoney(amount, true, campaign.metrics.currency) + QStringLiteral("/") +
                                          per + QStringLiteral(" on ") + platformLabel(campaign) + QStringLiteral("."));
        } else {
            showError(toastContext,
                      result.reason.value_or(QStringLiteral("Couldn't update the budget. Try again in a moment.")));
        }
    }

    QPointer<AdsViewModel> m_ads;
    AdCampaignMetrics m_campaign;
    QPointer<QWidget> m_context;
    QString m_cadence = kDaily;
    bool m_saving = false;
    AmountField *m_amount = nullptr;
    SegmentedToggle *m_toggle = nullptr;
    TextActionButton *m_cancel = nullptr;
    PrimaryButton *m_save = nullptr;
    CircularLoader *m_spinner = nullptr;
};

} // namespace

QString budgetCurrencyHint(const std::optional<QString> &currency)
{
    // No currency and an empty one both end up as "$". Upper-casing makes "eur" and "EUR" ask for
    // the same symbol.
    const QString code = currency.value_or(QString()).toUpper();
    if (code.isEmpty())
        return QStringLiteral("$");
    const QString symbol = currencySymbol(code);
    return symbol.size() <= 3 ? symbol : symbol + QLatin1Char(' ');
}

QCoro::Task<void> showBudgetDialog(QWidget *context, AdsViewModel &ads, AdCampaignMetrics campaign)
{
    // Lives in the coroutine's frame, so it lasts until the awaited result arrives, or ends right
    // away when there is no host.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return;
    auto *dialog = new BudgetDialog(ads, std::move(campaign), context);
    // Taken before push() hands the dialog to the host, so the raw pointer is not needed again
    // once the dialog can close and be destroyed.
    auto result = dialog->result();
    host->push(dialog);
    co_await std::move(result);
}

} // namespace solmek
