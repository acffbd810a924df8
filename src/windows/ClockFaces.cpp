#include "windows/ClockFaces.h"

#include <chrono>
#include <vector>

namespace vorda {

namespace {

using Clock = std::chrono::steady_clock;

// A face lives while clocks may still ask for it: texts change each second, so a face
// not asked for in two seconds is gone from every clock.
constexpr auto kKeepFor = std::chrono::seconds(2);
// At most this many bytes of faces; beyond, the one asked for longest ago goes first.
constexpr qsizetype kMostBytes = 4 * 1024 * 1024;

struct Kept {
    FaceKey Key;
    QImage Face;
    Clock::time_point Asked;
};

std::vector<Kept>& Faces() {
    static std::vector<Kept> faces;
    return faces;
}

void MakeRoom(std::vector<Kept>& faces, Clock::time_point now, qsizetype needed) {
    std::erase_if(faces, [now](const Kept& k) { return now - k.Asked > kKeepFor; });
    qsizetype bytes = needed;
    for (const Kept& k : faces)
        bytes += k.Face.sizeInBytes();
    while (bytes > kMostBytes && !faces.empty()) {
        auto oldest = faces.begin();
        for (auto it = faces.begin(); it != faces.end(); ++it)
            if (it->Asked < oldest->Asked)
                oldest = it;
        bytes -= oldest->Face.sizeInBytes();
        faces.erase(oldest);
    }
}

} // namespace

bool FaceKey::operator==(const FaceKey& o) const {
    return Shown == o.Shown && Shadow == o.Shadow && ShownOrigin == o.ShownOrigin && ShadowOrigin == o.ShadowOrigin &&
           TextRect == o.TextRect && ShadowRect == o.ShadowRect && Size == o.Size && TextColour == o.TextColour &&
           WindowColour == o.WindowColour && GroundColour == o.GroundColour && Ground == o.Ground &&
           GroundAt == o.GroundAt;
}

const QImage& KeptFace(const FaceKey& key, const std::function<void(QImage&)>& paint) {
    std::vector<Kept>& faces = Faces();
    const Clock::time_point now = Clock::now();
    for (Kept& k : faces)
        if (k.Key == key) {
            k.Asked = now;
            return k.Face;
        }
    QImage face(key.Size, QImage::Format_RGB32);
    paint(face);
    MakeRoom(faces, now, face.sizeInBytes());
    faces.push_back({key, std::move(face), now});
    return faces.back().Face;
}

} // namespace vorda
