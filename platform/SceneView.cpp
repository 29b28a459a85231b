#include "platform/SceneView.h"

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/ImageCache.h"
#include "platform/OpaqueCore.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"

#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGTexture>
#include <QSGTextureMaterial>
#include <QSGTransformNode>
#include <array>
#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <memory>
#include <vector>

namespace Platform {

namespace {

struct CachedTexture {
    std::unique_ptr<QSGTexture> texture;
    // The same pixels said to be opaque, for the middles of the sprites cut from them.
    std::unique_ptr<QSGTexture> opaque;
    std::map<std::array<int, 4>, QRect> cores;
    // A tinted copy with its fade baked in: one of many while the fade runs, kept no longer.
    bool faded = false;
    int64_t lastUsed = 0;
    std::chrono::steady_clock::time_point usedAt;

    QSGTexture* Opaque() {
        if (!opaque) opaque = std::make_unique<OpaqueTexture>(texture.get());
        return opaque.get();
    }
    QRect Core(const Sprite& sprite) {
        const QRect& r = sprite.rect;
        auto [it, added] = cores.try_emplace({r.x(), r.y(), r.width(), r.height()});
        if (added) it->second = OpaqueCore(sprite.image, r);
        return it->second;
    }
};

// Root of the drawn scene. It owns the textures, so they die on the render thread with it.
class SceneRoot : public QSGNode {
public:
    std::map<QString, CachedTexture> textures;
    // What the view shows instead of its sprites while they stay still.
    std::unique_ptr<QSGTexture> picture;
    int64_t frame = 0;

    CachedTexture* Texture(QQuickWindow* window, const Sprite& sprite, const Color& tint) {
        bool plain = tint.r >= 1 && tint.g >= 1 && tint.b >= 1;
        QString key = QString::number(sprite.image.cacheKey());
        if (!plain)
            key += QStringLiteral("/%1,%2,%3,%4/%5")
                       .arg(sprite.rect.x())
                       .arg(sprite.rect.y())
                       .arg(sprite.rect.width())
                       .arg(sprite.rect.height())
                       .arg(tint.ToQColor().rgba(), 0, 16);
        CachedTexture& entry = textures[key];
        entry.lastUsed = frame;
        entry.usedAt = now;
        if (!entry.texture) {
            entry.faded = !plain && tint.a < 1;
            QImage image = plain ? sprite.image : _tinted(sprite, tint);
            entry.texture.reset(window->createTextureFromImage(image));
            if (entry.texture) entry.texture->setFiltering(QSGTexture::Linear);
        }
        return entry.texture ? &entry : nullptr;
    }

    void Prune() {
        // Textures unused for a few seconds (an old scene's sheets) are released. Frames are
        // drawn only when something changed, so the seconds count as well as the frames.
        auto old = now - std::chrono::seconds(3);
        for (auto it = textures.begin(); it != textures.end();) {
            const CachedTexture& t = it->second;
            bool unused =
                t.lastUsed != frame && (t.faded || frame - t.lastUsed > 300 || t.usedAt < old);
            it = unused ? textures.erase(it) : std::next(it);
        }
    }

    std::chrono::steady_clock::time_point now;

private:
    // Tinted copies are cut to the sprite, so a tinted card does not copy its whole sheet. Their
    // fade is multiplied in as well: drawn without an opacity of its own, a tinted sprite needs
    // no GL program of its own either.
    static QImage _tinted(const Sprite& sprite, const Color& tint) {
        Color c = tint.Clamped();
        bool opaque = !sprite.image.hasAlphaChannel() && c.a >= 1;
        QImage image;
        // Black over an opaque picture (a fade to black) is black throughout: a few pixels
        // stretched over the sprite draw the same as a copy of it.
        if (c.r <= 0 && c.g <= 0 && c.b <= 0 && !sprite.image.hasAlphaChannel()) {
            image = QImage(4, 4, QImage::Format_RGB32);
            image.fill(Qt::black);
        } else {
            image = sprite.image.copy(sprite.rect);
        }
        image = image.convertToFormat(opaque ? QImage::Format_RGB32
                                             : QImage::Format_ARGB32_Premultiplied);
        // Premultiplied: the fade scales every channel alike.
        const float r = c.r * c.a, g = c.g * c.a, b = c.b * c.a;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                QRgb p = line[x];
                line[x] = qRgba(int(qRed(p) * r), int(qGreen(p) * g), int(qBlue(p) * b),
                                int(qAlpha(p) * c.a));
            }
        }
        return image;
    }
};

} // namespace

SceneView::SceneView(Runtime& rt, QQuickItem* parent) : QQuickItem(parent), runtime(&rt) {
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setFocus(true);
    restTrim.setSingleShot(true);
    restTrim.setInterval(250);
    connect(&restTrim, &QTimer::timeout, this, &SceneView::_trimAtRest);
    // Made inside a window, the item was given its scene before this class's itemChange ran.
    _watchFrames(window());
}

QSGNode* SceneView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* root = static_cast<SceneRoot*>(old);
    if (!root) root = new SceneRoot;
    paintedThisFrame = true;
    qreal scale = window()->effectiveDevicePixelRatio();
    if (painted.Changed(runtime->CurrentScene(), size()) || scale != paintedScale) {
        ++paintedVersion;
        paintedScale = scale;
        root->picture.reset();
        picture = QImage();
    } else if (!picture.isNull()) {
        // Taken of exactly what is drawn now: any change since would have dropped it.
        root->picture.reset(window()->createTextureFromImage(picture));
        picture = QImage();
        // Taking it went through window-sized buffers: returned at this frame's end, once the
        // picture is uploaded, even while the widgets keep the frames going.
        trimPending = true;
    }
    // The nodes are made anew each frame, each complete before it joins the tree: the software
    // renderer reads a node as soon as it is added. A table holds a few hundred sprites at most.
    while (QSGNode* child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }
    showsPicture = root->picture != nullptr;
    if (showsPicture) {
        // The sprites' textures stay: the next change draws them again at once.
        root->appendChildNode(_pictureNode(root->picture.get()));
        return root;
    }
    ++root->frame;
    root->now = std::chrono::steady_clock::now();
    _drawSprites(root);
    root->Prune();
    return root;
}

void SceneView::_drawSprites(QSGNode* rootNode) {
    auto* root = static_cast<SceneRoot*>(rootNode);
    coversView = false;
    Scene* scene = runtime->CurrentScene();
    if (scene != drawnScene) {
        drawnScene = scene;
        trimPending = true;
        restTrimPending = true;
    }
    Camera* cam = scene ? scene->MainCamera() : nullptr;
    if (!cam) return;
    double k = 1.0 / cam->UnitsPerPixel();
    QVector3D eye = cam->Object().Position();
    // World to item pixels: the camera at the centre, y flipped.
    QMatrix4x4 view;
    view.translate(float(width() / 2), float(height() / 2));
    view.scale(float(k), float(-k), 1);
    view.translate(-eye.x(), -eye.y());
    std::vector<SpriteRenderer*> list = scene->DrawList();
    // Whatever lies under an opaque picture that fills the view never shows; on a software
    // rasteriser every full-window layer left out is a window's worth of pixels a frame.
    size_t first = list.size();
    while (first > 0 && !_coversView(*list[first - 1], view))
        --first;
    coversView = first > 0;
    if (first == 0) first = 1;
    for (size_t i = first - 1; i < list.size(); ++i)
        if (QSGNode* node = _spriteNode(*list[i], view, root)) root->appendChildNode(node);
}

QSGNode* SceneView::_pictureNode(QSGTexture* texture) const {
    // Pixel for pixel where it was taken: no filtering, and opaque, so nothing is blended.
    QSGImageNode* image = window()->createImageNode();
    image->setOwnsTexture(false);
    image->setTexture(texture);
    image->setFiltering(QSGTexture::Nearest);
    image->setRect(QRectF(0, 0, width(), height()));
    image->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
    return image;
}

void SceneView::_synchronized() {
    // Frames that did not paint the view: the widgets above redraw the window over still
    // sprites. Only when they keep doing so (the play clock, not one changed label) is a
    // picture worth its extra drawing and its window-sized texture.
    stillFrames = paintedThisFrame ? 0 : stillFrames + 1;
    paintedThisFrame = false;
    if (stillFrames < picturedAfter || showsPicture || pictureAsked || !coversView) return;
    if (stillPictures == StillPictures::OnGpu && !_splitsSprites()) return;
    pictureAsked = true;
    QMetaObject::invokeMethod(this, &SceneView::_takePicture, Qt::QueuedConnection);
}

void SceneView::_takePicture() {
    // Something about to move would make the picture stale before it is shown. Only a change
    // waiting for its time (the play clock's next second) promises more frames over the same
    // sprites; a widget's own animation (a spinner while a deal is sought) passes, and the
    // texture, the grab's buffers and the renderer's programs for them are not worth it.
    QSize pixels = (size() * paintedScale).toSize();
    if (!runtime->AtRest() || runtime->NextChangeTime() == Component::never || !isVisible() ||
        pixels.isEmpty()) {
        pictureAsked = false;
        return;
    }
    grabVersion = paintedVersion;
    grab = grabToImage(pixels);
    if (!grab) {
        pictureAsked = false;
        return;
    }
    connect(grab.data(), &QQuickItemGrabResult::ready, this, &SceneView::_pictureTaken);
}

void SceneView::_pictureTaken() {
    QImage image = grab ? grab->image() : QImage();
    // The result may not be deleted while it signals: it goes with the next event.
    QMetaObject::invokeMethod(
        this, [done = std::exchange(grab, {})] {}, Qt::QueuedConnection);
    pictureAsked = false;
    if (image.isNull() || grabVersion != paintedVersion || !runtime->AtRest()) return;
    // Every pixel is opaque (an opaque picture fills the view), so it is drawn without blending.
    image.convertTo(QImage::Format_RGB32);
    picture = std::move(image);
    // Taking it went through window-sized buffers, freed again once it is shown.
    restTrimPending = true;
    update();
}

QMatrix4x4 SceneView::_itemMatrix(const SpriteRenderer& r, const QMatrix4x4& view) {
    QMatrix4x4 flip;
    flip.scale(1, -1, 1);
    QMatrix4x4 m = view * r.Object().WorldMatrix() * flip;
    // Drawn flat: depth would only clip. A picture has no depth of its own either, so a card
    // turning over is, seen through the orthographic camera, a flat shear and scale.
    m(2, 0) = m(2, 1) = m(2, 3) = 0;
    m(0, 2) = m(1, 2) = m(3, 2) = 0;
    m(2, 2) = 1;
    // Writing elements marks a matrix as general; the scene graph merges only nodes whose
    // matrices it knows to be flat, and each unmerged kind of batch costs the GL driver a
    // program of its own (about 1.6 MB each on Mesa's software rasteriser).
    m.optimize();
    return m;
}

QRectF SceneView::_localRect(const Sprite& sprite) {
    QSizeF size = sprite.Size();
    return QRectF(-sprite.pivot.x() * size.width(), -(1 - sprite.pivot.y()) * size.height(),
                  size.width(), size.height());
}

bool SceneView::_coversView(const SpriteRenderer& r, const QMatrix4x4& view) const {
    if (!r.sprite || r.sprite->image.hasAlphaChannel() || r.color.a < 1) return false;
    QMatrix4x4 m = _itemMatrix(r, view);
    // Only a picture standing upright, unturned, can be told to cover a rectangle exactly.
    if (m(0, 1) != 0 || m(1, 0) != 0 || m(3, 0) != 0 || m(3, 1) != 0) return false;
    QRectF drawn = m.mapRect(_localRect(*r.sprite));
    // Scaled to the view from world units, the picture's edges land a rounding error away from
    // the view's; a miss far below a pixel leaves no pixel uncovered.
    const double slack = 1.0 / 64;
    return drawn.contains(QRectF(0, 0, width(), height()).adjusted(slack, slack, -slack, -slack));
}

QSGImageNode* SceneView::_imageNode(QSGTexture* texture, QRectF rect, QRectF source) const {
    QSGImageNode* image = window()->createImageNode();
    image->setOwnsTexture(false);
    image->setTexture(texture);
    image->setFiltering(QSGTexture::Linear);
    image->setRect(rect);
    image->setSourceRect(source);
    return image;
}

QSGNode* SceneView::_spriteNode(const SpriteRenderer& r, const QMatrix4x4& view, void* cache) {
    const Sprite& sprite = *r.sprite;
    auto* root = static_cast<SceneRoot*>(cache);
    CachedTexture* cached = root->Texture(window(), sprite, r.color);
    if (!cached) return nullptr;
    QSGTexture* texture = cached->texture.get();
    bool plain = r.color.r >= 1 && r.color.g >= 1 && r.color.b >= 1;
    float alpha = qBound(0.0f, r.color.a, 1.0f);
    QRectF local = _localRect(sprite);
    QRect core = plain && alpha >= 1 && _splitsSprites() ? cached->Core(sprite) : QRect();
    QSGNode* top = nullptr;
    if (core.width() > 2 && core.height() > 2) {
        // The opaque middle apart from the soft rim around it: cards stacked in a pile then
        // hide each other's middles from the rasteriser instead of all being shaded and blended.
        top = new QSGNode;
        QRectF src(sprite.rect);
        double kx = local.width() / src.width(), ky = local.height() / src.height();
        auto at = [&](QRectF part) {
            return QRectF(local.x() + (part.x() - src.x()) * kx,
                          local.y() + (part.y() - src.y()) * ky, part.width() * kx,
                          part.height() * ky);
        };
        QRectF middle(core);
        top->appendChildNode(_imageNode(cached->Opaque(), at(middle), middle));
        // The rim reaches a pixel into the middle: the two are drawn by different batches, whose
        // shared edges need not meet exactly, and every pixel of the overlap is opaque in both.
        top->appendChildNode(_rimNode(texture, src, QRectF(core.adjusted(1, 1, -1, -1)), local));
    } else {
        top =
            _imageNode(texture, local,
                       plain ? QRectF(sprite.rect) : QRectF(QPointF(0, 0), texture->textureSize()));
    }
    if (alpha < 1 && plain) {
        auto* opacity = new QSGOpacityNode;
        opacity->setOpacity(alpha);
        opacity->appendChildNode(top);
        top = opacity;
    }
    auto* transform = new QSGTransformNode;
    transform->setMatrix(_itemMatrix(r, view));
    transform->appendChildNode(top);
    return transform;
}

QSGGeometryNode* SceneView::_rimNode(QSGTexture* texture, QRectF source, QRectF hole,
                                     QRectF local) {
    // The band between the picture's outline and the hole, two triangles a side. The outline
    // has only its four corners, placed exactly where a whole picture's are: a corner in the
    // middle of an edge would bend it by the rasteriser's rounding once the card is turned.
    const double kx = local.width() / source.width(), ky = local.height() / source.height();
    auto point = [&](double x, double y) {
        return QPointF(local.x() + (x - source.x()) * kx, local.y() + (y - source.y()) * ky);
    };
    const QPointF texels[8] = {source.topLeft(),    source.topRight(), source.bottomRight(),
                               source.bottomLeft(), hole.topLeft(),    hole.topRight(),
                               hole.bottomRight(),  hole.bottomLeft()};
    const QPointF drawn[8] = {local.topLeft(),
                              local.topRight(),
                              local.bottomRight(),
                              local.bottomLeft(),
                              point(hole.left(), hole.top()),
                              point(hole.right(), hole.top()),
                              point(hole.right(), hole.bottom()),
                              point(hole.left(), hole.bottom())};
    QSizeF size = texture->textureSize();
    // One strip around the ring, inner and outer corners in turn, closed on the first pair: the
    // same two triangles a side as before, and the same primitive as the picture nodes beside
    // it, so both share one batch and one GL pipeline.
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 10);
    geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
    QSGGeometry::TexturedPoint2D* v = geometry->vertexDataAsTexturedPoint2D();
    for (int n = 0; n < 10; ++n) {
        int corner = (n / 2) % 4;
        int i = n % 2 == 0 ? corner + 4 : corner;
        v[n].set(float(drawn[i].x()), float(drawn[i].y()), float(texels[i].x() / size.width()),
                 float(texels[i].y() / size.height()));
    }
    auto* material = new QSGOpaqueTextureMaterial;
    material->setTexture(texture);
    material->setFiltering(QSGTexture::Linear);
    auto* node = new QSGGeometryNode;
    node->setGeometry(geometry);
    node->setMaterial(material);
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    return node;
}

bool SceneView::_splitsSprites() const {
    // The software renderer leaves out what opaque nodes hide by itself, and draws only
    // textures of its own kind.
    QSGRendererInterface* renderer = window() ? window()->rendererInterface() : nullptr;
    return renderer && renderer->graphicsApi() != QSGRendererInterface::Software;
}

void SceneView::geometryChange(const QRectF& now, const QRectF& before) {
    QQuickItem::geometryChange(now, before);
    runtime->SetScreenSize(now.size());
}

void SceneView::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) _watchFrames(data.window);
}

void SceneView::_watchFrames(QQuickWindow* window) {
    disconnect(frameEnd);
    disconnect(synchronized);
    if (!window) return;
    // By the end of a frame its new textures are uploaded and its tinted copies cut, so the
    // pictures read back from the image cache need not stay in memory.
    frameEnd = connect(window, &QQuickWindow::afterFrameEnd, this, &SceneView::_frameEnded,
                       Qt::DirectConnection);
    synchronized = connect(window, &QQuickWindow::afterSynchronizing, this,
                           &SceneView::_synchronized, Qt::DirectConnection);
}

void SceneView::_frameEnded() {
    ImageCache::ReleasePages();
#if defined(__GLIBC__)
    // A scene's first frame follows the teardown of the one before and the loading of its own,
    // which leave freed memory inside the allocator's arenas, the render thread's among them.
    if (trimPending.exchange(false)) malloc_trim(0);
    // Its first moments (the deal, the fade, answers of the worker threads) free more, on the
    // GUI thread too: once its frames pause, the arenas are trimmed again.
    if (restTrimPending.load())
        QMetaObject::invokeMethod(
            this, [this] { restTrim.start(); }, Qt::QueuedConnection);
#endif
}

void SceneView::_trimAtRest() {
#if defined(__GLIBC__)
    if (restTrimPending.exchange(false)) malloc_trim(0);
#endif
}

QPointF SceneView::_toScreen(QPointF p) const {
    return {p.x(), height() - p.y()};
}

void SceneView::mousePressEvent(QMouseEvent* e) {
    forceActiveFocus();
    runtime->GetInput().PointerPressed(_toScreen(e->position()));
    e->accept();
}

void SceneView::mouseMoveEvent(QMouseEvent* e) {
    runtime->GetInput().PointerMoved(_toScreen(e->position()));
}

void SceneView::mouseReleaseEvent(QMouseEvent* e) {
    runtime->GetInput().PointerReleased(_toScreen(e->position()));
}

void SceneView::touchEvent(QTouchEvent* e) {
    const auto& points = e->points();
    if (points.isEmpty()) return;
    int down = 0;
    for (const auto& p : points)
        if (p.state() != QEventPoint::Released) ++down;
    QPointF at = _toScreen(mapFromScene(points.first().scenePosition()));
    Input& input = runtime->GetInput();
    if (e->type() == QEvent::TouchBegin)
        input.PointerPressed(at, down);
    else if (e->type() == QEvent::TouchEnd || e->type() == QEvent::TouchCancel)
        input.PointerReleased(at, 0);
    else
        input.PointerMoved(at, down);
    e->accept();
}

void SceneView::keyPressEvent(QKeyEvent* e) {
    if (!e->isAutoRepeat()) runtime->GetInput().KeyPressed(e->key());
}

void SceneView::keyReleaseEvent(QKeyEvent* e) {
    if (!e->isAutoRepeat()) runtime->GetInput().KeyReleased(e->key());
}

} // namespace Platform
