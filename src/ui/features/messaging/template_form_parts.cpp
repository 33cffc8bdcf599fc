/*
 * Supplies the pieces a template form is put together from: the language box with its menu, the
 * insertion of blanks into an editor, the texts of failures and the busy state of the send button.
 * The picker takes its choices and labels from one table and reports a choice through its callback
 * without storing it. Blank insertion relies on a mark kept on the editor itself, set by the focus
 * tracking or an earlier insertion. Of the two error functions, one builds a text that holds the
 * server's answer and the other finds the message in it.
 */
#include "features/messaging/template_form_parts.h"

#include "features/messaging/template_pages_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_popup_menu.h"
#include "services/http/dio_exception.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/template_blanks.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCursor>

namespace solmek {

namespace {

const char *const kHadFocus = "templateBlankCursor";
constexpr int kChevron = 16;

} // namespace

const QList<QPair<QString, QString>> &templateLanguages()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<QPair<QString, QString>> languages = {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("en_US"), QStringLiteral("English (US)")},
        {QStringLiteral("en_GB"), QStringLiteral("English (UK)")},
        {QStringLiteral("hi"), QStringLiteral("Hindi")},
        {QStringLiteral("bn"), QStringLiteral("Bengali")},
        {QStringLiteral("ta"), QStringLiteral("Tamil")},
        {QStringLiteral("te"), QStringLiteral("Telugu")},
        {QStringLiteral("mr"), QStringLiteral("Marathi")},
        {QStringLiteral("gu"), QStringLiteral("Gujarati")},
        {QStringLiteral("kn"), QStringLiteral("Kannada")},
        {QStringLiteral("ml"), QStringLiteral("Malayalam")},
        {QStringLiteral("pa"), QStringLiteral("Punjabi")},
        {QStringLiteral("es"), QStringLiteral("Spanish")},
        {QStringLiteral("ar"), QStringLiteral("Arabic")},
    };
    return languages;
}

// ---- LanguagePicker ----

LanguagePicker::LanguagePicker(QString language, std::function<void(const QString &)> onChanged, bool readOnly,
                               QWidget *parent)
    : QAbstractButton(parent), m_language(std::move(language)), m_onChanged(std::move(onChanged)), m_readOnly(readOnly)
{
    setObjectName(QStringLiteral("templateLanguagePicker"));
    setCursor(readOnly ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // A disabled button emits no clicked signal and takes no focus, so the read-only box drops out
    // of the tab order as well.
    setEnabled(!readOnly);
    setLanguage(m_language);
    connect(this, &QAbstractButton::clicked, this, [this] { showPicker(); });
}

// Does not call m_onChanged, so the owner can use it inside that callback without a loop.
void LanguagePicker::setLanguage(const QString &code)
{
    m_language = code;
    setText(displayName(code));
    setAccessibleName(QStringLiteral("Language: ") + displayName(code));
    update();
}

QString LanguagePicker::displayName(const QString &code)
{
    for (const auto &[wire, label] : templateLanguages()) {
        if (wire == code)
            return label;
    }
    return code;
}

// Only reports the choice: m_language and the text stay as they are until setLanguage is called
// with the new code.
void LanguagePicker::showPicker()
{
    if (m_readOnly)
        return;
    QList<ElegantPopupItem> items;
    for (const auto &[wire, label] : templateLanguages()) {
        ElegantPopupItem item;
        item.value = wire;
        item.label = label;
        item.icon = Glyph::languages;
        item.selected = wire == m_language;
        items.append(item);
    }
    QPointer<LanguagePicker> guard(this);
    showElegantPopup(this, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (!guard || !value.isValid() || !guard->m_onChanged)
                             return;
                         // The callback may destroy the picker and m_onChanged with it; the copy
                         // keeps the running function alive until it returns.
                         const std::function<void(const QString &)> changed = guard->m_onChanged;
                         changed(value.toString());
                     }));
}

// Adds up the heights paintEvent lays out: padding, label line, gap, value line, padding. The two
// must change together, or the text no longer fits the box.
QSize LanguagePicker::sizeHint() const
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    const int label = QFontMetrics(style.pickerLabel.font()).height();
    const int value = QFontMetrics(style.pickerValue.font()).height();
    return {200, label + value + AppTheme::space2 + 2 * TemplatePagesStyle::pickerPadding};
}

void LanguagePicker::paintEvent(QPaintEvent *)
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the 1-pixel border inside the widget: at a width of 200
    // its centre runs from 0.5 to 199.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(style.pickerBorder, 1));
    p.setBrush(style.pickerFill);
    p.drawRoundedRect(box, TemplatePagesStyle::pickerRadius, TemplatePagesStyle::pickerRadius);
    if (hasFocus())
        AppTheme::paintFocusRing(p, box, TemplatePagesStyle::pickerRadius, this);

    const int pad = TemplatePagesStyle::pickerPadding;
    const QFont labelFont = style.pickerLabel.font();
    const int labelHeight = QFontMetrics(labelFont).height();
    // With a chevron, its 16 pixels and a gap come on top of the padding, so a long name is elided
    // before it reaches the icon.
    const int right = m_readOnly ? pad : pad + kChevron + AppTheme::space8;
    p.setFont(labelFont);
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(QRect(pad, pad, width() - pad - right, labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Language"));
    const QFont valueFont = style.pickerValue.font();
    p.setFont(valueFont);
    p.setPen(m_readOnly ? AppTheme::txtSecondary(this) : AppTheme::txtPrimary(this));
    const QRect valueRect(pad, pad + labelHeight + AppTheme::space2, width() - pad - right,
                          QFontMetrics(valueFont).height());
    p.drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(valueFont).elidedText(text(), Qt::ElideRight, valueRect.width()));
    if (!m_readOnly) {
        const QPixmap chevron =
            LucideIcon::pixmap(Glyph::chevronDown, kChevron, AppTheme::txtSecondary(this), devicePixelRatioF());
        p.drawPixmap(width() - pad - kChevron, (height() - kChevron) / 2, chevron);
    }
}

// ---- blanks ----

void trackBlankCursor(QPlainTextEdit *editor)
{
    if (!editor)
        return;
    // An editor that already has the focus would not be reported by focusChanged until the focus
    // left and came back.
    if (editor->hasFocus())
        editor->setProperty(kHadFocus, true);
    // Before the editor has had the focus, its cursor is no place the user chose.
    QObject::connect(qApp, &QApplication::focusChanged, editor, [editor](QWidget *, QWidget *now) {
        if (now == editor)
            editor->setProperty(kHadFocus, true);
    });
}

void insertBlankIntoController(QPlainTextEdit *editor)
{
    if (!editor)
        return;
    const QString text = editor->toPlainText();
    const QTextCursor cursor = editor->textCursor();
    const bool placed = editor->property(kHadFocus).toBool() || editor->hasFocus();
    // An untouched cursor stands at 0, which would put the blank before the text; -1 for both ends
    // says that no place was chosen.
    const int start = placed ? cursor.selectionStart() : -1;
    const int end = placed ? cursor.selectionEnd() : -1;
    const TemplateBlanks::Insertion result = TemplateBlanks::insertNextBlank(text, start, end);
    editor->setPlainText(result.text);
    // setPlainText moves the cursor to the start, so it is fetched again and set to the position
    // worked out with the insertion.
    QTextCursor after = editor->textCursor();
    after.setPosition(result.cursor);
    editor->setTextCursor(after);
    // The cursor now stands after the new blank, so the next insertion continues there even if the
    // editor never had the focus.
    editor->setProperty(kHadFocus, true);
}

// ---- errors ----

QString templateErrorText(const std::exception &error)
{
    QString text = QString::fromUtf8(error.what());
    // The answer follows the error text as compact JSON, which keeps a pair such as
    // "message":"Name taken" in the form serverMessage looks for. A body that is null, a number or
    // a boolean adds nothing.
    if (const auto *dio = dynamic_cast<const DioException *>(&error)) {
        const QJsonValue body = dio->body();
        if (body.isObject())
            text += QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact));
        else if (body.isArray())
            text += QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact));
        else if (body.isString())
            text += QLatin1Char(' ') + body.toString();
    }
    return text;
}

std::optional<QString> serverMessage(const QString &errorText)
{
    // Searches plain text, since the JSON may stand behind other words: Failed {"message":"Name
    // taken"} gives Name taken.
    static const QRegularExpression message(QStringLiteral("\"message\"\\s*:\\s*\"([^\"]*)\""));
    const QRegularExpressionMatch match = message.match(errorText);
    // An empty message would make an empty toast: the generic text says more.
    if (!match.hasMatch() || match.captured(1).isEmpty())
        return std::nullopt;
    return match.captured(1);
}

// The empty function set while busy leaves a second press nothing to run. It replaces the earlier
// action, so the caller must pass onPressed again when the request ends.
void showFormBusy(PrimaryButton *button, QWidget *spinner, bool busy, const QString &busyName, const QString &label,
                  std::function<void()> onPressed)
{
    spinner->setVisible(busy);
    button->setText(busy ? QString() : label);
    button->setAccessibleName(busy ? busyName : label);
    button->setOnPressed(busy ? std::function<void()>() : std::move(onPressed));
}

} // namespace solmek
