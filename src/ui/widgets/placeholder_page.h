#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <optional>

namespace solmek {

// Stands for a section that has no page yet: its title in a top bar and, centred, its icon
// above the title, and a back button while there is a page to go back to. The pages still to come keep what their route built them from as
// properties of the same names, so the route table can be checked before they exist.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(const QString &title, char32_t icon, const QVariantMap &arguments = {}, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    char32_t icon() const { return m_icon; }
    // The page's arguments; an absent optional one has no entry.
    const QVariantMap &arguments() const { return m_arguments; }

protected:
    void showEvent(QShowEvent *event) override;
    // Puts `bar` in place of the page's own top bar (a page outside the shell that heads itself
    // like the other pages there).
    void replaceTopBar(QWidget *bar);

    template <typename T>
    static QVariant argument(const std::optional<T> &value)
    {
        return value ? QVariant::fromValue(*value) : QVariant();
    }
    template <typename T>
    static QVariant argument(const T &value)
    {
        return QVariant::fromValue(value);
    }

private:
    QWidget *m_back = nullptr;
    QWidget *m_topBar = nullptr;
    QString m_title;
    char32_t m_icon;
    QVariantMap m_arguments;
};

} // namespace solmek
