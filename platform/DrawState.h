#pragma once

#include <QSizeF>

#include <array>
#include <cstdint>
#include <vector>

namespace Platform {

class Scene;

// What a scene's sprites looked like at the last look: the frame driver asks the view to redraw
// only when this changes, so a scene at rest costs no drawing.
class DrawState {
public:
    // Takes the picture of `scene` (may be null) in a view of `viewSize`; true when it differs
    // from the picture taken last time.
    bool Changed(const Scene* scene, QSizeF viewSize);

private:
    struct Entry {
        const void* renderer = nullptr;
        const void* sprite = nullptr;
        int64_t image = 0;
        std::array<int, 4> rect{};
        std::array<float, 4> color{};
        int order = 0;
        std::array<float, 16> matrix{};
        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> last;
    std::vector<Entry> now;
    bool taken = false;
};

} // namespace Platform
