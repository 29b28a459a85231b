#pragma once

#include <QImage>
#include <QRect>
#include <QSGTexture>

namespace Platform {

// The middle of a picture where every pixel is opaque, kept one pixel clear of anything that is
// not, so a linear filter reading around it finds only opaque pixels: the same inset from all
// four sides, as for a card with rounded corners and soft edges. Empty when there is none, or
// when it would cover too little of `rect` to be worth drawing apart.
QRect OpaqueCore(const QImage& image, QRect rect);

// Another texture's pixels, said to be opaque: where they are, a picture is drawn without
// blending and hides what lies beneath it, so the rasteriser need not shade it.
class OpaqueTexture : public QSGTexture {
public:
    explicit OpaqueTexture(QSGTexture* base) : base(base) {}
    qint64 comparisonKey() const override { return base->comparisonKey(); }
    QRhiTexture* rhiTexture() const override { return base->rhiTexture(); }
    QSize textureSize() const override { return base->textureSize(); }
    bool hasAlphaChannel() const override { return false; }
    bool hasMipmaps() const override { return base->hasMipmaps(); }
    void commitTextureOperations(QRhi* rhi, QRhiResourceUpdateBatch* updates) override {
        base->commitTextureOperations(rhi, updates);
    }

private:
    QSGTexture* base;
};

} // namespace Platform
