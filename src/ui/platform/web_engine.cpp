#include "platform/web_engine.h"

#include "platform/web_engine_backend.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPluginLoader>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(opengl)
#include <QOpenGLContext>

// QtGui's own setter of the context that AA_ShareOpenGLContexts would have made when the
// application object was created (exported for Qt's modules, not in a public header).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
#endif

namespace solmek {

namespace {

struct LoaderState {
    QString directory;
    QList<QByteArray> schemes;
    WebEngineBackend *backend = nullptr;
    bool attempted = false;
    QString error;
};

LoaderState &state()
{
    static LoaderState s;
    return s;
}

// The engine shares its OpenGL resources with the widgets through Qt's global share context,
// which the application only makes at start when asked to. Made here, just before the engine
// loads, it costs nothing to a run that never shows a web view. When no context can be
// created the engine renders without OpenGL.
void prepareSharedOpenGlContext()
{
#if QT_CONFIG(opengl)
    if (QOpenGLContext::globalShareContext() || !qApp)
        return;
    auto *context = new QOpenGLContext(qApp);
    if (!context->create())
        qDebug().noquote() << QStringLiteral("[WebEngine] No OpenGL context; web views render without it");
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
#endif
}

void load(LoaderState &s)
{
    const QString path = WebEngine::modulePath();
    if (!QFileInfo::exists(path)) {
        s.error = QStringLiteral("the web module is missing (") + QDir::toNativeSeparators(path) + QLatin1Char(')');
        qDebug().noquote() << QStringLiteral("[WebEngine] ") + s.error;
        return;
    }
    prepareSharedOpenGlContext();
    QPluginLoader loader(path);
    QObject *instance = loader.instance();
    auto *backend = qobject_cast<WebEngineBackend *>(instance);
    if (!backend) {
        s.error = instance ? QStringLiteral("%1 is not the web module").arg(QDir::toNativeSeparators(path))
                           : loader.errorString();
        qDebug().noquote() << QStringLiteral("[WebEngine] The web module could not load: ") + s.error;
        return;
    }
    for (const QByteArray &scheme : std::as_const(s.schemes))
        backend->registerScheme(scheme);
    s.backend = backend;
    qDebug().noquote() << QStringLiteral("[WebEngine] Web module loaded");
}

} // namespace

WebEngineBackend *WebEngine::backend(QString *error)
{
    LoaderState &s = state();
    if (!s.backend && !s.attempted) {
        s.attempted = true;
        load(s);
    }
    if (!s.backend && error)
        *error = s.error;
    return s.backend;
}

bool WebEngine::isLoaded() { return state().backend != nullptr; }

void WebEngine::addScheme(const QByteArray &scheme)
{
    LoaderState &s = state();
    if (s.schemes.contains(scheme))
        return;
    s.schemes.append(scheme);
    if (s.backend)
        s.backend->registerScheme(scheme);
}

void WebEngine::setModuleDirectory(const QString &dir)
{
    LoaderState &s = state();
    s.directory = dir;
    if (!s.backend) {
        s.attempted = false;
        s.error.clear();
    }
}

QString WebEngine::modulePath()
{
    const LoaderState &s = state();
    const QString dir = s.directory.isEmpty() ? QCoreApplication::applicationDirPath() : s.directory;
#if defined(Q_OS_WIN)
    const QString file = QStringLiteral("solmek_webengine.dll");
#else
    const QString file = QStringLiteral("solmek_webengine.so");
#endif
    return QDir(dir).filePath(file);
}

} // namespace solmek
