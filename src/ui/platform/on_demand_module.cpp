/*
 * Loads a Qt plugin at most once per directory setting and keeps either its root object or the
 * reason for the failure. instance() does the work on its first call; later calls answer from
 * m_instance and m_error.
 */
#include "platform/on_demand_module.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace solmek {

OnDemandModule::OnDemandModule(QString fileBase, QString tag) : m_fileBase(std::move(fileBase)), m_tag(std::move(tag))
{
}

QObject *OnDemandModule::instance(const char *iid, QString *error)
{
    if (!m_instance && !m_attempted) {
        m_attempted = true;
        const QString file = path();
        if (!QFileInfo::exists(file)) {
            m_error = QStringLiteral("%1 is missing").arg(QDir::toNativeSeparators(file));
        } else {
            // The loader's destructor does not unload the library, so the object outlives this
            // scope.
            QPluginLoader loader(file);
            QObject *object = loader.instance();
            // qt_metacast finds the interface by its iid string, so a plugin of another kind is
            // turned down here.
            if (object && object->qt_metacast(iid))
                m_instance = object;
            else
                m_error = object ? QStringLiteral("%1 is not the module asked for").arg(QDir::toNativeSeparators(file))
                                 : loader.errorString();
        }
        if (m_instance)
            qDebug().noquote() << m_tag + QStringLiteral(" Module loaded");
        else
            qDebug().noquote() << m_tag + QStringLiteral(" The module could not load: ") + m_error;
    }
    if (!m_instance && error)
        *error = m_error;
    return m_instance;
}

void OnDemandModule::setDirectory(const QString &dir)
{
    m_directory = dir;
    // Once loaded, the module stays; a new directory then changes only what path() returns.
    if (!m_instance) {
        m_attempted = false;
        m_error.clear();
    }
}

QString OnDemandModule::path() const
{
    const QString dir = m_directory.isEmpty() ? QCoreApplication::applicationDirPath() : m_directory;
#if defined(Q_OS_WIN)
    const QString suffix = QStringLiteral(".dll");
#else
    const QString suffix = QStringLiteral(".so");
#endif
    return QDir(dir).filePath(m_fileBase + suffix);
}

} // namespace solmek
