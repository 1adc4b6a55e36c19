/*
 * Defines the paint logging category, with only warnings and above enabled by default.
 */
#include "video/ZkVideoLogging.h"

Q_LOGGING_CATEGORY(zkVideoPaint, "zk.video.paint", QtWarningMsg)
