#pragma once
// Where each station's sensor stands, as the profile's sensor mode puts it:
// on the ground under the station (mode 1), a constant height above it
// (mode 2), or where it was measured, held in the station's elevation
// (modes 3 and 4, and any other). Without a surface in the model there is
// no ground to stand on, and the elevations held are taken as they are.
// The calculation places its stations so, and so do the section, the
// readout of a data point and the printed table that show them. The
// elevations held are the user's (the exports write them): a mode that
// places the sensors elsewhere leaves them as they are, for a mode that
// takes them again.

#include <vector>

#include "model/profile_line.h"

namespace model {

class SensorElevations {
  public:
    explicit SensorElevations(const ProfileLine& profile);
    // The sensor elevation of station i, one whose elevation is held.
    float operator()(int i) const;

  private:
    const ProfileLine& profile_;
    bool onGround_ = false;         // the mode puts the sensors over a surface the model has
    bool followsStations_ = false;  // that surface is one point per station
    float above_ = 0.0f;            // the sensors' height over it
};

// How far above the ground the profile's mode puts its sensors: the sensor
// height in mode 2, else 0.
float sensorsAboveGround(const ProfileLine& profile);

// The sensor elevations of stations 1..n, as far as the profile holds
// their elevations.
std::vector<float> sensorElevations(const ProfileLine& profile, int n);

// Every station's elevation where its sensor stands.
void placeSensors(ProfileLine& profile);

}  // namespace model
