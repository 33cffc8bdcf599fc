#include "features/reports/mentions_pages_parts.h"

#include "features/reports/reports_page_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/loading_indicators.h"

#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace MentionsViews {

namespace {

ElidedText *line(const QString &text, const TextStyle &style, ElidedText::ColorToken color, QWidget *parent,
                 const char *name)
{
    auto *label = new ElidedText(text, style, color, 0, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(text);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

QWidget *card(QWidget *content, const char *name)
{
    const int pad = ReportsPageStyle::cardPadding;
    auto *c = new ElegantCard(content, QMargins(pad, pad, pad, pad));
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace

QWidget *loading()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("mentionsLoading"));
    view->setAccessibleName(QStringLiteral("Loading mentions"));
    auto *layout = new QVBoxLayout(view);
    layout->addWidget(new LoadingIndicator(view), 0, Qt::AlignHCenter);
    return view;
}

QWidget *error(const QString &heading, const std::optional<QString> &text, std::function<void()> retry)
{
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ReportsPageStyle::cardSpacing);
    layout->addWidget(line(heading, style.cardTitle, AppTheme::txtPrimary, content, "mentionsErrorHeading"));
    if (text)
        layout->addWidget(line(*text, style.stateText, AppTheme::txtSecondary, content, "mentionsErrorText"));
    auto *button = new TextActionButton(QStringLiteral("Try again"), std::move(retry), content);
    button->setObjectName(QStringLiteral("mentionsRetry"));
    button->setAccessibleName(QStringLiteral("Try again"));
    layout->addWidget(button, 0, Qt::AlignHCenter);
    return card(content, "mentionsError");
}

QWidget *note(const QString &title, const QString &text)
{
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ReportsPageStyle::cardSpacing);
    layout->addWidget(new LoadingIndicator(content), 0, Qt::AlignHCenter);
    layout->addWidget(line(title, style.cardTitle, AppTheme::txtPrimary, content, "mentionsNoteTitle"));
    layout->addWidget(line(text, style.formText, AppTheme::txtSecondary, content, "mentionsNoteText"));
    return card(content, "mentionsPendingView");
}

QWidget *body(const char *name)
{
    auto *b = new QWidget;
    b->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(b);
    layout->setContentsMargins(ReportsPageStyle::listLeft, ReportsPageStyle::listTop, ReportsPageStyle::listRight,
                               ReportsPageStyle::listBottom);
    layout->setSpacing(ReportsPageStyle::formGap);
    layout->addStretch(1);
    return b;
}

void replace(QWidget *body, QWidget *&old, QWidget *view)
{
    if (old) {
        old->hide();
        old->deleteLater();
    }
    old = view;
    static_cast<QVBoxLayout *>(body->layout())->insertWidget(0, view);
}

QString failureText(const std::exception &error)
{
    QString text = QString::fromUtf8(error.what());
    const QString prefix = QStringLiteral("Exception: ");
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0)
        text.remove(at, prefix.size());
    return text;
}

} // namespace MentionsViews

} // namespace solmek
