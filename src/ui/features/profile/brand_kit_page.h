#pragma once

#include "features/profile/brand_kit_editor.h"
#include "models/brand_kit.h"
#include "shell/setup_list_page.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace solmek {

class BrandKitRepository;
class CoreServices;

// The entries of a kit's menu, in their order.
enum class KebabAction { edit, setDefault, remove };

// The user's brand kits: each opens into its editor inside its card; new kits, saves, the
// default and removals go through the session's repository, whose feed keeps the list right.
// Changes need "brand_kit_management"; without it every kit is read-only.
class BrandKitPage : public SetupListPage {
    Q_OBJECT
public:
    static const QString newKey; // "_new"
    static const QString permission;
    static const QString loadFailed;

    explicit BrandKitPage(CoreServices &services, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    // In display order: the default first, then the latest update first.
    const QList<BrandKit> &kits() const { return m_kits; }
    bool isExpanded(const QString &key) const { return m_expanded.contains(key); }
    std::shared_ptr<KitEditorState> editorState(const QString &key) const { return m_editors.value(key); }
    // The editor shown for the key, or null.
    BrandKitEditor *editorView(const QString &key) const { return m_views.value(key); }
    bool canManage() const;

    // A before B in the page's order.
    static bool showsBefore(const BrandKit &a, const BrandKit &b);

private:
    static Inputs pageInputs(BrandKitPage *page);
    BrandKitRepository &repo();
    QCoro::Task<void> load(bool silent = false);
    QCoro::Task<void> saveKit(QString key, std::optional<BrandKit> existing);
    QCoro::Task<void> setDefault(BrandKit kit);
    QCoro::Task<void> deleteKit(BrandKit kit);
    QCoro::Task<void> uploadAsset(QString key, QString slot, QString path, QString name, QString mime);
    QCoro::Task<void> pickFontFiles(QString key);

    void openNewForm();
    void closeNewForm();
    void toggleExpand(const QString &key, const std::optional<BrandKit> &existing = std::nullopt);
    void showKebab(const BrandKit &kit, QWidget *anchor);
    void applyUpserted(const BrandKit &kit);
    void applyRemoved(const QString &id);
    void refreshEditor(const QString &key);
    void showState();
    QWidget *buildItem(int index);
    QWidget *buildKitCard(const BrandKit &kit);
    QWidget *buildNewKitCard();
    BrandKitEditor *buildEditor(const QString &key, bool editable, std::function<void()> onSave,
                                std::function<void()> onCancel);

    CoreServices &m_services;
    QList<BrandKit> m_kits;
    bool m_loading = true;
    std::optional<QString> m_error;
    QSet<QString> m_expanded;
    QHash<QString, std::shared_ptr<KitEditorState>> m_editors;
    QHash<QString, QPointer<BrandKitEditor>> m_views;
    // Each load takes the next number; only the newest one's answer is shown.
    int m_loadSeq = 0;
    // Kits whose default or removal is on its way.
    QSet<QString> m_busyKits;
};

} // namespace solmek
