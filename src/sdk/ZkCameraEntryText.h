#pragma once

#include "sdk/ZkVideoCapture.h"

#include <QString>

// The text a camera selector shows for one camera. Device ids lead with the
// camera's own name ("HD Cam : HD Cam_x2"), so the part before the first "_" is
// shown, tidied, with the id's last character to tell two alike cameras apart.
// An id that leads with a device path ("/dev/video0_0") names no camera: the
// device's name stands in for it, as it does for an id without a head.
QString zkCameraEntryText(const ZkVideoCapture& camera);
