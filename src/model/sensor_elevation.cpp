/*
 * Computes sensor elevations from the sensor mode and model surface; SensorElevations fixes the
 * rule once, the free functions apply it.
 */
#include "model/sensor_elevation.h"

#include <optional>

#include "model/profile_geometry.h"

namespace model {

namespace {

constexpr int kOnSurface = 1;
constexpr int kAboveSurface = 2;

}  // namespace

SensorElevations::SensorElevations(const ProfileLine& p) : profile_(p) {
    const PolygonModel& m = p.MODEL;
    // Modes 1 and 2 count only if both surface arrays hold point NTOPO.
    onGround_ = (p.IELEV == kOnSurface || p.IELEV == kAboveSurface) && m.NTOPO >= 1 &&
                m.XTOPO.has(m.NTOPO) && m.ZTOPO.has(m.NTOPO);
    followsStations_ = onGround_ && surfaceFollowsStations(p);
    above_ = sensorsAboveGround(p);
}

float SensorElevations::operator()(int i) const {
    const ProfileLine& p = profile_;
    if (!onGround_) return p.ELEV(i);
    const std::optional<float> ground = groundAtStation(p, i, followsStations_);
    // Mode 2: ground 120 and SENSHT 1.5 give 121.5; with no ground, the held elevation stands.
    return ground ? *ground + above_ : p.ELEV(i);
}

float sensorsAboveGround(const ProfileLine& p) {
    return p.IELEV == kAboveSurface ? p.SENSHT : 0.0f;
}

std::vector<float> sensorElevations(const ProfileLine& p, int n) {
    const SensorElevations sensor(p);
    std::vector<float> z;
    // Stops at the first station without a held elevation, so the result can be shorter than n.
    for (int i = 1; i <= n && p.ELEV.has(i); ++i)
        z.push_back(sensor(i));
    return z;
}

void placeSensors(ProfileLine& p) {
    const SensorElevations sensor(p);
    for (int i = 1; i <= p.NSTA && p.ELEV.has(i); ++i)
        p.ELEV(i) = sensor(i);
}

}  // namespace model
