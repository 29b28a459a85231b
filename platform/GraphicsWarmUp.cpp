#include "platform/GraphicsWarmUp.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>

namespace Platform {

namespace {

// The adaptation is asked for by name (the software one, say); the graphics API Qt reports
// does not tell, as it names the API the default adaptation would use.
bool _usesDefaultAdaptation() {
    QString requested = QQuickWindow::sceneGraphBackend();
    if (requested.isEmpty()) requested = qEnvironmentVariable("QT_QUICK_BACKEND");
    if (requested.isEmpty()) requested = qEnvironmentVariable("QMLSCENE_DEVICE");
    return requested.isEmpty() || requested == QLatin1String("rhi");
}

bool _drawsThroughGlx() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    if (!_usesDefaultAdaptation()) return false;
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL) return false;
    QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    return integration.isEmpty() || integration == "xcb_glx";
}

} // namespace

GraphicsWarmUp::~GraphicsWarmUp() {
    Finish();
}

void GraphicsWarmUp::Start() {
    if (started || !_drawsThroughGlx()) return;
    started = true;
    thread = std::thread([] { QOpenGLContext::supportsThreadedOpenGL(); });
}

void GraphicsWarmUp::Finish() {
    if (thread.joinable()) thread.join();
}

} // namespace Platform
