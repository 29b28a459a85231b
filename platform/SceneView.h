#pragma once

#include <QMatrix4x4>
#include <QQuickItem>

#include <atomic>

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
    // `cache` is the scene root that owns the textures.
    QSGNode* _spriteNode(const SpriteRenderer& r, const QMatrix4x4& view, void* cache);
    bool _coversView(const SpriteRenderer& r, const QMatrix4x4& view) const;
    bool _splitsSprites() const;
    QSGImageNode* _imageNode(QSGTexture* texture, QRectF rect, QRectF source) const;
    static QSGGeometryNode* _rimNode(QSGTexture* texture, QRectF source, QRectF hole, QRectF local);
    static QMatrix4x4 _itemMatrix(const SpriteRenderer& r, const QMatrix4x4& view);
    static QRectF _localRect(const Sprite& sprite);

    Runtime* runtime;
    QMetaObject::Connection frameEnd;
    // Only compared: the scene drawn last, so its successor's first frame is known.
    const void* drawnScene = nullptr;
    std::atomic<bool> trimPending{false};
};

} // namespace Platform
