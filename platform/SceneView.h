#pragma once

#include "platform/DrawState.h"

#include <QImage>
#include <QMatrix4x4>
#include <QQuickItem>
#include <QSharedPointer>
#include <QTimer>

#include <atomic>

class QQuickItemGrabResult;
class QSGGeometryNode;
class QSGImageNode;
class QSGTexture;

namespace Platform {

class Runtime;
struct Sprite;
class SpriteRenderer;

// Draws the current scene's sprites through the scene graph (any backend, software included)
// and feeds pointer and key input to the runtime. Its size is the screen size.
class SceneView : public QQuickItem {
    Q_OBJECT
public:
    explicit SceneView(Runtime& runtime, QQuickItem* parent = nullptr);

    // While the sprites stay still and only the widgets above them redraw the window (the play
    // clock ticking), the view shows one opaque picture of itself taken from its own drawing
    // instead of drawing every sprite again. Any change to what is drawn drops the picture
    // before that frame is drawn. On by default on the GPU backends; the software renderer
    // repaints only what changed anyway.
    enum class StillPictures { OnGpu, Always };
    void SetStillPictures(StillPictures when) { stillPictures = when; }
    bool ShowsStillPicture() const { return showsPicture; }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void touchEvent(QTouchEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QPointF _toScreen(QPointF itemPoint) const;
    void _watchFrames(QQuickWindow* window);
    // On the render thread, after each frame.
    void _frameEnded();
    void _trimAtRest();
    // `cache` is the scene root that owns the textures.
    QSGNode* _spriteNode(const SpriteRenderer& r, const QMatrix4x4& view, void* cache);
    bool _coversView(const SpriteRenderer& r, const QMatrix4x4& view) const;
    bool _splitsSprites() const;
    void _drawSprites(QSGNode* root);
    QSGNode* _pictureNode(QSGTexture* texture) const;
    // On the render thread, after each synchronisation.
    void _synchronized();
    void _takePicture();
    void _pictureTaken();
    QSGImageNode* _imageNode(QSGTexture* texture, QRectF rect, QRectF source) const;
    static QSGGeometryNode* _rimNode(QSGTexture* texture, QRectF source, QRectF hole, QRectF local);
    static QMatrix4x4 _itemMatrix(const SpriteRenderer& r, const QMatrix4x4& view);
    static QRectF _localRect(const Sprite& sprite);

    Runtime* runtime;
    QMetaObject::Connection frameEnd;
    // Only compared: the scene drawn last, so its successor's first frame is known.
    const void* drawnScene = nullptr;
    std::atomic<bool> trimPending{false};
    std::atomic<bool> restTrimPending{false};
    // Restarted by every frame while a trim at rest is due; runs out once frames pause.
    QTimer restTrim;
    StillPictures stillPictures = StillPictures::OnGpu;
    QMetaObject::Connection synchronized;

    // Written while the scene graph synchronises (the GUI thread waits then), read between.
    DrawState painted;
    // Counts the changes of what is drawn; a picture taken before the last one is stale.
    quint64 paintedVersion = 0;
    bool paintedThisFrame = false;
    int stillFrames = 0;
    static constexpr int picturedAfter = 2;
    bool coversView = false;
    bool showsPicture = false;
    bool pictureAsked = false;
    QSharedPointer<QQuickItemGrabResult> grab;
    quint64 grabVersion = 0;
    // A picture taken and waiting to become a texture at the next synchronisation.
    QImage picture;
    qreal paintedScale = 1;
};

} // namespace Platform
