#ifndef STOVIX_PUBLICDATA_H
#define STOVIX_PUBLICDATA_H

namespace PublicData {

// The video standard of a device group; it decides the top frame rate (50 fps
// PAL, 60 fps NTSC) up to which the bitrate tables are extrapolated.
enum VideoStandard {
    PAL = 0,
    NTSC = 1,
};

} // namespace PublicData

#endif // STOVIX_PUBLICDATA_H
